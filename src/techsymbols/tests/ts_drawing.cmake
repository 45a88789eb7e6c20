# "axis" end to end in kyrcad with the modules loaded: the demo script draws circles, arcs, lines and
# an ellipse and runs the command on them; the drawing keeps only plain lines, arcs and circles with
# the axis line type, and reopens drawing the same picture.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{KYR_HOME} ${WORK}/home)

function(kyrcad)
  execute_process(COMMAND ${KYRCAD} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kyrcad ${ARGN}: exit ${rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/modules.scr "MODULES\nHELP axis\nHELP surf\n")
kyrcad(run ${WORK}/modules.scr)
if(NOT out MATCHES "Techsymbols.so" OR NOT out MATCHES "axis: draws centre lines")
  message(FATAL_ERROR "Techsymbols with its command axis expected:\n${out}")
endif()

kyrcad(run ${SCRIPT} --save ${WORK}/axis.kyd --svg ${WORK}/drawn.svg)
# 12 objects drawn, then 18 centre lines: 4 of the circle, 1 arc, 7 of the two circles, 1 trimmed
# between two circles, 1 bisector, 4 of the ellipse; the skew lines are refused.
if(NOT out MATCHES "Selected lines lie on different straight lines!" OR NOT out MATCHES "30 objects" OR NOT out MATCHES "37 objects")
  message(FATAL_ERROR "expected 30 objects and the refusal of the skew lines:\n${out}")
endif()
kyrcad(render ${WORK}/axis.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently:\n${drawn}\n---\n${reopened}")
endif()
# The picture's y points down. The cross of the circle, the middle arc of radius 15, the second
# bisector of the X, all dash-dot.
foreach(expected "x1=\"-12\" y1=\"0\" x2=\"0\" y2=\"0\"" "x1=\"0\" y1=\"0\" x2=\"0\" y2=\"-12\"" "A15,15 0 1 0 35.13313592,1.994079339"
        "x1=\"100\" y1=\"-82\" x2=\"100\" y2=\"-38\"" "x1=\"15\" y1=\"84\" x2=\"15\" y2=\"68\"")
  string(FIND "${drawn}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the picture lacks ${expected}:\n${drawn}")
  endif()
endforeach()
string(REGEX MATCHALL "stroke-dasharray=\"[0-9.]+ [0-9.]+ [0-9.]+ [0-9.]+\"" dashdot "${drawn}")
list(LENGTH dashdot n)
if(NOT n EQUAL 18)
  message(FATAL_ERROR "18 dash-dot centre lines expected, found ${n}:\n${drawn}")
endif()

# The roughness signs: three lines and four signs (the cancelled one is gone, the series stopped at
# its third sign). The leader sign stands on its rack with its arrow, "Ra 3,2" and the parallel lay.
foreach(expected ">Ra 3,2</text>" ">=</text>" ">Rz 20</text>" "x1=\"250\" y1=\"-30\" x2=\"285\" y2=\"-30\""
        "x1=\"230\" y1=\"0\" x2=\"250\" y2=\"-30\"")
  string(FIND "${drawn}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the picture lacks ${expected}:\n${drawn}")
  endif()
endforeach()
string(REGEX MATCHALL ">Rz 40</text>" series "${drawn}")
list(LENGTH series n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "two signs of the series expected, found ${n}")
endif()
# Under ISO the machining allowance stands left of the sign.
file(WRITE ${WORK}/iso.scr "STANDARD\n2\nLINE\n0,0\n100,0\n\n@dialog 1200\n@set 1210 0,5\n@set 1202 Ra 1,6\n@press OK\nsurf\n@pick 50,0\n\n")
kyrcad(run ${WORK}/iso.scr --svg ${WORK}/iso.svg)
file(READ ${WORK}/iso.svg iso)
if(NOT iso MATCHES ">0,5</text>" OR NOT iso MATCHES ">Ra 1,6</text>")
  message(FATAL_ERROR "the ISO sign lacks its allowance or parameter:\n${iso}")
endif()
