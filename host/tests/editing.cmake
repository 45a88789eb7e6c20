# kyrcad's editing end to end: the editing demo draws, edits through commands, selection, grips
# and properties, saves and draws; the reopened drawing draws the same, and the picture has the
# edited geometry. Then the platform context the command line sets.
include(${CMAKE_CURRENT_LIST_DIR}/kyrcad.cmake)

kyrcad(0 --no-modules run ${SCRIPT} --save ${WORK}/slab.kyd --svg ${WORK}/drawn.svg)
# The dimension followed the moved outline, then its dragged vertex.
expect("${out}" "4 grips of Linear dimension\n  0: 5,7\n  1: 35,7\n")
expect("${out}" "4 grips of Linear dimension\n  0: 5,7\n  1: 40,7\n")
expect("${out}" "Radius = 3\nLayer = Columns\n")
# Erase, undo, redo.
expect("${out}" "8 objects\n9 objects\n8 objects\n")
# The copied dimension follows the copied outline's dragged vertex.
expect("${out}" "Grip 0 moved to 55,5.\n0 objects selected\n1 object selected\n4 grips of Linear dimension\n  0: 55,5\n  1: 90,7\n")
expect("${out}" "13 objects\nSaved")

kyrcad(0 --no-modules render ${WORK}/slab.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently:\n${drawn}\n---\n${reopened}")
endif()
# Coordinates of the picture (its y axis points down): the moved and stretched outline and its copy,
# the copied dimension's first extension line, the scaled and copied columns, the turned title, the
# mirrored door leaf.
foreach(shape "d=\"M5,-7 L40,-7 L40,-27 L5,-27 L5,-7 Z\"" "d=\"M55,-5 L90,-7 L90,-27 L55,-27 L55,-5 Z\""
              "x1=\"55\" y1=\"-5\"" "cx=\"20\" cy=\"-15\" r=\"3\"" "cx=\"30\" cy=\"-15\" r=\"3\""
              "cx=\"10\" cy=\"-15\" r=\"3\"" "cx=\"80\" cy=\"-15\" r=\"3\"" "rotate(-10 0,-40)"
              "x1=\"4\" y1=\"0\" x2=\"0\" y2=\"4\"")
  expect("${drawn}" "${shape}")
endforeach()
# The upper wall stays erased.
string(FIND "${drawn}" "y1=\"-30\"" wall)
if(NOT wall LESS 0)
  message(FATAL_ERROR "the erased wall is drawn:\n${drawn}")
endif()

# The product, its flags and the language given on the command line are what the platform answers,
# with the modules loaded.
file(WRITE ${WORK}/context.scr "@context\n")
kyrcad(0 run ${WORK}/context.scr)
expect("${out}" "product kind 2, flags 0x00000000, language en")
kyrcad(0 --product 32 --product-flags 0x40000002 --language ru run ${WORK}/context.scr)
expect("${out}" "product kind 32, flags 0x40000002, language ru")
kyrcad(0 --product 8 --language es --no-modules run ${WORK}/context.scr)
expect("${out}" "product kind 8, flags 0x00000000, language es")
kyrcad(0 --product 0x2000 --no-modules run ${WORK}/context.scr)
expect("${out}" "product kind 8192, flags 0x00002000")
foreach(bad "--product;x" "--product-flags;-1" "--language;fr" "--product;0x100000000")
  kyrcad(2 ${bad} run ${WORK}/context.scr)
endforeach()
