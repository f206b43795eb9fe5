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


def tdist2(df, t):
    """Two-tailed p of t with df degrees of freedom."""
    return fdist(1, df, mp(t) ** 2)


def pearson(y, x):
    """r, its t and two-tailed p (df n - 2)."""
    n = len(y)
    my, mx = sum(y) / n, sum(x) / n
    sxy = sum((a - my) * (b - mx) for a, b in zip(y, x))
    syy = sum((a - my) ** 2 for a in y)
    sxx = sum((b - mx) ** 2 for b in x)
    if sxy == 0:
        return Q(0), Q(0), mpmath.mpf(1)
    r = mp(sxy) / mpmath.sqrt(mp(syy) * mp(sxx))
    t = r * mpmath.sqrt((n - 2) / (1 - r * r))
    return r, t, tdist2(n - 2, t)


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
    rr, t, p = pearson(y, x)
    print(f"   r {g(rr)}  r square {g(rr * rr)}  p {g(p)}")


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
    # Exact fits: 2x + 3, 1e12 + 3x, 1e15 + 2x on x = 1..20.
    for name, f in (("2x + 3", lambda i: 2 * i + 3), ("1e12 + 3x", lambda i: 10**12 + 3 * i),
                    ("1e15 + 2x", lambda i: 10**15 + 2 * i)):
        show_fit(name, [Q(i) for i in range(1, 21)], [Q(f(i)) for i in range(1, 21)])


if __name__ == "__main__":
    main()
