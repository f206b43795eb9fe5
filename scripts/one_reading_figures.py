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

With --levels it writes the second table (OneReadingLevelCases.h): at 1e8, 1e12 and +-1e14 in
one to nine decimals, pairs of ten and eleven values (the medians and extremes of the
differences and of each column), twelve values unweighted and by whole weights and weights of
one and two decimals (the Sum and the moments), two groups of the point-biserial (its summary
and the Brown-Forsythe test), and two groups of different sizes whose variances are exactly
equal (the F test's tie rule).

Standard library and mpmath only. Run from the repository root:
python3 scripts/one_reading_figures.py > tests/core/procedures/OneReadingCases.h
python3 scripts/one_reading_figures.py --levels > tests/core/procedures/OneReadingLevelCases.h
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


READ_LEVELS = [(10**8, "1e8"), (10**12, "1e12"), (10**14, "1e14"), (-(10**14), "-1e14")]


def median_of(v):
    v = sorted(v)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def sd_of(v):
    m = sum(v) / len(v)
    return mpmath.sqrt(mp(sum((t - m) ** 2 for t in v) / (len(v) - 1)))


def paired_reading_cases(rng):
    """Pairs at 1e8, 1e12 and +-1e14 in one to nine decimals, ten and eleven of them (an even
    and an odd median), with differences of a few units drawn, and ten whose differences are
    all eight units: every figure of the summary, the differences' median and extremes
    among them, of the reading the mean and spread take."""
    out = []
    for level, lname in READ_LEVELS:
        for places in range(1, 10):
            unit = Q(1, 10**places)
            for n, shape in ((10, "drawn"), (11, "drawn"), (10, "eight units apart")):
                a = [level + unit * rng.randint(0, 10**places) for _ in range(n)]
                gaps = [8] * n if shape != "drawn" else [rng.randint(-9, 30) for _ in range(n)]
                b = [v - unit * g for v, g in zip(a, gaps)]
                ta, tb = [text(v, places) for v in a], [text(v, places) for v in b]
                read = reading(ta + tb)
                x, y = [read(t) for t in ta], [read(t) for t in tb]
                d = [u - v for u, v in zip(x, y)]
                checks = []
                for first, words, f in (("Sample Mean", 5, lambda v: sum(v) / len(v)), ("Median", 4, median_of),
                                        ("Min", 4, min), ("Max", 4, max)):
                    checks += [(first, words, words - 3 + i, f(v), "m") for i, v in enumerate((x, y, d))]
                spread = [sd_of(v) for v in (x, y, d)]
                checks += [("Std. Deviation", 5, 2 + i, spread[i], "f") for i in range(3)]
                mean_d = sum(d) / n
                if len(set(d)) == 1:
                    checks += [("", 5, 0, mean_d, "m"), ("", 5, 1, 0, "f"), ("", 5, 2, None, "f")]
                else:
                    t = mp(mean_d) / (spread[2] / mpmath.sqrt(n))
                    checks += [("", 5, 0, mean_d, "m"), ("", 5, 1, spread[2] / mpmath.sqrt(n), "f"), ("", 5, 2, t, "f")]
                name = f"{n} pairs at {lname} in {places} decimal{'s' if places > 1 else ''}, {shape}"
                out.append((name, 19, ta, tb, [], checks))
    return out


def weighted_checks(texts, weights):
    """The descriptive figures with the Sum, in the values' reading and the weights' exact
    decimals."""
    read = reading(texts)
    y = [read(t) for t in texts]
    w = [Q(t) for t in weights] if weights else [Q(1)] * len(texts)
    d = describe(y, w)
    total = sum(wi * v for v, wi in zip(y, w))
    return [("Mean", 5, 1, d["mean"], "m"), ("Sum", 5, 1, total, "m"), ("Median", 5, 1, median_of(y), "m"),
            ("Min", 5, 1, min(y), "m"), ("Max", 4, 1, max(y), "m"), ("Median", 5, 4, d["sd"], "f"),
            ("Sum", 5, 4, d["var"], "f"), ("Skewness", 5, 1, d["skew"], "f"), ("Kurtosis", 2, 1, d["kurt"], "f")]


def weighted_descriptive_cases(rng):
    """Twelve values at +-1e8, +-1e12 and +-1e14 in one to nine decimals, unweighted, by whole
    weights and by weights of one and of two decimals; the 22 one-decimal values near
    -999995 by the weights 0.1 to 2.2; eleven values of 100000000 and one of
    100000000.00000001 by halves, whole weights and none."""
    out = []
    for level, lname in READ_LEVELS[:3] + [(-v, "-" + name) for v, name in READ_LEVELS[:2]] + [READ_LEVELS[3]]:
        for places in range(1, 10):
            unit = Q(1, 10**places)
            texts = [text(level + unit * rng.randint(0, 10**places), places) for _ in range(12)]
            name = f"twelve values at {lname} in {places} decimal{'s' if places > 1 else ''}"
            for label, weights in (("unweighted", []), ("by whole weights", [str(rng.randint(1, 5)) for _ in texts]),
                                   ("by weights of one decimal", [text(Q(rng.randint(1, 30), 10), 1) for _ in texts]),
                                   ("by weights of two decimals", [text(Q(rng.randint(1, 300), 100), 2) for _ in texts])):
                out.append((f"{name}, {label}", 2, texts, [], weights, weighted_checks(texts, weights)))
    near = [text(Q(-9999950 + rng.randint(-40, 40), 10), 1) for _ in range(22)]
    tenths = [text(Q(i, 10), 1) for i in range(1, 23)]
    out.append(("22 values near -999995 by the weights 0.1 to 2.2", 2, near, [], tenths, weighted_checks(near, tenths)))
    eleven = ["100000000"] * 11 + ["100000000.00000001"]
    for label, weights in (("unweighted", []), ("by halves", ["0.5"] * 12), ("by twos", ["2"] * 12),
                           ("by 0.25 and 1.5", ["0.25" if i % 2 else "1.5" for i in range(12)])):
        out.append((f"eleven of 1e8 and one of 100000000.00000001, {label}", 2, eleven, [], weights,
                    weighted_checks(eleven, weights)))
    return out


def biserial_checks(texts, groups):
    """The point-biserial's summary, r, t and p, and the Brown-Forsythe F and p of the
    deviations from each group's median, in the table's one reading."""
    read = reading(texts)
    y = [read(t) for t in texts]
    by = {g: [v for v, h in zip(y, groups) if h == g] for g in (1, 2)}
    r, t, p = point_biserial(y, groups)
    medians = {g: median_of(v) for g, v in by.items()}
    bf = anova([abs(v - medians[h]) for v, h in zip(y, groups)], groups)
    return [("Mean", 4, 1, sum(y) / len(y), "m"), ("Mean", 4, 2, sum(by[1]) / len(by[1]), "m"),
            ("Mean", 4, 3, sum(by[2]) / len(by[2]), "m"), ("Median", 4, 1, median_of(y), "m"),
            ("Median", 4, 2, medians[1], "m"), ("Median", 4, 3, medians[2], "m"),
            ("Std. Dev.", 5, 2, sd_of(y), "f"), ("Std. Dev.", 5, 3, sd_of(by[1]), "f"),
            ("Std. Dev.", 5, 4, sd_of(by[2]), "f"), ("Correlation", 3, 2, r, "f"), ("t Test", 4, 3, t, "f"),
            ("p <", 4, 3, p, "p"), ("F-Ratio", 2, 1, bf["f"], "f"), ("p <", 3, 2, bf["p"], "p")]


def biserial_cases(rng):
    """Two groups of five to eight values at 1e8, 1e12 and +-1e14 in one to nine decimals."""
    out = []
    for level, lname in READ_LEVELS:
        for places in range(1, 10):
            unit = Q(1, 10**places)
            groups = [1] * rng.randint(5, 8) + [2] * rng.randint(5, 8)
            rng.shuffle(groups)
            texts = [text(level + unit * rng.randint(0, 10**places) + Q(g, 5), places) for g in groups]
            name = f"two groups at {lname} in {places} decimal{'s' if places > 1 else ''}"
            out.append((name, 16, texts, [str(g) for g in groups], [], biserial_checks(texts, groups)))
    return out


def equal_variance_patterns():
    """Pairs of small samples of whole numbers of different sizes whose variances (divisor
    n - 1) are exactly equal, found by search: (4, 3, 4) and (2, 3, 2, 3) among them."""
    import itertools
    found, seen = [(["4", "3", "4"], ["2", "3", "2", "3"])], set()
    for n1, n2 in ((3, 5), (4, 6), (5, 3), (6, 4)):
        first = None
        for a in itertools.combinations_with_replacement(range(5), n1):
            va = sum((v - Q(sum(a), n1)) ** 2 for v in a) / (n1 - 1)
            if va == 0 or first:
                continue
            for b in itertools.combinations_with_replacement(range(5), n2):
                vb = sum((v - Q(sum(b), n2)) ** 2 for v in b) / (n2 - 1)
                if va == vb and sum(a) * n2 != sum(b) * n1 and (n1, n2) not in seen:
                    first = (list(a), list(b))
                    seen.add((n1, n2))
                    break
        if first:
            found.append(([str(v) for v in first[0]], [str(v) for v in first[1]]))
    return found


def variance_tie_cases(rng):
    """Two groups of different sizes whose variances are exactly equal, of small whole
    numbers and at 1e8, 1e12 and 1e14 in one to three decimals (the patterns times a
    unit, moved to the level), in either group order: the F test puts the second group's
    variance on top, F 1, with its degrees of freedom first."""
    out = []
    patterns = equal_variance_patterns()
    for a, b in patterns:
        for lname, place in (("small whole numbers", None), ("1e8", (10**8, 1)), ("1e12", (10**12, 2)),
                             ("1e14", (10**14, 1)), ("1e8", (10**8, 3))):
            for order in (0, 1):
                one, two = (a, b) if order == 0 else (b, a)
                if place is None:
                    t1, t2 = list(one), list(two)
                else:
                    level, places = place
                    step = rng.randint(1, 9)
                    t1 = [text(level + Q(int(v) * step, 10**places), places) for v in one]
                    t2 = [text(level + Q(int(v) * step + 3, 10**places), places) for v in two]
                cells = [(t, "1") for t in t1] + [(t, "2") for t in t2]
                rng.shuffle(cells)
                texts, groups = [c[0] for c in cells], [c[1] for c in cells]
                read = reading(texts)
                g1 = [read(t) for t in t1]
                g2 = [read(t) for t in t2]
                v1 = sum((v - sum(g1) / len(g1)) ** 2 for v in g1) / (len(g1) - 1)
                v2 = sum((v - sum(g2) / len(g2)) ** 2 for v in g2) / (len(g2) - 1)
                assert v1 == v2
                checks = [("Homogeneity", 7, 3, 1, "f"), ("Homogeneity", 7, 4, len(g2) - 1, "d"),
                          ("Homogeneity", 7, 5, len(g1) - 1, "d"),
                          ("Homogeneity", 7, 6, fdist(len(g2) - 1, len(g1) - 1, 1), "p")]
                name = f"equal variances of {len(g1)} and {len(g2)} values, {lname}" + \
                    (f" in {place[1]} decimal{'s' if place[1] > 1 else ''}" if place else "")
                out.append((name, 4, texts, groups, [], checks))
    return out


def figure(v, kind):
    """A figure's text: a mean as the double nearest it, others to 17 digits."""
    return repr(float(v)) if kind == "m" and v is not None else num(v)


def main():
    rng = random.Random(20261230)
    cases = symmetric_cases(rng) + named_descriptive_cases() + group_cases(rng) + paired_cases()
    table = "kReadingCases"
    if "--levels" in sys.argv:
        # The figures at 1e8, 1e12 and +-1e14 in one to nine decimals, by a seed of their own.
        more = random.Random(20261231)
        cases = (paired_reading_cases(more) + weighted_descriptive_cases(more) + biserial_cases(more) +
                 variance_tie_cases(more))
        table = "kReadingLevelCases"

    def texts(ts):
        return "{" + ", ".join(f'"{t}"' for t in ts) + "}"

    print("// Written by scripts/one_reading_figures.py: the cases and their figures by exact rational")
    print("// arithmetic on each sample's one reading. Do not edit.")
    print("// exact: scripts/one_reading_figures.py")
    print(f"inline const std::vector<ReadingCase> {table} = {{")
    for name, code, y, second, weights, checks in cases:
        print(f'    {{"{name}", {code}, {texts(y)}, {texts(second)}, {texts(weights)},')
        print("     {" + ", ".join(f'{{"{first}", {words}, {at}, {figure(v, kind)}, \'{kind}\'}}'
                                  for first, words, at, v, kind in checks) + "}},")
    print("};")


if __name__ == "__main__":
    main()
