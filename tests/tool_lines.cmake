# Prints, a line each, what configure says of each tool of NAMES that is
# missing (cmake -DNAMES=a;b -P tool_lines.cmake), or with -DREPORT=1 what
# it reports of every tool missing on the PATH, so that a test can hold
# configure's words to the toolkit's.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/tools.cmake)
foreach(name IN LISTS NAMES)
  subsetgen_tool_missing(line ${name})
  message("${line}")
endforeach()
if(REPORT)
  subsetgen_report_missing_tools()
endif()
