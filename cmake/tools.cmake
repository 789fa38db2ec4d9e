# How the build finds the tools beyond the compiler that the package and
# its tests use: as the tests, the package tools and the check scripts
# start them, on the PATH alone, and afresh at every configure, so that a
# tool that is not on the PATH is missing to every one of them alike.

# Sets var to the path of the program name on the PATH, or to "" where it
# is not there.
function(subsetgen_find_tool var name)
  unset(subsetgen_found_tool)
  find_program(subsetgen_found_tool ${name} NO_CACHE NO_PACKAGE_ROOT_PATH
               NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH NO_CMAKE_SYSTEM_PATH)
  if(subsetgen_found_tool)
    set(${var} ${subsetgen_found_tool} PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()

# Sets var to the path of javac on the PATH where it and java are there and
# javac is of Java major or later, else to "".
function(subsetgen_find_javac var major)
  subsetgen_find_tool(javac javac)
  subsetgen_find_tool(java java)
  set(${var} "" PARENT_SCOPE)
  if(javac AND java)
    execute_process(COMMAND ${javac} -version OUTPUT_VARIABLE version
                    ERROR_VARIABLE version RESULT_VARIABLE status)
    if(status EQUAL 0 AND version MATCHES "javac ([0-9]+)" AND
       NOT CMAKE_MATCH_1 LESS major)
      set(${var} ${javac} PARENT_SCOPE)
    endif()
  endif()
endfunction()

# How the judges build and run the programs, which the toolkit reads too.
set(SUBSETGEN_JUDGES_FILE ${CMAKE_CURRENT_LIST_DIR}/../package/judges.json)

# Sets var to the list at key of the JSON text json, or to its one string.
function(subsetgen_json_list var json)
  string(JSON type TYPE "${json}" ${ARGN})
  set(items "")
  if(type STREQUAL "ARRAY")
    string(JSON count LENGTH "${json}" ${ARGN})
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON item GET "${json}" ${ARGN} ${i})
        list(APPEND items "${item}")
      endforeach()
    endif()
  else()
    string(JSON items GET "${json}" ${ARGN})
  endif()
  set(${var} "${items}" PARENT_SCOPE)
endfunction()

# The table's decisions (what a tool is called, whether it is installed,
# what installs it, what skips without it) are the package tools' own
# (package/tools.py, over toolkit.py): configure asks them, through the
# python3 on the PATH, so that it and the toolkit cannot read the table
# apart. Without a python3 nothing can be asked, and configure says that
# alone, as python3's own row of the table would.
set(SUBSETGEN_TOOLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../package/tools.py)
set(SUBSETGEN_NO_PYTHON3 "python3 not found (apt-get install python3)")

# Sets var to what tools.py prints with the arguments, its last line break
# dropped, and status_var to its exit status ("" where no python3 runs
# it).
function(subsetgen_ask_tools var status_var)
  subsetgen_find_tool(python python3)
  if(NOT python)
    set(${var} "" PARENT_SCOPE)
    set(${status_var} "" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${python} ${SUBSETGEN_TOOLS_SCRIPT} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE errors
                  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(status EQUAL 2)
    message(FATAL_ERROR "${errors}")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

# Sets var to the program that judges.json names at key, as the toolkit
# finds it (tools.py find); "" where none is.
function(subsetgen_find_judges_program var key)
  subsetgen_ask_tools(found status find ${key})
  if(status STREQUAL "0")
    set(${var} "${found}" PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()

# Sets var to the line that says the tool name (a program's name, or a
# Python module) is missing, with what installs it: the toolkit's
# missing(), through tools.py line. A name that is in no row of the table
# stops configure.
function(subsetgen_tool_missing var name)
  subsetgen_ask_tools(line status line ${name})
  if(status STREQUAL "")
    # No semicolon: the line goes into lists, compile definitions among
    # them, whole.
    string(CONCAT line "${name} not found, and ${SUBSETGEN_NO_PYTHON3}, "
           "which says what installs it")
    if(name STREQUAL "python3")
      set(line "${SUBSETGEN_NO_PYTHON3}")
    endif()
  endif()
  set(${var} "${line}" PARENT_SCOPE)
endfunction()

# Names, in one line each, every tool of the table that is not installed
# here, with its package, what needs it and the tests that skip without
# it (tools.py report).
function(subsetgen_report_missing_tools)
  subsetgen_ask_tools(lines status report)
  if(status STREQUAL "")
    string(CONCAT lines "${SUBSETGEN_NO_PYTHON3}, for the package and its "
           "tools, and to name any other tool that is missing")
  endif()
  if(lines)
    message(NOTICE "${lines}")
  endif()
endfunction()
