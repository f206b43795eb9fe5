#!/usr/bin/env python3
"""Writes the case tables of src/model/TextCase.cpp (src/model/CaseTables.h) from Python's own
Unicode case data, and with --listing the list of every letter they change that the test of
those tables holds them against (tests/core/model/CaseListing.h).

Three maps of one code point to one code point:
- the fold, Unicode's simple case folding, by which every case-blind comparison and key goes:
  str.casefold() where it gives one character; where it gives more (the full folding), the
  simple folding named below in SIMPLE_FOLD, else the letter itself (ß, ŉ, ǰ, ﬀ, ...).
- the lower and the upper mapping, Unicode's simple ones, for a text shown changed:
  str.lower() and str.upper() where they give one character; where they give more, the one
  named below in SIMPLE_LOWER and SIMPLE_UPPER, else the letter itself (ß stays ß in upper
  case, since its upper case is two letters).

Folding keeps the order of ASCII and Latin-1 texts but for µ (U+00B5 MICRO SIGN), which folds
to the Greek μ (U+03BC), as Unicode folds it: a key holding µ sorts after the Latin-1 letters,
as μ does, and µ and μ are one letter to a case-blind comparison. Its upper case is Μ (U+039C)
and its lower case itself. Beyond Latin-1 the fold maps two letters onto ASCII ones (the
Kelvin sign U+212A onto k, ſ U+017F onto s) and changes the byte length of some (ẞ to ß, the
ohm sign U+2126 to ω, the angstrom sign U+212B to å, Ⱥ to ⱥ), which is why a case-blind find
maps its positions back.

Each map is written as runs: a first and a last code point, the number added to each, and a
step (1: every code point from first to last, 2: every other one, as the alternating capitals
and small letters of Latin Extended-A are).

Standard library only. Run from the repository root:
python3 scripts/case_tables.py > src/model/CaseTables.h
python3 scripts/case_tables.py --listing > tests/core/model/CaseListing.h
"""
import sys
import unicodedata

# The simple foldings of the letters whose full folding is longer than one letter (Unicode's
# CaseFolding.txt, status S): the capital sharp s, and the Greek capitals with prosgegrammeni,
# which fold to their small letters with ypogegrammeni.
SIMPLE_FOLD = {0x1E9E: 0x00DF,  # ẞ to ß
               0x1FBC: 0x1FB3, 0x1FCC: 0x1FC3, 0x1FFC: 0x1FF3}
for first in (0x1F88, 0x1F98, 0x1FA8):
    for k in range(8):
        SIMPLE_FOLD[first + k] = first + k - 8
# Unicode 15 folds two Greek letters and a ligature onto their twins of the same full folding.
SIMPLE_FOLD_SINCE_15 = {0x1FD3: 0x0390, 0x1FE3: 0x03B0, 0xFB05: 0xFB06}
# The simple lower case of the one letter whose full lower case is longer: İ to i.
SIMPLE_LOWER = {0x0130: 0x0069}
# The simple upper case of the Greek small letters with ypogegrammeni, whose full upper case
# is two letters: the capital with prosgegrammeni.
SIMPLE_UPPER = {0x1FB3: 0x1FBC, 0x1FC3: 0x1FCC, 0x1FF3: 0x1FFC}
for first in (0x1F80, 0x1F90, 0x1FA0):
    for k in range(8):
        SIMPLE_UPPER[first + k] = first + k + 8


def version():
    return tuple(int(p) for p in unicodedata.unidata_version.split("."))


def code_points():
    return (cp for cp in range(0x110000) if not 0xD800 <= cp <= 0xDFFF)


def maps():
    """The three maps, each of only the code points it changes."""
    named = dict(SIMPLE_FOLD)
    if version() >= (15, 0, 0):
        named.update(SIMPLE_FOLD_SINCE_15)
    fold, lower, upper = {}, {}, {}
    for cp in code_points():
        c = chr(cp)
        for out, full, simple in ((fold, c.casefold(), named), (lower, c.lower(), SIMPLE_LOWER),
                                  (upper, c.upper(), SIMPLE_UPPER)):
            to = ord(full) if len(full) == 1 else simple.get(cp, cp)
            if to != cp:
                out[cp] = to
    # The named letters are those with a longer full mapping, and each keeps it: a simple fold
    # joins only letters the full folding joins, and a simple lower or upper case turns back.
    for cp, to in named.items():
        assert len(chr(cp).casefold()) > 1 and chr(cp).casefold() == chr(to).casefold(), hex(cp)
    for cp, to in SIMPLE_LOWER.items():
        assert len(chr(cp).lower()) > 1 and chr(to).upper() == "I", hex(cp)
    for cp, to in SIMPLE_UPPER.items():
        assert len(chr(cp).upper()) > 1 and chr(to).lower() == chr(cp), hex(cp)
    # Every letter of a longer full folding whose lower case is one other letter is named (a
    # newer Python that adds one stops here rather than leaving it unfolded).
    for cp in code_points():
        c = chr(cp)
        if len(c.casefold()) > 1 and len(c.lower()) == 1 and c.lower() != c:
            assert cp in named, hex(cp)
    # The fold is a fold: folded letters fold to themselves.
    for to in fold.values():
        assert to not in fold, hex(to)
    return fold, lower, upper


def runs(m):
    """The runs of a map, in order: [first, last, delta, step]."""
    out = []
    for cp in sorted(m):
        d = m[cp] - cp
        if out and out[-1][2] == d:
            r = out[-1]
            # The code point between two of a run of step 2 is none of the map's: it would
            # have come first and opened a run of its own.
            if r[0] == r[1] and cp - r[0] in (1, 2):
                r[1], r[3] = cp, cp - r[0]
                continue
            if cp == r[1] + r[3]:
                r[1] = cp
                continue
        out.append([cp, cp, d, 1])
    return out


def write_tables(fold, lower, upper):
    name = f"Python {sys.version_info.major}.{sys.version_info.minor}, Unicode {unicodedata.unidata_version}"
    print(f"""// Written by scripts/case_tables.py ({name}); run it again rather than edit.
// The case maps of every letter, as runs of code points: Unicode's simple case folding (the
// fold every case-blind comparison and key takes) and its simple lower and upper case (for a
// text shown changed). Each code point of a run, from first to last by step, maps to itself
// plus delta; a code point of no run maps to itself. µ (U+00B5) folds to μ (U+03BC).
#pragma once
#include <cstdint>

namespace Text::CaseTables {{

struct Run {{
  std::uint32_t first, last;
  std::int32_t delta;
  std::uint32_t step;  // 1 or 2
}};""")
    for label, m in (("kFold", fold), ("kLower", lower), ("kUpper", upper)):
        rs = runs(m)
        print(f"\n// {len(m)} code points in {len(rs)} runs.")
        print(f"inline constexpr Run {label}[] = {{")
        cells = [f"{{0x{r[0]:04X}, 0x{r[1]:04X}, {r[2]}, {r[3]}}}," for r in rs]
        for i in range(0, len(cells), 4):
            print("    " + " ".join(cells[i:i + 4]))
        print("};")
    print("\n}  // namespace Text::CaseTables")


def write_listing(fold, lower, upper):
    print(f"""// Written by scripts/case_tables.py --listing (Python {sys.version_info.major}.{sys.version_info.minor}, Unicode {unicodedata.unidata_version}):
// every code point each case map changes, in order, and what it becomes, in pieces of up to
// 16 letters; every code point not listed maps to itself.
#pragma once

namespace CaseListing {{

struct Piece {{
  const char* from;
  const char* to;
}};""")
    for label, m in (("kFold", fold), ("kLower", lower), ("kUpper", upper)):
        cps = sorted(m)
        print(f"\n// {len(cps)} code points.")
        print(f"inline constexpr Piece {label}[] = {{")
        for i in range(0, len(cps), 16):
            part = cps[i:i + 16]
            src = "".join(chr(c) for c in part)
            dst = "".join(chr(m[c]) for c in part)
            print(f'    {{"{src}", "{dst}"}},')
        print("};")
    print("\n}  // namespace CaseListing")


def main():
    fold, lower, upper = maps()
    if "--listing" in sys.argv[1:]:
        write_listing(fold, lower, upper)
    else:
        write_tables(fold, lower, upper)


if __name__ == "__main__":
    main()
