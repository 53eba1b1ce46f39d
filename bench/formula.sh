#!/bin/sh
# formulacheck's figures: the worst legal output (the longest formula over ten statements, read out
# in full) against a trivial run of the program (a first line that fails and an empty formula); a
# reading with 64 MiB of blanks inside against a plain read() loop over the same file; the
# truth-table check of the deepest and of the longest formula that the length limit allows, with
# n = 10 (1,024 values), against the trivial run; the same outputs with their readings, for
# information; and an all-passed output followed by 1 GiB of extra lines, read to its end, against
# cat of the same file. With BASE_BIN set to the bin/ folder of an earlier build, the bracket
# formula and the trivial run are also timed side by side with that program.
. "$(dirname "$0")/common.sh"
build_release formulacheck
checker=$BIN/formulacheck
data=$BENCH_DIR/formula
mkdir -p "$data"
readloop=$BENCH_DIR/readloop
[ -x "$readloop" ] || cc -O2 -static -o "$readloop" "$ROOT/bench/readloop.c"

# The test, the outputs and the jury's answer; the truth table is computed here from the formula,
# a disjunction of conjunctions of letters.
python3 - "$data" <<'PY'
import sys
d = sys.argv[1]
words = ["альфа", "бета", "гамма", "дельта", "эпсилон", "дзета", "эта", "тета", "йота", "каппа"]
letters = "ABCDEFGHIJ"
def write(name, text):
    with open(f"{d}/{name}", "wb") as f:
        f.write(text.encode("cp866"))

write("input.txt", "Утверждения\r\n" + "".join(f"{l} {w}\r\n" for l, w in zip(letters, words)))

# A&B|C&D|E&F|...: 25,000 operators, 50,001 characters.
ops = 25000
chain = "".join(letters[i % 10] + ("&" if i % 2 == 0 else "|") for i in range(ops)) + letters[ops % 10]
inner = "A&B|C&D|E&F|G&H|I&J"
depth = (50000 - len(inner)) // 2
deep = "(" * depth + inner + ")" * depth

def column(formula):
    bits = []
    for row in range(1024):
        value = lambda l: (row >> letters.index(l)) & 1
        bits.append(int(any(all(value(l) for l in term.split("&")) for term in formula.split("|"))))
    return bits

def reading(formula):
    return " ".join({"&": "и", "|": "или"}.get(c, words[letters.find(c)]) for c in formula)

for name, formula in (("deep", deep), ("chain", chain)):
    bare = formula.strip("()")
    table = column(bare)
    write(f"answer-{name}.txt", "10\r\nДа\r\n" + "\r\n".join(
        " ".join(map(str, table[i:i + 32])) for i in range(0, 1024, 32)) + "\r\n")
    write(f"formula-{name}.txt", f"Да\r\n{formula}\r\n")
    write(f"output-{name}.txt", f"Да\r\n{formula}\r\n{reading(bare)}\r\n")
write("output-trivial.txt", "Нет\r\n\r\n")
write("output-ok.txt", "Да\r\nA&B|C&D|E&F|G&H|I&J\r\n" + reading(inner) + "\r\n")

# The worst legal output: A&B&C&... with 24,990 "&" over the ten letters in turn, read out in full.
write("input-boys.txt", "Утверждения\r\n" + "".join(f"{l} мальчик {l.lower()} () спит\r\n" for l in letters))
leaves = 24991
write("answer-boys.txt", "10\r\nYES\r\n" + " ".join("1" if row == 1023 else "0" for row in range(1024)) + "\r\n")
write("output-boys.txt", "YES\r\n" + "&".join(letters[i % 10] for i in range(leaves)) + "\r\n" +
      " и ".join(f"мальчик {letters[i % 10].lower()} спит" for i in range(leaves)) + "\r\n")

# A reading with 64 MiB of blanks between two of its words.
write("input-two.txt", "Утверждения\r\nA альфа\r\nB бета\r\n")
write("answer-two.txt", "2\r\nДа\r\n0 0 0 1\r\n")
with open(f"{d}/output-blanks.txt", "wb") as f:
    f.write("Да\r\nA&B\r\nальфа ".encode("cp866"))
    block = b" \t" * (1 << 19)
    for _ in range(64):
        f.write(block)
    f.write(" и бета\r\n".encode("cp866"))
PY
size=$(wc -c <"$data/output-boys.txt")
if [ "$size" -ne 474834 ]; then echo "formula: the worst legal output has $size bytes, not 474834" >&2; exit 1; fi

# Every run must give its verdict, or the timings mean nothing.
expect() {
  code=0
  "$checker" "$data/${4:-input.txt}" "$data/$1" "$data/$2" >/dev/null || code=$?
  if [ "$code" -ne "$3" ]; then echo "formula: $1 gave exit $code, expected $3" >&2; exit 1; fi
}
expect formula-deep.txt answer-deep.txt 8    # first and second item: the reading is missing
expect formula-chain.txt answer-chain.txt 8
expect output-deep.txt answer-deep.txt 0
expect output-chain.txt answer-chain.txt 0
expect output-trivial.txt answer-deep.txt 1
expect output-boys.txt answer-boys.txt 0 input-boys.txt
expect output-blanks.txt answer-two.txt 0 input-two.txt

big=$data/output-ok-1g.txt
if [ ! -f "$big" ]; then cp "$data/output-ok.txt" "$big"; append_blank_mib "$big" 1024; fi
expect output-ok-1g.txt answer-deep.txt 0

# Rounds that time the command and its baseline in turn, each the best of three series of COUNT
# back-to-back runs, and print the ratio's min, median and max over the rounds beside the median
# times: a stretch of a busy machine then slows both sides of a ratio alike.
paired() {
  name=$1 goal=$2 basename=$3 count=$4
  shift 4
  a=""
  while [ "$1" != "--" ]; do a="$a $1"; shift; done
  shift
  list=""
  round=0
  while [ $round -lt "$RUNS" ]; do
    # shellcheck disable=SC2086
    ta=$(RUNS=3 best_time_repeated "$count" $a)
    tb=$(RUNS=3 best_time_repeated "$count" "$@")
    list="$list $ta $tb"
    round=$((round + 1))
  done
  echo "$list" | awk -v name="$name" -v goal="$goal" -v basename="$basename" '
    function sort(v, n,   i, j, t) { for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t } }
    {
      n = NF / 2
      for (i = 1; i <= n; i++) { ta[i] = $(2 * i - 1); tb[i] = $(2 * i); r[i] = ta[i] / tb[i] }
      sort(ta, n); sort(tb, n); sort(r, n)
      m = int((n + 1) / 2)
      printf "%-52s %9.6f s  %-14s %9.6f s  ratio min %5.2f median %5.2f max %5.2f  (goal <= %s) %s\n",
        name, ta[m], basename, tb[m], r[1], r[m], r[n], goal, (r[m] <= goal ? "met" : "NOT MET")
    }'
}

paired "formula: worst legal output, all three items" 2 "trivial run" 100 \
  "$checker" "$data/input-boys.txt" "$data/output-boys.txt" "$data/answer-boys.txt" -- \
  "$checker" "$data/input.txt" "$data/output-trivial.txt" "$data/answer-deep.txt"
paired "formula: a reading with 64 MiB of blanks inside" 1.5 "read() loop" 3 \
  "$checker" "$data/input-two.txt" "$data/output-blanks.txt" "$data/answer-two.txt" -- \
  "$readloop" "$data/output-blanks.txt"
if [ -n "${BASE_BIN:-}" ]; then
  paired "formula: truth table, 24,990 brackets, vs BASE_BIN" 1.1 "BASE_BIN" 100 \
    "$checker" "$data/input.txt" "$data/formula-deep.txt" "$data/answer-deep.txt" -- \
    "$BASE_BIN/formulacheck" "$data/input.txt" "$data/formula-deep.txt" "$data/answer-deep.txt"
  paired "formula: trivial run, vs BASE_BIN" 1.1 "BASE_BIN" 100 \
    "$checker" "$data/input.txt" "$data/output-trivial.txt" "$data/answer-deep.txt" -- \
    "$BASE_BIN/formulacheck" "$data/input.txt" "$data/output-trivial.txt" "$data/answer-deep.txt"
fi

# The ratios with the trivial run come from rounds that time it and each truth-table case in
# turn, the best of each kept: a stretch of a busy machine then slows both sides of a ratio alike.
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b + 0 < a + 0) ? b : a }'; }
rounds=$RUNS
RUNS=1
base="" deep="" chain=""
round=0
while [ $round -lt "$rounds" ]; do
  base=$(smaller "$base" "$(best_time_repeated 200 "$checker" "$data/input.txt" "$data/output-trivial.txt" "$data/answer-deep.txt")")
  deep=$(smaller "$deep" "$(best_time_repeated 200 "$checker" "$data/input.txt" "$data/formula-deep.txt" "$data/answer-deep.txt")")
  chain=$(smaller "$chain" "$(best_time_repeated 200 "$checker" "$data/input.txt" "$data/formula-chain.txt" "$data/answer-chain.txt")")
  round=$((round + 1))
done
RUNS=$rounds
report "formula: truth table, 24,990 nested brackets, n = 10" "$deep" "$base" "trivial run" 2
report "formula: truth table, 25,000 operators, n = 10" "$chain" "$base" "trivial run" 2
for name in deep chain; do
  case $name in deep) what="24,990 nested brackets";; *) what="25,000 operators";; esac
  t=$(best_time_repeated 200 "$checker" "$data/input.txt" "$data/output-$name.txt" "$data/answer-$name.txt")
  awk -v name="formula: all three items, $what" -v t="$t" -v base="$base" \
    'BEGIN { printf "%-52s %9.4f s  %-22s %9.4f s  ratio %5.2f  (no goal)\n", name, t, "trivial run", base, t / base }'
done

t=$(best_time "$checker" "$data/input.txt" "$big" "$data/answer-deep.txt")
base=$(best_time cat "$big")
report "formula: all passed, then 1 GiB of extra lines" "$t" "$base" "cat" 1.5

echo "formula: peak memory, 25,000 operators: $(peak_kib "$checker" "$data/input.txt" "$data/output-chain.txt" "$data/answer-chain.txt") KiB"
