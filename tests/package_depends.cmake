# Checks that the build lays out the problem package again when any file of
# the judge folder changes, or the layout's own script, statement renderer
# or tools: for each one, make is asked, without running anything, what it
# would do if that file were new.
#
#   cmake -DBUILD_DIR=<build> -DJUDGE_DIR=<judge/> -DMAKE=<make>
#         -DSCRIPT=<package.cmake> -DRENDERER=<render_statement.tex>
#         -DTOOLKIT=<toolkit.py> -DDESCRIBE=<describe.py>
#         -DEXPORT=<export.py> -P package_depends.cmake
#
# Needs the Makefile generator's build; the test is skipped (exit 77
# through ctest's SKIP_REGULAR_EXPRESSION) with any other.

set(rules ${BUILD_DIR}/package/CMakeFiles/problem-package.dir/build.make)
if(NOT EXISTS ${rules} OR NOT MAKE)
  message("package_depends: skipped: not a Makefile build")
  return()
endif()
file(GLOB_RECURSE files ${JUDGE_DIR}/*)
list(APPEND files ${SCRIPT} ${RENDERER} ${TOOLKIT} ${DESCRIBE} ${EXPORT})
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "No files in ${JUDGE_DIR}")
endif()
set(missed "")
foreach(file IN LISTS files)
  execute_process(COMMAND ${MAKE} -n -W ${file} -f ${rules}
                          problem-package/subsetsum.zip
                  WORKING_DIRECTORY ${BUILD_DIR}
                  OUTPUT_VARIABLE plan
                  ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make -n failed (${status}): ${errors}")
  endif()
  if(NOT plan MATCHES "package\\.cmake")
    list(APPEND missed ${file})
  endif()
endforeach()
if(missed)
  string(REPLACE ";" "\n  " missed "${missed}")
  message(FATAL_ERROR "The package is not laid out again when these "
                      "change:\n  ${missed}")
endif()
message("The package is laid out again when any of the ${count} files "
        "changes")
