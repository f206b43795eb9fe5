#!/usr/bin/env python3
"""Prints the exact figures of the data families of tests/core/ExactFamilies.h, which the
tests of sums taken about a reference check: descriptive statistics, column means and
z-scores, correlations, group tables and ratio studies of data with a large common part, of
constant decimals and of near-constant pairs.

Exact rational arithmetic (fractions.Fraction) on the decimal texts of the values, square
roots to 40 digits (decimal); each figure is printed with 17 significant digits.
Standard library only. Run from the repository root: python3 scripts/exact_moments.py
"""
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 40


def a_int(k):
    """The small whole part of case k (k = 0..59) of the first variable."""
    return (7 * k * k + 3 * k) % 81


def b_int(k):
    """The same of the second variable: falls as the first rises, with a little noise."""
    return 80 - a_int(k) + (13 * k) % 9


def weight(k):
    """A frequency weight of case k: 0.5, 1, 1.5 or 2."""
    return F(k % 4 + 1, 2)


def dec(q):
    return Decimal(q.numerator) / Decimal(q.denominator)


def sqrt(q):
    return dec(q).sqrt()


def describe(xs, ws=None):
    """Mean, sample sd, skewness and excess kurtosis as the program defines them (n the sum
    of the frequency weights; z built on the sample sd)."""
    ws = ws or [F(1)] * len(xs)
    n = sum(ws)
    mean = sum(w * x for w, x in zip(ws, xs)) / n
    s2 = sum(w * (x - mean) ** 2 for w, x in zip(ws, xs))
    s3 = sum(w * (x - mean) ** 3 for w, x in zip(ws, xs))
    s4 = sum(w * (x - mean) ** 4 for w, x in zip(ws, xs))
    var = s2 / (n - 1)
    sd = sqrt(var)
    skew = dec(n / ((n - 1) * (n - 2)) * s3) / (sd * dec(var)) if s2 and n > 2 else None
    kurt = (dec(n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * s4 / (var * var))
            - dec(3 * (n - 1) ** 2 / ((n - 2) * (n - 3)))) if s2 and n > 3 else None
    return mean, sd, skew, kurt


def pearson(ys, xs):
    n = len(ys)
    my, mx = sum(ys) / n, sum(xs) / n
    sxy = sum((y - my) * (x - mx) for y, x in zip(ys, xs))
    syy = sum((y - my) ** 2 for y in ys)
    sxx = sum((x - mx) ** 2 for x in xs)
    return dec(sxy) / (sqrt(syy) * sqrt(sxx))


def g(v):
    return "NAN" if v is None else format(float(v), ".17g")


def show(name, mean, sd, skew=None, kurt=None):
    print(f"  {{\"{name}\", {g(dec(mean))}, {g(sd)}, {g(skew)}, {g(kurt)}}},")


a = [F(a_int(k)) for k in range(60)]
b = [F(b_int(k)) for k in range(60)]
w = [weight(k) for k in range(60)]

print("// name, mean less the common part, sd, skewness, kurtosis")
show("a", *describe(a))
show("a weighted", *describe(a, w))
show("b", *describe(b))
show("a - b", *describe([x - y for x, y in zip(a, b)]))
for r in range(3):
    show(f"a, k % 3 = {r}", *describe([a[k] for k in range(60) if k % 3 == r]))
# The spread figures of the descriptives report of "a" on any common part (shift free),
# and its coefficient of variation on a common part of 1e15.
n = len(a)
mean = sum(a) / n
s2 = sum((x - mean) ** 2 for x in a)
print(f"// a: pop var {g(dec(s2 / n))}, sam var {g(dec(s2 / (n - 1)))}, pop sd {g(sqrt(s2 / n))}, "
      f"sam sd {g(sqrt(s2 / (n - 1)))}, std error {g(sqrt(s2 / (n - 1) / n))}, "
      f"cv% at 1e15 {g(100 * sqrt(s2 / (n - 1)) / dec(F(10) ** 15 + mean))}")
print(f"// a: z-scores of cases 0 and 1 {g((dec(a[0]) - dec(mean)) / sqrt(s2 / (n - 1)))}, "
      f"{g((dec(a[1]) - dec(mean)) / sqrt(s2 / (n - 1)))}")
print(f"// a: less its mean, cases 0 and 1 {g(dec(a[0] - mean))}, {g(dec(a[1] - mean))}")
print(f"// r(a, b) = {g(pearson(a, b))}")
ordered = sorted(a)
print(f"// a: min {g(ordered[0])}, max {g(ordered[-1])}, median {g((ordered[29] + ordered[30]) / 2)}")

# Near-constant pairs: 95 cases at 1e8, y one case higher at case 3, x at case 7.
big, up = F("100000000"), F("100000000.000001")
y = [up if k == 3 else big for k in range(95)]
x = [up if k == 7 else big for k in range(95)]
print(f"// near-constant r = {g(pearson(y, x))} (-1/94 = {g(F(-1, 94))})")

# NIST StRD univariate NumAcc1 to NumAcc4, from their definitions.
for name, values in [
    ("NumAcc1", [F("10000001"), F("10000003"), F("10000002")]),
    ("NumAcc2", [F("1.2")] + [F("1.1"), F("1.3")] * 500),
    ("NumAcc3", [F("1000000.2")] + [F("1000000.1"), F("1000000.3")] * 500),
    ("NumAcc4", [F("10000000.2")] + [F("10000000.1"), F("10000000.3")] * 500),
]:
    mean, sd, skew, kurt = describe(values)
    print(f"// {name}: mean {g(dec(mean))}, sd {g(sd)}, skewness {g(skew)}, kurtosis {g(kurt)}")

# Skewness of whole numbers at 1e15 (tests/core/procedures/DataRoundingTest.cpp): the same
# as without the 1e15, each value a double exactly.
for name, parts in [("1e15 + {0, 0, 0, 1}", [0, 0, 0, 1]), ("1e15 + {0, 0, 0, 1, 1}", [0, 0, 0, 1, 1]),
                    ("1e15 + (28 k^2 + k) mod 89, k = 0..59", [(28 * k * k + k) % 89 for k in range(60)])]:
    mean, sd, skew, kurt = describe([F(10) ** 15 + p for p in parts])
    print(f"// skewness of whole numbers at {name}: {g(skew)}")

# Values of order 1e-300 (tests/core/procedures/DataRoundingTest.cpp): case k (0..29) of y
# is ((7 k^2 + 3 k) mod 41 + 1)e-300 and of x ((13 k + 5) mod 37 + 1)e-300, as decimal texts;
# every figure but the level is that of the whole numbers.
tiny_y = [F((7 * k * k + 3 * k) % 41 + 1) / F(10) ** 300 for k in range(30)]
tiny_x = [F((13 * k + 5) % 37 + 1) / F(10) ** 300 for k in range(30)]
mean, sd, skew, kurt = describe(tiny_y)
n = len(tiny_y)
pop = sqrt(sum((v - mean) ** 2 for v in tiny_y) / n)
print(f"// 1e-300: mean {g(dec(mean))}, sd {g(sd)}, pop sd {g(pop)}, std error {g(sd / dec(F(n)).sqrt())}, "
      f"cv% {g(100 * sd / dec(mean))}, skewness {g(skew)}, kurtosis {g(kurt)}, r(y, x) {g(pearson(tiny_y, tiny_x))}")
