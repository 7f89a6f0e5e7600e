# The monkey's own test: a fault planted at a step is caught there, reported with
# the seed and the step, and its replay, played back, ends in the same state.
#   -DMONKEY= -DGAME= -DWORK=
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${MONKEY} --seed 7 --steps 100 --plant 40 --work ${WORK}
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the monkey ended with ${status}, not 1, on a planted fault:\n${out}")
endif()
if(NOT out MATCHES "FAULT at step 40 of seed 7: Coins is below 0: -5")
  message(FATAL_ERROR "the planted fault was not reported at its step:\n${out}")
endif()
if(NOT EXISTS ${WORK}/monkey-seed-7.replay)
  message(FATAL_ERROR "the failed run left no replay:\n${out}")
endif()
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/replayed --replay ${WORK}/monkey-seed-7.replay
                OUTPUT_VARIABLE replayed ERROR_VARIABLE replay_err RESULT_VARIABLE replay_status)
if(NOT replay_status EQUAL 0)
  message(FATAL_ERROR "the replay ended with ${replay_status}:\n${replay_err}")
endif()
string(REGEX MATCH "monkey: the store at the fault:\n(.*)monkey: end of the store" block "${out}")
set(store_at_fault "${CMAKE_MATCH_1}")
if(NOT store_at_fault STREQUAL replayed OR NOT replayed MATCHES "\nCoins=-5\n|^Coins=-5\n")
  message(FATAL_ERROR "the replay ended elsewhere than the monkey.\nmonkey:\n${store_at_fault}\nreplay:\n${replayed}")
endif()
