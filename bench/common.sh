# Shared by the benchmarks: timing by the best of several runs, the baselines measured in the
# same run, and ratio lines. Source it; BENCH_DIR (default /tmp/checkers-bench) holds the data,
# BIN (default build/bin) the programs.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${BIN:-$ROOT/build/bin}
BENCH_DIR=${BENCH_DIR:-/tmp/checkers-bench}
RUNS=${RUNS:-5}
mkdir -p "$BENCH_DIR"

# Builds the given release targets unless BIN was given.
build_release() {
  if [ "$BIN" = "$ROOT/build/bin" ]; then
    (cd "$ROOT" && cmake --preset release >/dev/null && cmake --build --preset release --target "$@" >/dev/null)
  fi
}

# The static one-line program, built once.
oneline() {
  if [ ! -x "$BENCH_DIR/oneline" ]; then
    cc -O2 -static -o "$BENCH_DIR/oneline" "$ROOT/bench/oneline.c"
  fi
  echo "$BENCH_DIR/oneline"
}

# Best wall time in seconds of RUNS runs of the command, its output thrown away.
best_time() {
  best=""
  i=0
  while [ $i -lt "$RUNS" ]; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    t=$((end - start))
    if [ -z "$best" ] || [ $t -lt "$best" ]; then best=$t; fi
    i=$((i + 1))
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

# Best wall time of REPEAT back-to-back runs of a short command, per run: start-up costs too little
# to time one run at a time.
best_time_repeated() {
  repeat=$1
  shift
  best=""
  i=0
  while [ $i -lt "$RUNS" ]; do
    start=$(date +%s%N)
    j=0
    while [ $j -lt "$repeat" ]; do
      "$@" >/dev/null 2>&1 || true
      j=$((j + 1))
    done
    end=$(date +%s%N)
    t=$((end - start))
    if [ -z "$best" ] || [ $t -lt "$best" ]; then best=$t; fi
    i=$((i + 1))
  done
  awk -v ns="$best" -v r="$repeat" 'BEGIN { printf "%.6f", ns / 1e9 / r }'
}

# Peak resident memory in KiB of one run of the command.
peak_kib() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}

# Prints one figure: name, the measured time, the baseline's, their ratio and the goal.
report() {
  awk -v name="$1" -v t="$2" -v base="$3" -v basename="$4" -v goal="$5" 'BEGIN {
    r = base > 0 ? t / base : 0
    printf "%-52s %9.4f s  %-22s %9.4f s  ratio %5.2f  (goal <= %s) %s\n", name, t, basename, base, r, goal,
      (r <= goal ? "met" : "NOT MET")
  }'
}

# A file of SIZE MiB made of blank lines (CR LF and LF), appended to the given file.
append_blank_mib() {
  file=$1
  mib=$2
  python3 -c "
import sys
block = (b'\r\n' * 200 + b'\n' * 112 + b'  \t' * 4 + b'\r\n' * 150)
block = (block * (1 << 20))[:1 << 20]
with open(sys.argv[1], 'ab') as f:
    for _ in range(int(sys.argv[2])):
        f.write(block)
" "$file" "$mib"
}
