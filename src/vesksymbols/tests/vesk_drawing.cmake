# The module's picture: the tests build a drawing through the module's services, kyrcad (with the
# modules loaded) reopens it and draws it; the moved and turned lines, the plates around the hole and
# the symbol following its polyline must be in the picture.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{KYR_HOME} ${WORK}/home)
set(ENV{VESK_DRAWING} ${WORK}/symbols.kyd)
execute_process(COMMAND ${TESTS} --gtest_filter=VeskDrawing.* RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/symbols.kyd)
  message(FATAL_ERROR "building the drawing: exit ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${KYRCAD} render ${WORK}/symbols.kyd --svg ${WORK}/symbols.svg RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kyrcad render: exit ${rc}\n${out}${err}")
endif()
file(READ ${WORK}/symbols.svg drawn)
# The lists come separated by "|".
string(REPLACE "|" ";" EXPECTED "${EXPECTED}")
string(REPLACE "|" ";" ABSENT "${ABSENT}")
foreach(expected ${EXPECTED})
  string(FIND "${drawn}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the picture lacks ${expected}:\n${drawn}")
  endif()
endforeach()
# No plate lies wholly in the hole.
foreach(absent ${ABSENT})
  string(FIND "${drawn}" "${absent}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the picture holds ${absent}, which lies in the hole")
  endif()
endforeach()
# The symbol reads back only with the module loaded: it draws its path beside its source polyline.
string(REGEX MATCHALL "M0,-20 L10,-20 L10,-30\"" paths "${drawn}")
list(LENGTH paths count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected the polyline and the symbol following it, found ${count} paths")
endif()
