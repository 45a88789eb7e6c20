# What the host's end-to-end tests share: a fresh work folder with settings of its own, kyrcad run and
# checked, and a check for a text. KYRCAD is the program, WORK the folder; KYRCAD_OPTIONS, set before
# this is included, go before the arguments of every run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{KYR_HOME} ${WORK}/home)

# kyrcad(EXIT args...): runs kyrcad, fails unless it exits with EXIT; out and err for the caller. The
# arguments may end with execute_process options (INPUT_FILE, WORKING_DIRECTORY).
function(kyrcad expected)
  execute_process(COMMAND ${KYRCAD} ${KYRCAD_OPTIONS} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${expected})
    message(FATAL_ERROR "kyrcad ${ARGN}: expected exit ${expected}, got ${rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect text what)
  string(FIND "${text}" "${what}" at)
  if(at LESS 0)
    message(FATAL_ERROR "expected \"${what}\" in:\n${text}")
  endif()
endfunction()
