#!/bin/sh
# The library's own figures, through the static test driver: SeekEnd over 1 GiB of blank lines
# against cat of the same file, and start-up plus a verdict on a tiny test against a static
# program that prints one line.
. "$(dirname "$0")/common.sh"
build_release framedriver_strict
driver=$BIN/framedriver_strict

blank=$BENCH_DIR/blank-1g.txt
if [ ! -f "$blank" ]; then : >"$blank"; append_blank_mib "$blank" 1024; fi
: >"$BENCH_DIR/empty.txt"
echo 7 >"$BENCH_DIR/tiny.txt"

t=$(best_time "$driver" "$BENCH_DIR/empty.txt" "$blank" "$BENCH_DIR/empty.txt")
base=$(best_time cat "$blank")
report "frame: SeekEnd over 1 GiB of blank lines" "$t" "$base" "cat" 1.5

t=$(best_time_repeated 300 "$driver" "$BENCH_DIR/tiny.txt" "$BENCH_DIR/empty.txt" "$BENCH_DIR/tiny.txt")
base=$(best_time_repeated 300 "$(oneline)")
report "frame: start-up and a verdict on a tiny test" "$t" "$base" "one-line program" 1.3

echo "frame: peak memory over 1 GiB: $(peak_kib "$driver" "$BENCH_DIR/empty.txt" "$blank" "$BENCH_DIR/empty.txt") KiB"
