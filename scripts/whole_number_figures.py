#!/usr/bin/env python3
"""Prints the exact figures of the data families whose digits the rounding of their level
or of long sums would take (tests/core/procedures/DataRoundingTest.cpp): whole numbers
near 1e15 whose fit leaves real residuals of a unit or so, exact fits at a large level,
exact zeros of data in halves and tenths, and the mean of one 1e15 among small whole
numbers.

Exact rational arithmetic (fractions.Fraction) on the values' decimal texts, with the fits
of scripts/regression_exact_figures.py; square roots and p-values with mpmath at 40 digits.
Run from the repository root: python3 scripts/whole_number_figures.py
"""
import os
import sys
from fractions import Fraction as Q

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from regression_exact_figures import fdist, fit, g, mp  # noqa: E402

mpmath.mp.dps = 40


def show_fit(name, x, y):
    r = fit([x], y)
    print(f"== {name}")
    print(f"   n {r['n']}  total SS {g(r['tss'])}  residual SS {g(r['sse'])}  SE est. {g(mpmath.sqrt(mp(r['mse'])))}")
    if r["sse"] == 0:
        print(f"   exact fit: b0 {g(r['b'][0])}  b {g(r['b'][1])}")
        return
    print(f"   R square {g(r['rsq'])}  adjusted {g(r['adj'])}  regression SS {g(r['tss'] - r['sse'])}"
          f"  mean square {g(r['mse'])}  F {g(r['f'])}  p {g(r['p'])}")
    for j, (b, v) in enumerate(zip(r["b"], r["var"])):
        print(f"   b{j} {g(b, 20)}  SE {g(mpmath.sqrt(mp(v)))}  t {g(r['t'][j])}  p {g(r['pt'][j])}")
    # Pearson's r of one explanatory variable: the root of R square with the slope's sign,
    # and its p that of F.
    rr = mpmath.sqrt(mp(r["rsq"])) * (1 if r["b"][1] > 0 else -1)
    print(f"   r {g(rr)}  r square {g(r['rsq'])}  p {g(r['p'])}")


def spread_groups(groups, size, moves=()):
    """Whole numbers up to 1e15 in `groups` groups of `size` (even) cases, case i in group
    i % groups + 1 as its (i // groups)-th value: u(g, j) = ((1000 g + j + 1) 618033988749895)
    mod 1e15 for the first half of the group, then 1e15 - u(g, j) for the second, so that every
    group sums to size / 2 times 1e15 (a mean of exactly 5e14), its partial sums passing 2^53;
    moves[g - 1], where given, is added to the group's last value."""
    half, top = size // 2, 10**15
    y, cases = [], []
    for i in range(groups * size):
        h, j = i % groups + 1, i // groups
        u = ((1000 * h + j % half + 1) * 618033988749895) % top
        v = u if j < half else top - u
        if j == size - 1 and moves:
            v += moves[h - 1]
        y.append(v)
        cases.append(h)
    return y, cases


def show_groups(name, groups, size, moves=()):
    y, cases = spread_groups(groups, size, moves)
    assert all(0 <= v <= 10**15 for v in y)
    by = [[v for v, h in zip(y, cases) if h == k] for k in range(1, groups + 1)]
    means = [Q(sum(v), len(v)) for v in by]
    grand = Q(sum(y), len(y))
    ssb = sum(len(v) * (m - grand) ** 2 for v, m in zip(by, means))
    ssw = sum(sum((x - m) ** 2 for x in v) for v, m in zip(by, means))
    n, k = len(y), groups
    f = ssb / (k - 1) / (ssw / (n - k))
    print(f"== {name}: sums {' '.join(str(sum(v)) for v in by)}, past 2^53 {all(sum(v) > 2**53 for v in by)}")
    print(f"   means {' '.join(g(m, 20) for m in means)} (nearest doubles {' '.join(repr(float(m)) for m in means)}),"
          f" total mean {g(grand, 20)} (nearest double {float(grand)!r})")
    print(f"   between SS {g(ssb)}  within SS {g(ssw)}  F {g(f)}  p {g(fdist(k - 1, n - k, f))}"
          f"  eta {g(mpmath.sqrt(mp(ssb / (ssb + ssw))))}")
    if groups == 2:
        d = means[1] - means[0]
        se = mpmath.sqrt(mp(ssw / (n - 2) * (Q(1, len(by[0])) + Q(1, len(by[1])))))
        t = mp(d) / se
        r = t / mpmath.sqrt(t * t + n - 2)
        print(f"   t {g(t)}  p {g(fdist(1, n - 2, t * t))}  point-biserial r {g(r)}")


def main():
    # Whole numbers at a level: five cases, y with residuals of 0.4 in all, and twenty
    # cases, y = x + i with one more unit at i = 3, 6, ..., 18. Every value is a double.
    for level in (10**15, 2 * 10**14):
        show_fit(f"five cases at {level:g}", [Q(level + i) for i in range(5)],
                 [Q(level + v) for v in (0, 2, 4, 6, 9)])
        show_fit(f"twenty cases at {level:g}", [Q(level + i) for i in range(1, 21)],
                 [Q(level + 2 * i + (1 if i % 3 == 0 else 0)) for i in range(1, 21)])
    # One value of 1e15 among 16 small whole numbers (twelve of 0, four of 1).
    values = [Q(10**15)] + [Q(0)] * 12 + [Q(1)] * 4
    mean = sum(values) / len(values)
    pop = mpmath.sqrt(mp(sum((v - mean) ** 2 for v in values) / len(values)))
    sam = mpmath.sqrt(mp(sum((v - mean) ** 2 for v in values) / (len(values) - 1)))
    print(f"== 1e15 among 16 small whole numbers: mean {g(mean, 20)} (nearest double {float(mean)!r}),"
          f" pop sd {g(pop, 20)}, sam sd {g(sam, 20)}")
    # Exact zeros of decimals: y in halves against 1..20, two groups of equal means in
    # halves and in tenths, nine pairs in tenths whose differences sum to 0.
    k = [6, 8, 1, 19, 23, 20, 29, 6, 26, 0, 26, 10, 13, 21, 11, 5, 19, 9, 2, 22]
    y, x = [Q(v, 2) for v in k], [Q(i) for i in range(1, 21)]
    print(f"== halves against 1..20: sum of cross-products {sum((a - sum(y) / 20) * (b - sum(x) / 20) for a, b in zip(y, x))}")
    for one, two in (("14 7.5 9.5", "11 9 11"), ("0.7 0.1 0.4", "0.2 0.5 0.5")):
        a, b = [Q(t) for t in one.split()], [Q(t) for t in two.split()]
        print(f"== groups {one} and {two}: means {sum(a) / len(a)} and {sum(b) / len(b)}")
    a = [Q(t) for t in "1.3 2.7 0.1 5.5 3.2 4.4 0.9 2.2 1.8".split()]
    b = [Q(t) for t in "0.7 2.9 0.4 5.1 3.6 4.3 1.2 1.9 2.0".split()]
    d = [p - q for p, q in zip(a, b)]
    se = mpmath.sqrt(mp(sum(v * v for v in d) / (len(d) - 1) / len(d))) if sum(d) == 0 else None
    print(f"== paired tenths: sum of differences {sum(d)}, std. error of the mean difference {g(se)}")
    # Exact fits: 2x + 3, 1e12 + 3x, 1e15 + 2x on x = 1..20.
    for name, f in (("2x + 3", lambda i: 2 * i + 3), ("1e12 + 3x", lambda i: 10**12 + 3 * i),
                    ("1e15 + 2x", lambda i: 10**15 + 2 * i)):
        show_fit(name, [Q(i) for i in range(1, 21)], [Q(f(i)) for i in range(1, 21)])
    # Groups of whole numbers up to 1e15 whose sums pass 2^53: means all 5e14, and means moved
    # by a half, -1.5 and 1 (the last value of each group moved by 25, -75 and 50).
    show_groups("equal means, 3 x 50", 3, 50)
    show_groups("equal means, 3 x 500", 3, 500)
    show_groups("equal means, 2 x 100", 2, 100)
    show_groups("means apart, 3 x 50", 3, 50, (25, -75, 50))
    show_groups("means apart, 2 x 100", 2, 100, (50, -150))


if __name__ == "__main__":
    main()
