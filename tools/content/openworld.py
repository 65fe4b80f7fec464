"""The traffic mode's open world: the city itself, a few places to start from (one is drawn at random each time),
no clock and no level number, the city's traffic, and the challenges.

South of the city, where its three north-south streets end, lies an apron of asphalt with a car park in its
middle. Glowing rings at the streets' ends are the challenge entrances, gold with a star for a career challenge
and blue with a P for a parking-lot challenge; driving into one opens the play screen. The challenges are level
templates of their own (a description with its clock, a goal from the parking point template, a guide line and
coins), made in the running world when play is pressed: the career challenges are longer, quicker runs over the apron's west and east
wings, the parking-lot challenges manoeuvres in the car park. Everything of the challenges stays off the city's
streets, which belong to the traffic. A base (a gold flag) beside the goal of the current career challenge shows
where it ends."""
import math

from common import box, cyl, material, model, nested, obj, plane, renderer, write
from environments import CITY_X, CITY_Z, Z_STREETS, city_map_layers
from levels import cones_beside, garage, goal, guide, level, pickups_on, reverse_in
from materials import M
import minimap
import props
import routes
import taxi
import traffic

P = props.P
E = "Props/Entrances/"
CAREER, PARKING = "Career", "Parking"
APRON_Z = (-106.0, CITY_Z[0] - 0.5)   # the asphalt south of the city, where the challenges are played
ENTRANCE_Z = CITY_Z[0] - 6.0          # the rings stand just past the streets' ends
ENTRANCES = [(CAREER, Z_STREETS[0]), (PARKING, Z_STREETS[1]), (CAREER, Z_STREETS[2])]
# The colours of the two kinds, for the ring (lit) and its pad (see-through).
KIND_COLOURS = {CAREER: [1.0, 0.68, 0.12], PARKING: [0.2, 0.62, 1.0]}

# The car park: two rows of bays either side of an aisle along x.
LOT_BAYS = [-28.0 + 2.8 * i for i in range(21)]
NORTH_ROW, SOUTH_ROW, AISLE = -71.25, -86.75, -79.0
BAY_DEPTH = 5.5


def north_bay(i):
    """Centre of a north-row bay (it opens south, to the aisle), nudged towards its open side as cars stand."""
    return LOT_BAYS[i], NORTH_ROW - 0.15


def south_bay(i):
    return LOT_BAYS[i], SOUTH_ROW + 0.15


# ---------------------------------------------------------------- entrances

def entrance_template(kind, total):
    """A ring of light standing over a see-through pad of the kind's colour, with a sparkle and a flare, and the
    tall trigger volume tagged with the kind. The ring has no collider: the car drives through it."""
    r, g, b = KIND_COLOURS[kind]
    glow = material("Entrance%sGlow" % kind, [r, g, b, 1], "Unlit", colors={"_EmissionColor": [r, g, b, 1]})
    pad = material("Entrance%sPad" % kind, [r, g, b, 0.4], "Transparent/Diffuse")
    radius, centre, segments = 3.3, 3.7, 24
    parts = []
    for k in range(segments):
        a = 2 * math.pi * k / segments
        parts.append(box([2 * math.pi * radius / segments + 0.05, 0.38, 0.38],
                         (radius * math.cos(a), centre + radius * math.sin(a), 0), "Glow",
                         rotation=[0, 0, math.degrees(a) + 90]))
    parts += [box([0.5, 0.5, 1.4], (x, 0.25, 0), "Glow") for x in (-radius, radius)]
    parts += kind_symbol(kind, (0, centre + radius + 2.4, 0))
    mesh = model("Entrance%sRing" % kind, ["Glow"], parts)
    pad_mesh = model("Entrance%sPad" % kind, ["Pad"], [cyl(4.4, 0.03, (0, 0.03, 0), "Pad", 32)])
    data = {"selectedLevelType": 0 if kind == CAREER else 1, "totalLevels": total}
    card = "Label/Anchor/Card/"
    behaviour = {"type": "LevelPlay0" if kind == CAREER else "LevelPlay1", "levelDataSO": data,
                 "levelNumberText": card + "Number", "rewardText": card + "Reward"}
    return write(E + kind + "Entrance", obj(kind + "Entrance", tag=kind, components=[
        {"type": "BoxCollider", "size": [6.0, 5.0, 6.0], "center": [0, 2.5, 0], "isTrigger": True}, behaviour,
        minimap.target()],
        children=[obj("Ring", components=[renderer(mesh, [glow], cast=False, receive=False)]),
                  obj("Pad", components=[renderer(pad_mesh, [pad], cast=False)]),
                  obj("Sparkles", (0, 0.2, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 3.0,
                                                 "rateOverTime": 20}], rotation=[-90, 0, 0]),
                  obj("Flare", (0, centre + radius, 0), [{"type": "LensFlare", "brightness": 0.6, "size": 3.0}]),
                  obj("LabelPoint", (0, centre + radius + 4.6, 0)), entrance_label(kind, data)]))


def entrance_label(kind, data):
    """The card that floats over the ring on the screen: the kind, the challenge number it offers (its
    entrance behaviour counts it up after a win) and the coins a win pays. A canvas of its own, under the game's
    panels, whose card follows the point over the ring and shrinks with distance."""
    r, g, b = KIND_COLOURS[kind]
    title = "CAREER" if kind == CAREER else "PARKING"
    card = obj("Card", components=[
        traffic.ui_rect((0.5, 0.5), (190, 96), (0, 0)),
        {"type": "Image", "color": [0.04, 0.05, 0.08, 0.78], "raycastTarget": False},
        {"type": "LevelPlay", "levelDataSO": data, "levelNumberText": "Label/Anchor/Card/Number",
         "rewardText": "Label/Anchor/Card/Reward"}], children=[
        traffic.ui_text("Title", title, (0, 30), (180, 30), 20, "MiddleCenter", True, (r, g, b, 1)),
        traffic.ui_text("Number", "1", (0, -6), (180, 44), 40, "MiddleCenter", True),
        traffic.ui_text("Reward", "50", (-32, -36), (70, 26), 20, "MiddleRight", True, (1, 0.85, 0.25, 1)),
        traffic.ui_text("Coins", "coins", (42, -36), (70, 26), 18, "MiddleLeft", False, (1, 0.85, 0.25, 1))])
    anchor = obj("Anchor", components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0],
         "sizeDelta": [190, 96], "anchoredPosition": [0, 0]},
        {"type": "WorldAnchor", "target": "LabelPoint", "content": "Label/Anchor/Card", "maxDistance": 120,
         "referenceDistance": 30, "minScale": 0.45}], children=[card])
    return obj("Label", components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "offsetMin": [0, 0], "offsetMax": [0, 0]},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": -1}], children=[anchor])


def kind_symbol(kind, at):
    """The kind as a shape above the ring, so it reads without its colour: a star for a career challenge, a P
    for a parking challenge. Solid bars, seen from either side."""
    x0, y0, z0 = at
    if kind == CAREER:
        tips = [(1.3 * math.cos(math.radians(90 + 72 * k)), 1.3 * math.sin(math.radians(90 + 72 * k)))
                for k in range(5)]
        bars = []
        for k in range(5):
            (ax, ay), (bx, by) = tips[k], tips[(k + 2) % 5]
            bars.append(box([math.hypot(bx - ax, by - ay) + 0.2, 0.24, 0.24],
                            (x0 + (ax + bx) / 2, y0 + (ay + by) / 2, z0), "Glow",
                            rotation=[0, 0, math.degrees(math.atan2(by - ay, bx - ax))]))
        return bars
    # Drawn to read from the street side, which looks along the entrance's -z (its +x is on the left there).
    bars = [((0.36, 2.4), (0.6, 0)), ((1.3, 0.32), (0.05, 1.04)), ((1.3, 0.32), (0.05, 0.0)),
            ((0.32, 1.36), (-0.55, 0.52))]
    k = 1.4
    return [box([w * k, h * k, 0.24], (x0 + dx * k, y0 + dy * k, z0), "Glow") for (w, h), (dx, dy) in bars]


def entrances():
    out = []
    for i, (kind, x) in enumerate(ENTRANCES):
        out.append(nested(E + kind + "Entrance", "%sEntrance_%d" % (kind, i), (x, 0, ENTRANCE_Z)))
    return obj("Entrances", children=out)


def base_flag(name, at):
    """A tall pole with a gold flag: the base of a career challenge, beside its goal."""
    mesh = model("CareerBaseFlag", ["Pole", "Flag"], [cyl(0.08, 7.0, (0, 3.5, 0), "Pole", 8),
                                                       box([1.8, 1.1, 0.05], (0.95, 6.35, 0), "Flag")])
    flag = material("CareerBaseFlag", KIND_COLOURS[CAREER] + [1], "Unlit")
    return obj(name, at, [renderer(mesh, [M["metal"], flag])], active=False)


# ---------------------------------------------------------------- the apron and the car park

def apron():
    """The asphalt south of the city and the car park's painted lines, one model of paint."""
    x0, x1 = CITY_X
    z0, z1 = APRON_Z
    lines = []
    for zc in (NORTH_ROW, SOUTH_ROW):
        for k in range(len(LOT_BAYS) + 1):
            lines.append(plane([0.12, BAY_DEPTH], (LOT_BAYS[0] - 1.4 + 2.8 * k, 0.014, zc), "Paint"))
        back = zc + (BAY_DEPTH / 2 if zc == NORTH_ROW else -BAY_DEPTH / 2)
        lines.append(plane([len(LOT_BAYS) * 2.8 + 0.12, 0.12], (0, 0.014, back), "Paint"))
    paint = model("ApronLines", ["Paint"], lines)
    return obj("Apron", children=[
        obj("Asphalt", ((x0 + x1) / 2, 0.004, (z0 + z1) / 2), [renderer("Builtin/Plane", [M["asphalt"]], cast=False)],
            scale=[(x1 - x0) / 10, 1, (z1 - z0) / 10]),
        obj("Lines", components=[renderer(paint, [M["paint"]], cast=False)])])


# ---------------------------------------------------------------- challenges

def cars_at(prefix, bays, row, seed=0):
    """Parked cars in bays of a car-park row, some nose in, some backed in."""
    kinds, colours = ["Sedan", "Suv", "Hatchback", "Pickup"], ["Silver", "Blue", "Red", "White", "Black", "Green"]
    cars = []
    for n, i in enumerate(bays):
        k = n + seed
        x, z = (north_bay if row == "north" else south_bay)(i)
        facing = 0 if row == "north" else 180
        cars.append(props.parked(kinds[k % 4], "%s_%d" % (prefix, i), (x, 0, z), facing if k % 3 else facing + 180,
                                 colours[k % len(colours)]))
    return obj("ParkedCars", children=cars)


def parking_challenges():
    """Manoeuvres in the car park: nose in to either side, reversing into a gap of each row, a slalom into a
    garage."""
    out = []
    x, z = south_bay(12)
    out.append(dict(text="Drive along the aisle and park nose first in the green bay on your right", minutes=1.5,
                    spawn=(-26, AISLE), yaw=90, goal=goal((x, 0, z), 180, cones=False),
                    path=guide([(-26, AISLE), (x, AISLE), (x, z)]), extra=[cars_at("South", [10, 14, 15], "south")]))
    x, z = north_bay(8)
    out.append(dict(text="Turn left into the gap between the parked cars", minutes=1.5, spawn=(26, AISLE), yaw=-90,
                    goal=goal((x, 0, z), 0, cones=False), path=guide([(26, AISLE), (x, AISLE), (x, z)]),
                    extra=[cars_at("North", [6, 7, 9, 10], "north", 1)]))
    x, z = north_bay(10)
    lane = AISLE - 2.5
    out.append(dict(text="Drive past the green bay, stop, then reverse into it between the cars", minutes=2,
                    spawn=(x - 16, lane), yaw=90, goal=goal((x, 0, z), 180, cones=False),
                    path=reverse_in(x - 16, lane, x, z, 1, off=4),
                    extra=[cars_at("North", [7, 8, 9, 11, 12, 13], "north", 2)]))
    x, z = south_bay(15)
    lane = AISLE + 2.5
    out.append(dict(text="Come in from the east, go past the green bay and back into it", minutes=2,
                    spawn=(28, lane), yaw=-90, goal=goal((x, 0, z), 0, cones=False),
                    path=reverse_in(28, lane, x, z, -1, off=4.5),
                    extra=[cars_at("South", [13, 14, 16, 17], "south", 3)]))
    weave = [(-30, -95), (-20, -95), (-12, -101), (-2, -101), (8, -95), (16, -101)]
    out.append(dict(text="Weave through the cones and drive into the narrow garage", minutes=2, spawn=(-30, -95),
                    yaw=90, goal=goal((30, 0, -101), 90, cones=False), path=guide(weave + [(30, -101)], 4),
                    extra=[cones_beside(weave, 3.0, 1), garage("Garage", (30, 0, -101), 90, width=3.7)]))
    out += more_parking_challenges()
    return out


def more_parking_challenges():
    """A taxi ride along the aisle, backing out of a bay to start, a stash hunt down the aisle, backing out and
    backing in again, and a ride that ends reversing into a bay."""
    out = []
    x, z = south_bay(17)
    out.append(dict(text="Stop on the blue pad for your passenger, drop them at the gold pad, then park in the "
                         "green bay", minutes=2, spawn=(-26, AISLE), yaw=90, goal=goal((x, 0, z), 180, cones=False),
                    path=guide([(-26, AISLE), (-12, AISLE), (6, AISLE), (x, AISLE), (x, z)]), hidden_goal=True,
                    extra=[taxi.taxi_ride("", (-12, AISLE), (6, AISLE), 90, 90),
                           cars_at("South", [15, 16, 18, 19], "south", 4)]))
    bx, bz = south_bay(5)
    x, z = south_bay(14)
    out.append(dict(text="You start in reverse: back out of the bay, then park nose first in the green bay further "
                         "along the row", minutes=2, spawn=(bx, bz), yaw=180, reverse_start=True,
                    goal=goal((x, 0, z), 180, cones=False),
                    path=backing_out((bx, bz), -1, [(x, AISLE + 2.6), (x, z)]),
                    extra=[cars_at("South", [4, 6, 13, 15], "south", 5)]))
    x, z = north_bay(17)
    bags = [(-8 + 5 * k, AISLE) for k in range(5)]
    out.append(dict(text="Collect the green stash bags down the aisle, not the red ones; the bay opens at 400",
                    minutes=2, spawn=(-26, AISLE), yaw=90, goal=goal((x, 0, z), 0, cones=False), hidden_goal=True,
                    path=guide([(-26, AISLE), (x, AISLE), (x, z)]),
                    extra=[stash_hunt(bags, [(-12.5, AISLE - 4.2), (1.5, AISLE + 4.2)], [], [], 400),
                           cars_at("North", [15, 19], "north", 7)]))
    bx, bz = north_bay(3)
    x, z = north_bay(12)
    out.append(dict(text="Back out of the bay, drive along the aisle, then reverse into the green bay", minutes=2.5,
                    spawn=(bx, bz), yaw=0, reverse_start=True, goal=goal((x, 0, z), 180, cones=False),
                    path=backing_out((bx, bz), -1, reverse_into=(x, z, 1)),
                    extra=[cars_at("North", [2, 4, 10, 11, 13, 14], "north", 8)]))
    x, z = north_bay(2)
    out.append(dict(text="Pick up your passenger, drop them at the gold pad, then back into the green bay",
                    minutes=2.5, spawn=(26, AISLE), yaw=-90, goal=goal((x, 0, z), 180, cones=False), hidden_goal=True,
                    path=reverse_in(26, AISLE, x, z, -1, off=5),
                    extra=[taxi.taxi_ride("", (12, AISLE), (-8, AISLE), -90, -90),
                           cars_at("North", [1, 3], "north", 10)]))
    return out


def backing_out(bay, swing, then=(), reverse_into=None, radius=5.0, clear=2.6):
    """A guide line for a start in reverse: straight back out of the bay at `bay` (x, z) until the nose is
    `clear` past the row's front, then round a quarter circle of `radius` with the tail swinging to -x (`swing`
    -1) or +x (+1), so the car ends facing along the aisle the other way. There the line doubles back and runs
    forwards through `then`, or along the lane it came out on past a bay (x, z, side) and back into it."""
    bx, bz = bay
    toward = 1 if bz < AISLE else -1   # from the bay to the aisle along z
    front = bz + toward * BAY_DEPTH / 2
    out_z = front + toward * clear
    cx, cz = bx + swing * radius, out_z
    arc_pts = [(cx - swing * radius * math.cos(math.radians(30 * k)), cz + toward * radius * math.sin(math.radians(30 * k)))
               for k in range(1, 4)]
    start = [(bx, bz), (bx, out_z)] + arc_pts
    cusp = len(start) - 1
    if reverse_into:
        x, z, side = reverse_into
        ex, lane = arc_pts[-1]
        return reverse_in(ex - swing * 0.5, lane, x, z, side, before=start, off=4, stops=(cusp,))
    return guide(start + list(then), stops=(cusp,))


def career_challenges():
    """Runs over the apron's wings at speed, each ending in a bay: round the wing, into a garage, a slalom, a
    reverse between cars, and the long tour from end to end."""
    out = []
    out.append(dict(text="Race round the west wing of the apron and park in the green bay", minutes=1.5,
                    spawn=(-100, -60), yaw=90, goal=goal((-80, 0, -95), -90),
                    path=guide([(-100, -60), (-45, -60), (-45, -95), (-80, -95)], 6)))
    out.append(dict(text="Round the east wing and into the garage at its end", minutes=1.5, spawn=(100, -60),
                    yaw=-90, goal=goal((95, 0, -80), 90, cones=False),
                    path=guide([(100, -60), (45, -60), (45, -80), (95, -80)], 6),
                    extra=[garage("Garage", (95, 0, -80), 90, width=3.9)]))
    weave = [(-105, -70), (-95, -70), (-87, -77), (-77, -77), (-67, -70), (-59, -77), (-45, -77)]
    out.append(dict(text="Slalom through the cones, then turn south to the green bay", minutes=2, spawn=(-105, -70),
                    yaw=90, goal=goal((-45, 0, -98), 180), path=guide(weave + [(-45, -98)], 4),
                    extra=[cones_beside(weave[:-1], 3.0, 1)]))
    x, z = 80.0, -90.0
    cars = [props.parked(kind, "Parked_%d" % k, (x + dx, 0, z), 0, colour)
            for k, (kind, dx, colour) in enumerate([("Sedan", -2.8, "Red"), ("Suv", 2.8, "White")])]
    out.append(dict(text="Down to the south lane, past the green bay, then back into it between the cars",
                    minutes=2, spawn=(45, -58), yaw=180, goal=goal((x, 0, z), 0, cones=False),
                    path=reverse_in(45, -82, x, z, 1, before=[(45, -58)], off=5),
                    extra=[obj("ParkedCars", children=cars)]))
    out.append(dict(text="The grand tour: across the whole apron to the garage at its east end", minutes=3,
                    spawn=(-105, -62), yaw=90, goal=goal((100, 0, -62), 90, cones=False),
                    path=guide([(-105, -62), (-70, -62), (-70, -100), (70, -100), (70, -62), (100, -62)], 6),
                    extra=[garage("Garage", (100, 0, -62), 90, width=3.9)]))
    out += more_career_challenges()
    return out


def more_career_challenges():
    """Two taxi rides, two stash hunts and a start backing out of a garage, over the apron's wings."""
    out = []
    out.append(dict(text="Taxi! Stop on the blue pad for your passenger, take them to the gold pad, then park in "
                         "the green bay", minutes=2, spawn=(-104, -60), yaw=90, goal=goal((-80, 0, -95), -90),
                    hidden_goal=True,
                    path=guide([(-104, -60), (-80, -60), (-50, -60), (-50, -82), (-50, -95), (-80, -95)], 6),
                    extra=[taxi.taxi_ride("", (-80, -60), (-50, -82), 90, 180)]))
    line = [(104, -60), (50, -60), (50, -95), (95, -95)]
    bags = [(84, -60), (72, -60), (62, -60), (50, -72), (50, -84), (64, -95), (76, -95)]
    out.append(dict(text="Stash hunt: pick up the green bags, leave the red ones; the blue kit makes the bombs "
                         "harmless. The bay opens at 600", minutes=2, spawn=(104, -60), yaw=-90,
                    goal=goal((95, 0, -95), 90), hidden_goal=True, path=guide(line, 6),
                    extra=[stash_hunt(bags, [(78, -55.5), (54.5, -78)], [(67, -64.5), (70, -90.5)],
                                      [(56, -60), (50, -90)], 600, respawns=[((50, -66), 180), ((58, -95), 90)],
                                      kit=(93, -60))]))
    out.append(dict(text="You start in reverse: back out of the garage, then race to the green bay", minutes=1.5,
                    spawn=(-95, -74.5), yaw=0, reverse_start=True, goal=goal((-55, 0, -86), 90),
                    path=guide([(-95, -74.5), (-95, -81)] + [(-95 - 5 * (1 - math.cos(math.radians(a))),
                                                             -81 - 5 * math.sin(math.radians(a)))
                                                            for a in (30, 60, 90)] + [(-88, -86), (-55, -86)],
                               6, stops=(4,)),
                    extra=[garage("Garage", (-95, 0, -74), 0, width=3.9)]))
    out.append(dict(text="Taxi across the east wing: pick up at the blue pad, drop off at the gold one, then park "
                         "in the green bay", minutes=2, spawn=(45, -58), yaw=180, goal=goal((100, 0, -72), 0),
                    hidden_goal=True, path=guide([(45, -58), (45, -75), (45, -100), (78, -100), (100, -100),
                                                  (100, -72)], 6),
                    extra=[taxi.taxi_ride("", (45, -75), (78, -100), 180, 90, walk_on=4.0)]))
    line = [(-105, -62), (-70, -62), (-70, -100), (70, -100), (70, -62), (100, -62)]
    bags = [(-70, -75), (-70, -88), (-50, -100), (-30, -100), (-10, -100), (10, -100), (30, -100), (50, -100),
            (70, -85)]
    out.append(dict(text="The great stash hunt: across the whole apron for 1000 of stash (the green arch pays 200 "
                         "every time you drive through it), then into the garage",
                    minutes=3, spawn=(-105, -62), yaw=90, goal=goal((100, 0, -62), 90, cones=False),
                    hidden_goal=True, path=guide(line, 6),
                    extra=[stash_hunt(bags, [(-40, -104.5), (20, -95.5), (74.5, -75)],
                                      [(-74.5, -80), (-20, -95.5), (40, -104.5)], [(-60, -100), (0, -100)], 1000,
                                      respawns=[((-70, -70), 180), ((0, -100), 90), ((70, -72), 0)],
                                      box=((60, -100), 90)),
                           garage("Garage", (100, 0, -62), 90, width=3.9)]))
    return out


def stash_hunt(bags, counter_bags, bombs, satchels, needed, respawns=(), box=None, kit=None):
    """A hunt's pickups (positions (x, z)), its score on the display and the goal that opens at `needed`; bombs
    cost health. Respawn posts ((x, z), heading) stand across the way. A stash box ((x, z), heading) arches over
    the way and pays on every pass; a defuse kit at `kit` (x, z) makes the bombs harmless once run over."""
    S = taxi.S
    nodes = [nested(S + "StashBag", "Stash_%d" % i, (x, 0.9, z)) for i, (x, z) in enumerate(bags)]
    nodes += [nested(S + "CounterBag", "Counter_%d" % i, (x, 0.9, z)) for i, (x, z) in enumerate(counter_bags)]
    nodes += [nested(S + "Bomb", "Bomb_%d" % i, (x, 0.6, z)) for i, (x, z) in enumerate(bombs)]
    nodes += [nested(S + "Satchel", "Satchel_%d" % i, (x, 0.3, z)) for i, (x, z) in enumerate(satchels)]
    nodes += [nested(S + "RespawnPoint", "Respawn_%d" % i, (x, 0, z), [0, heading, 0])
              for i, ((x, z), heading) in enumerate(respawns)]
    goal = {"type": "StashGoal", "manager": "StashHunt", "pointsNeeded": needed,
            "onReached": [{"target": "ParkingGoal", "method": "SetActive", "args": [True]}]}
    damage = {"type": "BombDamage"}
    if box:
        (x, z), heading = box
        nodes.append(nested(S + "StashBox", "StashBox", (x, 0, z), [0, heading, 0], overrides={
            "": {"StashBoxBehavior": {"stashPickupText": "StashHunt/StashDisplay/Panel/Box"}}}))
        goal["boxes"] = ["StashHunt/StashBox"]
    if kit:
        nodes.append(nested(S + "DefuseKit", "DefuseKit", (kit[0], 0.45, kit[1])))
        damage["defuser"] = "StashHunt/DefuseKit"
    return obj("StashHunt", components=[
        {"type": "StashManager", "stashText": "StashHunt/StashDisplay/Panel/Score"}, goal, damage],
        children=[taxi.score_display(needed, box is not None)] + nodes)


def write_challenges(folder, designs):
    """The challenge templates, numbered from 1. They start their clock at once: the challenge is made in a world
    that is already running, with the engine going, so there is no objective panel and no engine start. Their
    time is in seconds: the clock turned the scene's minutes into seconds when the open world started, before
    any challenge gave it a time."""
    for n, design in enumerate(designs, 1):
        design["goal"].setdefault("components", []).append(minimap.target())
        if design.get("hidden_goal"):  # a taxi ride's or a hunt's goal opens once the ride or the hunt is done
            design["goal"]["active"] = False
        info = {"levelNumber": n, "useTimer": True, "levelTime": design["minutes"] * 60, "useEngineStartButton": False,
                "showLevelStartObjective": False, "startObjectiveText": design["text"],
                "useManualReverseLevelStart": design.get("reverse_start", False)}
        sx, sz = design["spawn"]
        level("Levels/%s/Level_%d" % (folder, n), "%s_Level_%d" % (folder, n), info, (sx, 0.05, sz), design["yaw"],
              [design["goal"], design["path"], pickups_on(coin_line(design))] + design.get("extra", []))


def coin_line(design):
    """The part of a challenge's line the coins lie on: all of it, or after the backing out of a reverse start."""
    path = design["path"]
    if not design.get("reverse_start"):
        return path
    markers = [tuple(m["position"]) for m in path["children"]]
    for i in range(1, len(markers) - 1):
        a, b, c = markers[i - 1], markers[i], markers[i + 1]
        if (b[0] - a[0]) * (c[0] - b[0]) + (b[2] - a[2]) * (c[2] - b[2]) < 0:
            return dict(path, children=path["children"][i:])
    return path


def goal_of(design):
    return design["goal"]["position"]


# ---------------------------------------------------------------- a courier job picked up in the city

# A parcel lies at the kerb of the east street's northbound lane; running it over starts a short delivery along
# that street to a bay at the kerb further north ("Levels/Level_" + the next number, as the level pickup makes it:
# one for every challenge index the open world can have). The lane is clear of the patrols' loops and of the
# autopilot's routes, and the run crosses no junction.
PARCEL = (64.2, 14.0)
JOB_LANE = 62.5
JOB_BAY = (62.8, 52.0)


def level_pickup_template():
    """A parcel with a red band and a sparkle over it, turning slowly, with the trigger a car runs into."""
    card = material("ParcelCard", [0.72, 0.52, 0.3, 1])
    tape = material("ParcelTape", [0.85, 0.15, 0.12, 1], "Unlit")
    mesh = model("Parcel", ["Card", "Tape"], [box([0.8, 0.55, 0.6], (0, 0, 0), "Card"),
                                              box([0.82, 0.57, 0.12], (0, 0, 0), "Tape"),
                                              box([0.12, 0.57, 0.62], (0, 0, 0), "Tape")])
    return write(E + "LevelPickup", obj("LevelPickup", components=[
        {"type": "SphereCollider", "radius": 1.6, "center": [0, 0.8, 0], "isTrigger": True},
        {"type": "LevelSpawner"}], children=[
        obj("Parcel", (0, 0.75, 0), [renderer(mesh, [card, tape]), {"type": "rotateAnyObj", "speed": 60, "yy": True}]),
        obj("Sparkles", (0, 0.3, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 0.8,
                                       "rateOverTime": 14}], rotation=[-90, 0, 0])]))


def write_courier_jobs(count):
    """The delivery the parcel starts, once for every challenge index (the job's number is the index's)."""
    bx, bz = JOB_BAY
    for n in range(1, count + 1):
        info = {"levelNumber": n, "useTimer": True, "levelTime": 45, "useEngineStartButton": False,
                "showLevelStartObjective": False,
                "startObjectiveText": "Courier job: take the parcel up the street to the green bay at the kerb"}
        goal_node = goal((bx, 0, bz), 0, cones=False)
        goal_node.setdefault("components", []).append(minimap.target())
        path = guide([(JOB_LANE, PARCEL[1]), (JOB_LANE, bz - 10), (bx, bz - 4), (bx, bz)])
        level("Levels/Level_%d" % n, "Level_%d" % n, info, (JOB_LANE, 0.05, PARCEL[1]), 0,
              [goal_node, path, pickups_on(path)])


# ---------------------------------------------------------------- the open world

# The square the open world's map shows: the city and the apron south of it, with a margin of fields.
OPEN_WORLD_MAP = (-120.0, -112.0, 240.0)


def open_world_map():
    """The city's map with the apron and the car park's two rows of bays on it."""
    x0, x1 = CITY_X
    rows = [(LOT_BAYS[0] - 1.4, LOT_BAYS[-1] + 1.4, zc - BAY_DEPTH / 2, zc + BAY_DEPTH / 2)
            for zc in (NORTH_ROW, SOUTH_ROW)]
    layers = [(minimap.APRON, [(x0, x1, APRON_Z[0], APRON_Z[1])]), (minimap.PAINT, rows)]
    return minimap.area("OpenWorld", OPEN_WORLD_MAP, city_map_layers() + layers)


def open_world(career):
    spawns = [((-40, 0.05, 67.5), 90), ((-90, 0.05, -2.5), 90), ((20, 0.05, -2.5), 90), ((-20, 0.05, 67.5), 90)]
    points = [obj("Spawn_%d" % i, at, rotation=[0, yaw, 0]) for i, (at, yaw) in enumerate(spawns)]
    gates = entrances()
    bases = [base_flag("Base_%d" % i, (gx + 3.5, 0, gz + 3.5)) for i, (gx, _, gz) in enumerate(map(goal_of, career))]
    info = {"type": "LevelInfo", "levelNumber": 1, "useLevelNumber": False, "useTimer": False, "playerHealth": 1,
            "useRandomSpawn": True, "spawnPositions": ["Spawns/Spawn_%d" % i for i in range(len(spawns))],
            "spawnPosition": "Spawns/Spawn_0", "useEngineStartButton": True, "showLevelStartObjective": True,
            "startObjectiveText": "Explore the city. Drive into a glowing ring where the streets end in the south: "
                                  "gold for a career challenge, blue for a parking challenge",
            "useOpenWorldLevels": True,
            "openWorldLevels": ["Entrances/" + child["name"] for child in gates["children"]]}
    handler = {"type": "BaseHandler", "careerBases": ["CareerBases/" + b["name"] for b in bases]}
    children = [obj("Spawns", children=points), nested("Environment/EuroCityEnvironment", "City"), apron(), gates,
                obj("CareerBases", children=bases), open_world_map(),
                obj("LevelPickups", children=[nested(E + "LevelPickup", "Parcel", (PARCEL[0], 0, PARCEL[1]))])]
    children += traffic.open_world_traffic()
    children += routes.open_world_routes()
    root = obj("OpenWorld", components=[info, handler], children=children)
    return write("Levels/TrafficMode/OpenWorld", root)


def build():
    minimap.write_marker()  # the heads-up map's arrow for the vehicle, shown over the maps of the city's worlds
    career, parking = career_challenges(), parking_challenges()
    for kind, designs in ((CAREER, career), (PARKING, parking)):
        entrance_template(kind, len(designs))
    taxi.stash_props()
    write_challenges("CareerLevels", career)
    write_challenges("ParkingLotLevels", parking)
    level_pickup_template()
    write_courier_jobs(max(len(career), len(parking)))
    open_world(career)
