# The elevation mark, bound form and weld commands end to end in kyrcad on the shipped demo script:
# a column placed with "level", a second with "level2", "lvarrow", "lvrenum" and "lvrebase" from the
# base grip; the six bound-form commands and "weld" with their dialogs; the drawing saved, reopened
# and drawn alike, with the anchors and their link counts; ranges on a line and an arc, one completed
# through its "Add range bound" grip; anchors made from a line and a closed polyline.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/levels.kyd --svg ${WORK}/drawn.svg)
if(NOT out MATCHES "9 objects")
  message(FATAL_ERROR "expected 7 elevation marks and 2 anchors:\n${out}")
endif()
if(NOT out MATCHES "15 objects")
  message(FATAL_ERROR "expected five bound forms and a weld more:\n${out}")
endif()
if(NOT out MATCHES "20 objects" OR NOT out MATCHES "2: 304.142135624,214.142135624 \"Add range bound\"")
  message(FATAL_ERROR "expected two rods and three ranges more, one offering its missing bound:\n${out}")
endif()
if(NOT out MATCHES "22 objects")
  message(FATAL_ERROR "expected two anchors in place of a line and a polyline:\n${out}")
endif()
if(NOT out MATCHES "26 objects")
  message(FATAL_ERROR "expected a road axis and three stationings:\n${out}")
endif()
if(NOT out MATCHES "27 objects" OR NOT out MATCHES "2: 110,500 \"Set base stationing\"" OR NOT out MATCHES "1: km")
  message(FATAL_ERROR "expected a stationing more with its associate and type grips:\n${out}")
endif()
kyrcad(render ${WORK}/levels.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently:\n${drawn}\n---\n${reopened}")
endif()
# Values on the shelves, the comment under the origin's shelf, the arrow of the third mark lined
# up under the origin's (x 25), the renumbered second column, the anchors' counts (3 and 2).
kyrcad_expect_in("${drawn}" ">+3,000<" ">Floor 1<" ">Roof<" ">+3,030<" ">+3,060<" ">+3,010<" ">+3,040<" ">+2,980<"
                 "points=\"25,-60 25.25,-62 24.75,-62\"" "x1=\"25\" y1=\"-60\" x2=\"25\" y2=\"-66\""
                 "font-size=\"0.5\" fill=\"#c0c0c0\" textLength=\"0.3\" lengthAdjust=\"spacingAndGlyphs\">3<"
                 "font-size=\"0.5\" fill=\"#c0c0c0\" textLength=\"0.3\" lengthAdjust=\"spacingAndGlyphs\">2<")
# The bound forms and the weld: heat insulation's arcs, the dashes 2 high at pitch 4, the
# waterproofing's corner filleted by 5, the boundary hatch's and ground boundary's bands, the
# crosses of weld type 6.
kyrcad_expect_in("${drawn}" "d=\"M0,-200 A2.4,2.4 0 0 0 2.050256003,-201.1524222\""
                 "x1=\"1\" y1=\"-230\" x2=\"1\" y2=\"-232\"" "d=\"M0,-290 L53,-290 A7,7 0 0 0 60,-297 L60,-330\""
                 "d=\"M53,-292 A5,5 0 0 0 58,-297\"" "M100,-200 L180,-200 L180,-196 L100,-196 L100,-200 Z"
                 "M100,-240 L180,-240 L180,-236 L100,-236 L100,-240 Z" "x1=\"101\" y1=\"-290\" x2=\"103\" y2=\"-292\"")
# The ranges: the dot slid along the rod under the first bound (x 240), the outward arrowheads,
# the tick across a bound, the bound added by the grip (290,180) and the range on the arc.
kyrcad_expect_in("${drawn}" "<circle class=\"k200\" cx=\"240\" cy=\"-200\" r=\"0.75\""
                 "d=\"M239.5,-217 L240,-220 L240.5,-217\"" "x1=\"237.75\" y1=\"-220\" x2=\"242.25\" y2=\"-220\""
                 "x1=\"290\" y1=\"-180\" x2=\"290\" y2=\"-199.25\"" "x1=\"270\" y1=\"-305\" x2=\"270\" y2=\"-290.75\"")
# The anchors: the hooks at the starts and the polyline's open copy.
kyrcad_expect_in("${drawn}" "d=\"M220,-340 A1.5,1.5 0 0 0 220,-337 L223.5,-337\"" "d=\"M220,-360 L300,-360 L300,-380\""
                 "d=\"M220,-360 A1.5,1.5 0 0 0 220,-357 L223.5,-357\"")
# The stationings: the master given PK01+10,000 and slid 40 along the axis, its slaves measured
# along the axis from it.
kyrcad_expect_in("${drawn}" ">PK01+10,000<" ">Axis 2<" ">PK02+10,000<" ">Axis 3<" ">PK01+60,000<")
# The stationing bound through its associate grip reads from the master along the axis.
kyrcad_expect_in("${drawn}" ">PK02+40,000<" ">Road A<")
