# The elevation mark commands end to end in kyrcad on the shipped demo script: a column placed with
# "level", a second with "level2", "lvarrow", "lvrenum" and "lvrebase" from the base grip; the
# drawing saved, reopened and drawn alike, with the anchors and their link counts.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

kyrcad(run ${SCRIPT} --save ${WORK}/levels.kyd --svg ${WORK}/drawn.svg)
if(NOT out MATCHES "9 objects")
  message(FATAL_ERROR "expected 7 elevation marks and 2 anchors:\n${out}")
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
