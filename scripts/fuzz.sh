#!/usr/bin/env bash
# Runs the libFuzzer harnesses (fuzz/) of the sanitizer build, seeded from their corpora and the shipped assets.
#
#   scripts/fuzz.sh [--seconds=N] [--parallel=N] [--build=DIR] [NAME...]
#
# NAME is template, assets, store or cli (all by default); --seconds is per fuzzer (default 600); --parallel runs
# that many at once (default 1). The build is scripts/sanitize.sh's (build-sanitize/): run that once first. New
# inputs are kept in DIR/fuzz/work/NAME/ for the next run; an input that crashes is saved in DIR/fuzz/crashes/NAME/:
# fix the fault and add the input to fuzz/corpus/NAME/, where every input runs again as a test.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
parallel=1
build=build-sanitize
names=()
for arg in "$@"; do
  case $arg in
    --seconds=*) seconds=${arg#--seconds=} ;;
    --parallel=*) parallel=${arg#--parallel=} ;;
    --build=*) build=${arg#--build=} ;;
    template | assets | store | cli) names+=("$arg") ;;
    *) echo "usage: scripts/fuzz.sh [--seconds=N] [--parallel=N] [--build=DIR] [template|assets|store|cli]..." >&2; exit 2 ;;
  esac
done
((${#names[@]})) || names=(template assets store cli)
source scripts/sanitize-env.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The fuzzers write their inputs and stores to temporary files: in memory where there is room, so the disk's
# syncing does not set the pace.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

# The shipped files each fuzzer starts from (small ones: a fuzzer mutates a short file much faster).
seed_folders() {
  case $1 in
    template) echo assets/Levels assets/Props assets/Vehicles assets/Environment assets/Showroom assets/scenes ;;
    assets) echo assets/Models assets/Materials assets/Animations ;;
    store | cli) ;;
  esac
}

run_one() {
  local name=$1
  local program=$build/fuzz/fuzz_$name
  local work=$build/fuzz/work/$name crashes=$build/fuzz/crashes/$name seeds=$build/fuzz/seeds/$name
  [[ -x $program ]] || { echo "fuzz: $program is missing: run scripts/sanitize.sh first" >&2; return 1; }
  mkdir -p "$work" "$crashes" "$seeds"
  local folder file
  for folder in $(seed_folders "$name"); do
    while IFS= read -r file; do
      cp "$file" "$seeds/$(echo "${file#assets/}" | tr / _)"
    done < <(find "$folder" -name '*.json' -size -16k)
  done
  local log=$build/fuzz/$name.log
  local status=0
  "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$name" "$seeds" >"$log" 2>&1 || status=$?
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  if ((status != 0)); then
    echo "fuzz: $name FAILED after ${runs:-?} executions; its input is in $crashes/, the report:"
    grep -v '^#' "$log" | tail -n 60
    return 1
  fi
  echo "fuzz: $name: ${runs:-0} executions in $seconds s, ${cov:-0} coverage edges, no crash"
}

pids=()
failed=0
for name in "${names[@]}"; do
  run_one "$name" &
  pids+=($!)
  if ((${#pids[@]} >= parallel)); then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
