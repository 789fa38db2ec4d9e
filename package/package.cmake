# Lays out the problem package in OUTPUT_DIR/subsetsum and zips that
# folder's contents into OUTPUT_DIR/subsetsum.zip:
#   - the judge files of JUDGE_DIR, copied byte for byte;
#   - the generator's CASES cases, which it writes under the printf
#     patterns IN_NAME and OUT_NAME (.%d.in, .%d.out), as data/secret/01,
#     02, ..., in the format's text form;
#   - an answer for every hand-made input of JUDGE_DIR/data, made by the
#     reference solution;
#   - every case's .desc, written by DESCRIBE (describe.py) under PYTHON
#     from the case's values: for a hand-made case, the one line of
#     JUDGE_DIR's .desc that says what it tests, and its facts after it;
#   - problem_statement/problem.pdf, rendered by PDFLATEX through the
#     document STATEMENT_RENDERER, when PDFLATEX is given.
#
# Then EXPORT (export.py) writes the same package in the format's 2025-09
# version from it, with JUDGE_DIR's invalid inputs, in
# OUTPUT_DIR/2025-09/subsetsum, zipped into OUTPUT_DIR/2025-09/subsetsum.zip.
#
# Before any of it, VET (vet.py) refuses what a judge would refuse in
# JUDGE_DIR, running the input VALIDATOR on every input, and then in the
# generator's cases: each refusal is a line that names the file and why,
# and nothing of the package is left, as after any other failure. Last, it
# writes OUTPUT_DIR/subsetsum.laid-out, which names JUDGE_DIR: the package
# tools judge no package without it, nor one older than a file of
# JUDGE_DIR. OUTPUT_DIR/subsetsum.laying-out, written first and removed
# last, tells them that the last layout failed; a statement that does not
# compile leaves pdflatex's log as OUTPUT_DIR/subsetsum.statement.log.
#
#   cmake -DGENERATOR=<program> -DSOLUTION=<program> -DZIPPER=<program>
#         [-DEMULATOR=<runner>] [-DPDFLATEX=<pdflatex>]
#         [-DPDFLATEX_MISSING=<why it is not given>]
#         -DCASES=<secret/01,secret/02,...>
#         -DIN_NAME=<pattern> -DOUT_NAME=<pattern>
#         -DSTATEMENT_RENDERER=<render_statement.tex>
#         -DJUDGE_DIR=<judge/> -DJUDGE_FILES=<path,path,...>
#         -DPYTHON=<python3> -DDESCRIBE=<describe.py> -DVET=<vet.py>
#         -DEXPORT=<export.py> -DVALIDATOR=<program> -DOUTPUT_DIR=<folder>
#         -P package.cmake
#
# CASES are the names of the generator's cases in the package, in its
# order. JUDGE_FILES are the files of JUDGE_DIR that the package ships, by
# their paths relative to it, which are their paths in the package. The
# programs are run through EMULATOR when it is given (wine, for a Windows
# build).

foreach(var GENERATOR SOLUTION ZIPPER CASES IN_NAME OUT_NAME
            STATEMENT_RENDERER JUDGE_DIR JUDGE_FILES PYTHON DESCRIBE VET
            EXPORT VALIDATOR OUTPUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "package.cmake: -D${var}=... is required")
  endif()
endforeach()
string(REPLACE "," ";" judge_files "${JUDGE_FILES}")

set(name subsetsum)
set(package ${OUTPUT_DIR}/${name})
set(zip ${OUTPUT_DIR}/${name}.zip)
set(scratch ${OUTPUT_DIR}/scratch)
# The 2025-09 package, in a folder of its own: a judge takes the problem's
# name from the zip's, which both must keep.
set(modern_dir ${OUTPUT_DIR}/2025-09)
# Written last, naming the judge folder: the package tools take a package
# as finished only beside it, and as current only while no file of that
# folder is newer.
set(stamp ${OUTPUT_DIR}/${name}.laid-out)
# Written first and removed last: where it stays, the tools say that the
# last layout failed, not that there was none.
set(mark ${OUTPUT_DIR}/${name}.laying-out)
# pdflatex's log, kept where the statement does not compile.
set(statement_log ${OUTPUT_DIR}/${name}.statement.log)

file(REMOVE_RECURSE ${package} ${zip} ${scratch} ${modern_dir} ${stamp}
     ${statement_log})
file(WRITE ${mark} "${JUDGE_DIR}\n")

# Stops the layout with the message, and leaves nothing of it behind: no
# half-laid-out package, zip or scratch for a tool to judge.
function(fail)
  file(REMOVE_RECURSE ${package} ${zip} ${scratch} ${modern_dir})
  message(FATAL_ERROR ${ARGN})
endfunction()

# Refuses a file of the judge folder in the one line given, unwrapped, as
# vet.py's lines read, and stops the layout.
function(refuse)
  string(CONCAT line ${ARGV})
  message(NOTICE "${line}")
  fail("The problem package is not laid out: a judge would refuse what "
       "the line above names.")
endfunction()

# Refuses what a judge would refuse in folder (the arguments after it go
# to vet.py first): vet.py names each file and its reason on standard
# error, a line each, and nothing of the package stays.
function(vet folder)
  execute_process(COMMAND ${PYTHON} ${VET} ${ARGN} ${folder} ${EMULATOR}
                          ${VALIDATOR}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("The problem package is not laid out: a judge would refuse what "
         "the lines above name.")
  endif()
endfunction()
vet(${JUDGE_DIR})

file(MAKE_DIRECTORY ${package} ${scratch})

# Sets out_var to text in the format's text form: LF line breaks only, the
# numbers of a line apart by single spaces, no space at a line's end, and
# an LF at the end of the file. The generator's files follow every number
# of their last line with a space and end with no line break, and the
# Windows build of every program writes CR LF; the numbers stay exactly as
# they are.
function(text_form text out_var)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE " $" "" text "${text}")
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Runs program with the file input on standard input and sets out_var to
# what it printed. Stops the build if it fails.
function(run_program out_var input program)
  execute_process(COMMAND ${EMULATOR} ${program}
                  WORKING_DIRECTORY ${scratch}
                  INPUT_FILE ${input}
                  OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("${program} failed on ${input} (${status}): ${errors}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

foreach(file IN LISTS judge_files)
  if(NOT EXISTS ${JUDGE_DIR}/${file})
    refuse("judge/${file}: gone since the build was configured: configure "
           "again (cmake -S . -B build)")
  endif()
  configure_file(${JUDGE_DIR}/${file} ${package}/${file} COPYONLY)
endforeach()

# Writes the generator's file from to the package path to, in text form.
function(put_generated from to)
  file(READ ${from} text)
  text_form("${text}" text)
  file(WRITE ${package}/${to} "${text}")
endfunction()

# The generated cases, under the names that CASES gives them.
set(run_dir ${scratch}/generator-run)
string(REPLACE "," ";" generated_cases "${CASES}")
file(MAKE_DIRECTORY ${run_dir})
execute_process(COMMAND ${EMULATOR} ${GENERATOR}
                WORKING_DIRECTORY ${run_dir}
                RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("The generator failed (${status}): ${errors}")
endif()
set(t 0)
foreach(case IN LISTS generated_cases)
  math(EXPR t "${t} + 1")
  string(REPLACE "%d" ${t} in ${IN_NAME})
  string(REPLACE "%d" ${t} out ${OUT_NAME})
  put_generated(${run_dir}/${in} data/${case}.in)
  put_generated(${run_dir}/${out} data/${case}.ans)
endforeach()
# The generator's cases pass the same validator, and the package's files
# are named by their paths in JUDGE_DIR.
vet(${package} --judge ${JUDGE_DIR})

# The hand-made inputs get the reference solution's answers. An answer
# written by hand beside one must be that answer, byte for byte: it would
# be replaced, and a setter who wrote another wants to know.
foreach(file IN LISTS judge_files)
  if(file MATCHES "^data/.*\\.in$")
    run_program(answer ${JUDGE_DIR}/${file} ${SOLUTION})
    text_form("${answer}" answer)
    string(REGEX REPLACE "\\.in$" "" stem ${file})
    if(EXISTS ${JUDGE_DIR}/${stem}.ans)
      file(READ ${JUDGE_DIR}/${stem}.ans written)
      if(NOT written STREQUAL answer)
        refuse("judge/${stem}.ans: not the reference solution's answer to "
               "judge/${file}: remove it, and the build writes the answer")
      endif()
    endif()
    file(WRITE ${package}/${stem}.ans "${answer}")
  endif()
endforeach()

# Every case's description, from its own values, by the package tools'
# census: so that no typed figure reaches the jury.
execute_process(COMMAND ${PYTHON} ${DESCRIBE} ${package} ${JUDGE_DIR}
                        ${generated_cases}
                RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("The cases could not be described (${status}): "
                      "${errors}")
endif()

# The statement as a PDF, with the samples laid out from data/sample.
if(PDFLATEX)
  set(tex_dir ${scratch}/statement)
  configure_file(${STATEMENT_RENDERER} ${tex_dir}/statement.tex
                 COPYONLY)
  configure_file(${package}/problem_statement/problem.en.tex
                 ${tex_dir}/problem.en.tex COPYONLY)
  file(GLOB samples RELATIVE ${package}/data/sample
       ${package}/data/sample/*.in)
  list(SORT samples)
  set(table "")
  set(number 0)
  foreach(sample IN LISTS samples)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "\\.in$" "" stem ${sample})
    set(cells "")
    foreach(ext in ans)
      file(READ ${package}/data/sample/${stem}.${ext} text)
      # Digits, spaces and line breaks need no escaping in TeX.
      if(NOT text MATCHES "^[0-9 \n]*$")
        fail("sample ${stem}.${ext} holds more than numbers")
      endif()
      string(REGEX REPLACE "\n$" "" text "${text}")
      string(REPLACE "\n" "\\newline " text "${text}")
      string(APPEND cells "{${text}}")
    endforeach()
    string(APPEND table "\\sample{${number}}${cells}\n")
  endforeach()
  file(WRITE ${tex_dir}/samples.tex "${table}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env
                          SOURCE_DATE_EPOCH=946684800 FORCE_SOURCE_DATE=1
                          ${PDFLATEX} -interaction=nonstopmode
                          -halt-on-error statement.tex
                  WORKING_DIRECTORY ${tex_dir}
                  OUTPUT_VARIABLE log
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    # The log is kept beside the package; the one line says where TeX
    # stopped and why, in the file that it was reading then: the
    # statement, unless the renderer's own part.
    file(WRITE ${statement_log} "${log}")
    string(REGEX MATCH "\n! ([^\n]*)" error "${log}")
    set(error "${CMAKE_MATCH_1}")
    string(REGEX MATCH "\nl\\.([0-9]+) ([^\n]*)" at "${log}")
    set(line "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    string(FIND "${log}" "\n! " stop)
    string(SUBSTRING "${log}" 0 ${stop} before)
    if(error STREQUAL "" OR line STREQUAL "")
      set(where "${STATEMENT_RENDERER}")
    elseif(before MATCHES "problem\\.en\\.tex[^()]*$")
      set(where "judge/problem_statement/problem.en.tex")
    else()
      set(where "${STATEMENT_RENDERER}")
    endif()
    # Where on the line: TeX's context ends at the token it stopped at.
    string(REGEX MATCH "[^ ]*$" token "${text}")
    string(REGEX REPLACE "[.]$" "" error "${error}")
    # One line as it stands, unwrapped, as a refusal reads.
    message(NOTICE "${where}: line ${line}: ${error}, at ${token} "
                   "(pdflatex's log: ${statement_log})")
    fail("The problem package is not laid out: its statement does not "
         "compile, as the line above says.")
  endif()
  configure_file(${tex_dir}/statement.pdf
                 ${package}/problem_statement/problem.pdf COPYONLY)
else()
  message("problem.pdf left out of the package: ${PDFLATEX_MISSING}")
endif()
file(REMOVE_RECURSE ${scratch})

# The 2025-09 package, from the legacy one as it now stands.
execute_process(COMMAND ${PYTHON} ${EXPORT} ${package} ${JUDGE_DIR}
                        ${modern_dir}/${name}
                RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("The 2025-09 package could not be written (${status}): "
                      "${errors}")
endif()

# Our own archiver: the same files give the same bytes, in every build.
foreach(folder ${OUTPUT_DIR} ${modern_dir})
  execute_process(COMMAND ${EMULATOR} ${ZIPPER} ${name}.zip ${name}
                  WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("Could not write ${folder}/${name}.zip")
  endif()
endforeach()

file(WRITE ${stamp} "${JUDGE_DIR}\n")
file(REMOVE ${mark})
