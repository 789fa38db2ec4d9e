# Lays out the problem package: runs the generator in a fresh folder, copies
# its thirty files and the judge sources into OUTPUT_DIR/subsetsum, and zips
# that folder's contents into OUTPUT_DIR/subsetsum.zip.
#
#   cmake -DGENERATOR=<program> [-DEMULATOR=<runner>] -DJUDGE_DIR=<judge/>
#         -DOUTPUT_DIR=<folder> -P package.cmake

foreach(var GENERATOR JUDGE_DIR OUTPUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "package.cmake: -D${var}=... is required")
  endif()
endforeach()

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

put(${JUDGE_DIR}/problem.yaml problem.yaml)
put(${JUDGE_DIR}/problem.en.tex problem_statement/problem.en.tex)
foreach(sample 01 02)
  put(${JUDGE_DIR}/sample/${sample}.in data/sample/${sample}.in)
  put(${JUDGE_DIR}/sample/${sample}.ans data/sample/${sample}.ans)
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
put(${JUDGE_DIR}/validator.cc input_validators/validator.cc)
put(${JUDGE_DIR}/solution.cc submissions/accepted/solution.cc)
put(${JUDGE_DIR}/smallest_sum_only.cc
    submissions/wrong_answer/smallest_sum_only.cc)
file(REMOVE_RECURSE ${run_dir})

# A fixed time stamp keeps the archive the same from build to build.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip
                        "--mtime=2000-01-01 00:00:00 UTC" -- ${files}
                WORKING_DIRECTORY ${package}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not write ${zip}")
endif()
