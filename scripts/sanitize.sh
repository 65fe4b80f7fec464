#!/usr/bin/env bash
# The sanitizer run of the test command: one clang build (-O1) with address and undefined-behaviour sanitizers,
# leak checking and the fuzzer's coverage, of what reads files and keeps progress. It runs the loaders' (the glTF
# loader's over Debian's corpus too), store's, physics' and gameplay tests, one headless autopilot level per mode,
# every input of the fuzzers' corpora, and each fuzzer for a short while from the shipped assets. Any report fails
# the run.
#
#   scripts/sanitize.sh                 the whole run (as scripts/test.sh calls it)
#   PARKWELL_FUZZ_SECONDS=N             seconds of fuzzing per fuzzer (default 10; 0 runs only the corpora)
#
# The build is in build-sanitize/. scripts/fuzz.sh runs the same fuzzers for long.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "sanitize: installing ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cores=$(nproc 2>/dev/null || echo 2)
build=${PARKWELL_SANITIZE_BUILD:-build-sanitize}
fuzzers=(template assets store cli)
# prefs_crash_writer is the program the store's crash test kills.
targets=(test_engine_resources test_engine_gltf test_engine_prefs test_engine_physics test_game_gameplay prefs_crash_writer
         parkwell)
for f in "${fuzzers[@]}"; do targets+=("fuzz_$f"); done

# Debug is only the name of a build type with assertions; its flags are -O1 here.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DCMAKE_C_FLAGS_DEBUG=-O1 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPARKWELL_SANITIZE=ON -DPARKWELL_FUZZ=ON \
  -DPARKWELL_BENCH=OFF "$@" >/dev/null
echo "sanitize: building ${targets[*]} (the compiler's output is in $build/build.log)"
if ! cmake --build "$build" -j "$cores" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  echo "sanitize: the build failed; the end of $build/build.log:"
  tail -n 40 "$build/build.log"
  exit 1
fi

source scripts/sanitize-env.sh

echo "sanitize: tests"
# Only the programs built above are run (CTest lists the others as not built).
ctest --test-dir "$build" -E '_NOT_BUILT' -j "$cores" --output-on-failure

echo "sanitize: one autopilot level per mode"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0
for mode in 0 1 2 3; do
  log=$data/autopilot-$mode.log
  if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/parkwell" --headless --autopilot --mode "$mode" --level 0 --vehicle 0 --data-dir "$data/$mode" \
    >"$log" 2>&1; then
    echo "sanitize: the autopilot in mode $mode failed:"
    tail -n 40 "$log"
    failed=1
  fi
done
((failed == 0))

seconds=${PARKWELL_FUZZ_SECONDS:-10}
if ((seconds > 0)); then
  echo "sanitize: each fuzzer for $seconds s"
  scripts/fuzz.sh --build="$build" --seconds="$seconds" --parallel="$cores" "${fuzzers[@]}"
fi
echo "sanitize: clean"
