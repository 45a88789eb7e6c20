# Shared start of the CTest scripts that run kyrcad end to end (cmake -P with KYRCAD and WORK): a
# fresh work folder with its own settings folder, and kyrcad(ARGS...), which fails the test on a
# non-zero exit and leaves the standard output in `out` and the error output in `err`.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{KYR_HOME} ${WORK}/home)

function(kyrcad)
  execute_process(COMMAND ${KYRCAD} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kyrcad ${ARGN}: exit ${rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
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
