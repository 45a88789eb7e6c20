# What the CTest scripts that run kyrcad share: a scratch folder with its own settings, and kyrcad run
# with its output kept in "out" and a failure ending the test with kyrcad's words. Set KYRCAD and WORK
# before including.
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

# Fails unless every text of the list stands in the picture.
function(kyrcad_expect_in picture)
  foreach(expected ${ARGN})
    string(FIND "${picture}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the picture lacks ${expected}:\n${picture}")
    endif()
  endforeach()
endfunction()
