# The plan-object module end to end in kyrcad: it loads with its classes and commands (the land classes
# only in land mode, the complex-contour commands only without "UseVersion2"), and "testCleanup" of
# the demo script, answered with no wall, leaves a saved drawing as it was.
include(${CMAKE_CURRENT_LIST_DIR}/../../../../cmake/KyrcadScriptTest.cmake)

file(WRITE ${WORK}/listing.scr "MODULES\nCOMMANDS\nCLASSES\nHELP testCleanup\n")
kyrcad(--host-command walladd run ${WORK}/listing.scr)
kyrcad_expect_in("${out}" "QDObjects.so" "select wall" "testCleanup" "mContour" "ComplexAdd" "ComplexEdit" "\"Complex Contour\""
                 "\"Secondary Right Object\"")
if(out MATCHES "LineObject")
  message(FATAL_ERROR "land classes without land mode:\n${out}")
endif()
kyrcad(--host-command walladd --product-flags 0x40000000 run ${WORK}/listing.scr)
kyrcad_expect_in("${out}" "\"Line Object\"" "\"GeoPoint Loader\"" "\"Point Object\"")

file(MAKE_DIRECTORY ${WORK}/home)
file(WRITE ${WORK}/home/settings.ini "[ComplexContours]\nUseVersion2=1\n")
kyrcad(--host-command walladd run ${WORK}/listing.scr)
if(out MATCHES "ComplexAdd" OR out MATCHES "Complex Contour" OR NOT out MATCHES "testCleanup")
  message(FATAL_ERROR "the complex contours of version 2 leave out the class and its commands:\n${out}")
endif()
file(REMOVE ${WORK}/home/settings.ini)

kyrcad(--host-command walladd run ${SCRIPT} --save ${WORK}/plan.kyd --svg ${WORK}/plan.svg)
kyrcad_expect_in("${out}" "1 object")

file(WRITE ${WORK}/again.scr "testCleanup\n\nCOUNT\n")
kyrcad(--host-command walladd run ${WORK}/again.scr --open ${WORK}/plan.kyd --save ${WORK}/again.kyd)
kyrcad_expect_in("${out}" "1 object")
kyrcad(render ${WORK}/plan.kyd --svg ${WORK}/before.svg)
kyrcad(render ${WORK}/again.kyd --svg ${WORK}/after.svg)
file(READ ${WORK}/before.svg before)
file(READ ${WORK}/after.svg after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "testCleanup with no wall changed the drawing")
endif()
