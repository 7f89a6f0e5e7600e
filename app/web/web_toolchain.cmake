# The browser build: Debian's emscripten (clang 14, libc++ 13), the libraries from
# scripts/browser/deps.sh found through CMAKE_PREFIX_PATH and PKG_CONFIG_LIBDIR.
if(PLONKY_SANITIZE)
  message(FATAL_ERROR "the browser build has no sanitizers: configure it with PLONKY_SANITIZE=OFF")
endif()
# The gaps of libc++ 13 (<coroutine>, floating-point <charconv>) are filled by
# headers of ours found before the library's own, on this build only.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/platform/compat_web)
# clang 14 finds the coroutine traits under std::experimental and says so on every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches what its libraries throw (a bad JSON file, a missing random device).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten 3.1.6's socket calls (which the C library brings along) need these
# two from the C side; the page's own list of exports names them too.
add_link_options("-sEXPORTED_FUNCTIONS=[\"_main\",\"_htons\",\"_ntohs\"]")
set(PLONKY_TESTS OFF)
set(PLONKY_BENCH OFF)
