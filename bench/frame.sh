#!/bin/sh
# The library's own figures, on both programs: start-up and a verdict on the tiny example tests,
# against a static one-line C program and against the floor (a static program with no C library
# that only exits); and a valid output followed by 1 GiB of blank lines, against cat of the same
# file into /dev/null and against a plain loop of 128 KiB read() calls. Every figure is the
# median of RUNS rounds, with the fastest and slowest round beside it.
RUNS=${RUNS:-11}
. "$(dirname "$0")/common.sh"
build_release factorcheck formulacheck

# The example test of a program: its input, its valid output and its answer.
example() {
  dir=$ROOT/examples/$1
  echo "$dir/input.txt $dir/outputs/ok.txt $dir/answer.txt"
}

# Stops the benchmark unless the command ends with exit 0: a timing of the wrong verdict means
# nothing. The command is one string, split into words.
expect_ok() {
  set -f
  if ! $1 >/dev/null; then echo "frame: $1 did not give ok" >&2; exit 1; fi
  set +f
}

cat=$(command -v cat)
for program in factor formula; do
  checker=$BIN/${program}check
  tiny="$checker $(example $program)"
  expect_ok "$tiny"
  paired_times 300 "$tiny" "$(oneline)" |
    report_pairs "start-up: $program, tiny test" "one-line program" 1.1
  paired_times 300 "$tiny" "$(floor_program)" |
    report_pairs "start-up: $program, tiny test" "no-library floor" -
done

for program in factor formula; do
  tail=$BENCH_DIR/frame-$program-blank-1024.txt
  if [ ! -f "$tail" ]; then
    cp "$ROOT/examples/$program/outputs/ok.txt" "$tail.part"
    append_blank_mib "$tail.part" 1024
    mv "$tail.part" "$tail"
  fi
  dir=$ROOT/examples/$program
  run="$BIN/${program}check $dir/input.txt $tail $dir/answer.txt"
  expect_ok "$run"
  paired_times 1 "$run" "$cat $tail" | report_pairs "tail: $program, 1 GiB of blank lines" "cat" 1.2
  paired_times 1 "$run" "$(read_loop) $tail" |
    report_pairs "tail: $program, 1 GiB of blank lines" "read() loop" -
  set -f
  echo "tail: $program, peak memory over 1 GiB: $(peak_kib $run) KiB"
  set +f
done
