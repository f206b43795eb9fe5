#!/usr/bin/env python3
"""Writes the cases, and their exact figures, of the test that every figure of a table comes
from one reading of its sample (tests/core/procedures/OneReadingTest.cpp, which includes the
table this writes, tests/core/procedures/OneReadingCases.h).

A sample is read as its values' decimal texts where every value's double is the double
nearest a text of at most nine decimals below 2^53 units of them, as its doubles otherwise
(reading in scripts/own_rounding_figures.py); every figure is computed by exact rational
arithmetic (fractions.Fraction) on that reading, square roots and p-values with mpmath at 40
digits, and a mean is the double nearest its exact figure.

The cases: symmetric three-valued samples at 1e8, 1e12, 1e15 and 4e15 with one to eight
decimals, unweighted, weighted by ones and by whole weights (drawn by a fixed seed); ten
values of 1e15 and two of 1000000000000000.1, weighted and not; two values in equal counts in
alternating and in grouped order; group comparisons near 1e8 and 1e12 with one value of six
decimals (the analysis of variance, the t test and the point-biserial); paired values whose
differences are all the same, at small values, near 1e8 and near 1e12.

Standard library and mpmath only. Run from the repository root:
python3 scripts/one_reading_figures.py > tests/core/procedures/OneReadingCases.h
"""
import os
import random
import sys
from fractions import Fraction as Q

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from own_rounding_figures import anova, num, point_biserial, reading, text  # noqa: E402
from regression_exact_figures import fdist, mp  # noqa: E402

mpmath.mp.dps = 40

LEVELS = [(10**8, "1e8"), (10**12, "1e12"), (10**15, "1e15"), (4 * 10**15, "4e15")]

# A check: the report's line by its first word and its count of words, the word's place,
# the exact figure (None: "NA") and its kind: "f" a figure, "p" a p-value, "m" a mean (the
# double nearest the exact one).


def describe(y, w):
    """The weighted moments of the descriptive statistics (w the frequency weights)."""
    n = sum(w)
    mean = sum(wi * v for v, wi in zip(y, w)) / n
    ss = sum(wi * (v - mean) ** 2 for v, wi in zip(y, w))
    s3 = sum(wi * (v - mean) ** 3 for v, wi in zip(y, w))
    s4 = sum(wi * (v - mean) ** 4 for v, wi in zip(y, w))
    var = ss / (n - 1)
    sd = mpmath.sqrt(mp(var))
    skew = kurt = None
    if ss and n > 2:
        skew = n / Q((n - 1) * (n - 2)) * mp(s3) / sd**3
    if ss and n > 3:
        kurt = n * (n + 1) / Q((n - 1) * (n - 2) * (n - 3)) * mp(s4) / mp(var) ** 2 - 3 * Q((n - 1) ** 2, (n - 2) * (n - 3))
    return {"mean": mean, "var": var, "sd": sd, "cv": sd / mp(mean) * 100, "skew": skew, "kurt": kurt,
            "range": max(y) - min(y)}


def descriptive_checks(texts, weights):
    read = reading(texts)
    d = describe([read(t) for t in texts], [Q(w) for w in weights] if weights else [1] * len(texts))
    return [("Mean", 5, 1, d["mean"], "m"), ("Median", 5, 4, d["sd"], "f"), ("Sum", 5, 4, d["var"], "f"),
            ("Max", 4, 3, d["cv"], "f"), ("Range", 6, 1, d["range"], "f"), ("Skewness", 5, 1, d["skew"], "f"),
            ("Kurtosis", 2, 1, d["kurt"], "f")]


def symmetric_cases(rng):
    """Three values c - s, c, c + s at each level in one to eight decimals, twice each:
    unweighted, weighted by ones, and by whole weights (symmetric ones, whose skewness is 0,
    and drawn ones, whose skewness is its own)."""
    out = []
    for level, lname in LEVELS:
        for places in range(1, 9):
            unit = Q(1, 10**places)
            for draw in range(2):
                c = level + unit * rng.randint(1, 10**min(places, 4))
                s = unit * rng.randint(1, 9)
                texts = [text(v, places) for v in (c - s, c, c + s)]
                name = f"three values at {lname} in {places} decimal{'s' if places > 1 else ''}, {draw + 1}"
                out.append((name + ", unweighted", 2, texts, [], [], descriptive_checks(texts, [])))
                out.append((name + ", weighted by ones", 2, texts, [], ["1"] * 3, descriptive_checks(texts, ["1"] * 3)))
                side = str(rng.randint(1, 5))
                weights = [side, str(rng.randint(1, 5)), side] if draw == 0 else [str(rng.randint(1, 5)) for _ in range(3)]
                out.append((name + f", weighted by {' '.join(weights)}", 2, texts, [], weights,
                            descriptive_checks(texts, weights)))
    return out


def named_descriptive_cases():
    big = 10**15
    out = []
    ten = [str(big) if i not in (3, 8) else f"{big}.1" for i in range(12)]
    for label, weights in (("unweighted", []), ("weighted by ones", ["1"] * 12),
                           ("weighted by 2 and 3", ["2" if i % 2 else "3" for i in range(12)])):
        out.append((f"ten of 1e15 and two of 1000000000000000.1, {label}", 2, ten, [], weights,
                    descriptive_checks(ten, weights)))
    three = [str(big), f"{big}.1", f"{big}.2"]
    out.append(("1e15, 1000000000000000.1 and .2", 2, three, [], [], descriptive_checks(three, [])))
    for a, b in (("0.7", "0.8"), ("1.1", "1.3"), ("0.07", "0.11"), ("0.33", "0.66")):
        for order, texts in (("alternating", [a, b] * 50), ("grouped", [a] * 50 + [b] * 50)):
            out.append((f"fifty of {a} and fifty of {b}, {order}", 2, texts, [], [], descriptive_checks(texts, [])))
    return out


def group_checks(texts, groups):
    """The analysis of variance, the t test and the point-biserial of the texts by groups 1
    and 2 (or more for the analysis of variance), in the table's one reading."""
    read = reading(texts)
    y = [read(t) for t in texts]
    a = anova(y, groups)
    means = {g: sum(v for v, h in zip(y, groups) if h == g) / groups.count(g) for g in set(groups)}
    lev = anova([abs(v - means[h]) for v, h in zip(y, groups)], groups)
    checks = {5: [("Between", 7, 2, a["ssb"], "f"), ("Between", 7, 5, a["f"], "f"), ("Between", 7, 6, a["p"], "p"),
                  ("Within", 5, 2, a["ssw"], "f"), ("Eta", 2, 1, a["eta"], "f"), ("Levene", 4, 3, lev["f"], "f")]}
    if len(set(groups)) == 2:
        g1 = [v for v, h in zip(y, groups) if h == 1]
        g2 = [v for v, h in zip(y, groups) if h == 2]
        n1, n2 = len(g1), len(g2)
        m1, m2 = sum(g1) / n1, sum(g2) / n2
        v1 = sum((v - m1) ** 2 for v in g1) / (n1 - 1)
        v2 = sum((v - m2) ** 2 for v in g2) / (n2 - 1)
        pooled = ((n1 - 1) * v1 + (n2 - 1) * v2) / (n1 + n2 - 2)
        t = mp(m1 - m2) / mpmath.sqrt(mp(pooled * (Q(1, n1) + Q(1, n2))))
        tw = mp(m1 - m2) / mpmath.sqrt(mp(v1 / n1 + v2 / n2))
        checks[4] = [("Sample Mean", 4, 2, m1, "m"), ("Sample Mean", 4, 3, m2, "m"),
                     ("Std Deviation", 4, 2, mpmath.sqrt(mp(v1)), "f"), ("Std Deviation", 4, 3, mpmath.sqrt(mp(v2)), "f"),
                     ("Homogeneity", 7, 3, max(v1, v2) / min(v1, v2), "f"),
                     ("Equal", 5, 2, t, "f"), ("Equal", 5, 4, fdist(1, n1 + n2 - 2, t * t), "p"),
                     ("Unequal", 5, 2, tw, "f")]
        r, tb, pb = point_biserial(y, groups)
        checks[16] = [("Correlation", 3, 2, r, "f"), ("t Test", 4, 3, tb, "f"), ("p <", 4, 3, pb, "p")]
    return checks


def group_cases(rng):
    """Groups of values at 1e8 and 1e12 in tenths, one value of six decimals among them: two
    groups (every comparison) and three (the analysis of variance), twice each; and 600
    values of 1e8 in three groups, one of them 100000000.000001."""
    out = []
    for level, lname in LEVELS[:2]:
        for k in (2, 3):
            for draw in range(2):
                groups = sum(([g] * rng.randint(3, 6) for g in range(1, k + 1)), [])
                rng.shuffle(groups)
                units = [rng.randint(0, 30) for _ in groups]
                values = [level + Q(u, 10) for u in units]
                at = rng.randrange(len(values))
                values[at] += Q(rng.randint(1, 99999), 10**6)
                texts = [text(v, 6) if i == at else text(v, 1) for i, v in enumerate(values)]
                for code, checks in group_checks(texts, groups).items():
                    out.append((f"{k} groups at {lname} in tenths, one of six decimals, {draw + 1}", code, texts,
                                [str(g) for g in groups], [], checks))
    groups = [1 + i % 3 for i in range(600)]
    texts = ["100000000.000001" if i == 7 else "100000000" for i in range(600)]
    out.append(("600 values of 1e8 in three groups, one of them 100000000.000001", 5, texts, [str(g) for g in groups],
                [], group_checks(texts, groups)[5]))
    return out


def paired_cases():
    """Pairs whose differences are all the same: their spread 0, t and p NA."""
    sets = [
        ("six pairs near 1e12, 0.3 apart",
         ["1000000000000.4", "1000000000003.7", "1000000000006.1", "1000000000009.9", "1000000000012.5", "1000000000015.8"],
         ["1000000000000.1", "1000000000003.4", "1000000000005.8", "1000000000009.6", "1000000000012.2", "1000000000015.5"]),
        ("six pairs of small values, 0.37 apart", ["1.99", "4.03", "7.58", "10.14", "13.45", "16.91"],
         ["1.62", "3.66", "7.21", "9.77", "13.08", "16.54"]),
        ("six pairs near 1e8 in six decimals, 0.000002 apart",
         ["100000000.000003", "100000000.000015", "100000000.000027", "100000000.000039", "100000000.000041",
          "100000000.000053"],
         ["100000000.000001", "100000000.000013", "100000000.000025", "100000000.000037", "100000000.000039",
          "100000000.000051"]),
    ]
    out = []
    for name, a, b in sets:
        read = reading(a + b)
        x, y = [read(t) for t in a], [read(t) for t in b]
        d = [u - v for u, v in zip(x, y)]
        assert len(set(d)) == 1
        sd = lambda v: mpmath.sqrt(mp(sum((t - sum(v) / len(v)) ** 2 for t in v) / (len(v) - 1)))  # noqa: E731
        # The result's line, after the rule below its heading, has no first word of its own: "".
        checks = [("Sample Mean", 5, 2, sum(x) / len(x), "m"), ("Sample Mean", 5, 3, sum(y) / len(y), "m"),
                  ("Sample Mean", 5, 4, d[0], "m"), ("Std. Deviation", 5, 2, sd(x), "f"),
                  ("Std. Deviation", 5, 3, sd(y), "f"), ("Std. Deviation", 5, 4, 0, "f"), ("", 5, 0, d[0], "m"),
                  ("", 5, 1, 0, "f"), ("", 5, 2, None, "f"), ("", 5, 4, None, "f")]
        out.append((name, 19, a, b, [], checks))
    return out


def figure(v, kind):
    """A figure's text: a mean as the double nearest it, others to 17 digits."""
    return repr(float(v)) if kind == "m" and v is not None else num(v)


def main():
    rng = random.Random(20261230)
    cases = symmetric_cases(rng) + named_descriptive_cases() + group_cases(rng) + paired_cases()

    def texts(ts):
        return "{" + ", ".join(f'"{t}"' for t in ts) + "}"

    print("// Written by scripts/one_reading_figures.py: the cases and their figures by exact rational")
    print("// arithmetic on each sample's one reading. Do not edit.")
    print("// exact: scripts/one_reading_figures.py")
    print("inline const std::vector<ReadingCase> kReadingCases = {")
    for name, code, y, second, weights, checks in cases:
        print(f'    {{"{name}", {code}, {texts(y)}, {texts(second)}, {texts(weights)},')
        print("     {" + ", ".join(f'{{"{first}", {words}, {at}, {figure(v, kind)}, \'{kind}\'}}'
                                  for first, words, at, v, kind in checks) + "}},")
    print("};")


if __name__ == "__main__":
    main()
