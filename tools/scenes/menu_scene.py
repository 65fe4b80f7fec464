#!/usr/bin/env python3
# Writes assets/scenes/menu.json: the menu scene the app starts in. The menu manager with every panel, the main
# menu with the coin total, the mode selection, the level selection with its scrolling row of locked levels,
# the advertisement wait, the loading screen, the exit question, plus the showroom, profile and settings panels
# that tools/scenes/menu_showroom.py and tools/scenes/settings_panel.py provide.
# Run: python3 tools/scenes/menu_scene.py
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from ui import *  # noqa: E402,F401,F403
from gameplay_scene import ads, sound_manager, tweaks  # noqa: E402  the same survivors as the gameplay scene
from tracks import level_count, level_places  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

MM = "MenuManager"
C = "MenuCanvas"
SEL = "Selection"  # carries the mode and level selection: it stays on while their panels are switched

GAMEPLAY_SCENE_INDEX = 1  # assets/scenes/build.json: ["menu", "GameplayScene", ...]

# The rows of modes 0, 1 and 2, counted from the level files shipped.
ROW_TRACKS = ["EasyParking", "HardParking", "CityCargo"]
EASY_LEVELS, HARD_LEVELS, CITY_LEVELS = (level_count(t) for t in ROW_TRACKS)

NAVY = [0.06, 0.09, 0.15, 1]
NAVY_CARD = [0.11, 0.15, 0.24, 0.96]
TEAL = [0.15, 0.72, 0.7, 1]

LINKS = {
    "more": "https://parkwell.example/games",
    "privacy": "https://parkwell.example/privacy",
}


def menu_call(method, args=()):
    return call(MM, method, args, component="MenuManager")


def sel_call(component, method, args=()):
    return call(SEL, method, args, component=component)


def backdrop(name="Backdrop", color=NAVY):
    """A full-screen background with two soft discs, so the screens do not look flat."""
    return obj(name, [fill_rect(), image(None, color)], [
        obj("Glow1", [rect((900, 900), (-260, 160), TOP_RIGHT), image("Circle", [0.2, 0.45, 0.85, 0.10], raycast=False)]),
        obj("Glow2", [rect((700, 700), (120, 60), BOTTOM_LEFT), image("Circle", [0.15, 0.75, 0.7, 0.08], raycast=False)]),
    ])


def screen_title(text, sub=None):
    kids = [text_obj("Title", text, 52, size_rect=(900, 70), pos=(0, -62), anchor=TOP, shadow_on=True)]
    if sub:
        kids.append(text_obj("Subtitle", sub, 24, [1, 1, 1, 0.7], size_rect=(900, 40), pos=(0, -112), anchor=TOP,
                             bold=False))
    return kids


def back_button(on_click, name="Back"):
    return button(name, "Back", on_click, (190, 72), (125, 60), BOTTOM_LEFT, color=GREY, icon_sprite="ArrowLeft",
                  font=28, action="MenuBack")


def coin_pill(name, label_name, pos, anchor=TOP_RIGHT):
    return obj(name, [rect((210, 64), pos, anchor), image("RoundedPanel", PILL, sliced=True)], [
        icon("Coin", "Coin", (46, 46), (-68, 0)),
        text_obj(label_name, "0", 32, inset=(56, 0, 14, 0), shadow_on=True),
    ])


# ---------------------------------------------------------------- main menu

def continue_button():
    """Over the play button: into the stored level at once (see quick_start)."""
    on = lambda path: call(path, "SetActive", [True], component=None)
    return button("ContinueButton", "Continue", [call(C + "/MainMenu", "SetActive", [False], component=None),
                                                 on(C + "/AdLoading"), on(C + "/QuickStart")],
                  (260, 66), (-210, 205), BOTTOM_RIGHT, color=BLUE, icon_sprite="Next", font=28, keys=["K"])


def main_menu():
    """Over the 3D showroom: the backdrop only dims it and lets drags through to the drag surface beneath."""
    # The vehicle selection's back button takes the drag surface away; play brings it back, so the garage view
    # is there on every visit, not only on the first.
    play = button("PlayButton", "PLAY", [menu_call("OnPlayButton"),
                                         call(C + "/UIDrag", "SetActive", [True], component=None)],
                  (340, 110), (1000, 0), color=GREEN,
                  icon_sprite="Play", font=46, keys=["Return", "Space"], pad=["A", "Start"])
    # The attention effect: the play button slides in from the right onto x = 0 of its holder, and its outline
    # blinks.
    play["components"].append({"type": "Outline", "effectColor": [1, 1, 1, 0.9], "effectDistance": [4, -4]})
    play["components"].append({"type": "UIButtonAnimation", "outline": C + "/MainMenu/PlayHolder/PlayButton"})
    play_holder = obj("PlayHolder", [rect((340, 110), (-210, 100), BOTTOM_RIGHT)], [play])
    link = lambda name, text, method, key, x, color, sprite=None: button(
        name, text, [menu_call(method, [LINKS[key]])], (190, 58), (x, 52), BOTTOM_LEFT, color=color, font=22,
        icon_sprite=sprite)
    return obj("MainMenu", [fill_rect()], [
        obj("Dim", [fill_rect(), image(None, [0.02, 0.04, 0.08, 0.25], raycast=False)]),
        obj("TopShade", [rect((1280, 170), (0, 0), TOP, pivot=(0.5, 1)),
                         image(None, [0.02, 0.04, 0.08, 0.55], raycast=False)]),
        # The name only: the garage's neon sign hangs right under it.
        obj("Logo", [rect((700, 130), (0, -78), TOP)], [
            text_obj("Name", "PARKWELL", 64, size_rect=(700, 80), pos=(0, 14), shadow_on=True),
        ]),
        coin_pill("Coins", "CoinsText", (-130, -52)),
        round_button("SettingsButton", "Settings", [menu_call("OnSettingsButton")], 76, (-300, -52), TOP_RIGHT,
                     with_click=False, keys=["S"], pad=["Y"]),
        round_button("ExitButton", "Close", [menu_call("OnExitButton")], 76, (-390, -52), TOP_RIGHT, with_click=False,
                     action="MenuBack"),
        text_obj("DragHint", "Drag the garage to look around", 20, [1, 1, 1, 0.6], size_rect=(420, 30),
                 pos=(0, 190), anchor=BOTTOM, bold=False),
        play_holder,
        continue_button(),
        link("MoreGames", "More games", "OnMoreGames", "more", 125, BLUE),
        button("RateUs", "Rate us", [call(C + "/MainMenu", "SetActive", [False], component=None),
                                     call(RATE, "SetActive", [True], component=None)],
               (190, 58), (325, 52), BOTTOM_LEFT, color=ORANGE, font=22, icon_sprite="Star"),
        link("Privacy", "Privacy", "OnPrivacyPolicy", "privacy", 525, GREY),
    ])


# ---------------------------------------------------------------- mode selection

MODES = [
    ("Easy Parking", "Wide bays and a calm car park.", "Check", GREEN),
    ("Hard Parking", "Tight spots, cones and the clock.", "Warning", ORANGE),
    ("City Cargo", "Deliver through town, some with a trailer.", "Gear", BLUE),
    ("Open World", "City traffic and its challenges.", "Home", [0.6, 0.4, 0.9, 1]),
]


# The levels of each mode for its star count; the open world counts each kind of challenge.
MODE_LEVELS = [[EASY_LEVELS], [HARD_LEVELS], [CITY_LEVELS],
               [level_count("CareerLevels"), level_count("ParkingLotLevels")]]


def mode_card(i, name, text, sprite, color):
    x = -465 + 310 * i
    path = C + "/ModeSelect/Modes/Mode%d" % i
    card = obj("Mode%d" % i, [rect((280, 330), (x, 0)), image("RoundedPanel", NAVY_CARD, sliced=True),
                              {"type": "Button", "onClick": [click_sound(), sel_call("ModeSelect", "OnModeSelect", [i])]},
                              shortcut(["Num%d" % (i + 1)])], [
        obj("Selected", [fill_rect((-8, -8, -8, -8)), image("RoundedPanel", [1, 0.85, 0.3, 1], sliced=True, raycast=False),
                         ], active=False),
        obj("Face", [fill_rect(), image("RoundedPanel", NAVY_CARD, sliced=True, raycast=False)], [
            obj("Disc", [rect((130, 130), (0, 70)), image("Circle", color, raycast=False)], [
                icon("Icon", sprite, (74, 74)),
            ]),
            text_obj("Name", name, 30, size_rect=(260, 44), pos=(0, -30), shadow_on=True),
            text_obj("Text", text, 20, [1, 1, 1, 0.72], size_rect=(240, 64), pos=(0, -88), wrap=True, bold=False),
            text_obj("Key", str(i + 1), 18, [1, 1, 1, 0.35], size_rect=(40, 30), pos=(-22, 22), anchor=BOTTOM_RIGHT),
            # The parking stars won in the mode out of all it has.
            obj("Stars", [rect((150, 30), (0, 24), BOTTOM)], [
                icon("Star", "Star", (26, 26), (-40, 0), color=[1, 0.8, 0.2, 1]),
                text_obj("Count", "0/0", 20, [1, 1, 1, 0.85], size_rect=(100, 30), pos=(18, 0)),
            ]),
        ]),
    ])
    card["components"].append({"type": "ModeStars", "mode": i, "levelCounts": MODE_LEVELS[i],
                               "label": path + "/Face/Stars/Count"})
    return card, path


def mode_select():
    cards, paths = zip(*[mode_card(i, *m) for i, m in enumerate(MODES)])
    # Below the corner banner of the house ads (the same banner serves the gameplay scene's layout).
    modes = obj("Modes", [rect((1240, 340), (0, -40))], list(cards))
    modes["components"].append({"type": "StoredChoiceHighlight", "key": "ModeSelected",
                                "marks": [p + "/Selected" for p in paths]})
    return obj("ModeSelect", [fill_rect()], [
        backdrop(),
        *screen_title("Choose a mode", "Pick how you want to drive today"),
        modes,
        back_button([sel_call("ModeSelect", "OnBackButton")]),
        button("NextButton", "Next", [sel_call("ModeSelect", "OnNextButton")], (240, 84), (-150, 64), BOTTOM_RIGHT,
               color=GREEN, icon_sprite="Next", keys=["Return", "Space"], pad=["A", "Start"]),
    ], active=False)


# ---------------------------------------------------------------- level selection

BUTTON = 190
GAP = 36
VIEW_W = 1120
ROW_BUTTONS = max(20, EASY_LEVELS, HARD_LEVELS, CITY_LEVELS)  # room for more levels; the unused ones stay hidden
LS = C + "/LevelSelection"
CONTENT = LS + "/Row/Scroll/Viewport/Content"


def row_offsets(levels):
    """Left and right offsets of the stretched row so that it is as long as its levels (centred when short)."""
    width = levels * (BUTTON + GAP) + GAP
    if width <= VIEW_W:
        inset = (VIEW_W - width) / 2.0
        return inset, inset
    return 0, VIEW_W - width  # a negative right offset reaches past the view: that is the scroll length


def level_button(i):
    """A level button (child 0 its number, child 1 its lock) and the ring behind it that marks the selection."""
    x = GAP + i * (BUTTON + GAP) + BUTTON / 2
    ring = obj("Ring%d" % (i + 1), [rect((BUTTON + 16, BUTTON + 16), (x, 0), LEFT),
                                   image("RoundedPanel", [1, 0.85, 0.3, 1], sliced=True, raycast=False)], active=False)
    # The level's best parking stars in the chosen mode, under its button; hidden until it is won with a score.
    stars_path = CONTENT + "/Stars%d" % (i + 1)
    stars = obj("Stars%d" % (i + 1), [rect((BUTTON, 34), (x, -BUTTON / 2 - 24), LEFT)], [
        obj("Row", [fill_rect()], [icon("Star%d" % k, "Star", (30, 30), (-36 + 36 * k, 0)) for k in range(3)])])
    stars["components"].append({"type": "LevelStars", "levelIndex": i, "row": stars_path + "/Row",
                                "stars": [stars_path + "/Row/Star%d" % k for k in range(3)]})
    face = obj("Level%d" % (i + 1), [
        rect((BUTTON, BUTTON), (x, 0), LEFT),
        image("RoundedPanel", [0.2, 0.55, 0.95, 1], sliced=True),
        {"type": "Button", "onClick": [sel_call("LevelSelect", "SelectLevel", [i])],
         "disabledColor": [0.55, 0.58, 0.66, 1]},
    ], [
        text_obj("Number", str(i + 1), 78, size_rect=(BUTTON, BUTTON), pos=(0, 10), shadow_on=True),
        icon("Lock", "Lock", (84, 84), (0, 10), color=[1, 1, 1, 0.9]),
        text_obj("Caption", "LEVEL", 20, [1, 1, 1, 0.7], size_rect=(BUTTON, 30), pos=(0, -22), anchor=TOP),
    ])
    return [ring, face, stars]


# The tint of each place's tag on the level buttons.
PLACE_COLORS = {"Parking lot": [0.12, 0.2, 0.4, 0.9], "Car park": [0.42, 0.24, 0.62, 0.95],
                "Farm": [0.28, 0.55, 0.2, 0.95], "City": [0.85, 0.45, 0.12, 0.95], "Harbour": [0.08, 0.5, 0.55, 0.95]}


def place_tags():
    """Where each level of the chosen mode is played, as a tag over the foot of its button. The row is shared by
    the modes, so each mode has its own layer of tags and the chosen mode's layer shows."""
    layers = []
    for m, track in enumerate(ROW_TRACKS):
        tags = []
        for i, place in enumerate(level_places(track)):
            x = GAP + i * (BUTTON + GAP) + BUTTON / 2
            tags.append(obj("Place%d" % (i + 1), [rect((BUTTON - 30, 36), (x, -BUTTON / 2 + 30), LEFT),
                                                   image("RoundedPanel", PLACE_COLORS.get(place, PILL), sliced=True,
                                                         raycast=False)], [
                text_obj("Text", place, 20, inset=(4, 2, 4, 0), shadow_on=True)]))
        layers.append(obj("Mode%d" % m, [fill_rect()], tags, active=False))
    places = obj("Places", [fill_rect()], layers)
    places["components"].append({"type": "StoredChoiceHighlight", "key": "ModeSelected",
                                 "marks": [CONTENT + "/Places/Mode%d" % m for m in range(len(ROW_TRACKS))]})
    return places


def level_selection():
    buttons = [o for i in range(ROW_BUTTONS) for o in level_button(i)] + [place_tags()]
    content = obj("Content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                               "offsetMin": [0, 0], "offsetMax": [0, 0]}], buttons)
    view = obj("Viewport", [fill_rect(), {"type": "RectMask2D"}, image(None, [0, 0, 0, 0.01])], [content])
    scroll = obj("Scroll", [rect((VIEW_W, 280), (0, 0)),
                            {"type": "ScrollRect", "content": CONTENT, "viewport": LS + "/Row/Scroll/Viewport",
                             "horizontal": True, "vertical": False, "movementType": "Clamped",
                             "onValueChanged": [sel_call("LevelSelect", "ScrollRectSound")]},
                            {"type": "KeepSelectionInView", "scrollRect": LS + "/Row/Scroll", "margin": 200}], [view])
    titles = obj("Titles", [rect((900, 60), (0, -112), TOP)], [
        text_obj("Mode%d" % i, m[0], 26, [1, 0.85, 0.3, 1], active=False) for i, m in enumerate(MODES)])
    titles["components"].append({"type": "StoredChoiceHighlight", "key": "ModeSelected",
                                 "marks": [LS + "/Titles/Mode%d" % i for i in range(4)]})
    highlight = obj("SelectedLevel", [fill_rect()])
    highlight["components"].append({"type": "StoredChoiceHighlight", "key": "SelectedLevel",
                                    "marks": [CONTENT + "/Ring%d" % (i + 1) for i in range(ROW_BUTTONS)]})
    # Only the open world (mode 3) shows its hint: the first three marks are empty.
    hints = obj("ModeHints", [fill_rect()], [obj("Mode%d" % i, [fill_rect()], active=False) for i in range(3)] + [
        text_obj("Mode3", "Press play, then drive into a glowing ring to start a challenge.", 26, [1, 1, 1, 0.8],
                 size_rect=(900, 60), pos=(0, 0), bold=False, active=False)])
    hints["components"].append({"type": "StoredChoiceHighlight", "key": "ModeSelected",
                                "marks": [LS + "/ModeHints/Mode%d" % i for i in range(4)]})
    # The open world has no row: there the row and its hint step aside for the mode's own hint.
    row = obj("Row", [fill_rect()], [
        scroll,
        text_obj("Hint", "Win a level to unlock the next one.", 22, [1, 1, 1, 0.6], size_rect=(900, 40),
                 pos=(0, -190), bold=False),
    ])
    row_switch = obj("RowSwitch", [fill_rect()], [obj("Mode%d" % i, [fill_rect()]) for i in range(3)])
    row_switch["components"].append({"type": "StoredChoiceHighlight", "key": "ModeSelected", "inverted": True,
                                     "marks": [LS + "/RowSwitch/Mode%d" % i for i in range(3)] + [LS + "/Row"]})
    return obj("LevelSelection", [fill_rect()], [
        backdrop(),
        *screen_title("Select a level"),
        titles,
        row,
        hints,
        highlight,
        row_switch,
        back_button([sel_call("LevelSelect", "OnBackButton")]),
        button("PlayButton", "Play", [sel_call("LevelSelect", "OnPlayButton")], (240, 84), (-150, 64), BOTTOM_RIGHT,
               color=GREEN, icon_sprite="Play", keys=["Return", "Space"], pad=["A", "Start"]),
    ], active=False)


def selection_object():
    e_left, e_right = row_offsets(EASY_LEVELS)
    h_left, h_right = row_offsets(HARD_LEVELS)
    c_left, c_right = row_offsets(CITY_LEVELS)
    buttons = [CONTENT + "/Level%d" % (i + 1) for i in range(ROW_BUTTONS)]
    return obj(SEL, [
        {"type": "LevelSelect", "modeOneLevels": EASY_LEVELS, "modeTwoLevels": HARD_LEVELS,
         "modeThirdLevels": CITY_LEVELS, "useSeperateContent": False, "contentLevelButtons_1": buttons,
         "levelNumberImageNumber": 0, "levelLockImageNumber": 1, "unlockAllLevels": False,
         "scrollRect": LS + "/Row/Scroll", "scrollSoundDelay": 0.12,
         "contentRectTransfrom_1": CONTENT, "contentRectTransform_2": CONTENT, "contentRectTransform_3": CONTENT,
         "modeOneContentLeft": e_left, "modeOneContentRight": e_right,
         "modeTwoContentLeft": h_left, "modeTwoContentRight": h_right,
         "modeThirdContentLeft": c_left, "modeThirdContentRight": c_right},
        {"type": "ModeSelect", "useAdsLoading": False},
    ])


# ---------------------------------------------------------------- waiting, loading, exit

def ad_loading():
    return obj("AdLoading", [fill_rect(), image(None, NAVY)], [
        obj("Card", [rect((520, 150)), image("RoundedPanel", NAVY_CARD, sliced=True)], [
            text_obj("Text", "Getting your level ready...", 30, size_rect=(480, 50), pos=(0, 22), shadow_on=True),
            text_obj("Sub", "Please wait", 22, [1, 1, 1, 0.65], size_rect=(480, 40), pos=(0, -28), bold=False),
        ]),
    ], active=False)


TIPS = [
    "Reverse into a bay and you drive out forwards: it is easier that way round.",
    "Every bump costs health. Take the corners slowly.",
    "A quick, clean park earns the most coins.",
    "Stop at red lights and stop signs: the city keeps an eye on you.",
    "New vehicles wait in the garage. Save up your coins!",
]


def loading():
    L = C + "/Loading"
    tips = [text_obj("Tip%d" % i, t, 26, [1, 1, 1, 0.85], size_rect=(860, 80), pos=(0, -170), wrap=True, bold=False)
            for i, t in enumerate(TIPS)]
    o = obj("Loading", [fill_rect(), image(None, NAVY)], [
        backdrop("Backdrop"),
        text_obj("Title", "PARKWELL", 84, size_rect=(800, 110), pos=(0, 150), shadow_on=True),
        text_obj("Caption", "Loading", 28, [1, 1, 1, 0.7], size_rect=(400, 40), pos=(0, 60), bold=False),
        # A tyre spinning beside the caption (one strip of pictures played as a sprite sheet) and the tip's icon
        # taking its turn through a few pictures.
        obj("Spinner", [rect((56, 56), (-110, 60)), image("TyreSheet", WHITE, raycast=False),
                        {"type": "AnimateSpriteSheet", "columns": 8, "rows": 1, "framesPerSecond": 16}]),
        obj("TipIcon", [rect((48, 48), (0, -118)), image("Coin", WHITE, raycast=False),
                        {"type": "ImageAnimation", "framesPerSecond": 1.5,
                         "sprites": ["Sprites/Coin", "Sprites/Star", "Sprites/Clock", "Sprites/Heart"]}]),
        obj("Bar", [rect((680, 38), (0, -20)), image("RoundedPanel", [1, 1, 1, 0.18], sliced=True)], [
            obj("Fill", [fill_rect((4, 4, 4, 4)), image("RoundedPanel", ORANGE, imageType="Filled",
                                                        fillMethod="Horizontal", fillAmount=0)]),
        ]),
        text_obj("Percent", "0%", 30, size_rect=(200, 50), pos=(0, -75), shadow_on=True),
        *tips,
    ], active=False)
    o["components"].append({"type": "Loading", "filler": L + "/Bar/Fill", "progressText": L + "/Percent",
                            "sceneIndex": GAMEPLAY_SCENE_INDEX, "showTips": True,
                            "tips": [L + "/Tip%d" % i for i in range(len(TIPS))]})
    return o


def exit_game():
    """The exit question, answered by its own handlers (each plays the click itself)."""
    exit_call = lambda method: call(C + "/ExitGame", method, component="GameExit")
    o = panel("ExitGame", (560, 340), [
        title("Leaving already?"),
        text_obj("Message", "Do you want to quit the game?", 26, INK_SOFT, size_rect=(480, 60), pos=(0, 40),
                 bold=False),
        button("Yes", "Quit", [exit_call("OnExitYesButton")], (210, 80), (-120, -80), color=RED,
               icon_sprite="Close", with_click=False),
        button("No", "Stay", [exit_call("OnExitNoButton")], (210, 80), (120, -80), color=GREEN, icon_sprite="Check",
               action="MenuBack", keys=["Return"], pad=["A"], with_click=False),
    ], active=False)
    o["components"].append({"type": "GameExit"})
    return o


RATE = C + "/RateQuestion"


def rate_question():
    """Asked from the main menu's rate button, in its place: yes opens the game's own page in the store."""
    back = [call(RATE, "SetActive", [False], component=None), call(C + "/MainMenu", "SetActive", [True], component=None)]
    o = panel("RateQuestion", (560, 340), [
        title("Enjoying Parkwell?"),
        text_obj("Message", "A few stars help other drivers find us.", 26, INK_SOFT, wrap=True, size_rect=(480, 70),
                 pos=(0, 40), bold=False),
        button("Yes", "Rate now", [call(RATE, "OnYesButton", component="RateUs")] + back, (240, 80), (-130, -80),
               color=ORANGE, icon_sprite="Star", keys=["Return"], pad=["A"], with_click=False),
        button("No", "Later", [call(RATE, "OnNoButton", component="RateUs")] + back, (210, 80), (135, -80),
               color=GREY, action="MenuBack"),
    ], active=False)
    o["components"].append({"type": "RateUs"})
    return o


def quick_start():
    """Continue: straight from the main menu into the level last chosen (mode, level and vehicle as stored),
    through the advertisement wait. Switching this holder on starts its wait; the load replaces the menu."""
    return obj("QuickStart", [{"type": "LoadLoadingPanel"}], active=False)


# ---------------------------------------------------------------- panels from the other generators

def external_panels():
    """The showroom, profile and settings panels of the other generators. Returns a dict: "panels" by the
    manager field that names them, "canvas" (further canvas children), "roots" (scene roots) and "manager"
    (further manager fields)."""
    import menu_showroom  # noqa: E402
    import settings_panel  # noqa: E402
    ext = menu_showroom.showroom(C, MM)
    ext["panels"]["settings"] = settings_panel.settings_panel(C, True, name="Settings", use_auto_aa=True)
    return ext


# ---------------------------------------------------------------- the scene

def menu_ads():
    """The house ads of the gameplay scene with a narrower corner banner: it stays in the same place (the copy
    that survives serves both scenes) but clears the centred cards of the menu, such as the profile."""
    c = ads()
    for child in c["children"]:
        if child["name"] == "TopLeftBanner":
            child["components"][0].update({"sizeDelta": [260, 76], "anchoredPosition": [150, -190]})
    return c


def scene():
    ext = external_panels()
    panels = ext["panels"]
    # Drawing order, back to front: the drag surface lies under the main menu and the vehicle selection, so
    # their buttons stay on top of it; the question and the waiting screens come last.
    order = [
        ("uiDrag", panels["uiDrag"]),
        ("mainMenu", main_menu()),
        ("vehicleSelection", panels["vehicleSelection"]),
        ("garage", panels["garage"]),
        ("modeSelect", mode_select()),
        ("levelSelection", level_selection()),
        ("settings", panels["settings"]),
        ("playerProfile", panels["playerProfile"]),
        ("adLoadingScreen", ad_loading()),
        ("loadingScreen", loading()),
        ("exitGame", exit_game()),
    ]
    extras = [rate_question(), quick_start()]
    manager = {"type": "MenuManager", "coinsText": C + "/MainMenu/Coins/CoinsText",
               "clearData": False, "addCoins": False, "addCoinsAmount": 0}
    for field, o in order:
        manager[field] = C + "/" + o["name"]
    manager.update(ext.get("manager", {}))
    menu_canvas = canvas(C, [o for _, o in order] + extras + ext.get("canvas", []), sort=1)
    # The stored settings are checked before anything reads them.
    # The showroom stands behind the menu's panels: it is drawn at 80 % of the window's size (the panels stay
    # sharp), which the player's render scale replaces once a level starts.
    resolution = obj("RenderResolution", [{"type": "ChangeResolutionRunTime", "scaleDownFactor": 1.25}])
    roots = [obj("SettingsCheck", [{"type": "CheckSettings"}]), sound_manager(), tweaks(), menu_ads(), resolution]
    roots += ext.get("roots", [])
    roots += [obj(MM, [manager]), selection_object(), menu_canvas, save_notice_canvas()]
    return {"objects": roots}


def main():
    out = os.path.join(ASSETS, "scenes", "menu.json")
    with open(out, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
