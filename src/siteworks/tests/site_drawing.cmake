# The site module in kyrcad with the modules loaded, on the shipped demo script: its commands in
# registration order with help keys and flags, its classes with the earlier ids, and a command that
# cannot place anything yet leaving the drawing as it was.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/site.kyd --svg ${WORK}/site.svg)
string(REGEX MATCHALL "  [A-Za-z]+  help=[A-Za-z_-]+  flags=0x[0-9A-F]+" listed "${out}")
list(FIND listed "  edgepreparation  help=-  flags=0x0" first)
if(first EQUAL -1)
  message(FATAL_ERROR "edgepreparation is not listed:\n${out}")
endif()
# The modules loaded after this one list theirs after "printcoo".
list(SUBLIST listed ${first} 101 site)
list(LENGTH site count)
if(NOT count EQUAL 101)
  message(FATAL_ERROR "expected the 101 site commands from edgepreparation on, got ${count}:\n${out}")
endif()
list(GET site 1 second)
list(GET site 99 storage)
list(GET site 100 last)
if(NOT second STREQUAL "  BuildingArea  help=KYR_HELP_PPR_AREAS_DLG  flags=0x0"
   OR NOT storage STREQUAL "  pprStorageCalc  help=KYR_HELP_PPRNEWMAN_DLG  flags=0x1000000"
   OR NOT last STREQUAL "  printcoo  help=-  flags=0x1000000")
  message(FATAL_ERROR "site commands out of order: ${second} / ${storage} / ${last}")
endif()
foreach(expected
    "{00000016-0021-AAAA-AAAA-050B00000000}  Slope  \"Slope\"  icon 542"
    "{0CF7F756-1048-4D0A-A224-DF88975D81A7}  PPRUniLayoutArea  \"Area\"  icon 291\n  {00000001-0021-AAAA-AAAA-050B00000000}  PPRBuildingArea  retired"
    "{00000007-0021-AAAA-AAAA-050B00000000}  PPRDangerZone  retired\n  {CE850616-743C-42C6-A94D-CD0DAA4D6B39}    \"\"  icon -1\n  {886AB208-690B-45A2-8362-CBA626421BF7}  PPRWindRose"
    "BuildingArea: nothing can be placed"
    "command \"selcrane\" is not available"
    "4 objects")
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks ${expected}:\n${out}")
  endif()
endforeach()
file(READ ${WORK}/site.svg drawn)
string(FIND "${drawn}" "<line" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the boundary is not drawn:\n${drawn}")
endif()

# The slopes: four of them beside the boundary and the two polylines, drawn with their strokes;
# the reopened drawing renders the same picture.
string(FIND "${out}" "10 objects" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the slopes are not all placed:\n${out}")
endif()
string(REGEX MATCHALL "<line [^>]*stroke-width=\"0.2\"" longStrokes "${drawn}")
string(REGEX MATCHALL "<line [^>]*stroke-width=\"0.4\"" shortStrokes "${drawn}")
list(LENGTH longStrokes longCount)
list(LENGTH shortStrokes shortCount)
if(longCount LESS 40 OR shortCount LESS 40)
  message(FATAL_ERROR "too few strokes: ${longCount} long, ${shortCount} short")
endif()
kyrcad(render ${WORK}/site.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/reopened.svg again)
if(NOT again STREQUAL drawn)
  message(FATAL_ERROR "the reopened drawing renders differently")
endif()

# printcoo: the first run makes its table and the part of the block, the second only a table; each
# cell shows the part fitted into it (one of its diagonals per cell below the first row); the
# reopened drawing shows the same.
kyrcad(run ${CMAKE_CURRENT_LIST_DIR}/../../../data/demo/siteworks-printcoo.scr --save ${WORK}/coo.kyd --svg ${WORK}/coo.svg)
foreach(expected "2 objects" "3 objects")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "printcoo: the output lacks ${expected}:\n${out}")
  endif()
endforeach()
file(READ ${WORK}/coo.svg coo)
string(REGEX MATCHALL "x1=\"99\" y1=\"[0-9]*99\" x2=\"1\" y2=\"[0-9]*01\"" cells "${coo}")
list(LENGTH cells cellCount)
if(cellCount LESS 18)
  message(FATAL_ERROR "printcoo: the table cells do not show the part (${cellCount})")
endif()
kyrcad(render ${WORK}/coo.kyd --svg ${WORK}/coo-reopened.svg)
file(READ ${WORK}/coo-reopened.svg cooAgain)
if(NOT cooAgain STREQUAL coo)
  message(FATAL_ERROR "printcoo: the reopened drawing renders differently")
endif()
