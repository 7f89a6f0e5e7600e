# Installs the build into a fresh prefix WORK/prefix and checks what a desktop
# needs: the binary, its content, the menu entry, the icons and the AppStream
# metainfo (validated by desktop-file-validate and appstreamcli where they are
# present); then that the installed binary runs on the installed content.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

set(expected
  bin/plonky-stars
  share/plonky-stars/content/roster.json
  share/plonky-stars/content/settings.json
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml)
foreach(size ${SIZES})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the menu entry is not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate:\n${out}${err}")
  endif()
else()
  message(STATUS "appstreamcli not found: the metainfo is not validated")
endif()

# The installed binary reads the installed content, not the source tree's:
# a name changed in the installed roster shows in the game.
file(READ ${prefix}/share/plonky-stars/content/roster.json roster)
string(REPLACE "Bramblot" "Bramblix" roster "${roster}")
file(WRITE ${prefix}/share/plonky-stars/content/roster.json "${roster}")
file(WRITE ${WORK}/probe.script "wait 0.1\nroster 0\nquit\n")
set(run ${CMAKE_COMMAND} -E env --unset=PLONKY_CONTENT_DIR ASAN_OPTIONS=detect_leaks=0 ${prefix}/bin/plonky-stars)
execute_process(COMMAND ${run} --headless --data-dir ${WORK}/data --settings ${WORK}/none.json
    --script ${WORK}/probe.script
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "Bramblix")
  message(FATAL_ERROR "the installed game did not run on its installed content (${status}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${run} --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "plonky-stars ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}' (${status})")
endif()
execute_process(COMMAND ${run} --help RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: plonky-stars" OR NOT out MATCHES "--content-dir")
  message(FATAL_ERROR "--help printed '${out}' (${status})")
endif()
execute_process(COMMAND ${run} --headless --content-dir ${WORK}/nowhere --data-dir ${WORK}/data2
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "nowhere")
  message(FATAL_ERROR "a missing --content-dir was not refused (${status}): ${err}")
endif()
message(STATUS "installed and checked in ${prefix}")
