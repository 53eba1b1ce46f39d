#!/bin/sh
# factorcheck's figures: the example test and a test of a few dozen solutions against the static
# one-line program; the cost of a solution line, from runs of a few hundred to a few thousand
# distinct solutions of one test against the example test in the same rounds; the example's
# solution followed by 1 GiB of blank lines against cat of the same file; and the peak memory of
# the largest test.
. "$(dirname "$0")/common.sh"
build_release factorcheck
checker=$BIN/factorcheck
example=$ROOT/examples/factor

# A test whose column sums are the coefficients of c x^s (1 + x + ... + x^(n1-1)) (1 + x + ... +
# x^(n2-1)), units first: its factor pairs are the splits of the cyclotomic factors of the
# intervals, of c and of x^s between A and B whose digits all stay within 0..9. The output lists
# each pair once, in one order. Arguments: the files' prefix, c, s, then n1 and n2 (or any number
# of interval lengths).
make_test() {
  [ -f "$1-out.txt" ] && return
  python3 - "$@" <<'EOF'
import sys

def mul(p, q):
    r = [0] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        if a:
            for j, b in enumerate(q):
                r[i + j] += a * b
    return r

def div(p, q):
    p = p[:]
    out = [0] * (len(p) - len(q) + 1)
    for i in range(len(out) - 1, -1, -1):
        c = p[i + len(q) - 1] // q[-1]
        out[i] = c
        for j, b in enumerate(q):
            p[i + j] -= c * b
    return out

cyc = {}
def cyclotomic(d):
    if d not in cyc:
        p = [-1] + [0] * (d - 1) + [1]
        for e in range(1, d):
            if d % e == 0:
                p = div(p, cyclotomic(e))
        cyc[d] = p
    return cyc[d]

prefix, content, shift = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
lengths = [int(n) for n in sys.argv[4:]]
mult = {}
for n in lengths:
    for d in range(2, n + 1):
        if n % d == 0:
            mult[d] = mult.get(d, 0) + 1
factors = sorted(mult.items())

def text(p):
    return ''.join(str(c) for c in reversed(p))

pairs = set()
stack = [(0, [1], [1])]
while stack:
    i, a, b = stack.pop()
    if i == len(factors):
        for d in range(1, content + 1):
            if content % d:
                continue
            A = [d * c for c in a]
            B = [content // d * c for c in b]
            if min(A) >= 0 and min(B) >= 0 and max(A) <= 9 and max(B) <= 9:
                for i in range(shift + 1):
                    x, y = text([0] * i + A), text([0] * (shift - i) + B)
                    pairs.add((min(x, y), max(x, y)))
        continue
    d, m = factors[i]
    f = cyclotomic(d)
    for e in range(m + 1):
        pa, pb = a, b
        for _ in range(e):
            pa = mul(pa, f)
        for _ in range(m - e):
            pb = mul(pb, f)
        stack.append((i + 1, pa, pb))

sums = [0] * shift + [content]
for n in lengths:
    sums = mul(sums, [1] * n)
value = sum(s * 10 ** j for j, s in enumerate(sums))
with open(prefix + '-in.txt', 'w', newline='') as f:
    f.write(' '.join(map(str, sums)) + '\r\n')
with open(prefix + '-ans.txt', 'w', newline='') as f:
    f.write('%d\r\n%d\r\n' % (len(pairs), value))
with open(prefix + '-out.txt', 'w', newline='') as f:
    for x, y in sorted(pairs):
        assert int(x) * int(y) == value
        f.write('%s*%s=%d\r\n' % (x, y, value))
EOF
}

typical=$BENCH_DIR/factor-typical
make_test "$typical" 2 0 6 10
many=$BENCH_DIR/factor-many
make_test "$many" 4 0 36 60
shifted=$BENCH_DIR/factor-shifted
make_test "$shifted" 1 36 64

# The first n solutions of a test, as a test of its own whose jury knows exactly these: its files'
# prefix is printed. Arguments: the test's prefix, n.
first_solutions() {
  part=$1-first$2
  if [ ! -f "$part-out.txt" ]; then
    cp "$1-in.txt" "$part-in.txt"
    head -n "$2" "$1-out.txt" >"$part-out.txt"
    { printf '%d\r\n' "$2"; sed -n 2p "$1-ans.txt"; } >"$part-ans.txt"
  fi
  echo "$part"
}

blank=$BENCH_DIR/factor-blank-1g.txt
if [ ! -f "$blank" ]; then cp "$example/outputs/ok.txt" "$blank"; append_blank_mib "$blank" 1024; fi

# The verdict on a test, as the console shows it: every figure below is of an accepted output.
verdict() { { "$checker" "$@" || true; } | iconv -f CP866 -t UTF-8 | tr -d '\r'; }

lines=$(wc -l <"$many-out.txt")
echo "factor: large test: $lines solutions, $(wc -c <"$many-out.txt") bytes of output;" \
  "verdict: $(verdict "$many-in.txt" "$many-out.txt" "$many-ans.txt")"
echo "factor: shifted test: $(wc -l <"$shifted-out.txt") solutions;" \
  "verdict: $(verdict "$shifted-in.txt" "$shifted-out.txt" "$shifted-ans.txt")"
part=$(first_solutions "$many" 250)
echo "factor: first 250 of the large test:" \
  "verdict: $(verdict "$part-in.txt" "$part-out.txt" "$part-ans.txt")"
echo "factor: typical test: verdict: $(verdict "$typical-in.txt" "$typical-out.txt" "$typical-ans.txt")"
echo "factor: blank tail: verdict: $(verdict "$example/input.txt" "$blank" "$example/answer.txt")"

base=$(best_time_repeated 300 "$(oneline)")
t=$(best_time_repeated 300 "$checker" "$example/input.txt" "$example/outputs/ok.txt" \
  "$example/answer.txt")
report "factor: the example test, one solution" "$t" "$base" "one-line program" 1.3
t=$(best_time_repeated 300 "$checker" "$typical-in.txt" "$typical-out.txt" "$typical-ans.txt")
report "factor: $(wc -l <"$typical-out.txt") solutions of 15 columns" "$t" "$base" "one-line program" 1.3

# Seconds per run of REPEAT back-to-back runs of the checker on a test's three files.
run_time() {
  repeat=$1
  start=$(date +%s%N)
  j=0
  while [ $j -lt "$repeat" ]; do
    "$checker" "$2-in.txt" "$2-out.txt" "$2-ans.txt" >/dev/null 2>&1 || true
    j=$((j + 1))
  done
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v r="$repeat" 'BEGIN { printf "%.7f", ns / 1e9 / r }'
}

# The cost of a solution line on a test of n lines: in each of RUNS rounds the test and the example
# test run back to back, and the round's cost is their difference over n; prints the absolute
# times per run and the minimum, median and maximum cost over the rounds, against the goal.
# Arguments: a label, the test's prefix, n.
per_line() {
  repeat=$((200000 / ($3 + 400) + 10))
  costs=""
  i=0
  while [ $i -lt "$RUNS" ]; do
    t=$(run_time "$repeat" "$2")
    t0=$(run_time "$repeat" "$example_test")
    costs="$costs $t $t0"
    i=$((i + 1))
  done
  echo "$costs" | awk -v name="$1" -v n="$3" '{
    for (i = 1; i <= NF; i += 2) { t[++k] = $i; t0[k] = $(i + 1); c[k] = ($i - $(i + 1)) / n * 1e6 }
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) {
      if (c[j] < c[i]) { x = c[i]; c[i] = c[j]; c[j] = x }
      if (t[j] < t[i]) { x = t[i]; t[i] = t[j]; t[j] = x }
      if (t0[j] < t0[i]) { x = t0[i]; t0[i] = t0[j]; t0[j] = x }
    }
    m = int((k + 1) / 2)
    printf "%-48s %7.3f ms  example %5.3f ms  per line %5.3f %5.3f %5.3f us (min med max)",
      name, t[m] * 1e3, t0[m] * 1e3, c[1], c[m], c[k]
    printf "  (goal <= 1 us) %s\n", c[m] <= 1 ? "met" : "NOT MET"
  }'
}

example_test=$BENCH_DIR/factor-example
if [ ! -f "$example_test-out.txt" ]; then
  cp "$example/input.txt" "$example_test-in.txt"
  cp "$example/outputs/ok.txt" "$example_test-out.txt"
  cp "$example/answer.txt" "$example_test-ans.txt"
fi
for n in 250 500 1000 2000 "$lines"; do
  per_line "factor: $n of the $lines solutions, 95 columns" "$(first_solutions "$many" "$n")" "$n"
done
per_line "factor: all $(wc -l <"$shifted-out.txt") solutions, 100 columns" "$shifted" \
  "$(wc -l <"$shifted-out.txt")"

t=$(best_time "$checker" "$example/input.txt" "$blank" "$example/answer.txt")
base=$(best_time cat "$blank")
report "factor: one solution and 1 GiB of blank lines" "$t" "$base" "cat" 1.5

peak=$(peak_kib "$checker" "$many-in.txt" "$many-out.txt" "$many-ans.txt")
echo "factor: peak memory on the large test: $peak KiB"
