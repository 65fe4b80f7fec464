# Writes the language catalogues assets/lang/<code>.json from texts.py, after checking that every text the player
# can read (keys.py) has a row, that no row is left over, and that each translation keeps the placeholders of its
# English text. Run it again after changing a scene's or a level's wording.
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from keys import ROOT, all_keys  # noqa: E402
from texts import LANGUAGES, TEXTS  # noqa: E402

PLACEHOLDER = re.compile(r"\{\w+\}")


def check():
    problems = []
    rows = {}
    for row in TEXTS:
        if len(row) != len(LANGUAGES):
            problems.append("%r: expected %d texts" % (row[0], len(LANGUAGES)))
            continue
        if row[0] in rows:
            problems.append("%r: listed twice" % row[0])
        rows[row[0]] = row
        wanted = sorted(PLACEHOLDER.findall(row[0]))
        for (code, *_), text in zip(LANGUAGES[1:], row[1:]):
            if not text.strip():
                problems.append("%r: no %s text" % (row[0], code))
            if sorted(PLACEHOLDER.findall(text)) != wanted:
                problems.append("%r: the %s text changes the placeholders" % (row[0], code))
    used = all_keys()
    for key in sorted(set(used) - set(rows)):
        problems.append("%r (%s): not in texts.py" % (key, ", ".join(sorted(used[key]))))
    for key in sorted(set(rows) - set(used)):
        problems.append("%r: in texts.py but shown nowhere" % key)
    return problems


def write():
    folder = os.path.join(ROOT, "assets", "lang")
    os.makedirs(folder, exist_ok=True)
    for i, (code, name, decimal, thousands, grouping_from) in enumerate(LANGUAGES):
        catalogue = {"name": name, "decimalSeparator": decimal, "thousandsSeparator": thousands,
                     "groupingFrom": grouping_from, "strings": {row[0]: row[i] for row in TEXTS}}
        path = os.path.join(folder, code + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(catalogue, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    found = check()
    for p in found:
        print("texts:", p, file=sys.stderr)
    if found:
        sys.exit(1)
    write()
