# Runs the SQL files, in order, into a new database file and puts it in place only when all of them
# ran: a failed build never leaves a half-filled database behind.
# In: SQLITE3 (the command-line tool), OUTPUT (the database file), SOURCES ("|"-separated SQL files).
string(REPLACE "|" ";" SOURCES "${SOURCES}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(temporary "${OUTPUT}.new")
file(REMOVE "${temporary}")
foreach(source IN LISTS SOURCES)
  execute_process(COMMAND "${SQLITE3}" -bail "${temporary}"
                  INPUT_FILE "${source}"
                  RESULT_VARIABLE result
                  OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
    file(REMOVE "${temporary}")
    message(FATAL_ERROR "standards database: ${source} failed (${result}): ${errors}")
  endif()
endforeach()
execute_process(COMMAND "${SQLITE3}" "${temporary}" "PRAGMA integrity_check; PRAGMA foreign_key_check;"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "ok\n")
  file(REMOVE "${temporary}")
  message(FATAL_ERROR "standards database: check failed: ${output}${errors}")
endif()
file(RENAME "${temporary}" "${OUTPUT}")
