#!/usr/bin/env bash
# Times a cold build (program and tests, no ccache) in a temporary folder, pinned to CORES cores
# (default 2): prints wall time, CPU time, the time spent compiling, linking and in moc, and the
# slowest steps (SLOWEST=20).
#   [TARGET=Ferolt] scripts/build-time.sh [CORES] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
CORES=${1:-2}
shift || true
FIRST=$(( $(nproc) > CORES ? $(nproc) - CORES : 0 ))
CPUS="$FIRST-$(( FIRST + CORES - 1 ))"
DIR=$(mktemp -d /tmp/ferolt-build-time.XXXXXX)
trap 'rm -rf "$DIR"' EXIT
export CCACHE_DISABLE=1
cmake -S . -B "$DIR" -G Ninja "$@" >/dev/null
LOAD=$(cut -d' ' -f1-3 /proc/loadavg)
START=$(date +%s)
# The children's CPU time is what the build cost, whatever else the machine does meanwhile.
/usr/bin/time -f "%U %S" -o "$DIR/cpu.txt" taskset -c "$CPUS" cmake --build "$DIR" --parallel "$CORES" ${TARGET:+--target $TARGET} >/dev/null
END=$(date +%s)
read -r CPU_USER CPU_SYS < "$DIR/cpu.txt"
WALL=$(( END - START ))
printf 'cores %s (cpus %s), steps %s\n' "$CORES" "$CPUS" "$(grep -v '^#' "$DIR/.ninja_log" | awk '!seen[$1 " " $2 " " $5]++' | wc -l)"
printf 'wall %dm%02ds, cpu %s min (user %s s, sys %s s), machine load before %s, after %s\n' $(( WALL / 60 )) $(( WALL % 60 )) \
  "$(awk -v u="$CPU_USER" -v s="$CPU_SYS" 'BEGIN { printf "%.1f", (u + s) / 60 }')" "$CPU_USER" "$CPU_SYS" "$LOAD" "$(cut -d' ' -f1-3 /proc/loadavg)"
# Where the time went: compiling, linking, moc and the rest (seconds of the steps, summed; a step
# with several outputs has a log line for each, counted once).
grep -v '^#' "$DIR/.ninja_log" | awk '!seen[$1 " " $2 " " $5]++ { t = ($2 - $1) / 1000; k = "other"
  if ($4 ~ /_autogen\/mocs_compilation\.cpp\.o$/) k = "compile moc output"
  else if ($4 ~ /\.(o|gch)$/) k = "compile"
  else if ($4 ~ /\.a$/ || $4 ~ /(^|\/)(tests|bin)\//) k = "link"
  else if ($4 ~ /_autogen/) k = "moc/uic"
  s[k] += t } END { for (k in s) printf "%8.1f s  %s\n", s[k], k }' | sort -rn
echo "slowest steps (s):"
grep -v '^#' "$DIR/.ninja_log" | awk '!seen[$1 " " $2 " " $5]++ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' | sort -rn | head -"${SLOWEST:-20}"
