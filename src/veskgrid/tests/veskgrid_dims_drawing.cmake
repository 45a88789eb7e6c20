# Dimensions of construction lines in kyrcad, the lines renamed 1 to 5 across: the grouped chain over spacings 24, 24, 24, 12
# ("3x24.00=72.00" over the first three, the single spacings measured), the overall 84, and
# the angular chain of a fan of rays at 200, 90 and 0 degrees (110, 90 and 200 overall).
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(render ${DIMS} --svg ${WORK}/dims.svg)
file(READ ${WORK}/dims.svg dims)
kyrcad_expect_in("${dims}" ">5<" ">3x24.00=72.00<" ">24,00<" ">12,00<" ">84,00<" ">110°<" ">90°<" ">200°<")
