# The settings panel of both scenes: the hub with its four sub-screens (graphics, sound, controls, driving
# side), the volume sliders screen and the keys screen. The menu scene and the gameplay scene differ only in the way out.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import *  # noqa: E402,F401,F403

SM = "SettingsManager"
CARD = [0.97, 0.97, 1, 1]
OPTION = [0.24, 0.3, 0.42, 1]
HIGHLIGHT = [1, 0.78, 0.2, 1]
OPTION_SIZE = (200, 170)
CARD_SIZE = (720, 450)

# Each sub-screen: object name, behaviour, title, key operation, and its options in the order of their stored
# values (label, caption, icon). The option bound to value n is the n-th, so the highlight's slide n matches it.
SUB_SCREENS = [
    ("Graphics", "SetGraphicsQuality", "Graphics", "OnChangeQualitySetting", [
        ("Low", "Fastest, no shadows", None),
        ("Medium", "Sharp shadows", None),
        ("High", "Soft shadows", None),
    ]),
    ("Sounds", "SetSounds", "Sound", "OnSetAudio", [
        ("Sound on", "Music and effects", "Speaker"),
        ("Muted", "Silence, please", "SpeakerOff"),
    ]),
    ("Controls", "SetControls", "Controls", "OnSetControls", [
        ("Wheel", "Steering wheel", "Wheel"),
        ("Arrows", "Left and right buttons", "ArrowLeft"),
        ("Tilt", "Tilt the device", "Tilt"),
        ("Joystick", "Stick to steer", "Joystick"),
    ]),
    ("DrivingSide", "SetUIFlip", "Driving Side", "OnFlipUIButton", [
        ("Standard", "Steering on the left", "ArrowLeft"),
        ("Mirrored", "Steering on the right", "ArrowRight"),
    ]),
]
SLIDES = ["MoveToFirst", "MoveToSecond", "MoveToThird", "MoveToFourth"]

# The keys screen's rows: the actions the player can rebind (the names the game's shortcuts and driving widgets
# use) and their labels, in two columns; None starts the menu's part.
KEY_COLUMNS = [
    [("Gas", "Gas"), ("Brake", "Brake"), ("SteerLeft", "Steer left"), ("SteerRight", "Steer right"),
     ("Handbrake", "Handbrake"), ("Boost", "Boost"), ("DriveGear", "Drive gear"), ("ReverseGear", "Reverse gear"),
     ("Horn", "Horn"), ("Camera", "Camera"), ("Pause", "Pause")],
    [("ResetCar", "Lift the car"), ("StartEngine", "Start engine"), ("StopEngine", "Stop engine"),
     ("SwitchControls", "Steering kind"), None, ("MenuUp", "Up"), ("MenuDown", "Down"), ("MenuLeft", "Left"),
     ("MenuRight", "Right"), ("MenuConfirm", "Confirm"), ("MenuBack", "Back")],
]
KEYS_CARD = (1100, 660)
KEY_ROW = 40


def _card(size, children):
    return obj("Card", [rect(size), image("RoundedPanel", CARD, sliced=True), shadow((0, -6))], children)


def _set_active(path, state):
    return call(path, "SetActive", [state], component=None)


def _option_x(index, count):
    gap = OPTION_SIZE[0] + 24
    return (index - (count - 1) / 2) * gap


def _option(path, behaviour, operation, index, count, label_text, caption, icon_sprite):
    """An option tile: stores its value through the sub-screen's operation, then glides the highlight onto it."""
    name = "Option%d" % (index + 1)
    calls = [call(path, operation, [index], component=behaviour), call(path, SLIDES[index], component=behaviour)]
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, (56, 56), (0, 32)))
    else:
        bars = [obj("Bar%d" % b, [rect((18, 14 + 16 * b), (-24 + 24 * b, 22 + 8 * b)),
                                  image(None, WHITE if b <= index else [1, 1, 1, 0.25], raycast=False)])
                for b in range(3)]
        children.extend(bars)
    children.append(text_obj("Label", label_text, 28, size_rect=(200, 40), pos=(0, -30), shadow_on=True))
    children.append(text_obj("Caption", caption, 17, [1, 1, 1, 0.75], size_rect=(196, 30), pos=(0, -62),
                             bold=False))
    return obj(name, [rect(OPTION_SIZE, (_option_x(index, count), 10)), image("RoundedPanel", OPTION, sliced=True),
                      {"type": "Button", "onClick": calls}, shortcut(["Num%d" % (index + 1)])], children)


def _render_scale_row(card_path):
    """The graphics screen's row of render scales: the world drawn at a share of the window's size (the UI stays
    sharp); each option stores its per cent through `SetRenderScale`, which checks the stored one."""
    path = card_path + "/RenderScale"
    percents = [100, 75, 50]
    options = []
    for i, percent in enumerate(percents):
        name = "Scale%d" % percent
        mark = obj("Check", [rect((30, 30), (-40, 0)), image("Check", GREEN, raycast=False)], active=False)
        options.append(obj(name, [rect((124, 56), (-30 + 140 * i, 0)), image("RoundedPanel", OPTION, sliced=True),
                                  {"type": "Button", "onClick": [call(path, "OnChangeRenderScale", [percent],
                                                                      component="SetRenderScale")]}],
                           [mark, text_obj("Label", "%d%%" % percent, 22, inset=(28, 2, 4, 0), shadow_on=True)]))
    label = text_obj("Label", "Render scale", 24, INK, align="MiddleLeft", size_rect=(190, 50), pos=(-220, 0))
    fields = {"type": "SetRenderScale", "percents": percents,
              "marks": [path + "/Scale%d/Check" % p for p in percents]}
    return obj("RenderScale", [rect((680, 56), (0, -110)), fields], [label] + options)


def _sub_screen(base, name, behaviour, heading, operation, options, extra_fields):
    path = base + "/" + name
    count = len(options)
    tiles = [_option(path, behaviour, operation, i, count, *o) for i, o in enumerate(options)]
    # The frame behind the tiles that glides onto the chosen one; it waits below the row until the stored
    # choice (or a tap) calls it, so an unknown stored value marks no option.
    frame = obj("Highlight", [rect((OPTION_SIZE[0] + 16, OPTION_SIZE[1] + 16), (0, -150)),
                              image("RoundedPanel", HIGHLIGHT, sliced=True, raycast=False)])
    fields = {"type": behaviour, "uiRectTransform": path + "/Card/Row/Highlight"}
    for i in range(count):
        fields["rectTransform_%d" % (i + 1)] = path + "/Card/Row/Option%d" % (i + 1)
    fields.update(extra_fields)
    # A four-option screen (the controls) gets a wider card, so the tiles keep their size.
    row_width = max(680, count * (OPTION_SIZE[0] + 24))
    # The graphics screen is taller: the render scales sit in a row under its tiles.
    extra = [_render_scale_row(path + "/Card")] if behaviour == "SetGraphicsQuality" else []
    card_size = (max(CARD_SIZE[0], row_width + 64), CARD_SIZE[1] + (90 if extra else 0))
    row = obj("Row", [rect((row_width, 200), (0, 12))], [frame] + tiles)
    back = button("Back", "Back", [call(path, "OnBackButton", component=behaviour)], (220, 76),
                  (0, -205 if extra else -160), color=BLUE, icon_sprite="ArrowLeft", with_click=False,
                  action="MenuBack")
    card = _card(card_size, [title(heading, y=-40), row] + extra + [back])
    return obj(name, [fill_rect(), fields, {"type": "UIMover"}], [card], active=False)


def _slider(base, name, text, y, operation, value):
    path = base + "/Card/" + name
    track = obj("Track", [fill_rect((0, 12, 0, 12)), image("RoundedPanel", [0.82, 0.85, 0.9, 1], sliced=True,
                                                               pixelsPerUnitMultiplier=3)])
    fill_area = obj("FillArea", [fill_rect((0, 12, 0, 12))], [
        obj("Fill", [fill_rect(), image("RoundedPanel", ORANGE, sliced=True, raycast=False,
                                           pixelsPerUnitMultiplier=3)]),
    ])
    handle_area = obj("HandleArea", [fill_rect()], [
        obj("Handle", [{"type": "RectTransform", "anchorMin": [value, 0], "anchorMax": [value, 1],
                        "pivot": [0.5, 0.5], "sizeDelta": [40, 4], "anchoredPosition": [0, 0]},
                       image("Circle", WHITE, raycast=False), shadow((0, -2))]),
    ])
    slider = obj("Slider", [rect((420, 44), (70, 0)), image(None, [0, 0, 0, 0]),
                            {"type": "Slider", "value": value,
                             "fillRect": path + "/Slider/FillArea/Fill",
                             "handleRect": path + "/Slider/HandleArea/Handle",
                             "onValueChanged": [call(base, operation, component="Settings")]}],
                 [track, fill_area, handle_area])
    return obj(name, [rect((640, 56), (0, y))], [
        text_obj("Label", text, 28, INK, align="MiddleLeft", size_rect=(180, 50), pos=(-230, 0)),
        slider,
    ])


def _sliders_screen(base, in_menu):
    path = base + "/Volume"
    hub = base + "/Hub"

    def choice(name, text, sprite, operation, x, mark):
        b = button(name, text, [call(path, operation, component="Settings")], (250, 76), (x, -70), color=OPTION,
                   icon_sprite=sprite, font=26, with_click=False)
        b["children"].append(obj(mark, [rect((40, 40), (-28, 0), RIGHT), image("Check", GREEN, raycast=False)],
                                 active=False))
        return b

    # The stored kind 0 is the steering wheel and 1 the arrow buttons, so each button shows what it gives.
    wheel = choice("ArrowsButton", "Wheel", "Wheel", "OnArrowsControlsButton", -135, "ArrowSelected")
    arrows = choice("SteeringButton", "Arrows", "ArrowLeft", "OnSteeringControlsButton", 135, "SteeringSelected")
    # In the menu the save button leaves for the main menu (and plays the click); in the gameplay scene it
    # comes back to the hub. Either way the panel opens on its hub next time.
    save = button("Save", "Save", [call(path, "OnSaveButton", component="Settings"), _set_active(path, False),
                                   _set_active(hub, True)], (220, 76), (0, -160), color=GREEN, icon_sprite="Check",
                  with_click=not in_menu, action="MenuBack")
    card = _card(CARD_SIZE, [
        title("Volume", y=-40),
        _slider(path, "Music", "Music", 110, "OnMusicSlider", 0.5),
        _slider(path, "Effects", "Effects", 40, "OnSFXSlider", 1.0),
        text_obj("ControlsCaption", "Controls", 22, INK_SOFT, size_rect=(300, 30), pos=(0, -18), bold=False),
        wheel, arrows, save,
    ])
    return obj("Volume", [fill_rect(), {
        "type": "Settings", "musicSlider": path + "/Card/Music/Slider", "sfxSlider": path + "/Card/Effects/Slider",
        "arrowSelectedObj": path + "/Card/ArrowsButton/ArrowSelected",
        "steeringSelectedObj": path + "/Card/SteeringButton/SteeringSelected"}], [card], active=False)


def _keys_screen(base):
    """Every action with its keys and pad buttons (`ControlsScreen`): a row's buttons wait for the new one."""
    path = base + "/Keys"
    rows_path = path + "/Card/Rows"

    def bind_button(action, name, operation, x):
        text = label("", 18, WHITE)
        text.update({"resizeTextForBestFit": True, "resizeTextMinSize": 11, "resizeTextMaxSize": 18})
        return obj(name, [rect((140, 34), (x, 0)), image("RoundedPanel", OPTION, sliced=True),
                          {"type": "Button", "onClick": [click_sound(),
                                                         call(path, operation, [action], component="ControlsScreen")]}],
                   [obj("Text", [fill_rect((6, 2, 6, 2)), text])])

    def heading(name, text, x, y, width=200, align="MiddleLeft"):
        return text_obj(name, text, 18, INK_SOFT, align=align, size_rect=(width, 28), pos=(x, y))

    rows, headings = [], []
    for column, entries in enumerate(KEY_COLUMNS):
        x = (column - 0.5) * 560
        headings.append(heading("Column%d" % (column + 1), "Driving", x - 155, 235, 170))
        headings.append(heading("KeyHeading%d" % (column + 1), "Key", x + 10, 235, 140, "MiddleCenter"))
        headings.append(heading("PadHeading%d" % (column + 1), "Pad", x + 160, 235, 140, "MiddleCenter"))
        for i, entry in enumerate(entries):
            y = 200 - i * KEY_ROW
            if entry is None:
                headings.append(heading("MenuHeading", "Menus", x - 155, y, 170))
                continue
            action, text = entry
            rows.append(obj(action, [rect((480, KEY_ROW - 2), (x, y))], [
                text_obj("Label", text, 20, INK, align="MiddleLeft", size_rect=(170, 34), pos=(-155, 0)),
                bind_button(action, "Key", "OnKeyButton", 10),
                bind_button(action, "Pad", "OnPadButton", 160),
            ]))
    prompt = text_obj("Prompt", "", 20, INK_SOFT, size_rect=(900, 30), pos=(0, -242), bold=False)
    reset = button("Reset", "Reset to defaults", [call(path, "OnResetButton", component="ControlsScreen")],
                   (330, 64), (-180, -290), color=ORANGE, icon_sprite="Restart", font=22)
    back = button("Back", "Back", [_set_active(path, False), _set_active(base + "/Hub", True)], (220, 64),
                  (170, -290), color=BLUE, icon_sprite="ArrowLeft", font=24, action="MenuBack")
    card = _card(KEYS_CARD, [title("Keys and Pad", y=-36, size=38), obj("Headings", [fill_rect()], headings),
                             obj("Rows", [fill_rect()], rows), prompt, reset, back])
    return obj("Keys", [fill_rect(), {"type": "CanvasGroup"},
                        {"type": "ControlsScreen", "rows": rows_path, "prompt": path + "/Card/Prompt",
                         "group": path,
                         # The prompt's lines ({action} and {other} are rows' labels), here with the other texts.
                         "idleText": "Choose a key or pad button to change it.",
                         "keyPromptText": "Press the new key for {action}. Escape cancels.",
                         "padPromptText": "Press the new pad button for {action}. Escape cancels.",
                         "conflictText": "{action} and {other} share a button: change one of them."}],
               [card], active=False)


def _switch(card_path, name, text, key, value_on, value_off, pos, width=300, if_missing=0):
    """An on/off switch bound to a stored integer (`SettingsToggle`): a pill with a check mark when on."""
    x = -width / 2 + 40
    check = obj("Check", [rect((40, 40), (x, 0)), image("Check", GREEN, raycast=False)])
    box = obj("Box", [rect((52, 52), (x, 0)), image("RoundedPanel", [1, 1, 1, 0.9], sliced=True, raycast=False)])
    return obj(name, [rect((width, 64), pos), image("RoundedPanel", OPTION, sliced=True),
                      {"type": "Toggle", "graphic": "%s/%s/Check" % (card_path, name)},
                      {"type": "SettingsToggle", "key": key, "valueOn": value_on, "valueOff": value_off,
                       "valueIfMissing": if_missing}],
               [box, check, text_obj("Label", text, 22, inset=(70, 4, 8, 0), shadow_on=True)])


def _language_button(card_path, pos):
    """Steps to the next language and shows it at once; its label names the language in that language."""
    path = card_path + "/LanguageButton"
    b = button("LanguageButton", "English", [call(path, "OnNextLanguage", component="LanguageChoice")], (300, 60),
               pos, color=OPTION, icon_sprite="Globe", font=26, with_click=False, keys=["L"])
    b["children"][1]["components"][1]["localize"] = False
    b["components"].append({"type": "LanguageChoice", "label": path + "/Text"})
    return b


def _hub(base, in_menu):
    path = base + "/Hub"

    def tile(name, text, sprite, operation, pos, key):
        b = button(name, text, [call(base, operation, component=SM)], (300, 96), pos, color=OPTION,
                   icon_sprite=sprite, font=28, with_click=False, keys=[key])
        b["children"][1]["components"][1].pop("horizontalOverflow")  # a long name takes two lines
        return b

    volume = button("VolumeButton", "Volume", [_set_active(path, False), _set_active(base + "/Volume", True)],
                    (210, 76), (-228, -235), color=ORANGE, icon_sprite="Speaker", font=26, keys=["V"])
    keys = button("KeysButton", "Keys", [_set_active(path, False), _set_active(base + "/Keys", True)],
                  (210, 76), (0, -235), color=ORANGE, icon_sprite="Joystick", font=26, keys=["K"])
    back = button("Back", "Back" if in_menu else "Resume", [call(base, "OnBackButton", component=SM)],
                  (210, 76), (228, -235), color=BLUE if in_menu else GREEN, font=26,
                  icon_sprite="Home" if in_menu else "Play", action="MenuBack")
    if not in_menu:
        # The gameplay state switch leaves this panel alone: the way back closes it itself.
        back["components"][2]["onClick"].append(_set_active(base, False))
    # Taller than the sub-screens' cards: a row of switches and the language sit under the four tiles.
    card = _card((CARD_SIZE[0], 610), [
        title("Settings", y=-40),
        tile("GraphicsButton", "Graphics", "Camera", "OnGraphicsButton", (-160, 148), "Num1"),
        tile("SoundsButton", "Sound", "Speaker", "OnSoundsButton", (160, 148), "Num2"),
        tile("ControlsButton", "Controls", "Wheel", "OnControlButton", (-160, 34), "Num3"),
        tile("DrivingSideButton", "Driving Side", "Swap", "OnDrivingSideButton", (160, 34), "Num4"),
        # Our own switches: the house tips (stored as their off switch), the frame-rate readout and the parking
        # aids (on until switched off: a key never written reads as on).
        _switch(path + "/Card", "TipsSwitch", "Driving tips", "HouseAdsOff", 0, 1, (-230, -70), 216),
        _switch(path + "/Card", "FpsSwitch", "Show FPS", "ShowFPS", 1, 0, (0, -70), 216),
        _switch(path + "/Card", "AidsSwitch", "Parking aids", "ParkingAids", 1, 0, (230, -70), 216, if_missing=1),
        _language_button(path + "/Card", (-125, -150)),
        # The ghost of the level's best run (GhostCar), on until switched off.
        _switch(path + "/Card", "GhostSwitch", "Ghost car", "GhostCar", 1, 0, (175, -150), 216, if_missing=1),
        volume, keys, back,
    ])
    return obj("Hub", [fill_rect()], [card])


def settings_panel(parent_path, in_menu, name="SettingsPanel", active=False, use_auto_aa=False):
    """Returns the settings panel as one scene object named `name`, to be placed under the object at
    `parent_path` (the canvas, e.g. "Canvas" in the menu or "GameplayCanvas" in the gameplay scene).

    The object carries the `SettingsManager` and holds the hub ("Hub"), the four sub-screens ("Graphics",
    "Sounds", "Controls", "DrivingSide"), the sliders screen ("Volume", with the `Settings` behaviour) and the
    keys screen ("Keys", with the `ControlsScreen`).
    References to give it:
    - menu scene (in_menu=True): `MenuManager.settings` = parent_path + "/" + name; the hub's back button and
      the sliders' save button go back through `MenuManager.mainMenu`, which the MenuManager must have.
    - gameplay scene (in_menu=False): `GameManager.settingsState` = parent_path + "/" + name; the pause
      panel's settings button must also switch this object on (the state switch does not show it); the
      hub's back button resumes the level and closes the panel.
    The panel needs a `SoundManager` in the scene for its clicks and volume sliders."""
    base = parent_path + "/" + name
    subs = [_sub_screen(base, n, b, t, op, opts,
                        {"useAutoSetAA": use_auto_aa} if b == "SetGraphicsQuality" else {})
            for n, b, t, op, opts in SUB_SCREENS]
    root = obj(name, [fill_rect(), image(None, [0.02, 0.05, 0.1, 0.6]),
                      {"type": SM, "settings": base + "/Hub", "graphics": base + "/Graphics",
                       "sounds": base + "/Sounds", "controls": base + "/Controls",
                       "drivingSide": base + "/DrivingSide", "inMenu": in_menu}],
               [_hub(base, in_menu)] + subs + [_sliders_screen(base, in_menu), _keys_screen(base)], active=active)
    return root
