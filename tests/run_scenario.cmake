# Runs one console scenario: GAME --headless on a fresh data folder WORK with the
# options from the script's first line ("#! --seed 3 ..."), compares standard
# output with EXPECTED. A scenario may end with a failing command on purpose:
# "#! ... --expect-status 2" checks the exit status instead of 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(options "")
set(expected_status 0)
if(first_line MATCHES "^#!(.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
  list(FIND options "--expect-status" at)
  if(NOT at EQUAL -1)
    math(EXPR value_at "${at} + 1")
    list(GET options ${value_at} expected_status)
    list(REMOVE_AT options ${value_at} ${at})
  endif()
endif()
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK} ${options} --script ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(WRITE ${WORK}/actual.txt "${out}")
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "exit status ${status} (expected ${expected_status})\nstderr:\n${err}\nstdout:\n${out}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.txt OUTPUT_VARIABLE d)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${d}\nstderr:\n${err}")
endif()
