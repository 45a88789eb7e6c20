# hpattern, FontRec and FontGen end to end in kyrcad on the shipped demo script: the pattern and shape
# files equal the texts written by hand from the rules (CR LF, "%g" numbers) and the shape file passes
# the host's COMPILE. A path with blanks and ";" is that one file; an existing file is replaced only
# when the user agrees; a target that cannot be written leaves the old file and says why.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

file(READ ${SCRIPT} demo)
string(REPLACE "@file out/brick.pat" "@file ${WORK}/brick.pat" demo "${demo}")
string(REPLACE "@file out/letters.shp" "@file ${WORK}/letters.shp" demo "${demo}")
file(WRITE ${WORK}/demo.scr "${demo}")
kyrcad(run ${WORK}/demo.scr --save ${WORK}/cells.kyd)
if(NOT out MATCHES "compile: [^\n]*letters.shp: 1 shape, no errors")
  message(FATAL_ERROR "the shape file should pass COMPILE:\n${out}${err}")
endif()

function(expect_file path expected)
  file(READ "${path}" bytes HEX)
  string(HEX "${expected}" hex)
  if(NOT bytes STREQUAL hex)
    file(READ "${path}" text)
    message(FATAL_ERROR "${path} holds\n${text}\nexpected\n${expected}")
  endif()
endfunction()
set(crlf "\r\n")
expect_file(${WORK}/brick.pat
  ";;${crlf};; Created with Kyr Construction${crlf};;${crlf};;${crlf}*brick,brick${crlf}0,0,0,3.5,3,5,-2${crlf}")
set(shapes "*00041,13,A${crlf}2,8,(2,0),1,8,(0,8),2,8,(4,-8),0${crlf}${crlf}")
expect_file(${WORK}/letters.shp "${shapes}")

# A folder with a blank and ";" in its name: the one file, compiled as it is named.
file(MAKE_DIRECTORY "${WORK}/two words;x")
file(WRITE ${WORK}/odd.scr "OPEN ${WORK}/cells.kyd\n@file ${WORK}/two words;x/a b.shp\nFontGen\n")
kyrcad(run ${WORK}/odd.scr)
expect_file("${WORK}/two words;x/a b.shp" "${shapes}")
if(NOT out MATCHES "compile: [^\n]*two words;x/a b.shp: 1 shape, no errors")
  message(FATAL_ERROR "the odd path should be compiled whole:\n${out}${err}")
endif()

# An existing file: No keeps it, Yes replaces it.
file(WRITE ${WORK}/letters.shp "old")
file(WRITE ${WORK}/keep.scr "OPEN ${WORK}/cells.kyd\n@file ${WORK}/letters.shp\n@msgbox NO\nFontGen\n")
kyrcad(run ${WORK}/keep.scr)
expect_file(${WORK}/letters.shp "old")
file(WRITE ${WORK}/replace.scr "OPEN ${WORK}/cells.kyd\n@file ${WORK}/letters.shp\n@msgbox YES\nFontGen\n")
kyrcad(run ${WORK}/replace.scr)
expect_file(${WORK}/letters.shp "${shapes}")

# A target whose folder is a file cannot be written: nothing changes and the reason is shown.
file(WRITE ${WORK}/plain "not a folder")
file(WRITE ${WORK}/fail.scr "OPEN ${WORK}/cells.kyd\n@file ${WORK}/plain/x.shp\nFontGen\n")
kyrcad(run ${WORK}/fail.scr)
if(EXISTS ${WORK}/plain/x.shp OR "${out}${err}" MATCHES "compile:")
  message(FATAL_ERROR "nothing should be written or compiled:\n${out}${err}")
endif()
expect_file(${WORK}/plain "not a folder")
if(NOT "${out}${err}" MATCHES "Not a directory")
  message(FATAL_ERROR "the reason should be shown:\n${out}${err}")
endif()

# COMPILE reports each error of a shape source with its line.
file(WRITE ${WORK}/bad.shp "; comment\r\n*00041,5,A\r\n2,8,(200,0),0\r\n*00042,9,B\r\n1,10,(0,092),0\r\n*00041,2,C\r\n1,2\r\n")
file(WRITE ${WORK}/compile.scr "COMPILE\n${WORK}/bad.shp\n")
kyrcad(run ${WORK}/compile.scr)
foreach(expected "bad.shp(3): displacement 200 is out of range" "bad.shp(5): radius 0 is out of range"
                 "bad.shp(5): octant 146 is out of range" "bad.shp(4): the header declares 9 bytes, the definition has 5"
                 "bad.shp(6): shape 65 is defined twice" "bad.shp(6): the definition does not end with 0"
                 "3 shapes, 6 errors")
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "COMPILE should report ${expected}:\n${out}${err}")
  endif()
endforeach()
