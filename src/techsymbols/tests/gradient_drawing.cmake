# "Grad" end to end in kyrcad: signs on a line, on an arc and in free space, the cancel of the one
# under placement, and the same picture after reopening.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/gradient.kyd --svg ${WORK}/gradient.svg)
# Two lines, the arc and five signs; the sign cancelled at its first pick is gone.
# (the output holds semicolons, so it is searched here rather than passed on as one argument)
foreach(said "8 objects" "0,2\n" "Associative reference removed." "0,25\n" "Redefined params of entity \"Gradient marker " "12270:\t3.5\t(2.5)")
  string(FIND "${out}" "${said}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kyrcad should say ${said}:\n${out}")
  endif()
endforeach()
file(READ ${WORK}/gradient.svg picture)
# 1:10 with the slope glyph on a shelf to the left of its leader, and along the line switched to
# percent by its units grip, with its own text height listed by prmshow; level on the
# arc's top; 0,25 for the free sign, switched from 1:4 in its dialog (the degrees cancelled), with the
# decimal separator of the current dimension style.
kyrcad_expect_in("${picture}" "x=\"5.75\" y=\"-8.9\"" "x1=\"4.25\" y1=\"-8\" x2=\"14\" y2=\"-8\"")
foreach(value "1:10" "10%" "0:1" "0,25")
  # The glyph (three bytes of UTF-8) stands between the tag and the value.
  if(NOT picture MATCHES ">[^<>][^<>][^<>]${value}</text>")
    message(FATAL_ERROR "the picture lacks the signed value ${value}:\n${picture}")
  endif()
endforeach()

kyrcad(render ${WORK}/gradient.kyd --svg ${WORK}/again.svg)
file(READ ${WORK}/again.svg again)
if(NOT again STREQUAL picture)
  message(FATAL_ERROR "the reopened drawing draws differently")
endif()
