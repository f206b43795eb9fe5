#!/usr/bin/env python3
"""Writes the program's small sample data sets (synthetic values, fixed seed) as
native data files into resources/samples/."""
import math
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


NOTE = "Synthetic sample data made for Quilmet.\nAll values are invented; no real respondents or institutions."


def rule(*codes, low="", high=""):
    """A missing-value rule: up to four codes, then the exclusive bounds."""
    fields = [str(c) for c in codes] + [""] * (4 - len(codes)) + [str(low), str(high)]
    return "".join(f + "|" for f in fields)


def col(name, label, labels=None, missing=""):
    return {"name": name, "label": label, "labels": labels or [], "missing": missing}


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def pick(rng, weights):
    """Index drawn with the given weights."""
    return rng.choices(range(len(weights)), weights=weights)[0]


def fmt(v, digits=0):
    return str(int(round(v))) if digits == 0 else f"{v:.{digits}f}"


# ---------------------------------------------------------------- survey sets
REGIONS = ["1=New England", "2=Middle Atlantic", "3=E. Nor. Central", "4=W. Nor. Central",
           "5=South Atlantic", "6=E. Sou. Central", "7=W. Sou. Central", "8=Mountain", "9=Pacific"]
INCOME = ["1=Under $1,000", "2=$1,000 to 2,999", "3=$3,000 to 3,999", "4=$4,000 to 4,999",
          "5=$5,000 to 5,999", "6=$6,000 to 6,999", "7=$7,000 to 7,999", "8=$8,000 to 9,999",
          "9=$10,000 to 14,999", "10=$15,000 to 19,999", "11=$20,000 to 24,999", "12=$25,000 or more"]
INCOME_CUTS = [1000, 3000, 4000, 5000, 6000, 7000, 8000, 10000, 15000, 20000, 25000]
DEGREES = ["0=Lt high school", "1=High school", "2=Junior college", "3=Bachelor", "4=Graduate",
           "8=Don't know", "9=No answer"]
PARTY = ["0=Strong democrat", "1=Not str democrat", "2=Ind, near dem", "3=Independent",
         "4=Ind, near rep", "5=Not str republican", "6=Strong republican", "7=Other party",
         "8=Don't know", "9=No answer"]
POLVIEWS = ["1=Extremely liberal", "2=Liberal", "3=Slightly liberal", "4=Moderate",
            "5=Slghtly conservative", "6=Conservative", "7=Extrmly conservative", "0=IAP",
            "8=Don't know", "9=No answer"]
SCALE5 = ["1=Strongly agree", "2=Agree", "3=Neither", "4=Disagree", "5=Strongly disagree",
          "0=IAP", "8=Can't choose", "9=No answer"]
HELP5 = ["1=Govt should help", "2=Agree with both-2", "3=Agree with both", "4=Agree with both-4",
         "5=People help selves", "0=IAP", "8=Don't know", "9=No answer"]


def survey_person(rng, year):
    """One synthetic respondent: a dict of coded answers (missing codes included)."""
    p = {}
    drift = (year - 2008) / 10.0  # 0 in 2008, 1 in 2018
    age = int(clamp(rng.gauss(48 + 2 * drift, 17.5), 18, 89))
    p["age"] = 99 if rng.random() < 0.004 else age
    p["sex"] = 1 if rng.random() < 0.45 else 2
    p["race"] = pick(rng, [72 - 4 * drift, 15, 13 + 4 * drift]) + 1
    p["region"] = pick(rng, [5, 13, 16, 7, 21, 6, 11, 8, 13]) + 1
    educ = int(clamp(round(rng.gauss(13.6 + 0.4 * drift, 3.0)), 0, 20))
    p["educ"] = 98 if rng.random() < 0.003 else educ
    if educ < 12:
        degree = 0
    elif educ < 14:
        degree = 1 if rng.random() < 0.85 else 2
    elif educ < 16:
        degree = pick(rng, [45, 35, 20]) + 1
    elif educ < 18:
        degree = 3 if rng.random() < 0.85 else 4
    else:
        degree = 4 if rng.random() < 0.7 else 3
    p["degree"] = 9 if rng.random() < 0.002 else degree
    if age < 25:
        marital = pick(rng, [12, 0.5, 2, 1, 85])
    elif age < 70:
        marital = pick(rng, [52, 3, 17, 4, 24])
    else:
        marital = pick(rng, [48, 32, 14, 1, 5])
    p["marital"] = marital + 1
    kids = 0 if age < 20 else max(0, int(round(rng.gauss(1.9 if marital != 4 else 0.6, 1.4))))
    p["childs"] = min(kids, 8)
    if age >= 66:
        wrk = pick(rng, [8, 5, 0, 1, 80, 0, 4, 2])
    else:
        wrk = pick(rng, [52, 11, 2, 5, 6, 5, 13, 6])
    p["wrkstat"] = wrk + 1
    if wrk == 0:
        p["hrs1"] = int(clamp(rng.gauss(45, 8), 35, 89))
    elif wrk == 1:
        p["hrs1"] = int(clamp(rng.gauss(22, 8), 1, 34))
    else:
        p["hrs1"] = -1
    if p["hrs1"] != -1 and rng.random() < 0.01:
        p["hrs1"] = 98
    # Family income rises with education and with work; inflated a little by year.
    base = 9.9 + 0.11 * (educ - 12) + (0.35 if wrk == 0 else 0) + (0.3 if marital == 0 else 0)
    base += 0.02 * (year - 2008) - 0.004 * abs(age - 50)
    dollars = clamp(rng.lognormvariate(base, 0.75), 400, 350000)
    cat = 1 + sum(dollars >= c for c in INCOME_CUTS)
    r = rng.random()
    p["income"] = 13 if r < 0.05 else 98 if r < 0.08 else cat
    p["realinc"] = "" if p["income"] >= 13 else fmt(dollars * (0.95 - 0.012 * (year - 2008)) / 10) + "0"
    # Politics: party and views go together.
    lean = rng.gauss(0, 1) + 0.25 * (p["race"] == 1) - 0.6 * (p["race"] == 2) + 0.004 * (age - 48)
    party = int(clamp(round(3 + 2.0 * lean + rng.gauss(0, 0.8)), 0, 6))
    p["partyid"] = 7 if rng.random() < 0.015 else 9 if rng.random() < 0.005 else party
    views = int(clamp(round(4 + 1.2 * lean + rng.gauss(0, 0.7)), 1, 7))
    p["polviews"] = 8 if rng.random() < 0.03 else views
    p["relig"] = pick(rng, [48 - 6 * drift, 24, 2, 18 + 6 * drift, 8]) + 1
    attend = int(clamp(round(3.5 + 0.02 * (age - 48) + 0.9 * lean + rng.gauss(0, 2.4)), 0, 8))
    p["attend"] = 0 if p["relig"] == 4 and rng.random() < 0.6 else attend
    happy_score = 0.4 * (marital == 0) + 0.1 * (educ - 13) / 3 + rng.gauss(0, 1) + 0.1 * (cat >= 12)
    p["happy"] = 1 if happy_score > 0.75 else 2 if happy_score > -0.9 else 3
    health = int(clamp(round(2.0 + 0.015 * (age - 48) - 0.06 * (educ - 13) + rng.gauss(0, 0.8)), 1, 4))
    p["health"] = health
    split = rng.randrange(3)  # ballot form: some items are asked of two thirds only
    p["trust"] = 0 if split == 0 else (1 if rng.random() < 0.2 + 0.02 * (educ - 12) else
                                       2 if rng.random() < 0.85 else 3)
    if wrk <= 1:
        p["satjob"] = int(clamp(round(1.8 + rng.gauss(0, 0.8) - 0.1 * (p["happy"] == 1)), 1, 4))
    else:
        p["satjob"] = 0
    tv = int(clamp(round(rng.lognormvariate(0.9 + 0.008 * (age - 48) - 0.04 * (educ - 13), 0.6)), 0, 24))
    p["tvhours"] = -1 if split == 1 else tv
    p["cappun"] = 1 if rng.random() < (0.62 + 0.08 * lean - 0.04 * drift) else 2
    if rng.random() < 0.04:
        p["cappun"] = 8
    p["gunlaw"] = 0 if split == 2 else (1 if rng.random() < 0.72 - 0.07 * lean else 2)
    for name, shift in (("helppoor", 0.0), ("helpsick", -0.4), ("helpnot", 0.2)):
        v = int(clamp(round(3 + shift + 0.9 * lean + rng.gauss(0, 1.0)), 1, 5))
        p[name] = 0 if split == 0 else 8 if rng.random() < 0.03 else v
    for name, shift in (("fechld", -0.7), ("fepresch", 0.5), ("fefam", 0.7)):
        v = int(clamp(round(2.5 + shift + 0.4 * lean + 0.015 * (age - 48) + rng.gauss(0, 0.9)), 1, 5))
        p[name] = 0 if split == 1 else 8 if rng.random() < 0.02 else v
    return p


def survey_columns(with_year=False, short=False):
    cols = [col("id", "Respondent id number")]
    if with_year:
        cols.append(col("year", "GSS year for this respondent"))
    cols += [
        col("age", "Age of respondent", ["89=89 or older", "98=Don't know", "99=No answer"], rule(98, 99)),
        col("sex", "Respondents sex", ["1=Male", "2=Female"]),
        col("race", "Race of respondent", ["1=White", "2=Black", "3=Other"]),
        col("region", "Region of interview", REGIONS),
        col("educ", "Highest year of school completed", ["97=IAP", "98=Don't know", "99=No answer"],
            rule(97, 98, 99)),
        col("degree", "Rs highest degree", DEGREES, rule(8, 9)),
        col("marital", "Marital status", ["1=Married", "2=Widowed", "3=Divorced", "4=Separated",
                                          "5=Never married", "9=No answer"], rule(9)),
        col("childs", "Number of children", ["8=Eight or more", "9=Dk na"], rule(9)),
        col("wrkstat", "Labor force status", ["1=Working fulltime", "2=Working parttime",
                                              "3=Temp not working", "4=Unempl, laid off", "5=Retired",
                                              "6=School", "7=Keeping house", "8=Other", "9=No answer"],
            rule(9)),
        col("hrs1", "Number of hours worked last week", ["-1=IAP", "98=Don't know", "99=No answer"],
            rule(-1, 98, 99)),
        col("income", "Total family income", INCOME, rule(0, 13, 98, 99)),
        col("realinc", "Family income in constant dollars"),
        col("partyid", "Political party affiliation", PARTY, rule(8, 9)),
        col("polviews", "Think of self as liberal or conservative", POLVIEWS, rule(0, 8, 9)),
        col("relig", "Rs religious preference", ["1=Protestant", "2=Catholic", "3=Jewish", "4=None",
                                                 "5=Other", "98=Don't know", "99=No answer"], rule(98, 99)),
        col("attend", "How often r attends religious services",
            ["0=Never", "1=Lt once a year", "2=Once a year", "3=Sevrl times a yr", "4=Once a month",
             "5=2-3x a month", "6=Nrly every week", "7=Every week", "8=More thn once wk", "9=Dk,na"],
            rule(9)),
        col("happy", "General happiness", ["1=Very happy", "2=Pretty happy", "3=Not too happy",
                                           "0=IAP", "8=Don't know", "9=No answer"], rule(0, 8, 9)),
        col("health", "Condition of health", ["1=Excellent", "2=Good", "3=Fair", "4=Poor", "0=IAP",
                                              "8=Don't know", "9=No answer"], rule(0, 8, 9)),
    ]
    if short:
        cols += [
            col("cappun", "Favor or oppose death penalty for murder",
                ["1=Favor", "2=Oppose", "0=IAP", "8=Don't know", "9=No answer"], rule(0, 8, 9)),
            col("helppoor", "Should govt improve standard of living?", HELP5, rule(0, 8, 9)),
        ]
        return cols
    cols += [
        col("trust", "Can people be trusted", ["1=Can trust", "2=Cannot trust", "3=Depends", "0=IAP",
                                               "8=Don't know", "9=No answer"], rule(0, 8, 9)),
        col("satjob", "Job or housework", ["1=Very satisfied", "2=Mod. satisfied", "3=A little dissat",
                                           "4=Very dissatisfied", "0=IAP", "8=Don't know",
                                           "9=No answer"], rule(0, 8, 9)),
        col("tvhours", "Hours per day watching tv", ["-1=IAP", "98=Don't know", "99=No answer"],
            rule(-1, 98, 99)),
        col("cappun", "Favor or oppose death penalty for murder",
            ["1=Favor", "2=Oppose", "0=IAP", "8=Don't know", "9=No answer"], rule(0, 8, 9)),
        col("gunlaw", "Favor or oppose gun permits",
            ["1=Favor", "2=Oppose", "0=IAP", "8=Don't know", "9=No answer"], rule(0, 8, 9)),
        col("helppoor", "Should govt improve standard of living?", HELP5, rule(0, 8, 9)),
        col("helpsick", "Should govt help pay for medical care?", HELP5, rule(0, 8, 9)),
        col("helpnot", "Should govt do more or less?", HELP5, rule(0, 8, 9)),
        col("fechld", "Mother working doesnt hurt children", SCALE5, rule(0, 8, 9)),
        col("fepresch", "Preschool kids suffer if mother works", SCALE5, rule(0, 8, 9)),
        col("fefam", "Better for man to work, woman tend home", SCALE5, rule(0, 8, 9)),
    ]
    return cols


def survey_rows(cols, rng, year, count, first_id=1):
    rows = []
    for i in range(count):
        p = survey_person(rng, year)
        p["id"] = first_id + i
        p["year"] = year
        rows.append([str(p[c["name"]]) for c in cols])
    return rows


def gss(year, count, seed):
    rng = random.Random(seed)
    cols = survey_columns()
    notes = (f"{year} General Social Survey (synthetic)\n\n"
             f"A made-up subset in the layout of a social survey file: {len(cols)} variables.\n" + NOTE)
    return native(cols, survey_rows(cols, rng, year, count), notes)


def gss0818():
    rng = random.Random(8182018)
    cols = survey_columns(with_year=True, short=True)
    rows = []
    for year, count in ((2008, 520), (2010, 540), (2012, 500), (2014, 560), (2016, 580), (2018, 540)):
        rows += survey_rows(cols, rng, year, count, first_id=len(rows) + 1)
    notes = "General Social Survey 2008-2018 (synthetic)\n\nSix survey years merged; year tells them apart.\n" + NOTE
    return native(cols, rows, notes)


def workbook():
    rng = random.Random(1993)
    cols = [
        col("sex", "Respondents sex", ["1=Male", "2=Female"]),
        col("race", "Race of respondent", ["1=White", "2=Black", "3=Other"]),
        col("age", "Age of respondent", ["98=Don't know", "99=No answer"], rule(98, 99)),
        col("educ", "Highest year of school completed", ["98=Don't know", "99=No answer"], rule(98, 99)),
        col("income", "Total family income", INCOME, rule(0, 13, 98, 99)),
        col("happy", "General happiness", ["1=Very happy", "2=Pretty happy", "3=Not too happy",
                                           "8=Don't know", "9=No answer"], rule(0, 8, 9)),
        col("partyid", "Political party affiliation", PARTY, rule(8, 9)),
        col("tvhours", "Hours per day watching tv", ["98=Don't know", "99=No answer"], rule(-1, 98, 99)),
    ]
    rows = []
    for _ in range(50):
        p = survey_person(rng, 2008)
        if p["tvhours"] == -1:
            p["tvhours"] = int(clamp(round(rng.gauss(3, 1.6)), 0, 12))
        p["income"] = clamp(p["income"] - 1, 1, 99) if p["income"] <= 12 else p["income"]
        rows.append([str(p[c["name"]]) for c in cols])
    return native(cols, rows, "Workbook Data (synthetic)\n\n50 made-up survey cases for the workbook lessons.\n" + NOTE)


# ---------------------------------------------------------------- other sets
def city_managers():
    rng = random.Random(1997)
    cols = [
        col("id", "Respondent id"),
        col("pop", "City population"),
        col("region", "Region of the city", ["1=Northeast", "2=Midwest", "3=South", "4=West"]),
        col("gender", "Gender of city manager", ["1=Male", "2=Female"]),
        col("age", "Age of city manager", ["99=No answer"], rule(99)),
        col("educ", "Highest degree", ["1=High school", "2=Some college", "3=Bachelor", "4=MPA",
                                       "5=Other masters", "6=Doctorate", "9=No answer"], rule(9)),
        col("yrspos", "Years in present position", ["99=No answer"], rule(99)),
        col("yrscar", "Years in local government career", ["99=No answer"], rule(99)),
        col("salary", "Annual salary (dollars)", ["0=Refused"], rule(0)),
        col("council", "Number of council members"),
        col("form", "Form of government", ["1=Council-manager", "2=Mayor-council", "3=Other"]),
        col("satisfy", "Satisfaction with job", ["1=Very satisfied", "2=Satisfied", "3=Neutral",
                                                 "4=Dissatisfied", "5=Very dissatisfied", "9=No answer"],
            rule(9)),
        col("influ", "Influence on policy making", ["1=Very high", "2=High", "3=Moderate", "4=Low",
                                                    "5=Very low", "9=No answer"], rule(9)),
        col("relcoun", "Relations with the council", ["1=Excellent", "2=Good", "3=Fair", "4=Poor",
                                                      "5=Very poor", "9=No answer"], rule(9)),
        col("conflict", "Council conflict (0 none to 10 constant)", ["99=No answer"], rule(99)),
        col("leave", "Plans to leave within two years", ["1=Yes", "2=No", "9=No answer"], rule(9)),
    ]
    rows = []
    for i in range(160):
        pop = int(clamp(rng.lognormvariate(10.0, 0.8), 2500, 100000))
        age = int(clamp(rng.gauss(47, 8), 28, 70))
        career = int(clamp(rng.gauss(age - 30, 5), 1, age - 21))
        pos = int(clamp(rng.expovariate(1 / 6.0), 0, career))
        educ = pick(rng, [2, 8, 30, 45, 12, 3]) + 1
        salary = 42000 + 0.45 * pop ** 0.85 + 900 * career + 3500 * (educ >= 4) + rng.gauss(0, 7000)
        conflict = int(clamp(round(rng.gauss(3.5, 2.2)), 0, 10))
        rel = int(clamp(round(1.4 + 0.3 * conflict + rng.gauss(0, 0.6)), 1, 5))
        sat = int(clamp(round(0.9 + 0.4 * rel + rng.gauss(0, 0.6)), 1, 5))
        leave = 1 if rng.random() < 0.1 + 0.08 * (sat - 1) else 2
        row = [i + 1, pop, pick(rng, [18, 32, 30, 20]) + 1, 1 if rng.random() < 0.88 else 2, age, educ,
               pos, career, int(round(salary, -2)), rng.choice([5, 5, 5, 7, 7, 7, 9, 6, 4]),
               pick(rng, [80, 17, 3]) + 1, sat, int(clamp(round(2.4 + rng.gauss(0, 0.9)), 1, 5)), rel,
               conflict, leave]
        if rng.random() < 0.03:
            row[8] = 0
        if rng.random() < 0.02:
            row[4] = 99
        if rng.random() < 0.02:
            row[11] = 9
        rows.append([str(v) for v in row])
    notes = "City Manager Survey (synthetic)\n\nMade-up answers of managers of cities of 100,000 or less.\n" + NOTE
    return native(cols, rows, notes)


STATES = ["AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA",
          "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM",
          "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA",
          "WV", "WI", "WY"]
NAME_A = ["Aspen", "Bayview", "Birch", "Brookfield", "Cedar", "Clearwater", "Crestwood", "Eastgate",
          "Elmhurst", "Fairmont", "Glenhaven", "Granite", "Harbor", "Highland", "Hillcrest", "Kingsley",
          "Lakeside", "Laurel", "Maple", "Meadow", "Millbrook", "Northfield", "Oakridge", "Pinecrest",
          "Prairie", "Redstone", "Ridgeway", "Riverbend", "Rockport", "Silverton", "Stonebridge",
          "Summit", "Sunfield", "Westbrook", "Willow", "Windham"]
NAME_B = ["College", "University", "State University", "Institute of Technology", "Community College",
          "Christian College", "College of the Arts", "Technical College", "Polytechnic", "Academy"]


def college():
    rng = random.Random(1303)
    names = [
        ("fice", "Federal ID number"), ("name", "College name"), ("state", "State (postal code)"),
        ("type", "Public or private"), ("msat", "Average Math SAT score"),
        ("vsat", "Average Verbal SAT score"), ("csat", "Average Combined SAT score"),
        ("act", "Average ACT score"), ("msat25", "First quartile - Math SAT"),
        ("msat75", "Third quartile - Math SAT"), ("vsat25", "First quartile - Verbal SAT"),
        ("vsat75", "Third quartile - Verbal SAT"), ("act25", "First quartile - ACT"),
        ("act75", "Third quartile - ACT"), ("apps", "Number of applications received"),
        ("accept", "Number of applicants accepted"), ("enroll", "Number of new students enrolled"),
        ("top10", "Pct. new students from top 10% of H.S. class"),
        ("top25", "Pct. new students from top 25% of H.S. class"),
        ("ftug", "Number of full time undergraduates"), ("ptug", "Number of part time undergraduates"),
        ("tuitin", "In-state tuition"), ("tuitout", "Out-of-state tuition"),
        ("roomb", "Room and board costs"), ("room", "Room costs"), ("board", "Board costs"),
        ("fees", "Additional fees"), ("books", "Estimated book costs"),
        ("personal", "Estimated personal spending"), ("phd", "Pct. of faculty with Ph.D.'s"),
        ("terminal", "Pct. of faculty with terminal degree"), ("sfratio", "Student/faculty ratio"),
        ("alumni", "Pct. alumni who donate"), ("expend", "Instructional expenditure per student"),
        ("gradrate", "Graduation rate"),
    ]
    cols = [col(n, l) for n, l in names]
    cols[3]["labels"] = ["1=Public", "2=Private"]
    used = set()
    rows = []
    for i in range(1303):
        while True:
            nm = f"{rng.choice(NAME_A)} {rng.choice(NAME_B)}"
            if rng.random() < 0.3:
                nm = f"{nm} of {rng.choice(NAME_A)}"
            if nm not in used:
                used.add(nm)
                break
        public = rng.random() < 0.35
        q = rng.gauss(0, 1)  # selectivity
        msat = clamp(500 + 65 * q + rng.gauss(0, 15), 330, 760)
        vsat = clamp(455 + 60 * q + rng.gauss(0, 15), 300, 720)
        act = clamp(22.5 + 3.0 * q + rng.gauss(0, 0.7), 12, 33)
        size = rng.lognormvariate(8.6 if public else 7.3, 0.8)
        apps = max(40, size * rng.uniform(0.9, 2.2) * (1 + 0.3 * max(q, 0)))
        rate = clamp(0.75 - 0.12 * q + rng.gauss(0, 0.1), 0.15, 1.0)
        accept = apps * rate
        enroll = accept * clamp(rng.gauss(0.42 if public else 0.35, 0.1), 0.12, 0.9)
        top10 = clamp(25 + 18 * q + rng.gauss(0, 6), 1, 99)
        top25 = clamp(top10 + 25 + rng.gauss(0, 7), top10, 100)
        ftug = enroll * rng.uniform(3.4, 4.3)
        ptug = ftug * clamp(rng.gauss(0.25 if public else 0.12, 0.12), 0, 1.5)
        tuitout = clamp((6000 if public else 11000) + 2200 * q + rng.gauss(0, 2000), 1800, 25000)
        tuitin = tuitout * (rng.uniform(0.3, 0.55) if public else 1.0)
        room = clamp(2200 + 350 * q + rng.gauss(0, 400), 900, 5000)
        board = clamp(2000 + 250 * q + rng.gauss(0, 350), 600, 4800)
        phd = clamp(70 + 12 * q + rng.gauss(0, 9), 10, 100)
        terminal = clamp(phd + rng.uniform(2, 12), phd, 100)
        sfr = clamp(15.5 - 2.0 * q + rng.gauss(0, 3), 3, 40)
        alumni = clamp(20 + 9 * q + (6 if not public else -8) + rng.gauss(0, 7), 0, 64)
        expend = clamp(rng.lognormvariate(8.95 + 0.25 * q, 0.3), 3000, 60000)
        grad = clamp(60 + 13 * q + rng.gauss(0, 10), 10, 100)
        vals = [str(1000 + 3 * i + rng.randrange(3)), nm, rng.choice(STATES), "1" if public else "2",
                fmt(msat), fmt(vsat), fmt(msat + vsat), fmt(act),
                fmt(msat - 55), fmt(msat + 55), fmt(vsat - 50), fmt(vsat + 50),
                fmt(act - 3), fmt(act + 3), fmt(apps), fmt(accept), fmt(enroll), fmt(top10), fmt(top25),
                fmt(ftug), fmt(ptug), fmt(round(tuitin, -1)),
                fmt(round(tuitout, -1)), fmt(room + board), fmt(room), fmt(board),
                fmt(clamp(rng.gauss(350, 250), 0, 2000)), fmt(rng.choice([400, 450, 500, 550, 600])),
                fmt(round(clamp(rng.gauss(1300, 450), 200, 4000), -1)), fmt(phd), fmt(terminal),
                fmt(sfr, 1), fmt(alumni), fmt(expend), fmt(grad)]
        # Test scores and costs are often not reported: empty cells.
        if rng.random() < 0.45:
            for k in (4, 5, 6, 8, 9, 10, 11):
                vals[k] = ""
        if rng.random() < 0.5:
            for k in (7, 12, 13):
                vals[k] = ""
        for k in (17, 18, 24, 25, 26, 27, 28, 32):
            if rng.random() < 0.12:
                vals[k] = ""
        if rng.random() < 0.08:
            vals[34] = ""
        rows.append(vals)
    notes = "U.S. College data (synthetic)\n\n1303 made-up colleges, 35 variables.\n" + NOTE
    return native(cols, rows, notes)


def carotid():
    rng = random.Random(2004)
    cols = [col("test", "Test measure (percent stenosis by power Doppler)"),
            col("gold", "Gold standard", ["0=No stenosis", "1=Stenosis"])]
    rows = []
    for i in range(90):
        gold = 1 if i % 5 < 2 else 0
        mean = 72 if gold else 45
        rows.append([f"{clamp(rng.gauss(mean, 15.5), 5, 99):.0f}", str(gold)])
    return native(cols, rows, "Carotid Stenosis (synthetic)\n\nA made-up test measure beside a gold standard.\n" + NOTE)


def afqt():
    rng = random.Random(1980)
    cols = [
        col("id", "Respondent id"),
        col("sex", "Sex of respondent", ["1=Male", "2=Female"]),
        col("race", "Race of respondent", ["1=Hispanic", "2=Black", "3=Non-black, non-hispanic"]),
        col("age", "Age in 1980"),
        col("region", "Region of residence", ["1=Northeast", "2=North central", "3=South", "4=West"],
            rule(-1, -2, -3)),
        col("urban", "Urban residence", ["0=Rural", "1=Urban", "-3=Invalid skip"], rule(-3)),
        col("hgc", "Highest grade completed", ["-1=Refused", "-2=Don't know", "-3=Invalid skip"],
            rule(-1, -2, -3)),
        col("hgcmom", "Highest grade completed by mother", ["-1=Refused", "-2=Don't know",
                                                            "-3=Invalid skip", "-4=Valid skip"],
            rule(-1, -2, -3, -4)),
        col("hgcdad", "Highest grade completed by father", ["-1=Refused", "-2=Don't know",
                                                            "-3=Invalid skip", "-4=Valid skip"],
            rule(-1, -2, -3, -4)),
        col("faminc", "Family income in 1979 (dollars)", ["-1=Refused", "-2=Don't know", "-3=Invalid skip"],
            rule(-1, -2, -3)),
        col("arith", "ASVAB arithmetic reasoning (raw)", ["-4=Not tested"], rule(-4)),
        col("word", "ASVAB word knowledge (raw)", ["-4=Not tested"], rule(-4)),
        col("parag", "ASVAB paragraph comprehension (raw)", ["-4=Not tested"], rule(-4)),
        col("math", "ASVAB mathematics knowledge (raw)", ["-4=Not tested"], rule(-4)),
        col("afqt", "AFQT percentile score", ["-4=Not tested"], rule(-4)),
        col("wage", "Hourly wage at age 30 (dollars)", ["-4=Not working"], rule(-4)),
    ]
    tested_rows = []
    for i in range(1200):
        sex = 1 if rng.random() < 0.5 else 2
        race = pick(rng, [16, 25, 59]) + 1
        age = rng.randint(15, 23)
        mom = int(clamp(round(rng.gauss(11.3 + 0.6 * (race == 3), 2.8)), 0, 20))
        dad = int(clamp(round(mom + rng.gauss(0.2, 2.2)), 0, 20))
        inc = clamp(rng.lognormvariate(9.6 + 0.05 * (mom - 11) + 0.2 * (race == 3), 0.7), 0, 75000)
        ability = rng.gauss(0, 1) + 0.08 * (mom - 11) + 0.05 * (dad - 11) + 0.18 * math.log(max(inc, 500) / 15000)
        hgc = int(clamp(round(11.8 + 1.6 * ability + 0.2 * (age - 19) + rng.gauss(0, 1.2)), 6, 20))
        sub = lambda top, w: int(clamp(round(top * (0.55 + 0.2 * ability + rng.gauss(0, 0.08)) + w), 0, top))
        arith, word, parag, mth = sub(30, 0), sub(35, 1), sub(15, 0), sub(25, -2)
        score = 2 * (word + parag) + arith + mth  # the sum behind the percentile
        wage = clamp(rng.lognormvariate(2.2 + 0.07 * (hgc - 12) + 0.12 * ability - 0.15 * (sex == 2), 0.4), 3, 80)
        row = [i + 1, sex, race, age, pick(rng, [19, 25, 36, 20]) + 1, 1 if rng.random() < 0.78 else 0, hgc,
               mom, dad, int(round(inc, -1)), arith, word, parag, mth, score, f"{wage:.2f}"]
        if rng.random() < 0.06:
            row[7] = rng.choice([-2, -4])
        if rng.random() < 0.07:
            row[8] = rng.choice([-2, -4])
        if rng.random() < 0.08:
            row[9] = rng.choice([-1, -2])
        if rng.random() < 0.12:
            row[15] = -4
        if rng.random() < 0.05:
            for k in (10, 11, 12, 13, 14):
                row[k] = -4
        tested_rows.append(row)
    # The percentile of the composite among those tested.
    scores = sorted(r[14] for r in tested_rows if r[14] != -4)
    for r in tested_rows:
        if r[14] != -4:
            below = sum(1 for s in scores if s < r[14])
            r[14] = int(clamp(round(100 * below / len(scores)), 1, 99))
    rows = [[str(v) for v in r] for r in tested_rows]
    notes = "AFQT (synthetic)\n\nMade-up youth survey with test scores and later wages.\n" + NOTE
    return native(cols, rows, notes)


def patient_forecast():
    rng = random.Random(4812)
    months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
    cols = [
        col("period", "Time period (month number)"),
        col("year", "Year"),
        col("month", "Month", [f"{m}={n}" for m, n in enumerate(months, 1)]),
        col("patients", "Patients seen in the month"),
    ]
    rows = []
    for t in range(1, 61):
        m = (t - 1) % 12 + 1
        season = 120 * math.cos(2 * math.pi * (m - 1) / 12) + 40 * math.cos(4 * math.pi * (m - 1) / 12)
        count = 1450 + 9 * t + season + rng.gauss(0, 45)
        rows.append([str(t), str(2015 + (t - 1) // 12), str(m), str(int(round(count)))])
    notes = "Patient Forecast (synthetic)\n\nMonthly patient counts with a rising trend and a winter peak.\n" + NOTE
    return native(cols, rows, notes)


SAMPLES = {
    "Tax Assessments.dcs": tax_assessments,
    "LineChart.dcs": line_chart,
    "CityMgr.dcs": city_managers,
    "College.dcs": college,
    "Carotid Stenosis.dcs": carotid,
    "AFQT.dcs": afqt,
    "Workbook.dcs": workbook,
    "GSS2012.dcs": lambda: gss(2012, 1974, 2012),
    "GSS2014.dcs": lambda: gss(2014, 2538, 2014),
    "GSS2016.dcs": lambda: gss(2016, 2367, 2016),
    "GSS2018.dcs": lambda: gss(2018, 2348, 2018),
    "GSS0818.dcs": gss0818,
    "Patient Forecast.dcs": patient_forecast,
}


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, make in SAMPLES.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="") as f:
            f.write(make())
