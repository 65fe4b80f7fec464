#!/usr/bin/env python3
"""Writes the showcase parking lot: its materials, models, prop templates and assets/scenes/Showcase.json.

The scene is generated because it repeats a lot (bays, kerbs, trees, fence posts); edit this script and run it
again rather than editing the JSON by hand: python3 assets/showcase/generate.py
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
P = "showcase/"


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(name, color, shader="Standard", **extra):
    data = {"shader": shader, "color": color}
    data.update(extra)
    write(P + "Materials/" + name + ".json", data)
    return P + "Materials/" + name


def model(name, slots, parts, lod_pixels=None):
    data = {"slots": slots, "parts": parts}
    if lod_pixels:
        data["lodPixels"] = lod_pixels  # the on-screen radius below which its coarser stand-in is drawn
    write(P + "Models/" + name + ".json", data)
    return P + "Models/" + name


def template(name, data):
    write(P + name + ".json", data)
    return P + name


def renderer(mesh, materials, cast=True, receive=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "materials": materials}
    if not cast:
        c["castShadows"] = False
    if not receive:
        c["receiveShadows"] = False
    return c


def obj(name, position, components=None, rotation=None, scale=None, children=None, tag=None):
    o = {"name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- materials
M = {
    "asphalt": material("Asphalt", [1.2, 1.2, 1.24, 1], mainTexture="Builtin/Asphalt", tiling=[12, 8]),
    "road": material("Road", [0.7, 0.7, 0.72, 1], mainTexture="Builtin/Asphalt", tiling=[40, 2]),
    "grass": material("Grass", [0.9, 1, 0.85, 1], mainTexture="Builtin/Grass", tiling=[40, 40]),
    "bay": material("BayLines", [0.95, 0.95, 0.92, 1]),
    "paint": material("RoadPaint", [0.95, 0.9, 0.6, 1]),
    "kerb": material("Kerb", [0.78, 0.77, 0.74, 1], mainTexture="Builtin/Noise"),
    "brick": material("Brick", [1, 1, 1, 1], mainTexture="Builtin/Brick", tiling=[0.25, 0.5]),
    "brick2": material("BrickPale", [1, 0.92, 0.8, 1], mainTexture="Builtin/Brick", tiling=[0.25, 0.5]),
    "plaster": material("Plaster", [0.84, 0.8, 0.72, 1]),
    "roof": material("Roof", [0.32, 0.33, 0.36, 1]),
    "window": material("Window", [0.25, 0.35, 0.45, 1], floats={"_Glossiness": 0.8}),
    "bark": material("Bark", [0.4, 0.28, 0.18, 1]),
    "leaves": material("Leaves", [0.3, 0.55, 0.22, 1], mainTexture="Builtin/Noise", tiling=[2, 2]),
    "leaves2": material("LeavesDark", [0.2, 0.42, 0.18, 1], mainTexture="Builtin/Noise", tiling=[2, 2]),
    "metal": material("Metal", [0.45, 0.47, 0.5, 1], floats={"_Glossiness": 0.5}),
    "lamp": material("LampGlass", [1, 0.95, 0.8, 1], "Unlit", colors={"_EmissionColor": [0.4, 0.35, 0.2, 1]}),
    "cone": material("ConeOrange", [1, 0.42, 0.05, 1]),
    "coneBand": material("ConeBand", [0.95, 0.95, 0.95, 1]),
    "rubber": material("Rubber", [0.08, 0.08, 0.09, 1]),
    "glass": material("CarGlass", [0.12, 0.16, 0.2, 1], floats={"_Glossiness": 0.9}),
    "chrome": material("Chrome", [0.75, 0.76, 0.78, 1], floats={"_Glossiness": 1.0}),
    "head": material("Headlight", [1, 1, 0.9, 1], "Unlit"),
    "tail": material("Taillight", [0.9, 0.05, 0.05, 1], "Unlit"),
    "shelter": material("ShelterGlass", [0.55, 0.8, 0.95, 0.35], "Transparent/Diffuse"),
    "target": material("TargetBay", [0.2, 1, 0.35, 0.35], "Transparent/Diffuse"),
    "hedge": material("Hedge", [0.36, 0.58, 0.26, 1], mainTexture="Builtin/Noise", tiling=[1, 1]),
    "post": material("FencePost", [0.55, 0.4, 0.25, 1]),
    "screen": material("Screen", [1, 1, 1, 1], "Unlit", mainTexture="RenderTextures/TopDown_256x256"),
    "screenFrame": material("ScreenFrame", [0.15, 0.15, 0.17, 1]),
    "sign": material("SignBlue", [0.1, 0.3, 0.75, 1]),
    "signWhite": material("SignWhite", [0.95, 0.95, 0.95, 1], "Unlit"),
}
BODY = {name: material("Body" + name, rgb + [1], floats={"_Glossiness": 0.6}) for name, rgb in [
    ("Red", [0.8, 0.08, 0.06]), ("Blue", [0.1, 0.3, 0.8]), ("White", [0.9, 0.9, 0.88]), ("Black", [0.08, 0.08, 0.1]),
    ("Yellow", [0.95, 0.75, 0.1]), ("Green", [0.15, 0.5, 0.25]), ("Silver", [0.6, 0.62, 0.65])]}

# ---------------------------------------------------------------- models
car = model("Car", ["Body", "Glass", "Tyre", "Chrome", "Headlight", "Taillight"], [
    {"shape": "roundedBox", "size": [1.8, 0.62, 4.3], "radius": 0.16, "corner": 1, "position": [0, 0.62, 0], "slot": "Body"},
    {"shape": "roundedBox", "size": [1.6, 0.55, 2.2], "radius": 0.18, "corner": 1, "position": [0, 1.15, -0.25], "slot": "Glass"},
    {"shape": "box", "size": [1.64, 0.08, 1.9], "position": [0, 1.43, -0.25], "slot": "Body"},
    {"shape": "box", "size": [1.84, 0.16, 0.18], "position": [0, 0.42, 2.16], "slot": "Chrome"},
    {"shape": "box", "size": [1.84, 0.16, 0.18], "position": [0, 0.42, -2.16], "slot": "Chrome"},
    {"shape": "box", "size": [0.36, 0.13, 0.06], "position": [-0.62, 0.72, 2.15], "slot": "Headlight"},
    {"shape": "box", "size": [0.36, 0.13, 0.06], "position": [0.62, 0.72, 2.15], "slot": "Headlight"},
    {"shape": "box", "size": [0.34, 0.12, 0.06], "position": [-0.64, 0.74, -2.15], "slot": "Taillight"},
    {"shape": "box", "size": [0.34, 0.12, 0.06], "position": [0.64, 0.74, -2.15], "slot": "Taillight"},
] + [{"shape": "cylinder", "radius": 0.34, "height": 0.24, "segments": 14, "rotation": [0, 0, 90],
      "position": [x, 0.34, z], "slot": "Tyre"} for x in (-0.86, 0.86) for z in (-1.35, 1.38)]
  + [{"shape": "cylinder", "radius": 0.2, "height": 0.26, "segments": 8, "rotation": [0, 0, 90],
      "position": [x, 0.34, z], "slot": "Chrome", "detail": True} for x in (-0.87, 0.87) for z in (-1.35, 1.38)],
  lod_pixels=70)

tree = model("Tree", ["Bark", "Leaves"], [
    {"shape": "cylinder", "radius": 0.18, "height": 2.4, "segments": 8, "position": [0, 1.2, 0], "slot": "Bark"},
    {"shape": "sphere", "radius": 1.5, "segments": 9, "rings": 6, "position": [0, 3.2, 0], "slot": "Leaves"},
    {"shape": "sphere", "radius": 1.1, "segments": 8, "rings": 5, "position": [0.7, 2.8, 0.4], "slot": "Leaves"},
    {"shape": "sphere", "radius": 1.0, "segments": 8, "rings": 5, "position": [-0.6, 3.9, -0.3], "slot": "Leaves"},
], lod_pixels=70)
pine = model("Pine", ["Bark", "Leaves"], [
    {"shape": "cylinder", "radius": 0.16, "height": 1.6, "segments": 8, "position": [0, 0.8, 0], "slot": "Bark"},
    {"shape": "cone", "radius": 1.5, "height": 2.6, "segments": 12, "position": [0, 2.4, 0], "slot": "Leaves"},
    {"shape": "cone", "radius": 1.1, "height": 2.0, "segments": 12, "position": [0, 3.6, 0], "slot": "Leaves"},
])
lamp = model("LampPost", ["Metal", "Lamp"], [
    {"shape": "cylinder", "radius": 0.09, "height": 6, "segments": 10, "position": [0, 3, 0], "slot": "Metal"},
    {"shape": "cylinder", "radius": 0.2, "height": 0.3, "segments": 10, "position": [0, 0.15, 0], "slot": "Metal"},
    {"shape": "box", "size": [0.12, 0.12, 1.4], "position": [0, 5.95, 0.6], "slot": "Metal"},
    {"shape": "roundedBox", "size": [0.5, 0.18, 0.8], "radius": 0.06, "corner": 1, "position": [0, 5.85, 1.3], "slot": "Metal"},
    {"shape": "box", "size": [0.4, 0.04, 0.66], "position": [0, 5.75, 1.3], "slot": "Lamp"},
])
cone = model("TrafficCone", ["Orange", "Band", "Base"], [
    {"shape": "box", "size": [0.42, 0.04, 0.42], "position": [0, 0.02, 0], "slot": "Base"},
    {"shape": "cone", "radius": 0.16, "height": 0.7, "segments": 14, "position": [0, 0.39, 0], "slot": "Orange"},
    {"shape": "cylinder", "radius": 0.11, "height": 0.1, "segments": 14, "position": [0, 0.45, 0], "slot": "Band"},
])
screen = model("Billboard", ["Frame", "Screen"], [
    {"shape": "box", "size": [0.25, 4, 0.25], "position": [-2.6, 2, 0.15], "slot": "Frame"},
    {"shape": "box", "size": [0.25, 4, 0.25], "position": [2.6, 2, 0.15], "slot": "Frame"},
    {"shape": "box", "size": [5.6, 3.4, 0.2], "position": [0, 4.2, 0.15], "slot": "Frame"},
    {"shape": "quad", "position": [0, 4.2, 0.0], "scale": [5.2, 3.0, 1], "slot": "Screen"},
])


def building(name, size, walls):
    w, h, d = size
    parts = [{"shape": "box", "size": [w, h, d], "position": [0, h / 2, 0], "slot": "Walls"},
             {"shape": "box", "size": [w + 0.4, 0.35, d + 0.4], "position": [0, h + 0.17, 0], "slot": "Roof"}]
    floors = max(1, int(h // 3.2))
    for f in range(floors):
        y = 1.9 + f * 3.2
        for i in range(int(w // 3.4)):
            x = -w / 2 + 1.9 + i * 3.4
            for z in (-d / 2 - 0.03, d / 2 + 0.03):
                parts.append({"shape": "box", "size": [1.6, 1.5, 0.1], "position": [x, y, z], "slot": "Windows"})
    return model(name, ["Walls", "Roof", "Windows"], parts), [walls, M["roof"], M["window"]]


shop, shopMats = building("Shop", [26, 7, 12], M["brick"])
office, officeMats = building("Office", [16, 13, 14], M["plaster"])
block, blockMats = building("Block", [20, 10, 12], M["brick2"])

# ---------------------------------------------------------------- prop templates
coneT = template("Props/Cone", obj("Cone", [0, 0, 0], [renderer(cone, [M["cone"], M["coneBand"], M["rubber"]])]))
treeT = template("Props/Tree", obj("Tree", [0, 0, 0], [renderer(tree, [M["bark"], M["leaves"]])]))
pineT = template("Props/Pine", obj("Pine", [0, 0, 0], [renderer(pine, [M["bark"], M["leaves2"]])]))
lampT = template("Props/LampPost", obj("LampPost", [0, 0, 0], [renderer(lamp, [M["metal"], M["lamp"]])], children=[
    obj("Glow", [0, 5.7, 1.3], [{"type": "LensFlare", "brightness": 0.6, "size": 1.6, "color": [1, 0.9, 0.7, 1]}]),
    obj("Light", [0, 5.5, 1.3], [{"type": "Light", "lightType": "Point", "range": 14, "intensity": 0.8,
                                  "color": [1, 0.85, 0.6, 1], "shadows": "None"}])]))

carT = template("Vehicles/Car", obj("Car", [0, 0, 0], [renderer(car, [BODY["Red"], M["glass"], M["rubber"], M["chrome"],
                                                                       M["head"], M["tail"]])], children=[
    obj("HeadlightGlowL", [-0.62, 0.72, 2.22], [{"type": "LensFlare", "brightness": 0.7, "size": 1.1}]),
    obj("HeadlightGlowR", [0.62, 0.72, 2.22], [{"type": "LensFlare", "brightness": 0.7, "size": 1.1}]),
    obj("TailGlowL", [-0.64, 0.74, -2.22], [{"type": "LensFlare", "brightness": 0.45, "size": 0.8,
                                            "color": [1, 0.1, 0.05, 1]}]),
    obj("TailGlowR", [0.64, 0.74, -2.22], [{"type": "LensFlare", "brightness": 0.45, "size": 0.8,
                                           "color": [1, 0.1, 0.05, 1]}]),
]))

# ---------------------------------------------------------------- the scene
rng = random.Random(4)
objects = []
objects.append(obj("Main Camera", [-6, 8, -21], [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 400}],
                   rotation=[21, 14, 0], tag="MainCamera"))
objects.append(obj("TopDownCamera", [0, 60, 2], [{"type": "Camera", "fieldOfView": 40, "depth": -1,
                                                   "targetTexture": "RenderTextures/TopDown_256x256",
                                                   "clearFlags": "SolidColor", "backgroundColor": [0.3, 0.45, 0.3, 1]}],
                   rotation=[90, 0, 0]))
objects.append(obj("Sun", [0, 30, 0], [{"type": "Light", "intensity": 1.3, "color": [1, 0.95, 0.86, 1],
                                        "shadows": "Soft"}], rotation=[40, 60, 0]))
objects.append(obj("Grass", [0, -0.02, 0], [renderer("Builtin/Plane", [M["grass"]], cast=False)], scale=[30, 1, 30]))
objects.append(obj("Lot", [0, 0, 2], [renderer("Builtin/Plane", [M["asphalt"]], cast=False)], scale=[6, 1, 3.6]))
objects.append(obj("Road", [0, 0.005, -22], [renderer("Builtin/Plane", [M["road"]], cast=False)], scale=[30, 1, 1.1]))

# Bays: two rows of twelve facing the central aisle, painted as thin strips (one model for all): a line between
# neighbours, a line along each row's aisle side. Strips rather than textured cutout quads over the whole bay, so
# only the paint is drawn over the asphalt.
BAY_W, BAY_D, SIDE, BACK = 2.8, 5.5, 0.22, 0.21
bay_strips = []
for z, aisle in [(10.25, -1), (-6.25, 1)]:
    first, last = -15.4 - BAY_W / 2, -15.4 + 11 * BAY_W + BAY_W / 2
    for i in range(13):
        x = first + i * BAY_W
        width = SIDE / 2 if i in (0, 12) else SIDE
        x += SIDE / 4 if i == 0 else -SIDE / 4 if i == 12 else 0
        bay_strips.append({"shape": "plane", "size": [width, BAY_D], "position": [round(x, 3), 0, z], "slot": "Paint"})
    bay_strips.append({"shape": "plane", "size": [last - first, BACK],
                       "position": [round((first + last) / 2, 3), 0, round(z + aisle * (BAY_D - BACK) / 2, 3)],
                       "slot": "Paint"})
bay_lines = model("BayLines", ["Paint"], bay_strips)
objects.append(obj("Bays", [0, 0.012, 0], [renderer(bay_lines, [M["bay"]], cast=False)]))
objects.append(obj("TargetBay", [1.4, 0.02, -6.25], [renderer("Builtin/Quad", [M["target"]], cast=False)],
                   rotation=[90, 180, 0], scale=[2.5, 5.2, 1], children=[
    obj("Sparkles", [0, 0, -0.6], [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 1.2}],
        rotation=[-90, 0, 0])]))
# Road centre dashes.
dashes = [obj("Dash_%d" % i, [-57 + i * 6, 0.012, -22], [renderer("Builtin/Quad", [M["paint"]], cast=False)],
              rotation=[90, 0, 0], scale=[3, 0.18, 1]) for i in range(20)]
objects.append({"name": "RoadMarks", "children": dashes})

# Kerbs around the lot, leaving the entrance open on the road side.
kerbs = []
for name, pos, size in [("North", [0, 0.12, 20.1], [60.4, 0.24, 0.3]), ("West", [-30.1, 0.12, 2], [0.3, 0.24, 36]),
                        ("East", [30.1, 0.12, 2], [0.3, 0.24, 36]), ("SouthW", [-17, 0.12, -16.1], [26.4, 0.24, 0.3]),
                        ("SouthE", [17, 0.12, -16.1], [26.4, 0.24, 0.3])]:
    kerbs.append(obj("Kerb" + name, pos, [renderer("Builtin/Box", [M["kerb"]])], scale=size))
# Islands at the ends of the bay rows, each with a tree.
for side in (-1, 1):
    for z in (10.25, -6.25):
        x = side * 19.9
        kerbs.append(obj("Island", [x, 0.1, z], [renderer("Builtin/Box", [M["hedge"]])], scale=[2.4, 0.2, 5.5]))
objects.append({"name": "Kerbs", "children": kerbs})

# Trees: a row along the north kerb, pines around the far edges.
trees = []
for i in range(11):
    trees.append({"template": treeT, "name": "Tree_%d" % i, "position": [-27 + i * 5.4, 0, 22.5],
                  "rotation": [0, rng.uniform(0, 360), 0], "scale": [s := rng.uniform(0.85, 1.15), s, s]})
for side in (-1, 1):
    for z in (10.25, -6.25):
        trees.append({"template": treeT, "name": "IslandTree", "position": [side * 19.9, 0.2, z],
                      "scale": [0.8, 0.8, 0.8]})
for i in range(40):
    a = rng.uniform(0, 2 * math.pi)
    r = rng.uniform(48, 80)
    x, z = math.cos(a) * r, math.sin(a) * r + 10
    if z < -14:
        z = -z + 20
    trees.append({"template": pineT, "name": "Pine_%d" % i, "position": [round(x, 2), 0, round(z, 2)],
                  "scale": [s := rng.uniform(0.9, 1.5), s, s]})
objects.append({"name": "Trees", "children": trees})

# Lamp posts along the aisle, facing it.
lamps = []
for i, x in enumerate([-21, -7, 7, 21]):
    for z, yaw in [(13.4, 180), (-9.4, 0)]:
        lamps.append({"template": lampT, "name": "Lamp_%d_%d" % (i, yaw), "position": [x, 0, z], "rotation": [0, yaw, 0]})
objects.append({"name": "Lamps", "children": lamps})

# Buildings behind the lot.
buildings = [obj("Shop", [-14, 0, 32], [renderer(shop, shopMats)]),
             obj("Office", [14, 0, 31], [renderer(office, officeMats)]),
             obj("BlockW", [-40, 0, 6], [renderer(block, blockMats)], rotation=[0, 90, 0]),
             obj("BlockE", [41, 0, 10], [renderer(block, blockMats)], rotation=[0, -90, 0]),
             obj("Billboard", [25, 0, 23], [renderer(screen, [M["screenFrame"], M["screen"]])], rotation=[0, -12, 0]),
             obj("Shelter", [-24, 0, -13.5], [renderer("Builtin/Box", [M["shelter"]], cast=False)],
                 scale=[4, 2.4, 0.08]),
             obj("ShelterRoof", [-24, 2.45, -13.9], [renderer("Builtin/Box", [M["metal"]])], scale=[4.3, 0.1, 1.2]),
             obj("ReflectionProbe", [0, 2, 2], [{"type": "ReflectionProbe"}])]
objects.append({"name": "Buildings", "children": buildings})

# A fence of posts and a hedge along the road.
fence = []
for i in range(36):
    x = -34 + i * 1.95
    if abs(x) < 4:
        continue
    fence.append(obj("Post_%d" % i, [x, 0.5, -17.2], [renderer("Builtin/Box", [M["post"]])], scale=[0.14, 1, 0.14]))
for side in (-1, 1):
    fence.append(obj("Hedge", [side * 17, 0.45, -18.2], [renderer("Builtin/RoundedBox", [M["hedge"]])],
                     scale=[26, 0.7, 0.8]))
objects.append({"name": "Fence", "children": fence})

# Cones around the target bay and along the aisle.
cones = []
for i, (x, z) in enumerate([(-0.2, -3.2), (3.0, -3.2), (-6, 2), (-4.5, 2), (-3, 2), (10, 1.6), (11.5, 2.2), (13, 2.8)]):
    cones.append({"template": coneT, "name": "Cone_%d" % i, "position": [x, 0, z]})
objects.append({"name": "Cones", "children": cones})

# Parked cars and the player's car.
cars = []
colours = ["Blue", "White", "Black", "Yellow", "Green", "Silver", "White", "Blue", "Silver", "Black", "Yellow", "White"]
slots = [(0, 1), (0, 2), (0, 4), (0, 6), (0, 7), (0, 9), (0, 11), (1, 0), (1, 2), (1, 3), (1, 7), (1, 9), (1, 10)]
for n, (row, i) in enumerate(slots):
    x = -15.4 + i * 2.8
    z, yaw = (10.6, 180) if row == 0 else (-6.6, 0)
    yaw += rng.uniform(-4, 4)
    colour = colours[n % len(colours)]
    cars.append({"template": carT, "name": "Parked_%d" % n, "position": [round(x, 2), 0, z], "rotation": [0, round(yaw, 1), 0],
                 "overrides": {"": {"MeshRenderer": {"materials": [BODY[colour], M["glass"], M["rubber"], M["chrome"],
                                                                   M["head"], M["tail"]]}}}})
cars.append({"template": carT, "name": "PlayerCar", "position": [-1.6, 0, 1.8], "rotation": [0, 158, 0], "tag": "Player"})
objects.append({"name": "Cars", "children": cars})

objects.append(obj("GuidePath", [0, 0, 0], [{"type": "LineRenderer", "startWidth": 0.35, "endWidth": 0.35,
                                             "startColor": [1, 0.85, 0.1, 0.9], "endColor": [0.2, 1, 0.4, 0.9],
                                             "positions": [[-0.8, 0.06, -0.4], [0.1, 0.06, -2.4], [1.0, 0.06, -4.2],
                                                           [1.4, 0.06, -6.5]]}]))

scene = {
    "renderSettings": {
        "ambientMode": "Trilight", "ambientSkyColor": [0.42, 0.49, 0.6, 1], "ambientEquatorColor": [0.38, 0.38, 0.36, 1],
        "ambientGroundColor": [0.26, 0.24, 0.2, 1], "ambientIntensity": 1.0,
        "fog": True, "fogMode": "Exponential", "fogColor": [0.7, 0.78, 0.86, 1], "fogDensity": 0.006,
        "sky": {"top": [0.16, 0.38, 0.8, 1], "horizon": [0.72, 0.82, 0.92, 1], "ground": [0.4, 0.42, 0.38, 1],
                "sunSize": 0.05},
        "quality": 2},
    "objects": objects,
}
write("scenes/Showcase.json", scene)
print("wrote", len(objects), "top-level objects")
