# Helpers that give every library, module and test the same shape.

# kyr_platform_library(NAME SOURCES...): a platform library, shared, named as on the platform (no "lib").
function(kyr_platform_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET default)
endfunction()

# kyr_module(NAME sources... ENTRY entry-sources...): a deliverable loaded at run time. The code goes
# into NAME_obj, a static library that the module's tests link; NAME itself is the MODULE library,
# built from the entry sources (the exported KYRInit and friends) over the whole of NAME_obj.
function(kyr_module name)
  cmake_parse_arguments(M "" "" "ENTRY" ${ARGN})
  if(NOT M_ENTRY)
    message(FATAL_ERROR "kyr_module(${name}): the module needs its ENTRY sources")
  endif()
  add_library(${name} MODULE ${M_ENTRY})
  # A module that is no more than its entry yet has no NAME_obj.
  if(M_UNPARSED_ARGUMENTS)
    add_library(${name}_obj STATIC ${M_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${name}_obj -Wl,--no-whole-archive)
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
endfunction()

# kyr_test(NAME SOURCES... LIBS libs...): one GoogleTest executable, one CTest entry.
function(kyr_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  # Tests never touch the user's settings.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "KYR_HOME=${CMAKE_BINARY_DIR}/testhome/${name}")
endfunction()
