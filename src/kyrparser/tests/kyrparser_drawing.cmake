# "TS" and the test object end to end in kyrcad with the modules loaded: the two polylines with their
# vertices (the second one red: colour 255), the radius dialog that refuses 300.5 and -1, the grips;
# standard parts drawn from the library; the drawing reopens drawing the same picture. Then a drawing of standard parts that the part tests
# saved reads back whole.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

file(WRITE ${WORK}/modules.scr "HELP TS\n")
kyrcad(run ${WORK}/modules.scr)
if(NOT out MATCHES "TS: adds the parts engine's two test polylines")
  message(FATAL_ERROR "the command TS expected:\n${out}")
endif()

kyrcad(run ${SCRIPT} --save ${WORK}/ts.kyd --svg ${WORK}/drawn.svg)
if(NOT out MATCHES "Please enter a number between 0 and 300.\nPlease enter a number between 0 and 300." OR
   NOT out MATCHES "3 objects")
  message(FATAL_ERROR "two refusals and three objects expected:\n${out}")
endif()
# The bolt's length grip dragged 20 further: the script makes it 80 long.
if(NOT out MATCHES "L = 80" OR NOT out MATCHES "1: 80,400" OR NOT out MATCHES "8 objects")
  message(FATAL_ERROR "the bolt's grip move and eight objects expected:\n${out}")
endif()
kyrcad(render ${WORK}/ts.kyd --svg ${WORK}/reopened.svg)
file(READ ${WORK}/drawn.svg drawn)
file(READ ${WORK}/reopened.svg reopened)
if(NOT drawn STREQUAL reopened)
  message(FATAL_ERROR "the reopened drawing draws differently:\n${drawn}\n---\n${reopened}")
endif()
# The picture's y points down: the polylines seen from above, the first black, the second red; the
# circle of radius 250 about 20,10.
kyrcad_expect_in("${drawn}" "d=\"M100,-20 L100,-15 L100,-120\" fill=\"none\" stroke=\"#000000\""
                 "d=\"M100,-20 L100,-15 L100,-120\" fill=\"none\" stroke=\"#ff0000\"" "cx=\"20\" cy=\"-10\" r=\"250\"")

# Standard parts of the library drawn from their drawing documents: the bolt's length grip makes it
# 80 long (its chamfered end at 80), washer and nut in section (hatches), the nut seen from the top
# (the circle across its corners' chamfer and its thread's minor circle).
kyrcad_expect_in("${drawn}" "x1=\"78.25\" y1=\"-406\" x2=\"80\" y2=\"-404.25\""
                 "x1=\"80\" y1=\"-404.25\" x2=\"80\" y2=\"-395.75\"" "cx=\"150\" cy=\"-400\" r=\"8.55\""
                 "cx=\"150\" cy=\"-400\" r=\"5.0528125\"" "<clipPath")

# The standard parts the part tests made, bound, changed and saved, read back and draw.
if(EXISTS ${PARTS_DRAWING})
  kyrcad(render ${PARTS_DRAWING} --svg ${WORK}/parts.svg)
  if(out MATCHES "could not be read|cannot be read" OR err MATCHES "could not be read|cannot be read")
    message(FATAL_ERROR "a standard part of the saved drawing did not read back:\n${out}${err}")
  endif()
  # Saved again by kyrcad, every object writes the bytes it was read from.
  file(WRITE ${WORK}/count.scr "COUNT\n")
  kyrcad(run ${WORK}/count.scr --open ${PARTS_DRAWING} --save ${WORK}/resaved.kyd)
  find_program(SQLITE3 sqlite3)
  if(SQLITE3)
    foreach(drawing ${PARTS_DRAWING} ${WORK}/resaved.kyd)
      execute_process(COMMAND ${SQLITE3} ${drawing} "SELECT hex(work_id), hex(data) FROM objects ORDER BY 1"
                      OUTPUT_VARIABLE rows RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0 OR rows STREQUAL "")
        message(FATAL_ERROR "cannot list the objects of ${drawing}")
      endif()
      list(APPEND listed "${rows}")
    endforeach()
    list(GET listed 0 before)
    list(GET listed 1 after)
    if(NOT before STREQUAL after)
      message(FATAL_ERROR "the standard parts wrote other bytes when saved again:\n${before}\n---\n${after}")
    endif()
  endif()
endif()

# The shipped fasteners the drawing tests placed in several sizes, views and scales: each drawn where
# it stands. An M12 bolt from the front (its chamfered end at 60), an M8 washer from the top (circles
# of 8.5 and 4.2 about 50,100), an M6 bolt from below at the scale 2 (the chamfer circle of 4.5 / 2).
if(EXISTS ${FASTENERS_DRAWING})
  kyrcad(render ${FASTENERS_DRAWING} --svg ${WORK}/fasteners.svg)
  file(READ ${WORK}/fasteners.svg fasteners)
  kyrcad_expect_in("${fasteners}" "x1=\"58.25\" y1=\"-6\" x2=\"60\" y2=\"-4.25\"" "cx=\"50\" cy=\"-100\" r=\"8.5\""
                   "cx=\"50\" cy=\"-100\" r=\"4.2\"" "cx=\"200\" cy=\"0\" r=\"2.25\"" "<clipPath")
endif()
