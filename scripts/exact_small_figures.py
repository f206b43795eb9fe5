#!/usr/bin/env python3
"""Prints the expected figures of the tests of tiny weights and small computed results
(tests/core/procedures/FreqProcTest.cpp, tests/core/transform/TransformsTest.cpp).

The goodness-of-fit test of frequencies weighted by 1e-9: exact rational arithmetic
(fractions.Fraction) on the decimal texts of the weights. The results of Compute: each
operation in exact rational arithmetic on the decimal texts, printed as its decimal when
one of at most 15 significant digits is exact (Python's repr of it), beside the double of
the operation on the doubles; the program writes them in its own form (plain digits from
1e-15 on, no 0 before the decimal point). Standard library only. Run from the repository root:
python3 scripts/exact_small_figures.py
"""
from fractions import Fraction as F


def fit(weights_by_value):
    """Counts, total, the equal expected count and the chi-square of equal shares."""
    counts = [sum(F(w) for w in ws) for ws in weights_by_value]
    total = sum(counts)
    expected = total / len(counts)
    chi = sum((c - expected) ** 2 for c in counts) / expected
    return counts, total, expected, chi


def g(q):
    return repr(float(q))


print("// Goodness of fit of equal shares: counts, total, expected count, chi-square")
for name, groups in [
    ("x = 1, 1, 1, 2, each weighted by 1e-9", [["1e-9"] * 3, ["1e-9"]]),
    ("x = 1, 2, 3 weighted by 1e-9, 3e-9, 2.5e-9", [["1e-9"], ["3e-9"], ["2.5e-9"]]),
]:
    counts, total, expected, chi = fit(groups)
    print(f"// {name}: counts {', '.join(g(c) for c in counts)}; total {g(total)}; "
          f"expected {g(expected)}; chi-square {g(chi)} (exactly {chi})")



def exact(x, op, c):
    """The operation on the decimal texts, in exact rational arithmetic."""
    x, c = F(x), F(c)
    return {"+": x + c, "-": x - c, "*": x * c, "/": x / c, "^": x ** int(c)}[op]


def short(q, digits=15):
    """The exact value as a decimal of at most `digits` significant digits, when it is one."""
    for n in range(1, digits + 1):
        t = f"{float(q):.{n - 1}e}"
        if F(t) == q:
            return repr(float(t))
    return None


print("// Compute on the column 0.00003, 0.0000123, 0.00000012, 0.00000015, 5, 0.1234567, 1:")
print("// the exact result of each operation on the decimal texts (none: no short decimal)")
column = ["0.00003", "0.0000123", "0.00000012", "0.00000015", "5", "0.1234567", "1"]
for name, op, c in [("x / 1000", "/", "1000"), ("x ^ 2", "^", "2"), ("x * 0.01", "*", "0.01")]:
    print(f"// {name}: {', '.join(str(short(exact(x, op, c))) for x in column)}")
print("// Small results of one operation: exact result; the double's shortest text")
for x, op, c in [("0.0003", "/", "3"), ("1.0001", "-", "1"), ("0.00003", "/", "1000"),
                 ("0.00000012", "^", "2"), ("1.0000001", "-", "1"), ("-1.0001", "+", "1"),
                 ("0.5", "-", "0.4999"), ("0.00002", "*", "0.00003"), ("0.0001", "/", "3"),
                 ("1e-300", "/", "2"), ("1.0011", "-", "1"), ("0.0003", "+", "0.0001"),
                 ("0.00003", "-", "0.0001"), ("0.0003", "/", "2.0002")]:
    fx, fc = float(x), float(c)
    v = {"+": fx + fc, "-": fx - fc, "*": fx * fc, "/": fx / fc, "^": fx ** fc}[op]
    print(f"// {x} {op} {c}: exact {short(exact(x, op, c))}; double {repr(v)}")
print(f"// 1e-300 ^ -0.5 = {repr(1e-300 ** -0.5)}; 1e300 ^ -0.5 = {repr(1e300 ** -0.5)}")
