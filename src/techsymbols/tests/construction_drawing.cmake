# The construction commands end to end in kyrcad on the shipped demo script: lines, rays and the
# inscribed circle on the construction layer, the SVG clipped to the view, the same after reopening.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/construction.kyd --svg ${WORK}/construction.svg)
foreach(said "Construction lines: OFF" "Construction lines: ON" "Erase all construction lines?")
  string(FIND "${out}" "${said}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "kyrcad should say ${said}:\n${out}${err}")
  endif()
endforeach()
file(READ ${WORK}/construction.svg picture)
# Sixteen infinite lines (two along X, one along Y, the cross, one through the base point, the third
# side, two at typed angles, one from a base angle, one perpendicular to a direction, four parallels
# and one perpendicular to a line, two tangents of a circle, a bisector and a common tangent), two rays and the circle of radius 40 - 20*sqrt(2) about (that, that).
string(REGEX MATCHALL "class=\"k2000\"" xlines "${picture}")
string(REGEX MATCHALL "class=\"k4000\"" rays "${picture}")
list(LENGTH xlines nx)
list(LENGTH rays nr)
if(NOT nx EQUAL 20 OR NOT nr EQUAL 2)
  message(FATAL_ERROR "expected 20 infinite lines and 2 rays, found ${nx} and ${nr}:\n${picture}")
endif()
kyrcad_expect_in("${picture}" "cx=\"11.71572875\" cy=\"-11.71572875\" r=\"11.71572875\"" "d=\"M60,0 L" "d=\"M50," "cx=\"130\" cy=\"30\" r=\"15\"" "cx=\"140\" cy=\"-1\" r=\"1\"" "cx=\"145\" cy=\"30\" r=\"10\""
  "cx=\"200\" cy=\"60\" r=\"12\"" "cx=\"225\" cy=\"55\" r=\"7.071067812\"" "cx=\"240\" cy=\"64\" r=\"4\"")
# The squares of constcircli: eight segments about the circle, four sides in it.
string(REGEX MATCHALL "<line " segments "${picture}")
list(LENGTH segments ns)
if(NOT ns EQUAL 12)
  message(FATAL_ERROR "expected the 12 segments of two squares, found ${ns}")
endif()
kyrcad_expect_in("${picture}" "x1=\"38\" y1=\"-28\" x2=\"30\" y2=\"-28\"" "x1=\"35.65685425\" y1=\"-25.65685425\"")
# The last radius is remembered under "KyCircle".
file(READ ${WORK}/home/settings.ini settings)
kyrcad_expect_in("${settings}" "KyCircle=a:1|4")

# Reopened, the drawing gives the same picture.
kyrcad(render ${WORK}/construction.kyd --svg ${WORK}/again.svg)
file(READ ${WORK}/again.svg again)
if(NOT again STREQUAL picture)
  message(FATAL_ERROR "the reopened drawing draws differently")
endif()

# Every construction object lies on the construction layer.
file(WRITE ${WORK}/layer.scr "@sel last\n@getprop Layer\n")
kyrcad(run ${WORK}/layer.scr --open ${WORK}/construction.kyd)
kyrcad_expect_in("${out}" "kyr_Construction")

# consterase answered OK empties the layer of its lines and keeps the circles.
file(READ ${SCRIPT} demo)
string(REPLACE "@msgbox CANCEL" "@msgbox OK" demo "${demo}")
file(WRITE ${WORK}/erase.scr "${demo}")
kyrcad(run ${WORK}/erase.scr --svg ${WORK}/erased.svg)
file(READ ${WORK}/erased.svg erased)
string(FIND "${erased}" "k2000" left)
if(NOT left EQUAL -1)
  message(FATAL_ERROR "consterase left construction lines:\n${erased}")
endif()
kyrcad_expect_in("${erased}" "r=\"11.71572875\"" "r=\"8\"")

# Lines and rays never widen the view: a line far away leaves the view of the circle as it was, and
# is drawn clipped across it.
file(WRITE ${WORK}/alone.scr "CIRCLE\n0,0\n10\n")
file(WRITE ${WORK}/far.scr "CIRCLE\n0,0\n10\nconstxray\n500,500\n400,400\n@esc\n")
kyrcad(run ${WORK}/alone.scr --svg ${WORK}/alone.svg)
kyrcad(run ${WORK}/far.scr --svg ${WORK}/far.svg)
file(READ ${WORK}/alone.svg alone)
file(READ ${WORK}/far.svg far)
string(REGEX MATCH "viewBox=\"[^\"]*\"" view1 "${alone}")
string(REGEX MATCH "viewBox=\"[^\"]*\"" view2 "${far}")
if(NOT view1 STREQUAL view2)
  message(FATAL_ERROR "a far ray widened the view: ${view1} became ${view2}")
endif()
kyrcad_expect_in("${far}" "class=\"k4000\"")

# A locked construction layer takes nothing: the command stops before its first prompt; unlocked
# again, it draws.
file(WRITE ${WORK}/locked.scr "clinel\nconsthor\nclinel\nconstver\n5,5\n@esc\n")
kyrcad(run ${WORK}/locked.scr --svg ${WORK}/locked.svg)
file(READ ${WORK}/locked.svg locked)
string(REGEX MATCHALL "class=\"k2000\"" drawn "${locked}")
list(LENGTH drawn nd)
if(NOT nd EQUAL 1)
  message(FATAL_ERROR "a locked layer should take no line and the unlocked one a line, found ${nd}:\n${locked}")
endif()
kyrcad_expect_in("${locked}" "d=\"M5,")

# constc2 refuses a radius below the least one (0.5 for a point 1 from the line) and takes 0.5 itself.
file(WRITE ${WORK}/least.scr "consthor\n0,0\n@esc\nconstc2\n@pick 3,0\n3,1\n0.4\nconstc2\n@pick 3,0\n3,1\n0.5\n@esc\n")
kyrcad(run ${WORK}/least.scr --svg ${WORK}/least.svg)
kyrcad_expect_in("${out}" "Incorrect input")
file(READ ${WORK}/least.svg least)
string(REGEX MATCHALL "<circle " circles "${least}")
list(LENGTH circles nc)
if(NOT nc EQUAL 1)
  message(FATAL_ERROR "constc2 should draw only the circle of radius 0.5, found ${nc}:\n${least}")
endif()
kyrcad_expect_in("${least}" "cx=\"3\" cy=\"-0.5\" r=\"0.5\"")

# consterase on the reopened drawing: OK erases every line and ray, the circles stay.
file(WRITE ${WORK}/reopened.scr "@msgbox OK\nconsterase\n")
kyrcad(run ${WORK}/reopened.scr --open ${WORK}/construction.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/reopened.svg reopened)
if(reopened MATCHES "k2000|k4000")
  message(FATAL_ERROR "consterase on the reopened drawing left construction lines")
endif()
kyrcad_expect_in("${reopened}" "r=\"11.71572875\"")

# constkr on two parallel lines: no circle touches both; "Incorrect input" and nothing is made.
file(WRITE ${WORK}/parallel.scr "LINE\n0,0\n10,0\n\nLINE\n0,5\n10,5\n\nconstkr\n@pick 5,0\n@pick 5,5\n1\nCOUNT\n")
kyrcad(run ${WORK}/parallel.scr)
if(NOT "${out}${err}" MATCHES "Incorrect input" OR NOT out MATCHES "2 objects")
  message(FATAL_ERROR "constkr on parallel lines should say Incorrect input and make nothing:\n${out}${err}")
endif()
