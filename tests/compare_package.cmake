# Checks that a cross build's problem package is the native build's, byte
# for byte.
#
#   cmake -DNATIVE=<native subsetsum.zip> -DZIP=<subsetsum.zip>
#         -P compare_package.cmake

if(NOT NATIVE)
  message(FATAL_ERROR "No native package to compare with: configure with "
                      "-DSUBSETSUM_NATIVE_PACKAGE=<native build>/problem-package/subsetsum.zip")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${NATIVE} ${ZIP}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ZIP} differs from ${NATIVE}")
endif()
