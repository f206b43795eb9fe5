#!/usr/bin/env python3
"""Prints the exact least-squares figures of the data families that the regression tests
fit (tests/core/stats/RegressionTest.cpp, tests/core/procedures/RegressionProcTest.cpp and
tests/core/procedures/DataRoundingTest.cpp):
data with a large common part (offsets of 1e9, 1e12 and 1e15 on y and on the explanatory
variables), a response near 1e8 with a small slope, an exact fit, a constant response of
decimals and a near-constant pair.

Every figure is computed by exact rational arithmetic (fractions.Fraction) on the values'
decimal texts; each text is checked to be a double exactly, so the program's data are the
same numbers. Square roots and the p-values of F and t are taken with mpmath at 40 digits.
Run: python3 scripts/regression_exact_figures.py
"""
import decimal
from fractions import Fraction as Q

import mpmath

mpmath.mp.dps = 40

ONES = {1, 2, 3, 5, 8, 12, 13, 16}  # the cases with y = 1e12 + 1 in the 1e12 family
NOISE = [3, -2, 4, -5, 1, 0, -3, 5, -1, 2, -4, 3, 0, -2, 5, -3, 1, -4, 2, -1]  # small integers
SHUFFLE = [(7 * i) % 20 for i in range(1, 21)]  # a second explanatory column, 7, 14, 1, ...


def exact(text):
    """The value of a decimal text, which must be a double exactly."""
    v = Q(text)
    assert Q(float(text)) == v, text
    return v


def text(v):
    """The exact decimal text of a rational that is a double."""
    assert Q(float(v)) == v
    t = format(decimal.Decimal(float(v)), "f")
    return t.rstrip("0").rstrip(".") if "." in t else t


def families():
    xs = list(range(1, 21))
    out = []
    out.append(("1e12 or 1e12 + 1 on 1..20", [[Q(i) for i in xs]],
                [Q(10**12 + (1 if i in ONES else 0)) for i in xs]))
    # y = 1e8 + 0.0001 x + noise, each value on the grid of 2^-16 so that its text is a double.
    out.append(("1e8 + 0.0001 x + noise", [[Q(i) for i in xs]],
                [Q(10**8) + Q(round(Q(65536, 10000) * i) + NOISE[i - 1], 65536) for i in xs]))
    out.append(("2x + 3, exact", [[Q(i) for i in xs]], [Q(2 * i + 3) for i in xs]))
    for off in (0, 10**9, 10**12, 10**15):
        out.append((f"offset {off:g} on x and y", [[Q(off + i) for i in xs]],
                    [Q(off + 2 * i + NOISE[i - 1]) for i in xs]))
    out.append(("x1 = 1e12 + i, x2 = 1e9 + shuffle, y = 1e12 + 3i - 2 shuffle + noise",
                [[Q(10**12 + i) for i in xs], [Q(10**9 + s) for s in SHUFFLE]],
                [Q(10**12 + 3 * i - 2 * s + e) for i, s, e in zip(xs, SHUFFLE, NOISE)]))
    # The double that "0.1" reads as (not 1/10 itself): the figures are those of any ten equal values.
    out.append(("ten values of 0.1 on 1..10", [[Q(i) for i in range(1, 11)]], [Q(0.1)] * 10))
    out.append(("near-constant pair: x = 1 + i 2^-30, y = 2 + (3i + noise) 2^-32",
                [[1 + Q(i, 2**30) for i in xs]], [2 + Q(3 * i + e, 2**32) for i, e in zip(xs, NOISE)]))
    return out


def solve(a, b):
    """Exact Gauss-Jordan solution of a x = b."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [u - f * v for u, v in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def inverse(a):
    n = len(a)
    cols = [solve(a, [Q(int(i == j)) for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]


def mp(v):
    return mpmath.mpf(v.numerator) / v.denominator if isinstance(v, Q) else mpmath.mpf(v)


def fdist(df1, df2, f):
    """Upper tail of F(df1, df2) at f."""
    x = mpmath.mpf(df2) / (df2 + df1 * mp(f))
    return mpmath.betainc(mpmath.mpf(df2) / 2, mpmath.mpf(df1) / 2, 0, x, regularized=True)


def fit(xcols, y, constant=True):
    """Least squares of y on a constant and the columns, about the means; without the
    constant, about 0 (the figures of the constant then left out)."""
    n, k = len(y), len(xcols)
    mx = [sum(c) / n if constant else Q(0) for c in xcols]
    my = sum(y) / n if constant else Q(0)
    sxx = [[sum((a - mx[i]) * (b - mx[j]) for a, b in zip(xcols[i], xcols[j])) for j in range(k)] for i in range(k)]
    sxy = [sum((a - mx[i]) * (v - my) for a, v in zip(xcols[i], y)) for i in range(k)]
    tss = sum((v - my) ** 2 for v in y)
    df = n - k - (1 if constant else 0)
    r = {"n": n, "tss": tss}
    if all(sxx[i][i] != 0 for i in range(k)):
        b = solve(sxx, sxy)
        sse = tss - sum(bi * s for bi, s in zip(b, sxy))
        inv = inverse(sxx)
        mse = sse / df
        b0 = my - sum(bi * m for bi, m in zip(b, mx))
        var0 = mse * (Q(1, n) + sum(mx[i] * inv[i][j] * mx[j] for i in range(k) for j in range(k)))
        r.update(b=[b0] + b, sse=sse, mse=mse, var=[var0] + [mse * inv[i][i] for i in range(k)])
        if not constant:
            r.update(b=b, var=[mse * inv[i][i] for i in range(k)])
        if tss != 0:
            r["rsq"] = 1 - sse / tss
            r["adj"] = 1 - (1 - r["rsq"]) * Q(n - (1 if constant else 0), df)
        if sse != 0:
            r["f"] = (tss - sse) / k / mse
            r["p"] = fdist(k, df, r["f"])
            r["t"] = [mp(bi) / mpmath.sqrt(mp(v)) for bi, v in zip(r["b"], r["var"])]
            # two-tailed p of t: the upper tail of F(1, df) at t^2
            r["pt"] = [fdist(1, df, t * t) for t in r["t"]]
    return r


def decimal_families():
    """Fits on decimal texts, most of them no double exactly (the figures are those of the
    texts): y = 2x + 3 with residuals of +-e in turn, of which the program must show every
    one however small beside the spread of y; 2,000 cases of 2x + 3 +- 0.001; fits through
    the origin on x near 1e9 and 1e6; amounts converted to another currency and rounded to
    cents; each a family of the test of exact fits (tests/core/procedures/DataRoundingTest.cpp)."""
    out = []
    xs = list(range(1, 21))
    for e in ("0", "0.000000001", "0.000001"):
        out.append((f"2x + 3 +- {e}", [[Q(i) for i in xs]],
                    [Q(2 * i + 3) + (Q(e) if i % 2 else -Q(e)) for i in xs], True))
    big = range(1, 2001)
    out.append(("2x + 3 +- 0.001 on 1..2000", [[Q(i) for i in big]],
                [Q(2 * i + 3) + (Q("0.001") if i % 2 else -Q("0.001")) for i in big], True))
    # Through the origin: x = 1000001000 .. 1000020000, y = 1.5 x + a whole number in -150..150.
    xo = [Q(10**9 + 1000 * i) for i in xs]
    out.append(("1.5 x + whole numbers through the origin, x near 1e9", [xo],
                [Q(3, 2) * x + ((37 * i) % 301 - 150) for i, x in zip(xs, xo)], False))
    # x = 1000000 + 7 i, y = x + e, e in thousandths between -0.05 and 0.05.
    xm = [Q(10**6 + 7 * i) for i in xs]
    out.append(("x + thousandths through the origin, x near 1e6", [xm],
                [x + Q((53 * i) % 101 - 50, 1000) for i, x in zip(xs, xm)], False))
    eur = [cents_eur(i) for i in range(100000)]
    out.append(("euros to dollars in cents, 100,000 cases", [[Q(c, 100) for c in eur]],
                [Q(cents_usd(c), 100) for c in eur], True))
    return out


def cents_eur(i):
    """Case i (from 0) of the amounts in euro cents: 1.00 to 10,000.99."""
    return 100 + (i * 7919 + (i * i) % 977) % 1000000


def cents_usd(c):
    """The euro cents c converted at 1.0842 and rounded to a cent, halves up."""
    return (10842 * c + 5000) // 10000


def g(v, digits=15):
    """A figure to `digits` significant digits (floats of mpmath and fractions alike)."""
    return mpmath.nstr(mp(v), digits, min_fixed=-30, max_fixed=30)


def main():
    for name, xcols, y, constant in [f + (True,) for f in families()] + decimal_families():
        doubles = all(Q(float(v)) == v for c in xcols + [y] for v in c)
        assert doubles or (name, xcols, y) not in families(), name
        r = fit(xcols, y, constant)
        print(f"== {name}" + ("" if constant else " (no constant)"))
        if doubles:
            print("   y:", " ".join(text(v) for v in y[:40]))
            for j, c in enumerate(xcols):
                print(f"   x{j + 1}:", " ".join(text(v) for v in c[:40]))
        print(f"   n {r['n']}  total SS {g(r['tss'])}")
        if "b" not in r:
            print("   no slope (an explanatory column without spread)")
            continue
        print(f"   residual SS {g(r['sse'])}  mean square {g(r['mse'])}  SE est. {g(mpmath.sqrt(mp(r['mse'])))}")
        if "rsq" in r:
            print(f"   R square {g(r['rsq'])}  adjusted {g(r['adj'])}")
        else:
            print("   R square: no value (total SS 0)")
        if "f" in r:
            print(f"   F {g(r['f'])}  p {g(r['p'])}")
        else:
            print("   exact fit: F, t and their p have no value")
        for j, (b, v) in enumerate(zip(r["b"], r["var"])):
            line = f"   b{j + (0 if constant else 1)} {g(b, 20)}  SE {g(mpmath.sqrt(mp(v)))}"
            if "t" in r:
                line += f"  t {g(r['t'][j], 20)}  p {g(r['pt'][j])}"
            print(line)
        slopes = r["b"][1:] if constant else r["b"]
        residuals = [v - (r["b"][0] if constant else 0) - sum(b * c[i] for b, c in zip(slopes, xcols))
                     for i, v in enumerate(y)]
        print("   residuals:", " ".join(g(e, 8) for e in residuals[:40]))
        print(f"   least residual {g(min(residuals), 8)}  largest {g(max(residuals), 8)}")


if __name__ == "__main__":
    main()
