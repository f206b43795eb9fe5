#!/usr/bin/env python3
"""Writes the cases, and their exact figures, of the test that the sum of squares and the
variances of a sample read as whole numbers of units are the doubles nearest their exact
figures (tests/core/stats/ExactVarianceTest.cpp and the Descriptives report's test in
tests/core/procedures/OneReadingTest.cpp, which include the table this writes,
tests/core/ExactVarianceCases.h).

A case's values are made by one rule, the same in the test: value i (i = 1..n) is
(level + (a i^2 + b i) mod m) / 10^places, the double nearest that decimal; its weight is
(1 + 7 i mod q) / 10^wplaces, or 1 where q is 0. Every figure is computed by exact rational
arithmetic (fractions.Fraction) on the decimals themselves, and written as the double nearest
it (Python's float of a Fraction rounds once).

Standard library only. Run from the repository root:
python3 scripts/exact_variance_figures.py > tests/core/ExactVarianceCases.h
"""
from fractions import Fraction as Q

M = 2**62  # no modulus: the units are level + a i^2 + b i

# name, n, level, a, b, m, places, q, wplaces: deviations from the mean below 2^30 units,
# whose squares the reading sums in 128 bits, and beyond (1e9 units and more), in 256
CASES = [
    ("case numbers 1..500,000", 500000, 0, 0, 1, M, 0, 0, 0),
    ("case numbers 1..99,999", 99999, 0, 0, 1, M, 0, 0, 0),
    ("case numbers 1..1,000", 1000, 0, 0, 1, M, 0, 0, 0),
    ("case numbers 1..3", 3, 0, 0, 1, M, 0, 0, 0),
    ("whole numbers at 1e8, spread 1e6", 200000, 10**8, 1, 0, 1000003, 0, 0, 0),
    ("whole numbers at 1e12, spread 1e6", 100000, 10**12, 3, 7, 999983, 0, 0, 0),
    ("whole numbers at 1e12, spread 1e4", 50000, 10**12, 1, 1, 10007, 0, 0, 0),
    ("one-decimal values at 1e5", 300000, 10**6, 1, 3, 2000003, 1, 0, 0),
    ("one-decimal values at 1e8", 200000, 10**9, 1, 0, 100003, 1, 0, 0),
    ("one-decimal values at 1e12", 100000, 10**13, 5, 1, 1000003, 1, 0, 0),
    ("six-decimal values near 1e8", 100000, 10**14, 1, 0, 1000003, 6, 0, 0),
    ("whole numbers at 1e15, spread 1e9", 1000, 10**15, 0, 1000003, M, 0, 0, 0),
    ("one-decimal values at 1e12, spread 2e8", 100000, 10**13, 1, 0, 2 * 10**9 + 11, 1, 0, 0),
    ("case numbers 1..500,000 weighted by 1 to 5", 500000, 0, 0, 1, M, 0, 5, 0),
    ("whole numbers at 1e8 weighted by 1 to 9", 200000, 10**8, 1, 0, 1000003, 0, 9, 0),
    ("whole numbers at 1e12, spread 1e10, weighted by 1 to 9", 100000, 10**12, 1, 0, 10**10 + 19, 0, 9, 0),
    ("one-decimal values at 1e8 weighted by 0.01 to 2.00", 200000, 10**9, 1, 0, 100003, 1, 200, 2),
]


def units(n, level, a, b, m):
    return [level + (a * i * i + b * i) % m for i in range(1, n + 1)]


def figures(n, level, a, b, m, places, q, wplaces):
    u = units(n, level, a, b, m)
    wq = [1 + (7 * i) % q for i in range(1, n + 1)] if q else [1] * n
    scale, wscale = 10**places, 10**wplaces
    # In integers: W the weights' units, P1 and P2 the sums of q u and q u^2.
    w = sum(wq)
    p1 = sum(x * y for x, y in zip(wq, u))
    p2 = sum(x * y * y for x, y in zip(wq, u))
    moment = w * p2 - p1 * p1  # W times the sum of q (u - mean)^2
    ss = Q(moment, w * wscale * scale**2)
    pop = Q(moment, w * w * scale**2)
    sam = Q(moment, w * (w - wscale) * scale**2)
    mean = Q(p1, w * scale)
    return [float(mean), float(ss), float(pop), float(sam)]


def main():
    print("// Written by scripts/exact_variance_figures.py: each case's values by the rule of the")
    print("// test and its mean, sum of squared deviations and variances (population, sample) as")
    print("// the doubles nearest their exact figures, by rational arithmetic. Do not edit.")
    print("// exact: scripts/exact_variance_figures.py")
    print("const std::vector<ExactVarianceCase> kExactVarianceCases = {")
    for name, *p in CASES:
        f = figures(*p)
        n, level, a, b, m, places, q, wplaces = p
        mod = "kNoModulus" if m == M else str(m)
        print(f'    {{"{name}", {n}, {level}, {a}, {b}, {mod}, {places}, {q}, {wplaces},')
        print(f'     {", ".join(repr(v) for v in f)}}},')
    print("};")


if __name__ == "__main__":
    main()
