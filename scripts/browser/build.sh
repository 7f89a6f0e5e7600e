# Builds the game for the browser into build/web (the page in build/web/site).
# Sourced by scripts/web and scripts/test after scripts/browser/deps.sh.
#   plonky_web_build PREFIX   configures (once) and builds against the libraries in PREFIX
plonky_web_build() {
  local prefix="$1" jobs
  jobs="$(nproc)"
  [ "$jobs" -gt 8 ] && jobs=8
  # emcmake hands EM_PKG_CONFIG_PATH to pkg-config: the game's libraries are found there.
  # Optimised for size: the first visit downloads the whole module (at most 5 MB in all).
  EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DPLONKY_WERROR=ON -DPLONKY_SANITIZE=OFF -DPLONKY_TESTS=OFF -DPLONKY_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
  cmake --build build/web -j"$jobs"
}
