# kyrcad's help with the modules loaded: HELP lists every command with what it does, HELP NAME tells
# what one asks for (the rectangle utility's command among them), and the dialog listing shows the
# rectangle dialog's controls with the lines that answer them; its picture fits its captions.
set(KYRCAD_OPTIONS --quiet)
include(${CMAKE_CURRENT_LIST_DIR}/kyrcad.cmake)

file(WRITE ${WORK}/help.scr "HELP\n")
kyrcad(0 run ${WORK}/help.scr)
# Every command on a line of its own with what it does: the host's, its drawing commands, the modules'.
string(REGEX REPLACE "\nHELP NAME[^\n]*\n$" "" list "${out}")
string(REPLACE ";" "," list "${list}")
string(REPLACE "\n" ";" lines "${list}")
foreach(line ${lines})
  if(NOT line MATCHES "^  [A-Za-z][A-Za-z0-9_]* +[a-z]")
    message(FATAL_ERROR "a command without its description: \"${line}\"")
  endif()
endforeach()
foreach(name LINE SAVEAS SVGOUT QUIT DIALOGS Rect)
  if(NOT out MATCHES "\n  ${name} ")
    message(FATAL_ERROR "HELP does not list ${name}:\n${out}")
  endif()
endforeach()

file(WRITE ${WORK}/rect.scr "HELP Rect\nHELP pline\nDIALOGS\n")
kyrcad(0 run ${WORK}/rect.scr)
expect("${out}" "Rect: draws an axisymmetric rectangle")
expect("${out}" "asks: dialog 1000 (width 1001, height 1002")
expect("${out}" "PLINE: draws a polyline of straight and arc segments\n  asks: start point; next points until Enter [Arc/Line/Close/Undo]")
set(dialog "Dialog 1000 of VeskUtils")
foreach(control "1001  edit            \"Width (X):\" (label)          @set 1001 TEXT"
                "1005  check box       \"Specify rotation angle\"      @check 1005 0|1"
                "1004  picture         bitmap 1008                   @clickat 1004 x,y"
                "1     default button  \"OK\"                          @press OK")
  expect("${out}" "${control}")
endforeach()
string(FIND "${out}" "${dialog}" listed)
if(listed LESS 0)
  message(FATAL_ERROR "DIALOGS does not list dialog 1000:\n${out}")
endif()
string(SUBSTRING "${out}" ${listed} -1 listing)
kyrcad(0 --help dialogs)
expect("${out}" "${listing}")

file(WRITE ${WORK}/nosuch.scr "HELP NOSUCH\n")
kyrcad(1 run ${WORK}/nosuch.scr)
expect("${err}" "nosuch.scr:1: HELP: no command \"NOSUCH\"")
kyrcad(0 -v)
expect("${out}" "kyrcad ")

# The dialog's picture: captions fitted to their boxes, the picture a framed box with its number.
file(WRITE ${WORK}/picture.scr "@svgdialog ${WORK}/rect.svg\n@press OK\nRect\n0,0\n")
kyrcad(0 run ${WORK}/picture.scr)
file(READ ${WORK}/rect.svg picture)
expect("${picture}" "data-id=\"1004\" data-image=\"1008\">\n<rect")
expect("${picture}" ">bitmap 1008</text>")
expect("${picture}" "textLength=\"19\" lengthAdjust=\"spacingAndGlyphs\">Options</text>")
