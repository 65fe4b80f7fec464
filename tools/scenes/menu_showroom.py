#!/usr/bin/env python3
# The menu's showroom: a garage with ceiling lamps, neon and a turntable carrying display copies of the four
# vehicles, the camera that flies in and orbits under a drag, the vehicle selection screen over it, the garage
# view, and the player profile panel. Run it to write the showroom's own assets (assets/Showroom/); the menu
# scene generator (tools/scenes/menu_scene.py) imports `showroom` to place the objects and panels.
# Run: python3 tools/scenes/menu_showroom.py
import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "content"))
from ui import *  # noqa: E402,F401,F403
import common as content  # noqa: E402  the content generator's model helpers (box, cylinder, write)

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
S = "Showroom"

# The four vehicles, in vehicle-index order: name, price in coins, stats out of 100.
VEHICLES = [
    ("City Hatch", 0, (55, 80, 60)),
    ("Touring Sedan", 500, (75, 70, 70)),
    ("Trail SUV", 1500, (65, 60, 80)),
    ("Work Pickup", 3000, (60, 50, 90)),
]

SPOT = (0, 0.14, 0)          # the turntable's top, where the shown vehicle stands
TARGET_Y = 0.85              # the point the camera orbits, above the spot
CAMERA_DISTANCE = 8.2
REST_PITCH, REST_YAW = 11, 0  # the camera's resting angles (degrees), also the fly-in's end

NEON_CYAN = [0.2, 0.95, 1, 1]
NEON_PINK = [1, 0.25, 0.7, 1]


# ---------------------------------------------------------------- assets

def mat(name, color, shader="Standard", **extra):
    return content.write(S + "/Materials/" + name, dict({"shader": shader, "color": color}, **extra))


def materials():
    return {
        "floor": mat("GarageFloor", [0.55, 0.57, 0.62, 1], mainTexture="Builtin/Noise", tiling=[6, 6],
                     floats={"_Glossiness": 0.75}),
        "wall": mat("GarageWall", [0.34, 0.36, 0.42, 1], mainTexture="Builtin/Noise", tiling=[4, 2]),
        "panel": mat("WallPanel", [0.13, 0.14, 0.18, 1], floats={"_Glossiness": 0.4}),
        "ceiling": mat("GarageCeiling", [0.1, 0.11, 0.14, 1]),
        "lamp": mat("CeilingLamp", [1, 0.98, 0.92, 1], "Unlit"),
        # One lamp of its own: the faulty one that flickers.
        "flicker": mat("FlickerLamp", [1, 0.98, 0.92, 1], "Unlit"),
        "neon": mat("NeonCyan", NEON_CYAN, "Unlit"),
        "neonPink": mat("NeonPink", NEON_PINK, "Unlit"),
        "neonOff": mat("NeonOff", [0.18, 0.2, 0.24, 1]),
        "table": mat("Turntable", [0.2, 0.21, 0.24, 1], floats={"_Glossiness": 0.85}),
        "ring": mat("TurntableRing", [0.75, 0.78, 0.82, 1], floats={"_Glossiness": 0.9}),
    }


def models():
    box, cyl = content.box, content.cyl
    W, D, H = 18, 18, 5.2
    garage = content.write(S + "/Models/Garage", {"slots": ["Floor", "Wall", "Panel", "Ceiling"], "parts": [
        box([W, 0.2, D], (0, -0.1, 0), "Floor"),
        box([W, H, 0.3], (0, H / 2, D / 2), "Wall"),
        box([W, H, 0.3], (0, H / 2, -D / 2), "Wall"),
        box([0.3, H, D], (W / 2, H / 2, 0), "Wall"),
        box([0.3, H, D], (-W / 2, H / 2, 0), "Wall"),
        box([W, 0.2, D], (0, H + 0.1, 0), "Ceiling"),
        # Dark panels along the walls at eye height, so the vehicle stands out against them.
        box([W - 2, 1.8, 0.06], (0, 1.6, D / 2 - 0.18), "Panel"),
        box([0.06, 1.8, D - 2], (W / 2 - 0.18, 1.6, 0), "Panel"),
        box([0.06, 1.8, D - 2], (-W / 2 + 0.18, 1.6, 0), "Panel"),
        box([W - 2, 1.8, 0.06], (0, 1.6, -D / 2 + 0.18), "Panel"),
    ]})
    lamps = []
    for x in (-4.5, 0, 4.5):
        for z in (-3.5, 3.5):
            if (x, z) != (4.5, 3.5):
                lamps.append(box([2.6, 0.08, 0.5], (x, H - 0.05, z), "Lamp"))
    lamp_model = content.write(S + "/Models/CeilingLamps", {"slots": ["Lamp"], "parts": lamps})
    flicker_lamp = content.write(S + "/Models/FlickerLamp", {"slots": ["Lamp"],
                                                              "parts": [box([2.6, 0.08, 0.5], (0, 0, 0), "Lamp")]})
    # Neon strips where the walls meet the floor, in two colours.
    strips = [box([W - 0.8, 0.06, 0.06], (0, 0.12, D / 2 - 0.22), "Cyan"),
              box([0.06, 0.06, D - 0.8], (W / 2 - 0.22, 0.12, 0), "Pink"),
              box([0.06, 0.06, D - 0.8], (-W / 2 + 0.22, 0.12, 0), "Pink"),
              box([W - 0.8, 0.06, 0.06], (0, 0.12, -D / 2 + 0.22), "Cyan"),
              box([W - 2, 0.05, 0.05], (0, 2.55, D / 2 - 0.2), "Cyan"),
              box([0.05, 0.05, D - 2], (W / 2 - 0.2, 2.55, 0), "Cyan"),
              box([0.05, 0.05, D - 2], (-W / 2 + 0.2, 2.55, 0), "Cyan")]
    strip_model = content.write(S + "/Models/NeonStrips", {"slots": ["Cyan", "Pink"], "parts": strips})
    # The sign on the back wall: a "P" in a ring of tube, lit and unlit copies on top of each other.
    sign_parts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        sign_parts.append(box([0.22, 0.09, 0.06], (0.9 * math.cos(a), 0.9 * math.sin(a), 0), "Tube",
                              [0, 0, round(math.degrees(a) + 90, 2)]))
    sign_parts += [box([0.11, 1.0, 0.06], (-0.2, 0, 0), "Tube"),
                   box([0.4, 0.11, 0.06], (0, 0.45, 0), "Tube"),
                   box([0.4, 0.11, 0.06], (0, 0.02, 0), "Tube"),
                   box([0.11, 0.43, 0.06], (0.2, 0.235, 0), "Tube")]
    sign = content.write(S + "/Models/NeonSign", {"slots": ["Tube"], "parts": sign_parts})
    table = content.write(S + "/Models/Turntable", {"slots": ["Table", "Ring", "Glow"], "parts": [
        cyl(3.4, 0.14, (0, 0.07, 0), "Table", 48),
        cyl(3.55, 0.08, (0, 0.04, 0), "Ring", 48),
        cyl(3.62, 0.03, (0, 0.015, 0), "Glow", 48),
    ]})
    return {"garage": garage, "lamps": lamp_model, "flicker": flicker_lamp, "strips": strip_model, "sign": sign,
            "table": table}


def animations():
    """The camera's fly-in to the vehicle and the controller whose state "GarageCutScene" plays it."""
    rest = rest_camera()
    start_pos = [6.5, 4.2, -13.5]
    mid_pos = [3.2, 2.9, -10.2]
    fly = content.write(S + "/Animations/GarageFlyIn", {
        "length": 2.4, "loop": False,
        "curves": [
            {"path": "", "property": "position", "keys": [[0, start_pos], [1.2, mid_pos], [2.4, rest["position"]]]},
            {"path": "", "property": "rotation", "keys": [[0, [16, -24, 0]], [1.2, [13, -14, 0]],
                                                          [2.4, rest["rotation"]]]},
        ]})
    spin = content.write(S + "/Animations/TurntableSpin", {
        "length": 40, "loop": True,
        "curves": [{"path": "", "property": "rotation", "tangents": "linear",
                    "keys": [[t * 10, [0, 150 + t * 90, 0]] for t in range(5)]}]})
    controller = content.write(S + "/Animations/ShowroomCamera", {
        "defaultState": "Rest",
        "states": [{"name": "Rest"}, {"name": "GarageCutScene", "clip": fly, "loop": False}],
    })
    return {"fly": fly, "spin": spin, "controller": controller}


def display_vehicle(index):
    """A display-only copy of vehicle template number index + 1: its body, wheels and light glows, with no
    physics or driving behaviours, plus two indicator glows and the light pulse of the showroom."""
    name = "Vehicle_%d" % (index + 1)
    with open(os.path.join(ASSETS, "Vehicles", name + ".json")) as f:
        source = json.load(f)
    keep = [copy.deepcopy(c) for c in source["components"] if c["type"] == "MeshRenderer"]
    children = []
    flares = {}
    front_z = 0
    for child in source["children"]:
        if child["name"].startswith("Wheel_"):
            model = next(c for c in child["children"] if c["name"] == "Model")
            wheel = {"name": child["name"], "position": child["position"],
                     "components": [c for c in model["components"] if c["type"] == "MeshRenderer"]}
            children.append(wheel)
        elif any(c["type"] == "LensFlare" for c in child.get("components", [])):
            glow = copy.deepcopy(child)
            for c in glow["components"]:
                c["brightness"] = 0
            children.append(glow)
            flares[child["name"]] = child
            front_z = max(front_z, child["position"][2])
    head = flares.get("HeadlightGlowL")
    if head:
        x, y, z = head["position"]
        for side, sx in (("L", -1), ("R", 1)):
            children.append({"name": "Indicator" + side, "position": [round(sx * (abs(x) + 0.18), 3), y, z],
                             "components": [{"type": "LensFlare", "brightness": 0, "size": 0.6,
                                             "color": [1, 0.62, 0.1, 1]}]})
    blink = {"type": "MenuVehicleLightsBlink",
             "headLight1": "HeadlightGlowL", "headLight2": "HeadlightGlowR",
             "brakeLight1": "BrakeGlowL", "brakeLight2": "BrakeGlowR",
             "indicator1": "IndicatorL", "indicator2": "IndicatorR"}
    template = {"name": name, "components": keep + [blink], "children": children}
    return content.write(S + "/" + name, template)


def write_assets():
    """Writes the showroom's materials, models, animations and display vehicles under assets/Showroom/."""
    return {"materials": materials(), "models": models(), "animations": animations(),
            "vehicles": [display_vehicle(i) for i in range(len(VEHICLES))]}


# ---------------------------------------------------------------- the 3D showroom

def world_obj(name, position=(0, 0, 0), components=(), children=(), rotation=None, active=True):
    o = {"name": name, "components": list(components), "children": list(children)}
    if any(position):
        o["position"] = [round(v, 3) for v in position]
    if rotation and any(rotation):
        o["rotation"] = list(rotation)
    if not active:
        o["active"] = False
    return o


def mesh(model, materials_, cast=True):
    c = {"type": "MeshRenderer", "mesh": model, "materials": list(materials_)}
    if not cast:
        c["castShadows"] = False
    return c


def rest_camera():
    """Where the camera rests: on its orbit at the resting angles, looking at the orbit point."""
    p, y = math.radians(REST_PITCH), math.radians(REST_YAW)
    forward = (math.cos(p) * math.sin(y), -math.sin(p), math.cos(p) * math.cos(y))
    target = (SPOT[0], TARGET_Y, SPOT[2])
    pos = [round(t - f * CAMERA_DISTANCE, 3) for t, f in zip(target, forward)]
    return {"position": pos, "rotation": [REST_PITCH, REST_YAW, 0]}


def garage(mdl):
    mp = S + "/Materials/"
    lamps = world_obj("CeilingLamps", components=[mesh(mdl["lamps"], [mp + "CeilingLamp"], cast=False)])
    faulty = world_obj("FlickerLamp", (4.5, 5.15, 3.5), [
        mesh(mdl["flicker"], [mp + "FlickerLamp"], cast=False),
        {"type": "GarageLightEffect", "_garageMaterial": mp + "FlickerLamp",
         "defaultColor": [1, 0.98, 0.92, 1], "changeColor": [0.25, 0.25, 0.28, 1]}])
    lights = [world_obj("Lamp%d" % i, pos, [{"type": "Light", "lightType": "Point", "intensity": 1.1, "range": 11,
                                            "color": [1, 0.96, 0.88, 1]}])
              for i, pos in enumerate([(-4.5, 4.6, -3.5), (0, 4.6, -3.5), (4.5, 4.6, -3.5), (-4.5, 4.6, 3.5),
                                       (0, 4.6, 3.5), (4.5, 4.6, 3.5)])]
    lights += [world_obj("NeonGlowBack", (0, 1.2, 8.4), [{"type": "Light", "lightType": "Point", "intensity": 0.8,
                                                        "range": 7, "color": NEON_CYAN}]),
               world_obj("NeonGlowLeft", (-8.4, 1.0, 0), [{"type": "Light", "lightType": "Point", "intensity": 0.6,
                                                         "range": 6, "color": NEON_PINK}]),
               world_obj("NeonGlowRight", (8.4, 1.0, 0), [{"type": "Light", "lightType": "Point", "intensity": 0.6,
                                                          "range": 6, "color": NEON_PINK}])]
    sign = world_obj("NeonSign", (0, 3.6, 8.78), [{"type": "NeonLightsTurnOn", "neonLight": "Showroom/NeonSign/Lit"}],
                     [world_obj("Unlit", components=[mesh(mdl["sign"], [mp + "NeonOff"], cast=False)]),
                      world_obj("Lit", (0, 0, -0.01), [mesh(mdl["sign"], [mp + "NeonPink"], cast=False)],
                                active=False)])
    return [
        world_obj("Garage", components=[mesh(mdl["garage"], [mp + "GarageFloor", mp + "GarageWall",
                                                             mp + "WallPanel", mp + "GarageCeiling"])]),
        lamps, faulty,
        world_obj("NeonStrips", components=[mesh(mdl["strips"], [mp + "NeonCyan", mp + "NeonPink"], cast=False)]),
        sign,
        world_obj("Lights", children=lights),
    ]


def turntable(mdl, anim):
    mp = S + "/Materials/"
    vehicles = [{"template": "%s/Vehicle_%d" % (S, i + 1), "name": "Vehicle_%d" % (i + 1),
                 "position": list(SPOT), "active": i == 0} for i in range(len(VEHICLES))]
    # Sparks around the turntable's rim in the chosen vehicle's colour.
    sparks = world_obj("Sparkles", (0, 0.35, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 3.5,
                                                  "rateOverTime": 30, "maxParticles": 160},
                                                 {"type": "ParticlesColorChanger"}])
    return world_obj("Turntable", components=[
        mesh(mdl["table"], [mp + "Turntable", mp + "TurntableRing", mp + "NeonCyan"]),
        {"type": "Animation", "clip": anim["spin"], "playAutomatically": True, "wrapMode": "Loop"},
        {"type": "ShowStoredVehicle",
         "vehicles": ["Showroom/Turntable/Vehicles/Vehicle_%d" % (i + 1) for i in range(len(VEHICLES))]},
    ], children=[world_obj("VehicleSpot", SPOT), world_obj("Vehicles", children=vehicles), sparks])


def toy_car():
    """A toy car that laps the turntable on a painted track: the track is an editing path drawn as a line, the
    car follows it, leans on its little springs and stays out of the ray queries."""
    mp = S + "/Materials/"
    mat("ToyCar", [0.95, 0.22, 0.18, 1], floats={"_Glossiness": 0.7})
    box, cyl = content.box, content.cyl
    body = content.write(S + "/Models/ToyCar", {"slots": ["Body", "Cabin"], "parts": [
        box([0.62, 0.22, 1.1], (0, 0.2, 0), "Body"),
        box([0.5, 0.2, 0.55], (0, 0.4, -0.08), "Cabin"),
    ]})
    wheels = content.write(S + "/Models/ToyWheels", {"slots": ["Tyre"], "parts": [
        cyl(0.13, 0.1, (x, 0.13, z), "Tyre", 12, [0, 0, 90]) for x in (-0.33, 0.33) for z in (-0.38, 0.38)]})
    radius, n = 5.6, 16
    points = [world_obj("P%d" % i, (radius * math.sin(2 * math.pi * i / n), 0.03, radius * math.cos(2 * math.pi * i / n)))
              for i in range(n)]
    track = world_obj("ToyTrack", components=[{"type": "EditorPath", "loop": True, "showPath": True,
                                               "pathColor": [1, 0.8, 0.15, 0.8], "lineWidth": 0.06}],
                      children=points)
    car = world_obj("ToyCar", points[0]["position"], [
        {"type": "MovePathScript", "pathToFollow": "Showroom/ToyTrack", "speed": 1.6, "rotationSpeed": 5,
         "reachDistance": 0.3},
        {"type": "EasySuspension", "body": "Showroom/ToyCar/Body", "leanPerAcceleration": 2.5, "maxLean": 8},
        {"type": "RaycastMask"},
        mesh(wheels, [mp + "Turntable"]),
    ], children=[world_obj("Body", components=[mesh(body, [mp + "ToyCar", mp + "TurntableRing"])])],
        rotation=(0, 90, 0))
    return [track, car]


def showroom_world():
    """The 3D showroom's scene roots: "Showroom" (garage, lamps, neon, the turntable with the spot
    "Showroom/Turntable/VehicleSpot" and the vehicles under "Showroom/Turntable/Vehicles") and "Main Camera"
    (camera, listener, the fly-in animator that is the manager's `garageAnimator`, and the orbit)."""
    materials()
    mdl, anim = models(), animations()
    rest = rest_camera()
    camera = world_obj("Main Camera", rest["position"], [
        {"type": "Camera", "fieldOfView": 48, "nearClipPlane": 0.1, "farClipPlane": 80, "clearFlags": "SolidColor",
         "backgroundColor": [0.05, 0.06, 0.09, 1]},
        {"type": "AudioListener"},
        {"type": "Animator", "controller": anim["controller"]},
        {"type": "OnDragCameraRotater", "_target": "Showroom/Turntable/VehicleSpot/OrbitPoint",
         "_distanceFromTarget": CAMERA_DISTANCE, "_dragSensitivity": 0.35,
         "_rotationX": REST_PITCH, "_rotationY": REST_YAW, "_currentRotation": [REST_PITCH, REST_YAW, 0],
         "_rotationXMinMax": [2, 40], "rotationSpeed": 6},
    ], rotation=rest["rotation"])
    table = turntable(mdl, anim)
    table["children"][0]["children"] = [world_obj("OrbitPoint", (0, TARGET_Y - SPOT[1], 0))]
    root = world_obj("Showroom", children=garage(mdl) + [table] + toy_car())
    return [root, camera]


# ---------------------------------------------------------------- vehicle selection

def vs_call(canvas_name, method, args=()):
    return call(canvas_name + "/VehicleSelection", method, args, component="VehicleSelect")


def stat_bar(i, label_text, path, value):
    y = 34 - 56 * i
    return obj(label_text, [rect((280, 50), (0, y))], [
        text_obj("Label", label_text.upper(), 20, [1, 1, 1, 0.8], align="MiddleLeft", size_rect=(260, 24),
                 pos=(0, 14)),
        obj("Back", [rect((260, 14), (0, -10)), image("RoundedPanel", [1, 1, 1, 0.18], sliced=True,
                                                      pixelsPerUnitMultiplier=3, raycast=False)]),
        obj("Fill", [rect((260, 14), (0, -10)), image("RoundedPanel", [0.25, 0.85, 0.9, 1], sliced=True,
                                                      imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                                                      fillAmount=value / 100.0, pixelsPerUnitMultiplier=3,
                                                      raycast=False)]),
    ])


def vehicle_selection(canvas_name, manager_name):
    """The vehicle selection panel "VehicleSelection" (off in the scene): title, coins, the stat card, previous
    and next, price, buy and select, the lock and the refusal message. The manager's `vehicleSelection` is
    canvas/VehicleSelection; the panel has no backdrop, so the showroom shows through, and only its controls
    catch touches."""
    p = canvas_name + "/VehicleSelection"
    stats = obj("Stats", [rect((320, 236), (180, 236), BOTTOM_LEFT), image("RoundedPanel", [0.04, 0.06, 0.1, 0.72],
                                                                   sliced=True, raycast=False)], [
        # The card's caption is the shown vehicle's name.
        text_obj("Caption", VEHICLES[0][0].upper(), 24, [1, 0.85, 0.3, 1], size_rect=(300, 30), pos=(0, 90)),
        stat_bar(0, "Speed", p, VEHICLES[0][2][0]),
        stat_bar(1, "Handling", p, VEHICLES[0][2][1]),
        stat_bar(2, "Brake", p, VEHICLES[0][2][2]),
    ])
    stats["components"].append({"type": "CarSpecsUI", "speedFillerImage": p + "/Stats/Speed/Fill",
                                "handlingFillerImage": p + "/Stats/Handling/Fill",
                                "brakeFillerImage": p + "/Stats/Brake/Fill", "vehicleNameText": p + "/Stats/Caption"})
    coins = obj("Coins", [rect((210, 64), (-130, -52), TOP_RIGHT), image("RoundedPanel", PILL, sliced=True)], [
        icon("Coin", "Coin", (46, 46), (-68, 0)),
        text_obj("CoinsText", "0", 32, inset=(56, 0, 14, 0), shadow_on=True),
    ])
    price = obj("PriceFrame", [rect((230, 62), (0, 175), BOTTOM), image("RoundedPanel", PILL, sliced=True,
                                                                         raycast=False)], [
        icon("Coin", "Coin", (44, 44), (-70, 0)),
        text_obj("Price", "0", 34, inset=(50, 0, 14, 0), shadow_on=True),
    ], active=False)
    lock = obj("Lock", [rect((120, 120), (0, 40)), image("Circle", [0.03, 0.05, 0.1, 0.6], raycast=False)], [
        icon("Icon", "Lock", (64, 64), color=[1, 1, 1, 0.95]),
    ], active=False)
    error = obj("BuyError", [rect((620, 74), (0, -150), TOP), image("RoundedPanel", [0.85, 0.2, 0.2, 0.95],
                                                                       sliced=True, raycast=False)], [
        icon("Icon", "Warning", (46, 46), (-270, 0)),
        text_obj("Text", "You Have Not Enough Coins!", 28, inset=(60, 0, 16, 0), shadow_on=True),
    ], active=False)
    arrows = [
        round_button("PreviousButton", "ArrowLeft", [vs_call(canvas_name, "OnPreviousButton")], 96, (80, 40), LEFT,
                     with_click=False, keys=["A", "Q"], pad=["LeftShoulder", "DpadLeft"]),
        round_button("NextButton", "ArrowRight", [vs_call(canvas_name, "OnNextButton")], 96, (-80, 40), RIGHT,
                     with_click=False, keys=["D", "E"], pad=["RightShoulder", "DpadRight"]),
    ]
    buy = button("BuyButton", "Buy", [vs_call(canvas_name, "OnBuyButton")], (260, 86), (0, 80), BOTTOM,
                 color=ORANGE, icon_sprite="Coin", font=34, keys=["B"], pad=["X"], active=False)
    buy["components"][2]["onClick"] = [vs_call(canvas_name, "OnBuyButton")]  # the buy has its own sounds
    select = button("SelectButton", "Select", [vs_call(canvas_name, "OnSelectButton")], (260, 86), (0, 80), BOTTOM,
                    color=GREEN, icon_sprite="Check", font=34, keys=["Return", "Space"], pad=["A", "Start"])
    # The switch clicks; the chosen vehicle's engine starts as the player drives off to the modes.
    select["components"][2]["onClick"] = [vs_call(canvas_name, "OnSelectButton"),
                                          call(p + "/SelectButton", "PlayEngineStartSound",
                                               component="EngineStartSounds")]
    select["components"].append({"type": "EngineStartSounds"})
    back = button("BackButton", "Back", [vs_call(canvas_name, "OnBackButton")], (190, 72), (125, 60), BOTTOM_LEFT,
                  color=GREY, icon_sprite="ArrowLeft", font=28, action="MenuBack")
    back["components"][2]["onClick"] = [vs_call(canvas_name, "OnBackButton")]
    hint = text_obj("DragHint", "Drag or press G to look around", 22, [1, 1, 1, 0.7], size_rect=(360, 40),
                    pos=(-210, 60),
                    anchor=BOTTOM_RIGHT, bold=False, shadow_on=True)
    select_component = {
        "type": "VehicleSelect",
        "selectButton": p + "/SelectButton", "buyButton": p + "/BuyButton", "vehicleLockedImageObj": p + "/Lock",
        "coinsText": p + "/Coins/CoinsText", "priceText": p + "/PriceFrame/Price", "priceContainer": p + "/PriceFrame",
        "buyErrorText": p + "/BuyError/Text", "buyErrorObj": p + "/BuyError",
        "vehicleSpawnPosition": "Showroom/Turntable/VehicleSpot",
        "vehicles": ["Showroom/Turntable/Vehicles/Vehicle_%d" % (i + 1) for i in range(len(VEHICLES))],
        "vehiclePrice": [v[1] for v in VEHICLES],
        "scriptableObjects": [{"vehicleSpeed": s[0], "vehicleHandling": s[1], "vehicleBrake": s[2],
                               "vehicleName": name.upper()} for name, _, s in VEHICLES],
        "carSpecsUI": p + "/Stats", "showCoinsRequired": True,
    }
    return obj("VehicleSelection", [fill_rect(), select_component], [
        text_obj("Title", "Choose your vehicle", 50, size_rect=(900, 70), pos=(0, -62), anchor=TOP, shadow_on=True),
        # A neon line under the title that slowly glows up and fades away again.
        obj("TitleGlow", [rect((520, 6), (0, -102), TOP), image("RoundedPanel", NEON_CYAN, sliced=True,
                                                                 pixelsPerUnitMultiplier=6, raycast=False),
                          {"type": "ToggleBGState", "intervalSpeed": 0.1}]),
        coins, stats, lock, *arrows, price, buy, select, error, back, hint,
    ], active=False)


def garage_view(canvas_name):
    """The full-screen garage view "Garage" (off in the scene): only a back button and a hint; the manager's
    `garage` is canvas/Garage."""
    back = button("BackButton", "Back", [call(canvas_name + "/UIDrag", "OnBackButton", component="UIDrag")],
                  (190, 72), (125, 60), BOTTOM_LEFT, color=GREY, icon_sprite="ArrowLeft", font=28,
                  action="MenuBack", keys=["Return"], pad=["A"])
    back["components"][2]["onClick"] = [call(canvas_name + "/UIDrag", "OnBackButton", component="UIDrag")]
    return obj("Garage", [fill_rect()], [
        back,
        text_obj("Hint", "Drag, or use the arrow keys, to turn the camera", 24, [1, 1, 1, 0.75],
                 size_rect=(620, 40), pos=(0, 50),
                 anchor=BOTTOM, bold=False, shadow_on=True),
    ], active=False)


def ui_drag(canvas_name):
    """The drag surface "UIDrag" over the middle of the showroom (on in the scene): the manager's `uiDrag` is
    canvas/UIDrag. It covers only the open middle of the screen, clear of the menus' buttons; place it before the
    main menu and the vehicle selection in the canvas so their controls stay on top."""
    return obj("UIDrag", [rect((820, 330), (0, 70)), image(None, [0, 0, 0, 0]),
                          {"type": "UIDrag", "cameraRotator": "Main Camera"}])


# ---------------------------------------------------------------- player profile

def input_field(name, placeholder, path, pos, limit):
    return obj(name, [rect((460, 70), pos), image("RoundedPanel", [0.93, 0.94, 0.97, 1], sliced=True),
                      {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
                       "characterLimit": limit, "caretColor": INK}], [
        text_obj("Placeholder", placeholder, 28, [0.5, 0.53, 0.6, 1], align="MiddleLeft", bold=False,
                 inset=(24, 0, 20, 0)),
        text_obj("Text", "", 28, INK, align="MiddleLeft", bold=False, inset=(24, 0, 20, 0)),
    ])


def profile_panel(canvas_name):
    """The profile panel "PlayerProfile" (off in the scene; its behaviour turns it on at a first start): name and
    age fields, six avatars and OK. The manager's `playerProfile` is canvas/PlayerProfile."""
    p = canvas_name + "/PlayerProfile/Card"
    avatars = []
    for i in range(6):
        x = -250 + 100 * i
        avatars.append(obj("Avatar%d" % i, [rect((88, 88), (x, -115)), image("Circle", [0.85, 0.87, 0.92, 1]),
                                            {"type": "Button", "onClick": [
                                                call(canvas_name + "/ProfileController", "OnSelectAvatar", [i],
                                                     component="PlayerProfile")]}], [
            obj("Highlight", [rect((104, 104)), image("Circle", ORANGE, raycast=False)], active=i == 0),
            obj("Face", [rect((80, 80)), image("Circle", WHITE, raycast=False)], [
                icon("Picture", "Avatar_%d" % (i + 1), (76, 76))]),
        ]))
    ok = button("OkButton", "OK", [call(canvas_name + "/ProfileController", "OnOkButton", component="PlayerProfile")],
                (240, 84), (0, -210), color=GREEN, icon_sprite="Check", pad=["Start"])
    # The switch clicks. No Return key: Return ends typing in a field, and must not confirm half a profile.
    ok["components"][2]["onClick"] = [call(canvas_name + "/ProfileController", "OnOkButton",
                                           component="PlayerProfile")]
    return panel("PlayerProfile", (700, 560), [
        title("Your driver profile", y=-45),
        text_obj("Subtitle", "Tell us who is behind the wheel", 22, INK_SOFT, size_rect=(600, 30), pos=(0, -92),
                 anchor=TOP, bold=False),
        input_field("NameField", "User Name", p + "/NameField", (0, 100), 16),
        input_field("AgeField", "Age", p + "/AgeField", (0, 15), 3),
        text_obj("AvatarCaption", "PICK AN AVATAR", 20, INK_SOFT, size_rect=(400, 26), pos=(0, -50)),
        *avatars,
        ok,
    ], active=False)


def profile_controller(canvas_name):
    """"ProfileController": an object (on in the scene) with the profile behaviour that opens the panel at a
    first start; it belongs in the canvas as canvas/ProfileController."""
    p = canvas_name + "/PlayerProfile/Card"
    return obj("ProfileController", [{"type": "PlayerProfile",
                                      "avatars": [p + "/Avatar%d" % i for i in range(6)],
                                      "userNameField": p + "/NameField", "userAgeField": p + "/AgeField",
                                      "selectedAvatarIndex": 0}])


# ---------------------------------------------------------------- for the menu scene

def showroom(canvas_name="MenuCanvas", manager_name="MenuManager"):
    """Everything of the showroom and the profile for the menu scene, as a dict:
    - "panels": canvas children by the manager field that names them: "vehicleSelection", "garage", "uiDrag",
      "playerProfile" (each referenced as canvas/<its name>);
    - "canvas": further canvas children that must be placed too: the "ProfileController";
    - "roots": scene roots: the 3D "Showroom" and its "Main Camera";
    - "manager": further manager fields: "garageAnimator" (the camera's animator, "Main Camera").
    Canvas order: "UIDrag" before "MainMenu" and "VehicleSelection" (drawn beneath them)."""
    write_assets()
    return {
        "panels": {"vehicleSelection": vehicle_selection(canvas_name, manager_name),
                   "garage": garage_view(canvas_name), "uiDrag": ui_drag(canvas_name),
                   "playerProfile": profile_panel(canvas_name)},
        "canvas": [profile_controller(canvas_name)],
        "roots": showroom_world(),
        "manager": {"garageAnimator": "Main Camera"},
    }


if __name__ == "__main__":
    written = write_assets()
    print("wrote the showroom assets:", ", ".join(written["vehicles"]))
