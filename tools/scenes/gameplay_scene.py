#!/usr/bin/env python3
# Writes assets/scenes/GameplayScene.json: the gameplay manager with every scene reference, the heads-up
# display, the panels, the driving controls, the follow camera, the sun and the sound manager.
# Run: python3 tools/scenes/gameplay_scene.py
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import *  # noqa: E402,F401,F403
from settings_panel import settings_panel  # noqa: E402
from tracks import level_count  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "content"))
from common import SEE_THROUGH_LAYER  # noqa: E402  the content's see-through scenery

GM = "GameManager"
HUD = "GameplayCanvas/InGame"
G = "GameplayCanvas"
D = "DriveCanvas/Controls"


# ---------------------------------------------------------------- heads-up display (the in-game panel)

def hud():
    # The level number and the lives stand by their left edges, so either fits the other's place (below).
    level = obj("LevelNumberContainer", [rect((190, 64), (20, -46), TOP_LEFT, pivot=(0, 0.5)),
                                         image("RoundedPanel", PILL, sliced=True)], [
        text_obj("Caption", "LEVEL", 20, [1, 1, 1, 0.75], size_rect=(90, 40), pos=(-38, 0)),
        text_obj("LevelNumber", "1", 34, size_rect=(70, 50), pos=(50, 0), shadow_on=True),
    ])
    timer = obj("TimerContainer", [rect((200, 64), (0, -46), TOP), image("RoundedPanel", PILL, sliced=True)], [
        icon("Clock", "Clock", (44, 44), (-62, 0)),
        text_obj("TimerText", "02:30", 32, inset=(40, 0, 0, 0), shadow_on=True),
    ])
    lives = obj("LivesContainer", [rect((260, 56), (20, -116), TOP_LEFT, pivot=(0, 0.5))], [
        obj("LivesBG", [rect((260, 56)), image("RoundedPanel", PILL, sliced=True)]),
        icon("Heart", "Heart", (40, 40), (-100, 0)),
        obj("HealthBack", [rect((150, 18), (15, 0)), image("RoundedPanel", [1, 1, 1, 0.25], sliced=True,
                                                           pixelsPerUnitMultiplier=3)]),
        obj("HealthBar", [rect((150, 18), (15, 0)), image("RoundedPanel", [0.35, 0.85, 0.4, 1], imageType="Filled",
                                                          fillMethod="Horizontal", fillOrigin=0, fillAmount=1)]),
        text_obj("LivesText", "1", 22, size_rect=(40, 40), pos=(112, 0)),
    ])
    coins = obj("Coins", [rect((170, 56), (-250, -46), TOP_RIGHT), image("RoundedPanel", PILL, sliced=True)], [
        icon("Coin", "Coin", (40, 40), (-55, 0)),
        text_obj("LevelCoinsText", "0", 28, inset=(40, 0, 0, 0)),
    ])
    # Shown while the car is in a speed camera's zone (speed_zone_watch); its Speed behaviour writes the reading
    # while it shows.
    speed = obj("Speed", [rect((150, 56), (0, 40), BOTTOM), image("RoundedPanel", PILL, sliced=True),
                          {"type": "Speed"}], active=False, children=[
        text_obj("SpeedText", "0", 30, size_rect=(80, 50), pos=(-20, 0), shadow_on=True),
        text_obj("Unit", "km/h", 18, [1, 1, 1, 0.7], size_rect=(60, 40), pos=(45, -4)),
    ])
    pause = round_button("PauseButton", "Pause", [call(GM, "OnPauseButton")],
                         76, (-56, -48), TOP_RIGHT, with_click=False,
                         action="Pause")
    reset = round_button("ResetButton", "Restart", [call(GM, "OnResetVehicleTransform")], 64, (-56, -130), TOP_RIGHT,
                         action="ResetCar")
    toggle = round_button("ControlsButton", "Settings", [call(GM, "OnToggleControls")], 64, (-56, -204), TOP_RIGHT,
                          with_click=False, action="SwitchControls")
    camera_button = round_button("CameraButton", "Camera", [call(GM, "OnCameraButtonClickSound")], 64, (-56, -278),
                                 TOP_RIGHT, with_click=False, action="Camera")
    # Where the level number and the lives stand in a level: the open world shows no level number and moves the
    # lives to its place, and a challenge started there moves both back to these places.
    slots = [obj("LevelNumberSlot", [rect((190, 64), (20, -46), TOP_LEFT, pivot=(0, 0.5))]),
             obj("LivesSlot", [rect((260, 56), (20, -116), TOP_LEFT, pivot=(0, 0.5))])]
    return obj("InGame", [fill_rect()], slots + [level, timer, lives, coins, speed, pause, reset, toggle,
                                                 camera_button, mini_map(), stunt_scores(), speed_zone_watch(),
                                                 parking_sensors(), rear_camera(), trailer_aid(),
                                                 wallet(), fuel_gauge()])


def fuel_gauge():
    """The tank of a car that uses fuel (a level played short of it), under the coins; its FuelGauge shows the
    panel only then, and turns the bar red when the tank is nearly dry."""
    panel = obj("Tank", [rect((260, 56), (-250, -170), TOP_RIGHT), image("RoundedPanel", PILL, sliced=True)],
                active=False, children=[
        text_obj("Caption", "FUEL", 18, [1, 1, 1, 0.75], size_rect=(84, 40), pos=(-84, 0)),
        obj("FuelBack", [rect((140, 18), (20, 0)), image("RoundedPanel", [1, 1, 1, 0.25], sliced=True,
                                                         pixelsPerUnitMultiplier=3)]),
        obj("FuelBar", [rect((140, 18), (20, 0)), image("RoundedPanel", [0.95, 0.7, 0.15, 1], imageType="Filled",
                                                        fillMethod="Horizontal", fillOrigin=0, fillAmount=1)]),
    ])
    return obj("FuelGauge", [fill_rect(), {"type": "FuelGauge", "gauge": HUD + "/FuelGauge/Tank",
                                           "bar": HUD + "/FuelGauge/Tank/FuelBar"}], [panel])


def speed_zone_watch():
    """Shows the speed panel while the car is in a speed-check zone (the stretch before a speed camera), so the
    driver sees the reading against the camera's target."""
    return obj("SpeedZoneWatch", [fill_rect(), {"type": "SpeedZoneDisplay", "display": HUD + "/Speed"}])


def wallet():
    """The player's whole coin balance under the level's coin count, for a few seconds when the driving view
    first shows (it hides itself; after a pause it shows again for a second). During a run the stored level
    coins are 0, so the stored total plus them is the balance before this level."""
    W = HUD + "/Wallet"
    return obj("Wallet", [rect((170, 44), (-250, -108), TOP_RIGHT), image("RoundedPanel", PILL, sliced=True),
                          {"type": "SaveLifeCounter", "totalCoinTxt": W + "/Total", "counter": 6}], [
        text_obj("Caption", "TOTAL", 16, [1, 1, 1, 0.7], size_rect=(60, 30), pos=(-50, 0)),
        text_obj("Total", "0", 22, size_rect=(100, 36), pos=(30, 0), shadow_on=True),
    ])


MAP = HUD + "/MiniMap/Picture"
MARKER_POOLS = {"careerMarkers": ("Career", GOLD, "Star", 3), "parkingMarkers": ("Parking", BLUE, None, 3),
                "goalMarkers": ("Goal", GREEN, None, 3)}


def map_marker(name, color, sprite):
    """A target's dot on the map, hidden until the map hands it to a target. A parking dot carries a P."""
    inner = [icon("Icon", sprite, (11, 11))] if sprite else []
    if name.startswith("Parking"):
        inner = [text_obj("Icon", "P", 12, size_rect=(14, 14))]
    return obj(name, [rect((21, 21), anchor=BOTTOM_LEFT), image("Circle", [0.05, 0.07, 0.1, 0.8], raycast=False)],
               [obj("Dot", [rect((17, 17)), image("Circle", color, raycast=False)])] + inner, active=False)


def mini_map():
    """The map of the city modes, on the left between the tip banner and the steering wheel, which no other
    heads-up element uses. Its picture comes from the world (the display hides the map in the parking lot);
    markers are placed from the picture's bottom-left, and `End` marks its far corner."""
    markers = []
    for field, (kind, color, sprite, count) in MARKER_POOLS.items():
        markers += [map_marker("%s_%d" % (kind, i), color, sprite) for i in range(count)]
    player = obj("Player", [rect((24, 24), anchor=BOTTOM_LEFT),
                            {"type": "Image", "sprite": "Environment/MiniMap/PlayerArrow", "raycastTarget": False}])
    display = {"type": "MiniMapDisplay", "picture": MAP, "playerMarker": MAP + "/Player", "mapEnd": MAP + "/End"}
    for field, (kind, _, _, count) in MARKER_POOLS.items():
        display[field] = [MAP + "/%s_%d" % (kind, i) for i in range(count)]
    # The frame clips the markers: a car that leaves the pictured area keeps its arrow at the map's edge.
    return obj("MiniMap", [rect((196, 196), (20, -240), TOP_LEFT, pivot=(0, 1)),
                           image("RoundedPanel", PILL, sliced=True, raycast=False), display,
                           {"type": "RectMask2D"}], [
        obj("Picture", [rect((184, 184), (6, -6), TOP_LEFT, pivot=(0, 1)), image(None, WHITE, raycast=False)],
            [obj("End", [rect((1, 1), anchor=BOTTOM_LEFT)])] + markers + [player]),
    ])


def stunt_scores():
    """The drift and jump counters of the free drive, on the right between the round buttons and the pedals, which
    nothing else uses (the speed cameras' board takes the top middle). Each label is the counter's number with its
    caption under it; it shows while the stunt counts and fades in the two seconds before it goes."""
    def counter(name, caption, y):
        # The group fades the number and its caption together once the stunt is over.
        return obj(name, [rect((200, 56), (-150, y), RIGHT), label("0", 44, GOLD), shadow((0, -3)),
                          {"type": "CanvasGroup", "blocksRaycasts": False}], [
            text_obj("Caption", caption, 20, WHITE, size_rect=(200, 26), pos=(0, -38), shadow_on=True),
        ], active=False)
    S = HUD + "/StuntScores"
    return obj("StuntScores", [fill_rect(),
                               {"type": "DriftScoreManager", "driftingScoreText": S + "/DriftScore"},
                               {"type": "JumpScoreManager", "jumpScoreText": S + "/JumpScore"},
                               {"type": "StuntScoreLink", "drift": S, "jump": S}], [
        counter("DriftScore", "DRIFT", 10), counter("JumpScore", "AIR TIME", -80),
    ])


def parking_sensors():
    """The bumper sensors' display on the left between the lives and the wheel: the car from above with a bar of
    three segments before and behind it, lit from the far (green) one inwards as a gap closes. It shows only while
    something is within the sensors' range."""
    P = HUD + "/ParkingSensors/Display"
    colours = [GREEN, [1, 0.85, 0.2, 1], RED]  # far to near

    def bar(end, sign):
        return [obj("%s%d" % (end, k), [rect((80 - 16 * k, 9), (0, sign * (66 - 12 * k))),
                                        image("RoundedPanel", colours[k], sliced=True, raycast=False)])
                for k in range(3)]
    display = obj("Display", [rect((120, 170), (80, -10), LEFT), image("RoundedPanel", PILL, sliced=True,
                                                                        raycast=False)], [
        obj("Car", [rect((34, 64)), image("RoundedPanel", [0.92, 0.94, 0.97, 1], sliced=True, raycast=False)]),
        *bar("Front", 1), *bar("Rear", -1),
    ], active=False)
    return obj("ParkingSensors", [fill_rect(), {
        "type": "ParkingSensors", "display": P,
        "frontSegments": [P + "/Front%d" % k for k in range(3)],
        "rearSegments": [P + "/Rear%d" % k for k in range(3)]}], [display])


def rear_camera():
    """The reversing camera's picture at the top in the middle, under the clock, while the car backs up slowly."""
    R = HUD + "/RearCamera"
    frame = obj("Frame", [rect((336, 206), (0, -196), TOP), image("RoundedPanel", [0.1, 0.12, 0.16, 0.95],
                                                                   sliced=True, raycast=False)], [
        obj("Picture", [fill_rect((8, 8, 8, 8)), {"type": "RawImage", "raycastTarget": False,
                                                   "texture": "RenderTextures/RearCamera_320x190",
                                                   # Mirrored, as a reversing camera shows it: the car's left
                                                   # is on the left, as in the mirrors.
                                                   "uvRect": [1, 0, -1, 1]}]),
        text_obj("Caption", "REAR", 16, [1, 1, 1, 0.8], size_rect=(80, 24), pos=(48, -22), anchor=TOP_LEFT,
                 shadow_on=True),
    ], active=False)
    return obj("RearCamera", [fill_rect(), {"type": "RearCameraView", "panel": R + "/Frame",
                                            "picture": R + "/Frame/Picture"}], [frame])


def trailer_aid():
    """With a trailer hitched and the car slow: the hitch angle at the top in the middle, and a warning under it
    while backing up close to the angle past which the trailer can no longer be straightened."""
    T = HUD + "/TrailerAid"
    display = obj("Display", [rect((200, 56), (0, -118), TOP), image("RoundedPanel", PILL, sliced=True,
                                                                      raycast=False)], [
        text_obj("Caption", "HITCH", 18, [1, 1, 1, 0.75], size_rect=(92, 30), pos=(-50, 0)),
        text_obj("Angle", "0\u00b0", 30, size_rect=(90, 44), pos=(40, 0), shadow_on=True),
    ], active=False)
    warning = obj("Warning", [rect((540, 64), (0, -188), TOP), image("RoundedPanel", [0.85, 0.15, 0.15, 0.92],
                                                                      sliced=True, raycast=False)], [
        text_obj("Text", "JACK-KNIFE! Steer the other way", 26, shadow_on=True),
    ], active=False)
    return obj("TrailerAid", [fill_rect(), {"type": "TrailerAid", "display": T + "/Display",
                                            "angleText": T + "/Display/Angle", "warning": T + "/Warning"}],
               [display, warning])


def overlays():
    return [
        obj("Damage", [fill_rect(), image(None, [0.9, 0.1, 0.1, 0.28], raycast=False)], active=False),
        obj("WrongWay", [rect((420, 150), (0, 120)), image("RoundedPanel", [0.85, 0.15, 0.15, 0.9], sliced=True,
                                                            raycast=False)], [
            icon("Sign", "WrongWay", (90, 90), (-130, 0)),
            text_obj("Text", "WRONG WAY", 38, inset=(90, 0, 10, 0), shadow_on=True, wrap=True),
        ], active=False),
        # Left of the coins, clear of the round buttons and of the close-up and tank under the coins.
        obj("WarningImage", [rect((90, 90), (-390, -50), TOP_RIGHT), image("Warning", WHITE, raycast=False)],
            active=False),
        obj("Flash", [fill_rect(), image(None, [1, 1, 1, 0.85], raycast=False)], active=False),
        # The traffic light's close-up: at the top right under the coins, left of the round buttons and the
        # warning sign, where no driving control is on either driving side (only the pedals and the wheel swap).
        obj("RawImageContainer", [rect((260, 160), (-300, -170), TOP_RIGHT),
                                  image("RoundedPanel", [0.1, 0.12, 0.16, 1], sliced=True, raycast=False)], [
            obj("Picture", [fill_rect((8, 8, 8, 8)), {"type": "RawImage", "raycastTarget": False,
                                                       "texture": "RenderTextures/TrafficLightCloseUp_256x160"}]),
        ], active=False),
    ]


# ---------------------------------------------------------------- panels

def pause_panel():
    return panel("LevelPauseState", (520, 470), [
        title("Paused"),
        button("Resume", "Resume", [call(GM, "OnResumeButton")], (300, 80), (0, 80), color=GREEN, icon_sprite="Play",
               action="Pause", keys=["Return"], pad=["A"], with_click=False),
        button("Restart", "Restart", [call(GM, "OnLevelRestartButton")], (300, 80), (0, -15), color=ORANGE,
               icon_sprite="Restart", with_click=False),
        button("Home", "Home", [call(GM, "OnHomeButton")], (300, 80), (0, -110), color=BLUE, icon_sprite="Home",
               with_click=False),
        # The settings state switch leaves the settings panel alone: the button shows it itself.
        button("Settings", "", [call(GM, "OnSettingsButton"), call(G + "/SettingsState", "SetActive", [True],
                                                                    component=None)],
               (80, 80), (-200, 180), color=GREY, icon_sprite="Settings", with_click=False, keys=["S"], pad=["Y"]),
    ], active=False)


def failed_panel():
    f = panel("LevelFailedState", (560, 420), [
        title("Level Failed", color=RED),
        # Why it failed, written by OutcomeLines each time the panel opens.
        text_obj("Reason", "", 28, INK, wrap=True, size_rect=(480, 70), pos=(0, 85)),
        text_obj("Message", "Don't give up: take it slow and try again.", 22, INK_SOFT, wrap=True,
                 size_rect=(460, 50), pos=(0, 25), bold=False),
        button("Restart", "Retry", [call(GM, "OnLevelRestartButton")], (230, 84), (-130, -70), color=GREEN,
               icon_sprite="Restart", keys=["Return"], pad=["A"], with_click=False),
        button("Home", "Home", [call(GM, "OnHomeButton")], (230, 84), (130, -70), color=BLUE, icon_sprite="Home",
               with_click=False),
        watch_replay_button((0, -160), (260, 56)),
    ], active=False)
    f["children"][0]["components"].append({"type": "OutcomeLines", "reason": G + "/LevelFailedState/Card/Reason"})
    return f


def win_panel():
    stars = [icon("Star%d" % i, "Star", (56, 56), (-70 + 70 * i, 160), color=GOLD) for i in range(3)]
    reward = G + "/LevelWinState/Card/Reward/"
    # The credit line by line (OutcomeLines): the balance before, the time reward in place of the picked-up
    # coins, the win reward and the new total, captions on the left and amounts on the right.
    w = win_cheer(panel("LevelWinState", (600, 540), [
        title("Level Complete!", color=[0.2, 0.6, 0.25, 1], y=-34),
        *stars,
        # How the car was parked and what cost a star, written by the parking score when the panel opens.
        text_obj("Score", "", 20, INK, size_rect=(560, 26), pos=(0, 112)),
        text_obj("Verdict", "", 17, INK_SOFT, size_rect=(560, 22), pos=(0, 88), bold=False),
        obj("Reward", [rect((520, 130), (0, 8)), image("RoundedPanel", [0.93, 0.94, 0.97, 1], sliced=True)], [
            icon("Coin", "Coin", (36, 36), (-230, 0)),
            obj("Captions", [fill_rect((62, 6, 110, 6)), label("", 19, INK_SOFT, align="MiddleLeft", bold=False)]),
            obj("Amounts", [fill_rect((380, 6, 18, 6)), label("", 19, INK, align="MiddleRight")]),
        ]),
        button("Next", "Next", [call(GM, "OnNextLevelButton")], (250, 80), (0, -115), color=GREEN, icon_sprite="Next",
               keys=["Return"], pad=["A"], with_click=False),
        button("Restart", "", [call(GM, "OnLevelRestartButton")], (80, 80), (-190, -115), color=ORANGE,
               icon_sprite="Restart", with_click=False),
        button("Home", "", [call(GM, "OnHomeButton")], (80, 80), (190, -115), color=BLUE, icon_sprite="Home",
               with_click=False),
        button("RateUs", "Rate us", [call(GM, "RateUs"), call("GameplayCanvas/RateUsState", "SetActive", [True],
                                                                component=None)],
               (200, 56), (120, -210), color=GREY, font=24, icon_sprite="Star"),
        watch_replay_button((-120, -210), (240, 56)),
    ], active=False))
    w["children"][0]["components"].append({"type": "OutcomeLines", "captions": reward + "Captions",
                                           "amounts": reward + "Amounts"})
    return w


REPLAY = G + "/ReplayState"


def watch_replay_button(pos, size):
    """Plays the run just finished again (the replay view), from the won or failed panel."""
    return button("WatchReplay", "Watch replay", [call(REPLAY, "Watch", component="ReplayViewer")], size, pos,
                  color=BLUE, font=22, icon_sprite="Play", keys=["V"], pad=["X"])


def replay_view():
    """The replay view: the whole screen takes drags to orbit the camera; along the bottom the time bar with the
    way back, the restart, slower, pause and faster buttons, the time and the speed."""
    bar = REPLAY + "/Bar/"
    pause = round_button("Pause", "Pause", [call(REPLAY, "TogglePause", component="ReplayViewer")], 72, (0, -14),
                         color=GREEN, keys=["Space"], pad=["Y"])
    pause["children"].append(icon("PlayIcon", "Play", (40, 40), active=False))
    bar_obj = obj("Bar", [rect((860, 128), (0, 24), BOTTOM, pivot=(0.5, 0)),
                          image("RoundedPanel", [0.05, 0.07, 0.1, 0.78], sliced=True)], [
        obj("Track", [rect((800, 12), (0, -14), TOP, pivot=(0.5, 1)),
                      image("RoundedPanel", [1, 1, 1, 0.22], sliced=True, raycast=False)], [
            obj("Fill", [fill_rect(), image("RoundedPanel", ORANGE, imageType="Filled", fillMethod="Horizontal",
                                             fillAmount=0, raycast=False)]),
        ]),
        button("Back", "Back", [call(REPLAY, "Back", component="ReplayViewer")], (170, 64), (-320, -14),
               color=BLUE, font=24, icon_sprite="ArrowLeft", keys=["Escape", "Backspace"], pad=["B"]),
        round_button("Restart", "Restart", [call(REPLAY, "Restart", component="ReplayViewer")], 64, (-170, -14),
                     keys=["Home"]),
        round_button("Slower", "ArrowLeft", [call(REPLAY, "Slower", component="ReplayViewer")], 64, (-85, -14),
                     keys=["PageDown"], pad=["LeftShoulder"]),
        pause,
        round_button("Faster", "ArrowRight", [call(REPLAY, "Faster", component="ReplayViewer")], 64, (85, -14),
                     keys=["PageUp"], pad=["RightShoulder"]),
        text_obj("Time", "0:00.0 / 0:00.0", 26, size_rect=(200, 40), pos=(240, -14), shadow_on=True),
        text_obj("Speed", "x1", 24, [1, 0.8, 0.3, 1], size_rect=(70, 40), pos=(375, -14)),
    ])
    # The time and the speed are written by the view as they are, in every language.
    for label in bar_obj["children"][-2:]:
        label["components"][1]["localize"] = False
    hint = obj("Hint", [rect((860, 44), (0, -36), TOP), image("RoundedPanel", PILL, sliced=True, raycast=False)], [
        text_obj("Text", "Replay: drag, W A S D or the right stick to look around, Q E or the wheel to zoom", 19,
                 bold=False),
    ])
    view = obj("ReplayState", [fill_rect(), image(None, [0, 0, 0, 0]),
                               {"type": "ReplayViewer", "timeText": bar + "Time", "speedText": bar + "Speed",
                                "progress": bar + "Track/Fill", "pauseIcon": bar + "Pause/Icon",
                                "playIcon": bar + "Pause/PlayIcon"}], [hint, bar_obj], active=False)
    return view


WIN_CHEER = "Animations/WinPanelCheer"
CARD_PATH = G + "/LevelWinState/Card"
STAR_TIMES = [0.35, 0.6, 0.85]  # when each star lands, in seconds after the won panel opens
REWARD_TIME = 1.2


def win_cheer_clip():
    """The won panel's entrance: the card swoops in, the three stars land one after the other, each with its
    chime, and the coin reward pops with its tick."""
    zero, one, big = [0, 0, 0], [1, 1, 1], [1.3, 1.3, 1.3]
    curves = [{"path": "", "property": "scale", "keys": [[0, [0.7, 0.7, 0.7]], [0.18, [1.04, 1.04, 1.04]],
                                                          [0.26, one]]}]
    for i, t in enumerate(STAR_TIMES):
        curves.append({"path": "Star%d" % i, "property": "scale",
                       "keys": [[0, zero], [t - 0.12, zero], [t, big], [t + 0.1, one]]})
    curves.append({"path": "Reward", "property": "scale",
                   "keys": [[0, one], [REWARD_TIME, one], [REWARD_TIME + 0.08, [1.15, 1.15, 1.15]],
                            [REWARD_TIME + 0.2, one]]})
    events = [{"time": 0.02, "function": "PlayWooshSound"}]
    # Only an earned star chimes: the parking score decides which of the three are.
    events += [{"time": t, "function": "PlayEarnedStarSound", "int": i} for i, t in enumerate(STAR_TIMES)]
    events.append({"time": REWARD_TIME, "function": "PlayWinRewardSound"})
    return {"length": REWARD_TIME + 0.2, "loop": False, "curves": curves, "events": events}


def win_cheer(win):
    """Gives the won panel's card its entrance and the clip players its events call."""
    win["children"][0]["components"] += [
        {"type": "Animation", "clip": WIN_CHEER, "playAutomatically": True, "wrapMode": "Once"},
        {"type": "WooshSound"}, {"type": "LevelWinStartsSound"}, {"type": "LevelWinRewardSound"},
        {"type": "ParkingStars", "stars": [CARD_PATH + "/Star%d" % i for i in range(3)],
         "scoreText": CARD_PATH + "/Score", "verdictText": CARD_PATH + "/Verdict"}]
    return win


def rate_panel():
    return panel("RateUsState", (520, 330), [
        title("Enjoying Parkwell?"),
        text_obj("Message", "A few stars help other drivers find us.", 24, INK_SOFT, wrap=True, size_rect=(440, 70),
                 pos=(0, 40), bold=False),
        button("Yes", "Sure!", [call(GM, "OnRateUsYes"), call("GameplayCanvas/RateUsState", "SetActive", [False],
                                                               component=None)], (200, 76), (-115, -80), color=GREEN,
               with_click=False),
        button("No", "Later", [call(GM, "OnRateUsNo"), call("GameplayCanvas/RateUsState", "SetActive", [False],
                                                             component=None)], (200, 76), (115, -80), color=GREY,
               with_click=False),
    ], active=False)


def waiting_panel(name, text, active=False):
    return obj(name, [fill_rect(), image(None, [0.02, 0.05, 0.1, 0.6])], [
        obj("Card", [rect((420, 120)), image("RoundedPanel", PILL, sliced=True)], [
            text_obj("Text", text, 32, shadow_on=True),
        ]),
    ], active=active)


def loading_panel(scene_index):
    """Shown by the loading state: it loads the scene of the build list by itself and switches over."""
    tips = ["Reverse into a bay and you drive out forwards: it is easier that way round.",
            "Watch the guide line: it leads the way to your bay.",
            "The clock is running: a quick, clean park earns the most coins."]
    tip_objects = [text_obj("Tip%d" % i, t, 24, [1, 1, 1, 0.85], size_rect=(760, 80), pos=(0, -150), wrap=True,
                            bold=False) for i, t in enumerate(tips)]
    o = obj("LoadingState", [fill_rect(), image(None, [0.07, 0.1, 0.16, 1])], [
        text_obj("Title", "PARKWELL", 72, size_rect=(800, 100), pos=(0, 140), shadow_on=True),
        obj("Bar", [rect((640, 34), (0, -40)), image("RoundedPanel", [1, 1, 1, 0.2], sliced=True)], [
            obj("Fill", [fill_rect((4, 4, 4, 4)), image("RoundedPanel", ORANGE, imageType="Filled", fillMethod="Horizontal",
                                                        fillAmount=0)]),
        ]),
        text_obj("Percent", "0%", 28, size_rect=(200, 50), pos=(0, -90)),
        *tip_objects,
    ], active=False)
    o["components"].append({"type": "Loading", "filler": G + "/LoadingState/Bar/Fill",
                            "progressText": G + "/LoadingState/Percent", "sceneIndex": scene_index,
                            "showTips": True, "tips": [G + "/LoadingState/Tip%d" % i for i in range(len(tips))]})
    return o


def level_play_screen():
    """The open world's offer at a challenge entrance: its title (career or parking), play and cancel. No
    backdrop: the player may simply drive on, and the offer goes a little after the car has left the entrance."""
    return panel("LevelPlayScreen", (560, 260), [
        title("Career Challenge", y=-38, size=40),
        text_obj("Hint", "Park in the green bay before the clock runs out. A win unlocks the next challenge.", 22,
                 INK_SOFT, wrap=True, size_rect=(480, 64), pos=(0, 10), bold=False),
        button("Play", "Play", [call(GM, "OnLevelPlayButton")], (220, 76), (115, -75), color=GREEN,
               icon_sprite="Play", keys=["Return", "Y"], pad=["A"], with_click=False),
        button("Cancel", "Cancel", [call(GM, "OnLevelCancelButton")], (220, 76), (-115, -75), color=GREY,
               icon_sprite="Close", keys=["N"], pad=["B"], with_click=False),
    ], pos=(0, 110), active=False, backdrop=False)


def typewriter(text):
    """The text types itself out each time it is shown or rewritten."""
    text["components"].append({"type": "TypeWriterUI", "charactersPerSecond": 60})
    return text


def objective_panel():
    return panel("ObjectiveContainer", (620, 420), [
        title("Your mission"),
        obj("ObjectiveImage", [rect((64, 64), (-250, 150)), image("Check", GREEN, raycast=False)]),
        obj("ObjectiveRuleImage", [rect((64, 64), (250, 150)), image("Warning", WHITE, raycast=False)]),
        typewriter(text_obj("ObjectiveText", "Park in the marked bay.", 26, INK, wrap=True, size_rect=(520, 130),
                            pos=(0, 20), bold=False)),
        button("Ok", "Let's go", [call(GM, "OnObjectiveOk")], (260, 84), (0, -130), color=GREEN,
               icon_sprite="Check", keys=["Return", "Space"], pad=["A"], with_click=False),
    ], active=False, backdrop=True)


def engine_panels():
    state = obj("EngineStateState", [fill_rect()], [
        obj("Hint", [rect((520, 70), (0, 140)), image("RoundedPanel", PILL, sliced=True)], [
            text_obj("Text", "Start the engine to drive", 28, shadow_on=True),
        ]),
    ], active=False)
    start = obj("EngineStartPanel", [rect((200, 200), (0, 40), BOTTOM, pivot=(0.5, 0))], [
        *start_halos(),
        obj("EngineStartButton", [rect((170, 170)), image("Circle", [0.85, 0.2, 0.2, 1]),
                                  {"type": "Button", "onClick": [
            call(GM, "OnEngineStart"),
            # The panel is its own; the engine-start state only switches the seven panels.
            call("GameplayCanvas/EngineStartPanel", "SetActive", [False], component=None)]},
                                  shortcut(action="StartEngine")], [
            obj("Ring", [rect((150, 150)), image("Circle", [0.95, 0.35, 0.3, 1], raycast=False)]),
            text_obj("Text", "START\nENGINE", 26, shadow_on=True),
        ]),
    ], active=False)
    return [state, start, start_pulse()]


def gameplay_canvas():
    return canvas("GameplayCanvas", [
        hud(),
        *overlays(),
        *engine_panels(),
        level_play_screen(),
        objective_panel(),
        pause_panel(),
        failed_panel(),
        win_panel(),
        rate_panel(),
        replay_view(),
        settings_panel(G, in_menu=False, name="SettingsState"),
        waiting_panel("AdsLoadingState", "Please wait..."),
        loading_panel(0),
        obj("CongratsState", [fill_rect()], [
            obj("Card", [rect((520, 140)), image("RoundedPanel", PANEL, sliced=True)], [
                text_obj("Text", "Congratulations!", 40, INK),
            ]),
        ], active=False),
    ], sort=1)


# ---------------------------------------------------------------- driving controls

# How fast a key (or the pad) presses a pedal or steering button, per second: a key is all or nothing, so the
# steering and the gas build up over most of a second, where a finger presses at the widget's own pace.
KEY_RISE = {"Left": 1.4, "Right": 1.4, "Gas": 2.0}
KEY_TURN = 300  # degrees per second a key turns the steering wheel (full lock in 0.9 s)
KEY_STICK = 1.4  # share of the joystick's travel per second under a key


def touch(name, sprite, size, pos, anchor, preset, active=True, color=(1, 1, 1, 0.92)):
    button = {"type": "TouchButton", "keyBinding": {"preset": preset}}
    if preset in KEY_RISE:
        button["bindingSensitivity"] = KEY_RISE[preset]
    return obj(name, [rect(size, pos, anchor), image(sprite, list(color)), button], active=active)


def marker(name, size, pos, anchor):
    return obj(name, [rect(size, pos, anchor)])


START_HALO = G + "/EngineStartPanel/Halo"


def start_halos():
    """Two rings behind the engine start button, a faint and a bright one, that take turns, so the button
    pulses and draws the eye while the car waits for its engine."""
    return [obj(name, [rect((size, size)), image("Circle", [1, 0.45, 0.35, alpha], raycast=False)], active=on)
            for name, size, alpha, on in (("Halo", 196, 0.22, True), ("HaloBright", 214, 0.45, False))]


def start_pulse():
    """Turns the halos over; it sits on an object that is always on, so the pulse goes on each time the start
    panel comes back (after the engine is stopped) as well as the first time."""
    return obj("EngineStartPulse", [{"type": "ToggleObjectState", "startingObj": START_HALO,
                                     "finalObj": START_HALO + "Bright", "intervalSpeed": 0.45}])


def engine_stop_button():
    """Stops the engine and brings back the start panel, whose button the last start made inert, so the player
    can start again; the driving controls, this button with them, go while the engine is off."""
    panel = "GameplayCanvas/EngineStartPanel"
    return obj("EngineStopButton", [
        rect((84, 84), (-370, 285), BOTTOM_RIGHT), image("Circle", [0.8, 0.18, 0.18, 0.92]),
        {"type": "Button", "onClick": [
            click_sound(), call(GM, "OnEngineStop"),
            call(GM, "GameStateToggle", [False] * 6 + [True] + [False] * 3),
            call(panel, "SetActive", [True], component=None),
            call(panel + "/EngineStartButton", "SetInteractable", [True], component="Button")]},
        shortcut(action="StopEngine"),
    ], [
        obj("Ring", [rect((70, 70)), image("Circle", [1, 1, 1, 0.25], raycast=False)]),
        text_obj("Text", "ENGINE\nOFF", 15, shadow_on=True),
    ])


def horn_button():
    """The horn: it sounds for as long as the player holds the button (its OnPressing tracks the finger)."""
    return obj("HornButton", [
        rect((84, 84), (-490, 285), BOTTOM_RIGHT), image("Circle", [0.95, 0.62, 0.12, 0.92]),
        {"type": "Button", "onClick": []}, {"type": "OnPressing"},
        {"type": "AudioSource", "clip": "Audio/Horn_1", "loop": True, "playOnAwake": False},
        {"type": "HornButton", "press": D + "/HornButton", "horn": D + "/HornButton", "action": "Horn"},
    ], [
        obj("Ring", [rect((70, 70)), image("Circle", [1, 1, 1, 0.25], raycast=False)]),
        text_obj("Text", "HORN", 16, shadow_on=True),
    ])


def drive_canvas():
    wheel = obj("SteeringWheel", [rect((230, 230), (160, 150), BOTTOM_LEFT), image("Circle", [0, 0, 0, 0.01])], [
        obj("Wheel", [rect((220, 220)), image("Wheel", [1, 1, 1, 0.95], raycast=False)]),
    ], active=False)
    wheel["components"].append({"type": "SteeringWheel", "wheel": D + "/SteeringWheel/Wheel", "keyBinding": {"preset": "Steer"},
                                "keyTurnSpeed": KEY_TURN})
    joystick = obj("Joystick", [rect((200, 200), (150, 140), BOTTOM_LEFT), image("Joystick", [1, 1, 1, 0.9])], [
        obj("Knob", [rect((90, 90)), image("Knob", WHITE, raycast=False)]),
    ], active=False)
    joystick["components"].append({"type": "Joystick", "knob": D + "/Joystick/Knob", "keyTurnSpeed": KEY_STICK,
                                   "horizontalBinding": {"preset": "Horizontal"},
                                   "verticalBinding": {"preset": "Vertical"}})
    gear = obj("GearControl", [rect((100, 190), (-370, 125), BOTTOM_RIGHT), image("RoundedPanel", PILL, sliced=True)], [
        obj("DriveButton", [rect((80, 80), (0, 45)), image("Circle", [0, 0, 0, 0.01]),
                            {"type": "Button", "onClick": [call(GM, "OnDriveButton")]}, shortcut(action="DriveGear")], [
            text_obj("Drive", "D", 40, [0.4, 1, 0.45, 1], size_rect=(80, 80)),
            text_obj("DriveGrey", "D", 40, [1, 1, 1, 0.35], size_rect=(80, 80), active=False),
        ]),
        obj("ReverseButton", [rect((80, 80), (0, -45)), image("Circle", [0, 0, 0, 0.01]),
                              {"type": "Button", "onClick": [call(GM, "OnReverseButton")]}, shortcut(action="ReverseGear")], [
            text_obj("Reverse", "R", 40, [1, 0.45, 0.35, 1], size_rect=(80, 80), active=False),
            text_obj("ReverseGrey", "R", 40, [1, 1, 1, 0.35], size_rect=(80, 80)),
        ]),
    ])
    controls = obj("Controls", [fill_rect()], [
        marker("LeftPosition", (130, 130), (100, 100), BOTTOM_LEFT),
        marker("RightPosition", (130, 130), (250, 100), BOTTOM_LEFT),
        marker("BrakePosition", (120, 150), (-240, 105), BOTTOM_RIGHT),
        touch("Left", "ArrowLeft", (130, 130), (100, 100), BOTTOM_LEFT, "Left"),
        touch("Right", "ArrowRight", (130, 130), (250, 100), BOTTOM_LEFT, "Right"),
        wheel,
        joystick,
        touch("Brake", "Brake", (120, 150), (-240, 105), BOTTOM_RIGHT, "Brake"),
        touch("Gas", "Pedal", (120, 190), (-90, 125), BOTTOM_RIGHT, "Gas"),
        touch("GradualGas", "Pedal", (100, 150), (-90, 340), BOTTOM_RIGHT, "Gas", active=False),
        touch("Handbrake", "Handbrake", (90, 90), (-490, 80), BOTTOM_RIGHT, "Handbrake"),
        touch("NOS", "Nitro", (90, 90), (-90, 300), BOTTOM_RIGHT, "Boost", active=False),
        touch("NOSWheel", "Nitro", (90, 90), (-240, 265), BOTTOM_RIGHT, "Boost", active=False),
        obj("GearButton", [rect((10, 10), (0, 0), BOTTOM)], active=False),
        gear,
        engine_stop_button(),
        horn_button(),
    ])
    c = canvas("DriveCanvas", [controls], sort=0)
    c["components"].append({
        "type": "MobileDriveButtons",
        "gasButton": D + "/Gas", "gradualGasButton": D + "/GradualGas", "brakeButton": D + "/Brake",
        "leftButton": D + "/Left", "rightButton": D + "/Right", "handbrakeButton": D + "/Handbrake",
        "NOSButton": D + "/NOS", "NOSButtonSteeringWheel": D + "/NOSWheel", "steeringWheel": D + "/SteeringWheel",
        "joystick": D + "/Joystick", "gearButton": D + "/GearButton", "brakePosition": D + "/BrakePosition",
        "leftPosition": D + "/LeftPosition", "rightPosition": D + "/RightPosition",
        "leftSprite": "Sprites/ArrowLeft", "rightSprite": "Sprites/ArrowRight",
    })
    c["components"].append({"type": "UIFlipper", "canvasRaycaster": "DriveCanvas", "rectTransform": D})
    return c


# ---------------------------------------------------------------- the manager, camera, sun and sound

def game_manager():
    P = G + "/"
    fields = {
        "type": "GameManager",
        "timeController": GM, "camera": "Main Camera", "driveAudioListener": "Main Camera",
        "driveCamera": "Main Camera", "directionalLight": "Directional Light",
        "driveCanvasGroup": "DriveCanvas", "driveGraphicRaycaster": "DriveCanvas",
        "gameplayCanvasGroup": "GameplayCanvas", "gamePlayGraphicRaycaster": "GameplayCanvas",
        "levelNumberText": HUD + "/LevelNumberContainer/LevelNumber", "timerContainer": HUD + "/TimerContainer",
        "levelNumberContainer": HUD + "/LevelNumberContainer", "livesContainer": HUD + "/LivesContainer",
        "healthImage": HUD + "/LivesContainer/HealthBar", "livesText": HUD + "/LivesContainer/LivesText",
        "levelCoinsText": HUD + "/Coins/LevelCoinsText", "speedText": HUD + "/Speed/SpeedText",
        "livesTransform": HUD + "/LivesContainer", "levelNumberBGTransform": HUD + "/LevelNumberSlot",
        "levelBGTransform": HUD + "/LevelNumberContainer", "livesBGTransform": HUD + "/LivesSlot",
        "levelPlayScreen": P + "LevelPlayScreen", "titleText": P + "LevelPlayScreen/Card/Title",
        "damage": P + "Damage", "wrongWay": P + "WrongWay", "warningImage": P + "WarningImage",
        "flashImage": P + "Flash", "rawImageContainer": P + "RawImageContainer",
        "objectiveContainer": P + "ObjectiveContainer",
        "objectiveText": P + "ObjectiveContainer/Card/ObjectiveText",
        "objectiveImage": P + "ObjectiveContainer/Card/ObjectiveImage",
        "objectiveRuleImage": P + "ObjectiveContainer/Card/ObjectiveRuleImage",
        "inGameState": HUD, "levelPauseState": P + "LevelPauseState", "levelFailedState": P + "LevelFailedState",
        "levelWinState": P + "LevelWinState", "rateUsState": P + "RateUsState",
        "adsLoadingState": P + "AdsLoadingState", "loadingState": P + "LoadingState",
        "engineStateState": P + "EngineStateState", "settingsState": P + "SettingsState",
        "congratsState": P + "CongratsState", "engineStartPanel": P + "EngineStartPanel",
        "engineStartButton": P + "EngineStartPanel/EngineStartButton",
        "driveImage": D + "/GearControl/DriveButton/Drive", "driveImageGrey": D + "/GearControl/DriveButton/DriveGrey",
        "reverseImage": D + "/GearControl/ReverseButton/Reverse",
        "reverseImageGrey": D + "/GearControl/ReverseButton/ReverseGrey",
        "toggleManualReverseObj": D + "/GearControl",
        # Each track's length bounds its unlocking and next-level button: the level files shipped.
        "modeOneLevelsLength": level_count("EasyParking"), "modeTwoLevelsLenght": level_count("HardParking"),
        "modeThirdLevelsLength": level_count("CareerLevels"), "modeForthLevelsLength": level_count("ParkingLotLevels"),
        "modeFifthLevelsLength": level_count("CityCargo"), "levelWinReward": 50,
        "useRandomBGMusic": True,
        "parkingPhysics": {"mass": 1200, "drag": 0.05, "angularDrag": 0.5, "maxspeed": 60, "maxEngineTorque": 220,
                           "brakeTorque": 2400, "steerAngle": 38},
        "cityWithOutTrailerPhysics": {"mass": 1400, "drag": 0.05, "angularDrag": 0.5, "maxspeed": 90,
                                      "maxEngineTorque": 300},
        "cityWithTrailerPhysics": {"mass": 1800, "drag": 0.08, "angularDrag": 0.8, "maxspeed": 70,
                                   "maxEngineTorque": 420, "brakeTorque": 3000},
    }
    fields.update(weather_fields())
    timer = {"type": "TimerController", "clockObj": HUD + "/TimerContainer/Clock",
             "timerText": HUD + "/TimerContainer/TimerText", "useSeconds": False}
    return obj(GM, [timer, fields])


def sound_manager():
    clips = {
        "onButtonAudioClip": "ButtonClick", "parkingAudioClip": "Parking", "levelWinAudioClip": "LevelWin",
        "coinPickupAudioClip": "CoinPickup", "scrollRectAudioClip": "ScrollTick", "purchaseAudioClip": "Purchase",
        "purchaseFaliedClip": "PurchaseFailed", "engineStartClip": "EngineStart",
        "glassBreakingClip": "GlassBreaking", "thunderClapAudioClip": "ThunderClap",
        "checkpointAudioClip": "Checkpoint", "starSoundAudioClip": "Star", "engineAudioClip": "EngineLoop",
        "transitionAudioClip": "Transition", "impactAudioClip": "Impact", "flashAudioClip": "CameraFlash",
        "gearSwitchAudioClip": "GearSwitch", "reverseBeepAudioClip": "ReverseBeep",
    }
    fields = {"type": "SoundManager", "bgAudioSource": "SoundManager/Music", "sfxAudioSource": "SoundManager/Effects"}
    for k, v in clips.items():
        fields[k] = "Audio/" + v
    arrays = {"bgAudioClips": "Music_%d", "hornAudioClips": "Horn_%d", "winAudioClips": "Win_%d",
              "failedAudioClips": "Fail_%d", "wooshAudioClips": "Woosh_%d", "alertAudioClips": "Alert_%d"}
    for k, pattern in arrays.items():
        fields[k] = ["Audio/" + pattern % i for i in range(1, 4)]
    return obj("SoundManager", [fields], [
        obj("Music", [{"type": "AudioSource", "loop": True, "playOnAwake": False, "volume": 0.25}]),
        obj("Effects", [{"type": "AudioSource", "playOnAwake": False}]),
    ])


def ads():
    banner = lambda name, pos, anchor, size: obj(name, [rect(size, pos, anchor), image("RoundedPanel", [0.1, 0.14, 0.22, 0.8], sliced=True, raycast=False)], [
        text_obj("Tip", "", 17, [1, 1, 1, 0.9], inset=(16, 6, 16, 6), wrap=True, bold=False)], active=False)
    c = canvas("AdsCanvas", [
        banner("TopLeftBanner", (170, -190), TOP_LEFT, (300, 76)),  # clear of the centred cards
        banner("TopRightBanner", (-290, -120), TOP_RIGHT, (360, 76)),
        banner("RectangleBanner", (140, 95), BOTTOM_LEFT, (250, 150)),  # clear of the centred cards
        # The card shown between screens: a strip along the top edge, above the centred panels, that takes no
        # touch, so the panel under it is usable from the moment it opens.
        obj("Interstitial", [rect((640, 50), (0, -6), TOP, pivot=(0.5, 1))], [
            obj("Card", [fill_rect(), image("RoundedPanel", PANEL, sliced=True, raycast=False)], [
                text_obj("Heading", "Driver's tip", 20, INK, size_rect=(150, 40), pos=(91, 0), anchor=LEFT,
                         align="MiddleLeft"),
                text_obj("Tip", "", 17, INK_SOFT, inset=(160, 2, 16, 2), wrap=True, bold=False,
                         align="MiddleLeft"),
            ]),
        ], active=False),
        # The frame-rate readout, shown while the settings' "Show FPS" switch is on.
        obj("FrameRate", [rect((150, 34), (0, 10), BOTTOM), {"type": "FPS", "text": "AdsCanvas/FrameRate/Readout"}], [
            text_obj("Readout", "", 20, [1, 1, 1, 0.85], shadow_on=True, active=False)]),
    ], sort=5, group=False)
    c["components"].append({
        "type": "AdsManager", "topLeftBanner": "AdsCanvas/TopLeftBanner", "topRightBanner": "AdsCanvas/TopRightBanner",
        "rectangleBanner": "AdsCanvas/RectangleBanner", "interstitial": "AdsCanvas/Interstitial",
        "bannerTexts": ["AdsCanvas/TopLeftBanner/Tip", "AdsCanvas/TopRightBanner/Tip", "AdsCanvas/RectangleBanner/Tip"],
        "interstitialText": "AdsCanvas/Interstitial/Card/Tip",
        "tips": [
            "Tip: ease off the gas near the bay. Slow is smooth, smooth is fast.",
            "Tip: the glowing bay is your goal; the arrow in it shows which way to face.",
            "Tip: reverse into tight bays: the front wheels steer the tail around.",
            "Tip: every bump costs health. Five knocks and the level is over.",
            "Tip: finish with 80% of the time left for the full 100 coins.",
            "Tip: press the gear button to switch between drive and reverse.",
        ],
    })
    return c


# ---------------------------------------------------------------- lighting presets and weather

SKIES = "Environment/Materials/Sky"
# Each look: ambient sky / equator / ground and intensity, fog colour and density, the sun's colour, and the sky.
LOOKS = {
    "Sunny": {"sky": [0.42, 0.49, 0.6, 1], "equator": [0.38, 0.38, 0.36, 1], "ground": [0.26, 0.24, 0.2, 1],
              "intensity": 1.0, "fog": [0.7, 0.78, 0.86, 1], "density": 0.004, "sun": [1, 0.96, 0.88, 1],
              "skyTop": [0.16, 0.38, 0.8, 1], "skyHorizon": [0.72, 0.82, 0.92, 1], "skyGround": [0.4, 0.42, 0.38, 1],
              "sunSize": 0.05, "exposure": 1.0},
    # Overcast: flatter, greyer light, a low grey sky and fog that swallows the far blocks.
    "Rainy": {"sky": [0.36, 0.39, 0.44, 1], "equator": [0.3, 0.31, 0.33, 1], "ground": [0.18, 0.18, 0.19, 1],
              "intensity": 0.95, "fog": [0.46, 0.5, 0.55, 1], "density": 0.016, "sun": [0.62, 0.66, 0.74, 1],
              "skyTop": [0.3, 0.33, 0.38, 1], "skyHorizon": [0.5, 0.53, 0.57, 1], "skyGround": [0.25, 0.26, 0.27, 1],
              "sunSize": 0.0, "exposure": 0.8},
    # Moonlit: a dim blue sun and ambient, enough to read the lines and kerbs, so the lamps' glows stand out.
    "Night": {"sky": [0.16, 0.19, 0.32, 1], "equator": [0.11, 0.12, 0.18, 1], "ground": [0.06, 0.06, 0.08, 1],
              "intensity": 1.0, "fog": [0.05, 0.06, 0.11, 1], "density": 0.009, "sun": [0.26, 0.32, 0.55, 1],
              "skyTop": [0.01, 0.015, 0.05, 1], "skyHorizon": [0.06, 0.08, 0.16, 1], "skyGround": [0.03, 0.03, 0.04, 1],
              "sunSize": 0.02, "exposure": 0.6},
}
PROBES = ["ReflectionProbes/Sunny", "ReflectionProbes/Rainy", "ReflectionProbes/Night"]


def sky_material(look):
    return {"shader": "Skybox/Procedural", "color": [1, 1, 1, 1],
            "colors": {"_SkyTint": look["skyTop"], "_HorizonColor": look["skyHorizon"],
                       "_GroundColor": look["skyGround"]},
            "floats": {"_SunSize": look["sunSize"], "_Exposure": look["exposure"]}}


def light_preset(name):
    look = LOOKS[name]
    return {"gradientColor": True, "skyColor": look["sky"], "equatorColor": look["equator"],
            "groundColor": look["ground"], "colorIntensity": look["intensity"], "fog": True,
            "fogColor": look["fog"], "fogDensity": look["density"], "skyBox": SKIES + name, "changeColor": True,
            "directionalLight": "Directional Light", "directionalLightColor": look["sun"], "reflectionProbe": True}


def weather_fields():
    return {"sunnySceneLight": light_preset("Sunny"), "rainySceneLight": light_preset("Rainy"),
            "nightSceneLight": light_preset("Night"), "reflectionProbes": PROBES, "totalLightSettings": 3,
            "rainParticlesObj": "Main Camera/Rain", "snowParticlesObj": "Main Camera/Snow"}


def weather_objects():
    """The probes of the three looks (hidden at start) and the rain and snow that fall in front of the camera."""
    probes = obj("ReflectionProbes", children=[
        obj(p.split("/")[1], [{"type": "ReflectionProbe", "intensity": 1, "size": [120, 40, 120]}]) for p in PROBES])
    rain = obj("Rain", [{"type": "ParticleSystem", "preset": "Rain"}], active=False)
    snow = obj("Snow", [{"type": "ParticleSystem", "preset": "Snow"}], active=False)
    for o in (rain, snow):
        # Above and ahead of the camera, the emitting box turned to face down.
        o["position"] = [0, 9, 7]
        o["rotation"] = [90, 0, 0]
    return probes, [rain, snow]


def write_skies(assets):
    for name, look in LOOKS.items():
        path = os.path.join(assets, SKIES + name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(sky_material(look), f, indent=1)
            f.write("\n")


def tweaks():
    # The screen stays awake and game time stops while the window is in the background; the debug log stays on
    # (it is where the game explains problems) and the frame limiter keeps its rate.
    # A first start measures which graphics quality keeps 60 frames a second (FirstStartQuality).
    return obj("Tweaks", [{"type": "Tweaks", "disableLogging": False, "disableVSync": False,
                           "disableScreenTimeout": True, "enableApplicationFocus": True},
                          {"type": "FirstStartQuality"}])


IGNORE_RAYCAST = 2


def developer_tools():
    """What a developer gets with the debug log (--verbose): the performance read-out at the top left (frame
    time, frame rate, memory; it stays over every later scene once started) and a button low in the middle, below
    the panels' buttons that the keyboard reaches first, that loads the running scene again as it stands, with none
    of the level's restart steps (F5). A player never sees them."""
    tools = canvas("DeveloperReadout", [
        button("ReloadScene", "Reload scene", [call("DeveloperReadout/ReloadScene", "ReloadCurrentScene",
                                                    component="ReloadScene")],
               (200, 48), (-220, 40), BOTTOM, color=BLUE, font=20, keys=["F5"]),
    ], sort=50, group=False)
    tools["components"].append({"type": "ProfileReader"})
    tools["children"][0]["components"].append({"type": "ReloadScene"})
    tools["active"] = False
    switch = obj("DeveloperTools", [{"type": "DebugSwitchObjects", "objects": ["DeveloperReadout"]}])
    return [tools, switch]


def see_through_probe():
    """A thin box along the camera's view, from just ahead of it most of the way to the car: the see-through
    scenery inside it is in the way. The car park's pillars ("Object") show the see-through concrete while in it,
    and the city's warehouse ("Building") fades; the warehouse's materials start opaque with each scene. The probe
    sees nothing but that scenery, and rays pass over it."""
    probe = obj("SeeThroughProbe", [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 0.6, 5.0], "center": [0, 0, 3.0],
         "detectLayers": 1 << SEE_THROUGH_LAYER},
        {"type": "CameraTransparent", "defaultMaterial": "Materials/Concrete",
         "transparentMaterial": "Materials/ConcreteSeeThrough"},
        {"type": "CameraTransparentTrigger", "startMat": ["Materials/WarehouseWall", "Materials/WarehouseRoof"]},
    ])
    probe["layer"] = IGNORE_RAYCAST
    return probe


def scene():
    # The camera closes in in front of walls, but not of the see-through scenery, which its probe makes
    # see-through instead.
    walls = ~((1 << IGNORE_RAYCAST) | (1 << SEE_THROUGH_LAYER))
    camera = obj("Main Camera", [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.2, "farClipPlane": 600},
        {"type": "AudioListener"},
        {"type": "VehicleCamera", "distance": 6.5, "height": 2.4, "lookAhead": 2, "wallLayers": walls},
        {"type": "CameraShake"},  # hits and obstacles shake the view
    ])
    probes, particles = weather_objects()
    camera["children"] += particles + [see_through_probe()]
    camera["position"] = [0, 4, -8]
    sun = obj("Directional Light", [{"type": "Light", "lightType": "Directional", "intensity": 1.1,
                                     "shadows": "Soft", "color": [1, 0.96, 0.88, 1]}])
    sun["rotation"] = [50, -30, 0]
    return {
        "renderSettings": {
            "ambientMode": "Trilight", "ambientSkyColor": [0.42, 0.49, 0.6, 1],
            "ambientEquatorColor": [0.38, 0.38, 0.36, 1], "ambientGroundColor": [0.26, 0.24, 0.2, 1],
            "ambientIntensity": 1.0, "fog": True, "fogMode": "Exponential", "fogColor": [0.7, 0.78, 0.86, 1],
            "fogDensity": 0.004,
            "sky": {"top": [0.16, 0.38, 0.8, 1], "horizon": [0.72, 0.82, 0.92, 1], "ground": [0.4, 0.42, 0.38, 1],
                    "sunSize": 0.05},
        },
        # The ghost of the level's best run, beside the player (GhostCar).
        "objects": [game_manager(), camera, sun, probes, sound_manager(), tweaks(), obj("Ghost", [{"type": "GhostCar"}]),
                    gameplay_canvas(), drive_canvas(), ads(), save_notice_canvas()] + developer_tools(),
    }


if __name__ == "__main__":
    assets = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write_skies(assets)
    os.makedirs(os.path.join(assets, os.path.dirname(WIN_CHEER)), exist_ok=True)
    with open(os.path.join(assets, WIN_CHEER + ".json"), "w") as f:
        json.dump(win_cheer_clip(), f, indent=1)
        f.write("\n")
    root = os.path.join(assets, "scenes", "GameplayScene.json")
    with open(root, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(root))
