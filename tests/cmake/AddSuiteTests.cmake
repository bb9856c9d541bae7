# Run by ctest when it loads the tests (see SuiteTests.cmake): lists the binary's suites and
# adds a test for each.
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${binary}")
  # A test that fails, so that a binary that was not built cannot pass for one without suites.
  add_test("${prefix}_NOT_BUILT" "${binary}")
  return()
endif()

execute_process(COMMAND "${binary}" --gtest_list_tests OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${binary} --gtest_list_tests failed (${result}):\n${errors}")
endif()

set(suites)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends its name with a dot; its tests are
  # indented below it.
  if(line MATCHES "^([^ #]+)\\.")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()

foreach(suite IN LISTS suites)
  set(name "${prefix}.${suite}")
  add_test("${name}" ${launcher} "${binary}" "--gtest_filter=${suite}.*")
  if(environment)
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(timeout)
    set_tests_properties("${name}" PROPERTIES TIMEOUT "${timeout}")
  endif()
endforeach()

# Other tests need what these suites leave behind: a suite that is renamed or gone must not
# let them run without it.
while(fixtures)
  list(POP_FRONT fixtures suite fixture)
  if(NOT suite IN_LIST suites)
    message(FATAL_ERROR "${binary} has no suite ${suite}, which sets up the fixture ${fixture}")
  endif()
  set_tests_properties("${prefix}.${suite}" PROPERTIES FIXTURES_SETUP "${fixture}")
endwhile()
