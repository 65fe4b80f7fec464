"""The open world's traffic: what moves and what rules the streets of the free-drive city. Kept apart from the
city environment because the cargo levels share that city and must stay clear of it.

The city drives on the right. Streets are 10 m wide with a 5 m lane each way: on a street along x at z = Z the
eastbound lane is z = Z - 2.5, on a street along z at x = X the northbound lane is x = X + 2.5. The signals and
signs are templates under Props/Traffic/, built in the frame of the lane they rule: the driver comes up the lane
along +z, the stop line is at z = 0 and the lane's right kerb at x = +2.5. The open world places one per
approach, STOP_LINE metres before the junction's centre, just ahead of the zebra crossing.

- Traffic lights at the three junctions of the main street's west end, the city centre and the centre north.
- Stop signs at the north-west junction, yield signs at the two east junctions (the side street gives way).
- The north street's west half (z = 70, x from -60 to 0) is one way, eastbound: coming into it from the centre
  north junction is the wrong way.
- Two speed cameras on the main street (z = 0), each with a board on the display while the car is near it.
- Two loops of patrol cars round the two inner blocks, always turning right, waiting at red lights, at stop signs
  and behind what is in their way; and pedestrians at three zebra crossings that no patrol passes."""
import math
import os
import struct
import zlib

from common import ASSETS, arrow, box, boxcol, cyl, nested, obj, plane, renderer, sphere, write
from materials import M
import props
import vehicles

T = "Props/Traffic/"
STOP_LINE = 8.2        # from a junction's centre to its stop lines
LANE = 2.5             # from a street's centre line to a lane's centre
CLOSE_UP = "RenderTextures/TrafficLightCloseUp_256x160"  # every light's close-up camera draws here
SIGN_PICTURES = ["Stop", "Yield", "NoEntry", "OneWay"]


# ---------------------------------------------------------------- pictures

# 5 x 7 letters for the sign faces.
GLYPHS = {
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
}
RED, WHITE, BLUE, CLEAR = (200, 20, 24, 255), (246, 246, 246, 255), (22, 72, 170, 255), (0, 0, 0, 0)


def in_text(text, u, v, left, right, bottom, top):
    """Whether (u, v) falls on a lit cell of `text` written across the box [left, right] x [bottom, top]."""
    columns = len(text) * 6 - 1
    if not (left <= u < right and bottom <= v < top):
        return False
    col = int((u - left) / (right - left) * columns)
    row = int((top - v) / (top - bottom) * 7)
    letter, x = divmod(col, 6)
    return x < 5 and GLYPHS[text[letter]][row][x] == "#"


def octagon(u, v, apothem):
    return abs(u) <= apothem and abs(v) <= apothem and (abs(u) + abs(v)) / math.sqrt(2) <= apothem


def stop_face(u, v):
    if not octagon(u, v, 0.98):
        return CLEAR
    if not octagon(u, v, 0.9):
        return WHITE
    return WHITE if in_text("STOP", u, v, -0.72, 0.72, -0.24, 0.24) else RED


def triangle(u, v, size):
    """A triangle standing on its point: flat top at v = size, point at v = -size."""
    if v > size * 0.75 or v < -size:
        return False
    return abs(u) <= (v + size) / 1.75


def yield_face(u, v):
    if not triangle(u, v, 0.98):
        return CLEAR
    return WHITE if triangle(u, v - 0.06, 0.64) else RED


def no_entry_face(u, v):
    r = math.hypot(u, v)
    if r > 0.98:
        return CLEAR
    if r > 0.92:
        return WHITE
    return WHITE if abs(v) < 0.17 and abs(u) < 0.66 else RED


def one_way_face(u, v):
    """A blue plate with a white arrow pointing right: seen from the street, along its one way."""
    corner = abs(u) > 0.8 and abs(v) > 0.8 and math.hypot(abs(u) - 0.8, abs(v) - 0.8) > 0.16
    if abs(u) > 0.96 or abs(v) > 0.96 or corner:
        return CLEAR
    shaft = abs(v) < 0.13 and -0.7 < u < 0.25
    head = 0.2 <= u < 0.72 and abs(v) < (0.72 - u) * 0.95
    return WHITE if shaft or head else BLUE


FACES = {"Stop": stop_face, "Yield": yield_face, "NoEntry": no_entry_face, "OneWay": one_way_face}


def write_png(path, size, face, samples=3):
    """An RGBA picture of `face` (u and v from -1 to 1, v up), smoothed by averaging samples x samples points per
    pixel; written to assets/<path>.png, where both the sign materials and the display's pictures load it."""
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    u = ((i + (si + 0.5) / samples) / size) * 2 - 1
                    v = 1 - ((j + (sj + 0.5) / samples) / size) * 2
                    c = face(u, v)
                    for k in range(3):
                        acc[k] += c[k] * c[3]
                    acc[3] += c[3]
            a = acc[3] / (samples * samples)
            rgb = [int(acc[k] / acc[3]) if acc[3] else 0 for k in range(3)]
            row += bytes(rgb + [int(a)])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    full = os.path.join(ASSETS, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)
    return path


def picture(name):
    return T + "Signs/" + name


# ---------------------------------------------------------------- materials and models

MATERIALS = {
    "pole": ("SignalPole", {"shader": "Standard", "color": [0.22, 0.24, 0.25, 1], "floats": {"_Glossiness": 0.4}}),
    "housing": ("SignalHousing", {"shader": "Standard", "color": [0.1, 0.1, 0.11, 1], "floats": {"_Glossiness": 0.3}}),
    "lensOff": ("LampOff", {"shader": "Standard", "color": [0.16, 0.16, 0.15, 1], "floats": {"_Glossiness": 0.9}}),
    "red": ("LampRed", {"shader": "Unlit", "color": [1.0, 0.12, 0.08, 1]}),
    "yellow": ("LampYellow", {"shader": "Unlit", "color": [1.0, 0.72, 0.05, 1]}),
    "green": ("LampGreen", {"shader": "Unlit", "color": [0.1, 1.0, 0.45, 1]}),
    "plateBack": ("SignBack", {"shader": "Standard", "color": [0.6, 0.62, 0.64, 1]}),
    "cameraBody": ("CameraBody", {"shader": "Standard", "color": [0.85, 0.82, 0.3, 1], "floats": {"_Glossiness": 0.5}}),
    "lens": ("CameraLens", {"shader": "Standard", "color": [0.05, 0.07, 0.1, 1], "floats": {"_Glossiness": 1.0}}),
    "shirtA": ("ShirtTeal", {"shader": "Standard", "color": [0.1, 0.5, 0.55, 1]}),
    "shirtB": ("ShirtRed", {"shader": "Standard", "color": [0.7, 0.18, 0.15, 1]}),
    "shirtC": ("ShirtYellow", {"shader": "Standard", "color": [0.9, 0.72, 0.2, 1]}),
    "trousers": ("Trousers", {"shader": "Standard", "color": [0.16, 0.2, 0.32, 1]}),
    "skin": ("Skin", {"shader": "Standard", "color": [0.86, 0.66, 0.52, 1]}),
    "skinDark": ("SkinDark", {"shader": "Standard", "color": [0.45, 0.3, 0.2, 1]}),
    "hair": ("Hair", {"shader": "Standard", "color": [0.12, 0.08, 0.05, 1]}),
    "shoes": ("Shoes", {"shader": "Standard", "color": [0.07, 0.07, 0.08, 1]}),
    "fur": ("DogFur", {"shader": "Standard", "color": [0.62, 0.42, 0.22, 1]}),
    "furDark": ("DogFurDark", {"shader": "Standard", "color": [0.28, 0.18, 0.1, 1]}),
    "bowl": ("DogBowl", {"shader": "Standard", "color": [0.75, 0.12, 0.1, 1], "floats": {"_Glossiness": 0.7}}),
}


def mat(key):
    name, data = MATERIALS[key]
    return write(T + "Materials/" + name, data)


def sign_material(name):
    """A sign face: its picture on a cut-out material, so the plate takes the picture's outline. A picture's rows
    run top down, a quad's texture coordinates bottom up, so the material turns it the right way up."""
    return write(T + "Materials/Sign" + name, {"shader": "Transparent/Cutout/Diffuse", "color": [1.15, 1.15, 1.15, 1],
                                               "mainTexture": picture(name), "tiling": [1, -1], "offset": [0, 1]})


def tmodel(name, slots, parts):
    used = {p["slot"] for p in parts}
    assert all(s in used for s in slots), name
    return write(T + "Models/" + name, {"slots": slots, "parts": parts})


def disc(radius, position, slot, depth=0.04):
    """A round lens facing -z (towards the driver coming up the lane)."""
    return cyl(radius, depth, position, slot, 14, rotation=[90, 0, 0])


# ---------------------------------------------------------------- traffic light

POLE_X, POLE_Z = 3.4, 0.6               # on the pavement, just past the stop line
HEADS = [(0.0, 4.9), (POLE_X - 0.3, 2.7)]  # (x, middle lamp height): over the lane and on the pole
LAMPS = [("Red", 0.42), ("Yellow", 0.0), ("Green", -0.42)]
# The lane's last 8 m before the stop line (signs use it too), 0.3 m clear of the centre line, so a long car
# swinging round the corner out of the next approach does not brush it.
CROSSING = ([4.4, 3.0, 8.0], (0, 1.5, -4.0))


def traffic_light():
    """A signal on its approach: a pole on the kerb with an arm over the lane, a head over the lane and one on the
    pole, each with red, yellow and green lenses. The lit lenses of a colour are one object (the behaviour shows
    one colour at a time), with a glow over the lane; red studs in the stop line burn on red and yellow; the
    close-up camera looks at the head over the lane. The crossing volume is the lane's last 8 m before the stop
    line: leaving it across the line on red is running the light."""
    pole = tmodel("SignalPole", ["Pole", "Housing", "LensOff", "Paint"], [
        cyl(0.1, 5.9, (POLE_X, 2.95, POLE_Z), "Pole", 10),
        cyl(0.2, 0.3, (POLE_X, 0.15, POLE_Z), "Pole", 10),
        box([POLE_X + 0.3, 0.12, 0.12], (POLE_X / 2 - 0.15, 5.75, POLE_Z), "Pole"),
        plane([4.8, 0.45], (0, 0.014, -0.22), "Paint")]
        + [p for x, y in HEADS for p in [
            box([0.46, 1.36, 0.3], (x, y, POLE_Z), "Housing"),
            box([0.62, 1.52, 0.04], (x, y, POLE_Z + 0.17), "Housing")]
           + [disc(0.15, (x, y + dy, POLE_Z - 0.15), "LensOff") for _, dy in LAMPS]
           + [box([0.36, 0.04, 0.18], (x, y + dy + 0.19, POLE_Z - 0.24), "Housing") for _, dy in LAMPS]])
    pole_mats = [mat("pole"), mat("housing"), mat("lensOff"), M["paint"]]
    lamp_objects = []
    for colour, dy in LAMPS:
        key = colour.lower()
        lit = tmodel("SignalLamp" + colour, ["Lit"], [disc(0.145, (x, y + dy, POLE_Z - 0.16), "Lit", 0.03)
                                                     for x, y in HEADS])
        glow_colour = {"Red": [1, 0.2, 0.1, 1], "Yellow": [1, 0.75, 0.1, 1], "Green": [0.2, 1, 0.5, 1]}[colour]
        lamp_objects.append(obj(colour, components=[renderer(lit, [mat(key)], cast=False)], children=[
            obj("Glow", (HEADS[0][0], HEADS[0][1] + dy, POLE_Z - 0.25), [
                {"type": "LensFlare", "brightness": 0.5, "size": 1.1, "color": glow_colour}])]))
    studs = tmodel("StopLineStuds", ["Lit"], [box([0.32, 0.03, 0.12], (x, 0.02, -0.22), "Lit")
                                               for x in (-1.8, -0.9, 0, 0.9, 1.8)])
    head = (HEADS[0][0], HEADS[0][1], POLE_Z)
    eye = (-1.1, 4.7, -4.6)
    camera = obj("CloseUpCamera", eye, [{"type": "Camera", "fieldOfView": 26, "nearClipPlane": 0.3,
                                         "farClipPlane": 120, "targetTexture": CLOSE_UP}],
                 rotation=look_at(eye, head), active=False)
    size, centre = CROSSING
    write(T + "TrafficLight", obj("TrafficLight", components=[
        boxcol(size, centre, trigger=True),
        {"type": "TrafficLights", "redLight": "Red", "yellowLight": "Yellow", "greenLight": "Green",
         "trafficLightCamera": "CloseUpCamera", "trafficBarrier": "StopLineStuds"}], children=[
        obj("Pole", components=[renderer(pole, pole_mats),
                                boxcol([0.3, 5.9, 0.3], (POLE_X, 2.95, POLE_Z))]),
        obj("StopLineStuds", components=[renderer(studs, [mat("red")], cast=False)])]
        + lamp_objects + [camera]))


def look_at(eye, target):
    """Euler angles (pitch, yaw) that turn +z from `eye` towards `target`."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    return [-math.degrees(math.atan2(dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0]


# ---------------------------------------------------------------- signs

def sign_plate(name, face, height=2.3, size=0.8, x=3.3, z=1.2):
    """A sign on a post at the lane's right kerb, its face towards the driver coming up the lane: the post and the
    plate's back in one model, the picture on a quad of its own just in front of them. It stands a little past
    the stop line, where a street along x has its pavement clear of the corner houses."""
    post = tmodel("SignPost" + name, ["Pole", "Back"], [
        cyl(0.05, height + size / 2, (x, (height + size / 2) / 2, z + 0.09), "Pole", 8),
        box([size * 0.96, size * 0.96, 0.03], (x, height, z + 0.035), "Back")])
    return [obj("Post", components=[renderer(post, [mat("pole"), mat("plateBack")]),
                                    boxcol([0.14, height + size / 2, 0.14], (x, (height + size / 2) / 2, z + 0.09))]),
            obj("Face", (x, height, z), [renderer("Builtin/Quad", [face], cast=False)], scale=[size, size, 1])]


def stop_and_yield_signs():
    """The stop sign: a plate at the kerb, a broad stop line, and the volume in which the car must stand three
    seconds before it crosses the line. The yield sign: a plate and a dashed give-way line, and the volume the car
    must leave at no more than 80."""
    size, centre = CROSSING
    stop_line = tmodel("StopLine", ["Paint"], [plane([4.8, 0.5], (0, 0.014, -0.25), "Paint")])
    write(T + "StopSign", obj("StopSign", components=[
        boxcol(size, centre, trigger=True), {"type": "StopSignBehaviour", "stopSprite": picture("Stop")}],
        children=sign_plate("Stop", sign_material("Stop")) + [
            obj("Line", components=[renderer(stop_line, [M["paint"]], cast=False)])]))
    give_way = tmodel("GiveWayLine", ["Paint"], [plane([0.5, 0.3], (-2.1 + i * 0.7, 0.014, -0.2), "Paint")
                                                  for i in range(7)])
    # Patrols come up to a give-way line slowly (the brake zone, the lane's last 20 m) and give way there.
    brake = obj("BrakeZone", components=[boxcol([size[0], size[1], 20], (0, 1.5, -10), trigger=True),
                                         {"type": "AIBrakeZone", "targetSpeed": 15}])
    write(T + "YieldSign", obj("YieldSign", components=[
        boxcol(size, centre, trigger=True), {"type": "YieldSignBehaviour", "yieldSprite": picture("Yield")}],
        children=sign_plate("Yield", sign_material("Yield"), size=0.9) + [
            obj("Line", components=[renderer(give_way, [M["paint"]], cast=False)]), brake]))
    # Plain plates for the one-way street: the no-entry plate faces drivers who would come in the wrong way, the
    # one-way plate (its arrow along the street) those who come in the right way.
    write(T + "NoEntrySign", obj("NoEntrySign", children=sign_plate("NoEntry", sign_material("NoEntry"), x=0, z=0)))
    write(T + "OneWaySign", obj("OneWaySign", children=sign_plate("OneWay", sign_material("OneWay"), height=2.6,
                                                                  size=0.7, x=0, z=0)))


# ---------------------------------------------------------------- speed camera

def ui_rect(anchor, size, position, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(position)}


def ui_text(name, text, position, size, font_size, alignment, bold=False, colour=(1, 1, 1, 1)):
    # A longer wording (another language's) shrinks to fit the sign, down to 70 per cent.
    t = {"type": "Text", "text": text, "fontSize": font_size, "color": list(colour), "alignment": alignment,
         "raycastTarget": False, "horizontalOverflow": "Overflow",
         "resizeTextForBestFit": True, "resizeTextMaxSize": font_size, "resizeTextMinSize": max(10, round(font_size * 0.7))}
    if bold:
        t["fontStyle"] = "Bold"
    return obj(name, components=[ui_rect((0.5, 0.5), size, position), t])


def speed_camera():
    """A yellow camera box on a pole at the kerb, looking back along the street at the cars coming, with its
    volume across both lanes. While the car is within 30 m of it a board on the display shows the speed the
    camera asks for and the coins it pays (the camera's own labels); the board is a canvas of its own under the
    camera, drawn below the game's panels. The same stretch is a speed-check zone, where the heads-up display
    shows the car's speed."""
    body = tmodel("SpeedCamera", ["Pole", "Body", "Lens"], [
        cyl(0.09, 4.2, (0, 2.1, 0), "Pole", 10),
        cyl(0.2, 0.3, (0, 0.15, 0), "Pole", 10),
        box([0.14, 0.14, 1.1], (0, 4.15, -0.45), "Pole"),
        box([0.5, 0.55, 0.9], (0, 3.8, -0.95), "Body"),
        box([0.56, 0.08, 1.0], (0, 4.12, -0.98), "Body"),
        disc(0.13, (0, 3.85, -1.41), "Lens", 0.04),
        box([0.3, 0.12, 0.04], (0, 3.6, -1.41), "Lens")])
    panel = obj("Panel", components=[
        ui_rect((0.5, 1), (330, 104), (0, -118)),
        {"type": "Image", "color": [0.08, 0.2, 0.45, 0.88], "raycastTarget": False, "sprite": "Sprites/RoundedPanel",
         "imageType": "Sliced"}], children=[
        ui_text("Title", "SPEED CAMERA", (0, 32), (300, 30), 20, "MiddleCenter", bold=True,
                colour=(1, 0.85, 0.2, 1)),
        ui_text("TargetLabel", "Pass at", (-70, 2), (150, 30), 20, "MiddleRight"),
        ui_text("Target", "60", (40, 2), (70, 30), 24, "MiddleRight", bold=True),
        ui_text("TargetUnit", "km/h", (112, 2), (70, 30), 18, "MiddleLeft"),
        ui_text("RewardLabel", "to win", (-70, -30), (150, 30), 20, "MiddleRight"),
        ui_text("Reward", "50", (40, -30), (70, 30), 24, "MiddleRight", bold=True),
        ui_text("RewardUnit", "coins", (112, -30), (70, 30), 18, "MiddleLeft")])
    board = obj("Board", components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "offsetMin": [0, 0], "offsetMax": [0, 0]},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": 0}], children=[panel], active=False)
    near = obj("Near", components=[boxcol([10, 4, 60], (0, 2, 0), trigger=True), {"type": "SpeedCheckZone"}, {
        "type": "CustomEvents", "TriggerTagToDetect": "Player",
        "OnTriggerEnterEvent": [{"target": "Board", "method": "SetActive", "args": [True]}],
        "OntriggerExitEvent": [{"target": "Board", "method": "SetActive", "args": [False]}]}])
    # The template's frame: the street runs along z, the cars it checks come along +z; the pole stands on the
    # right-hand pavement and the camera looks back along -z at them.
    write(T + "SpeedCamera", obj("SpeedCamera", components=[
        boxcol([10, 3, 3], (0, 1.5, 0), trigger=True),
        {"type": "SpeedTest", "speedText": "Board/Panel/Target", "rewardtext": "Board/Panel/Reward"}], children=[
        obj("Camera", (6.6, 0, 0), [renderer(body, [mat("pole"), mat("cameraBody"), mat("lens")]),
                                    boxcol([0.3, 4.2, 0.3], (0, 2.1, 0))]),
        near, board]))


# ---------------------------------------------------------------- pedestrians

def pedestrian_models():
    """A walker of boxes and spheres: the body in one model, each leg and arm a child turning at hip or shoulder,
    so the walk clip can swing them."""
    body = tmodel("WalkerBody", ["Shirt", "Skin", "Hair", "Trousers"], [
        box([0.4, 0.6, 0.24], (0, 1.18, 0), "Shirt"),
        box([0.42, 0.12, 0.25], (0, 0.86, 0), "Trousers"),
        cyl(0.055, 0.08, (0, 1.52, 0), "Skin", 8),
        sphere(0.125, (0, 1.64, 0), "Skin", 10, 7),
        sphere(0.13, (0, 1.69, -0.02), "Hair", 10, 7, scale=[1, 0.7, 1])])
    leg = tmodel("WalkerLeg", ["Trousers", "Shoes"], [box([0.15, 0.78, 0.17], (0, -0.39, 0), "Trousers"),
                                                      box([0.15, 0.08, 0.26], (0, -0.8, 0.04), "Shoes")])
    arm = tmodel("WalkerArm", ["Shirt", "Skin"], [box([0.1, 0.34, 0.12], (0, -0.17, 0), "Shirt"),
                                                  box([0.08, 0.26, 0.1], (0, -0.47, 0), "Skin")])
    swing = 28

    def clip(name, amount, seconds, loop=True):
        curves = []
        for part, sign in (("LeftLeg", 1), ("RightLeg", -1), ("LeftArm", -1), ("RightArm", 1)):
            k = amount * sign * (0.7 if "Arm" in part else 1)
            keys = [[0, [k, 0, 0]], [seconds / 2, [-k, 0, 0]], [seconds, [k, 0, 0]]] if amount else \
                [[0, [0, 0, 0]]]
            curves.append({"path": part, "property": "rotation", "keys": keys})
        return write(T + "Animations/" + name, {"length": seconds, "loop": loop, "curves": curves})

    walk, idle = clip("WalkerWalk", swing, 0.9), clip("WalkerStand", 0, 0.1)
    controller = write(T + "Animations/Walker", {
        "parameters": [{"name": "isWalking", "type": "bool"}],
        "defaultState": "Standing",
        "states": [{"name": "Standing", "clip": idle}, {"name": "Walking", "clip": walk}],
        "transitions": [
            {"from": "Standing", "to": "Walking", "duration": 0.15,
             "conditions": [{"parameter": "isWalking", "mode": "if"}]},
            {"from": "Walking", "to": "Standing", "duration": 0.15,
             "conditions": [{"parameter": "isWalking", "mode": "ifNot"}]}]})
    return body, leg, arm, controller


def pedestrian(name, route, shirt, skin, models):
    """A pedestrian at the first point of `route` (world positions), walking it round while the car is within
    15 m, and waiting at the kerb while a car or a patrol is within 12 m of it. Anything that runs into it ends
    the level."""
    body, leg, arm, controller = models
    shirt_m, skin_m = mat(shirt), mat(skin)
    limbs = [obj("LeftLeg", (-0.1, 0.86, 0), [renderer(leg, [mat("trousers"), mat("shoes")])]),
             obj("RightLeg", (0.1, 0.86, 0), [renderer(leg, [mat("trousers"), mat("shoes")])]),
             obj("LeftArm", (-0.26, 1.44, 0), [renderer(arm, [shirt_m, skin_m])]),
             obj("RightArm", (0.26, 1.44, 0), [renderer(arm, [shirt_m, skin_m])])]
    markers = [obj("Route_%d" % i, p) for i, p in enumerate(route)]
    first, second = route[0], route[1]
    yaw = math.degrees(math.atan2(second[0] - first[0], second[2] - first[2]))
    walker = obj("Walker", first, [
        renderer(body, [shirt_m, skin_m, mat("hair"), mat("trousers")]),
        boxcol([0.5, 1.75, 0.4], (0, 0.88, 0)),
        {"type": "Animator", "controller": controller},
        {"type": "AnimationController"},
        {"type": "KerbWait", "clearance": 12},
        {"type": "NPCBehaviour", "distance": 15, "speed": 1.4,
         "wayPoints": ["Traffic/Pedestrians/%s/Route_%d" % (name, i) for i in range(1, len(route))] +
                      ["Traffic/Pedestrians/%s/Route_0" % name]},
        {"type": "FaceTravelDirection", "turnSpeed": 360}], rotation=[0, yaw, 0], children=limbs)
    return obj(name, children=markers + [walker])


def dog(name, route):
    """A dog on a pavement, eating from its bowl at the first point of `route` until a car comes within 12 m, then
    trotting along the pavement round `route` (world positions). Its two clips are legacy ones, "Walk" and
    "Eating" (head down to the bowl), switched by `LegacyAnimationController`; hitting it ends the level, as with
    the pedestrians."""
    body = tmodel("DogBody", ["Fur", "Dark"], [box([0.3, 0.3, 0.72], (0, 0.5, 0), "Fur"),
                                               box([0.31, 0.08, 0.4], (0, 0.66, -0.05), "Dark")])
    head = tmodel("DogHead", ["Fur", "Dark"], [box([0.22, 0.22, 0.28], (0, 0.04, 0.12), "Fur"),
                                               box([0.14, 0.12, 0.14], (0, -0.02, 0.32), "Fur"),
                                               box([0.06, 0.06, 0.04], (0, 0.02, 0.4), "Dark")]
                  + [box([0.05, 0.14, 0.08], (x, 0.14, 0.05), "Dark", rotation=[0, 0, 25 * (1 if x < 0 else -1)])
                     for x in (-0.09, 0.09)])
    leg = tmodel("DogLeg", ["Fur"], [box([0.08, 0.36, 0.08], (0, -0.18, 0), "Fur")])
    tail = tmodel("DogTail", ["Dark"], [box([0.05, 0.05, 0.28], (0, 0, -0.13), "Dark")])
    fur = [mat("fur"), mat("furDark")]
    legs = [("LegFL", (-0.1, 0.37, 0.26), 1), ("LegFR", (0.1, 0.37, 0.26), -1), ("LegBL", (-0.1, 0.37, -0.26), -1),
            ("LegBR", (0.1, 0.37, -0.26), 1)]

    def clip(name, length, curves):
        return write(T + "Animations/Dog/" + name, {"length": length, "loop": True, "curves": curves})

    def swing(path, axis, angles, length):
        n = len(angles)
        keys = [[length * i / n, [a if k == axis else 0 for k in range(3)]] for i, a in enumerate(angles)]
        keys.append([length, keys[0][1]])
        return {"path": path, "property": "rotation", "keys": keys}

    walk = clip("Walk", 0.5, [swing(part, 0, [26 * sign, -26 * sign], 0.5) for part, _, sign in legs]
                + [swing("Head", 0, [0, 6], 0.5), swing("Tail", 1, [30, -30], 0.5)])
    eating = clip("Eating", 1.2, [swing(part, 0, [0], 1.2) for part, _, _ in legs]
                  + [swing("Head", 0, [38, 52, 40, 50], 1.2), swing("Tail", 1, [15, -15], 1.2)])
    markers = [obj("Route_%d" % i, p) for i, p in enumerate(route)]
    first, second = route[0], route[1]
    yaw = math.degrees(math.atan2(second[0] - first[0], second[2] - first[2]))
    bowl_model = tmodel("DogBowl", ["Bowl"], [cyl(0.16, 0.07, (0, 0.035, 0), "Bowl", 12)])
    a = math.radians(yaw)
    bowl = obj("Bowl", (first[0] + 0.55 * math.sin(a), first[1], first[2] + 0.55 * math.cos(a)),
               [renderer(bowl_model, [mat("bowl")], cast=False)])
    animal = obj("Dog", first, [
        renderer(body, fur),
        boxcol([0.4, 0.8, 1.0], (0, 0.45, 0.05)),
        {"type": "Animation", "clip": eating, "clips": [walk, eating], "playAutomatically": True},
        {"type": "LegacyAnimationController"},
        {"type": "NPCBehaviour", "distance": 12, "speed": 1.8, "useLegacyAnim": True,
         "wayPoints": ["Traffic/Pedestrians/%s/Route_%d" % (name, i) for i in range(1, len(route))] +
                      ["Traffic/Pedestrians/%s/Route_0" % name]},
        {"type": "FaceTravelDirection", "turnSpeed": 360}], rotation=[0, yaw, 0], children=[
        obj("Head", (0, 0.62, 0.36), [renderer(head, fur)]),
        obj("Tail", (0, 0.62, -0.36), [renderer(tail, fur)], rotation=[-35, 0, 0])]
        + [obj(part, at, [renderer(leg, fur[:1])]) for part, at, _ in legs])
    return obj(name, children=markers + [bowl, animal])


def crossing_route(x, z, out, half=7.0, walk=16.0, pav=0.15):
    """Along the pavement to the zebra crossing at (x, z) over a street running along z, over the street, along the
    far pavement and back the same way. `out` (+1 or -1) is the way along the street away from the junction; the
    kerbs are 5 m either side of the centre, and the route steps down to the road at them."""
    def at(across, along, y):
        return (x + across, y, z + along)

    points = [at(-half, out * walk, pav), at(-half, 0, pav), at(-5.4, 0, pav), at(-4.6, 0, 0), at(4.6, 0, 0),
              at(5.4, 0, pav), at(half, 0, pav), at(half, out * walk, pav)]
    return points + points[-2:0:-1]


# ---------------------------------------------------------------- patrol cars

TURN = 4.5  # radius of a patrol's right turn
CAR_SPEED = 8.0  # m/s, about 30 km/h


def loop_markers(corners):
    """Markers of a closed patrol round `corners` (lane crossing points, in driving order): each corner rounded
    by a quarter circle of radius TURN."""
    points = []
    n = len(corners)
    for i, c in enumerate(corners):
        prev, nxt = corners[i - 1], corners[(i + 1) % n]
        d_in = unit(c[0] - prev[0], c[1] - prev[1])
        d_out = unit(nxt[0] - c[0], nxt[1] - c[1])
        centre = (c[0] - d_in[0] * TURN + d_out[0] * TURN, c[1] - d_in[1] * TURN + d_out[1] * TURN)
        for deg in (0, 30, 60, 90):
            t = math.radians(deg)
            points.append((centre[0] - d_out[0] * TURN * math.cos(t) + d_in[0] * TURN * math.sin(t),
                           centre[1] - d_out[1] * TURN * math.cos(t) + d_in[1] * TURN * math.sin(t)))
    return points


def unit(dx, dz):
    length = math.hypot(dx, dz)
    return dx / length, dz / length


# Two loops round the inner blocks, clockwise, so every turn is a right turn from the kerb lane: east of the
# centre street, and west of it using the far lane of the one-way street (the near lane holds two of the spawns).
LOOPS = {
    "EastLoop": [(LANE, 70 - LANE), (60 - LANE, 70 - LANE), (60 - LANE, LANE), (LANE, LANE)],
    "WestLoop": [(-60 + LANE, 70 + LANE), (-LANE, 70 + LANE), (-LANE, LANE), (-60 + LANE, LANE)],
}
# Patrol cars: loop, the marker it starts on, the parked-car model it wears, its colour.
CARS = [("EastLoop", 4, "Sedan", "White"), ("EastLoop", 8, "Suv", "Blue"), ("EastLoop", 12, "Hatchback", "Yellow"),
        ("WestLoop", 4, "Suv", "Black"), ("WestLoop", 8, "Hatchback", "Red"), ("WestLoop", 12, "Sedan", "Green")]


def patrol_cars():
    """The loops' markers and the cars: each a kinematic body wearing a parked car's model, patrolling its loop at
    city speed, turning nose first, waiting behind what is in its way and at red lights."""
    routes, cars = [], []
    for name, corners in LOOPS.items():
        markers = loop_markers(corners)
        routes.append(obj(name, children=[obj("P%d" % i, (x, 0, z)) for i, (x, z) in enumerate(markers)]))
    for i, (loop, start, kind, colour) in enumerate(CARS):
        markers = loop_markers(LOOPS[loop])
        # Halfway along the straight that ends at marker `start`, heading for it.
        a, b = markers[start - 1], markers[start]
        at = ((a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2)
        yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        order = list(range(start, len(markers))) + list(range(start))
        length = next(v["length"] for v in vehicles.VEHICLES if v["model"] == kind)
        cars.append(obj("Car_%d" % i, at, [
            {"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 1400},
            {"type": "TrafficCarDriver", "frontOffset": round(length / 2, 2)},
            {"type": "NPCWaypointFollow", "speed": CAR_SPEED,
             "wayPoints": ["Traffic/Routes/%s/P%d" % (loop, k) for k in order]},
            {"type": "FaceTravelDirection", "turnSpeed": 200}], rotation=[0, yaw, 0],
            children=[props.parked(kind, "Body", (0, 0, 0), 0, colour)]))
    return obj("Routes", children=routes), obj("Cars", children=cars)


# ---------------------------------------------------------------- placing it all

def approach(template, name, junction, heading, overrides=None):
    """A template in the frame of the lane that comes into `junction` (x, z) travelling along `heading` (degrees,
    0 = +z), its stop line STOP_LINE before the centre."""
    a = math.radians(heading)
    d, right = (math.sin(a), math.cos(a)), (math.cos(a), -math.sin(a))
    at = (junction[0] - d[0] * STOP_LINE + right[0] * LANE, 0, junction[1] - d[1] * STOP_LINE + right[1] * LANE)
    return nested(T + template, name, at, [0, heading, 0], overrides=overrides)


ARMS = {"S": 0, "N": 180, "W": 90, "E": -90}  # the side a car comes from, and its heading


def junction(template, label, centre, arms, wide=()):
    """One rule per arm; arms in `wide` take both lanes (the one-way street's)."""
    placed = []
    for arm in arms:
        overrides = None
        if arm in wide:
            size, (cx, cy, cz) = CROSSING
            # Twice as wide and centred on the street: from the lane's own centre, the street's is a lane to the left.
            overrides = {"": {"BoxCollider": {"size": [size[0] * 2, size[1], size[2]], "center": [cx - LANE, cy, cz]}}}
        placed.append(approach(template, "%s_%s" % (label, arm), centre, ARMS[arm], overrides))
    return placed


ONE_WAY = (-60.0, 0.0, 70.0)  # x from, x to, z: eastbound only


def one_way_street():
    """The wrong-way check of the one-way street. The volume lies across its east end, 12 to 16 m from the
    centre-north junction, where a car coming in from the junction enters it. A car that drives the street the
    right way would pass through it on its way out, so the stretch before it (from the west end, and where two of
    the spawns are) switches it off, and a strip at the street's mouth in the junction switches it on again once
    the car is through: 6 m on, so the longest car is clear of the volume when it comes back."""
    x0, x1, z = ONE_WAY
    across = 2 * 5.0
    wrong_way = obj("WrongWay", (x1 - 14, 1.5, z), [boxcol([4, 3, across], trigger=True),
                                                     {"type": "DoubleWayBehaviour",
                                                      "doubleWaySprite": "Sprites/WrongWay"}])
    toggle = "Traffic/OneWay/WrongWay"

    def switch(name, x_from, x_to, on):
        return obj(name, ((x_from + x_to) / 2, 1.5, z), [boxcol([x_to - x_from, 3, across], trigger=True), {
            "type": "CustomEvents", "TriggerTagToDetect": "Player",
            "OnTriggerEnterEvent": [{"target": toggle, "method": "SetActive", "args": [on]}]}])

    arrows = []
    for x in (x0 + 14, (x0 + x1) / 2, x1 - 22):
        for lane_z in (z - LANE, z + LANE):
            arrows += arrow(x, lane_z, 90, "Paint", 0.015, 3.2, 0.4)
    paint = tmodel("OneWayArrows", ["Paint"], arrows)
    signs = [nested(T + "NoEntrySign", "NoEntry_South", (x1 - 5.6, 0, z - 5.8), [0, -90, 0]),
             nested(T + "NoEntrySign", "NoEntry_North", (x1 - 5.6, 0, z + 5.8), [0, -90, 0]),
             nested(T + "OneWaySign", "OneWay_West", (x0 + 6.5, 0, z + 5.8)),
             nested(T + "OneWaySign", "OneWay_Middle", ((x0 + x1) / 2 + 2, 0, z + 5.8))]
    return obj("OneWay", children=[wrong_way, switch("RightWayIn", x0 + 5, x1 - 17.5, False),
                                   switch("ThroughTheMouth", x1 - 5, x1 - 3, True),
                                   obj("Arrows", components=[renderer(paint, [M["paint"]], cast=False)])] + signs)


CAMERAS = [("SpeedCamera_West", -28.0), ("SpeedCamera_East", 36.0)]


def open_world_traffic():
    """Scene objects to place under the open world's root, in the city's coordinates."""
    lights = (junction("TrafficLight", "Centre", (0, 0), "SNWE")
              + junction("TrafficLight", "CentreNorth", (0, 70), "SNE") + junction("TrafficLight", "CentreNorth",
                                                                                  (0, 70), "W", wide="W")
              + junction("TrafficLight", "MainWest", (-60, 0), "SNWE"))
    signs = (junction("StopSign", "NorthWest", (-60, 70), "SNW")
             + junction("YieldSign", "NorthEast", (60, 70), "SNWE")
             + junction("YieldSign", "MainEast", (60, 0), "SN"))
    # Cameras on the main street, their poles on the south pavement, looking west at the eastbound cars.
    cameras = [nested(T + "SpeedCamera", name, (x, 0, 0), [0, 90, 0]) for name, x in CAMERAS]
    models = pedestrian_models()
    walkers = [pedestrian("CentreSouth", crossing_route(0, -6.6, -1), "shirtA", "skin", models),
               pedestrian("CentreNorth", crossing_route(0, 76.6, 1), "shirtB", "skinDark", models),
               pedestrian("MainWestSouth", crossing_route(-60, -6.6, -1), "shirtC", "skin", models),
               # Outside the houses of the main street's south pavement, between a lamp and a tree.
               dog("Dog", [(21.0, 0.15, -7.3), (29.0, 0.15, -7.3), (29.0, 0.15, -7.0), (21.0, 0.15, -7.0)])]
    routes, cars = patrol_cars()
    return [obj("Traffic", children=[obj("Lights", children=lights), obj("Signs", children=signs),
                                     one_way_street(), obj("SpeedCameras", children=cameras),
                                     obj("Pedestrians", children=walkers), routes, cars])]


# The rules on the cargo runs through the city (mode 2), by level number: only the approaches each run takes, so
# its line crosses no other approach's volume. Runs that keep to the street's middle get rules over both lanes.
CARGO_RULES = {
    1: [("TrafficLight", "CentreNorth", (0, 70), "W", "W")],
    2: [("TrafficLight", "MainWest", (-60, 0), "W", ""), ("TrafficLight", "Centre", (0, 0), "W", "")],
    3: [("StopSign", "Centre", (0, 0), "S", "S"), ("YieldSign", "MainEast", (60, 0), "W", "W")],
    5: [("TrafficLight", "CentreNorth", (0, 70), "N", "N"), ("YieldSign", "NorthEast", (60, 70), "W", "W")],
    6: [("StopSign", "NorthWest", (-60, 70), "W", "W"), ("YieldSign", "MainWest", (-60, 0), "N", "N")],
}


def cargo_rules(number):
    """The traffic rules of cargo run `number` (objects to place under the level's root): its lights and signs, and
    on the first run, which drives the north street's one-way half, that street's signs and wrong-way check."""
    placed = [rule for template, label, centre, arms, wide in CARGO_RULES.get(number, ())
              for rule in junction(template, label, centre, arms, wide)]
    if not placed:
        return []
    children = [obj("Rules", children=placed)] + ([one_way_street()] if number == 1 else [])
    return [obj("Traffic", children=children)]


def build():
    """Writes the traffic's own templates (signals, signs, moving cars and walkers)."""
    for name in SIGN_PICTURES:
        write_png(picture(name), 128, FACES[name])
    traffic_light()
    stop_and_yield_signs()
    speed_camera()
