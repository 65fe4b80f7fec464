#!/usr/bin/env bash
# Builds Parkwell for the browser (WebAssembly, WebGL2) into build-web/ and serves it on 127.0.0.1.
#
#   scripts/web.sh              build, then serve and print the address
#   scripts/web.sh --build      build only
#   scripts/web.sh --test       build, then run the browser test in headless chromium
#   scripts/web.sh --sdl-checks configure SDL2 asking every question again, and keep the answers (see build_sdl2)
#
# The compiler is Debian's emscripten; SDL2, Bullet and SQLite are built from Debian's own sources (emscripten's
# ports download at build time, which this project does not do) once into a cache outside the repository
# (PARKWELL_WEB_CACHE, by default ~/.cache/parkwell-web). The browser test's driver, playwright-core, comes from npm
# into .cache/npm in the repository (ignored by git) and drives Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

action=serve
port=${PARKWELL_WEB_PORT:-8765}
for arg in "$@"; do
  case $arg in
    --deps) action=deps ;;
    --build) action=build ;;
    --test) action=test ;;
    --sdl-checks) action=sdl-checks ;;
    --port=*) port=${arg#--port=} ;;
    *) echo "usage: scripts/web.sh [--deps|--build|--test|--sdl-checks] [--port=N]" >&2; exit 2 ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
cache=${PARKWELL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parkwell-web}
deps=$cache/deps
mkdir -p "$cache"

# --- packages -------------------------------------------------------------------------------------------------------
packages=(emscripten chromium nodejs tcl dpkg-dev nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev libspdlog-dev
          libfmt-dev libtinygltf-dev python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
command -v npm >/dev/null || "${sudo[@]}" apt-get install -y -qq --no-install-recommends npm

# Debian's emscripten runs its tools with the machine's Node; its JavaScript modules (acorn) live here.
export NODE_PATH=/usr/share/nodejs
# Debian's compiler cache is read-only: a writable copy lets emcc add the system libraries a link asks for.
export EM_CACHE=$cache/emcache EM_FROZEN_CACHE=
if [[ ! -d $EM_CACHE ]]; then cp -r /usr/share/emscripten/cache "$EM_CACHE.tmp" && mv "$EM_CACHE.tmp" "$EM_CACHE"; fi

# --- dependencies from Debian's sources -----------------------------------------------------------------------------
# A private apt folder with a deb-src entry for the mirror the machine already uses leaves /etc/apt alone.
fetch_sources() {
  local apt=$cache/apt
  mkdir -p "$apt/lists/partial" "$cache/src"
  local mirror
  mirror=$(grep -rhoE '^(URIs:|deb) *https?://[^ ]*debian/?' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
           grep -v security | head -1 | grep -oE 'https?://[^ ]*' || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src $mirror $suite main" >"$apt/sources.list"
  local opts=(-o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$apt/lists")
  # (apt warns that root downloads without its sandbox user into a private folder: harmless here)
  apt-get "${opts[@]}" update -qq 2>&1 | grep -v 'unsandboxed' >&2 || true
  (cd "$cache/src" && apt-get "${opts[@]}" source --download-only -qq "$@" 2>&1 | grep -v 'unsandboxed' >&2 || true)
}

# Unpacks a package's upstream tarball into $cache/src/NAME and echoes the folder.
unpack() {
  local name=$1 tarball
  tarball=$(ls "$cache"/src/"$name"_*.orig.tar.* 2>/dev/null | grep -v -- '-www' | head -1)
  if [[ -z $tarball ]]; then
    fetch_sources "$name" >&2
    tarball=$(ls "$cache"/src/"$name"_*.orig.tar.* 2>/dev/null | grep -v -- '-www' | head -1 || true)
  fi
  if [[ -z $tarball ]]; then
    echo "web: FAILED: cannot download the source of $name from Debian's mirror (no network?); the browser build" \
         "cannot be made" >&2
    exit 1
  fi
  rm -rf "$cache/src/$name" && mkdir -p "$cache/src/$name"
  tar -xf "$tarball" -C "$cache/src/$name" --strip-components=1
  echo "$cache/src/$name"
}

# SDL's configure asks the compiler some 160 questions one after another (has it strlcpy, alloca.h...), each an
# emcc run: minutes of a build that otherwise runs in parallel. For one SDL source and one emscripten the answers
# never change, so they are kept beside this script, headed by the two versions they were asked for, and given
# to CMake before it asks; with other versions it asks them all again (`--sdl-checks` keeps the new answers).
sdl_checks=$root/scripts/web/sdl2-checks.cmake
sdl_checks_key() {  # (after unpack: names the source it unpacked)
  local tarball
  tarball=$(ls "$cache"/src/libsdl2_*.orig.tar.* | head -1)
  echo "# ${tarball##*/} emscripten $(dpkg-query -W -f='${Version}' emscripten)"
}
sdl_options=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF)

build_sdl2() {
  [[ -f $deps/lib/libSDL2.a ]] && return
  echo "web: building SDL2 from Debian's source (a few minutes, once)"
  local src seed=()
  src=$(unpack libsdl2)
  if [[ -f $sdl_checks && $(head -1 "$sdl_checks") == "$(sdl_checks_key)" ]]; then seed=(-C "$sdl_checks"); fi
  emcmake cmake "${seed[@]}" -S "$src" -B "$cache/build/sdl2" -DCMAKE_INSTALL_PREFIX="$deps" "${sdl_options[@]}" >/dev/null
  cmake --build "$cache/build/sdl2" -j "$jobs" >/dev/null
  cmake --install "$cache/build/sdl2" >/dev/null
}

keep_sdl_checks() {
  local src build=$cache/build/sdl2-checks
  src=$(unpack libsdl2)
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" "${sdl_options[@]}" >/dev/null
  mkdir -p "$(dirname "$sdl_checks")"
  { sdl_checks_key
    echo "# What SDL's configure found for the browser, written by scripts/web.sh --sdl-checks: not edited by hand."
    grep -E '^(HAVE_|LIBC_|STDC_HEADERS)[A-Za-z0-9_]*:INTERNAL=' "$build/CMakeCache.txt" | sort |
      sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$sdl_checks"
  echo "web: SDL's answers kept in ${sdl_checks#"$root"/}"
}
[[ $action == sdl-checks ]] && { keep_sdl_checks; exit 0; }

build_bullet() {
  [[ -f $deps/lib/libBulletDynamics.a ]] && return
  echo "web: building Bullet from Debian's source"
  local src
  src=$(unpack bullet)
  emcmake cmake -S "$src" -B "$cache/build/bullet" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$cache/build/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$deps/lib" "$deps/include/bullet"
  for lib in BulletDynamics BulletCollision LinearMath; do
    cp "$(find "$cache/build/bullet" -name "lib$lib.a" | head -1)" "$deps/lib/"
  done
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$deps/include/bullet/" \;)
}

build_sqlite() {
  [[ -f $deps/lib/libsqlite3.a ]] && return
  echo "web: building SQLite from Debian's source"
  local src
  src=$(unpack sqlite3)
  # The single-file amalgamation is generated on the host (it needs tclsh), then compiled for the browser.
  mkdir -p "$cache/build/sqlite"
  (cd "$cache/build/sqlite" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  mkdir -p "$deps/lib" "$deps/include"
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o"
  emar rcs "$deps/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$cache/build/sqlite/sqlite3.h" "$cache/build/sqlite/sqlite3ext.h" "$deps/include/"
}

build_sqlite
build_bullet
build_sdl2
[[ $action == deps ]] && exit 0

# --- the game -------------------------------------------------------------------------------------------------------
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPARKWELL_TESTS=OFF -DPARKWELL_BENCH=OFF \
  -DPARKWELL_WEB_DEPS="$deps" >/dev/null
cmake --build build-web -j "$jobs"

case $action in
  build) ;;
  test)
    # The browser test's driver; it drives Debian's chromium, so no browser is downloaded.
    if [[ ! -d .cache/npm/node_modules/playwright-core ]]; then
      npm install --silent --no-audit --no-fund --prefix .cache/npm playwright-core@1.66.1 ||
        { echo "web: FAILED: cannot install playwright-core from npm (no network?)" >&2; exit 1; }
    fi
    exec node tests/web/run.mjs ;;
  serve)
    echo "web: Parkwell is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site ;;
esac
