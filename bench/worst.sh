#!/bin/sh
# formulacheck's costliest legal outputs, each against the tiny example test run by the same
# program: formulas at the length limit over ten statements, read out in full in the spelling a
# contestant uses ("если а, то б"), one for each operator mix tried. The mixes are chains of one
# operator, of two in turn and of all four in turn, negated leaves, implications nested to the
# right, and implications of implications; each is made and its truth table computed by
# formulas.py, and must be accepted. Each figure is the median of RUNS rounds (100 runs in a row
# each, the case and the tiny test in turn) with the fastest and slowest round; with valgrind on
# the PATH, also the instructions of one run and of the tiny test. The goal is 1.5 times the tiny
# test. With BASE_BIN set to the bin/ folder of another build, each case is also timed against
# that build's program. Last, a read-bound output: the `&` chain over statements of 237-byte
# wordings, whose reading is some 6 MB, against cat of the same file (goal 1.1).
RUNS=${RUNS:-9}
. "$(dirname "$0")/common.sh"
build_release formulacheck
checker=$BIN/formulacheck
data=$BENCH_DIR/worst
mkdir -p "$data"
example=$ROOT/examples/formula
tiny="$checker $example/input.txt $example/outputs/ok.txt $example/answer.txt"

# name formula: the cases, each within the 50,001 characters of the length limit.
python3 - >"$data/cases" <<'PY'
L = "ABCDEFGHIJ"
LIMIT = 50000  # characters: the first token and at most 50,001 after it, with room to spare

def chain(ops, leaf=lambda i: L[i % 10]):
    s, i = leaf(0), 1
    while True:
        t = s + ops[i % len(ops)] + leaf(i)
        if len(t) > LIMIT:
            return s
        s, i = t, i + 1

def nested(leaf, op):
    unit = len(leaf(0)) + len(op) + 2
    n = (LIMIT - 1) // unit
    return "".join(leaf(i) + op + "(" for i in range(n)) + "A" + ")" * n

neg = lambda i: "!" + L[i % 10]
cases = {
    "and": chain(["&"]), "or": chain(["|"]), "implies": chain(["=>"]), "equiv": chain(["<=>"]),
    "implies-negated": chain(["=>"], neg), "equiv-negated": chain(["<=>"], neg),
    "implies-equiv": chain(["=>", "<=>"]), "all-four": chain(["=>", "|", "&", "<=>"]),
    "implies-right": nested(lambda i: L[i % 10], "=>"), "implies-right-negated": nested(neg, "=>"),
}
s, i = "A=>B", 2
while len("(" + s + ")=>(" + L[i % 10] + "=>" + L[(i + 1) % 10] + ")") <= LIMIT:
    s, i = "(" + s + ")=>(" + L[i % 10] + "=>" + L[(i + 1) % 10] + ")", i + 2
cases["implications-of-implications"] = s
for name, formula in cases.items():
    print(name, formula)
PY

counted() {
  if command -v valgrind >/dev/null; then
    set -f
    valgrind --tool=callgrind --callgrind-out-file="$data/callgrind.out" "$@" 2>&1 >"$data/counted.out" |
      awk '/refs:/ { gsub(",", "", $NF); print $NF }'
    set +f
  else
    echo "-"
  fi
}
tinyCount=$(counted $tiny)
while read -r name formula; do
  [ -n "${ONLY:-}" ] && [ "$name" != "$ONLY" ] && continue
  python3 "$ROOT/bench/formulas.py" "$data" "$name" "$formula"
  run="$checker $data/input-$name.txt $data/output-$name.txt $data/answer-$name.txt"
  set -f
  if ! $run >"$data/run.out"; then echo "worst: $name is not accepted" >&2; exit 1; fi
  set +f
  bytes=$(wc -c <"$data/output-$name.txt")
  paired_times 100 "$run" "$tiny" | report_pairs "worst: $name" "tiny test" 1.5
  echo "worst: $name: output $bytes bytes, formula ${#formula} characters, instructions $(counted $run) (tiny test $tinyCount)"
  if [ -n "${BASE_BIN:-}" ]; then
    base="$BASE_BIN/formulacheck $data/input-$name.txt $data/output-$name.txt $data/answer-$name.txt"
    paired_times 100 "$run" "$base" | report_pairs "worst: $name" "BASE_BIN" -
  fi
done <"$data/cases"

# The read-bound case: wordings of 237 bytes, so that the time is the reading's bytes.
wording="$(python3 -c 'print(" ".join(["слово"] * 38) + " {} () спит")')"
python3 "$ROOT/bench/formulas.py" "$data" long "$(awk '$1 == "and" { print $2 }' "$data/cases")" "$wording"
run="$checker $data/input-long.txt $data/output-long.txt $data/answer-long.txt"
set -f
if ! $run >"$data/run.out"; then echo "worst: the long wordings are not accepted" >&2; exit 1; fi
set +f
paired_times 10 "$run" "$(command -v cat) $data/output-long.txt" | report_pairs "worst: long wordings, $(wc -c <"$data/output-long.txt") bytes" "cat" 1.1
