# Every source of the system is compiled the same way: narrow literals become Shift-JIS bytes,
# and no text reaches Qt without passing through our converters.
function(orva_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -fexec-charset=CP932)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endfunction()

# The system's own sources: an override that misses its base, or a function that hides a virtual
# one of its base, does not build.
function(orva_strict_flags target)
  target_compile_options(${target} PRIVATE -Werror=suggest-override -Werror=overloaded-virtual)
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
function(orva_tests name dir lib)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  orva_flags(${name})
  target_link_libraries(${name} PRIVATE ${lib} orva_test_support GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
