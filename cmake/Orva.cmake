# Every source of the system is compiled the same way: narrow literals become Shift-JIS bytes,
# and no text reaches Qt without passing through our converters. A warning in the project's own
# code fails its build (ORVA_WARNINGS_AS_ERRORS); the headers of Qt, GoogleTest and the other
# libraries are system headers, whose warnings the compiler keeps to itself.
function(orva_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -fexec-charset=CP932)
  if(ORVA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# The system's own sources: an override that misses its base, or a function that hides a virtual
# one of its base, does not build.
function(orva_strict_flags target)
  target_compile_options(${target} PRIVATE -Werror=suggest-override -Werror=overloaded-virtual)
endfunction()

# The tests' own code is compiled for a quick build: it runs once per test, while the code under
# test keeps the build's optimisation. (-Og halves the time of a test source at -O2 and keeps
# the warnings that need the optimiser's flow analysis.)
function(orva_test_flags target)
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo,Release>:-Og>")
endfunction()

# One static library per source folder. Sources are found by glob so that a new module needs no
# build-file edit; a folder without sources yet becomes an interface library, so that the layers
# above can already name it.
function(orva_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    orva_flags(${name})
    orva_strict_flags(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per library: tests/<dir>/*.cpp linked with the library and the test world.
# Each test suite runs in one process of its own (starting a test program costs more than most
# tests); a test that needs a fresh process (it changes what the process holds for good, or
# starts a second instance of itself) is named in ISOLATED, as "Suite.Test" or "Suite.*" separated
# by ":", and runs alone. SERIAL: the program's tests run while no other test runs (they time
# what a real desktop does). Run one test by hand with the program's --gtest_filter=Suite.Test.
function(orva_tests name dir lib)
  cmake_parse_arguments(ARG "SERIAL" "ISOLATED" "" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # A test program's sources are compiled a few at a time as one unit: most of each source's
  # compile is the same headers, so a clean build compiles them once per batch, not per file.
  # Helpers, fixtures and tests of a source stay in its one unnamed namespace (a test outside it
  # would derive from a fixture inside it, which the batch warns of); two sources of one program
  # must not give such helpers the same name and parameters (the batch would see both).
  if(ORVA_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVA_UNITY_BATCH})
  endif()
  orva_flags(${name})
  orva_test_flags(${name})
  target_link_libraries(${name} PRIVATE ${lib} orva_test_support GTest::gtest GTest::gtest_main)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D NAME=${name} -D OUT=${ctest_file}
            -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} "-D ISOLATED=${ARG_ISOLATED}" -D SERIAL=${ARG_SERIAL}
            -D ENVIRONMENT=QT_QPA_PLATFORM=offscreen -P ${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake"
    "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
endfunction()
