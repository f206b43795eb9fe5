#!/usr/bin/env python3
"""Writes the data families, and their exact figures, of the test of fits judged by each
value's own rounding (tests/core/procedures/OwnRoundingTest.cpp, which includes the table
this writes, tests/core/procedures/OwnRoundingFamilies.h).

The families are drawn by a fixed seed: levels 1, 1e8, 1e12, 1.7e15 and 4e15; values whole,
in halves and quarters, and of one to three decimals; true exact fits, fits with one
residual of one unit, fits with a small residual at every case, and y with no variation
beyond its rounding; one and two explanatory variables. Every figure is computed by exact
rational arithmetic (fractions.Fraction) on the values' decimal texts; square roots and
p-values with mpmath at 40 digits. A family of decimals that the doubles of its texts hold
too coarsely for its figures (their figures differ from the texts' by more than 1e-9 of
themselves) is drawn again, up to 50 times, and left out where none holds.

A second part of the header holds exact zeros and bounds of their own: the analysis of
variance of three to five groups (means exactly equal, one unit apart, or apart), the
point-biserial's Brown-Forsythe F (medians the doubles do not hold), skewness (values
placed symmetrically, or at random), Compute's sums and differences below 0.001 of
k 10^-j and m 10^-i, and a table of named cases with the figures of their reports.

The same levels below 0, and levels of 8e15 and above (where the doubles lie 1, 2 and 16
apart), are drawn by a seed of their own; a family there is kept only where the program can
tell its fit (an exact fit far above what its values' own rounding can make of it, or
residuals well beyond that), and its skewness is left unjudged where the values' rounding
reaches its third moment. Beside them, a value next to the double beside it: an exact one
beside one that carries its rounding, or two that carry theirs and touch. After the
families, a table of named cases of the test whether y varies beyond its own rounding and
of the exact zeros of exact fits (kRoundingCases).

Standard library and mpmath only. Run from the repository root:
python3 scripts/own_rounding_figures.py > tests/core/procedures/OwnRoundingFamilies.h
With --cases it prints the figures of the table of named cases beside the families.
"""
import math
import os
import random
import sys
from fractions import Fraction as Q

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from regression_exact_figures import fdist, fit, mp  # noqa: E402

mpmath.mp.dps = 40

LEVELS = [(1, "1"), (10**8, "1e8"), (10**12, "1e12"), (17 * 10**14, "1.7e15"), (4 * 10**15, "4e15")]
# Units of the values, and the levels whose doubles hold every value of that unit.
KINDS = [("whole", Q(1), 0), ("halves", Q(1, 2), 1), ("quarters", Q(1, 4), 2),
         ("tenths", Q(1, 10), 1), ("hundredths", Q(1, 100), 2), ("thousandths", Q(1, 1000), 3)]


def text(v, places):
    """The decimal text of v with `places` decimals (v a whole number of 10^-places)."""
    sign = "-" if v < 0 else ""
    v = abs(v)
    whole = v.numerator // v.denominator
    if places == 0:
        assert v == whole
        return sign + str(whole)
    frac = v - whole
    digits = frac * 10**places
    assert digits.denominator == 1
    return f"{sign}{whole}.{int(digits):0{places}d}"


def double(t):
    return Q(float(t))


def own_rounding(t):
    """The rounding a value carries as the program judges it: none below 2^53 where its
    double is a whole number, a half or a quarter, or a binary fraction of at most 20 places
    whose shortest text is the double itself; half a unit in its last place otherwise."""
    f = float(t)
    places = Q(f).denominator.bit_length() - 1
    if abs(f) < 2**53 and (places <= 2 or places <= 20 and Q(repr(f)) == Q(f)):
        return Q(0)
    return Q(math.ulp(f)) / 2


def rounding_ends(t):
    """The least and the largest number whose text the program takes a value's double for:
    its own rounding either side, but half that on the side toward 0 of a power of two,
    where the doubles lie twice as close."""
    f, r = double(t), own_rounding(t)
    power = f != 0 and abs(f).numerator & (abs(f).numerator - 1) == 0 and f.denominator & (f.denominator - 1) == 0
    inward = r / 2 if power else r
    return (f - inward, f + r) if f > 0 else (f - r, f + inward)


def within_rounding(texts):
    """Whether some one number lies within the rounding of every value (the program then
    takes the values for one), by exact arithmetic on the ends."""
    return max(rounding_ends(t)[0] for t in texts) <= min(rounding_ends(t)[1] for t in texts)


def pearson(y, x):
    n = len(y)
    my, mx = sum(y) / n, sum(x) / n
    sxy = sum((a - my) * (b - mx) for a, b in zip(y, x))
    syy = sum((a - my) ** 2 for a in y)
    sxx = sum((b - mx) ** 2 for b in x)
    if syy == 0 or sxx == 0:
        return None, None
    r = mp(sxy) / mpmath.sqrt(mp(syy) * mp(sxx))
    if abs(r) == 1 or sxy * sxy == syy * sxx:
        return (1 if sxy > 0 else -1), None
    t = r * mpmath.sqrt((n - 2) / (1 - r * r))
    return r, fdist(1, n - 2, t * t)


def point_biserial(y, groups):
    r, p = pearson(y, [Q(g) for g in groups])
    if r is None or p is None:
        return r, None, p
    n = len(y)
    t = r * mpmath.sqrt((n - 2) / (1 - r * r))
    return r, t, p


def descriptives(y):
    n = len(y)
    m = sum(y) / n
    ss = sum((v - m) ** 2 for v in y)
    s3 = sum((v - m) ** 3 for v in y)
    sd = mpmath.sqrt(mp(ss / (n - 1)))
    skew = n / Q((n - 1) * (n - 2)) * mp(s3) / sd**3 if ss else None
    return m, sd, skew


def figures(ytexts, xtexts, groups, read):
    """Every figure of a family, of the values each text stands for under read."""
    y = [read(t) for t in ytexts]
    xs = [[read(t) for t in c] for c in xtexts]
    r = fit(xs, y)
    k = len(xs)
    out = {"exact": r.get("sse") == 0}
    out["rsq"] = r.get("rsq")
    out["adj"] = r.get("adj")
    out["se_est"] = mpmath.sqrt(mp(r["mse"]))
    out["reg_ss"] = r["tss"] - r["sse"]
    out["res_ss"] = r["sse"]
    out["f"] = r.get("f")
    out["b"] = r["b"][1:]
    out["se"] = [mpmath.sqrt(mp(v)) for v in r["var"][1:]]
    out["t"] = r["t"][1:] if "t" in r else [None] * k
    out["r"], out["p"] = pearson(y, xs[0])
    out["rpb"], out["tpb"], out["ppb"] = point_biserial(y, groups)
    out["mean"], out["sd"], out["skew"] = descriptives(y)
    return out


def figures_agree(a, b, keys):
    """Whether the figures of the keys on the texts (a) and on their doubles (b) agree to
    1e-9 of themselves, or are both missing."""
    for key in keys:
        u, v = a[key], b[key]
        if u is None or v is None:
            if (u is None) != (v is None):
                return False
            continue
        if abs(mp(u) - mp(v)) > 1e-9 * abs(mp(u)) + 1e-12:
            return False
    return True


def agree(a, b, exact):
    """Whether the figures on the texts and on their doubles agree to 1e-9 of themselves
    (of an exact fit, those that its doubles' residuals leave)."""
    keys = ("reg_ss", "rpb", "tpb", "sd", "skew") if exact else ("rsq", "se_est", "reg_ss", "f", "r", "rpb", "tpb", "sd", "skew")
    if not figures_agree(a, b, keys):
        return False
    for u, v in zip(a["b"] + ([] if exact else a["t"]), b["b"] + ([] if exact else b["t"])):
        if u is not None and v is not None and abs(mp(u) - mp(v)) > 1e-9 * abs(mp(u)) + 1e-12:
            return False
    return True


def level_families(rng, levels, kinds, judged=lambda ytexts, xtexts, f: True):
    """Families drawn at each level in each kind of values its doubles hold, one of each
    shape, each drawn again (up to 50 times) until the figures of its doubles agree with
    those of its texts and judged says the program can tell them."""
    families = []
    shapes = ["exact", "one unit", "residuals"]
    for level in levels:
        ulp = Q(math.ulp(float(level[0])))
        for kind in kinds:
            binary = kind[1].denominator & (kind[1].denominator - 1) == 0
            if kind[1] < (1 if binary else 2**10) * ulp:
                continue  # the doubles at this level hold these values too coarsely
            for shape in shapes:
                predictors = rng.choice([1, 2])
                for _ in range(50):
                    name, ytexts, xtexts = draw(rng, level, kind, shape, predictors)
                    groups = [1 + i % 2 for i in range(len(ytexts))]
                    on_texts = figures(ytexts, xtexts, groups, Q)
                    # Both groups of the point-biserial need a spread of their own, and
                    # each explanatory column one in its doubles.
                    spread = all(len({t for t, g in zip(ytexts, groups) if g == h}) > 1 for h in (1, 2)) and \
                        all(len({double(t) for t in c}) > 1 for c in xtexts)
                    if spread and agree(on_texts, figures(ytexts, xtexts, groups, double), shape == "exact") \
                            and judged(ytexts, xtexts, on_texts):
                        families.append((name, ytexts, xtexts, groups, on_texts, False))
                        break
    return families


def draw(rng, level, kind, shape, predictors):
    """One family: n cases of x = its level + a whole number of its units in turn, x2 = 7i
    mod 5, and y = its level + c0 + c1 x + c2 x2 in y's units, plus one unit at one case
    ("one unit"), a small residual at each ("residuals") or none ("exact")."""
    (ly, lname), (yname, yq, yplaces) = level, kind
    xkind = rng.choice([k for k in KINDS if k[1] >= yq or k[0] == "whole"])
    xname, xq, xplaces = xkind
    lx = rng.choice([0, ly])
    n = rng.randint(6, 14)
    c0, c1, c2 = rng.randint(-20, 20), rng.choice([1, 2, 3, -2, 5]), rng.choice([2, -3, 4])
    start = rng.randint(0, 5)
    xu = [start + i for i in range(n)]
    x2u = [(7 * i) % 5 for i in range(1, n + 1)]
    yu = [c0 + c1 * a + (c2 * b if predictors == 2 else 0) for a, b in zip(xu, x2u)]
    if shape == "one unit":
        yu[rng.randrange(n)] += 1
    elif shape == "residuals":
        yu = [v + rng.randint(-3, 3) for v in yu]
    ytexts = [text(ly + yq * v, yplaces) for v in yu]
    xtexts = [[text(lx + xq * v, xplaces) for v in xu]]
    if predictors == 2:
        xtexts.append([str(v) for v in x2u])
    name = f"{shape}, y at {lname} in {yname}, x at {'0' if lx == 0 else lname} in {xname}, {predictors} predictor{'s' if predictors == 2 else ''}, {n} cases"
    return name, ytexts, xtexts


def flat_family(rng, level):
    """y the texts of values within a tenth of a unit in the last place of the double of
    the level + 0.1 (more decimals than a double holds), against x = 1..n."""
    ly, lname = level
    n = rng.randint(6, 10)
    base = Q(float(Q(ly) + Q(1, 10)))
    ulp = Q(math.ulp(float(base)))
    for _ in range(100):
        ytexts = [text(base + ulp * rng.randint(0, 9) / 10, 40) for _ in range(n)]
        if len({double(t) for t in ytexts}) > 1 and within_rounding(ytexts):
            return f"y within its rounding at {lname}, {n} cases", ytexts, [[str(i) for i in range(1, n + 1)]]
    return None


# ---- Signed and large levels, and adjacent exact and inexact values ------------------

SIGNED_LEVELS = [(-v, "-" + name) for v, name in LEVELS]
# Levels where the doubles lie 1 apart and, from 2^53 on, 2 and 16 apart, with values of
# their spacing and coarser; beyond 2^53 every value carries half its spacing.
LARGE_LEVELS = [(8 * 10**15, "8e15"), (-8 * 10**15, "-8e15"), (10**16, "1e16"), (-(10**16), "-1e16"),
                (10**17, "1e17")]
LARGE_KINDS = [("whole", Q(1), 0), ("twos", Q(2), 0), ("sixteens", Q(16), 0)]


def told_apart(ytexts, xtexts, f):
    """Whether the program can tell the fit of the texts as they are: an exact fit far above
    what the values' own rounding can make of its residuals, or residuals well beyond it
    (each case's rounding r(y) + sum |b_j| r(x_j)), so that a value carrying half a unit of
    2 or 16 does not leave the family on the edge of the program's bound."""
    slopes = f["b"]
    own = sum((own_rounding(y) + sum(abs(b) * own_rounding(c[i]) for b, c in zip(slopes, xtexts))) ** 2
              for i, y in enumerate(ytexts))
    if f["exact"]:
        return f["reg_ss"] > 256 * own
    return f["res_ss"] > 4 * own


def skewness_told(ytexts):
    """Whether the third moment of y's doubles stands well above the reach that the program
    takes for no skewness (a family whose third moment does not is left unjudged in its
    skewness, NaN in the table): each value's rounding r moving it by 3 (d^2 + ssd / n) r, and a few
    units in the last place of the sum of the cubes."""
    y = [double(t) for t in ytexts]
    n = len(y)
    m = sum(y) / n
    d = [v - m for v in y]
    ssd = sum(v * v for v in d)
    moved = sum((v * v + ssd / n) * own_rounding(t) for v, t in zip(d, ytexts))
    cubes = sum(abs(v) ** 3 for v in d)
    return abs(sum(v**3 for v in d)) > 2 * (3 * moved + 4 * Q(2) ** -52 * cubes)


def signed_and_large_families():
    """The families of the levels below 0 and of 8e15 and above, drawn as those of LEVELS
    are, by a seed of their own."""
    rng = random.Random(20270105)
    families = level_families(rng, SIGNED_LEVELS, KINDS, told_apart) + \
        level_families(rng, LARGE_LEVELS, LARGE_KINDS, told_apart)
    for _, ytexts, _, _, f, _ in families:
        if not skewness_told(ytexts):
            f["skew"] = None  # within the values' rounding: not judged here
    return families


def exact_text(f):
    """The exact decimal text of a double."""
    v = Q(f)
    places = v.denominator.bit_length() - 1
    return text(v, places)


def adjacent_families():
    """y a value at most cases and the double beside it (or two doubles apart) at others,
    against x = 1..n: an exact value beside one that carries its rounding, whose rounding
    reaches halfway to the exact one but not to it (1e15 and 1e15 + 0.125, 1 and 1 + 2^-52,
    2^53 - 1 and 2^53, whose rounding toward 0 is half a unit), or two values that carry
    theirs and whose roundings meet (0.3 and the double after it, 1e16 and 1e16 + 2). Every
    text is its double's exact text, so the figures of the texts are those of the doubles."""
    rng = random.Random(20270106)
    big, top = 10**15, 2**53
    pairs = [
        ("1e15 beside 1e15 + 0.125", big, math.nextafter(1e15, math.inf)),
        ("1e15 beside 1e15 - 0.125", big, math.nextafter(1e15, 0)),
        ("-1e15 beside -1e15 + 0.125", -big, math.nextafter(-1e15, 0)),
        ("-1e15 beside -1e15 - 0.125", -big, math.nextafter(-1e15, -math.inf)),
        ("1e8 beside the double after it", 10**8, math.nextafter(1e8, math.inf)),
        ("1 beside 1 + 2^-52", 1, math.nextafter(1.0, 2)),
        ("1 beside 1 - 2^-53", 1, math.nextafter(1.0, 0)),
        ("0.5 beside 0.5 - 2^-54", Q(1, 2), math.nextafter(0.5, 0)),
        ("2^53 - 1 beside 2^53", top - 1, top),
        ("-(2^53 - 1) beside -2^53", -(top - 1), -top),
        ("0.3 beside the double after it", 0.3, math.nextafter(0.3, 1)),
        ("1e8 + 0.1 beside the double after it", 1e8 + 0.1, math.nextafter(1e8 + 0.1, math.inf)),
        ("1e16 beside 1e16 + 2", 10**16, 10**16 + 2),
        ("-2^53 beside -2^53 - 2", -top, -top - 2),
        ("4e15 + 0.5 beside 4e15 + 1", 4 * big + Q(1, 2), 4 * big + 1),
        ("-1.7e15 beside -1.7e15 + 0.25", -17 * 10**14, -17 * 10**14 + Q(1, 4)),
    ]
    out = []
    for label, a, b in pairs:
        n = rng.randint(6, 12)
        # The other value at an odd and an even case at least, so that both groups of the
        # point-biserial have a spread.
        at = {rng.randrange(0, n, 2), rng.randrange(1, n, 2)} | {rng.randrange(n) for _ in range(rng.randint(0, 2))}
        ytexts = [exact_text(b if i in at else a) for i in range(n)]
        xtexts = [[str(i) for i in range(1, n + 1)]]
        groups = [1 + i % 2 for i in range(n)]
        flat = within_rounding(ytexts)
        name = f"{label}{', within their rounding' if flat else ''}, {n} cases"
        f = figures(ytexts, xtexts, groups, Q)
        if not skewness_told(ytexts):
            f["skew"] = None  # within the values' rounding: not judged here
        out.append((name, ytexts, xtexts, groups, f, flat))
    return out


def num(v):
    if v is None:
        return "NAN"
    return mpmath.nstr(mp(v), 17, min_fixed=-30, max_fixed=30)


def show_cases():
    """The figures of the table of named cases beside the families (OwnRoundingTest.cpp)."""
    def show(name, ytexts, xtexts):
        f = figures(ytexts, xtexts, [1 + i % 2 for i in range(len(ytexts))], Q)
        out = [f"rsq {num(f['rsq'])}", f"adj {num(f['adj'])}", f"se_est {num(f['se_est'])}",
               f"reg_ss {num(f['reg_ss'])}", f"res_ss {num(f['res_ss'])}", f"F {num(f['f'])}",
               f"b {num(f['b'][0])}", f"se_b {num(f['se'][0])}", f"t {num(f['t'][0])}",
               f"r {num(f['r'])}", f"p {num(f['p'])}"]
        print(f"// {name}: " + ", ".join(out))
    big = 10**15
    show("microsecond timestamps", ["1.1", "2.3", "2.9", "4.2", "5.1", "5.8", "7.2", "7.9"],
         [[str(1700000000000000 + i) for i in range(1, 9)]])
    show("five at 1e15, the first y 0.5 above",
         [text(Q(big) + v, 1) for v in (Q(1, 2), 2, 4, 6, 9)], [[str(big + i) for i in range(5)]])
    show("halves at 4e15", [text(4 * big + Q(v, 2), 1) for v in (1, 3, 3, 1)], [["1", "2", "3", "4"]])
    show("halves at 1e15", [text(big + Q(v, 2), 1) for v in (1, 3, 2, 4)], [["1", "2", "3", "4"]])
    show("1e15 + 2x +- 0.5", [text(big + 2 * i + (Q(1, 2) if i % 2 else -Q(1, 2)), 1) for i in range(1, 11)],
         [[str(i) for i in range(1, 11)]])
    v = ["100000000.0000002" if i == 20 else "100000000" for i in range(1, 26)]
    show("v on w", v, [[str(i) for i in range(1, 26)]])
    show("w on v", [str(i) for i in range(1, 26)], [v])
    show("two predictors", [text(big + 2 * i + (Q(1, 2) if i % 2 else 1), 1) for i in range(1, 13)],
         [[str(i) for i in range(1, 13)], [str((7 * i) % 5) for i in range(1, 13)]])
    # y = 2x + 3 with every third value two units up in its last place: the texts of those doubles.
    moved = [repr(math.nextafter(math.nextafter(2.0 * i + 3, 1e9), 1e9)) if i % 3 == 0 else str(2 * i + 3)
             for i in range(1, 21)]
    print("// 2x + 3 moved by two units in the last place at every third case: " + " ".join(moved))
    # Skewness of the doubles of 1e14 + 0.0, 0.1, ..., 0.7, 0.9 and of their texts.
    texts = [f"100000000000000.{d}" for d in (0, 1, 2, 3, 4, 5, 6, 7, 9)]
    for label, read in (("texts", Q), ("doubles", double)):
        print(f"// skewness of 1e14 + tenths, of the {label}: {num(descriptives([read(t) for t in texts])[2])}")


# ---- Named cases of the within-rounding test and of the coefficients it leaves -------------

def rounding_cases():
    """Named cases: a y at 1e15 or -1e15 but for one case or two at 0.1 or 12 cents from it
    (read as 0.125 off, whose rounding reaches halfway to 1e15 and not to it), and 2^53 - 1
    beside 2^53; a y of 0.3 and the double after it in turn, which varies by no more than its
    rounding; exact fits with a coefficient of exactly 0 (y = 99999993 + x + 0 x2 on decimals,
    y = 10 x on tenths and hundredths). Each with the texts' figures of y on x (and x2), the
    constant first among the coefficients, and Pearson's r of y and x."""
    big = "1000000000000000"
    at = lambda n, level, others: [others.get(i, level) for i in range(1, n + 1)]  # noqa: E731
    x2 = ["2", "4", "4", "5", "3", "5", "3", "4", "3"]
    cases = [
        ("1e15 in eleven cases and 1e15 + 0.1 in the eighth, on 1..12", at(12, big, {8: big + ".1"}), [None], None),
        ("-1e15 in eleven cases and -1e15 + 0.12 in the eighth, on 1..12",
         at(12, "-" + big, {8: "-999999999999999.88"}), [None], None),
        ("-1e15 with 12 cents off it either way in two cases, on 1..12",
         at(12, "-" + big, {3: "-999999999999999.88", 10: "-" + big + ".12"}), [None], None),
        ("2^53 - 1 in eleven cases and 2^53 in the eighth, on 1..12",
         at(12, str(2**53 - 1), {8: str(2**53)}), [None], None),
        ("0.3 and 0.30000000000000004 in turn, on 1..5",
         at(5, "0.3", {2: "0.30000000000000004", 4: "0.30000000000000004"}), [None], None),
        ("1e8 but 100000000.01 at the first case on 7 but 7.01 there, and x2",
         at(9, "100000000", {1: "100000000.01"}), [at(9, "7", {1: "7.01"})], x2),
        ("1e8 but 100000000.01 at the last case on 7 but 7.01 there, and x2",
         at(9, "100000000", {9: "100000000.01"}), [at(9, "7", {9: "7.01"})], x2),
        ("10 x on tenths and hundredths", ["1.7", "3.1", "0.9", "2.3", "5.5", "1.1", "2.9"],
         [["0.17", "0.31", "0.09", "0.23", "0.55", "0.11", "0.29"]], None),
    ]
    out = []
    for name, ytexts, xcols, second in cases:
        xtexts = [xcols[0] or [str(i) for i in range(1, len(ytexts) + 1)]] + ([second] if second else [])
        y, xs = [Q(t) for t in ytexts], [[Q(t) for t in c] for c in xtexts]
        r = fit(xs, y)
        rr, pr = pearson(y, xs[0])
        out.append((name, ytexts, xtexts, within_rounding(ytexts), r.get("sse") == 0, r.get("rsq"), r.get("f"), r["b"],
                    rr, pr))
    return out


def print_rounding_cases():
    print("inline const std::vector<RoundingCase> kRoundingCases = {")
    for name, ytexts, xtexts, flat, exact, rsq, f, b, r, p in rounding_cases():
        def texts(ts):
            return "{" + ", ".join(f'"{t}"' for t in ts) + "}"
        x2 = texts(xtexts[1]) if len(xtexts) > 1 else "{}"
        print(f'    {{"{name}", {texts(ytexts)}, {texts(xtexts[0])}, {x2}, {"true" if flat else "false"},')
        coefficients = ", ".join(num(v) for v in b)
        print(f'     {"true" if exact else "false"}, {num(rsq)}, {num(f)}, {{{coefficients}}}, {num(r)}, {num(p)}}},')
    print("};")


def main():
    if "--cases" in sys.argv:
        show_cases()
        return
    rng = random.Random(20261229)
    families = level_families(rng, LEVELS, KINDS)
    families += signed_and_large_families() + adjacent_families()
    for level in LEVELS[1:3]:
        f = flat_family(rng, level)
        if f:
            name, ytexts, xtexts = f
            groups = [1 + i % 2 for i in range(len(ytexts))]
            families.append((name, ytexts, xtexts, groups, figures(ytexts, xtexts, groups, Q), True))

    print("// Written by scripts/own_rounding_figures.py: data families drawn by a fixed seed and their")
    print("// figures by exact rational arithmetic on the values' decimal texts. Do not edit.")
    print("// exact: scripts/own_rounding_figures.py")
    print("inline const std::vector<OwnRoundingFamily> kOwnRoundingFamilies = {")
    for name, ytexts, xtexts, groups, f, flat in families:
        def texts(ts):
            return "{" + ", ".join(f'"{t}"' for t in ts) + "}"
        x2 = texts(xtexts[1]) if len(xtexts) > 1 else "{}"
        print(f'    {{"{name}", {texts(ytexts)}, {texts(xtexts[0])}, {x2}, {"true" if flat else "false"},')
        print(f'     {"true" if f["exact"] else "false"}, {num(f["rsq"])}, {num(f["adj"])}, {num(f["se_est"])}, {num(f["reg_ss"])}, {num(f["res_ss"])}, {num(f["f"])},')
        print(f'     {{{", ".join(num(v) for v in f["b"])}}}, {{{", ".join(num(v) for v in f["se"])}}}, {{{", ".join(num(v) for v in f["t"])}}},')
        print(f'     {num(f["r"])}, {num(f["p"])}, {num(f["rpb"])}, {num(f["tpb"])}, {num(f["ppb"])}, {num(f["mean"])}, {num(f["sd"])}, {num(f["skew"])}}},')
    print("};")
    print_rounding_cases()
    print_exact_sections()


# ---- Exact zeros and bounds: the analysis of variance of three and more groups, the
# point-biserial's Brown-Forsythe F, skewness, Compute's small sums and differences, and
# the table of named cases beside them (the second part of the header) ----

EXACT_LEVELS = [(1, "1"), (10**8, "1e8"), (10**12, "1e12"), (10**15, "1e15"), (4 * 10**15, "4e15"),
                (-10**15, "-1e15"), (-4 * 10**15, "-4e15")]
EXACT_KINDS = KINDS[:5]


def held(level, kind):
    """Whether the doubles at the level hold values of the kind's unit finely enough."""
    ulp = Q(math.ulp(float(abs(level[0]) or 1)))
    binary = kind[1].denominator & (kind[1].denominator - 1) == 0
    return kind[1] >= (1 if binary else 2**10) * ulp


def anova(y, groups):
    """The one-way analysis of variance of y by the groups: SSB, SSW, F, p, eta and eta^2."""
    names = sorted(set(groups))
    by = {g: [v for v, h in zip(y, groups) if h == g] for g in names}
    n, k = len(y), len(names)
    grand = sum(y) / n
    ssb = sum(len(v) * (sum(v) / len(v) - grand) ** 2 for v in by.values())
    ssw = sum(sum((x - sum(v) / len(v)) ** 2 for x in v) for v in by.values())
    f = ssb / (k - 1) / (ssw / (n - k)) if ssw else None
    out = {"ssb": ssb, "ssw": ssw, "msb": ssb / (k - 1), "msw": ssw / (n - k), "f": f,
           "p": fdist(k - 1, n - k, f) if f is not None else None,
           "eta2": ssb / (ssb + ssw) if ssb + ssw else None}
    out["eta"] = mpmath.sqrt(mp(out["eta2"])) if out["eta2"] is not None else None
    return out


def median(v):
    v = sorted(v)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def brown_forsythe(y, groups):
    """The Brown-Forsythe F of two groups (the one-way F of the absolute deviations from
    each group's median, df 1 and N - 2) and its p."""
    meds = {g: median([v for v, h in zip(y, groups) if h == g]) for g in set(groups)}
    a = anova([abs(v - meds[h]) for v, h in zip(y, groups)], groups)
    return a["f"], a["p"]


def anova_family(rng, level, kind, shape):
    """k = 3 to 5 groups of 2 to 6 cases each at the level in the kind's units: means all
    equal (each group's sum its count times one mean, which need not be a whole number of
    units), equal but for one unit at one case ("one unit"), or apart ("apart")."""
    (ly, lname), (kname, unit, places) = level, kind
    k = rng.randint(3, 5)
    sizes = [rng.randint(2, 6) for _ in range(k)]
    step = math.gcd(*sizes)
    centre = Q(rng.randint(-20, 20), step)
    groups, units = [], []
    for g, size in enumerate(sizes, 1):
        own = [rng.randint(-6, 6) for _ in range(size - 1)]
        last = size * centre - sum(own)
        if shape == "apart":
            last = Q(rng.randint(-6, 6)) + 3 * g
        own.append(last)
        units += own
        groups += [g] * size
    if shape == "one unit":
        units[rng.randrange(len(units))] += 1
    if any(Q(u).denominator != 1 for u in units):
        return None
    ytexts = [text(ly + unit * u, places) for u in units]
    return f"{shape}, {k} groups at {lname} in {kind[0]}, {len(units)} cases", ytexts, groups


def anova_families(rng):
    out = []
    for level in EXACT_LEVELS:
        for kind in EXACT_KINDS:
            if not held(level, kind):
                continue
            for shape in ("equal means", "one unit", "apart"):
                for _ in range(50):
                    f = anova_family(rng, level, kind, shape)
                    if not f:
                        continue
                    name, ytexts, groups = f
                    on_texts = anova([Q(t) for t in ytexts], groups)
                    if on_texts["f"] is None:
                        continue
                    if figures_agree(on_texts, anova([double(t) for t in ytexts], groups), ("ssb", "ssw", "f", "eta2")):
                        out.append((name, ytexts, groups, on_texts))
                        break
    return out


def biserial_families(rng):
    """Two groups taken in turn (1, 2, 1, 2, ...) of 4 to 7 cases each at the level in the
    kind's units. Where the level's doubles are a unit apart, or half a unit (whole numbers
    near 2^53, halves at 4e15), the groups are of even size and values within 4 units, and
    a group's median is a midpoint the doubles do not hold, which would move each deviation
    by a quarter or a half of a unit."""
    levels = EXACT_LEVELS + [(-9007199254740000, "-9.007e15"), (9007199254740000, "9.007e15")]
    out = []
    for level in levels:
        for kind in EXACT_KINDS:
            if not held(level, kind):
                continue
            coarse = kind[1] <= Q(math.ulp(float(abs(level[0]))))
            for _ in range(200):
                n = 2 * rng.randint(4, 7) - (0 if coarse else rng.randint(0, 1))
                units = [rng.randint(-4, 4) if coarse else rng.randint(-12, 12) for _ in range(n)]
                ytexts = [text(level[0] + kind[1] * u, kind[2]) for u in units]
                groups = [1 + i % 2 for i in range(n)]
                medians = [median([Q(t) for t, g in zip(ytexts, groups) if g == h]) for h in (1, 2)]
                if coarse and all(Q(float(m)) == m for m in medians):
                    continue
                on_texts = dict(zip(("f", "p"), brown_forsythe([Q(t) for t in ytexts], groups)))
                on_doubles = dict(zip(("f", "p"), brown_forsythe([double(t) for t in ytexts], groups)))
                spread = all(len({t for t, g in zip(ytexts, groups) if g == h}) > 1 for h in (1, 2))
                if spread and on_texts["f"] is not None and figures_agree(on_texts, on_doubles, ("f",)):
                    out.append((f"Brown-Forsythe at {level[1]} in {kind[0]}, {n} cases", ytexts, on_texts))
                    break
    return out


def skewness_families(rng):
    """6 to 16 values at the level in the kind's units: placed symmetrically about their
    mean (a skewness of exactly 0), or drawn at random (a real one, however small)."""
    levels = EXACT_LEVELS + [(10**14, "1e14"), (10**6, "1e6")]
    out = []
    for level in levels:
        for kind in EXACT_KINDS:
            if not held(level, kind):
                continue
            for shape in ("symmetric", "skewed"):
                for _ in range(50):
                    half = [rng.randint(1, 15) for _ in range(rng.randint(3, 8))]
                    centre = rng.randint(-5, 5)
                    units = ([centre + d for d in half] + [centre - d for d in half] if shape == "symmetric"
                             else [rng.randint(-15, 15) for _ in range(2 * len(half))])
                    rng.shuffle(units)
                    ytexts = [text(level[0] + kind[1] * u, kind[2]) for u in units]
                    on_texts = descriptives([Q(t) for t in ytexts])
                    on_doubles = descriptives([double(t) for t in ytexts])
                    figures = {"skew": on_texts[2]}
                    if on_texts[2] is None or not figures_agree(figures, {"skew": on_doubles[2]}, ("skew",)):
                        continue
                    if shape == "skewed" and abs(mp(on_texts[2])) < 1e-3:
                        continue
                    out.append((f"{shape} at {level[1]} in {kind[0]}, {len(units)} values", ytexts, on_texts[2]))
                    break
    return out


def decimal_text(v):
    """The plain decimal text of a rational with a finite decimal expansion."""
    sign = "-" if v < 0 else ""
    v = abs(v)
    places = 0
    while (v * 10**places).denominator != 1:
        places += 1
    return sign + (text(v, places) if places else str(v.numerator))


def compute_cases():
    """Sums and differences of k 10^-j and m 10^-i (k, m = 1 to 9, i, j = 4 to 6) whose
    result lies below 0.001: the column x with the constant or the column y added, or
    taken away (y negative for a sum by subtraction)."""
    out = []
    for j in (4, 5, 6):
        for i in (4, 5, 6):
            for k in range(1, 10):
                for m in range(1, 10):
                    a, b = Q(k, 10**j), Q(m, 10**i)
                    if a + b < Q(1, 1000):
                        out.append((decimal_text(a), "+", decimal_text(b), decimal_text(a + b)))
                        if i == j:
                            out.append((decimal_text(a), "-", decimal_text(-b), decimal_text(a + b)))
                    if i == j and k != m:
                        out.append((decimal_text(a), "-", decimal_text(b), decimal_text(a - b)))
    return out


def named_exact_cases():
    """The named cases: each a name, its columns of texts (y, then its groups or a second
    column) and its checks: the procedure, the first word and the word count of the
    report's line, the word's place and its exact figure (None: "NA")."""
    cases = []
    big = 10**15

    def anova_checks(y, groups, read=Q):
        a = anova([read(t) for t in y], groups)
        return [(5, "Between", 7, 2, a["ssb"], False), (5, "Between", 7, 4, a["msb"], False),
                (5, "Between", 7, 5, a["f"], False), (5, "Between", 7, 6, a["p"], True),
                (5, "Within", 5, 2, a["ssw"], False), (5, "Eta", 2, 1, a["eta"], False),
                (5, "Eta", 3, 2, a["eta2"], False)]

    y = ["4", "0", "6", "2", "4", "6", "1", "3", "5", "1", "7", "5", "2", "2", "6", "4", "4", "4"]
    g = [1] * 6 + [2] * 6 + [3] * 6
    cases.append(("three groups of whole numbers, each summing to 22", y, g, anova_checks(y, g)))
    # Means of halves equal at 1, 1e12, 1e15 and 4e15, of quarters at +-1e15 and of tenths at 1:
    # each group's values about the level sum to its count times one mean.
    parts = {"halves": (["0.5", "1.5", "1"], ["1.5", "0.5"], ["2.5", "0.5", "0.5", "0.5"]),
             "quarters": (["0.25", "1.5", "1.25"], ["1", "1"], ["1.75", "0.25", "0.5", "1.5"]),
             "tenths": (["0.1", "0.9", "0.5"], ["0.3", "0.7"], ["0.2", "0.8", "0.4", "0.6"])}
    for kind, level in (("halves", 1), ("halves", 10**12), ("halves", big), ("halves", 4 * big),
                        ("quarters", big), ("quarters", -big), ("tenths", 1)):
        places = {"halves": 1, "quarters": 2, "tenths": 1}[kind]
        y, g = [], []
        for h, group in enumerate(parts[kind], 1):
            y += [text(Q(level) + Q(p), places) for p in group]
            g += [h] * len(group)
        name = f"three groups of {kind} at {level:g} of equal means".replace("e+", "e")
        cases.append((name, y, g, anova_checks(y, g)))

    def bf_checks(y, read):
        f, p = brown_forsythe([read(t) for t in y], [1 + i % 2 for i in range(len(y))])
        return [(16, "F-Ratio", 2, 1, f, False), (16, "p", 3, 2, p, True)]

    near = ["-9007199254740974", "-9007199254740977", "-9007199254740979", "-9007199254740982", "-9007199254740973",
            "-9007199254740974", "-9007199254740979", "-9007199254740973", "-9007199254740973", "-9007199254740983",
            "-9007199254740976", "-9007199254740982"]
    cases.append(("Brown-Forsythe of whole numbers near -2^53", near, None, bf_checks(near, Q)))
    # Group 2's median a quarter at 4e15, which the doubles there (a half apart) do not hold.
    quarter = [text(4 * big + Q(u, 2), 1) for u in (4, 9, 8, 9, 5, 13, 1, 10, 0, 13, 1, 15)]
    cases.append(("Brown-Forsythe of halves at 4e15", quarter, None, bf_checks(quarter, Q)))
    # Tenths at 1e15, 1e8 + k 1e-7 and cents at -1e12, whose doubles are not their texts: the
    # figures of each sample's one reading (reading), as its r and t take it: the doubles of
    # the tenths at 1e15 (no text of theirs is a whole number of tenths below 2^53), the
    # texts of the others.
    tenths = [text(big + Q(u, 10), 1) for u in (12, 4, 11, 1, 13, 8, 5, 10, 6, 12, 8, 4)]
    cases.append(("Brown-Forsythe of tenths at 1e15", tenths, None, bf_checks(tenths, reading(tenths))))
    micro = [text(10**8 + Q(u, 10**7), 7) for u in (10, 12, 4, 13, 10, 10, 11, 13, 6, 12, 2, 13)]
    cases.append(("Brown-Forsythe of 1e8 + k 1e-7", micro, None, bf_checks(micro, reading(micro))))
    cents = [text(-10**12 + Q(u, 100), 2) for u in (1, 5, 2, 7, 2, 9, 8, 9, 9, 10, 10, 6)]
    cases.append(("Brown-Forsythe of cents at -1e12", cents, None, bf_checks(cents, reading(cents))))

    def skew_checks(y, read):
        return [(2, "Skewness", 5, 1, descriptives([read(t) for t in y])[2], False)]

    # Each sample in its one reading (reading): its texts where every value is the double of
    # a text of at most nine decimals below 2^53 units, its doubles otherwise.
    twelve = [f"1000000000000000{t}" for t in (".5", ".5", ".4", "", ".1", ".5", ".1", ".5", ".6", ".2", ".1", ".5")]
    cases.append(("skewness of twelve tenths at 1e15, of their doubles", twelve, None, skew_checks(twelve, reading(twelve))))
    twenty = [text(10**8 + Q(u, 10**7), 7) for u in (4, 5, 0, 8, 1, 5, 7, 8, 2, 5, 3, 6, 6, 2, 9, 7, 9, 1, 6, 2)]
    cases.append(("skewness of twenty values 1e8 + k 1e-7, of their texts", twenty, None, skew_checks(twenty, reading(twenty))))
    tenths = [text(big + Q(u, 10), 1) for u in (1, 6, 1, 3, 1, 1, 9, 3, 4, 5, 3, 2)]
    cases.append(("skewness of tenths at 1e15, of their doubles", tenths, None, skew_checks(tenths, reading(tenths))))
    micro = [text(10**8 + Q(u, 10**7), 7) for u in (3, 4, 3, 3, 6, 6, 1, 7, 3)]
    cases.append(("skewness of nine values 1e8 + k 1e-7, of their texts", micro, None, skew_checks(micro, reading(micro))))
    symmetric = ["1000000.1", "1000000.2", "1000000.3"]
    cases.append(("skewness of 1000000.1, .2 and .3", symmetric, None, skew_checks(symmetric, Q)))
    # Two values a step of the doubles apart, ten of the one and two of the other: a skewness
    # free of their scale, 2.0552 at 0 and 0.5 as at 1e15 and 1e15 + 0.125 (also typed as .1,
    # which reads as .125), 1e8 and the double after it, 4e15 and 4e15 + 0.5 (typed as .4).
    for label, low, high in (("1e15 and 1e15 + 0.125", big, f"{big}.125"), ("1e15 and 1e15 + 0.1", big, f"{big}.1"),
                             ("1e8 and the double after it", 10**8, "100000000.00000001"),
                             ("4e15 and 4e15 + 0.5", 4 * big, f"{4 * big}.5"),
                             ("4e15 and 4e15 + 0.4", 4 * big, f"{4 * big}.4")):
        two = [high if i in (3, 8) else str(low) for i in range(12)]
        cases.append((f"skewness of ten of {label.replace(' and ', ' and two of ')}", two, None, skew_checks(two, reading(two))))
    # Values whose skewness lies within the reach of every value moving by its rounding at
    # once: eight decimals at 1e8 and tenths at +-1e15, of their doubles (no text of nine
    # decimals or fewer is a whole number of units below 2^53 there).
    eights = ["100000000.00000010", "100000000.00000023", "100000000.00000013", "100000000.00000002",
              "100000000.00000012", "100000000.00000022"]
    cases.append(("skewness of six values at 1e8 in eight decimals", eights, None, skew_checks(eights, reading(eights))))
    tenths = [f"{big}.{d}" for d in (2, 5, 2, 4, 3, 6)]
    cases.append(("skewness of six tenths at 1e15", tenths, None, skew_checks(tenths, reading(tenths))))
    below = [f"-{big - 1}.{d}" for d in (2, 9, 6, 9, 4, 6, 6, 3, 6, 6)] + [f"-{big}.0", f"-{big - 1}.5"]
    cases.append(("skewness of twelve tenths at -1e15", below, None, skew_checks(below, reading(below))))
    return cases


def reading(texts):
    """How the program reads a sample, one rule for every value: as the texts of k decimals
    (k at most 9, the fewest that serve) where every value's double is the double nearest a
    whole number of 10^-k below 2^53 of them, the one its double times 10^k rounds to; as the
    doubles otherwise. Returns the reading of one text of the sample."""
    doubles = [float(t) for t in texts]
    for k in range(10):
        units = [round(f * 10**k) for f in doubles]
        if all(abs(u) < 2**53 and u / 10**k == f for u, f in zip(units, doubles)):
            return lambda t: Q(round(float(t) * 10**k), 10**k)
    return double


def print_exact_sections():
    """The second part of the header: the families and named cases of the exact zeros and
    bounds, each table in a section of its own."""
    rng = random.Random(20270105)

    def texts(ts):
        return "{" + ", ".join(f'"{t}"' for t in ts) + "}"

    print()
    print("// Families of the analysis of variance: y and its groups, and the exact figures.")
    print("inline const std::vector<AnovaFamily> kAnovaFamilies = {")
    for name, ytexts, groups, a in anova_families(rng):
        print(f'    {{"{name}", {texts(ytexts)}, {texts(str(g) for g in groups)},')
        print(f'     {num(a["ssb"])}, {num(a["msb"])}, {num(a["f"])}, {num(a["p"])}, {num(a["ssw"])}, {num(a["eta"])}, {num(a["eta2"])}}},')
    print("};")
    print()
    print("// Families of the point-biserial's Brown-Forsythe F: y by the groups 1, 2, 1, 2, ...")
    print("inline const std::vector<SpreadFamily> kBrownForsytheFamilies = {")
    for name, ytexts, f in biserial_families(rng):
        print(f'    {{"{name}", {texts(ytexts)}, {num(f["f"])}, {num(f["p"])}}},')
    print("};")
    print()
    print("// Families of skewness.")
    print("inline const std::vector<SkewnessFamily> kSkewnessFamilies = {")
    for name, ytexts, skew in skewness_families(rng):
        print(f'    {{"{name}", {texts(ytexts)}, {num(skew)}}},')
    print("};")
    print()
    print("// Compute's sums and differences below 0.001: x, the operator, the constant or y, and")
    print("// the exact result.")
    print("inline const std::vector<ComputeCase> kComputeCases = {")
    rows = compute_cases()
    for at in range(0, len(rows), 3):
        print("    " + " ".join(f'{{"{x}", \'{op}\', "{y}", "{r}"}},' for x, op, y, r in rows[at:at + 3]))
    print("};")
    print()
    print("// Named cases: y, its groups (empty: 1, 2, 1, 2, ...), and the checks of the reports.")
    print("inline const std::vector<ExactCase> kExactCases = {")
    for name, y, groups, checks in named_exact_cases():
        g = texts(str(h) for h in groups) if groups else "{}"
        print(f'    {{"{name}", {texts(y)}, {g},')
        print("     {" + ", ".join(f'{{{code}, "{first}", {words}, {at}, {num(v)}, {"true" if p else "false"}}}'
                                  for code, first, words, at, v, p in checks) + "}},")
    print("};")


if __name__ == "__main__":
    main()
