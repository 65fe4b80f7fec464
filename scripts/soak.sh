#!/usr/bin/env bash
# A soak of the built game (not part of the test command): many headless autopilot runs across every mode, level
# and vehicle in parallel, then one long windowed run under a virtual display. It reports failures, hangs and the
# memory of each, and the windowed run's memory curve.
#
#   scripts/soak.sh [--runs=N] [--parallel=N] [--timeout=S] [--window-seconds=S] [--build=DIR]
#
# Defaults: 300 runs, half the cores, 600 s before a run counts as hung, a 600 s windowed run (0 skips it).
# Each run gets a data folder of its own; the logs of failed and hung runs are kept in the folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=300
parallel=$(( $(nproc 2>/dev/null || echo 2) / 2 ))
((parallel > 0)) || parallel=1
timeout=600
window=600
build=build
for arg in "$@"; do
  case $arg in
    --runs=*) runs=${arg#--runs=} ;;
    --parallel=*) parallel=${arg#--parallel=} ;;
    --timeout=*) timeout=${arg#--timeout=} ;;
    --window-seconds=*) window=${arg#--window-seconds=} ;;
    --build=*) build=${arg#--build=} ;;
    *) echo "usage: scripts/soak.sh [--runs=N] [--parallel=N] [--timeout=S] [--window-seconds=S] [--build=DIR]" >&2
       exit 2 ;;
  esac
done
game=$build/parkwell
[[ -x $game ]] || { echo "soak: $game is missing: build the game first (scripts/setup.sh)" >&2; exit 2; }
out=$(mktemp -d "${TMPDIR:-/tmp}/parkwell-soak.XXXXXX")
echo "soak: $runs autopilot runs, $parallel at a time, logs in $out"

count() { ls assets/"$1" 2>/dev/null | grep -c "^$2_[0-9]*\.json$" || true; }
vehicles=$(count Vehicles Vehicle)
# Every (mode, level) the autopilot can be given; the traffic mode's career challenges count as its levels.
plays=()
for pair in "0 EasyParking" "1 HardParking" "2 CityCargo" "3 CareerLevels"; do
  read -r mode folder <<<"$pair"
  n=$(count "Levels/$folder" Level)
  for ((level = 0; level < n; level++)); do plays+=("$mode $level"); done
done
((${#plays[@]} && vehicles)) || { echo "soak: no levels or vehicles found under assets/" >&2; exit 2; }

# One run: prints "<status> <seconds> <peak KiB> <mode> <level> <vehicle>"; status is won, failed (exit code) or hung.
one_run() {
  local i=$1 mode level vehicle
  read -r mode level <<<"${plays[i % ${#plays[@]}]}"
  vehicle=$(( (i / ${#plays[@]} + i) % vehicles ))
  local dir=$out/run-$i start end code=0
  mkdir -p "$dir"
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 "$timeout" /usr/bin/time -f '%M' -o "$dir/peak" \
    "$game" --headless --autopilot --mode "$mode" --level "$level" --vehicle "$vehicle" --seed "$i" \
    --data-dir "$dir/data" >"$dir/log" 2>&1 || code=$?
  end=$(date +%s.%N)
  local status=won
  if ((code == 124 || code == 137)); then status=hung; elif ((code != 0)); then status="failed($code)"; fi
  local peak
  peak=$(tail -1 "$dir/peak" 2>/dev/null | grep -o '^[0-9]*$' || echo 0)
  [[ $status == won ]] && rm -rf "$dir"
  printf '%s %.1f %s %s %s %s\n' "$status" "$(echo "$end - $start" | bc)" "${peak:-0}" "$mode" "$level" "$vehicle"
}
export -f one_run
export out game timeout vehicles
plays_text=$(printf '%s\n' "${plays[@]}")
export plays_text

results=$out/results.txt
seq 0 $((runs - 1)) | xargs -P "$parallel" -I{} bash -c 'mapfile -t plays <<<"$plays_text"; one_run {}' >"$results"

won=$(grep -c '^won ' "$results" || true)
hung=$(grep -c '^hung ' "$results" || true)
failed=$(grep -c '^failed' "$results" || true)
echo "soak: $won won, $failed failed, $hung hung of $(wc -l <"$results") runs"
awk '{ s += $2; if ($2 > m) m = $2 } END { printf "soak: run time %.1f s mean, %.1f s longest\n", s / NR, m }' "$results"
sort -n -k3 "$results" | awk '{ p[NR] = $3 } END {
  printf "soak: peak memory of a run %d MiB lowest, %d MiB median, %d MiB highest\n",
         p[1] / 1024, p[int((NR + 1) / 2)] / 1024, p[NR] / 1024 }'
for mode in 0 1 2 3; do
  awk -v m="$mode" '$4 == m { n++; if ($1 == "won") w++; p += $3 } END {
    if (n) printf "soak:   mode %d: %d of %d won, peak memory %d MiB mean\n", m, w, n, p / n / 1024 }' "$results"
done
{ grep -v '^won ' "$results" || true; } | while read -r status seconds peak mode level vehicle; do
  echo "soak: $status: --mode $mode --level $level --vehicle $vehicle (${seconds} s), log in $out/run-*/log"
done

if ((window > 0)); then
  echo "soak: a windowed run of the open world for $window s, memory every 10 s"
  frames=$((window * 60))
  curve=$out/window-memory.txt
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --mode 3 --level 0 --frames "$frames" \
    --screenshot "$out/window-last.png" --data-dir "$out/window-data" >"$out/window.log" 2>&1 &
  runner=$!
  # xvfb-run starts the game as a child of its own; follow the game itself.
  pid=
  for _ in $(seq 100); do
    for p in $(pgrep -f -- "--screenshot $out/window-last.png" || true); do
      [[ $(cat "/proc/$p/comm" 2>/dev/null) == parkwell ]] && pid=$p
    done
    [[ -n $pid ]] && break
    sleep 0.2
  done
  start=$(date +%s)
  while kill -0 "$runner" 2>/dev/null; do
    if [[ -n $pid ]] && rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null); then
      echo "$(( $(date +%s) - start )) $rss" >>"$curve"
    fi
    sleep 10
  done
  code=0
  wait "$runner" || code=$?
  echo "soak: the windowed run ended with exit code $code ($(tail -1 "$out/window.log"))"
  if [[ -s $curve ]]; then
    awk 'NR == 1 { first = $2 } { last = $2; if ($2 > m) m = $2; printf "soak:   %5d s %6d MiB\n", $1, $2 / 1024 }
         END { printf "soak: windowed memory %d MiB at start, %d MiB at the end, %d MiB highest\n",
               first / 1024, last / 1024, m / 1024 }' "$curve"
  fi
fi
((failed == 0 && hung == 0))
