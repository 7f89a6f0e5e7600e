# What the browser build makes (included from the top CMakeLists.txt under emscripten):
# - plonky-stars.js: the same program as the desktop's, for node, reading the real files;
#   the console scenarios run on it (ctest -L web);
# - site/: the page, its manifest, icons and service worker, the game's .wasm and its data.
set(PLONKY_SITE ${CMAKE_BINARY_DIR}/site)

target_link_options(plonky-stars PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
# node fetches the .wasm as a file only without its experimental fetch.
set(PLONKY_NODE_GAME ${CMAKE_BINARY_DIR}/plonky-stars-node)
file(GENERATE OUTPUT ${PLONKY_NODE_GAME}
  CONTENT "#!/bin/sh\nexec node --no-experimental-fetch $<TARGET_FILE:plonky-stars> \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The home-screen icons, painted by the game's own icon painter (run under node).
add_executable(plonky_write_icons app/tools/write_icons.cpp)
target_link_libraries(plonky_write_icons PRIVATE plonky_window)
target_link_options(plonky_write_icons PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
set(PLONKY_WEB_ICON_SIZES 192 512)
set(PLONKY_WEB_ICONS)
foreach(size ${PLONKY_WEB_ICON_SIZES})
  list(APPEND PLONKY_WEB_ICONS ${PLONKY_SITE}/icons/${size}x${size}/apps/icon.png)
endforeach()
add_custom_command(OUTPUT ${PLONKY_WEB_ICONS}
  COMMAND node --no-experimental-fetch $<TARGET_FILE:plonky_write_icons> ${PLONKY_SITE}/icons icon ${PLONKY_WEB_ICON_SIZES}
  DEPENDS plonky_write_icons
  COMMENT "Painting the home-screen icons")

# The game in a page: the window's drawing and input, a frame loop the browser paces.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(plonky_page ${WEB_SOURCES})
target_link_libraries(plonky_page PRIVATE plonky_app plonky_window)
set_target_properties(plonky_page PROPERTIES OUTPUT_NAME plonky RUNTIME_OUTPUT_DIRECTORY ${PLONKY_SITE})
set(PLONKY_WEB_SHELL ${CMAKE_SOURCE_DIR}/app/web/shell)
set(PLONKY_WEB_FONT_LATIN /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(PLONKY_WEB_FONT_CJK /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
target_link_options(plonky_page PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"ccall\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_plonky_web_back\",\"_plonky_web_type\",\"_plonky_web_key\",\"_plonky_web_console\",\"_malloc\",\"_free\",\"_htons\",\"_ntohs\"]"
  # SDL's audio needs these two (read from a file: make would eat the dollar signs).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/shell/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.h" "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${PLONKY_WEB_FONT_LATIN}@${PLONKY_WEB_FONT_LATIN}"
  "SHELL:--preload-file ${PLONKY_WEB_FONT_CJK}@${PLONKY_WEB_FONT_CJK}")
set_property(TARGET plonky_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/web/shell/storage.js)

# The page's own files, and the service worker stamped with what it caches, so a
# new build replaces the old one in every installed copy.
set(PLONKY_SHELL_FILES index.html manifest.webmanifest page.js)
set(PLONKY_SITE_SHELL)
foreach(f ${PLONKY_SHELL_FILES})
  add_custom_command(OUTPUT ${PLONKY_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PLONKY_WEB_SHELL}/${f} ${PLONKY_SITE}/${f}
    DEPENDS ${PLONKY_WEB_SHELL}/${f})
  list(APPEND PLONKY_SITE_SHELL ${PLONKY_SITE}/${f})
endforeach()
add_custom_command(OUTPUT ${PLONKY_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${PLONKY_SITE} -DTEMPLATE=${PLONKY_WEB_SHELL}/sw.js
    -DTEXTS=${CMAKE_SOURCE_DIR}/content/text/web.json
    -P ${CMAKE_SOURCE_DIR}/app/web/stamp_site.cmake
  DEPENDS plonky_page ${PLONKY_SITE_SHELL} ${PLONKY_WEB_ICONS} ${PLONKY_WEB_SHELL}/sw.js ${CMAKE_SOURCE_DIR}/app/web/stamp_site.cmake
    ${CMAKE_SOURCE_DIR}/content/text/web.json
  COMMENT "Stamping the service worker and compressing the site")
add_custom_target(plonky_site ALL DEPENDS ${PLONKY_SITE}/sw.js)

# The console scenarios under node, against this build: byte for byte the desktop's output.
enable_testing()
file(GLOB PLONKY_WEB_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.script)
foreach(script ${PLONKY_WEB_SCENARIOS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME web.scenario.${name}
    COMMAND ${CMAKE_COMMAND}
      -DGAME=${PLONKY_NODE_GAME}
      -DSCRIPT=${script}
      -DEXPECTED=${CMAKE_SOURCE_DIR}/tests/scenarios/${name}.expected
      -DWORK=${CMAKE_BINARY_DIR}/scenario-data/${name}
      -P ${CMAKE_SOURCE_DIR}/tests/run_scenario.cmake)
  set_tests_properties(web.scenario.${name} PROPERTIES LABELS web)
endforeach()
# The page in headless Chromium with a phone's profile (tests/web/phone_smoke.mjs); its
# screenshots are checked by the window smoke test's checker, built for node.
add_executable(plonky_window_png_check ${CMAKE_SOURCE_DIR}/tests/window_png_check.cpp)
target_link_libraries(plonky_window_png_check PRIVATE PkgConfig::SDL2)
target_link_options(plonky_window_png_check PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
add_test(NAME web.phone_smoke
  COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/phone_smoke.mjs --site ${PLONKY_SITE} --out ${CMAKE_BINARY_DIR}/phone-smoke
    --checker $<TARGET_FILE:plonky_window_png_check> --figures ${CMAKE_BINARY_DIR}/phone-smoke/figures.json)
set_tests_properties(web.phone_smoke PROPERTIES LABELS web TIMEOUT 900 RUN_SERIAL TRUE)
