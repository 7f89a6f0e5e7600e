# The window smoke test: the game in its window under a virtual X display,
# played by console scripts with screenshots along the way; then every
# screenshot must be a real, colourful picture and no two may be the same.
# The box and mini-game steps run only when this build has those screens.
#   -DGAME= -DCHECKER= -DSCRIPTS=(folder of window_smoke*.script) -DWORK=
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("window smoke test skipped: xvfb-run is not installed")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Which screens this build has: ask the headless game for their controllers.
function(has_controller class out)
  file(WRITE ${WORK}/probe.script "shown @${class}\nquit\n")
  execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/probe --seed 1 --script ${WORK}/probe.script
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(READ ${SCRIPTS}/window_smoke.script script)
has_controller(Opencases boxes)
if(boxes)
  file(READ ${SCRIPTS}/window_smoke_box.script part)
  string(APPEND script "${part}")
else()
  message(STATUS "no box opening in this build: its steps are left out")
endif()
has_controller(MiniGameManager games)
if(games)
  file(READ ${SCRIPTS}/window_smoke_games.script part)
  string(APPEND script "${part}")
else()
  message(STATUS "no mini-games in this build: their steps are left out")
endif()
string(APPEND script "screenshot shot-99-end.png\nquit\n")
file(WRITE ${WORK}/smoke.script "${script}")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=${WORK}/config
          ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
          ${GAME} --data-dir ${WORK}/data --seed 5 --device-id 00112233445566778899aabbccddeeff --script ${WORK}/smoke.script
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
  TIMEOUT 500)
file(WRITE ${WORK}/stdout.txt "${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the windowed game ended with ${status}\nstderr:\n${err}\nstdout:\n${out}")
endif()
if(NOT out MATCHES "^Zia\ntrue\n")
  message(FATAL_ERROR "the name typed in the window was not kept:\n${out}")
endif()
if(games AND NOT out MATCHES "\ntrue\nfalse\n")
  message(FATAL_ERROR "Escape did not pause and resume the match:\n${out}")
endif()

file(GLOB shots ${WORK}/shot-*.png)
list(LENGTH shots count)
message(STATUS "${count} screenshots in ${WORK}")
execute_process(COMMAND ${CHECKER} 540 960 ${shots} OUTPUT_VARIABLE checked ERROR_VARIABLE problems RESULT_VARIABLE status)
message(STATUS "${checked}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "screenshot check failed:\n${problems}")
endif()
