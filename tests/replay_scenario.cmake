# Records one console scenario (--record) and plays the recording back
# (--replay) on a new data folder: the replay must print exactly what the
# recorded run printed and end with the same status.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/recorded)
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(options "")
if(first_line MATCHES "^#!(.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
  list(FIND options "--expect-status" at)
  if(NOT at EQUAL -1)
    math(EXPR value_at "${at} + 1")
    list(REMOVE_AT options ${value_at} ${at})
  endif()
endif()
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/recorded ${options} --script ${SCRIPT} --record ${WORK}/session.replay
  OUTPUT_VARIABLE recorded_out ERROR_VARIABLE recorded_err RESULT_VARIABLE recorded_status)
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/replayed --replay ${WORK}/session.replay
  OUTPUT_VARIABLE replayed_out ERROR_VARIABLE replayed_err RESULT_VARIABLE replayed_status)
file(WRITE ${WORK}/recorded.txt "${recorded_out}")
file(WRITE ${WORK}/replayed.txt "${replayed_out}")
if(NOT recorded_status EQUAL replayed_status)
  message(FATAL_ERROR "the recorded run ended with ${recorded_status}, the replay with ${replayed_status}\n"
                      "replay stderr:\n${replayed_err}")
endif()
if(NOT recorded_out STREQUAL replayed_out)
  execute_process(COMMAND diff -u ${WORK}/recorded.txt ${WORK}/replayed.txt OUTPUT_VARIABLE d)
  message(FATAL_ERROR "the replay printed something else:\n${d}\nreplay stderr:\n${replayed_err}")
endif()
