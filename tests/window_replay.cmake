# A session in the window under a virtual X display, recorded with --record,
# then played back headless: the replay must print what the window printed.
#   -DGAME= -DSCRIPT= -DWORK=
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("window replay test skipped: xvfb-run is not installed")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
          ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
          ${GAME} --data-dir ${WORK}/window --seed 5 --device-id 00112233445566778899aabbccddeeff
          --script ${SCRIPT} --record ${WORK}/session.replay
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE window_out ERROR_VARIABLE window_err RESULT_VARIABLE window_status
  TIMEOUT 300)
if(NOT window_status EQUAL 0)
  message(FATAL_ERROR "the windowed game ended with ${window_status}\nstderr:\n${window_err}")
endif()
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/replayed --replay ${WORK}/session.replay
  OUTPUT_VARIABLE replayed_out ERROR_VARIABLE replayed_err RESULT_VARIABLE replayed_status)
file(WRITE ${WORK}/window.txt "${window_out}")
file(WRITE ${WORK}/replayed.txt "${replayed_out}")
if(NOT replayed_status EQUAL 0)
  message(FATAL_ERROR "the replay ended with ${replayed_status}\nstderr:\n${replayed_err}")
endif()
if(NOT window_out MATCHES "^Zia\n")
  message(FATAL_ERROR "the name typed in the window was not kept:\n${window_out}")
endif()
if(NOT window_out STREQUAL replayed_out)
  execute_process(COMMAND diff -u ${WORK}/window.txt ${WORK}/replayed.txt OUTPUT_VARIABLE d)
  message(FATAL_ERROR "the replay printed something else:\n${d}\nreplay stderr:\n${replayed_err}")
endif()
