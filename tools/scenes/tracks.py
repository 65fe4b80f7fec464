# The level tracks as the scenes see them: how many levels each track ships and where each level is played.
# Both scenes take their counts from here, so adding Level_9.json ... and running the scene scripts again is all
# a new level needs.
import json
import os
import re

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

# Folder under assets/Levels and the place its levels are played in when they name none of their own.
TRACKS = {
    "EasyParking": "Parking lot",
    "HardParking": "Parking lot",
    "CityCargo": "City",
    "CareerLevels": "City",
    "ParkingLotLevels": "City",
}

# Places known by the words of their environment's template name; the first word found wins.
PLACE_WORDS = [("carpark", "Car park"), ("multistorey", "Car park"), ("farm", "Farm"), ("countryside", "Farm"),
               ("harbour", "Harbour"), ("harbor", "Harbour"), ("dock", "Harbour"),
               ("city", "City"), ("parking", "Parking lot")]


def level_path(track, number):
    return os.path.join(ASSETS, "Levels", track, "Level_%d.json" % number)


def level_count(track):
    """Levels 1, 2, ... of the track that exist, counted up to the first gap (the game finds them by number)."""
    n = 0
    while os.path.exists(level_path(track, n + 1)):
        n += 1
    return n


def place_name(environment_path, default):
    """The player's name for the place an environment template stands for ("Environment/FarmEnvironment" is
    "Farm"); an empty path is the track's own place."""
    if not environment_path:
        return default
    base = environment_path.rsplit("/", 1)[-1]
    key = re.sub(r"[^a-z]", "", base.lower())
    for word, name in PLACE_WORDS:
        if word in key:
            return name
    words = re.findall(r"[A-Z][a-z]*|[a-z]+", re.sub(r"Environment$", "", base))
    return " ".join(words).capitalize() or default


def level_places(track):
    """The place of each level of the track, in level order."""
    places = []
    for number in range(1, level_count(track) + 1):
        with open(level_path(track, number)) as f:
            level = json.load(f)
        info = next((c for c in level.get("components", []) if c.get("type") == "LevelInfo"), {})
        places.append(place_name(info.get("environmentPath", ""), TRACKS[track]))
    return places
