#!/usr/bin/env python3
"""Writes the program's small sample data sets (synthetic values, fixed seed) as
native data files into resources/samples/."""
import os
import random

SEP = "\x01"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "samples")


def native(columns, cases, notes=""):
    """columns: list of dicts with name, label, missing, labels (list of 'v=label')."""
    nvars = len(columns)
    rows = [[""] * nvars for _ in range(16)]
    rows[0][0] = f"{len(cases)} {nvars} Quilmet data"
    if nvars > 1:
        rows[0][1] = notes.replace("\n", "@#$%")
    for c, col in enumerate(columns):
        rows[1][c] = col.get("missing", "")
        rows[2][c] = col.get("label", "")
        labels = col.get("labels", [])
        for i, text in enumerate(labels[:11]):
            rows[4 + i][c] = text
        if len(labels) > 11:
            rows[3][c] = labels[11]
        rows[15][c] = col["name"]
    lines = ["".join(cell + SEP for cell in row) for row in rows]
    lines += ["".join(cell + SEP for cell in case) for case in cases]
    return "\n".join(lines) + "\n"


def tax_assessments():
    rng = random.Random(20261216)
    cols = [
        {"name": "parcel", "label": "Parcel number"},
        {"name": "district", "label": "Assessment district",
         "labels": ["1=North", "2=South", "3=East", "4=West"]},
        {"name": "market", "label": "Market value (sale price)"},
        {"name": "assessed", "label": "Assessed value"},
        {"name": "ratio", "label": "Appraisal ratio (assessed / market, e.g. 0.95)",
         "missing": "99.9|||||"},
    ]
    cases = []
    for i in range(40):
        market = rng.randrange(85000, 420000, 500)
        ratio = round(rng.uniform(0.78, 1.12), 4)
        assessed = round(market * ratio, 2)
        cases.append([str(1001 + i), str(rng.randint(1, 4)), str(market), f"{assessed:.2f}",
                      f"{assessed / market:.4f}"])
    cases[7][4] = ""  # one ratio not recorded
    notes = "Fictitious tax assessments generated for the Quilmet samples.\nValues are synthetic."
    return native(cols, cases, notes)


def line_chart():
    rng = random.Random(7)
    cols = [
        {"name": "month", "label": "Month", "labels": [f"{m}={n}" for m, n in enumerate(
            ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"], 1)]},
        {"name": "visits", "label": "Clinic visits"},
        {"name": "temp", "label": "Mean temperature (deg. C)"},
    ]
    cases = []
    for m in range(1, 25):
        cases.append([str((m - 1) % 12 + 1), str(400 + rng.randint(-60, 60) + 5 * m),
                      f"{10 + 9 * rng.uniform(-1, 1):.1f}"])
    return native(cols, cases, "Synthetic monthly series for line charts.")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, text in (("Tax Assessments.dcs", tax_assessments()), ("LineChart.dcs", line_chart())):
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
