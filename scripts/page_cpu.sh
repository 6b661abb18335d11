#!/usr/bin/env bash
# Measures what one page of KVSdemo costs while it animates: starts the program
# under its own Xvfb and window manager, clicks the page's strip link and prints
# the program's CPU (user + system, % of one core) over the given seconds.
#
#   scripts/page_cpu.sh [--bin DIR] [--seconds N] [--scale F] [--rounds N] PAGE...
#
# PAGE is a strip link's text ("Angular Gauge", "Percent", ...). Several pages
# are measured in turn, one round after another, so that their figures share
# the machine's load. Needs xvfb, openbox and xdotool.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build-release/bin"
seconds=20
scale=1
rounds=1
pages=()
while (($#)); do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --scale) scale="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    *) pages+=("$1"); shift ;;
  esac
done
((${#pages[@]})) || { echo "usage: $0 [--bin DIR] [--seconds N] [--scale F] [--rounds N] PAGE..." >&2; exit 2; }

# Tops of the strip's links in twips (the strip's frame starts 120 twips above).
declare -A top=(
  ["Korvane Software"]=495 ["ActiveX Price List"]=750 ["Fill Out Order Form"]=1005
  ["Angular Gauge"]=1875 ["Knob"]=2140 ["LED"]=2405 ["Linear Gauge"]=2670 ["Numeric LED"]=2935
  ["Odometer"]=3200 ["Percent"]=3465 ["Selector"]=3730 ["Slider"]=3995 ["Strip Chart"]=4260
  ["Toggle"]=4530 ["Aircraft Dynamics"]=5460 ["Aircraft Instruments"]=5730 ["Joystick"]=6000
  ["Moving Map"]=6270 ["Car"]=7200)

display=":$((70 + RANDOM % 20))"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
ticks_per_s=$(getconf CLK_TCK)
results=()
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for ((round = 1; round <= rounds; ++round)); do
  for page in "${pages[@]}"; do
    [[ -n "${top[$page]:-}" ]] || { echo "unknown page: $page" >&2; exit 2; }
    DISPLAY="$display" QT_SCALE_FACTOR="$scale" "$bin/KVSdemo" >/dev/null 2>&1 &
    app=$!
    win=""
    for _ in $(seq 50); do
      win=$(DISPLAY="$display" xdotool search --pid "$app" --name "Korvane" 2>/dev/null | head -n 1) && [[ -n "$win" ]] && break
      sleep 0.1
    done
    [[ -n "$win" ]] || { echo "KVSdemo showed no window" >&2; exit 1; }
    sleep 1
    x=$(awk -v s="$scale" 'BEGIN { printf "%d", 28 * s }')
    y=$(awk -v t="${top[$page]}" -v s="$scale" 'BEGIN { printf "%d", ((t - 120) / 15 + 6) * s }')
    DISPLAY="$display" xdotool mousemove --window "$win" "$x" "$y" click 1
    DISPLAY="$display" xdotool mousemove 0 0
    sleep 2
    before=$(cpu_ticks "$app")
    sleep "$seconds"
    after=$(cpu_ticks "$app")
    pct=$(awk -v d=$((after - before)) -v hz="$ticks_per_s" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }')
    printf 'round %d  %-22s %5.2f %%\n' "$round" "$page" "$pct"
    results+=("$page	$pct")
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  done
done

# Over several rounds: each page's mean, least and most.
if ((rounds > 1)); then
  printf '%s\n' "${results[@]}" | awk -F'\t' '
    { n[$1]++; sum[$1] += $2; if (!($1 in lo) || $2 < lo[$1]) lo[$1] = $2; if ($2 > hi[$1]) hi[$1] = $2; order[$1] = order[$1] ? order[$1] : ++k }
    END { for (p in n) line[order[p]] = sprintf("%-22s mean %5.2f %%  least %5.2f  most %5.2f  (%d rounds)", p, sum[p] / n[p], lo[p], hi[p], n[p])
          for (i = 1; i <= k; ++i) print line[i] }'
fi
