# The drilling objects' test drawing: made by the module's tests (a grid, two ground profiles, three
# utility lines and a trace), saved, then opened and drawn by kyrcad.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

set(ENV{KYGNB_TEST_DRAWING} ${WORK}/objects.kyd)
execute_process(COMMAND ${TESTS} --gtest_filter=DrawingTest.* RESULT_VARIABLE rc OUTPUT_VARIABLE made ERROR_VARIABLE made)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/objects.kyd)
  message(FATAL_ERROR "the test drawing was not made:\n${made}")
endif()
kyrcad(render ${WORK}/objects.kyd --svg ${WORK}/objects.svg)
if(out MATCHES "could not be read")
  message(FATAL_ERROR "objects of the test drawing were not read:\n${out}")
endif()
file(READ ${WORK}/objects.svg drawn)
# The two rock types, the utility lines' type and labels in profile and plan, the trace's slopes,
# levels and the critical radius.
kyrcad_expect_in("${drawn}" ">Loose uniform sand<" ">Dense uniform sand<" ">Water main<" ">DN 300<" ">3x120<"
                 ">-0.5<" "%<" ">R")
# Hatches: the two profile bands (patterns, clipped), zones and sections in profile and plan, and
# the red region where the shaft meets a zone.
string(REGEX MATCHALL "clip-path=\"url" patterns "${drawn}")
list(LENGTH patterns bands)
if(bands LESS 2)
  message(FATAL_ERROR "expected the two profile bands, found ${bands} patterned hatches")
endif()
string(REGEX MATCHALL "<path class=\"k4000000\"[^>]*fill=\"#ff0000\"" red "${drawn}")
list(LENGTH red conflicts)
if(conflicts LESS 1)
  message(FATAL_ERROR "the conflict of the shaft with a zone is not drawn")
endif()
# Each utility line's type stands once in the profile and once in the plan.
string(REGEX MATCHALL ">Water main<" types "${drawn}")
list(LENGTH types count)
if(NOT count EQUAL 6)
  message(FATAL_ERROR "expected six type texts, found ${count}")
endif()

# The trace edited as a user would: its first segment's menu makes it a polyline, its second control
# point is dragged down half a metre; the drawing is saved and reopened.
file(WRITE ${WORK}/edit.scr "@sel all HddTrace\n@gripmenu 5\n@gripmenu 5 Polyline\n@grip 2 @0,-500\n@getprop Length\n")
kyrcad(run ${WORK}/edit.scr --open ${WORK}/objects.kyd --save ${WORK}/edited.kyd --svg ${WORK}/edited.svg)
if(NOT out MATCHES "0: Spline properties" OR NOT out MATCHES "1: Polyline" OR NOT out MATCHES "Grip 2 moved to 12000,4000")
  message(FATAL_ERROR "the trace's grips did not act:\n${out}")
endif()
kyrcad(render ${WORK}/edited.kyd --svg ${WORK}/reopened.svg)
if(out MATCHES "could not be read")
  message(FATAL_ERROR "the edited drawing does not read back:\n${out}")
endif()
