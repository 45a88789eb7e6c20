# Wrong answers at prompts. A person at the command line is told why and asked again, and the command
# goes on; a script fails with its file and line, and the drawing as it stood before the failing command
# is kept beside the target, never over it.
set(KYRCAD_OPTIONS --no-modules)
include(${CMAKE_CURRENT_LIST_DIR}/kyrcad.cmake)
# One object drawn before every case.
set(before "LINE\n0,0\n5,5\n\n")

# name: the case; asked: the lines up to the prompt; bad: the wrong answer; good: what answers it then,
# to the command's end; why: what the person and the script's error are told.
function(bad_answer name asked bad good why)
  # A person: asked again, the command not cancelled.
  file(WRITE ${WORK}/${name}.in "${before}${asked}\n${bad}\n${good}\n")
  kyrcad(0 INPUT_FILE ${WORK}/${name}.in)
  string(FIND "${out}" "${why}" told)
  if(told LESS 0 OR out MATCHES "\\*Cancel\\*")
    message(FATAL_ERROR "${name}: a person is not asked again with \"${why}\":\n${out}${err}")
  endif()
  # A script: the error names the file and the line of the wrong answer.
  string(REGEX MATCHALL "\n" lines "${before}${asked}\n")
  list(LENGTH lines line)
  math(EXPR line "${line} + 1")
  file(WRITE ${WORK}/${name}.scr "${before}${asked}\n${bad}\n${good}\n")
  kyrcad(1 run ${WORK}/${name}.scr --save ${WORK}/${name}.kyd --svg ${WORK}/${name}.svg)
  string(FIND "${err}" "${name}.scr:${line}: " at)
  string(FIND "${err}" "${why}" said)
  if(at LESS 0 OR said LESS 0)
    message(FATAL_ERROR "${name}: the error does not name line ${line} with \"${why}\":\n${err}")
  endif()
  if(EXISTS ${WORK}/${name}.kyd OR EXISTS ${WORK}/${name}.svg)
    message(FATAL_ERROR "${name}: a failed script wrote its targets")
  endif()
  # The partial drawing holds what was drawn before the failing command, not what that command began.
  file(WRITE ${WORK}/count.scr "COUNT\n")
  kyrcad(0 --quiet run ${WORK}/count.scr --open ${WORK}/${name}.partial.kyd)
  if(NOT out STREQUAL "1 object\n" OR NOT EXISTS ${WORK}/${name}.partial.svg)
    message(FATAL_ERROR "${name}: the partial drawing and picture are not the drawing before the command:\n${out}")
  endif()
endfunction()

bad_answer(letter_for_number "CIRCLE\n10,10" "wide" "3" "a number is expected: \"wide\"")
bad_answer(negative_radius "CIRCLE\n10,10" "-2" "3" "a positive number is expected")
bad_answer(point_unparsed "LINE\n0,10\n10,10" "1,x" "10,15\n" "bad coordinate \"x\" in point \"1,x\"")
bad_answer(word_for_point "LINE" "abc" "0,10\n1,10\n" "a point is expected")
bad_answer(nothing_picked "ERASE" "@pick 50,50" "@pick 1,1\n" "nothing to pick at 50,50")
bad_answer(text_height "TEXT\n0,10" "tall" "2\n0\nhello" "a number is expected: \"tall\"")
bad_answer(mirror_erase "MIRROR\n@pick 1,1\n\n0,10\n10,10" "maybe" "N" "Yes or No is expected")
bad_answer(no_prompt_line "CIRCLE\n10,10" "@frob" "3" "\"@frob\" does not answer a prompt")
bad_answer(picture_name "SVGOUT" "x.png" "${WORK}/window.svg\n" "its name ends in .svg")
bad_answer(missing_folder "SAVEAS" "${WORK}/none/x.kyd" "${WORK}/saved.kyd" "the folder ${WORK}/none does not exist")
bad_answer(save_changes "QUIT" "Maybe" "No" "Yes, No or Cancel is expected")
if(EXISTS ${WORK}/none)
  message(FATAL_ERROR "a folder was made for a name in it")
endif()
