# Runs PROGRAM with ARG and checks that it failed, saying EXPECT on standard
# error: a sanitizer caught its fault and stopped it.
#
#   cmake -DPROGRAM=<program> -DARG=<argument> -DEXPECT=<regex>
#         -P expect_stopped.cmake

execute_process(COMMAND ${PROGRAM} ${ARG}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARG} went on to exit 0:\n${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "${PROGRAM} ${ARG} failed (${status}) without "
                      "\"${EXPECT}\":\n${err}")
endif()
