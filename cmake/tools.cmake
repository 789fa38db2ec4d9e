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

# The table of tools (their Debian packages, what needs them, what skips
# without them) and how the judges run Python, which the toolkit reads too.
set(SUBSETGEN_TOOLS_FILE ${CMAKE_CURRENT_LIST_DIR}/../package/tools.json)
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

# Sets var to the program that judges.json names at key, by the toolkit's
# find_program() rule: the first candidate that is a path that exists or a
# program on the PATH; "" where none is.
function(subsetgen_find_judges_program var key)
  file(READ ${SUBSETGEN_JUDGES_FILE} judges)
  subsetgen_json_list(candidates "${judges}" ${key})
  foreach(candidate IN LISTS candidates)
    if(IS_ABSOLUTE "${candidate}")
      if(EXISTS "${candidate}")
        set(${var} "${candidate}" PARENT_SCOPE)
        return()
      endif()
    else()
      subsetgen_find_tool(found ${candidate})
      if(found)
        set(${var} "${found}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${var} "" PARENT_SCOPE)
endfunction()

# Sets, for row i of the table of tools, <prefix>_names (its programs, or
# judges.json's candidates for a "judges" row), <prefix>_judges (the key
# of judges.json, or empty), <prefix>_module (empty but for a Python
# module), <prefix>_label (what a line calls it, as toolkit.tool_label()
# does), <prefix>_package, <prefix>_install (the command that installs it,
# as toolkit.install() words it), <prefix>_needs and <prefix>_skips.
function(subsetgen_tool_row prefix i)
  file(READ ${SUBSETGEN_TOOLS_FILE} tools)
  string(JSON row GET "${tools}" tools ${i})
  string(JSON package GET "${row}" package)
  string(JSON npm ERROR_VARIABLE no_npm GET "${row}" npm)
  if(no_npm STREQUAL "NOTFOUND")
    set(install "npm install -g ${npm}")
  else()
    set(install "apt-get install ${package}")
  endif()
  string(JSON needs GET "${row}" needs)
  string(REPLACE "`" "" needs "${needs}")
  subsetgen_json_list(skips "${row}" skips)
  string(JSON module ERROR_VARIABLE no_module GET "${row}" module)
  string(JSON judges ERROR_VARIABLE no_judges GET "${row}" judges)
  set(names "")
  if(no_module STREQUAL "NOTFOUND")
    set(judges "")
    set(label "Python's ${module}")
  elseif(no_judges STREQUAL "NOTFOUND")
    set(module "")
    file(READ ${SUBSETGEN_JUDGES_FILE} judges_json)
    subsetgen_json_list(names "${judges_json}" ${judges})
    list(GET names -1 label)
  else()
    set(module "")
    set(judges "")
    subsetgen_json_list(names "${row}" programs)
    list(GET names 0 label)
  endif()
  get_filename_component(label "${label}" NAME)
  foreach(field names judges module label package install needs skips)
    set(${prefix}_${field} "${${field}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Sets var to the count of the table's rows.
function(subsetgen_tool_count var)
  file(READ ${SUBSETGEN_TOOLS_FILE} tools)
  string(JSON count LENGTH "${tools}" tools)
  set(${var} ${count} PARENT_SCOPE)
endfunction()

# Sets var to the line that says the tool name (a program's name, or a
# Python module) is missing, with what installs it: the toolkit's
# missing() in CMake.
function(subsetgen_tool_missing var name)
  subsetgen_tool_count(count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    subsetgen_tool_row(tool ${i})
    set(base_names "")
    foreach(word IN LISTS tool_names)
      get_filename_component(word "${word}" NAME)
      list(APPEND base_names ${word})
    endforeach()
    if(name IN_LIST base_names OR name STREQUAL "${tool_module}")
      # A row of two programs is named by the one asked after.
      if(tool_module)
        set(name "${tool_label}")
      endif()
      set(${var} "${name} not found (${tool_install})" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} is not in ${SUBSETGEN_TOOLS_FILE}")
endfunction()

# Names, in one line each, every tool of the table that is not installed
# here, with its package, what needs it and the tests that skip without
# it. python is the CPython that imports the modules; without one, the
# modules are not asked after, and python3's own line says what skips.
function(subsetgen_report_missing_tools python)
  subsetgen_tool_count(count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    subsetgen_tool_row(tool ${i})
    set(installed ON)
    if(tool_module)
      if(python)
        execute_process(COMMAND ${python} -c "import ${tool_module}"
                        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
        if(NOT status EQUAL 0)
          set(installed OFF)
        endif()
      endif()
    elseif(tool_judges)
      subsetgen_find_judges_program(found ${tool_judges})
      if(NOT found)
        set(installed OFF)
      endif()
    else()
      foreach(word IN LISTS tool_names)
        subsetgen_find_tool(found ${word})
        if(NOT found)
          set(installed OFF)
        endif()
      endforeach()
    endif()
    if(NOT installed)
      list(JOIN tool_skips " " skips)
      message(NOTICE "${tool_label} not found (${tool_install}), for "
                     "${tool_needs}; these tests skip: ${skips}")
    endif()
  endforeach()
endfunction()
