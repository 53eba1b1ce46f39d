#!/bin/sh
# The library's own figures, on both programs: start-up and a verdict on the tiny example tests,
# against a static one-line C program and against the floor (a static program with no C library
# that only exits); and a valid output followed by 1 GiB of blank lines, against cat of the same
# file into /dev/null and against a plain loop of 128 KiB read() calls; and the same tail read
# under --encoding=utf-8, against cat and against the CP866 run. Every figure is the median of
# RUNS rounds, with the fastest and slowest round beside it.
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

# The example test with its files converted to UTF-8, made once: the call's arguments.
utf8_example() {
  dir=$BENCH_DIR/frame-$1-utf8
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir.part"
    for f in input.txt answer.txt outputs/ok.txt; do
      iconv -f CP866 -t UTF-8 "$ROOT/examples/$1/$f" >"$dir.part/$(basename "$f")"
    done
    mv "$dir.part" "$dir"
  fi
  echo "$dir/input.txt $dir/ok.txt $dir/answer.txt"
}

# The valid output followed by 1 GiB of blank lines, made once under the given name.
blank_tail() {
  if [ ! -f "$2" ]; then
    cp "$1" "$2.part"
    append_blank_mib "$2.part" 1024
    mv "$2.part" "$2"
  fi
}

for program in factor formula; do
  set -- $(example $program)
  tail=$BENCH_DIR/frame-$program-blank-1024.txt
  blank_tail "$2" "$tail"
  run="$BIN/${program}check $1 $tail $3"
  expect_ok "$run"
  paired_times 1 "$run" "$cat $tail" | report_pairs "tail: $program, 1 GiB of blank lines" "cat" 1.2
  paired_times 1 "$run" "$(read_loop) $tail" |
    report_pairs "tail: $program, 1 GiB of blank lines" "read() loop" -
  set -f
  echo "tail: $program, peak memory over 1 GiB: $(peak_kib $run) KiB"
  set +f

  # The same under --encoding=utf-8, its files in UTF-8 (the same bytes where they are ASCII).
  set -- $(utf8_example $program)
  utf8Tail=$tail
  if ! cmp -s "$2" "$ROOT/examples/$program/outputs/ok.txt"; then
    utf8Tail=$BENCH_DIR/frame-$program-blank-1024-utf8.txt
    blank_tail "$2" "$utf8Tail"
  fi
  utf8Run="$BIN/${program}check --encoding=utf-8 $1 $utf8Tail $3"
  expect_ok "$utf8Run"
  paired_times 1 "$utf8Run" "$cat $utf8Tail" | report_pairs "tail: $program, 1 GiB of blanks, utf-8" "cat" 1.2
  paired_times 1 "$utf8Run" "$run" | report_pairs "tail: $program, 1 GiB of blanks, utf-8" "cp866" -
done
