# Installs the Debian packages the game needs to build, test and run
# (clang and its runtime libraries for the fuzz targets).
# Sourced by scripts/play and scripts/test. Runs apt-get only for what is missing.
PLONKY_PACKAGES="build-essential cmake pkg-config libsqlite3-dev nlohmann-json3-dev libutf8proc-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libicu-dev xvfb fonts-dejavu-core fonts-wqy-microhei fonts-noto-cjk desktop-file-utils appstream
  clang libclang-rt-14-dev"

plonky_install_deps() {
  local missing=()
  for p in $PLONKY_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
