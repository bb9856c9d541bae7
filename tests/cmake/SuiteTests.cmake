# vorlan_suite_tests(target LAUNCHER command... [ENVIRONMENT vars...] [TIMEOUT seconds]
#                    [FIXTURE suite name]...)
# makes one ctest test per GoogleTest suite of the target, named <target>.<Suite>, each running
# that suite alone in its own process behind the launcher. The suites are read from the
# binary's --gtest_list_tests each time ctest loads its tests, so a new suite runs without
# anything here changing; the binary must answer that before it needs a display. FIXTURE makes
# the suite's test the set-up of that ctest fixture.
function(vorlan_suite_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LAUNCHER;ENVIRONMENT;FIXTURE")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  # Bracket arguments keep the lists' semicolons and spaces as they are.
  file(GENERATE OUTPUT ${script} CONTENT "set(binary [==[$<TARGET_FILE:${target}>]==])
set(prefix [==[${target}]==])
set(launcher [==[${arg_LAUNCHER}]==])
set(environment [==[${arg_ENVIRONMENT}]==])
set(timeout [==[${arg_TIMEOUT}]==])
set(fixtures [==[${arg_FIXTURE}]==])
include([==[${VORLAN_SUITE_TESTS_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

set(VORLAN_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/AddSuiteTests.cmake)
