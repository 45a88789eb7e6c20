# "Rect" end to end in kyrcad with the modules loaded: the demo script answers the dialogs and the
# prompts; its rectangles and dimensions are saved, reopened and drawn alike. Undo takes a whole run
# back, and a cancelled dialog draws nothing.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/rect.kyd --svg ${WORK}/drawn.svg)
if(NOT out MATCHES "9 objects")
  message(FATAL_ERROR "expected 5 rectangles and 4 dimensions:\n${out}")
endif()
kyrcad(render ${WORK}/rect.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently:\n${drawn}\n---\n${reopened}")
endif()
# The centred 120 x 80 rectangle (the picture's y points down), a copy by its bottom-left corner,
# and the measured texts of the dimensions.
kyrcad_expect_in("${drawn}" "M-60,40 L-60,-40 L60,-40 L60,40 L-60,40 Z"
                 "M80,-40 L80,-70 L120,-70 L120,-40 L80,-40 Z" ">120<" ">80<" ">100<" ">20<")

# Undo takes back the whole run, dimensions and copies with it; a dialog cancelled draws nothing.
file(WRITE ${WORK}/undo.scr "COUNT\n@check 1058 1\n@check 1006 1\n@press OK\nRect\n0,0\n300,0\n@esc\nCOUNT\nU\nCOUNT\n@press Cancel\nRect\nCOUNT\n")
kyrcad(run ${WORK}/undo.scr --open ${WORK}/rect.kyd)
if(NOT out MATCHES "9 objects\n15 objects\n9 objects\n9 objects")
  message(FATAL_ERROR "undo of Rect:\n${out}")
endif()
