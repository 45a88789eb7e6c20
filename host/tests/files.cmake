# kyrcad's files, safely. PART "host": what the host checks before it writes or reads (a picture is an
# SVG file, no output makes a folder, a folder is no drawing, a script's reason) and pictures written
# whole through links and over files of their own mode. PART "drawings": a re-saved drawing keeps the
# mode of the file it replaces, and a link to a drawing stays a link.
set(KYRCAD_OPTIONS --no-modules)
include(${CMAKE_CURRENT_LIST_DIR}/kyrcad.cmake)

function(expect_mode path mode)
  execute_process(COMMAND stat -c %a ${path} OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT found STREQUAL mode)
    message(FATAL_ERROR "${path}: mode ${found}, expected ${mode}")
  endif()
endfunction()

function(expect_link link target)
  if(NOT IS_SYMLINK ${link})
    message(FATAL_ERROR "${link} is no longer a link")
  endif()
  file(READ_SYMLINK ${link} points)
  if(NOT points STREQUAL target)
    message(FATAL_ERROR "${link} points to ${points}")
  endif()
endfunction()

file(WRITE ${WORK}/draw.scr "LINE\n0,0\n10,0\n\n")
file(WRITE ${WORK}/more.scr "CIRCLE\n0,0\n2\n")
file(WRITE ${WORK}/count.scr "COUNT\n")
kyrcad(0 run ${WORK}/draw.scr --save ${WORK}/plan.kyd)

if(PART STREQUAL "drawings")
  # Over a re-save the drawing keeps its mode.
  execute_process(COMMAND chmod 644 ${WORK}/plan.kyd)
  kyrcad(0 run ${WORK}/more.scr --open ${WORK}/plan.kyd --save ${WORK}/plan.kyd)
  expect_mode(${WORK}/plan.kyd 644)
  # Saved through a link, the link stays and its target has the new objects.
  file(CREATE_LINK plan.kyd ${WORK}/link.kyd SYMBOLIC)
  kyrcad(0 run ${WORK}/more.scr --open ${WORK}/link.kyd --save ${WORK}/link.kyd)
  expect_link(${WORK}/link.kyd plan.kyd)
  kyrcad(0 --quiet run ${WORK}/count.scr --open ${WORK}/plan.kyd)
  if(NOT out STREQUAL "3 objects\n")
    message(FATAL_ERROR "the link's target was not updated:\n${out}")
  endif()
  return()
endif()

# A picture's name ends in .svg: any other is refused as a wrong argument, and nothing is written.
foreach(args "run;${WORK}/draw.scr;--svg;${WORK}/x.png" "render;${WORK}/plan.kyd;--svg;${WORK}/x.png")
  kyrcad(2 ${args})
  if(NOT err MATCHES "its name ends in .svg" OR EXISTS ${WORK}/x.png)
    message(FATAL_ERROR "${args}: a picture named .png:\n${err}")
  endif()
endforeach()
kyrcad(0 run ${WORK}/draw.scr --svg ${WORK}/upper.SVG)

# A name in a folder that does not exist is refused before anything runs, and no folder is made.
foreach(args "run;${WORK}/draw.scr;--save;${WORK}/missing/x.kyd" "run;${WORK}/draw.scr;--svg;${WORK}/missing/x.svg"
             "render;${WORK}/plan.kyd;--svg;${WORK}/missing/x.svg")
  kyrcad(3 ${args})
  if(NOT err MATCHES "the folder ${WORK}/missing does not exist")
    message(FATAL_ERROR "${args}: no reason given:\n${err}")
  endif()
endforeach()
foreach(command "SAVEAS" "SVGOUT")
  file(WRITE ${WORK}/${command}.scr "${command}\n${WORK}/missing/x.svg\n")
  kyrcad(1 run ${WORK}/${command}.scr)
endforeach()
if(EXISTS ${WORK}/missing)
  message(FATAL_ERROR "an output made a folder")
endif()

# A folder is no drawing; a script that cannot be read says why; "-" reads the script from standard input.
kyrcad(3 run ${WORK}/count.scr --open ${WORK})
if(NOT err MATCHES "cannot open the drawing ${WORK}: it is a folder\n")
  message(FATAL_ERROR "--open on a folder:\n${err}")
endif()
kyrcad(3 run ${WORK}/none.scr)
if(NOT err MATCHES "cannot read script ${WORK}/none.scr: No such file or directory")
  message(FATAL_ERROR "a missing script:\n${err}")
endif()
kyrcad(0 --quiet run - --open ${WORK}/plan.kyd INPUT_FILE ${WORK}/count.scr)
if(NOT out STREQUAL "1 object\n")
  message(FATAL_ERROR "a script from standard input:\n${out}${err}")
endif()

# A picture written again keeps its mode, and through a link the link stays.
kyrcad(0 run ${WORK}/draw.scr --svg ${WORK}/plan.svg)
execute_process(COMMAND chmod 640 ${WORK}/plan.svg)
file(CREATE_LINK plan.svg ${WORK}/picture.svg SYMBOLIC)
kyrcad(0 render ${WORK}/plan.kyd --svg ${WORK}/picture.svg)
expect_mode(${WORK}/plan.svg 640)
expect_link(${WORK}/picture.svg plan.svg)
