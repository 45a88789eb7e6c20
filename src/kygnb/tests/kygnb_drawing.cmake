# The drilling demo in kyrcad with the modules loaded: a default grid and a second one edited in the
# drilling property dialog by the script; saved, reopened and drawn alike.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/kygnb.kyd --svg ${WORK}/drawn.svg)
if(NOT out MATCHES "2 objects" OR NOT out MATCHES "3 objects")
  message(FATAL_ERROR "expected two grids, then a utility line:\n${out}")
endif()
# The utility line's zone corner dragged in by 50 mm leaves margins of 200 mm.
if(NOT out MATCHES "ZoneWidth = 200" OR NOT out MATCHES "ZoneHeight = 200")
  message(FATAL_ERROR "the zone grip did not take the margins in:\n${out}")
endif()
# The placement commands: a point outside every grid is refused, a profile of one point leaves
# nothing, two profiles, two lines, a second grid and a trace are added, with the data-output
# tables of the placed grids; the trace moved by GNBConnect brings the second grid its table.
if(NOT err MATCHES "Point outside the boundaries of the profile" OR NOT out MATCHES "6 objects\n8 objects\n10 objects"
   OR NOT out MATCHES "Traces {.*HDD Grid {.*12 objects\n12 objects")
  message(FATAL_ERROR "the placement commands did not place as asked:\n${out}")
endif()
kyrcad(render ${WORK}/kygnb.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently")
endif()
# The default grid's H labels -10.0 ... 2.0, its X labels 0.0 ... 60.0, the plan's Y labels and the
# captions; the edited grid's labels shifted by its absolute base: X 100.0 ... 130.0 every 2.5 m, and
# H 45.0 alone (from -5 m, a label every 10 m).
kyrcad_expect_in("${drawn}" ">-10.0<" ">2.0<" ">60.0<" ">H,m<" ">X,m<" ">Y,m<" ">100.0<" ">102.5<" ">130.0<"
                 ">45.0<" ">DN 500<")
foreach(absent ">132.5<")
  string(FIND "${drawn}" "${absent}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the picture shows ${absent}")
  endif()
endforeach()
# 61 + 13 + 5 labels and 4 captions of the default grid, 13 + 1 + 5 labels and 4 captions of the
# other, the utility line's type and label; then the placed grids, profiles, lines and the trace,
# and the title of the report row ticked on the "Reports" page.
string(REGEX MATCHALL "<text" texts "${drawn}")
list(LENGTH texts count)
if(NOT count EQUAL 612)
  message(FATAL_ERROR "expected 612 texts, found ${count}")
endif()
# The typed point X 12.5, H -3 of the first profile, the typed type of the first line, and the trace
# reversed (it starts at the left) and moved onto the second grid (H -3 there is y 77000).
kyrcad_expect_in("${drawn}" "L12500,-47000" ">Water main<" "d=\"M5000,-77000")
# The data-output tables under the placed grids carry the default report rows with their values.
kyrcad_expect_in("${drawn}" ">Ground level, m<" ">Distance, m<" ">Trace depth, m<" ">Trace level, m<")

# Without the defaults file the module still loads and its grid is made.
file(COPY ${DATA}/settings DESTINATION ${WORK}/nodata)
set(ENV{KYR_DATA_DIR} ${WORK}/nodata)
file(WRITE ${WORK}/nodefaults.scr "MODULES\n@create HddGrid\nCOUNT\n")
kyrcad(run ${WORK}/nodefaults.scr)
if(NOT out MATCHES "KyGnb.so" OR NOT out MATCHES "1 object")
  message(FATAL_ERROR "KyGnb without its defaults file:\n${out}")
endif()
