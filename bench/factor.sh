#!/bin/sh
# factorcheck's figures: the example test, a test of a few dozen solutions and the largest test
# of thousands, against the static one-line program; the example's solution followed by 1 GiB of
# blank lines against cat of the same file; and the peak memory of the largest test.
. "$(dirname "$0")/common.sh"
build_release factorcheck
checker=$BIN/factorcheck
example=$ROOT/examples/factor

# A test whose column sums are those of c (1 + x + ... + x^(n1-1)) (1 + x + ... + x^(n2-1)) at
# x = 10 without carries, n1 + n2 - 1 columns: its factor pairs are the splits of the cyclotomic
# factors of the two intervals, and of c, between A and B whose digits all stay within 0..9. The
# output lists each pair once, in one order. Arguments: the files' prefix, c, n1, n2.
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

prefix, content = sys.argv[1], int(sys.argv[2])
lengths = [int(n) for n in sys.argv[3:]]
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
                x, y = text(A), text(B)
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

sums = [content]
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
make_test "$typical" 2 6 10
many=$BENCH_DIR/factor-many
make_test "$many" 4 36 60

blank=$BENCH_DIR/factor-blank-1g.txt
if [ ! -f "$blank" ]; then cp "$example/outputs/ok.txt" "$blank"; append_blank_mib "$blank" 1024; fi

# The verdict on a test, as the console shows it: every figure below is of an accepted output.
verdict() { { "$checker" "$@" || true; } | iconv -f CP866 -t UTF-8 | tr -d '\r'; }

lines=$(wc -l <"$many-out.txt")
echo "factor: large test: $lines solutions, $(wc -c <"$many-out.txt") bytes of output;" \
  "verdict: $(verdict "$many-in.txt" "$many-out.txt" "$many-ans.txt")"
echo "factor: typical test: verdict: $(verdict "$typical-in.txt" "$typical-out.txt" "$typical-ans.txt")"
echo "factor: blank tail: verdict: $(verdict "$example/input.txt" "$blank" "$example/answer.txt")"

base=$(best_time_repeated 300 "$(oneline)")
t=$(best_time_repeated 300 "$checker" "$example/input.txt" "$example/outputs/ok.txt" \
  "$example/answer.txt")
report "factor: the example test, one solution" "$t" "$base" "one-line program" 1.3
t=$(best_time_repeated 300 "$checker" "$typical-in.txt" "$typical-out.txt" "$typical-ans.txt")
report "factor: $(wc -l <"$typical-out.txt") solutions of 15 columns" "$t" "$base" "one-line program" 1.3
t=$(best_time_repeated 20 "$checker" "$many-in.txt" "$many-out.txt" "$many-ans.txt")
awk -v t="$t" -v base="$base" -v lines="$lines" 'BEGIN {
  printf "%-52s %9.4f s  %-22s %9.4f s  ratio %5.2f  (no goal: the largest test)\n",
    "factor: " lines " solutions of 95 columns", t, "one-line program", base, t / base
}'

t=$(best_time "$checker" "$example/input.txt" "$blank" "$example/answer.txt")
base=$(best_time cat "$blank")
report "factor: one solution and 1 GiB of blank lines" "$t" "$base" "cat" 1.5

peak=$(peak_kib "$checker" "$many-in.txt" "$many-out.txt" "$many-ans.txt")
echo "factor: peak memory on the large test: $peak KiB"
