"""The harbour: a container port for city cargo levels 9 to 16. A concrete apron runs along a quay with the
water of the basin beside it, a pier out into the basin, a moored ship with two quay cranes that swing their
loads ashore, blocks of stacked containers with aisles between them, and two sheds at the back with roller doors
and loading bays. The quay edges are open between their bollards: a car that drives off falls into the water,
where a death volume ends the level, and the sea bed fails it too; an invisible wall round the port fails a car
that leaves it. The levels add what they teach: a yard crane that carries a container low over the quay road
(barriers close the road while it crosses), crates on pallets that fail the level when knocked to the ground, a
barrier that gives way, a glass kiosk, and a cargo swap under a quay crane shown by cut scenes.

Coordinates: x east, z north; the quay edge at z = 30, the water north of it."""
import math
import random

from common import box, boxcol, cyl, material, model, nested, obj, plane, renderer, write
from materials import BODY, M
import environments
import levels as lv
import minimap
import props
import traffic

H = "Props/Harbour/"
ENV = "Environment/HarbourEnvironment"

# ---------------------------------------------------------------- layout (shared with the levels)
LAND_X = 90.0                 # the apron runs from -LAND_X to LAND_X
QUAY_Z = 30.0                 # the quay edge; water to the north
BACK_Z = -75.0                # the fence behind the sheds
PIER = (-10.0, 10.0, 75.0)    # the pier's x range and how far north it reaches
WATER_Y = -1.4
QUAY_ROAD = 11.0              # centre line of the road along the quay (z 6 to 16)
SOUTH_ROAD = -37.0            # centre line of the road in front of the sheds (z -42 to -32)
AISLES = [-60.0, -20.0, 20.0, 60.0]   # aisles between the container blocks, along z
BLOCKS = [(-85, -65), (-55, -25), (-15, 15), (25, 55), (65, 85)]
BLOCK_Z = (-28.0, 2.0)
SHED_FRONT = -56.0
SHED_DOORS = {"West": [-75.0, -60.0, -45.0], "East": [45.0, 60.0, 75.0]}
BAY_Z = SHED_FRONT + 7.2       # centre of a loading bay in front of a shed door (14 m deep)
QUAY_CRANES = [35.0, 62.0]     # x of the two ship-to-shore cranes; their legs straddle the crane lane
CRANE_LEGS_Z = (18.8, 29.0)
CRANE_LANE = 24.0

MATS = {
    "water": material("HarbourWater", [0.25, 0.45, 0.62, 1], mainTexture="Builtin/Noise", tiling=[40, 40],
                      floats={"_Glossiness": 0.85}),
    "quay": material("QuayConcrete", [1.05, 1.03, 1.0, 1], mainTexture="Builtin/Asphalt", tiling=[36, 30]),
    "quayWall": material("QuayWall", [0.55, 0.53, 0.5, 1], mainTexture="Builtin/Noise", tiling=[20, 2]),
    "bollard": material("Bollard", [0.12, 0.12, 0.13, 1], floats={"_Glossiness": 0.3}),
    "craneYellow": material("CraneYellow", [0.95, 0.68, 0.08, 1], floats={"_Glossiness": 0.4}),
    "craneBlue": material("CraneBlue", [0.12, 0.3, 0.6, 1], floats={"_Glossiness": 0.4}),
    "hull": material("ShipHull", [0.16, 0.2, 0.3, 1], floats={"_Glossiness": 0.3}),
    "hullRed": material("ShipHullRed", [0.55, 0.12, 0.1, 1]),
    "shipWhite": material("ShipWhite", [0.92, 0.92, 0.9, 1]),
    "shed": material("ShedCladding", [0.62, 0.68, 0.72, 1], mainTexture="Builtin/Noise", tiling=[6, 2]),
    "shutter": material("ShedShutter", [0.72, 0.74, 0.76, 1], floats={"_Glossiness": 0.3}),
    "green": material("ContainerGreen", [0.15, 0.42, 0.25, 1]),
    "orange": material("ContainerOrange", [0.85, 0.4, 0.1, 1]),
    "grey": material("ContainerGrey", [0.55, 0.57, 0.58, 1]),
    "hidden": material("HiddenSlot", [1, 1, 1, 0], "Transparent/Diffuse"),
}
CONTAINER_SLOTS = ["Blue", "Red", "Green", "Orange", "Grey"]
CONTAINER_MATS = [M["container"], M["containerRed"], MATS["green"], MATS["orange"], MATS["grey"]]
CONTAINER = (2.44, 2.59, 6.06)   # width, height, length


def container_parts(at, slot, along_z=True):
    """A container with its corrugation ribs and doors, its long side along z (or x)."""
    w, h, d = CONTAINER if along_z else (CONTAINER[2], CONTAINER[1], CONTAINER[0])
    x, y, z = at
    parts = [box([w, h, d], (x, y + h / 2, z), slot)]
    # Ribs along both long sides: a shade of the same paint, standing proud of the wall.
    for k in range(5):
        t = -2.2 + k * 1.1
        if along_z:
            parts += [box([w + 0.06, h - 0.2, 0.12], (x, y + h / 2, z + t), slot)]
        else:
            parts += [box([0.12, h - 0.2, d + 0.06], (x + t, y + h / 2, z), slot)]
    return parts


def container_model(name, slot):
    parts = container_parts((0, 0, 0), slot)
    parts.append(box([0.06, 2.3, 0.06], (0.5, 1.3, -3.06), "Bars"))
    parts.append(box([0.06, 2.3, 0.06], (-0.5, 1.3, -3.06), "Bars"))
    return model(name, [slot, "Bars"], parts)


# ---------------------------------------------------------------- the apron, the quay and the water

def ground():
    """The apron (a slab whose top is the driving surface), the pier, the quay wall faces above the water, the
    water with its slowly drifting surface, and under it the sea bed that fails a car that reaches it."""
    x0, x1 = -LAND_X - 50, LAND_X + 50
    land = ((x0 + x1) / 2, -1.5, (BACK_Z - 60 + QUAY_Z) / 2)
    land_size = [x1 - x0, 3, QUAY_Z - (BACK_Z - 60)]
    px0, px1, pz = PIER
    pier = ((px0 + px1) / 2, -1.5, (QUAY_Z + pz) / 2)
    pier_size = [px1 - px0, 3, pz - QUAY_Z]
    parts = [box(land_size, land, "Wall"), box(pier_size, pier, "Wall")]
    surface = [plane([land_size[0], land_size[2]], (land[0], 0.004, land[2]), "Quay", tiles=[1, 1]),
               plane([pier_size[0], pier_size[2]], (pier[0], 0.004, pier[2]), "Quay", tiles=[1, 1])]
    mesh = model("HarbourGround", ["Wall", "Quay"], parts + surface)
    slab = obj("Apron", components=[renderer(mesh, [MATS["quayWall"], MATS["quay"]], cast=False),
                                    boxcol(land_size, land), boxcol(pier_size, pier)], tag="Ground")
    water = obj("Water", (0, WATER_Y, QUAY_Z + 110), [
        renderer("Builtin/Plane", [MATS["water"]], cast=False), {"type": "WaterBehaviour", "scrollSpeed": 0.02}],
        scale=[50, 1, 22])
    # Anything that gets as far as the water fails: the volume lies just under the quay's top, over all the
    # water, so a car on the apron or the pier never touches it.
    fall = obj("HarbourWaterFall", (0, -4.0, QUAY_Z + 110.3), [boxcol([500, 7, 220], trigger=True),
                                                               {"type": "DeathTriggerBehaviour"}])
    seabed = obj("SeaBed", (0, -9.5, QUAY_Z + 110), [boxcol([500, 1, 220]), {"type": "DeathColliderBehaviour"}])
    return [slab, water, fall, seabed]


def quay_edges():
    """Bollards and a painted edge line along the quay and round the pier, open between the bollards; and a
    fender strip on the wall face."""
    parts, colliders = [], []
    spots = [(x, QUAY_Z - 0.6) for x in range(-86, 87, 8) if abs(x) > PIER[1] + 2]
    spots += [(side * (PIER[1] - 0.6), z) for side in (-1, 1) for z in range(34, int(PIER[2]), 8)]
    spots += [(x, PIER[2] - 0.6) for x in (-6, 0, 6)]
    for x, z in spots:
        parts += [cyl(0.25, 0.7, (x, 0.35, z), "Bollard", 10), cyl(0.34, 0.1, (x, 0.72, z), "Bollard", 10)]
        colliders.append(boxcol([0.6, 0.8, 0.6], (x, 0.4, z)))
    edge = []
    for x0, x1 in ((-LAND_X - 50, PIER[0]), (PIER[1], LAND_X + 50)):
        edge.append(plane([x1 - x0, 0.3], ((x0 + x1) / 2, 0.014, QUAY_Z - 0.25), "Paint"))
    for side in (-1, 1):
        edge.append(plane([0.3, PIER[2] - QUAY_Z], (side * (PIER[1] - 0.25), 0.014, (QUAY_Z + PIER[2]) / 2), "Paint"))
    edge.append(plane([PIER[1] - PIER[0], 0.3], (0, 0.014, PIER[2] - 0.25), "Paint"))
    fenders = [box([1.2, 1.6, 0.3], (x, -0.9, QUAY_Z + 0.15), "Fender") for x in range(-84, 85, 12)
               if abs(x) > PIER[1] + 2]
    mesh = model("QuayEdges", ["Bollard", "Paint", "Fender"], parts + edge + fenders)
    return obj("QuayEdges", components=[renderer(mesh, [MATS["bollard"], M["yellowPaint"], M["darkMetal"]])]
               + colliders)


def markings():
    """Lane lines of the quay road and the south road, edge lines of the aisles and the loading bays."""
    parts = []
    for z in (QUAY_ROAD, SOUTH_ROAD):
        for x in range(-86, 87, 6):
            parts.append(plane([3, 0.15], (x, 0.012, z), "Paint"))
    for x in AISLES:
        for z in range(int(BLOCK_Z[0]) + 2, int(BLOCK_Z[1]), 6):
            parts.append(plane([0.15, 3], (x, 0.012, z), "Paint"))
    for doors in SHED_DOORS.values():
        for x in doors:
            for dx in (-2.6, 2.6):
                parts.append(plane([0.15, 14], (x + dx, 0.012, BAY_Z), "Yellow"))
    parts.append(plane([0.2, PIER[2] - QUAY_Z - 6], (0, 0.012, (QUAY_Z + PIER[2]) / 2 - 2), "Paint"))
    return obj("Markings", components=[renderer(model("HarbourMarkings", ["Paint", "Yellow"], parts),
                                                [M["paint"], M["yellowPaint"]], cast=False)])


# ---------------------------------------------------------------- containers, sheds and the ship

def container_blocks(rng):
    """Stacks of containers in the yard's blocks, one to three high, long sides along the aisles, with a gap
    now and then; one model and one collider per block."""
    out = []
    for i, (x0, x1) in enumerate(BLOCKS):
        parts = []
        cols = int((x1 - x0) // 2.7)
        top = 0.0
        for c in range(cols):
            x = x0 + 1.35 + c * (x1 - x0 - 2.7) / max(cols - 1, 1)
            for r in range(4):
                z = BLOCK_Z[0] + 3.2 + r * 7.8
                height = rng.choice([0, 1, 2, 2, 3, 3])
                for level in range(height):
                    parts += container_parts((x, level * CONTAINER[1], z), rng.choice(CONTAINER_SLOTS))
                top = max(top, height * CONTAINER[1])
        used = {p["slot"] for p in parts}
        for s in CONTAINER_SLOTS:
            if s not in used:
                parts.append(box([0.01, 0.01, 0.01], (0, -2, 0), s))
        mesh = model("ContainerBlock_%d" % i, CONTAINER_SLOTS, parts)
        size = [x1 - x0, top, BLOCK_Z[1] - BLOCK_Z[0]]
        out.append(obj("Block_%d" % i, components=[renderer(mesh, CONTAINER_MATS),
                                                   boxcol(size, ((x0 + x1) / 2, top / 2, sum(BLOCK_Z) / 2))]))
    return obj("Containers", children=out)


def sheds():
    """Two long sheds at the back, clad in grey metal, their roller doors facing the south road, and a fence
    along the back of the port."""
    parts, colliders = [], []
    for name, doors in SHED_DOORS.items():
        cx = sum(doors) / 3
        w, h, d = 52.0, 11.0, 16.0
        cz = SHED_FRONT - d / 2
        parts += [box([w, h, d], (cx, h / 2, cz), "Shed"), box([w + 0.6, 0.5, d + 0.6], (cx, h + 0.25, cz), "Roof")]
        for x in doors:
            parts.append(box([5.2, 5.4, 0.15], (x, 2.7, SHED_FRONT - 0.02), "Shutter"))
            parts.append(box([5.8, 0.4, 0.3], (x, 5.6, SHED_FRONT + 0.1), "Roof"))
        colliders.append(boxcol([w, h, d], (cx, h / 2, cz)))
    # The office between the sheds: two floors of windows.
    parts += [box([18, 7, 10], (0, 3.5, -63), "Shed"), box([18.4, 0.4, 10.4], (0, 7.2, -63), "Roof")]
    for x in range(-7, 8, 3):
        for y in (2, 5):
            parts.append(box([1.8, 1.3, 0.1], (x, y, -57.97), "Windows"))
    colliders.append(boxcol([18, 7, 10], (0, 3.5, -63)))
    for (a, b), z in (((-LAND_X, LAND_X), BACK_Z),):
        parts.append(box([b - a, 2.2, 0.06], ((a + b) / 2, 1.1, z), "Fence"))
        colliders.append(boxcol([b - a, 2.2, 0.3], ((a + b) / 2, 1.1, z)))
    for x in (-LAND_X, LAND_X):
        parts.append(box([0.06, 2.2, QUAY_Z - BACK_Z], (x, 1.1, (QUAY_Z + BACK_Z) / 2), "Fence"))
        colliders.append(boxcol([0.3, 2.2, QUAY_Z - BACK_Z], (x, 1.1, (QUAY_Z + BACK_Z) / 2)))
    mesh = model("HarbourSheds", ["Shed", "Roof", "Shutter", "Windows", "Fence"], parts)
    return obj("Sheds", components=[renderer(mesh, [MATS["shed"], M["roof"], MATS["shutter"], M["window"],
                                                    M["darkMetal"]])] + colliders)


def ship():
    """A container ship moored east of the pier: dark hull, red below the waterline, a white bridge at the
    stern and containers on deck."""
    x0, x1, z0, z1 = 18.0, 88.0, 40.0, 58.0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    parts = [box([x1 - x0, 7, z1 - z0], (cx, WATER_Y + 2.5, cz), "Hull"),
             box([x1 - x0 - 0.2, 1.2, z1 - z0 + 0.1], (cx, WATER_Y - 0.4, cz), "HullRed"),
             box([8, 10, z1 - z0 - 4], (x1 - 7, WATER_Y + 11, cz), "White"),
             box([9, 0.4, z1 - z0 - 2], (x1 - 7, WATER_Y + 16.2, cz), "White"),
             box([2, 5, 2], (x1 - 9, WATER_Y + 18.5, cz), "HullRed")]
    rng = random.Random(3)
    for i in range(8):
        for j in range(5):
            for k in range(rng.choice([1, 2, 3])):
                parts += container_parts((x0 + 6 + i * 6.6, WATER_Y + 6 + k * CONTAINER[1], z0 + 2.5 + j * 3.2),
                                         rng.choice(CONTAINER_SLOTS), along_z=False)
    used = {p["slot"] for p in parts}
    parts += [box([0.01, 0.01, 0.01], (cx, -5, cz), s) for s in CONTAINER_SLOTS if s not in used]
    mesh = model("ContainerShip", ["Hull", "HullRed", "White"] + CONTAINER_SLOTS, parts)
    return obj("Ship", components=[renderer(mesh, [MATS["hull"], MATS["hullRed"], MATS["shipWhite"]]
                                            + CONTAINER_MATS)])


# ---------------------------------------------------------------- cranes

def quay_crane_clip(offset=0.0):
    """A quay crane's cycle: the trolley runs out over the ship, the hook goes down and takes a container
    (PickupProp shows it), comes up, runs ashore, sets it down on the apron behind the crane with a thud
    (PutDownProp hides it as the straddle carriers take it) and goes back."""
    out, shore = 30.0, 2.0      # trolley z along the boom, from the crane's sea-side legs
    high, low_ship, low_shore = 0.0, -14.0, -21.5
    keys = [(0, shore, high), (6, out, high), (9, out, low_ship), (10, out, low_ship), (13, out, high),
            (19, shore, high), (22, shore, low_shore), (23, shore, low_shore), (26, shore, high), (28, shore, high)]
    if offset:
        # The same cycle begun `offset` seconds in, so neighbouring cranes do not move in step.
        length = keys[-1][0]
        keys = sorted(((t - offset) % length, z, y) for t, z, y in keys[:-1])
        first = keys[0]
        keys = [(0, first[1], first[2])] * (first[0] > 0) + keys
        keys.append((length, keys[0][1], keys[0][2]))
    trolley = [[t, [0, 0, z]] for t, z, _ in keys]
    hook = [[t, [0, y, 0]] for t, _, y in keys]
    events = [(9.8, "PickupProp"), (22.2, "PlayImpactSound"), (22.6, "PutDownProp")]
    return props.animation("QuayCraneCycle%s" % ("_%d" % offset if offset else ""), {
        "length": 28, "loop": True,
        "curves": [{"path": "Boom/Trolley", "property": "position", "tangents": "linear", "keys": trolley},
                   {"path": "Boom/Trolley/Hook", "property": "position", "tangents": "linear", "keys": hook}],
        "events": sorted(({"time": round((t - offset) % 28, 2), "function": f} for t, f in events),
                         key=lambda e: e["time"])})


def quay_crane(name, x, offset=0.0):
    """A ship-to-shore crane: four legs over the crane lane (cars drive under it along x), a boom reaching out
    over the water, the trolley and hook that carry the load, and the load itself on the hook."""
    z0, z1 = CRANE_LEGS_Z
    top = 30.0
    legs = []
    for lx in (-8, 8):
        for lz in (z0, z1):
            legs.append(box([1.0, top, 1.0], (lx, top / 2, lz - z1), "Frame"))
        legs.append(box([1.0, 1.0, z1 - z0], (lx, 14, (z0 + z1) / 2 - z1), "Frame"))
    legs += [box([17, 1.4, 1.4], (0, top, z0 - z1), "Frame"), box([17, 1.4, 1.4], (0, top, 0), "Frame"),
             box([6, 4, 6], (0, top + 3, -4), "Cab")]
    boom = [box([1.2, 1.2, 60], (side * 2.2, 0, 14), "Frame") for side in (-1, 1)]
    boom += [box([5.6, 0.4, 0.6], (0, 0, z), "Frame") for z in range(-14, 44, 8)]
    trolley = [box([5, 1.2, 3], (0, -0.9, 0), "Cab")]
    hook = [box([2.6, 0.4, 0.4], (0, -0.2, 0), "Frame"), box([0.1, 14, 0.1], (-1, 7, 0), "Frame"),
            box([0.1, 14, 0.1], (1, 7, 0), "Frame")]
    frame = model("QuayCraneFrame", ["Frame", "Cab"], legs)
    boom_mesh = model("QuayCraneBoom", ["Frame"], boom)
    trolley_mesh = model("QuayCraneTrolley", ["Cab"], trolley)
    hook_mesh = model("QuayCraneHook", ["Frame"], hook)
    load = container_model("CraneLoad", "Blue")
    colliders = [boxcol([1.0, top, 1.0], (lx, top / 2, lz - z1)) for lx in (-8, 8) for lz in (z0, z1)]
    return obj(name, (x, 0, z1), [
        renderer(frame, [MATS["craneYellow"], MATS["shipWhite"]]),
        {"type": "Animation", "clip": quay_crane_clip(offset), "playAutomatically": True, "wrapMode": "Loop"},
        {"type": "CraneBehaviour", "propObjs": [name + "/Boom/Trolley/Hook/Load"], "propIndex": 0},
        {"type": "ImpactSound"}] + colliders, children=[
        obj("Boom", (0, top - 2, 0), [renderer(boom_mesh, [MATS["craneYellow"]])], children=[
            obj("Trolley", (0, 0, 2), [renderer(trolley_mesh, [MATS["shipWhite"]])], children=[
                obj("Hook", components=[renderer(hook_mesh, [M["darkMetal"]])], children=[
                    obj("Load", (0, -2.9, 0), [renderer(load, [MATS["orange"], M["darkMetal"]])],
                        rotation=[0, 90, 0], active=False)])])])])


# ---------------------------------------------------------------- the environment

def map_layers():
    water = (66, 112, 156, 235)
    px0, px1, pz = PIER
    quay = [(-LAND_X, LAND_X, BACK_Z, QUAY_Z), (px0, px1, QUAY_Z, pz)]
    blocks = [(x0, x1, BLOCK_Z[0], BLOCK_Z[1]) for x0, x1 in BLOCKS]
    shed_rects = [(sum(d) / 3 - 26, sum(d) / 3 + 26, SHED_FRONT - 16, SHED_FRONT) for d in SHED_DOORS.values()]
    return [(water, [(-200, 200, QUAY_Z, 200)]), (minimap.APRON, quay), (minimap.HOUSES, blocks),
            (minimap.SHED, shed_rects + [(-9, 9, -68, -58)]), (minimap.STREET, [(18, 88, 40, 58)])]


HARBOUR_MAP = (-100.0, -85.0, 200.0)


def harbour_environment():
    rng = random.Random(9)
    children = ground() + [quay_edges(), markings(), container_blocks(rng), sheds(), ship()]
    children += [quay_crane("QuayCrane_%d" % i, x, 9.0 * i) for i, x in enumerate(QUAY_CRANES)]
    # Leaving the port by any way (off the quay and down into the water, or over the fence) fails the level.
    far = PIER[2] + 12
    children.append(obj("PortBounds", (0, 10, (BACK_Z - 1 + far) / 2), [
        boxcol([2 * LAND_X - 1, 22.5, far - BACK_Z + 1], trigger=True), {"type": "InvisibleWallBehaviour"}]))
    placed = [("lamp", (x, 0, QUAY_ROAD - 6.6), 0, 1.0) for x in range(-70, 71, 20) if abs(x) > 12]
    placed += [("lamp", (x, 0, SOUTH_ROAD - 5.8), 0, 1.0) for x in (-30, -10, 10, 30)]
    placed += [("tree", (x, 0, -70), rng.uniform(0, 360), 1.0) for x in (-28, -20, 20, 28)]
    children.append(environments.with_lamp_managers(props.prop_rows("HarbourLamps", placed)))
    looks, swappers = environments.weather_looks([("QuayLook", "asphalt", ["Apron"])])
    children.append(looks)
    children.append(minimap.area("Harbour", HARBOUR_MAP, map_layers()))
    env = obj("HarbourEnvironment", components=[{"type": "EnvironmentMisc", "materialSwapers": swappers}],
              children=children)
    return write(ENV, env)


# ---------------------------------------------------------------- props the levels place

def crossing_animations():
    """The two barrier arms of a crane crossing, one each side of the yard crane's path: up while the road is
    clear ("Open"), down while the crane carries a load over it ("Close")."""
    up, down = [0, 0, props.BOOM_OPEN], [0, 0, 0]

    def both(name, frm, to, seconds, loop=False):
        keys = [[0, frm]] if seconds == 0 else [[0, frm], [seconds, to]]
        return props.animation(name, {"length": max(seconds, 0.1), "loop": loop, "curves": [
            {"path": p, "property": "rotation", "keys": keys} for p in ("West/Boom", "East/Boom")]})

    opened = both("CrossingOpened", up, None, 0, loop=True)
    closing = both("CrossingClosing", up, down, 1.2)
    opening = both("CrossingOpening", down, up, 1.2)
    return props.animation("CraneCrossing", {
        "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
        "defaultState": "Opened",
        "states": [{"name": "Opened", "clip": opened}, {"name": "Closing", "clip": closing},
                   {"name": "Opening", "clip": opening}],
        "transitions": [
            {"from": "Opened", "to": "Closing", "conditions": [{"parameter": "Close"}]},
            {"from": "Opened", "to": "Opened", "conditions": [{"parameter": "Open"}]},
            {"from": "Closing", "to": "Opening", "duration": 0.2, "conditions": [{"parameter": "Open"}]},
            {"from": "Opening", "to": "Closing", "duration": 0.2, "conditions": [{"parameter": "Close"}]},
            {"from": "Opening", "to": "Opened", "hasExitTime": True, "exitTime": 1}]})


# The yard crane's cycle: it waits in the yard, lifts a container there (PickupProp shows it on the hook),
# stands a moment with it, carries it low across the quay road to the crane lane, sets it down there
# (PutDownProp), and runs back empty. The load hangs over the road from about 10 to 14 s into the cycle.
YARD_CRANE_SPAN = (-5.0, 23.5)   # z of the trolley at the yard end and at the quay end
YARD_CRANE_CYCLE = 30.0


def yard_crane_clip():
    z0, z1 = YARD_CRANE_SPAN
    keys = [(0, z0), (8, z0), (16, z1), (18, z1), (24, z0), (YARD_CRANE_CYCLE, z0)]
    return props.animation("YardCraneCycle", {
        "length": YARD_CRANE_CYCLE, "loop": True,
        "curves": [{"path": "Beam/Trolley", "property": "position", "tangents": "linear",
                    "keys": [[t, [0, 0, z]] for t, z in keys]}],
        "events": [{"time": 5.0, "function": "PickupProp"}, {"time": 16.2, "function": "PlayImpactSound"},
                   {"time": 16.5, "function": "PutDownProp"}]})


def yard_crane():
    """A rail-mounted yard crane straddling the quay road at its own x: legs clear of the road's lanes, a beam
    high across it, and a trolley that carries a container low over the road. Touching the hanging container
    fails the level (it carries a death volume); two door-trigger volumes, one at each edge of the road on the
    load's way, close the crossing's barriers as the load comes up to the road and open them once it is over.
    The barrier arms stand across the road's lanes 9 m either side of the crane."""
    z0, z1 = YARD_CRANE_SPAN
    top = 14.0
    frame = []
    for lz in (z0 - 3, z1 + 3):
        for lx in (-3.5, 3.5):
            frame.append(box([0.9, top, 0.9], (lx, top / 2, lz), "Frame"))
        frame.append(box([8, 0.9, 0.9], (0, top, lz), "Frame"))
    frame_mesh = model("YardCraneFrame", ["Frame"], frame)
    beam_mesh = model("YardCraneBeam", ["Frame"], [box([0.8, 0.9, z1 - z0 + 6], (side * 2.5, 0, (z0 + z1) / 2), "Frame")
                                                   for side in (-1, 1)])
    hook_y = 1.25 + CONTAINER[1]
    trolley_mesh = model("YardCraneTrolley", ["Cab", "Rope"], [
        box([5.6, 1.0, 2.6], (0, -0.5, 0), "Cab"),
        box([0.08, top - 1 - hook_y, 0.08], (-0.9, (top - 1 + hook_y) / 2 - top, 0), "Rope"),
        box([0.08, top - 1 - hook_y, 0.08], (0.9, (top - 1 + hook_y) / 2 - top, 0), "Rope"),
        box([2.6, 0.3, 6.2], (0, hook_y - top + 0.15, 0), "Rope")])
    load = container_model("YardCraneLoad", "Red")
    colliders = [boxcol([0.9, top, 0.9], (lx, top / 2, lz)) for lz in (z0 - 3, z1 + 3) for lx in (-3.5, 3.5)]
    # The load hangs 1.25 m above the road: a car of any height runs into it.
    load_obj = obj("Load", (0, 1.25 - top, 0), [
        renderer(load, [M["containerRed"], M["darkMetal"]]),
        boxcol([CONTAINER[0] + 0.2, CONTAINER[1] + 1.0, CONTAINER[2] + 0.2], (0, CONTAINER[1] / 2 - 0.5, 0),
               trigger=True),
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "DeathTriggerBehaviour"},
        # Coming over the road's edge it sounds its horn and flashes amber for the time it takes to cross.
        {"type": "ObstacleBehaviour", "obstacleCollisionColor": [1.0, 0.65, 0.05, 1], "duration": 0.4,
         "timerDuration": 4}], active=False)
    # The door triggers: thin volumes across the load's way, one each side of the road (z 6 to 16).
    doors = obj("CrossingTrigger", (0, 2.5, 0), [
        boxcol([4, 3, 0.6], (0, 0, QUAY_ROAD - 5 - 3.6), trigger=True),
        boxcol([4, 3, 0.6], (0, 0, QUAY_ROAD + 5 + 3.6), trigger=True),
        {"type": "DoorTriggerBehaviour", "door": "Barriers"}, {"type": "TriggerInteractor"}])
    arm = model("CrossingArm", ["Red", "White"], [
        box([0.5, 0.12, 0.1], (0.3 + 0.25 + i * 0.5, 0, 0), "Red" if i % 2 == 0 else "White") for i in range(9)])
    post = model("CrossingPost", ["Red", "White"], [box([0.35, 1.1, 0.35], (0, 0.55, 0), "Red"),
                                                    box([0.37, 0.12, 0.37], (0, 0.7, 0), "White")])
    paint = [M["awningRed"], M["coneBand"]]

    def barrier(name, x, z, yaw):
        # The arm reaches 4.8 m from its post: across one lane of the road.
        return obj(name, (x, 0, z), [renderer(post, paint), boxcol([0.4, 1.1, 0.4], (0, 0.55, 0))],
                   rotation=[0, yaw, 0], children=[obj("Boom", (0, 1.0, 0), [renderer(arm, paint)])])

    barriers = obj("Barriers", components=[{"type": "Animator", "controller": crossing_animations()}], children=[
        barrier("West", -9, QUAY_ROAD - 5.3, 0), barrier("East", 9, QUAY_ROAD + 5.3, 180)])
    write(H + "YardCrane", obj("YardCrane", components=[
        renderer(frame_mesh, [MATS["craneBlue"]]),
        {"type": "Animation", "clip": yard_crane_clip(), "playAutomatically": True, "wrapMode": "Loop"},
        {"type": "CraneBehaviour", "propObjs": ["Beam/Trolley/Load"], "propIndex": 0},
        {"type": "ImpactSound"}] + colliders, children=[
        obj("Beam", (0, top, 0), [renderer(beam_mesh, [MATS["craneBlue"]])], children=[
            obj("Trolley", (0, 0, z0), [renderer(trolley_mesh, [MATS["shipWhite"], M["darkMetal"]])],
                children=[load_obj])]),
        doors, barriers]))


def crate_stack():
    """Two loose crates on a pallet at the side of an aisle: pushed off it they fall to the ground, and cargo
    on the ground fails the level. The pallet (not ground) is wider than the crates, so they stand on it."""
    crate = model("LooseCrate", ["Wood", "Band"], [box([1.1, 1.0, 1.1], (0, 0.5, 0), "Wood"),
                                                   box([1.14, 0.12, 1.14], (0, 0.2, 0), "Band"),
                                                   box([1.14, 0.12, 1.14], (0, 0.8, 0), "Band")])
    pallet = model("CratePallet", ["Wood"], [box([1.6, 0.14, 1.4], (0, 0.07, 0), "Wood")])

    def loose(name, y):
        return obj(name, (0, y, 0), [renderer(crate, [M["wood"], M["darkMetal"]]),
                                     {"type": "RigidBody", "mass": 60},
                                     boxcol([1.1, 1.0, 1.1], (0, 0.5, 0)), {"type": "CargoBehaviour"}])

    write(H + "CrateStack", obj("CrateStack", components=[renderer(pallet, [M["wood"]]),
                                                          boxcol([1.6, 0.14, 1.4], (0, 0.07, 0))],
                                children=[loose("Crate_0", 0.15), loose("Crate_1", 1.16)]))


def give_way_barrier():
    """A light barrier across an aisle (6 m from its post) that gives way when a car drives into it: its solid box switches off and
    its arm swings aside. The knock shakes the camera and pulses the car's lights, without costing health."""
    arm = model("SwingArm", ["Red", "White", "Post"], [
        box([0.5, 0.14, 0.1], (0.35 + i * 0.5, 0, 0), "Red" if i % 2 == 0 else "White") for i in range(12)] + [
        box([0.12, 0.9, 0.12], (6.1, -0.45, 0), "Post")])
    post = model("SwingPost", ["Post"], [box([0.3, 1.1, 0.3], (0, 0.55, 0), "Post")])
    still = props.turn_clip("SwingArmStill", "Arm", [0, 0, 0], None, 0, loop=True)
    swing = props.turn_clip("SwingArmAside", "Arm", [0, 0, 0], [0, 100, 0], 0.6)
    aside = props.turn_clip("SwingArmOpen", "Arm", [0, 100, 0], None, 0, loop=True)
    controller = props.animation("SwingBarrier", {
        "parameters": [{"name": "Stop", "type": "trigger"}], "defaultState": "Still",
        "states": [{"name": "Still", "clip": still}, {"name": "Swing", "clip": swing},
                   {"name": "Aside", "clip": aside}],
        "transitions": [{"from": "Still", "to": "Swing", "conditions": [{"parameter": "Stop"}]},
                        {"from": "Swing", "to": "Aside", "hasExitTime": True, "exitTime": 1}]})
    write(H + "GiveWayBarrier", obj("GiveWayBarrier", components=[
        renderer(post, [M["darkMetal"]]), {"type": "Animator", "controller": controller},
        boxcol([6.2, 1.0, 0.3], (3.2, 0.5, 0)),
        {"type": "BarrierAnimatorController", "animator": ""},
        {"type": "CollisionEffect"}, {"type": "VehicleLightsBlink"},
        # The car's touch also sets off its warning: a honk, and the post flashes amber for two seconds.
        {"type": "ObstacleBehaviour", "obstacleCollisionColor": [1.0, 0.6, 0.05, 1], "duration": 0.25,
         "timerDuration": 2}],
        children=[obj("Arm", (0.1, 0.9, 0), [renderer(arm, [M["awningRed"], M["coneBand"], M["darkMetal"]])])]))


def glass_kiosk():
    """The gatehouse kiosk of the yard: a frame and roof with glass on three sides; its front pane breaks when
    a car drives into it."""
    gm = props.gadget_material
    frame = model("KioskFrame", ["Frame", "Roof"], [
        box([0.12, 2.5, 0.12], (x, 1.25, z), "Frame") for x in (-1.5, 1.5) for z in (-1.2, 1.2)] + [
        box([3.4, 0.25, 2.8], (0, 2.6, 0), "Roof"), box([3.0, 0.9, 0.1], (0, 0.45, 1.2), "Frame")])
    pane = model("KioskPane", ["Glass"], [box([2.9, 1.8, 0.04], (0, 0, 0), "Glass")])
    sides = model("KioskSides", ["Glass"], [box([0.04, 2.3, 2.3], (x, 1.25, 0), "Glass") for x in (-1.5, 1.5)]
                  + [box([2.9, 1.5, 0.04], (0, 1.65, 1.2), "Glass")])
    shards = model("KioskShards", ["Glass"], [
        box([0.3 + (i % 3) * 0.1, 0.02, 0.2], (-1.3 + i * 0.33, -0.88, -0.25 - (i % 2) * 0.3), "Glass",
            rotation=[0, i * 41 % 90, 0]) for i in range(9)] + [
        box([0.5, 0.4, 0.03], (-1.1, 0.7, 0), "Glass", rotation=[0, 0, 25]),
        box([0.4, 0.5, 0.03], (1.2, -0.6, 0), "Glass", rotation=[0, 0, -30])])
    write(H + "GlassKiosk", obj("GlassKiosk", components=[
        renderer(frame, [props.gadget_material("frame"), M["roof"]]),
        boxcol([3.4, 0.25, 2.8], (0, 2.6, 0)), boxcol([3.0, 2.5, 0.2], (0, 1.25, 1.2)),
        boxcol([0.2, 2.5, 2.4], (-1.5, 1.25, 0)), boxcol([0.2, 2.5, 2.4], (1.5, 1.25, 0))], children=[
        obj("SidePanes", components=[renderer(sides, [gm("glass")], cast=False)]),
        obj("Glass", (0, 1.3, -1.2), [renderer(pane, [gm("glass")], cast=False), boxcol([2.9, 1.8, 0.12]),
                                      {"type": "GlassBreaker", "brokenGlass": "BrokenGlass",
                                       "brokenGlassDestroyTime": 1.5}]),
        obj("BrokenGlass", (0, 1.3, -1.2), [renderer(shards, [gm("shards")], cast=False)])]))


def falling_crate():
    """A crate left loose high on a container stack: hidden (the stack hides it) until a car comes near, then it
    tips off and falls beside the aisle. It fails the level only if it lands on the car; it is gone 7 seconds
    after the car first came near."""
    crate = model("FallingCrate", ["Wood", "Band"], [box([1.1, 1.0, 1.1], (0, 0, 0), "Wood"),
                                                     box([1.14, 0.12, 1.14], (0, -0.3, 0), "Band"),
                                                     box([1.14, 0.12, 1.14], (0, 0.3, 0), "Band")])
    write(H + "FallingCrate", obj("FallingCrate", components=[
        renderer(crate, [M["wood"], M["darkMetal"]]), boxcol([1.1, 1.0, 1.1]),
        {"type": "RigidBody", "mass": 40},
        {"type": "AudioSource", "clip": "Audio/Impact", "playOnAwake": False, "volume": 0.7},
        {"type": "GravityDistanceCalculate", "distance": 10}]))


def pier_gate():
    """A strip curtain across the pier's way on: a car drives through it, and once the car is wholly past, it
    closes (turns solid) behind it, so the pier's head is the only way on; anything else that touches it opens it
    again. Its posts stand outside the pier's lane."""
    half = PIER[1] - 0.6
    frame = model("PierGateFrame", ["Post", "Beam"], [
        box([0.4, 4.6, 0.4], (side * half, 2.3, 0), "Post") for side in (-1, 1)] + [
        box([2 * half + 0.4, 0.5, 0.5], (0, 4.6, 0), "Beam")])
    strips = model("PierGateStrips", ["Strip"], [
        box([0.55, 4.0, 0.03], (-half + 0.6 + i * 0.62, 2.3, 0), "Strip") for i in range(int(2 * half / 0.62))])
    write(H + "PierGate", obj("PierGate", components=[
        renderer(frame, [M["darkMetal"], MATS["craneYellow"]]),
        boxcol([0.4, 4.6, 0.4], (-half, 2.3, 0)), boxcol([0.4, 4.6, 0.4], (half, 2.3, 0))], children=[
        obj("Curtain", components=[renderer(strips, [props.gadget_material("glass")], cast=False),
                                   boxcol([2 * half - 0.4, 4.0, 1.2], (0, 2.0, 0), trigger=True),
                                   {"type": "ChangeColliderBehaviour"}])]))


def carton_heap():
    """A heap of empty cartons left in an aisle: no obstacle, a car drives through it and clears it away. Each
    body box of the car that comes into its volume knocks it once (its events call the heap's Damage), and two
    knocks clear it."""
    rng = random.Random(4)
    parts = []
    for i in range(9):
        sx, sy, sz = rng.uniform(0.5, 0.9), rng.uniform(0.35, 0.6), rng.uniform(0.5, 0.9)
        x, z = rng.uniform(-1.1, 1.1), rng.uniform(-1.1, 1.1)
        y = sy / 2 + (0.45 if i >= 6 else 0)
        parts.append(box([sx, sy, sz], (x, y, z), "Card", rotation=[0, rng.uniform(0, 90), 0]))
    carton = material("Carton", [0.72, 0.55, 0.34, 1], mainTexture="Builtin/Noise")
    write(H + "CartonHeap", obj("CartonHeap", components=[
        renderer(model("CartonHeap", ["Card"], parts), [carton]), boxcol([2.8, 1.2, 2.8], (0, 0.6, 0), trigger=True),
        {"type": "ObjectHealth", "_health": 2},
        {"type": "CustomEvents", "TriggerTagToDetect": "Player",
         "OnTriggerEnterEvent": [{"target": "", "method": "Damage", "args": [], "component": "ObjectHealth"}]}]))


def build_props():
    carton_heap()
    falling_crate()
    pier_gate()
    yard_crane()
    crate_stack()
    give_way_barrier()
    glass_kiosk()


def previews():
    """Looks at the harbour for its pictures: the port from above the yard, towards the quay cranes, the ship and
    the pier; level 12's crane crossing, with a car waiting at the barriers; and level 13's aisle of crates with
    its give-way barrier and the glass kiosk."""
    import preview
    from vehicles import look_at
    eye = (-45, 38, -40)
    write("scenes/ContentPreviewHarbour", {"renderSettings": preview.RENDER_SETTINGS, "objects": [
        preview.camera(eye, look_at(eye, (15, 0, 30)), 55), preview.sun(), nested(ENV, "HarbourEnvironment")]})
    eye = (-4, 8, 23)
    write("scenes/ContentPreviewHarbourCrossing", {"renderSettings": preview.RENDER_SETTINGS, "objects": [
        preview.camera(eye, look_at(eye, (-25, 1.5, 8)), 55), preview.sun(), nested(ENV, "HarbourEnvironment"),
        nested("Levels/CityCargo/Level_12", "CityCargo_Level_12"),
        nested("Vehicles/Vehicle_2", "Vehicle_2", (-34, 0, QUAY_ROAD - 2.5), [0, 90, 0])]})
    eye = (-60, 9, -1)
    write("scenes/ContentPreviewHarbourAisle", {"renderSettings": preview.RENDER_SETTINGS, "objects": [
        preview.camera(eye, look_at(eye, (-60, 0.5, -22)), 55), preview.sun(), nested(ENV, "HarbourEnvironment"),
        nested("Levels/CityCargo/Level_13", "CityCargo_Level_13"),
        nested("Vehicles/Vehicle_1", "Vehicle_1", (-60, 0, -12), [0, 180, 0])]})


def build():
    build_props()
    harbour_environment()
    import harbour_levels
    harbour_levels.build()
    previews()
