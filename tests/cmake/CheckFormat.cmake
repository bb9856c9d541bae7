# Run by ctest: every C++ file of the tree must be as clang-format writes it with the repository's
# .clang-format. The files are found when the test runs, so a new one is checked at once.
#   cmake -DCLANG_FORMAT=PROGRAM -DROOT=SOURCE_DIR -P CheckFormat.cmake
cmake_minimum_required(VERSION 3.25)
set(files)
foreach(folder src tests bench examples)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
  WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE result ERROR_VARIABLE diagnostics)
if(result EQUAL 0)
  list(LENGTH files count)
  message(STATUS "${count} files are formatted")
  return()
endif()

# The diagnostics show each changed line; the names alone say what to run clang-format -i on.
set(unformatted)
string(REGEX MATCHALL "[^\n]+\\.(cpp|h):[0-9]+:[0-9]+: error" errors "${diagnostics}")
foreach(error IN LISTS errors)
  string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${error}")
  file(RELATIVE_PATH file "${ROOT}" "${file}")
  list(APPEND unformatted "${file}")
endforeach()
list(REMOVE_DUPLICATES unformatted)
if(NOT unformatted)
  message(FATAL_ERROR "${CLANG_FORMAT} failed (${result}):\n${diagnostics}")
endif()
list(JOIN unformatted "\n  " shown)
message(FATAL_ERROR "Not formatted (run clang-format -i on them):\n  ${shown}")
