# Construction lines in kyrcad: the demo script's lines are saved, reopened and drawn alike, with
# their markers, names and turned tails; the saved lines drawing shows an arc and a circle line.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/lines.kyd --svg ${WORK}/drawn.svg)
if(NOT out MATCHES "5 objects")
  message(FATAL_ERROR "expected 4 construction lines and a pointer:\n${out}")
endif()
kyrcad(render ${WORK}/lines.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently:\n${drawn}\n---\n${reopened}")
endif()
# "A" at both ends, "B" (its start then dragged to 170,0) with its second name "C" and a pointer "D"
# that followed it from its first marker, square to it, "1" at its start only, "2" moved to y 170 with its end tail turned up to its
# marker and, from its property dialog, a second name "3" and markers at both ends (the picture's y
# points down).
kyrcad_expect_in("${drawn}" ">A<" ">B<" ">C<" ">D<" ">1<" ">2<" "M0,11 L0,5 L0,0 L0,-200" "M-61,-30 L-55,-30"
                 "M170.4975186,4.975185951 L170,0 L150,-200"
                 "x1=\"152.487593\" y1=\"-215.3235727\" x2=\"162.4379649\" y2=\"-216.3186099\""
                 ">3<" "cx=\"-73\" cy=\"-170\""
                 "M-61,-170 L-55,-170 L-50,-170 L200,-170 L205,-170 L212.78")

# The unit tests' drawing: "A" at both ends, the arc "B" with its tails, and the circle "C" whose
# line is cut where its marker stands at the top.
kyrcad(render ${LINES} --svg ${WORK}/lines.svg)
file(READ ${WORK}/lines.svg lines)
kyrcad_expect_in("${lines}" ">A<" ">B<" ">C<" "A80,80 0 0 0 24.82" "cx=\"100\" cy=\"-90\""
                 "M96.005" "A40,40 0 1 0 103.99")
