# The parameters module end to end in kyrcad: the start in product kind 2 (one "admin" profile, the
# default layer names when the host has "walladd"), the plan block stored with the drawing and read
# back, and the start in kind 8 with the shipped profiles and with a default profile that has a password.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/KyrcadScriptTest.cmake)

function(expect text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks \"${text}\":\n${out}\n${err}")
  endif()
endfunction()

kyrcad(--host-command walladd run ${SCRIPT} --save ${WORK}/plan.kyd --svg ${WORK}/plan.svg)
expect("product kind 2")
expect("profile admin \"\" of 1, permissions 1 1 1 1 1 1 1 1 1 1 1 1")
expect("drawingUnits=1 ")
expect("drawingUnits=4 linearPrecision=2 areaPrecision=1 breakA=0.1 ")
expect("areaSuffix=\"m2\" walls layer \"Walls\"; stored in the drawing: yes")
expect("2 objects")
file(READ ${WORK}/plan.svg picture)
string(FIND "${picture}" "Plan parameters" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the picture lacks the title:\n${picture}")
endif()

# The default-parameter tree of the host with "walladd"; without it nothing is added.
file(WRITE ${WORK}/tree.scr "@defparams 28200\n@defparams 28201\n")
kyrcad(--host-command walladd run ${WORK}/tree.scr)
expect("group 28200 \"Architectural decisions\"")
expect("group 28201 \"Layers\" in 28200")
foreach(entry "28202 \"Walls\" = Walls" "28203 \"Windows\" = Windows" "28206 \"Doors\" = Doors"
        "28204 \"Wall Objects\" = Wall Objects" "28205 \"Objects\" = Objects" "28207 \"Columns\" = Columns")
  expect("${entry}")
endforeach()
execute_process(COMMAND ${KYRCAD} run ${WORK}/tree.scr RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "without walladd the group exists:\n${out}")
endif()

# The block comes back with the reopened drawing.
file(WRITE ${WORK}/reopen.scr "@qdparams\n")
kyrcad(run ${WORK}/reopen.scr --open ${WORK}/plan.kyd)
expect("drawingUnits=4 linearPrecision=2 areaPrecision=1 breakA=0.1 ")

# Kind 8 with the shipped configuration: the default profile has no password and becomes current;
# the block set in kind 8 also sets the drawing's break parameters.
file(WRITE ${WORK}/kind8.scr "@qdprofile\n@qdparams breakA=0.05\n")
kyrcad(--product 8 run ${WORK}/kind8.scr --save ${WORK}/kind8.kyd)
expect("profile admin \"Administrator\" of 2, permissions 1 1 1 1 1 1 1 1 1 1 1 1")
expect("drawing parameter 8001=0.1")
kyrcad(--product 8 run ${WORK}/reopen.scr --open ${WORK}/kind8.kyd)
expect("breakA=0.05 ")

# A default profile with a password: the switch-profile dialog opens while the module starts, and the
# answers given for the start choose the profile and type its password (a wrong one first).
file(READ $ENV{KYR_HOME}/Config/Profiles.xml profiles)
string(REPLACE "default=\"true\"" "" profiles "${profiles}")
string(REPLACE "id=\"draftsman\"" "id=\"draftsman\" default=\"true\"" profiles "${profiles}")
file(WRITE $ENV{KYR_HOME}/Config/Profiles.xml "${profiles}")
file(REMOVE $ENV{KYR_HOME}/settings.ini)
file(WRITE ${WORK}/who.scr "@qdprofile\n")
kyrcad(--product 8 --start-answer "@dialog 10483" --start-answer "@select 10350 1" --start-answer "@set 10351 guess"
       --start-answer "@press OK" --start-answer "@msgbox OK" --start-answer "@set 10351 draftsman"
       --start-answer "@press OK" run ${WORK}/who.scr)
expect("Wrong password!")
expect("profile draftsman \"Draftsman\" of 2, permissions 1 2 2 0 0 0 0 1 1 2 0 2")

# The shipped dictionaries load without a message; broken ones each show their message and the start
# goes on.
function(refuse text)
  string(FIND "${out}${err}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the output has \"${text}\":\n${out}\n${err}")
  endif()
endfunction()
function(shown text)
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no message \"${text}\":\n${out}\n${err}")
  endif()
endfunction()
file(READ $ENV{KYR_HOME}/Config/Profiles.xml profiles)
string(REPLACE "id=\"draftsman\" default=\"true\"" "id=\"draftsman\"" profiles "${profiles}")
string(REPLACE "id=\"admin\"" "id=\"admin\" default=\"true\"" profiles "${profiles}")
file(WRITE $ENV{KYR_HOME}/Config/Profiles.xml "${profiles}")
file(REMOVE $ENV{KYR_HOME}/settings.ini)
file(WRITE ${WORK}/context.scr "@context\n")
kyrcad(--product 8 run ${WORK}/context.scr)
refuse("Error loading classifier")
refuse("Error loading file Types.xml!")
refuse("Error loading attributes")
file(WRITE $ENV{KYR_HOME}/Config/RoomTypes.xml "<qd:RoomClassifier")
file(WRITE $ENV{KYR_HOME}/Config/Types.xml "<Types version=\"1.0\"/>")
file(WRITE $ENV{KYR_HOME}/Config/AttributeDefs.xml
     "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><AttributeDefs><AttributeDef id=\"&e;\"/></AttributeDefs>")
kyrcad(--product 8 run ${WORK}/context.scr)
shown("Error loading classifier from file RoomTypes.xml!")
shown("Error loading file Types.xml!")
shown("Error loading attributes from file AttrDefs.xml!")
expect("product kind 8")
