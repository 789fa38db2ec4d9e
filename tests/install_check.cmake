# Installs a build into a fresh prefix, as a user would, and checks that the
# program lands in the prefix's bin folder and that the installed program
# writes the CASES cases' files, named by the printf patterns IN_NAME and
# OUT_NAME, and nothing else.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DCONFIG=<config>
#         -DSUFFIX=<.exe or empty> -DCASES=<count> -DIN_NAME=<pattern>
#         -DOUT_NAME=<pattern> [-DEMULATOR=<runner>] -P install_check.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR}
                        --prefix ${PREFIX} --config ${CONFIG}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
set(program ${PREFIX}/bin/subsetgen${SUFFIX})
if(NOT EXISTS ${program})
  message(FATAL_ERROR "${program} was not installed")
endif()

set(run_dir ${PREFIX}/run)
file(MAKE_DIRECTORY ${run_dir})
execute_process(COMMAND ${EMULATOR} ${program}
                WORKING_DIRECTORY ${run_dir}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "${program} gave ${status}: ${out}${err}")
endif()
file(GLOB written RELATIVE ${run_dir} ${run_dir}/*)
list(SORT written)
set(expected)
foreach(t RANGE 1 ${CASES})
  string(REPLACE "%d" ${t} in ${IN_NAME})
  string(REPLACE "%d" ${t} out ${OUT_NAME})
  list(APPEND expected ${in} ${out})
endforeach()
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "The installed program wrote [${written}]")
endif()
