# Checks that a cross build's problem package is the native build's, byte
# for byte, in both versions of the format: the 2025-09 zip lies in the
# folder 2025-09 beside each.
#
#   cmake -DNATIVE=<native subsetsum.zip> -DZIP=<subsetsum.zip>
#         -P compare_package.cmake

if(NOT NATIVE)
  message(FATAL_ERROR "No native package to compare with: configure with "
                      "-DSUBSETSUM_NATIVE_PACKAGE=<native build>/problem-package/subsetsum.zip")
endif()
get_filename_component(native_dir ${NATIVE} DIRECTORY)
get_filename_component(zip_dir ${ZIP} DIRECTORY)
foreach(pair "${NATIVE}|${ZIP}"
             "${native_dir}/2025-09/subsetsum.zip|${zip_dir}/2025-09/subsetsum.zip")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 native)
  list(GET pair 1 zip)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${native} ${zip}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${zip} differs from ${native}")
  endif()
  message("${zip} is ${native}, byte for byte")
endforeach()
