# Run after a test program is built (cmake -P): lists its tests and writes the CTest file that runs
# each test suite in one process of its own, and each test named as needing a process to itself
# alone. Starting a test program (Qt, fonts, the screen) costs more than most tests, so one process
# per test would spend most of the run starting.
#
#   -D EXE=<test program> -D NAME=<program's name> -D OUT=<CTest file> -D WORKDIR=<folder>
#   -D ISOLATED=<Suite.Test:Suite.*:...> -D ENVIRONMENT=<VAR=value> [-D SERIAL=ON]
# SERIAL: every test of the program runs with no other test beside it (tests that time what a
# real desktop does, which a machine loaded by other tests delays).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}" TIMEOUT 300
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The names that need a process each, as anchored regular expressions ("*" matches any text).
set(isolated_res "")
string(REPLACE ":" ";" isolated "${ISOLATED}")
foreach(pattern IN LISTS isolated)
  string(REGEX REPLACE "([][.+?^$()|\\\\])" "\\\\\\1" re "${pattern}")
  string(REPLACE "*" ".*" re "${re}")
  list(APPEND isolated_res "^${re}$")
endforeach()

function(quoted out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

set(script "")
quoted(env_q "${ENVIRONMENT}")
quoted(exe_q "${EXE}")
quoted(dir_q "${WORKDIR}")

# Adds one CTest test running the given GoogleTest filter.
macro(add_run test_name filter)
  quoted(name_q "${test_name}")
  quoted(filter_q "--gtest_filter=${filter}")
  string(APPEND script "add_test(${name_q} ${exe_q} ${filter_q})\n"
    "set_tests_properties(${name_q} PROPERTIES WORKING_DIRECTORY ${dir_q}")
  if(ENVIRONMENT)
    string(APPEND script " ENVIRONMENT ${env_q}")
  endif()
  if(SERIAL)
    string(APPEND script " RUN_SERIAL TRUE")
  endif()
  string(APPEND script ")\n")
endmacro()

macro(flush_suite)
  if(suite AND NOT suite MATCHES "^DISABLED_")
    set(shared "")
    set(own "")
    foreach(t IN LISTS suite_tests)
      if(t MATCHES "^DISABLED_")
        continue()
      endif()
      set(alone FALSE)
      foreach(re IN LISTS isolated_res)
        if("${suite}.${t}" MATCHES "${re}")
          set(alone TRUE)
        endif()
      endforeach()
      if(alone)
        list(APPEND own "${t}")
      else()
        list(APPEND shared "${t}")
      endif()
    endforeach()
    if(shared)
      set(exclude "")
      foreach(t IN LISTS own)
        string(APPEND exclude ":${suite}.${t}")
      endforeach()
      if(exclude)
        string(SUBSTRING "${exclude}" 1 -1 exclude)
        add_run("${NAME}.${suite}" "${suite}.*-${exclude}")
      else()
        add_run("${NAME}.${suite}" "${suite}.*")
      endif()
    endif()
    foreach(t IN LISTS own)
      add_run("${NAME}.${suite}.${t}" "${suite}.${t}")
    endforeach()
  endif()
endmacro()

# "Suite." (with "  # TypeParam = ..." for typed suites) and then "  Test" lines (with
# "  # GetParam() = ..." for parameterised ones).
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suite_tests "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(next_suite "${CMAKE_MATCH_1}")
    flush_suite()
    set(suite "${next_suite}")
    set(suite_tests "")
  elseif(line MATCHES "^  ([^ #]+)")
    list(APPEND suite_tests "${CMAKE_MATCH_1}")
  endif()
endforeach()
flush_suite()

file(WRITE "${OUT}" "${script}")
