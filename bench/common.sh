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

# The start-up floor: a static program with no C library that only exits, built once.
floor_program() {
  if [ ! -x "$BENCH_DIR/floor" ]; then
    cc -O2 -static -nostdlib -o "$BENCH_DIR/floor" "$ROOT/bench/floor.c"
  fi
  echo "$BENCH_DIR/floor"
}

# A plain loop of 128 KiB read() calls over a file, built once.
read_loop() {
  if [ ! -x "$BENCH_DIR/readloop" ]; then
    cc -O2 -static -o "$BENCH_DIR/readloop" "$ROOT/bench/readloop.c"
  fi
  echo "$BENCH_DIR/readloop"
}

# Runs a program COUNT times in a row without a shell between, built once.
spawner() {
  if [ ! -x "$BENCH_DIR/spawn" ]; then
    cc -O2 -o "$BENCH_DIR/spawn" "$ROOT/bench/spawn.c"
  fi
  echo "$BENCH_DIR/spawn"
}

# Wall time in seconds of one run of the command, its output thrown away; with REPEAT above 1,
# of one run among REPEAT in a row (the program then needs its full path).
run_time() {
  repeat=$1
  shift
  if [ "$repeat" -gt 1 ]; then
    "$(spawner)" "$repeat" "$@"
    return
  fi
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.9f\n", ns / 1e9 }'
}

# RUNS rounds of two commands in turn (A B A B ...), so that a drift of the machine's speed
# touches both alike: one line "a b" a round, in seconds a run. Each command is one string, split
# into words as the shell splits them.
paired_times() {
  repeat=$1
  set -f
  i=0
  while [ $i -lt "$RUNS" ]; do
    echo "$(run_time "$repeat" $2) $(run_time "$repeat" $3)"
    i=$((i + 1))
  done
  set +f
}

# Reads the lines of paired_times and prints one figure: the command's time and the baseline's,
# and their ratio taken round by round, each as the median with the minimum and maximum beside
# it; the goal is met when the median ratio is within it ("-": for information, no goal).
report_pairs() {
  awk -v name="$1" -v basename="$2" -v goal="$3" '
    function sort(v, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    }
    function median(v, n) { return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
    function spread(v, n, scale) {
      sort(v, n)
      return sprintf("%8.3f (%.3f..%.3f)", median(v, n) * scale, v[1] * scale, v[n] * scale)
    }
    { n++; a[n] = $1; b[n] = $2; r[n] = $2 > 0 ? $1 / $2 : 0 }
    END {
      ta = spread(a, n, 1000); tb = spread(b, n, 1000); tr = spread(r, n, 1)
      verdict = goal == "-" ? "" : sprintf("(goal <= %s) %s", goal, median(r, n) <= goal ? "met" : "NOT MET")
      printf "%-44s %s ms  %-16s %s ms  ratio %s %s\n", name, ta, basename, tb, tr, verdict
    }'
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
