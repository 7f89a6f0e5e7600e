# The browser build's libraries, built once from Debian's source packages with
# Debian's emscripten and kept outside the repository, so every build and every
# CI run on one machine reuses them. Sourced by scripts/web and scripts/test.
#
#   plonky_web_toolchain  installs emscripten and the browser-test packages; false when
#                         this system has no emscripten package (the caller skips the web)
#   plonky_web_prefix     builds the libraries when missing; prints the prefix they are in
#
# The prefix is keyed by a stamp of this file and the emscripten version, so a change
# of recipe or compiler builds a fresh set beside the old one.
PLONKY_WEB_PACKAGES="emscripten dpkg-dev chromium python3-fonttools"
PLONKY_WEB_SOURCES="libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3 nlohmann-json3 utf8proc freetype harfbuzz zlib"

plonky_web_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

plonky_web_toolchain() {
  local missing=()
  for p in $PLONKY_WEB_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -ne 0 ]; then
    if ! apt-cache show emscripten >/dev/null 2>&1; then
      plonky_web_sudo apt-get update -qq || true
      apt-cache show emscripten >/dev/null 2>&1 || return 1
    fi
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive plonky_web_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  fi
  command -v emcc >/dev/null || return 1
  # emscripten's tools look for node's modules (acorn) here.
  export NODE_PATH=/usr/share/nodejs
  return 0
}

plonky_web_stamp() {
  local here
  here="$(dirname "${BASH_SOURCE[0]}")"
  { cat "$here/deps.sh"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12
}

# Adds deb-src lines for the mirrors apt already uses, in a file of their own.
plonky_web_enable_sources() {
  if apt-get source --print-uris -qq zlib >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/plonky-web-src.sources
  local uris=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$list" ] && continue
    grep -q '^Types:.*deb' "$f" 2>/dev/null || continue
    uris="$uris$(sed 's/^Types: deb$/Types: deb-src/' "$f")"$'\n\n'
  done
  if [ -f /etc/apt/sources.list ]; then
    local lines
    lines="$(grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /')"
    [ -n "$lines" ] && printf '%s\n' "$lines" | plonky_web_sudo tee /etc/apt/sources.list.d/plonky-web-src.list >/dev/null
  fi
  [ -n "$uris" ] && printf '%s' "$uris" | plonky_web_sudo tee "$list" >/dev/null
  plonky_web_sudo apt-get update -qq
}

plonky_web_prefix() {
  local cache="${XDG_CACHE_HOME:-$HOME/.cache}/plonky-web"
  local stamp
  stamp="$(plonky_web_stamp)"
  local prefix="$cache/$stamp/prefix"
  if [ -f "$cache/$stamp/done" ]; then
    echo "$prefix"
    return 0
  fi
  echo "Building the browser build's libraries into $cache/$stamp (once; about ten minutes)" >&2
  (plonky_web_build_all "$cache/$stamp") >&2 || return 1
  touch "$cache/$stamp/done"
  echo "$prefix"
}

plonky_web_build_all() {
  set -euo pipefail
  local root="$1"
  local prefix="$root/prefix" src="$root/src" jobs
  jobs="$(nproc)"
  [ "$jobs" -gt 8 ] && jobs=8  # the machine is shared
  rm -rf "$root"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$src"
  plonky_web_enable_sources
  (cd "$src" && apt-get source -qq $PLONKY_WEB_SOURCES >/dev/null)
  export CFLAGS="-O2" CXXFLAGS="-O2"
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  local cm=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
            -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
  local d

  d="$(ls -d "$src"/zlib-*/ | head -1)"
  (cd "$d" && emconfigure ./configure --static --prefix="$prefix" >/dev/null && emmake make -j"$jobs" install >/dev/null)

  d="$(ls -d "$src"/sqlite3-*/ | head -1)"
  # Debian's source has no amalgamation: make it natively, then compile it for the browser.
  (cd "$d" && mkdir -p native && cd native && CFLAGS= ../configure >/dev/null && make sqlite3.c >/dev/null &&
   emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o &&
   emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")
  cat > "$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: 3
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
PC

  d="$(ls -d "$src"/utf8proc-*/ | head -1)"
  (cd "$d" && emcc -O2 -DUTF8PROC_STATIC -c utf8proc.c -o utf8proc.o && emar rcs "$prefix/lib/libutf8proc.a" utf8proc.o &&
   cp utf8proc.h "$prefix/include/")
  cat > "$prefix/lib/pkgconfig/libutf8proc.pc" <<PC
prefix=$prefix
Name: libutf8proc
Description: UTF-8 processing
Version: 2
Libs: -L\${prefix}/lib -lutf8proc
Cflags: -I\${prefix}/include -DUTF8PROC_STATIC
PC

  d="$(ls -d "$src"/nlohmann-json3-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DJSON_BuildTests=OFF >/dev/null
  cmake --build "$d/web" --target install >/dev/null

  d="$(ls -d "$src"/box2d-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null

  d="$(ls -d "$src"/freetype-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null

  d="$(ls -d "$src"/harfbuzz-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DFREETYPE_DIR="$prefix" >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null

  d="$(ls -d "$src"/libsdl2-2*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null

  d="$(ls -d "$src"/libsdl2-ttf-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null

  d="$(ls -d "$src"/libsdl2-image-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null

  d="$(ls -d "$src"/libsdl2-mixer-*/ | head -1)"
  emcmake cmake -S "$d" -B "$d/web" "${cm[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB -DSDL2_DIR="$prefix/lib/cmake/SDL2" >/dev/null
  cmake --build "$d/web" -j"$jobs" --target install >/dev/null
  # SDL's satellites install no pkg-config files under emscripten; the game finds them by these.
  plonky_web_pc_files "$prefix"
  # The sources are only needed to build; keep the cache small.
  rm -rf "$src"
}

plonky_web_pc_files() {
  local prefix="$1" name req
  for name in SDL2_ttf SDL2_image SDL2_mixer; do
    req="sdl2"
    [ "$name" = SDL2_ttf ] && req="sdl2 harfbuzz freetype2"
    cat > "$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name for the browser build
Version: 2
Requires: $req
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
PC
  done
}
