# "DrawRod" from a library part's own script in kyrcad, drawn again at each change of the call: the
# part draws the bar; an odd count or a number where a point belongs is refused and the part keeps its
# bar; no pairs empty it (which shows the part was drawn again).
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)
file(GLOB sources ${SOURCE_DIR}/data/standards/*.sql)
list(SORT sources)
list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/data/drawrod_part.sql)
string(REPLACE ";" "|" sources "${sources}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3} -DOUTPUT=${WORK}/standards.db -DSOURCES=${sources}
                        -P ${SOURCE_DIR}/platform/kytyp/db/BuildStandardsDb.cmake
                RESULT_VARIABLE rc ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the library with the drawn part cannot be built: ${errors}")
endif()
set(ENV{KYR_STANDARDS_DB} ${WORK}/standards.db)
file(MAKE_DIRECTORY ${WORK}/out)
set(KYRCAD ${CMAKE_COMMAND} -E chdir ${WORK} ${KYRCAD})
kyrcad(run ${CMAKE_CURRENT_LIST_DIR}/data/drawrod_part.scr)

foreach(state bar odd number none)
  file(READ ${WORK}/out/drawrod_${state}.svg ${state})
endforeach()
if(NOT bar MATCHES "d=\"M0,0 L100,0\"")
  message(FATAL_ERROR "the part should draw its bar:\n${out}${err}\n${bar}")
endif()
if(NOT odd STREQUAL bar OR NOT number STREQUAL bar)
  message(FATAL_ERROR "a refused call should leave the part's bar as it was:\n${out}${err}\n${odd}\n${number}")
endif()
if(none MATCHES "<(line|path|polyline)")
  message(FATAL_ERROR "DrawRod without pairs should empty the part:\n${none}")
endif()
