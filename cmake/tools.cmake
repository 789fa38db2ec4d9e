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
