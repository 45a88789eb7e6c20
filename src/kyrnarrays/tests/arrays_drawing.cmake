# The arrays demo in kyrcad: the counts after each command, the copies where the placements put them,
# the drawing reopened and drawn alike.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/arrays.kyd --svg ${WORK}/drawn.svg)
# Preview with the odd copies out and the sources erased (6), undone (2), built again (14); polar (21),
# trajectory (29), the contour filled (47), no contour (48 with its message), the area drawn (52), Not
# alone (52).
string(REPLACE "\n" ";" lines "${out}")
set(counts "")
foreach(line ${lines})
  if(line MATCHES "^[0-9]+ objects$")
    list(APPEND counts "${line}")
  endif()
endforeach()
set(expected "6 objects;2 objects;14 objects;21 objects;29 objects;47 objects;48 objects;52 objects;52 objects")
if(NOT counts STREQUAL expected)
  message(FATAL_ERROR "counts ${counts}, expected ${expected}:\n${out}")
endif()
string(FIND "${out}" "No closed contour around original object." at)
if(at EQUAL -1)
  message(FATAL_ERROR "the message of the circle in no contour is missing:\n${out}")
endif()
kyrcad(render ${WORK}/arrays.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently")
endif()
# Rectangular copies at steps 100 and 50 (y points down in the picture); the trajectory's copies
# along the polyline; the lattice on the 100 grid, none in the island at 300..400 x -450..-350; the
# united area less the third square.
kyrcad_expect_in("${drawn}" "cx=\"260\" cy=\"-60\"" "cx=\"160\" cy=\"-10\"" "cx=\"66.64761516\" cy=\"-200\""
                 "cx=\"300\" cy=\"-200\"" "cx=\"500\" cy=\"300\"" "cx=\"100\" cy=\"500\""
                 "M950,-150 L850,-150 L850,-100 L800,-100 L800,0 L900,0 L900,-20 L880,-20 L880,-130 L920,-130")
foreach(missing "cx=\"300\" cy=\"400\"" "cx=\"400\" cy=\"400\"" "cx=\"0\" cy=\"400\"" "cx=\"600\" cy=\"400\"")
  string(FIND "${drawn}" "${missing}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "a copy stands where none may: ${missing}")
  endif()
endforeach()
