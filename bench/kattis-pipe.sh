#!/bin/sh
# formulacheck's temporary disk under kattis when the output comes through a pipe: the largest
# size that its kept copy of standard input reaches, for an output whose three lines are followed
# by 1 GiB of blank lines (GIB to change the size), once with the first try of the first line
# passing and once with the second try (the output read again from its start). The kept copy is
# an unlinked file in TMPDIR, so its size is read from the program's open files while it runs.
. "$(dirname "$0")/common.sh"
build_release formulacheck
checker=$BIN/formulacheck
data=$BENCH_DIR/kattis-pipe
GIB=${GIB:-1}
rm -rf "$data"
mkdir -p "$data/tmp" "$data/fb"

python3 - "$data" <<'PY'
import sys
d = sys.argv[1]
def write(name, text):
    with open(f"{d}/{name}", "wb") as f:
        f.write(text.encode("cp866"))
write("input.txt", "Утверждения\r\nA идет дождь\r\nB дует ветер\r\n")
write("answer-first.txt", "2\r\nДа\r\n0 0 0 1\r\n")
write("answer-second.txt", "2\r\n*Да\r\n0 0 0 1\r\n")
write("head.txt", "Да\r\nA&B\r\nидет дождь и дует ветер\r\n")
PY

# The output's head, then GIB GiB of blank lines, on standard output.
output() {
  python3 -c "
import sys
out = sys.stdout.buffer
out.write(open(sys.argv[1], 'rb').read())
block = b'\r\n' * (1 << 19)
for _ in range(int(sys.argv[2]) * 1024):
    out.write(block)
" "$data/head.txt" "$GIB"
}

# The largest size, in bytes, of a file of the folder that the process holds open, polled until
# it ends (it is then a zombie until the script waits for it, with no files open).
peak_kept() {
  pid=$1
  folder=$2
  peak=0
  while state=$(cut -d ' ' -f 3 /proc/"$pid"/stat 2>/dev/null) && [ "$state" != Z ]; do
    for fd in /proc/"$pid"/fd/*; do
      target=$(readlink "$fd" 2>/dev/null) || continue
      case $target in
        "$folder"/*)
          size=$(stat -L -c %s "$fd" 2>/dev/null) || continue
          [ "$size" -gt "$peak" ] && peak=$size
          ;;
      esac
    done
    sleep 0.01
  done
  echo "$peak"
}

for variant in first second; do
  output | TMPDIR="$data/tmp" "$checker" --judge=kattis --encoding=cp866 "$data/input.txt" \
    "$data/answer-$variant.txt" "$data/fb/" &
  pid=$!
  peak=$(peak_kept "$pid" "$data/tmp")
  wait "$pid" && status=0 || status=$?
  printf "formula kattis, %s GiB piped, %-6s try of line 1 passes: exit %s (%s), temporary disk %s bytes\n" \
    "$GIB" "$variant" "$status" "$(tr -d '\n' <"$data/fb/judgemessage.txt")" "$peak"
done
