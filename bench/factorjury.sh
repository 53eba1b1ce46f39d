#!/bin/sh
# factorjury's figures: the time to solve every test of factorcheck's end-to-end tables and
# benchmarks, the largest of thousands of solutions included, each against a goal of one second,
# with the static one-line program measured beside it; each answer is judged with factorcheck.
. "$(dirname "$0")/common.sh"
build_release factorjury factorcheck
jury=$BIN/factorjury
checker=$BIN/factorcheck
dir=$BENCH_DIR/factorjury
mkdir -p "$dir"

# The sums of c (1 + x + ... + x^(n1-1)) (1 + x + ... + x^(n2-1)) after z zero columns.
# Arguments: the file, z, c, n1, n2.
interval_sums() {
  python3 -c '
import sys
z, c, n1, n2 = map(int, sys.argv[2:])
sums = [0] * (n1 + n2 - 1)
for i in range(n1):
    for j in range(n2):
        sums[i + j] += c
open(sys.argv[1], "w").write(" ".join(map(str, [0] * z + sums)) + "\r\n")
' "$@"
}

ones=$(python3 -c 'print("1" * 100)')
nines=$(python3 -c 'print("9" * 100)')
"$jury" sums 12 34 >"$dir/sample-in.txt"
"$jury" sums 11 101 >"$dir/1111-in.txt"
"$jury" sums "$ones" 12 >"$dir/ones100-in.txt"
"$jury" sums "$nines" 99 >"$dir/nines100-in.txt"
interval_sums "$dir/typical-in.txt" 0 2 6 10
interval_sums "$dir/interval36x60-in.txt" 0 1 36 60
interval_sums "$dir/many4141-in.txt" 0 4 36 60
interval_sums "$dir/zeros101-in.txt" 30 4 36 36

base=$(best_time_repeated 100 "$(oneline)")
for name in sample 1111 ones100 nines100 typical interval36x60 many4141 zeros101; do
  in=$dir/$name-in.txt
  "$jury" solve "$in" "$dir/$name-ans.txt" "$dir/$name-out.txt"
  count=$(head -n 1 "$dir/$name-ans.txt" | tr -d '\r')
  verdict=$({ "$checker" "$in" "$dir/$name-out.txt" "$dir/$name-ans.txt" || true; } | tr -d '\r')
  t=$(best_time "$jury" solve "$in" "$dir/$name-ans.txt" "$dir/$name-out.txt")
  awk -v name="factorjury: $name, $count solutions" -v t="$t" -v base="$base" -v verdict="$verdict" 'BEGIN {
    printf "%-42s %8.4f s  one-line program %8.4f s  ratio %7.1f  (goal <= 1 s) %s  verdict: %s\n",
      name, t, base, t / base, (t <= 1 ? "met" : "NOT MET"), verdict
  }'
done
