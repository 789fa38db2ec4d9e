# Checks that the build folder builds incrementally: a build with nothing
# changed runs nothing but make's own bookkeeping (no compiler, no
# layout), and configure runs again when any table of the package tools
# (package/*.json) changes, as configure reads them.
#
#   cmake -DBUILD_DIR=<build> -DTABLES_DIR=<package/> -DMAKE=<make>
#         -P incremental_build.cmake
#
# Needs the Makefile generator's build; the test is skipped (exit 77
# through ctest's SKIP_REGULAR_EXPRESSION) with any other.

set(depends ${BUILD_DIR}/CMakeFiles/Makefile.cmake)
if(NOT EXISTS ${depends} OR NOT MAKE)
  message("incremental_build: skipped: not a Makefile build")
  return()
endif()

# Configure's own inputs, which make checks before anything else.
file(READ ${depends} inputs)
file(GLOB tables ${TABLES_DIR}/*.json)
if(NOT tables)
  message(FATAL_ERROR "No tables in ${TABLES_DIR}")
endif()
foreach(table IN LISTS tables)
  file(REAL_PATH ${table} table)
  set(listed FALSE)
  string(REGEX MATCHALL "\"[^\"]*\\.json\"" named "${inputs}")
  foreach(name IN LISTS named)
    string(REPLACE "\"" "" name "${name}")
    file(REAL_PATH ${name} name BASE_DIRECTORY ${BUILD_DIR})
    if(name STREQUAL table)
      set(listed TRUE)
    endif()
  endforeach()
  if(NOT listed)
    message(FATAL_ERROR "A change to ${table} does not configure again: "
                        "it is not among ${depends}'s inputs")
  endif()
endforeach()

# What make would run now, without running it: the build is up to date
# when the tests run.
execute_process(COMMAND ${MAKE} -n
                WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE plan
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make -n failed (${status}): ${errors}")
endif()
string(REPLACE "\n" ";" lines "${plan}")
set(work "")
foreach(line IN LISTS lines)
  # make's recursion and messages; CMake's progress and target lines, its
  # scans of the dependencies, and its checks of the globs and of the
  # build system.
  if(NOT line MATCHES "^(([^ ]*/)?g?make(\\[[0-9]+\\])?[: ]|$)" AND
     NOT line MATCHES "cmake_progress_(start|report)|cmake_depends \"" AND
     NOT line MATCHES "cmake_echo_color .*\"Built target " AND
     NOT line MATCHES "VerifyGlobs\\.cmake\"?$|--check-build-system ")
    string(APPEND work "\n  ${line}")
  endif()
endforeach()
if(work)
  message(FATAL_ERROR "A build with nothing changed would run what "
                      "follows (or the build is not current: build it, "
                      "then test):${work}")
endif()
message("incremental_build: a build with nothing changed runs nothing, and "
        "each table configures again")
