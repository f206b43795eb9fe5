#!/usr/bin/env python3
"""Prints the expected figures of the tests of tiny weights and small computed results
(tests/core/procedures/FreqProcTest.cpp, tests/core/transform/TransformsTest.cpp).

The goodness-of-fit test of frequencies weighted by 1e-9: exact rational arithmetic
(fractions.Fraction) on the decimal texts of the weights. The results of Compute: each is
one IEEE double operation on the doubles the decimal texts read as, so the double itself
is the exact figure; its shortest text that reads back as it (Python's repr) is printed,
which the program writes in its own form (plain digits from 1e-5 on, no 0 before the
decimal point). Standard library only. Run from the repository root:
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

print("// Compute on the column 0.00003, 0.0000123, 0.00000012, 0.00000015, 5, 0.1234567, 1")
column = [0.00003, 0.0000123, 0.00000012, 0.00000015, 5.0, 0.1234567, 1.0]
for name, op in [("x / 1000", lambda x: x / 1000), ("x ^ 2", lambda x: x ** 2),
                 ("x * 0.01", lambda x: x * 0.01)]:
    print(f"// {name}: {', '.join(repr(op(x)) for x in column)}")
print(f"// 1e-300 / 2 = {repr(1e-300 / 2)}; 1e-300 ^ -0.5 = {repr(1e-300 ** -0.5)}; "
      f"1e300 ^ -0.5 = {repr(1e300 ** -0.5)}")
