"""The two worlds the levels sit in: a parking lot among shops, trees and lamps for the parking modes, and a small
European city block with a loading yard for the cargo levels. Repeated pieces (lines, kerbs, fences, houses of a
block) merge into one model each, so a whole street is a handful of draw calls; solid things get box colliders."""
import math
import random

from common import arrow, box, boxcol, model, obj, plane, ramp, renderer, see_through_scenery, write
from materials import M
import minimap
import props

P = props.P

# ---------------------------------------------------------------- parking lot geometry (shared with the levels)
LOT_X, LOT_Z = 40.0, 30.0          # half sizes of the asphalt
BAY_W, BAY_D = 2.8, 5.5
BAY_XS = [-35.0 + i * BAY_W for i in range(26)]
# Rows of bays: (centre z, the side the bays open to: +1 opens towards +z).
ROWS = [(24.75, -1), (8.25, 1), (2.75, -1), (-24.75, 1)]
ENTRANCE = 7.0                     # half width of the gap in the south kerb and fence


def bay_lines():
    parts = []
    for zc, _ in ROWS:
        for k in range(len(BAY_XS) + 1):
            x = BAY_XS[0] - BAY_W / 2 + k * BAY_W
            parts.append(plane([0.12, BAY_D], (x, 0.012, zc), "Paint"))
    for zc, opens in ROWS:
        back = zc - opens * BAY_D / 2
        parts.append(plane([len(BAY_XS) * BAY_W + 0.12, 0.12], (0, 0.012, back), "Paint"))
    # Arrows and a give-way line at the entrance.
    for x, z, yaw in [(-4, -14, 0), (4, -14, 180), (-20, 16.5, 90), (20, 16.5, -90)]:
        parts += arrow(x, z, yaw, "Paint", 0.013, 2.6, 0.35)
    parts.append(plane([2 * ENTRANCE, 0.3], (0, 0.013, -LOT_Z + 0.8), "Paint"))
    return model("ParkingLines", ["Paint"], parts)


def perimeter(gap_from, gap_to, inset, piece):
    """Pieces along the four sides of the lot, leaving the entrance in the south side open."""
    x, z = LOT_X + inset, LOT_Z + inset
    piece((0, z), 2 * x, True)
    piece((-x, 0), 2 * z, False)
    piece((x, 0), 2 * z, False)
    piece(((-x + gap_from) / 2, -z), x + gap_from, True)
    piece(((x + gap_to) / 2, -z), x - gap_to, True)


def parking_kerbs():
    parts, colliders = [], []

    def kerb(centre, length, along_x):
        size = [length, 0.15, 0.3] if along_x else [0.3, 0.15, length]
        parts.append(box(size, (centre[0], 0.075, centre[1]), "Kerb"))
        colliders.append(boxcol(size, (centre[0], 0.075, centre[1])))

    perimeter(-ENTRANCE, ENTRANCE, 0.15, kerb)
    # The low central island between the back-to-back rows' ends, with hedges.
    hedge_parts = []
    for x in (-38.6, 38.6):
        parts.append(box([2.4, 0.15, 11], (x, 0.075, 5.5), "Kerb"))
        hedge_parts.append(box([1.8, 0.7, 10.2], (x, 0.5, 5.5), "Hedge"))
        colliders.append(boxcol([2.4, 0.9, 11], (x, 0.45, 5.5)))
    mesh = model("ParkingKerbs", ["Kerb", "Hedge"], parts + hedge_parts)
    return obj("Kerbs", components=[renderer(mesh, [M["kerb"], M["hedge"]])] + colliders)


def parking_fence():
    parts, colliders = [], []

    def fence(centre, length, along_x):
        n = max(2, int(length / 2.5))
        for i in range(n + 1):
            t = -length / 2 + i * length / n
            x, z = (centre[0] + t, centre[1]) if along_x else (centre[0], centre[1] + t)
            parts.append(box([0.12, 1.2, 0.12], (x, 0.6, z), "Post"))
        for y in (0.45, 1.0):
            size = [length, 0.1, 0.05] if along_x else [0.05, 0.1, length]
            parts.append(box(size, (centre[0], y, centre[1]), "Rail"))
        size = [length, 1.2, 0.2] if along_x else [0.2, 1.2, length]
        colliders.append(boxcol(size, (centre[0], 0.6, centre[1])))

    perimeter(-ENTRANCE, ENTRANCE, 1.6, fence)
    mesh = model("ParkingFence", ["Post", "Rail"], parts)
    return obj("Fence", components=[renderer(mesh, [M["post"], M["metal"]])] + colliders)


def building_parts(size, walls_slot, at=(0, 0, 0), yaw_front="z", shop=False, pitched=False, end_windows=False):
    """A block building: walls, roof, windows on every floor of the two long faces, a door or shop front. With
    `end_windows` the two short ends get windows too: a building standing free, or the last of a row, whose end
    faces a street (a row's inner ends stand against the neighbours and stay plain, saving their triangles)."""
    w, h, d = size
    ox, oy, oz = at
    parts = [box([w, h, d], (ox, oy + h / 2, oz), walls_slot)]
    if pitched:
        parts.append(ramp([w + 0.3, 2.2, d / 2 + 0.15], (ox, oy + h, oz - d / 4 - 0.04), "Roof"))
        parts.append(ramp([w + 0.3, 2.2, d / 2 + 0.15], (ox, oy + h, oz + d / 4 + 0.04), "Roof", rotation=[0, 180, 0]))
    else:
        parts.append(box([w + 0.3, 0.35, d + 0.3], (ox, oy + h + 0.17, oz), "Roof"))
    floors = max(1, int(h // 3.2))
    cols = max(1, int(w // 3.2))
    for f in range(floors):
        y = oy + 1.9 + f * 3.2
        for i in range(cols):
            x = ox - w / 2 + (i + 0.5) * w / cols
            for z in (oz - d / 2 - 0.03, oz + d / 2 + 0.03):
                if f == 0 and shop and z < oz:
                    continue
                parts.append(box([1.4, 1.5, 0.1], (x, y, z), "Windows"))
        if end_windows:
            ends = max(1, int(d // 3.2))
            for j in range(ends):
                z = oz - d / 2 + (j + 0.5) * d / ends
                for x in (ox - w / 2 - 0.03, ox + w / 2 + 0.03):
                    # Left out of the far stand-ins, like any detail a distant block does not need.
                    parts.append(dict(box([0.1, 1.5, 1.4], (x, y, z), "Windows"), detail=True))
    front = oz - d / 2
    if shop:
        parts.append(box([w * 0.8, 2.4, 0.12], (ox, oy + 1.4, front - 0.04), "ShopGlass"))
        parts.append(ramp([w * 0.85, 0.5, 1.4], (ox, oy + 2.9, front - 0.7), "Awning", rotation=[0, 180, 0]))
    else:
        parts.append(box([1.2, 2.2, 0.12], (ox, oy + 1.1, front - 0.04), "Door"))
    return parts


BUILDING_SLOTS = ["Walls", "Walls2", "Walls3", "Roof", "Windows", "ShopGlass", "Awning", "Door"]


def building_materials(walls=("brick", "plaster", "brickPale"), roof="roof", awning="awningRed"):
    return [M[walls[0]], M[walls[1]], M[walls[2]], M[roof], M["window"], M["shopFront"], M[awning], M["door"]]


def fill_slots(parts):
    """Every building model uses the same slot list; a slot with no part gets a tiny hidden box."""
    used = {p["slot"] for p in parts}
    for s in BUILDING_SLOTS:
        if s not in used:
            parts.append(box([0.01, 0.01, 0.01], (0, -1, 0), s))
    return parts


def parking_buildings():
    """Shops north of the lot, an office block east, flats west: one model, one box collider each."""
    specs = [((44, 8, 16), (0, 0, 50), "Walls", True), ((16, 13, 14), (62, 0, 8), "Walls2", False),
             ((20, 10, 12), (-62, 0, 2), "Walls3", False), ((14, 7, 10), (-40, 0, 48), "Walls2", True),
             ((14, 7, 10), (40, 0, 48), "Walls3", True), ((22, 16, 14), (60, 0, -45), "Walls", False)]
    parts, colliders = [], []
    for size, at, slot, shop in specs:
        parts += building_parts(size, slot, at, shop=shop, end_windows=True)
        colliders.append(boxcol([size[0] + 0.3, size[1], size[2] + 0.3], (at[0], size[1] / 2, at[2])))
    mesh = model("ParkingBuildings", BUILDING_SLOTS, fill_slots(parts))
    return obj("Buildings", components=[renderer(mesh, building_materials())] + colliders)


GRASS_HALF = 300.0  # the grass reaches this far from the middle every way; its texture repeats every 10 m


def grass_around(name, hole):
    """The grass ground around a paved rectangle `hole` (x0, x1, z0, z1 on the texture's 10 m grid): four strips
    that reach as far as one plane 600 m across did, leaving out what the paving covers anyway, which the
    rasteriser would otherwise cover a second time. Each strip's texture carries on the whole plane's."""
    x0, x1, z0, z1 = hole
    h = GRASS_HALF
    assert all(abs((v + h) / 10 - round((v + h) / 10)) < 1e-6 for v in hole), "the hole must lie on the 10 m grid"
    strips = [(-h, h, -h, z0), (-h, h, z1, h), (-h, x0, z0, z1), (x1, h, z0, z1)]
    # The grass material repeats its texture 60 times over a part's own 0..1: a strip of the plane's 600 m
    # spans its share of that (left unrounded, so the strips meet texel for texel).
    parts = [{"shape": "plane", "size": [b - a, d - c], "position": [(a + b) / 2, 0, (c + d) / 2], "slot": "Grass",
              "tiles": [(b - a) / (2 * h), (d - c) / (2 * h)]} for a, b, c, d in strips]
    return model(name, ["Grass"], parts, lod_pixels=0)


def parking_environment():
    rng = random.Random(11)
    children = [
        obj("Ground", (0, -0.5, 0), [boxcol([800, 1, 800])], tag="Ground"),
        obj("Grass", (0, -0.01, 0), [renderer(grass_around("ParkingGrass", (-LOT_X, LOT_X, -LOT_Z, LOT_Z)),
                                              [M["grass"]], cast=False)]),
        obj("Lot", (0, 0.004, 0), [renderer("Builtin/Plane", [M["asphalt"]], cast=False)],
            scale=[2 * LOT_X / 10 + 0.06, 1, 2 * LOT_Z / 10 + 0.06]),
        obj("Road", (0, 0.006, -40), [renderer("Builtin/Plane", [M["road"]], cast=False)], scale=[40, 1, 1.2]),
        obj("Driveway", (0, 0.005, -33.5), [renderer("Builtin/Plane", [M["asphalt"]], cast=False)],
            scale=[1.4, 1, 0.8]),
        obj("Lines", (0, 0, 0), [renderer(bay_lines(), [M["paint"]], cast=False)]),
        obj("RoadLines", (0, 0, 0), [renderer(model("ParkingRoadLines", ["Paint"], [
            plane([3, 0.18], (-100 + i * 6, 0.014, -40), "Paint") for i in range(34)]), [M["paint"]], cast=False)]),
        parking_kerbs(), parking_fence(), parking_buildings(),
    ]
    placed = [("tree", (-36 + i * 6, 0, 34.5), rng.uniform(0, 360), 1.0) for i in range(13)]
    placed += [("tree", (side * 45, 0, -24 + i * 8), rng.uniform(0, 360), 1.0) for side in (-1, 1) for i in range(7)]
    for i in range(36):
        while True:
            x, z = rng.uniform(-150, 150), rng.uniform(-120, 160)
            if abs(x) > 75 or z > 65 or z < -60:
                break
        placed.append(("pine", (x, 0, z), 0, rng.uniform(0.9, 1.6)))
    placed += [("lamp", (x, 0, LOT_Z + 0.9), 180, 1.0) for x in (-30, -10, 10, 30)]
    placed += [("lamp", (x, 0, -LOT_Z - 0.9), 0, 1.0) for x in (-30, -12, 12, 30)]
    placed += [("lamp", (x, 0, 5.5), 90 if x < 0 else -90, 1.0) for x in (-38.6, 38.6)]
    children.append(with_lamp_managers(props.prop_rows("ParkingTreesAndLamps", placed)))
    looks, swappers = weather_looks([("GrassLook", "grass", ["Grass"]), ("LotLook", "asphalt", ["Lot", "Driveway"]),
                                     ("RoadLook", "road", ["Road"])])
    children.append(looks)
    children.append(mode_dressing())
    env = obj("ParkingEnvironment", components=[{"type": "EnvironmentMisc", "materialSwapers": swappers}],
              children=children)
    return write("Environment/ParkingEnvironment", env)


def mode_dressing():
    """The lot's ground and roads dressed for the mode it is played in: the parking modes' green look (the grass,
    the lot's and the road's asphalt, the leaves as they are); a city mode would get the snowy one."""
    return obj("ModeDressing", components=[{
        "type": "TextureChanger", "trn": "Grass", "mat": [M["asphalt"], M["road"]],
        "SnowTex": ["Builtin/Grass", "Builtin/Noise", "Builtin/Noise", "Builtin/Grass", "Builtin/Noise",
                    "Builtin/Grass"],
        "SnowTex2": ["Builtin/White", "Builtin/Noise"],
        "roadTex1": "Builtin/Asphalt", "roadTex2": "Builtin/Asphalt",
        "tree1": M["leaves"], "green1": M["leaves"], "snow1": SNOWY["grass"]}])


# ---------------------------------------------------------------- weather looks and lamps
# The snowy look: white ground and roads under a fresh fall; the swappers switch between it and the normal one.
SNOWY = {
    "grass": write("Environment/Materials/GrassSnowy", {"shader": "Standard", "color": [0.93, 0.95, 1, 1],
                                                        "mainTexture": "Builtin/Noise", "tiling": [40, 40]}),
    "asphalt": write("Environment/Materials/AsphaltSnowy", {"shader": "Standard", "color": [1.3, 1.32, 1.4, 1],
                                                            "mainTexture": "Builtin/Asphalt", "tiling": [16, 12]}),
    "road": write("Environment/Materials/RoadSnowy", {"shader": "Standard", "color": [1.2, 1.22, 1.3, 1],
                                                      "mainTexture": "Builtin/Asphalt", "tiling": [30, 30]}),
    "pavement": write("Environment/Materials/PavementSnowy", {"shader": "Standard", "color": [0.95, 0.96, 1, 1],
                                                              "mainTexture": "Builtin/Noise", "tiling": [12, 12]}),
}


def weather_looks(surfaces):
    """One swapper object per surface kind (`surfaces`: name, normal material key, renderer paths) and one for the
    trees' leaves, which swap textures; returns the objects and the paths the environment lists them by."""
    looks = [obj(name, components=[{"type": "MaterialSwaper", "environmentRenderers": paths,
                                    "defaultMaterial": M[key], "snowyMaterial": SNOWY[key]}])
             for name, key, paths in surfaces]
    looks.append(obj("TreesLook", components=[{
        "type": "MaterialSwaper", "useTextureSwap": True, "swapTreesTextures": True,
        "materialTreeElement1": M["leaves"], "materialTreeElement2": M["leavesDark"],
        "materialTreeElement3": M["hedge"], "materialTreeElement4": M["hedge"],
        "normalTexture1": "Builtin/Noise", "normalTexture2": "Builtin/Noise",
        "snowyTexture1": "Builtin/White", "snowyTexture2": "Builtin/White"}]))
    return obj("Weather", children=looks), ["Weather/" + o["name"] for o in looks]


def with_lamp_managers(rows):
    """The lamp heads' glows each get the manager that can make them flicker, and glow a little larger and
    brighter than a prop's default, so a lit street reads at night."""
    for prop in rows.get("children", []):
        for glow in prop.get("children", []):
            flares = [c for c in glow.get("components", []) if c["type"] == "LensFlare"]
            for flare in flares:
                flare.update({"brightness": 1.0, "size": 3.2})
            if flares:
                glow["components"].append({"type": "LampLightManager", "duration": 0.5})
    return rows


def weather_zone(name, at, size, raining=False, snowing=False):
    return obj(name, at, [boxcol(size, trigger=True),
                          {"type": "WeatherController", "isRaining": raining, "isSnowFalling": snowing}])


# ---------------------------------------------------------------- the city
STREET_HALF = 5.0
X_STREETS = [0.0, 70.0]             # streets running along x, at these z
Z_STREETS = [-60.0, 0.0, 60.0]      # streets running along z, at these x
CITY_X, CITY_Z = (-110.0, 110.0), (-50.0, 120.0)
YARD = (65.0, 110.0, 5.0, 65.0)     # the loading yard block: x0, x1, z0, z1
YARD_GATE_Z = 35.0


def intervals(lo, hi, cuts):
    edges = [lo] + [v for c in cuts for v in (c - STREET_HALF, c + STREET_HALF)] + [hi]
    return [(edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]


def city_blocks():
    return [(x0, x1, z0, z1) for x0, x1 in intervals(*CITY_X, Z_STREETS) for z0, z1 in intervals(*CITY_Z, X_STREETS)]


def block_houses(block, rng, index):
    """Houses shoulder to shoulder along the block's street sides, leaving a pavement in front."""
    x0, x1, z0, z1 = block
    parts, colliders = [], []
    walk = 3.0
    depth = 9.0

    def row(along_x, fixed, start, end, facing):
        t = start
        while end - t > 7:
            w = min(rng.choice([8, 9, 10, 12]), end - t)
            h = rng.choice([7, 8.5, 10, 11.5, 13])
            slot = rng.choice(["Walls", "Walls2", "Walls3"])
            shop = rng.random() < 0.35
            pitched = rng.random() < 0.5
            c = t + w / 2
            off = fixed + facing * (walk + depth / 2)
            at = (c, 0.15, off) if along_x else (off, 0.15, c)
            # The first and the last house of a row stand at a corner, their ends to the cross streets.
            last = end - (t + w) <= 7
            house = building_parts((w - 0.2, h, depth), slot, (0, 0, 0), shop=shop, pitched=pitched,
                                   end_windows=t == start or last)
            yaw = {(True, 1): 0, (True, -1): 180, (False, 1): 90, (False, -1): -90}[(along_x, facing)]
            for p in house:
                parts.append(transform_part(p, at, yaw))
            size = [w - 0.2, h, depth] if along_x else [depth, h, w - 0.2]
            colliders.append(boxcol(size, (at[0], 0.15 + h / 2, at[2])))
            t += w

    edge = walk + depth
    # Sides facing a street, each house's front to the street.
    if z0 > CITY_Z[0]:
        row(True, z0, x0 + edge, x1 - edge, 1)
    if z1 < CITY_Z[1]:
        row(True, z1, x0 + edge, x1 - edge, -1)
    if x0 > CITY_X[0]:
        row(False, x0, z0 + 0.5, z1 - 0.5, 1)
    if x1 < CITY_X[1]:
        row(False, x1, z0 + 0.5, z1 - 0.5, -1)
    mesh = model("CityBlock_%d" % index, BUILDING_SLOTS, fill_slots(parts))
    return mesh, colliders


def transform_part(part, at, yaw):
    """Turns a part built around the origin (front to -z) by yaw and moves it to `at`."""
    p = dict(part)
    x, y, z = part["position"]
    a = math.radians(yaw)
    # A house front faces -z in its own frame; yaw 0 keeps it, so the row's facing picks the turn.
    rx, rz = x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)
    p["position"] = [round(at[0] + rx, 3), round(at[1] + y, 3), round(at[2] + rz, 3)]
    rot = list(part.get("rotation", [0, 0, 0]))
    rot[1] = rot[1] + yaw
    if any(rot):
        p["rotation"] = rot
    return p


def loading_yard():
    x0, x1, z0, z1 = YARD
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    parts, colliders = [], []
    # Warehouse at the back, with roller doors facing the yard. A car backed up to a door has the camera in its
    # wall: the warehouse is a "Building" of its own, whose materials the camera's probe fades.
    shed = model("Warehouse", ["Walls", "Roof"], [box([14, 9, 50], (0, 4.5, 0), "Walls"),
                                                  box([14.4, 0.4, 50.4], (0, 9.2, 0), "Roof")])
    warehouse = see_through_scenery(obj("Warehouse", (x1 - 8, 0, cz), [
        renderer(shed, [M["warehouse"], M["warehouseRoof"]]), boxcol([14, 9, 50], (0, 4.5, 0))]), "Building")
    for i in range(4):
        parts.append(box([0.12, 4.2, 5], (x1 - 15.06, 2.1, z0 + 10 + i * 11), "Door"))
    # Containers and pallets along the fence.
    for i, (x, z, yaw_x) in enumerate([(x0 + 6, z1 - 4, True), (x0 + 13, z1 - 4, True), (x0 + 20, z1 - 4, True),
                                       (x0 + 6, z0 + 4, True), (x0 + 13, z0 + 4, True)]):
        slot = "Container" if i % 2 == 0 else "Container2"
        parts.append(box([6.06, 2.6, 2.44], (x, 1.3, z), slot))
        colliders.append(boxcol([6.06, 2.6, 2.44], (x, 1.3, z)))
    for i in range(6):
        x, z = x0 + 22 + (i % 3) * 1.6, z0 + 3 + (i // 3) * 1.6
        parts.append(box([1.2, 0.15, 1.0], (x, 0.075, z), "Wood"))
        parts.append(box([1.1, 0.9, 0.9], (x, 0.6, z), "Wood"))
        colliders.append(boxcol([1.2, 1.05, 1.0], (x, 0.52, z)))
    # Painted loading bays in front of the doors.
    for i in range(4):
        z = z0 + 10 + i * 11
        for dz in (-2.5, 2.5):
            parts.append(plane([14, 0.15], (x1 - 22.2, 0.012, z + dz), "Paint"))
    # Fence on the street side with a gate.
    fx = x0 + 0.6
    for (a, b) in ((z0 + 1, YARD_GATE_Z - 6), (YARD_GATE_Z + 6, z1 - 1)):
        n = int((b - a) / 2.5)
        for i in range(n + 1):
            parts.append(box([0.1, 2.0, 0.1], (fx, 1.0, a + i * (b - a) / n), "Post"))
        parts.append(box([0.04, 1.8, b - a], (fx, 0.95, (a + b) / 2), "Mesh"))
        colliders.append(boxcol([0.2, 2.0, b - a], (fx, 1.0, (a + b) / 2)))
    slots = ["Door", "Container", "Container2", "Wood", "Paint", "Post", "Mesh"]
    mesh = model("LoadingYard", slots, parts)
    mats = [M["darkMetal"], M["container"], M["containerRed"], M["wood"], M["yellowPaint"], M["metal"],
            M["darkMetal"]]
    return obj("LoadingYard", components=[renderer(mesh, mats)] + colliders, children=[warehouse,
        obj("Yard", (cx - 8, 0.006, cz), [renderer("Builtin/Plane", [M["concrete"]], cast=False)],
            scale=[(x1 - x0 - 16) / 10, 1, (z1 - z0) / 10])])


def city_markings():
    parts = []
    for z in X_STREETS:
        x = CITY_X[0]
        while x < CITY_X[1]:
            if all(abs(x - s) > STREET_HALF + 4 for s in Z_STREETS):
                parts.append(plane([3, 0.15], (x, 0.012, z), "Paint"))
            x += 6
    for x in Z_STREETS:
        z = CITY_Z[0]
        while z < CITY_Z[1]:
            if all(abs(z - s) > STREET_HALF + 4 for s in X_STREETS):
                parts.append(plane([0.15, 3], (x, 0.012, z), "Paint"))
            z += 6
    # Zebra crossings at each junction.
    for zx in X_STREETS:
        for xz in Z_STREETS:
            for side in (-1, 1):
                for i in range(-4, 5):
                    parts.append(plane([0.5, 2.4], (xz + i * 1.0, 0.013, zx + side * (STREET_HALF + 1.6)), "Paint"))
                    parts.append(plane([2.4, 0.5], (xz + side * (STREET_HALF + 1.6), 0.013, zx + i * 1.0), "Paint"))
    return model("CityMarkings", ["Paint"], parts)


def city_map_layers():
    """The city on the mini-map: its asphalt, the blocks' pavements, the rows of houses along their street sides
    (as `block_houses` lays them out) and the loading yard with its warehouse."""
    walk, depth = 3.0, 9.0
    edge = walk + depth
    pavements, houses = [], []
    for b in city_blocks():
        if b == YARD:
            continue
        x0, x1, z0, z1 = b
        pavements.append(b)
        if z0 > CITY_Z[0]:
            houses.append((x0 + edge, x1 - edge, z0 + walk, z0 + edge))
        if z1 < CITY_Z[1]:
            houses.append((x0 + edge, x1 - edge, z1 - edge, z1 - walk))
        if x0 > CITY_X[0]:
            houses.append((x0 + walk, x0 + edge, z0 + 0.5, z1 - 0.5))
        if x1 < CITY_X[1]:
            houses.append((x1 - edge, x1 - walk, z0 + 0.5, z1 - 0.5))
    x0, x1, z0, z1 = YARD
    cz = (z0 + z1) / 2
    return [(minimap.STREET, [(CITY_X[0], CITY_X[1], CITY_Z[0], CITY_Z[1])]), (minimap.PAVEMENT, pavements),
            (minimap.HOUSES, houses), (minimap.YARD, [YARD]), (minimap.SHED, [(x1 - 15, x1 - 1, cz - 25, cz + 25)])]


# The square of the city the cargo levels' map shows: the whole city with a margin of fields.
CITY_MAP = (CITY_X[0] - 2.0, (CITY_Z[0] + CITY_Z[1]) / 2 - 112.0, 224.0)


# The low concrete wall round the city and the asphalt south of it (where the open world plays its challenges):
# the streets end at it instead of running out onto the grass, and no car drives out of the world.
CITY_EDGE = (-113.0, 113.0, -108.0, 123.0)  # x0, x1, z0, z1 of the wall's middle line


def city_edge():
    x0, x1, z0, z1 = CITY_EDGE
    h, t = 1.1, 0.6
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sides = [((x1 - x0 + t, h, t), (cx, h / 2, z0)), ((x1 - x0 + t, h, t), (cx, h / 2, z1)),
             ((t, h, z1 - z0), (x0, h / 2, cz)), ((t, h, z1 - z0), (x1, h / 2, cz))]
    parts = [box(size, at, "Wall") for size, at in sides]
    return obj("CityEdge", components=[renderer(model("CityEdge", ["Wall"], parts), [M["kerb"]])] +
               [boxcol(size, at) for size, at in sides])


def city_environment():
    rng = random.Random(5)
    w, d = CITY_X[1] - CITY_X[0], CITY_Z[1] - CITY_Z[0]
    cx, cz = (CITY_X[0] + CITY_X[1]) / 2, (CITY_Z[0] + CITY_Z[1]) / 2
    children = [
        obj("Streets", (0, -0.5, 0), [boxcol([800, 1, 800])], tag="Road"),
        obj("Grass", (0, -0.02, 0), [renderer(grass_around("CityGrass", CITY_X + CITY_Z), [M["grass"]],
                                              cast=False)]),
        obj("Asphalt", (cx, 0.003, cz), [renderer("Builtin/Plane", [M["road"]], cast=False)],
            scale=[w / 10, 1, d / 10]),
        obj("Markings", (0, 0, 0), [renderer(city_markings(), [M["paint"]], cast=False)]),
    ]
    pavement_parts, pavement_cols, blocks = [], [], []
    for i, b in enumerate(city_blocks()):
        x0, x1, z0, z1 = b
        size = [x1 - x0, 0.15, z1 - z0]
        centre = ((x0 + x1) / 2, 0.075, (z0 + z1) / 2)
        if b == YARD:
            continue
        pavement_parts.append(box(size, centre, "Pavement"))
        pavement_cols.append(boxcol(size, centre))
        mesh, cols = block_houses(b, rng, i)
        walls = rng.choice([("brick", "plaster", "plasterBlue"), ("plasterPink", "brickPale", "plaster"),
                            ("plasterBlue", "brick", "plasterPink")])
        blocks.append(obj("Block_%d" % i, components=[
            renderer(mesh, building_materials(walls, "roofTiles", rng.choice(["awningRed", "awningGreen"])))] + cols))
    children.append(obj("Pavements", components=[
        renderer(model("CityPavements", ["Pavement"], pavement_parts), [M["pavement"]])] + pavement_cols,
        tag="Ground"))
    children.append(obj("Blocks", children=blocks))
    children.append(loading_yard())
    placed = []
    for z in X_STREETS:
        for x in range(-100, 101, 16):
            if all(abs(x - s) > 9 for s in Z_STREETS):
                for side in (-1, 1):
                    zz = z + side * (STREET_HALF + 1.5)
                    if x > YARD[0] and side > 0 and z == 0:
                        continue
                    if (x // 16) % 2 == 0:
                        placed.append(("tree", (x, 0.15, zz), rng.uniform(0, 360), 0.8))
                    else:
                        placed.append(("lamp", (x, 0.15, zz), 180 if side > 0 else 0, 1.0))
    for x in Z_STREETS:
        for z in range(-40, 121, 20):
            if all(abs(z - s) > 9 for s in X_STREETS):
                for side in (-1, 1):
                    if x == 60 and side > 0:
                        continue
                    placed.append(("tree", (x + side * (STREET_HALF + 1.5), 0.15, z), rng.uniform(0, 360), 0.8))
    children.append(with_lamp_managers(props.prop_rows("CityTreesAndLamps", placed)))
    looks, swappers = weather_looks([("GrassLook", "grass", ["Grass"]), ("StreetLook", "road", ["Asphalt"]),
                                     ("PavementLook", "pavement", ["Pavements"])])
    children.append(looks)
    # A shower over the west end of the main street, where the cargo runs from the west turn east towards the
    # yard; it clears again past the middle junction, before the yard.
    children.append(weather_zone("RainZone", (-40, 2, 0), [24, 6, 2 * STREET_HALF + 2], raining=True))
    children.append(weather_zone("ClearZone", (24, 2, 0), [4, 6, 2 * STREET_HALF + 2]))
    children.append(minimap.area("City", CITY_MAP, city_map_layers()))
    children.append(city_edge())
    env = obj("EuroCityEnvironment", components=[{"type": "EnvironmentMisc", "materialSwapers": swappers}],
              children=children)
    return write("Environment/EuroCityEnvironment", env)


def build():
    props.build()
    parking_environment()
    city_environment()
