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

# kyr_header_check(TARGET ROOT [NAME]): every header under ROOT compiles alone with TARGET's usage
# requirements and nothing else, so a header that needs more than its library declares fails the build.
# NAME tells apart the checks of one library with several include roots.
function(kyr_header_check target root)
  set(check ${target}_headercheck)
  if(ARGC GREATER 2)
    set(check ${ARGV2}_headercheck)
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.h)
  set(sources)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} id)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/headercheck/${id}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  if(sources)
    add_library(${check} OBJECT ${sources})
    target_link_libraries(${check} PRIVATE ${target})
  endif()
endfunction()

# kyr_area(LIB AREA SOURCES... PUBLIC deps... PRIVATE deps...): one area of a platform library
# assembled from areas. LIB_AREA_headers carries the area's include root and what its public headers
# need; LIB_AREA is the static library of its sources, which LIB takes whole.
function(kyr_area lib area)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(headers ${lib}_${area}_headers)
  add_library(${headers} INTERFACE)
  target_include_directories(${headers} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${headers} INTERFACE ${A_PUBLIC})
  kyr_header_check(${headers} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  add_library(${lib}_${area} STATIC ${A_SOURCES})
  target_link_libraries(${lib}_${area} PUBLIC ${headers} PRIVATE ${A_PRIVATE})
endfunction()

# kyr_assemble(LIB AREAS...): LIB exposes every area's headers and contains every area's code once.
function(kyr_assemble lib)
  foreach(area ${ARGN})
    target_link_libraries(${lib} PUBLIC ${lib}_${area}_headers
                                 PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}_${area}>")
  endforeach()
endfunction()

# kyr_fuzz(NAME SOURCES... LIBS libs... [INCLUDES dirs...]): a libFuzzer target, built with -DKYR_FUZZ=ON
# only. The libraries it links are instrumented by the fuzz build's global options. Its seed corpus is
# fuzz/corpus/NAME beside the calling CMakeLists.txt; the build lists every target with its corpus in
# fuzz-targets.txt, which scripts/fuzz runs, so a new target joins the runs by itself.
function(kyr_fuzz name)
  if(NOT KYR_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${F_INCLUDES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_property(GLOBAL APPEND PROPERTY KYR_FUZZ_TARGETS "${name}\t$<TARGET_FILE:${name}>\t${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name}\n")
  get_property(deferred GLOBAL PROPERTY KYR_FUZZ_LIST_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY KYR_FUZZ_LIST_DEFERRED ON)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kyr_fuzz_write_list)
  endif()
endfunction()

# Written once every folder has declared its targets: one line per target, name, executable and corpus.
function(kyr_fuzz_write_list)
  get_property(lines GLOBAL PROPERTY KYR_FUZZ_TARGETS)
  string(REPLACE ";" "" lines "${lines}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${lines}")
endfunction()
