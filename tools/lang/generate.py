# Writes the language catalogues assets/lang/<code>.json from texts.py, after checking that every text the player
# can read (keys.py) has a row, that no row is left over, and that each translation keeps the placeholders of its
# English text. Run it again after changing a scene's or a level's wording.
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from keys import ROOT, all_keys, input_names  # noqa: E402
from texts import INPUT_NAMES, LANGUAGES, TEXTS  # noqa: E402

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
    problems += check_input_names()
    return problems


def check_input_names():
    """Every key or pad button with a word in its name has a row in every language, and no row names another."""
    problems = []
    names = input_names()
    named = set()
    for row in INPUT_NAMES:
        if len(row) != len(LANGUAGES) + 1 or not all(t.strip() for t in row[1:]):
            problems.append("input name %r: expected a text for every language" % row[0])
        if row[0] in named:
            problems.append("input name %r: listed twice" % row[0])
        if row[0] not in names:
            problems.append("input name %r: no such key or pad button" % row[0])
        named.add(row[0])
    for name in names:
        if re.search(r"[a-z]", name) and not re.fullmatch(r"Num\d", name) and name not in named:
            problems.append("input name %r: not in texts.py" % name)
    return problems


def write():
    folder = os.path.join(ROOT, "assets", "lang")
    os.makedirs(folder, exist_ok=True)
    for i, (code, name, decimal, thousands, grouping_from, percent) in enumerate(LANGUAGES):
        catalogue = {"name": name, "decimalSeparator": decimal, "thousandsSeparator": thousands,
                     "groupingFrom": grouping_from, "percentFormat": percent, "strings": {row[0]: row[i] for row in TEXTS},
                     "inputNames": {row[0]: row[i + 1] for row in INPUT_NAMES}}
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
