"""The countryside farm and the easy-parking levels played there (9 to 16). The farm: fields of wheat, ploughed
earth and pasture behind wooden fences, a farmyard with a red barn, a machine shed, a hay barn, a silo and the
farmhouse, dirt tracks between them with mud patches and a ford through the stream, a fuel pump, cows and sheep,
a wind pump and a duck pond, and in the east field a driving-test track. The levels add what they teach: the
test's checkpoint gates (only the next one shows; the finish bay appears after the last), check posts that lift
their arm, respawn markers, running arrows, a fuel pickup, snowy and stormy weather, and a rainbow arch over the
finish. Levels are placed in the farm's coordinates."""
import math

from common import arrow, box, boxcol, cone, cyl, model, nested, obj, plane, ramp, renderer, sphere, write
from materials import M
import environments
import levels
import preview
import props
import vehicles

P = props.P
F = "Props/Farm/"
ENV = "Environment/FarmEnvironment"


def mat(name, data):
    return write("Environment/Farm/Materials/" + name, dict({"shader": "Standard"}, **data))


FM = {
    "dirt": mat("Dirt", {"color": [0.62, 0.5, 0.36, 1], "mainTexture": "Builtin/Noise", "tiling": [6, 6]}),
    "mud": mat("MudPatch", {"color": [0.3, 0.21, 0.12, 1], "mainTexture": "Builtin/Noise", "tiling": [3, 3],
                            "floats": {"_Glossiness": 0.7}}),
    "water": mat("Water", {"shader": "Transparent/Diffuse", "color": [0.25, 0.5, 0.75, 0.8],
                           "mainTexture": "Builtin/Noise", "tiling": [4, 1], "floats": {"_Glossiness": 0.95}}),
    "pond": mat("Pond", {"shader": "Transparent/Diffuse", "color": [0.2, 0.45, 0.6, 0.85],
                         "mainTexture": "Builtin/Noise", "tiling": [3, 3], "floats": {"_Glossiness": 0.95}}),
    "wheat": mat("Wheat", {"color": [0.93, 0.78, 0.35, 1], "mainTexture": "Builtin/Grass", "tiling": [10, 10]}),
    "ploughed": mat("Ploughed", {"color": [0.45, 0.32, 0.2, 1], "mainTexture": "Builtin/Noise", "tiling": [8, 8]}),
    "furrow": mat("Furrow", {"color": [0.33, 0.23, 0.14, 1]}),
    "pasture": mat("Pasture", {"color": [0.6, 0.85, 0.45, 1], "mainTexture": "Builtin/Grass", "tiling": [20, 20]}),
    "barnRed": mat("BarnRed", {"color": [0.62, 0.12, 0.09, 1], "mainTexture": "Builtin/Noise", "tiling": [2, 2]}),
    "barnTrim": mat("BarnTrim", {"color": [0.95, 0.94, 0.9, 1]}),
    "barnRoof": mat("BarnRoof", {"color": [0.28, 0.3, 0.33, 1]}),
    "barnDark": mat("BarnInside", {"color": [0.12, 0.08, 0.05, 1]}),
    "hay": mat("Hay", {"color": [0.9, 0.76, 0.38, 1], "mainTexture": "Builtin/Noise", "tiling": [2, 2]}),
    "silo": mat("Silo", {"color": [0.75, 0.77, 0.8, 1], "floats": {"_Glossiness": 0.6}}),
    "cowWhite": mat("CowWhite", {"color": [0.95, 0.94, 0.9, 1]}),
    "cowBlack": mat("CowBlack", {"color": [0.1, 0.09, 0.09, 1]}),
    "cowPink": mat("CowPink", {"color": [0.9, 0.62, 0.6, 1]}),
    "wool": mat("Wool", {"color": [0.93, 0.91, 0.85, 1], "mainTexture": "Builtin/Noise", "tiling": [2, 2]}),
    "duck": mat("Duck", {"color": [0.96, 0.96, 0.93, 1]}),
    "beak": mat("Beak", {"color": [1.0, 0.6, 0.1, 1]}),
    "pumpRed": mat("PumpRed", {"color": [0.85, 0.1, 0.08, 1], "floats": {"_Glossiness": 0.6}}),
    "pumpLight": mat("PumpLight", {"shader": "Unlit", "color": [0.2, 1.0, 0.3, 1]}),
    "fuel": mat("FuelCan", {"color": [0.9, 0.12, 0.08, 1], "floats": {"_Glossiness": 0.7},
                            "colors": {"_EmissionColor": [0.35, 0.02, 0.0, 1]}}),
    "gate": mat("CheckpointBanner", {"shader": "Unlit", "color": [1.0, 0.55, 0.05, 1]}),
    "gatePost": mat("CheckpointPost", {"color": [0.95, 0.95, 0.95, 1]}),
    "flag": mat("RespawnFlag", {"shader": "Unlit", "color": [0.15, 0.55, 1.0, 1]}),
    "chevron": mat("Chevron", {"shader": "Unlit", "color": [1.0, 0.85, 0.1, 1]}),
    "groundArrow": mat("GroundArrow", {"shader": "Unlit", "color": [0.3, 1.0, 0.45, 1], "mainTexture": "Builtin/Checker",
                                       "tiling": [1, 1]}),
    "marker": mat("MarkerPost", {"color": [1.0, 0.3, 0.2, 1]}),
    "rainbow": mat("RainbowArch", {"shader": "Unlit", "color": [1, 0, 0, 1]}),
    "snow": mat("Snowman", {"color": [0.96, 0.97, 1.0, 1], "mainTexture": "Builtin/Noise", "tiling": [2, 2]}),
    "carrot": mat("Carrot", {"color": [0.95, 0.45, 0.08, 1]}),
    "tractor": mat("TractorGreen", {"color": [0.15, 0.5, 0.2, 1], "floats": {"_Glossiness": 0.5}}),
    "houseCream": mat("HouseCream", {"color": [0.92, 0.87, 0.74, 1]}),
    "houseBlue": mat("HouseBlue", {"color": [0.6, 0.72, 0.82, 1]}),
    "houseRose": mat("HouseRose", {"color": [0.88, 0.68, 0.62, 1]}),
    "blade": mat("WindBlade", {"color": [0.85, 0.86, 0.88, 1], "floats": {"_Glossiness": 0.5}}),
}
SNOWY = {
    "dirt": mat("DirtSnowy", {"color": [0.9, 0.9, 0.95, 1], "mainTexture": "Builtin/Noise", "tiling": [6, 6]}),
    "wheat": mat("WheatSnowy", {"color": [0.95, 0.95, 1.0, 1], "mainTexture": "Builtin/Noise", "tiling": [10, 10]}),
    "ploughed": mat("PloughedSnowy", {"color": [0.86, 0.87, 0.92, 1], "mainTexture": "Builtin/Noise",
                                      "tiling": [8, 8]}),
    "pasture": mat("PastureSnowy", {"color": [0.93, 0.95, 1.0, 1], "mainTexture": "Builtin/Noise",
                                    "tiling": [20, 20]}),
}

# ---------------------------------------------------------------- layout (shared with the levels)
LANE_HALF = 3.5
MAIN_X = 0.0                      # the farm lane runs north along x = 0 from the road to the yard
CROSS_Z = -20.0                   # the cross track runs east-west along z = -20
WEST_X = -45.0                    # the west track runs north from the cross track to the hay barn
YARD = (-26.0, 40.0, 30.0, 62.0)  # x0, x1, z0, z1 of the farmyard's gravel
STREAM_Z = -2.0                   # the stream runs along x; the lane fords it
BARN_BAY = (MAIN_X, 40.5)         # in front of the red barn's doors, at the top of the lane
SHED_BAYS = [(14.0, 42.0), (20.0, 42.0), (26.0, 42.0)]  # in front of the machine shed's three open bays
HAY_BAY = (WEST_X, 27.0)          # in the sheep pen's gate, before the hay barn
PUMPS = [(MAIN_X - 5.0, -11.0), (WEST_X - 5.5, -8.0)]  # fuel pumps beside the lane and the west track
YARD_TURN_Z = 28.0                # where a way to the shed leaves the lane
# The driving-test track: a loop in the east field, its four straights' centrelines.
TRACK = (24.0, 56.0, -64.0, -32.0)  # x0, x1, z0, z1
TRACK_GATE_X = 40.0               # the track's way in from the cross track, along x = 40
MUD = [((MAIN_X, -42.0), (6.5, 12.0)), ((28.0, CROSS_Z), (12.0, 6.5)), ((WEST_X, 2.0), (6.5, 10.0))]
FORD = ((MAIN_X, STREAM_Z), (7.5, 5.0))


def tracks():
    """The dirt tracks as (centre, size) rectangles: lane, cross track, west track, the yard's gravel, the
    test track's four straights and its way in."""
    x0, x1, z0, z1 = TRACK
    w = 2 * LANE_HALF
    return [((MAIN_X, -25.0), (w, 110.0)), ((5.0, CROSS_Z), (110.0, w)), ((WEST_X, 3.0), (w, 53.0)),
            ((TRACK_GATE_X, (CROSS_Z + z1) / 2), (w, z1 - CROSS_Z + w)),
            (((x0 + x1) / 2, z0), (x1 - x0 + w, w)), (((x0 + x1) / 2, z1), (x1 - x0 + w, w)),
            ((x0, (z0 + z1) / 2), (w, z1 - z0 + w)), ((x1, (z0 + z1) / 2), (w, z1 - z0 + w))]


# ---------------------------------------------------------------- environment pieces
def flat(name, mesh_name, material, rects, y, tag=None):
    parts = [plane(list(size), (c[0], y, c[1]), "S") for c, size in rects]
    return obj(name, components=[renderer(model(mesh_name, ["S"], parts), [material], cast=False)], tag=tag)


def fence_parts(a, b, parts, colliders):
    """A wooden post-and-rail fence from a to b (x, z)."""
    length = math.dist(a, b)
    n = max(1, int(length / 2.5))
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    for i in range(n + 1):
        t = i / n
        parts.append(box([0.14, 1.2, 0.14], (a[0] + (b[0] - a[0]) * t, 0.6, a[1] + (b[1] - a[1]) * t), "Post"))
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    for y in (0.5, 1.0):
        parts.append(box([0.06, 0.12, length], (mid[0], y, mid[1]), "Rail", rotation=[0, yaw, 0]))
    along_x = abs(b[0] - a[0]) > abs(b[1] - a[1])
    size = [length, 1.2, 0.25] if along_x else [0.25, 1.2, length]
    colliders.append(boxcol(size, (mid[0], 0.6, mid[1])))


def fenced(x0, x1, z0, z1, gaps=()):
    """The four sides of a paddock; `gaps` are (side, from, to) openings ("s", "n", "w", "e")."""
    sides = {"s": ((x0, z0), (x1, z0)), "n": ((x0, z1), (x1, z1)), "w": ((x0, z0), (x0, z1)),
             "e": ((x1, z0), (x1, z1))}
    out = []
    for side, (a, b) in sides.items():
        cuts = sorted((f, t) for s, f, t in gaps if s == side)
        along_x = side in "sn"
        lo, hi = (a[0], b[0]) if along_x else (a[1], b[1])
        start = lo
        for f, t in cuts + [(hi, hi)]:
            if f - start > 0.5:
                out.append(((start, a[1]), (f, a[1])) if along_x else ((a[0], start), (a[0], f)))
            start = t
    return out


FIELDS = {  # name: (material key, x0, x1, z0, z1)
    "Wheat": ("wheat", -40.0, -6.0, 4.0, 24.0),
    "Ploughed": ("ploughed", -62.0, -6.0, -70.0, -26.0),
    "Pasture": ("pasture", 6.0, 30.0, 6.0, 24.0),
    "EastMeadow": ("pasture", 34.0, 62.0, 6.0, 24.0),
    "SouthWheat": ("wheat", 6.0, 18.0, -70.0, -26.0),
}


def fields():
    out = []
    furrows = []
    for name, (key, x0, x1, z0, z1) in FIELDS.items():
        out.append(obj(name, ((x0 + x1) / 2, 0.008, (z0 + z1) / 2), [renderer("Builtin/Plane", [FM[key]], cast=False)],
                       scale=[(x1 - x0) / 10, 1, (z1 - z0) / 10]))
    _, x0, x1, z0, z1 = FIELDS["Ploughed"]
    for k in range(int((x1 - x0) / 2)):
        furrows.append(plane([0.5, z1 - z0 - 1], (x0 + 1 + k * 2, 0.012, (z0 + z1) / 2), "S"))
    out.append(obj("Furrows", components=[renderer(model("FarmFurrows", ["S"], furrows), [FM["furrow"]], cast=False)]))
    return obj("Fields", children=out)


def fences():
    """The paddocks' and fields' fences, open where a track goes in."""
    runs = []
    runs += fenced(6.0, 30.0, 6.0, 24.0)                              # the cows' pasture by the lane
    runs += fenced(34.0, 62.0, 6.0, 24.0)
    runs += fenced(-40.0, -6.0, 4.0, 24.0)                            # the wheat
    runs += fenced(-56.0, -34.0, 26.5, 44.0, [("s", WEST_X - 4.5, WEST_X + 4.5)])  # the sheep pen round the hay barn
    parts, colliders = [], []
    for a, b in runs:
        fence_parts(a, b, parts, colliders)
    mesh = model("FarmFences", ["Post", "Rail"], parts)
    return obj("Fences", components=[renderer(mesh, [M["post"], M["wood"]])] + colliders)


def barn_parts(w, h, d, at, door_w, open_front=False):
    """A gambrel-roofed barn: walls, the two roof pitches, white trim and big doors on its -z face."""
    ox, oz = at
    parts = [box([w, h, d], (ox, h / 2, oz), "Walls")] if not open_front else [
        box([w, h, 0.3], (ox, h / 2, oz + d / 2), "Walls"), box([0.3, h, d], (ox - w / 2, h / 2, oz), "Walls"),
        box([0.3, h, d], (ox + w / 2, h / 2, oz), "Walls"), box([w, 0.2, d], (ox, 0.1, oz), "Inside")]
    parts += [ramp([w + 0.4, 2.6, d / 2 + 0.2], (ox, h, oz - d / 4 - 0.05), "Roof"),
              ramp([w + 0.4, 2.6, d / 2 + 0.2], (ox, h, oz + d / 4 + 0.05), "Roof", rotation=[0, 180, 0])]
    front = oz - d / 2 - 0.04
    if not open_front:
        parts += [box([door_w, h * 0.8, 0.1], (ox, h * 0.4, front), "Inside"),
                  box([door_w + 0.4, 0.3, 0.14], (ox, h * 0.8 + 0.15, front - 0.02), "Trim"),
                  box([0.2, h * 0.8, 0.14], (ox - door_w / 2, h * 0.4, front - 0.02), "Trim"),
                  box([0.2, h * 0.8, 0.14], (ox + door_w / 2, h * 0.4, front - 0.02), "Trim"),
                  box([0.14, h * 0.8 * 1.2, 0.12], (ox - door_w / 4, h * 0.4, front - 0.05), "Trim",
                      rotation=[0, 0, 33]),
                  box([0.14, h * 0.8 * 1.2, 0.12], (ox + door_w / 4, h * 0.4, front - 0.05), "Trim",
                      rotation=[0, 0, -33])]
        parts.append(box([1.6, 1.2, 0.1], (ox, h + 1.0, front + 0.05), "Trim"))  # the hay loft's door
    else:
        for x in (-w / 6, w / 6):
            parts.append(box([0.3, h, 0.3], (ox + x, h / 2, front + 0.2), "Trim"))
    return parts


def buildings():
    """The red barn and the machine shed on the yard's north side, the silo beside them, the hay barn in the
    sheep pen and the farmhouse east of the lane. One model, one collider per building."""
    parts, colliders = [], []
    specs = [(18.0, 8.0, 14.0, (BARN_BAY[0], 54.0), 7.0, False),
             (18.0, 5.0, 10.0, (SHED_BAYS[1][0], 52.0), 0, True),
             (12.0, 5.5, 9.0, (WEST_X, 36.0), 5.0, False)]
    for w, h, d, at, door, open_front in specs:
        parts += barn_parts(w, h, d, at, door, open_front)
        if open_front:
            for dx in (-w / 2, w / 2):
                colliders.append(boxcol([0.3, h, d], (at[0] + dx, h / 2, at[1])))
            colliders.append(boxcol([w, h, 0.3], (at[0], h / 2, at[1] + d / 2)))
        else:
            colliders.append(boxcol([w, h, d], (at[0], h / 2, at[1])))
    parts += [cyl(3.0, 14.0, (35.0, 7.0, 56.0), "Silo", 20), cone(3.2, 2.2, (35.0, 15.1, 56.0), "Roof", 20)]
    colliders.append(boxcol([6.0, 16.0, 6.0], (35.0, 8.0, 56.0)))
    # Hay bales stacked by the barn.
    for i, (x, z, y) in enumerate([(-11, 47, 0.6), (-11, 49.6, 0.6), (-11, 48.3, 1.8)]):
        parts.append(cyl(0.9, 1.3, (x, y, z), "Hay", 14, rotation=[0, 0, 90]))
    colliders.append(boxcol([1.4, 2.6, 4.4], (-11, 1.3, 48.3)))
    mesh = model("FarmBuildings", ["Walls", "Roof", "Trim", "Inside", "Silo", "Hay"], parts)
    return obj("Buildings", components=[renderer(mesh, [FM["barnRed"], FM["barnRoof"], FM["barnTrim"], FM["barnDark"],
                                                        FM["silo"], FM["hay"]])] + colliders)


def farmhouse():
    """The farmhouse by the lane, its walls painted in one of a few colours picked afresh each visit."""
    w, h, d = 12.0, 6.0, 9.0
    x, z = 22.0, -10.5
    parts = environments.building_parts((w, h, d), "Walls", (0, 0, 0), pitched=True)
    mesh = model("Farmhouse", environments.BUILDING_SLOTS, environments.fill_slots(parts))
    mats = [FM["houseCream"], M["plaster"], M["brickPale"], M["roofTiles"], M["window"], M["shopFront"],
            M["awningGreen"], M["door"]]
    return obj("Farmhouse", (x, 0, z), [
        renderer(mesh, mats), boxcol([w + 0.3, h, d + 0.3], (0, h / 2, 0)),
        {"type": "RandomTextureSwaper", "useChangeMaterials": True,
         "materials": [FM["houseCream"], FM["houseBlue"], FM["houseRose"]]}])


def water():
    """The stream across the farm (the lane fords it), its ford a water patch, and the duck pond."""
    ford_c, ford_s = FORD
    stream = obj("Stream", (0, 0.02, STREAM_Z), [renderer("Builtin/Plane", [FM["water"]], cast=False),
                                                 {"type": "WaterBehaviour", "scrollSpeed": 0.15}],
                 scale=[12.4, 1, 0.45])
    ford = obj("Ford", (ford_c[0], 0.5, ford_c[1]), [boxcol([ford_s[0], 1.0, ford_s[1]], trigger=True)],
               tag="WaterPatch")
    pond = obj("Pond", (-30.0, 0.02, -55.0), [renderer("Builtin/Plane", [FM["pond"]], cast=False),
                                             {"type": "WaterBehaviour", "scrollSpeed": 0.05}], scale=[1.6, 1, 1.0])
    # A car that drives into the pond is fished out: a second later it stands at its last saved point again
    # (the level's start, or the last respawn flag it passed).
    pond_respawn = obj("PondRespawn", (-30.0, 0.6, -55.0), [boxcol([15.0, 1.2, 9.0], trigger=True),
                                                             {"type": "RespawnCollider", "counter": 0}])
    duck_mesh = model("Duck", ["Body", "Beak"], [sphere(0.22, (0, 0.15, 0), "Body", 8, 5, [1, 0.8, 1.4]),
                                                sphere(0.12, (0, 0.38, 0.22), "Body", 7, 4),
                                                box([0.06, 0.05, 0.12], (0, 0.36, 0.36), "Beak")])
    ducks = [obj("Duck_%d" % i, (x, 0.0, z), [renderer(duck_mesh, [FM["duck"], FM["beak"]]),
                                             {"type": "Oscillation", "movementVector": list(mv), "period": per}],
                 rotation=[0, yaw, 0])
             for i, (x, z, yaw, mv, per) in enumerate([(-33, -56, 60, (2.5, 0.05, 0.6), 7.0),
                                                       (-28, -53, -120, (-1.8, 0.05, -0.8), 5.5),
                                                       (-26, -57, 200, (0.5, 0.04, 1.5), 6.0)])]
    return obj("Water", children=[stream, ford, pond, pond_respawn] + ducks)


def mud_patches():
    """Mud on the tracks: a dark wet patch with a trigger, and its own splatter that flies while a car churns
    through it."""
    out = []
    for i, ((x, z), (w, d)) in enumerate(MUD):
        splash = obj("Splatter", (0, 0.2, 0), [{"type": "ParticleSystem", "preset": "MudSpray", "shapeRadius": 1.5}],
                     rotation=[-90, 0, 0], active=False)
        out.append(obj("Mud_%d" % i, (x, 0.011, z), [
            renderer(model("MudPatch_%d" % i, ["S"], [plane([w, d], (0, 0, 0), "S")]), [FM["mud"]], cast=False),
            boxcol([w - 0.5, 1.2, d - 0.5], (0, 0.6, 0), trigger=True),
            {"type": "MudBehaviour", "mudParticles": "Mud/Mud_%d/Splatter" % i}], tag="MudPatch", children=[splash]))
    return obj("Mud", children=out)


def cow(name, at, yaw, calls=False):
    """A black-and-white cow built of boxes; it lowers its head to graze now and then; the one by the lane
    moos when a car comes near."""
    body = model("Cow", ["White", "Black", "Pink"], [
        box([0.9, 0.8, 1.9], (0, 1.05, 0), "White"), box([0.92, 0.5, 0.6], (0.02, 1.2, 0.3), "Black"),
        box([0.6, 0.4, 0.5], (-0.2, 1.1, -0.5), "Black"),
        box([0.18, 0.7, 0.18], (-0.3, 0.35, 0.75), "White"), box([0.18, 0.7, 0.18], (0.3, 0.35, 0.75), "White"),
        box([0.18, 0.7, 0.18], (-0.3, 0.35, -0.75), "Black"), box([0.18, 0.7, 0.18], (0.3, 0.35, -0.75), "White"),
        box([0.3, 0.2, 0.3], (0, 0.6, -0.2), "Pink")])
    head = model("CowHead", ["White", "Black", "Pink"], [
        box([0.45, 0.45, 0.6], (0, 0, 0.3), "White"), box([0.4, 0.25, 0.2], (0, -0.1, 0.65), "Pink"),
        box([0.7, 0.12, 0.12], (0, 0.22, 0.1), "Black")])
    mats = [FM["cowWhite"], FM["cowBlack"], FM["cowPink"]]
    components = [renderer(body, mats), boxcol([0.9, 1.4, 1.9], (0, 0.7, 0)),
                  {"type": "Animator", "controller": GRAZE}, {"type": "PlayRandomAnimation", "animationTime": 6,
                                                               "totalAnimations": 2}]
    if calls:
        components.append({"type": "AnimalSoundController", "distance": 9, "audioClip": "Moo"})
    return obj(name, at, components, rotation=[0, yaw, 0],
               children=[obj("Head", (0, 1.35, 0.95), [renderer(head, mats)])])


def sheep(name, at, yaw):
    mesh = model("Sheep", ["Wool", "Face"], [
        sphere(0.5, (0, 0.75, 0), "Wool", 9, 6, [1, 0.9, 1.5]), box([0.3, 0.32, 0.36], (0, 0.95, 0.7), "Face"),
        box([0.1, 0.5, 0.1], (-0.2, 0.25, 0.4), "Face"), box([0.1, 0.5, 0.1], (0.2, 0.25, 0.4), "Face"),
        box([0.1, 0.5, 0.1], (-0.2, 0.25, -0.4), "Face"), box([0.1, 0.5, 0.1], (0.2, 0.25, -0.4), "Face")])
    return obj(name, at, [renderer(mesh, [FM["wool"], FM["cowBlack"]]), boxcol([0.8, 1.1, 1.4], (0, 0.55, 0))],
               rotation=[0, yaw, 0])


GRAZE = None


def graze_controller():
    """The cows' controller: at ease, or (on the "exercise" trigger) grazing, head down for a while, or a look
    round, picked by "exerciseIndex"."""
    def clip(name, keys, seconds):
        return write("Environment/Farm/Animations/" + name, {"length": seconds, "loop": False, "curves": [
            {"path": "Head", "property": "rotation", "keys": keys}]})
    idle = write("Environment/Farm/Animations/CowIdle", {"length": 0.1, "loop": True, "curves": [
        {"path": "Head", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]})
    graze = clip("CowGraze", [[0, [0, 0, 0]], [0.8, [45, 0, 0]], [3.2, [45, 0, 0]], [4.0, [0, 0, 0]]], 4.0)
    look = clip("CowLook", [[0, [0, 0, 0]], [0.6, [-10, 35, 0]], [1.8, [-10, 35, 0]], [2.4, [0, 0, 0]]], 2.4)
    return write("Environment/Farm/Animations/Cow", {
        "parameters": [{"name": "exercise", "type": "trigger"}, {"name": "exerciseIndex", "type": "int"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle}, {"name": "Graze", "clip": graze}, {"name": "Look", "clip": look}],
        "transitions": [
            {"from": "Idle", "to": "Graze", "conditions": [{"parameter": "exercise"},
                                                            {"parameter": "exerciseIndex", "mode": "equals",
                                                             "threshold": 0}]},
            {"from": "Idle", "to": "Look", "conditions": [{"parameter": "exercise"},
                                                           {"parameter": "exerciseIndex", "mode": "equals",
                                                            "threshold": 1}]},
            {"from": "Graze", "to": "Idle", "hasExitTime": True, "exitTime": 1},
            {"from": "Look", "to": "Idle", "hasExitTime": True, "exitTime": 1}]})


def animals():
    cows = [cow("Cow_0", (8.2, 0, 14.0), 200, calls=True), cow("Cow_1", (16.0, 0, 20.0), 80),
            cow("Cow_2", (24.0, 0, 11.0), 300), cow("Cow_3", (44.0, 0, 16.0), 20), cow("Cow_4", (54.0, 0, 21.0), 140)]
    flock = [sheep("Sheep_%d" % i, (x, 0, z), yaw) for i, (x, z, yaw) in enumerate(
        [(-53, 30, 40), (-51.5, 41.5, 190), (-37, 41, 260), (-36.5, 30.5, 120), (-54, 36, 90)])]
    return obj("Animals", children=cows + flock)


def wind_pump():
    """A wind pump in the wheat: a lattice tower and its wheel of blades turning in the breeze."""
    tower = model("WindPumpTower", ["Metal"], [
        box([0.12, 9.0, 0.12], (x, 4.5, z), "Metal", rotation=[rz, 0, rx])
        for x, z, rx, rz in [(-0.6, -0.6, -4, 4), (0.6, -0.6, 4, 4), (-0.6, 0.6, -4, -4), (0.6, 0.6, 4, -4)]] + [
        box([1.4, 0.1, 1.4], (0, 3.0, 0), "Metal"), box([0.4, 0.4, 1.6], (0, 9.1, 0.2), "Metal")])
    blades = model("WindPumpWheel", ["Blade"], [
        box([0.35, 1.9, 0.04], (1.0 * math.sin(math.radians(a)), 1.0 * math.cos(math.radians(a)), 0), "Blade",
            rotation=[0, 20, -a]) for a in range(0, 360, 30)] + [cyl(0.25, 0.2, (0, 0, 0), "Blade", 10,
                                                                      rotation=[90, 0, 0])])
    wheel = obj("Wheel", (0, 9.1, -0.7), [renderer(blades, [FM["blade"]]),
                                         {"type": "rotateAnyObj", "speed": 60, "zz": True, "forword": True}])
    return obj("WindPump", (-22.0, 0, 16.0), [renderer(tower, [M["darkMetal"]]), boxcol([1.6, 9, 1.6], (0, 4.5, 0))],
               rotation=[0, 30, 0], children=[wheel])


def fuel_pump(name, at):
    """A farm fuel pump beside a track: a red cabinet with a hose and a light on top that pulses green."""
    mesh = model("FuelPump", ["Red", "Metal", "Trim"], [
        box([0.9, 1.9, 0.6], (0, 0.95, 0), "Red"), box([1.0, 0.2, 0.7], (0, 1.95, 0), "Trim"),
        box([0.6, 0.4, 0.05], (0, 1.4, 0.32), "Trim"), box([1.4, 0.15, 1.0], (0, 0.075, 0), "Metal"),
        cyl(0.05, 1.0, (0.5, 1.0, 0.2), "Metal", 6)])
    light = obj("Light", (0, 2.2, 0), [renderer(model("FuelPumpLight", ["L"], [sphere(0.16, (0, 0, 0), "L", 8, 5)]),
                                               [FM["pumpLight"]], cast=False),
                                      {"type": "LerpColors", "newColor": [0.05, 0.3, 0.08, 1], "duration": 1.0}])
    return obj(name, (at[0], 0, at[1]), [renderer(mesh, [FM["pumpRed"], M["metal"], FM["barnTrim"]]),
                                         boxcol([1.0, 2.0, 0.7], (0, 1.0, 0))], rotation=[0, 90, 0], children=[light])


TRACTOR = (-55.0, -36.0, 16.0)  # x and z where the tractor's run starts, and how far east it goes
TRACTOR_MUD = ((-47.0, -36.0), (7.0, 6.0))  # the wet patch in the middle of its run


def tractor():
    """A tractor working the ploughed field: it runs east and back along its furrow through a wet patch, and each
    wheel that is in the mud throws mud, leaves a trail and comes out coated (one wheel at a time as it goes in and
    out). It runs on rails of its own, away from every track."""
    body = model("Tractor", ["Paint", "Dark", "Glass"], [
        box([1.3, 0.9, 3.0], (0, 1.2, 0.2), "Paint"), box([1.2, 0.5, 1.0], (0, 1.0, 1.7), "Paint"),
        box([1.3, 1.3, 1.3], (0, 2.25, -0.6), "Glass"), box([1.45, 0.12, 1.45], (0, 2.95, -0.6), "Paint"),
        box([1.9, 0.1, 0.9], (0, 1.75, -0.6), "Dark"), cyl(0.08, 1.0, (0.35, 2.2, 1.4), "Dark", 6)])
    big = model("TractorWheelBig", ["Tyre", "Rim"], [cyl(0.85, 0.55, (0, 0, 0), "Tyre", 14, rotation=[0, 0, 90]),
                                                     cyl(0.45, 0.57, (0, 0, 0), "Rim", 10, rotation=[0, 0, 90])])
    small = model("TractorWheelSmall", ["Tyre", "Rim"], [cyl(0.5, 0.35, (0, 0, 0), "Tyre", 12, rotation=[0, 0, 90]),
                                                         cyl(0.25, 0.37, (0, 0, 0), "Rim", 8, rotation=[0, 0, 90])])
    coat_big = model("TractorMudBig", ["Mud"], [cyl(0.87, 0.57, (0, -0.1, 0), "Mud", 14, rotation=[0, 0, 90])])
    coat_small = model("TractorMudSmall", ["Mud"], [cyl(0.52, 0.37, (0, -0.05, 0), "Mud", 12, rotation=[0, 0, 90])])

    at = "Field/Tractor/"  # the environment names its parts from its root

    def wheel(name, x, z, radius, mesh, coat):
        return obj(name, (x, radius, z), [
            renderer(mesh, [M["tyre"], M["rim"]]), {"type": "SphereCollider", "radius": radius, "isTrigger": True},
            {"type": "WheelBehaviour", "wheelTrailRenderer": at + name + "/Trail", "mudParticle": at + name + "/Spray",
             "tyreMuds": [at + name + "/Coat"]}], children=[
            obj("Coat", components=[renderer(coat, [FM["mud"]], cast=False)], active=False),
            obj("Spray", (0, 0.1, -radius), [{"type": "ParticleSystem", "preset": "MudSpray"}],
                rotation=[-25, 180, 0], active=False),
            obj("Trail", (0, -radius + 0.03, 0), [{"type": "TrailRenderer", "time": 4, "startWidth": 0.5,
                                                    "endWidth": 0.4, "minVertexDistance": 0.2,
                                                    "startColor": [0.3, 0.2, 0.1, 0.8],
                                                    "endColor": [0.3, 0.2, 0.1, 0], "emitting": False,
                                                    "material": M["mudTrail"]}])])

    x, z, run = TRACTOR
    wheels = [wheel("Wheel_RL", -0.95, -0.8, 0.85, big, coat_big), wheel("Wheel_RR", 0.95, -0.8, 0.85, big, coat_big),
              wheel("Wheel_FL", -0.8, 1.6, 0.5, small, coat_small), wheel("Wheel_FR", 0.8, 1.6, 0.5, small, coat_small)]
    (mx, mz), (mw, md) = TRACTOR_MUD
    mud = obj("TractorMud", (mx, 0.013, mz), [
        renderer(model("TractorMudPatch", ["S"], [plane([mw, md], (0, 0, 0), "S")]), [FM["mud"]], cast=False),
        boxcol([mw - 0.5, 1.2, md - 0.5], (0, 0.6, 0), trigger=True)], tag="MudPatch")
    machine = obj("Tractor", (x, 0, z), [
        renderer(body, [FM["tractor"], M["darkMetal"], M["glass"]]),
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "Oscillation", "movementVector": [run, 0, 0], "period": 24.0}], rotation=[0, 90, 0],
        children=wheels)
    return obj("Field", children=[mud, machine])


def trees():
    placed = []
    for i in range(16):
        placed.append(("tree", (-70 + i * 9.0, 0, 72), i * 47 % 360, 1.1))
    for i in range(10):
        placed.append(("tree", (-72, 0, -60 + i * 12.0), i * 31 % 360, 1.0))
        placed.append(("tree", (72, 0, -60 + i * 12.0), i * 53 % 360, 1.0))
    for i in range(12):
        placed.append(("pine", (-90 + i * 15.0, 0, -86), 0, 1.3 + (i % 3) * 0.2))
    placed += [("tree", (-4.8, 0, y), 0, 0.9) for y in (-60, -35)] + [("tree", (4.8, 0, y), 0, 0.9) for y in (-50, -28)]
    return props.prop_rows("FarmTrees", placed)


def farm_environment():
    global GRAZE
    GRAZE = graze_controller()
    yx0, yx1, yz0, yz1 = YARD
    children = [
        obj("Ground", (0, -0.5, 0), [boxcol([800, 1, 800])], tag="Ground"),
        obj("Grass", (0, -0.01, 0), [renderer("Builtin/Plane", [M["grass"]], cast=False)], scale=[60, 1, 60]),
        fields(),
        flat("Tracks", "FarmTracks", FM["dirt"], tracks(), 0.004),
        obj("Yard", ((yx0 + yx1) / 2, 0.006, (yz0 + yz1) / 2), [renderer("Builtin/Plane", [FM["dirt"]], cast=False)],
            scale=[(yx1 - yx0) / 10, 1, (yz1 - yz0) / 10]),
        fences(), buildings(), farmhouse(), water(), mud_patches(), animals(), wind_pump(), trees(), tractor(),
    ] + [fuel_pump("FuelPump_%d" % i, at) for i, at in enumerate(PUMPS)]
    looks = [obj(name, components=[{"type": "MaterialSwaper", "environmentRenderers": paths,
                                    "defaultMaterial": FM[key], "snowyMaterial": SNOWY[key]}])
             for name, key, paths in [("TrackLook", "dirt", ["Tracks", "Yard"]),
                                      ("WheatLook", "wheat", ["Fields/Wheat", "Fields/SouthWheat"]),
                                      ("PloughedLook", "ploughed", ["Fields/Ploughed", "Fields/Furrows"]),
                                      ("PastureLook", "pasture", ["Fields/Pasture", "Fields/EastMeadow"])]]
    # The grass and the trees' leaves swap as in the other environments.
    weather, paths = environments.weather_looks([("GrassLook", "grass", ["Grass"])])
    weather["children"] += looks
    children.append(weather)
    env = obj("FarmEnvironment", components=[{"type": "EnvironmentMisc",
                                              "materialSwapers": paths + ["Weather/" + o["name"] for o in looks]}],
              children=children)
    return write(ENV, env)


# ---------------------------------------------------------------- props the levels place
def level_props():
    """The farm levels' own pieces: the fuel can pickup, the rainbow arch over a finish."""
    can = model("FuelCan", ["Can", "Cap"], [box([0.5, 0.65, 0.25], (0, 0, 0), "Can"),
                                           cyl(0.06, 0.12, (0.15, 0.38, 0), "Cap", 8),
                                           box([0.3, 0.06, 0.06], (-0.05, 0.36, 0), "Cap")])
    write(F + "FuelCan", obj("FuelCan", (0, props.PICKUP_HEIGHT, 0), [
        renderer(can, [FM["fuel"], M["darkMetal"]], receive=False),
        {"type": "SphereCollider", "radius": 1.4, "isTrigger": True},
        {"type": "ReFuelVehicle", "fuelAmount": 40},
        {"type": "rotateAnyObj", "speed": 90, "yy": True, "reverse": True}], children=[
        obj("Sparkle", components=[{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 0.7,
                                    "rateOverTime": 12}])]))
    r, n = 6.0, 14
    parts = []
    for k in range(n + 1):
        a = math.radians(180 * k / n)
        parts.append(box([1.5, 0.6, 0.3], (r * math.cos(a), r * math.sin(a), 0), "Arch",
                         rotation=[0, 0, math.degrees(a) + 90]))
    # Driving in under the arch rings the finish's chime (an effect: it follows the effects volume and mute).
    chime = obj("Chime", (0, 1.5, 0), [
        boxcol([2 * r - 1, 3, 2], trigger=True),
        {"type": "AudioSource", "clip": "Audio/Star", "playOnAwake": False, "volume": 0.8},
        {"type": "PlaySound"},
        {"type": "CustomEvents", "TriggerTagToDetect": "Player",
         "OnTriggerEnterEvent": [{"target": "Chime", "method": "PlayAudio", "args": [], "component": "PlaySound"}]}])
    write(F + "RainbowArch", obj("RainbowArch", components=[
        renderer(model("RainbowArch", ["Arch"], parts), [FM["rainbow"]], cast=False), {"type": "Rainbow"}],
        children=[chime]))
    # A snowman on a snowy track: no obstacle; a car drives through it and knocks it apart (each of the car's
    # body boxes that comes into its volume takes 60 of its 100, and it goes below 1).
    snowman = model("Snowman", ["Snow", "Coal", "Carrot"], [
        sphere(0.75, (0, 0.7, 0), "Snow", 10, 7), sphere(0.5, (0, 1.75, 0), "Snow", 10, 7),
        sphere(0.34, (0, 2.45, 0), "Snow", 9, 6), cyl(0.06, 0.35, (0, 2.45, 0.42), "Carrot", 6, rotation=[90, 0, 0]),
        box([0.08, 0.08, 0.05], (-0.12, 2.55, 0.3), "Coal"), box([0.08, 0.08, 0.05], (0.12, 2.55, 0.3), "Coal"),
        box([0.09, 0.09, 0.05], (0, 1.85, 0.48), "Coal"), box([0.09, 0.09, 0.05], (0, 1.6, 0.5), "Coal")])
    write(F + "Snowman", obj("Snowman", components=[
        renderer(snowman, [FM["snow"], M["darkMetal"], FM["carrot"]]),
        boxcol([2.4, 2.0, 2.4], (0, 1.0, 0), trigger=True),
        {"type": "HealthSystem", "_maxHealth": 100},
        {"type": "CustomEvents", "TriggerTagToDetect": "Player",
         "OnTriggerEnterEvent": [{"target": "", "method": "Damage", "args": [60], "component": "HealthSystem"}]}]))


def course_models():
    gate = model("CheckpointGate", ["Post", "Banner"], [
        box([0.25, 3.4, 0.25], (-4.6, 1.7, 0), "Post"), box([0.25, 3.4, 0.25], (4.6, 1.7, 0), "Post"),
        box([9.4, 0.7, 0.1], (0, 3.3, 0), "Banner"),
        box([0.4, 0.4, 0.12], (-4.6, 3.45, 0), "Banner"), box([0.4, 0.4, 0.12], (4.6, 3.45, 0), "Banner")])
    flag = model("RespawnFlag", ["Pole", "Flag"], [cyl(0.05, 2.2, (0, 1.1, 0), "Pole", 6),
                                                 box([0.02, 0.5, 0.8], (0, 1.9, 0.4), "Flag")])
    post = model("CheckPostPost", ["Red", "White"], [box([0.4, 1.1, 0.4], (0, 0.55, 0), "Red"),
                                                   box([0.42, 0.12, 0.42], (0, 0.7, 0), "White")])
    boom = model("CheckPostBoom", ["Red", "White"], [
        box([0.5, 0.12, 0.08], (0.3 + 0.25 + i * 0.5, 0, 0), "Red" if i % 2 == 0 else "White") for i in range(12)])
    chevron = model("Chevron", ["C"], [box([0.25, 1.4, 0.08], (-0.4, 0, 0), "C", rotation=[0, 0, 35]),
                                       box([0.25, 1.4, 0.08], (0.4, 0, 0), "C", rotation=[0, 0, -35])])
    ground = model("GroundArrow", ["A"], arrow(0, 0, 0, "A", 0.02, 5.0, 1.2))
    marker = model("MarkerPost", ["M"], [cyl(0.12, 1.3, (0, 0.65, 0), "M", 8), sphere(0.2, (0, 1.35, 0), "M", 8, 5)])
    return dict(gate=gate, flag=flag, post=post, boom=boom, chevron=chevron, ground=ground, marker=marker)


def check_post_controller():
    """The check post's arm: "Raise" lifts it in a second (with the engine's roar as the car passes), "Lower"
    brings it down again."""
    def clip(name, frm, to, seconds, events=()):
        data = {"length": seconds, "loop": False, "curves": [
            {"path": "Boom", "property": "rotation", "keys": [[0, frm], [seconds, to]]}]}
        if events:
            data["events"] = list(events)
        return write("Environment/Farm/Animations/" + name, data)
    up = [0, 0, 80]
    down = write("Environment/Farm/Animations/CheckPostDown", {"length": 0.1, "loop": True, "curves": [
        {"path": "Boom", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]})
    raise_ = clip("CheckPostRaise", [0, 0, 0], up, 1.0, [{"time": 0.1, "function": "PlayAnimationSound"}])
    lower = clip("CheckPostLower", up, [0, 0, 0], 1.5)
    return write("Environment/Farm/Animations/CheckPost", {
        "defaultState": "Down",
        "states": [{"name": "Down", "clip": down}, {"name": "Raise", "clip": raise_}, {"name": "Lower", "clip": lower}],
        "transitions": [{"from": "Lower", "to": "Down", "hasExitTime": True, "exitTime": 1}]})


# ---------------------------------------------------------------- level pieces
def course(name, gates, meshes, finish_path, respawns=()):
    """A driving test: a chain of checkpoint gates (x, z, yaw), only the next one showing, the last revealing
    the finish (`finish_path`, an object of the level); and respawn markers (x, z, yaw) where a reset puts the
    car back on the track."""
    children = []
    for i, (x, z, yaw) in enumerate(gates):
        last = i == len(gates) - 1
        c = {"type": "Checkpoint", "checkPointManager": name, "isFinalCheckpoint": last}
        if not last:
            c["nextCheckpoint"] = "%s/Gate_%d" % (name, i + 1)
        children.append(obj("Gate_%d" % i, (x, 0, z), [renderer(meshes["gate"], [FM["gatePost"], FM["gate"]]),
                                                       boxcol([8.6, 3.0, 2.0], (0, 1.5, 0), trigger=True), c],
                            rotation=[0, yaw, 0]))
    manager = obj(name, components=[{"type": "CheckpointManager", "useText": True,
                                     "checkpoints": ["%s/Gate_%d" % (name, i) for i in range(len(gates))],
                                     "finalCheckpoint": finish_path}], children=children)
    markers = [obj("Respawn_%d" % i, (x, 0, z), [boxcol([7.0, 2.5, 1.5], (0, 1.25, 0), trigger=True),
                                                 {"type": "CheckpointBehaviour"}], rotation=[0, yaw, 0],
                   children=[obj("Flag", (4.2, 0, 0), [renderer(meshes["flag"], [M["metal"], FM["flag"]])])])
               for i, (x, z, yaw) in enumerate(respawns)]
    return [manager] + ([obj("RespawnMarkers", children=markers)] if markers else [])


def check_post(name, at, yaw, meshes, controller):
    """A check post at the track's way in: its arm across the way lifts as the car comes up and drops behind
    it. No collider on the arm: it never stops a car."""
    paint = [M["awningRed"], M["coneBand"]]
    return obj(name, (at[0], 0, at[1]), [
        boxcol([7.5, 3.0, 16.0], (3.5, 1.5, -3.0), trigger=True), {"type": "Animator", "controller": controller},
        {"type": "CheckPostBehavior", "enterString": "Raise", "exitString": "Lower"}, {"type": "CheckpostSound"}],
        rotation=[0, yaw, 0], children=[
            obj("Post", (-0.4, 0, 0), [renderer(meshes["post"], paint), boxcol([0.4, 1.1, 0.4], (0, 0.55, 0))]),
            obj("Boom", (-0.4, 0.95, 0), [renderer(meshes["boom"], paint)])])


def moving_arrows(name, at, yaw, meshes, speed=0.35):
    """Three chevrons over the way lit one after another: a running arrow pointing along yaw."""
    kids = [obj(n, (0, 2.6, -2.0 + 2.0 * k), [renderer(meshes["chevron"], [FM["chevron"]], cast=False)],
                rotation=[90, 0, 0]) for k, n in enumerate(["One", "Two", "Three"])]
    return obj(name, (at[0], 0, at[1]), [{"type": "MovingArrows", "one": name + "/One", "two": name + "/Two",
                                          "three": name + "/Three", "speed": speed}],
               rotation=[0, yaw, 0], children=kids)


def ground_arrow(name, at, yaw, target, meshes):
    """A painted arrow before the finish whose pattern runs while the finish is far, and turns about once the
    car is close."""
    return obj(name, (at[0], 0, at[1]), [renderer(meshes["ground"], [FM["groundArrow"]], cast=False),
                                         {"type": "GroundDirectionArrow", "targetTrans": target,
                                          "material": FM["groundArrow"], "distance": [14, 6]}],
               rotation=[0, yaw, 0])


def marker_posts(name, points, meshes):
    """Posts beside the way that turn from red to green as the car comes near them."""
    return obj(name, children=[obj("Post_%d" % i, (x, 0, z), [
        renderer(meshes["marker"], [FM["marker"]]), {"type": "PathColorChanger", "Renderer": "MeshRenderer",
                                                     "distance": 8, "startColor": [1, 0.3, 0.2, 1],
                                                     "changeToColor": [0.2, 1, 0.35, 1]}])
        for i, (x, z) in enumerate(points)])


def rainbow(at, yaw):
    return nested(F + "RainbowArch", "RainbowArch", (at[0], 0, at[1]), [0, yaw, 0])


def fuel_can(at):
    return nested(F + "FuelCan", "FuelCan", (at[0], props.PICKUP_HEIGHT, at[1]))


def zone(name, at, size, raining=False, snowing=False):
    return environments.weather_zone(name, (at[0], 2, at[1]), size, raining, snowing)


def start_fuel(litres):
    return obj("Fuel", components=[{"type": "FuelAtStart", "fuelTank": litres}])


def loop_clockwise():
    """The test track driven clockwise from its way in: east along the north straight, south, west, then north
    up the west straight to the finish."""
    x0, x1, z0, z1 = TRACK
    return [(TRACK_GATE_X, CROSS_Z), (TRACK_GATE_X, z1), (x1, z1), (x1, z0), (x0, z0)]


def loop_anticlockwise():
    """The track the other way round: west along the north straight, south, east, then north up the east
    straight to the finish."""
    x0, x1, z0, z1 = TRACK
    return [(TRACK_GATE_X, CROSS_Z), (TRACK_GATE_X, z1), (x0, z1), (x0, z0), (x1, z0)]


FINISH_Z = -42.0  # the finish bays on the west and east straights
SNOWMAN_X = -28.0  # level 13's snowman, on the cross track in the snow


def driving_test(meshes, post_ctrl, clockwise=True, respawns=False):
    """The test's pieces for a level: the check post at the way in, the gates (one on each straight before the
    last), the finish (the goal under a rainbow arch, shown once the last gate is passed), respawn markers on
    the long straights, running arrows at the way in, a ground arrow and marker posts before the finish.
    Returns the route from the cross track and the objects."""
    x0, x1, z0, z1 = TRACK
    fx = x0 if clockwise else x1
    side = 1 if clockwise else -1  # +1: the loop turns east at the way in
    gates = [(TRACK_GATE_X + side * 8, z1, 90 * side), (x1 if clockwise else x0, (z0 + z1) / 2, 180),
             (TRACK_GATE_X - side * 2, z0, -90 * side)]
    route = (loop_clockwise() if clockwise else loop_anticlockwise()) + [(fx, FINISH_Z)]
    finish = obj("Finish", children=[levels.goal((fx, 0, FINISH_Z), 0, cones=False), rainbow((fx, FINISH_Z), 0)])
    objects = course("DrivingTest", gates, meshes, "Finish",
                     [(x1 if clockwise else x0, z1 - 12, 180), ((x0 + x1) / 2, z0, -90 * side)] if respawns else ())
    objects += [finish, check_post("CheckPost", (TRACK_GATE_X + 3.6, CROSS_Z - 4.5), 180, meshes, post_ctrl),
                moving_arrows("RunningArrows", (TRACK_GATE_X, z1 + 5), 180, meshes),
                ground_arrow("FinishArrow", (fx, z0 + 11), 0, "Finish/ParkingGoal", meshes),
                marker_posts("MarkerPosts", [(fx - 4.6 * side, z0 + 6 + 5 * k) for k in range(3)], meshes)]
    return route, objects


def farm_levels():
    """Easy levels 9 to 16 on the farm, in the design format of the lot's levels, with `weather` (LevelWeather)
    and `fuel` (litres in the tank at the start) where a level sets them."""
    meshes, post_ctrl = course_models(), check_post_controller()
    lane_start = (MAIN_X, -66.0)
    bx, bz = BARN_BAY
    out = []
    # 9. Straight up the lane through the mud and the ford to the red barn.
    out.append(dict(text="Drive up the farm lane through the mud and the stream, and park in front of the red barn",
                    spawn=lane_start, yaw=0, path=[lane_start, (bx, bz)],
                    goal=levels.goal((bx, 0, bz), 0, detect=False)))
    # 10. Along the cross track, up through the ford past the cows (the one by the fence moos), into the shed.
    sx, sz = SHED_BAYS[0]
    out.append(dict(text="Turn up the lane, splash through the ford past the cows and park in the shed's left bay",
                    spawn=(-30.0, CROSS_Z), yaw=90,
                    path=[(-30.0, CROSS_Z), (MAIN_X, CROSS_Z), (MAIN_X, YARD_TURN_Z), (sx, YARD_TURN_Z), (sx, sz)],
                    goal=levels.goal((sx, 0, sz), 0)))
    # 11. The driving test, clockwise.
    route, objects = driving_test(meshes, post_ctrl)
    out.append(dict(text="Driving test: pass the orange gates in order round the track; the finish opens after "
                         "the last one", spawn=(8.0, CROSS_Z), yaw=90, path=[(8.0, CROSS_Z)] + route,
                    goal=None, extra=objects))
    # 12. Nearly out of fuel: take the can at the pump on the way to the shed.
    sx, sz = SHED_BAYS[2]
    pump = (MAIN_X, PUMPS[0][1])
    out.append(dict(text="The tank is nearly empty: pick up the fuel can at the pump by the lane, then park in "
                         "the shed's right bay", spawn=lane_start, yaw=0, fuel=0.05,
                    path=[lane_start, (MAIN_X, YARD_TURN_Z), (sx, YARD_TURN_Z), (sx, sz)],
                    goal=levels.goal((sx, 0, sz), 0), extra=[fuel_can(pump)]))
    # 13. Into the snow: the west of the farm lies under a fresh fall.
    hx, hz = HAY_BAY
    out.append(dict(text="Snow has fallen in the west fields: drive to the sheep pen and park at the hay barn",
                    spawn=(10.0, CROSS_Z), yaw=-90, path=[(10.0, CROSS_Z), (WEST_X, CROSS_Z), (hx, hz)],
                    goal=levels.goal((hx, 0, hz), 0),
                    extra=[zone("SnowZone", (-6.0, CROSS_Z), [3, 6, 2 * LANE_HALF + 2], snowing=True),
                           nested(F + "Snowman", "Snowman", (SNOWMAN_X, 0, CROSS_Z), [0, 90, 0])]))
    # 14. A thunder storm: rain and lightning on the way to the barn.
    out.append(dict(text="A storm is coming: drive through the rain and park in front of the red barn",
                    spawn=(-40.0, CROSS_Z), yaw=90, weather=3,
                    path=[(-40.0, CROSS_Z), (MAIN_X, CROSS_Z), (bx, bz)], goal=levels.goal((bx, 0, bz), 0)))
    # 15. The driving test the other way round, with respawn markers, in whatever weather the day brings.
    route, objects = driving_test(meshes, post_ctrl, clockwise=False, respawns=True)
    out.append(dict(text="Driving test the other way round: blue flags mark where a reset puts you back; pass the "
                         "gates in order, then park at the finish", spawn=(MAIN_X + 8, CROSS_Z), yaw=90, weather=4,
                    path=[(MAIN_X + 8, CROSS_Z)] + route, goal=None, extra=objects, blink=True))
    # 16. Everything at once: little fuel, the mud of the west track, the can at its pump, then the test.
    route, objects = driving_test(meshes, post_ctrl, respawns=True)
    can = (WEST_X, PUMPS[1][1])
    out.append(dict(text="Low on fuel: drive down through the mud, take the fuel can at the pump, then pass the "
                         "test's gates in order and park at the finish", spawn=(WEST_X, 16.0), yaw=180, fuel=0.045,
                    path=[(WEST_X, 16.0), (WEST_X, CROSS_Z)] + route, goal=None,
                    extra=objects + [fuel_can(can)]))
    return out


def write_farm_levels(first=9):
    for n, design in enumerate(farm_levels(), first):
        path = levels.guide(design["path"], 6)
        if design.get("blink"):
            path["overrides"][""]["DrawPath"]["blinkPath"] = True
        info = {"levelNumber": n, "startObjectiveText": design["text"], "environmentPath": ENV}
        extra = list(design.get("extra", []))
        if design.get("weather"):
            extra.append(obj("Weather", components=[{"type": "LevelWeather", "weather": design["weather"]}]))
        if design.get("fuel") is not None:
            extra.append(start_fuel(design["fuel"]))
        goal = [design["goal"]] if design["goal"] else []
        sx, sz = design["spawn"]
        levels.level("Levels/EasyParking/Level_%d" % n, "EasyParking_Level_%d" % n, info, (sx, 0.05, sz),
                     design["yaw"], goal + [path, levels.pickups_on(path)] + extra)


def preview_scene():
    """ContentPreviewFarm: the farm from above its south-east corner, the test track in front, the yard behind,
    with the driving test of level 11 laid out and the SUV at the track's way in."""
    eye = (78.0, 38.0, -88.0)
    write("scenes/ContentPreviewFarm", {"renderSettings": preview.RENDER_SETTINGS, "objects": [
        preview.camera(eye, vehicles.look_at(eye, (10.0, 0, -5.0)), 55), preview.sun(),
        nested(ENV, "FarmEnvironment"), nested("Levels/EasyParking/Level_11", "EasyParking_Level_11"),
        nested("Vehicles/Vehicle_3", "Vehicle_3", (TRACK_GATE_X, 0, CROSS_Z - 4.0), [0, 200, 0])]})


def build():
    farm_environment()
    level_props()
    write_farm_levels()
    preview_scene()
