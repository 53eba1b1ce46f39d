"""Writes a formula test: python3 formulas.py DIR NAME FORMULA [WORDING]

DIR/input-NAME.txt (ten statements A..J, "мальчик a () спит" by default, or WORDING with {} for
the lower-case letter), DIR/answer-NAME.txt (the truth table) and DIR/output-NAME.txt (the short
answer, the formula and its full, correct reading in the spelling a contestant would use). The
formula is parsed as the checker parses it: & before | before => before <=>, each level grouping
to the left, "!" only before a letter.
"""
import sys

LETTERS = "ABCDEFGHIJ"
LEVELS = ["<=>", "=>", "|", "&"]
WORDS = {"&": " и ", "|": " или ", "=>": ", то ", "<=>": " тогда и только тогда, когда "}
FULL = (1 << 1024) - 1


def tokens(formula):
    i = 0
    while i < len(formula):
        for t in ("<=>", "=>"):
            if formula.startswith(t, i):
                yield t
                i += len(t)
                break
        else:
            yield formula[i]
            i += 1


def letter_mask(k):
    return sum(1 << row for row in range(1024) if (row >> k) & 1)


def parse(formula):
    """The tree as nested tuples: ("leaf", letter, negated) or (op, left, right)."""
    toks = list(tokens(formula)) + ["$"]
    pos = 0
    # Operator precedence with explicit stacks: no recursion for long chains.
    operands, operators = [], []
    prec = {op: i for i, op in enumerate(LEVELS)}

    def reduce():
        op = operators.pop()
        right = operands.pop()
        left = operands.pop()
        operands.append((op, left, right))

    while True:
        t = toks[pos]
        if t == "(":
            operators.append("(")
            pos += 1
            continue
        neg = False
        while toks[pos] == "!":
            neg = not neg
            pos += 1
        t = toks[pos]
        assert t in LETTERS, t
        operands.append(("leaf", t, neg))
        pos += 1
        while toks[pos] == ")":
            while operators[-1] != "(":
                reduce()
            operators.pop()
            pos += 1
        t = toks[pos]
        if t == "$":
            break
        while operators and operators[-1] != "(" and prec[operators[-1]] >= prec[t]:
            reduce()
        operators.append(t)
        pos += 1
    while operators:
        reduce()
    return operands[0]


def walk(tree, leaf, node):
    """Post-order evaluation without recursion: node(op, a, b) combines the operands' values."""
    stack, values = [(tree, False)], []
    while stack:
        t, done = stack.pop()
        if t[0] == "leaf":
            values.append(leaf(t))
        elif done:
            b = values.pop()
            a = values.pop()
            values.append(node(t[0], a, b))
        else:
            stack += [(t, True), (t[2], False), (t[1], False)]
    return values[0]


def reading(tree, wording):
    """The reading's pieces, in order, without building long strings twice."""
    out, stack = [], [tree]
    while stack:
        t = stack.pop()
        if isinstance(t, str):
            out.append(t)
        elif t[0] == "leaf":
            w = wording.format(t[1].lower())
            w = w.replace("()", "не" if t[2] else "")
            out.append(" ".join(w.split()))
        elif t[0] == "=>":
            out.append("если ")
            stack += [t[2], WORDS["=>"], t[1]]
        else:
            stack += [t[2], WORDS[t[0]], t[1]]
    return "".join(out)


def main():
    d, name, formula = sys.argv[1:4]
    wording = sys.argv[4] if len(sys.argv) > 4 else "мальчик {} () спит"
    masks = [letter_mask(k) for k in range(10)]
    tree = parse(formula)
    ops = {"&": lambda a, b: a & b, "|": lambda a, b: a | b,
           "=>": lambda a, b: (FULL ^ a) | b, "<=>": lambda a, b: FULL ^ (a ^ b)}
    value = walk(tree, lambda t: masks[LETTERS.index(t[1])] ^ (FULL if t[2] else 0),
                 lambda op, a, b: ops[op](a, b))
    bits = [(value >> row) & 1 for row in range(1024)]

    def write(path, text):
        with open(f"{d}/{path}", "wb") as f:
            f.write(text.encode("cp866"))

    write(f"input-{name}.txt", "Утверждения\r\n" + "".join(
        f"{l} {wording.format(l.lower())}\r\n" for l in LETTERS))
    write(f"answer-{name}.txt", "10\r\nYES\r\n" + "\r\n".join(
        " ".join(map(str, bits[i:i + 32])) for i in range(0, 1024, 32)) + "\r\n")
    write(f"output-{name}.txt", f"YES\r\n{formula}\r\n{reading(tree, wording)}\r\n")


main()
