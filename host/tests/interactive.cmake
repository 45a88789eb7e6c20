# A person at kyrcad's command line, the answers coming through a pipe: draws, saves with SAVE, draws a
# picture with SVGOUT, edits, saves again with SAVEAS, opens with OPEN, and quits without saving, with
# saving, and with the input ending before an answer. The saved drawings reopen with the same objects.
set(KYRCAD_OPTIONS --no-modules)
include(${CMAKE_CURRENT_LIST_DIR}/kyrcad.cmake)

# Runs a session in WORK on the lines given (in one or more strings); out and err for the caller.
function(session name)
  string(JOIN "" lines ${ARGN})
  file(WRITE ${WORK}/${name}.in "${lines}")
  kyrcad(0 INPUT_FILE ${WORK}/${name}.in WORKING_DIRECTORY ${WORK})
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# The objects of a saved drawing, counted by a script on it.
function(expect_count drawing count)
  file(WRITE ${WORK}/count.scr "COUNT\n")
  kyrcad(0 --quiet run ${WORK}/count.scr --open ${WORK}/${drawing})
  if(NOT out STREQUAL "${count}\n")
    message(FATAL_ERROR "${drawing}: expected ${count}:\n${out}")
  endif()
endfunction()

# The picture of a drawing reopened from its file is the one drawn in the session.
function(expect_same_picture drawing live)
  kyrcad(0 --quiet render ${WORK}/${drawing} --svg ${WORK}/${drawing}.svg)
  file(READ ${WORK}/${drawing}.svg reopened)
  file(READ ${WORK}/${live} drawn)
  if(NOT reopened STREQUAL drawn)
    message(FATAL_ERROR "${drawing} reopens differently:\n${drawn}\n---\n${reopened}")
  endif()
endfunction()

session(edit "LINE\n0,0\n10,0\n10,5\n\nCIRCLE\n20,0\n2\nSAVE\na.kyd\nSVGOUT\na-live.svg\n\n"
             "MOVE\n@pick 20,2\n\n20,0\n30,0\nSAVEAS\nb.kyd\nSVGOUT b-live.svg\n\n"
             "OPEN\na.kyd\nCOUNT\nERASE\n@pick 5,0\n\nSVGOUT\na-window.svg\n0,-5\n15,10\nQUIT\nN\n")
# The dialogue: prompts with the answers read, and the question before the changes are dropped.
expect("${out}" "Command: SAVE\nSave drawing as: a.kyd\nSaved a.kyd\n")
expect("${out}" "Save drawing as <a.kyd>: b.kyd\nSaved b.kyd\n")
expect("${out}" "Command: COUNT\n3 objects\n")
expect("${out}" "Save changes to a.kyd? [Yes/No/Cancel] <Yes>: N\n")
expect_count(a.kyd "3 objects")
expect_count(b.kyd "3 objects")
expect_same_picture(a.kyd a-live.svg)
expect_same_picture(b.kyd b-live.svg)
file(READ ${WORK}/b-live.svg moved)
expect("${moved}" "cx=\"30\" cy=\"0\" r=\"2\"")
# The window shows the objects meeting it: the upright segment, not the erased one nor the circle.
file(READ ${WORK}/a-window.svg window)
expect("${window}" "viewBox=\"-0.75 -10.75 16.5 16.5\"")
expect("${window}" "x1=\"10\" y1=\"0\" x2=\"10\" y2=\"-5\"")
if(window MATCHES "x1=\"0\"|<circle")
  message(FATAL_ERROR "the window shows what it should not:\n${window}")
endif()

# Quitting with saving: the opened drawing under its name, a new one under the name then asked for;
# Cancel keeps the session going.
session(save "OPEN b.kyd\nCIRCLE\n0,0\n1\nQUIT\nCancel\nCOUNT\nQUIT\nY\n")
expect("${out}" "<Yes>: Cancel\nCommand: COUNT\n4 objects\n")
expect_count(b.kyd "4 objects")
session(new "LINE\n0,0\n1,1\n\nQUIT\nYes\nc.kyd\n")
expect("${out}" "Save drawing as: c.kyd\nSaved c.kyd\n")
expect_count(c.kyd "1 object")

# The input ends with changes unsaved: they are kept beside the drawing, and the host says where; the
# drawing itself is as it was saved.
session(ended "OPEN c.kyd\nCIRCLE\n0,0\n3\n")
expect("${err}" "the unsaved changes of c.kyd are kept in c.recover.kyd")
expect_count(c.recover.kyd "2 objects")
expect_count(c.kyd "1 object")
# A drawing never saved is kept in the settings folder.
session(untitled "CIRCLE\n0,0\n3\nQUIT\n")
file(GLOB kept ${WORK}/home/Drawing.*.recover.kyd)
list(LENGTH kept found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "no recovery file in the settings folder:\n${err}")
endif()
expect("${err}" "are kept in ${kept}")
