#!/bin/sh
# The one-file sources against the CMake build: each checker compiled from bin/<checker>-single.cpp
# exactly as a system that compiles checkers does (g++ -std=c++20 -O2 FILE), timed in turn with the
# release program on the same case: the factor example's solution followed by 1 GiB of blank lines,
# formulacheck's all-passed output followed by 1 GiB of extra lines, the worst legal formula
# outputs of formula.sh and worst.sh; and each checker's tiny example test against a one-line C++
# program built the same way (oneline.cpp), the floor for a dynamically linked program. The data
# are those that factor.sh, formula.sh and worst.sh make in BENCH_DIR: run them first (bench/run
# does).
. "$(dirname "$0")/common.sh"
build_release factorcheck formulacheck factorcheck_single formulacheck_single
single=$BENCH_DIR/single
mkdir -p "$single"
for c in factorcheck formulacheck; do
  if [ ! -x "$single/$c" ] || [ "$BIN/$c-single.cpp" -nt "$single/$c" ]; then
    g++ -std=c++20 -O2 "$BIN/$c-single.cpp" -o "$single/$c"
  fi
done

factorTail=$BENCH_DIR/factor-blank-1g.txt
formula=$BENCH_DIR/formula
for f in "$factorTail" "$formula/output-ok-1g.txt" "$formula/output-boys.txt"; do
  if [ ! -f "$f" ]; then
    echo "single: $f is missing: run bench/factor.sh and bench/formula.sh first" >&2
    exit 1
  fi
done

# Both programs must give the verdict the case is meant to have, or the timings mean nothing.
expect() {
  for program in "$single/$1" "$BIN/$1"; do
    code=0
    "$program" "$3" "$4" "$5" >/dev/null || code=$?
    if [ "$code" -ne "$2" ]; then echo "single: $program on $4 gave exit $code, expected $2" >&2; exit 1; fi
  done
}
example=$ROOT/examples/factor
expect factorcheck 0 "$example/input.txt" "$factorTail" "$example/answer.txt"
expect formulacheck 0 "$formula/input.txt" "$formula/output-ok-1g.txt" "$formula/answer-deep.txt"
expect formulacheck 0 "$formula/input-boys.txt" "$formula/output-boys.txt" "$formula/answer-boys.txt"

# One figure: the one-file program's time against the release program's, round by round.
# Arguments: the name, back-to-back runs a timing, the checker, its three files.
compare() {
  paired_times "$2" "$single/$3 $4 $5 $6" "$BIN/$3 $4 $5 $6" | report_pairs "$1" "CMake build" 1.05
}
compare "single: factor, 1 GiB blank tail" 1 factorcheck \
  "$example/input.txt" "$factorTail" "$example/answer.txt"
compare "single: formula, 1 GiB tail" 1 formulacheck \
  "$formula/input.txt" "$formula/output-ok-1g.txt" "$formula/answer-deep.txt"
compare "single: formula, worst legal output" 20 formulacheck \
  "$formula/input-boys.txt" "$formula/output-boys.txt" "$formula/answer-boys.txt"
worst=$BENCH_DIR/worst
for name in implies all-four implies-right; do
  [ -f "$worst/output-$name.txt" ] || continue
  expect formulacheck 0 "$worst/input-$name.txt" "$worst/output-$name.txt" "$worst/answer-$name.txt"
  compare "single: formula, worst output: $name" 20 formulacheck \
    "$worst/input-$name.txt" "$worst/output-$name.txt" "$worst/answer-$name.txt"
done

oneline=$single/oneline-cpp
if [ ! -x "$oneline" ] || [ "$ROOT/bench/oneline.cpp" -nt "$oneline" ]; then
  g++ -std=c++20 -O2 "$ROOT/bench/oneline.cpp" -o "$oneline"
fi
for problem in factor formula; do
  dir=$ROOT/examples/$problem
  expect ${problem}check 0 "$dir/input.txt" "$dir/outputs/ok.txt" "$dir/answer.txt"
  paired_times 300 "$single/${problem}check $dir/input.txt $dir/outputs/ok.txt $dir/answer.txt" "$oneline" |
    report_pairs "single: $problem, tiny test" "one-line C++" 1.05
done
