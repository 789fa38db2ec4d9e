# Lays out the problem package: runs the generator in a fresh folder, copies
# its thirty files and the judge files into OUTPUT_DIR/subsetsum, and zips
# that folder's contents into OUTPUT_DIR/subsetsum.zip.
#
#   cmake -DGENERATOR=<program> [-DEMULATOR=<runner>] -DJUDGE_DIR=<judge/>
#         -DJUDGE_FILES=<path,path,...> -DOUTPUT_DIR=<folder> -P package.cmake
#
# JUDGE_FILES are the files of JUDGE_DIR that the package ships, by their
# paths relative to it, which are their paths in the package.

foreach(var GENERATOR JUDGE_DIR JUDGE_FILES OUTPUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "package.cmake: -D${var}=... is required")
  endif()
endforeach()
string(REPLACE "," ";" judge_files "${JUDGE_FILES}")

set(name subsetsum)
set(package ${OUTPUT_DIR}/${name})
set(zip ${OUTPUT_DIR}/${name}.zip)
set(run_dir ${OUTPUT_DIR}/generator-run)

file(REMOVE_RECURSE ${package} ${zip} ${run_dir})
file(MAKE_DIRECTORY ${run_dir})
execute_process(COMMAND ${EMULATOR} ${GENERATOR}
                WORKING_DIRECTORY ${run_dir}
                RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The generator failed (${status}): ${errors}")
endif()

# Copies from, byte for byte, to the package path to, and lists it for the
# archive.
set(files)
macro(put from to)
  configure_file(${from} ${package}/${to} COPYONLY)
  list(APPEND files ${to})
endmacro()

foreach(file IN LISTS judge_files)
  put(${JUDGE_DIR}/${file} ${file})
endforeach()
# Two digits, so that the judge's lexicographic order is the case order.
foreach(t RANGE 1 15)
  if(t LESS 10)
    set(case 0${t})
  else()
    set(case ${t})
  endif()
  put(${run_dir}/.${t}.in data/secret/${case}.in)
  put(${run_dir}/.${t}.out data/secret/${case}.ans)
endforeach()
file(REMOVE_RECURSE ${run_dir})

# A fixed time stamp keeps the archive the same from build to build.
list(SORT files)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip
                        "--mtime=2000-01-01 00:00:00 UTC" -- ${files}
                WORKING_DIRECTORY ${package}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not write ${zip}")
endif()
