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


def agree(a, b, exact):
    """Whether the figures on the texts and on their doubles agree to 1e-9 of themselves
    (of an exact fit, those that its doubles' residuals leave)."""
    keys = ("reg_ss", "rpb", "tpb", "sd", "skew") if exact else ("rsq", "se_est", "reg_ss", "f", "r", "rpb", "tpb", "sd", "skew")
    for key in keys:
        u, v = a[key], b[key]
        if u is None or v is None:
            if (u is None) != (v is None):
                return False
            continue
        if abs(mp(u) - mp(v)) > 1e-9 * abs(mp(u)) + 1e-12:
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


if __name__ == "__main__":
    main()
