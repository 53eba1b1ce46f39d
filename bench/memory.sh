#!/bin/sh
# Limits that hold whatever the output's size: the peak memory of each program on outputs of 1 GiB
# (goal: under 16 MiB), and the time on 1 GiB against the time on 256 MiB of the same kind (goal:
# about 4, linear; an output that ends the check at its 256th byte costs the same at any size).
# Then the address space that a tiny test of each program and a formula nested 12,000 levels deep
# need, against the 2 MiB limit under which the end-to-end tests expect the deep formula to fail.
. "$(dirname "$0")/common.sh"
build_release factorcheck formulacheck
factor=$ROOT/examples/factor
formula=$ROOT/examples/formula

# SIZE MiB of text lines that are not blank, appended to the given file.
append_text_mib() {
  python3 -c "
import sys
block = (b'extra line, never judged: 0123456789 abcdefghij\r\n' * 30000)[:1 << 20]
with open(sys.argv[1], 'ab') as f:
    for _ in range(int(sys.argv[2])):
        f.write(block)
" "$1" "$2"
}

# SIZE MiB of one digit, with no line end: a single line that holds no blank.
digits_mib() {
  head -c $(($2 << 20)) /dev/zero | tr '\0' '7' >"$1"
}

# The outputs, made once (each under a temporary name until complete): a valid solution and then
# blank lines; one long line; an all-passed formula output and then lines of text.
for mib in 256 1024; do
  f=$BENCH_DIR/memory-factor-blank-$mib.txt
  [ -f "$f" ] || { cp "$factor/outputs/ok.txt" "$f.part"; append_blank_mib "$f.part" "$mib"; mv "$f.part" "$f"; }
  f=$BENCH_DIR/memory-factor-line-$mib.txt
  [ -f "$f" ] || { digits_mib "$f.part" "$mib"; mv "$f.part" "$f"; }
  f=$BENCH_DIR/memory-formula-extra-$mib.txt
  [ -f "$f" ] || { cp "$formula/outputs/ok.txt" "$f.part"; append_text_mib "$f.part" "$mib"; mv "$f.part" "$f"; }
done

# The program and the example test's jury files for a kind of output: factor or formula.
use() {
  checker=$BIN/$1check
  case $1 in factor) dir=$factor;; *) dir=$formula;; esac
}

# Stops the benchmark unless the program gives the expected exit code on the output: a timing of
# the wrong verdict means nothing. Arguments: the kind, the output, the exit code.
expect() {
  use "$1"
  code=0
  "$checker" "$dir/input.txt" "$2" "$dir/answer.txt" >/dev/null || code=$?
  if [ "$code" -ne "$3" ]; then echo "memory: $1check on $2 gave exit $code, expected $3" >&2; exit 1; fi
}

# Prints the peak memory of the 1 GiB and of the 256 MiB run, against 16 MiB. Arguments: the
# figure's name, the kind, the outputs' name.
report_peak() {
  use "$2"
  big=$(peak_kib "$checker" "$dir/input.txt" "$BENCH_DIR/memory-$3-1024.txt" "$dir/answer.txt")
  small=$(peak_kib "$checker" "$dir/input.txt" "$BENCH_DIR/memory-$3-256.txt" "$dir/answer.txt")
  awk -v name="$1" -v big="$big" -v small="$small" 'BEGIN {
    printf "%-52s %9d KiB  %-22s %9d KiB  (goal < 16384 KiB) %s\n", name, big, "256 MiB", small,
      (big < 16384 ? "met" : "NOT MET")
  }'
}

# Prints the time of the 1 GiB run against the 256 MiB run. The last argument is the goal: linear
# (a ratio of 4, within 20%, or below it where fixed costs weigh) or bounded (a ratio of at most 4,
# within the same margin: the run ends early at any size).
report_time() {
  use "$2"
  big=$(best_time "$checker" "$dir/input.txt" "$BENCH_DIR/memory-$3-1024.txt" "$dir/answer.txt")
  small=$(best_time "$checker" "$dir/input.txt" "$BENCH_DIR/memory-$3-256.txt" "$dir/answer.txt")
  awk -v name="$1" -v big="$big" -v small="$small" -v goal="$4" 'BEGIN {
    r = small > 0 ? big / small : 0
    met = r <= 4.8
    printf "%-52s %9.4f s  %-22s %9.4f s  ratio %5.2f  (goal %s) %s\n", name, big, "256 MiB",
      small, r, (goal == "linear" ? "<= 4, linear" : "<= 4"), (met ? "met" : "NOT MET")
  }'
}

for mib in 256 1024; do
  expect factor "$BENCH_DIR/memory-factor-blank-$mib.txt" 0
  expect factor "$BENCH_DIR/memory-factor-line-$mib.txt" 2
  expect formula "$BENCH_DIR/memory-formula-extra-$mib.txt" 0
done

report_peak "memory: factor, solution + 1 GiB of blank lines" factor factor-blank
report_peak "memory: factor, one line of 1 GiB" factor factor-line
report_peak "memory: formula, all passed + 1 GiB of text lines" formula formula-extra
report_time "time: factor, solution + 1 GiB of blank lines" factor factor-blank linear
report_time "time: factor, one line of 1 GiB (PE at byte 256)" factor factor-line bounded
report_time "time: formula, all passed + 1 GiB of text lines" formula formula-extra linear

# The smallest address-space limit, to 16 KiB, under which the command still ends with the exit
# code given first. Arguments: the exit code, the command.
address_space_kib() {
  expected=$1
  shift
  lo=256
  hi=65536
  while [ $((hi - lo)) -gt 16 ]; do
    mid=$(((lo + hi) / 2))
    code=0
    prlimit --as=$((mid * 1024)) "$@" >/dev/null 2>&1 || code=$?
    if [ "$code" -eq "$expected" ]; then hi=$mid; else lo=$mid; fi
  done
  echo "$hi"
}

deep=$BENCH_DIR/memory-deep
mkdir -p "$deep"
python3 - "$deep" <<'PY'
import sys
d = sys.argv[1]
letters = "ABCDEFGHIJ"
words = ["альфа", "бета", "гамма", "дельта", "эпсилон", "дзета", "эта", "тета", "йота", "каппа"]
def write(name, text):
    with open(f"{d}/{name}", "wb") as f:
        f.write(text.encode("cp866"))
write("input.txt", "Утверждения\r\n" + "".join(f"{l} {w}\r\n" for l, w in zip(letters, words)))
write("answer.txt", "10\r\nДа\r\n" + "".join(" ".join(["0"] * 32) + "\r\n" for _ in range(32)))
formula = "".join(letters[i % 10] + ("&(" if i % 2 == 0 else "|(") for i in range(12000))
write("output.txt", "Нет\r\n" + formula + "A" + ")" * 12000 + "\r\n")
PY

# Prints one figure: the address space the command needs. Arguments: the figure's name, the exit
# code, the command.
report_address_space() {
  name=$1
  shift
  printf "%-52s %9d KiB  (the tests' limit: 2048 KiB)\n" "address space: $name" "$(address_space_kib "$@")"
}

use factor
report_address_space "factor, tiny test" 0 "$checker" "$dir/input.txt" "$dir/outputs/ok.txt" "$dir/answer.txt"
use formula
report_address_space "formula, tiny test" 0 "$checker" "$dir/input.txt" "$dir/outputs/ok.txt" "$dir/answer.txt"
report_address_space "formula, nested 12,000 levels deep" 1 "$checker" "$deep/input.txt" "$deep/output.txt" \
  "$deep/answer.txt"
