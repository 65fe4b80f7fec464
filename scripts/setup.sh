#!/usr/bin/env bash
# Installs what Parkwell needs from Debian's packages (only what is missing), then configures and builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libepoxy-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev
  libcli11-dev libspdlog-dev libgtest-dev libgmock-dev libbenchmark-dev libtinygltf-dev
  xvfb xauth fonts-dejavu-core libgl1-mesa-dri libegl1
  file desktop-file-utils appstream  # the Debian package is built and its desktop files checked by the tests
  sound-theme-freedesktop  # real Ogg Vorbis files for the tests of sound files
  assimp-testmodels  # glTF files, valid and broken, that the model loader's tests read
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# PARKWELL_TARGET builds one target only (the game, for scripts/run.sh); by default everything, tests too.
target=${PARKWELL_TARGET:-}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
log=build/build.log
what=${target:-the game and its tests}
# The compiler's lines go to the log; a terminal shows how far the build is, and the log's end if it fails.
progress() {
  if [[ -t 1 ]]; then
    sed -un 's/^\[ *\([0-9]*\)%\].*/\1/p' | while read -r percent; do printf '\rsetup: building %s: %3s%%' "$what" "$percent"; done
  else
    echo "setup: building $what (the compiler's output is in $log)"
    cat >/dev/null
  fi
}
if ! cmake --build build -j "$jobs" ${target:+--target "$target"} 2>&1 | tee "$log" | progress; then
  echo
  echo "setup: the build failed; the end of $log:"
  tail -n 40 "$log"
  exit 1
fi
echo
