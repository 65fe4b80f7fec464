# Finds every text the player can read: the Text labels of the shipped scenes and templates, the fields whose
# texts the game writes into labels (objectives, tips, vehicle names), and the texts the C++ code translates
# (the literal first argument of Translate, TranslateFormat and TextKey). Their English wording is the key of the
# catalogues in assets/lang/.
import glob
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# String fields, by component type, whose texts reach the screen through a label.
SHOWN_FIELDS = {
    "Text": ["text"],
    "LevelInfo": ["startObjectiveText"],
    "AdsManager": ["tips"],
    "ControlsScreen": ["idleText", "keyPromptText", "padPromptText", "conflictText", "noneText", "waitingText"],
}
RECORD_FIELDS = ["vehicleName"]  # inside plain records (the showroom's vehicle specs)
CODE_CALL = re.compile(r'\b(?:Translate|TranslateFormat|TextKey)\(\s*"((?:[^"\\]|\\.)*)"')


def is_language_text(s):
    """Numbers, times and symbols are written the same in every language."""
    return re.search(r"[A-Za-z]", s) is not None


def _walk(node, found, where):
    if isinstance(node, dict):
        kind = node.get("type")
        for field in SHOWN_FIELDS.get(kind, []):
            value = node.get(field)
            values = value if isinstance(value, list) else [value]
            if kind == "Text" and node.get("localize") is False:
                continue
            for v in values:
                if isinstance(v, str) and is_language_text(v):
                    found.setdefault(v, set()).add(where)
        for field in RECORD_FIELDS:
            v = node.get(field)
            if isinstance(v, str) and is_language_text(v):
                found.setdefault(v, set()).add(where)
        for v in node.values():
            _walk(v, found, where)
    elif isinstance(node, list):
        for v in node:
            _walk(v, found, where)


def asset_keys():
    found = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "**", "*.json"), recursive=True)):
        rel = os.path.relpath(path, os.path.join(ROOT, "assets"))
        if rel.startswith("lang" + os.sep):
            continue
        with open(path, encoding="utf-8") as f:
            _walk(json.load(f), found, rel)
    return found


def code_keys():
    found = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "**", "*.[ch]*"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for m in CODE_CALL.finditer(source):
            key = json.loads('"' + m.group(1) + '"')
            found.setdefault(key, set()).add(os.path.relpath(path, ROOT))
    return found


INPUT_NAME = re.compile(r'\{"(\w+)", (?:Key|GamepadButton)::')


def input_names():
    """The key and pad button names the keys screen shows, as the settings store spells them."""
    with open(os.path.join(ROOT, "src", "engine", "core", "InputNames.h"), encoding="utf-8") as f:
        return INPUT_NAME.findall(f.read())


def all_keys():
    found = asset_keys()
    for k, where in code_keys().items():
        found.setdefault(k, set()).update(where)
    return found


if __name__ == "__main__":
    for key, where in sorted(all_keys().items()):
        print(json.dumps(key, ensure_ascii=False), "  #", ", ".join(sorted(where))[:80])
