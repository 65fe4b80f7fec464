"""The levels: eight easy and eight hard parking levels in the parking lot and the city cargo levels. Each has
its description (number, spawn, objective, clock), a goal from the parking point template and a guide path whose
markers a car can follow into the goal: a marker at every turn, curves rounded, the last marker in the middle of
the bay. For a bay to be reversed into the path stops past the bay's mouth and then curves back into it. A short
trail of coins lies on the line of every level, and the parking levels against the clock add a time-freeze clock
at its end. Levels are placed in the coordinates of their mode's environment."""
import math

from common import arrow, box, boxcol, model, nested, obj, plane, renderer, write
from environments import BAY_XS, P, ROWS, YARD, YARD_GATE_Z
from materials import M
import bays
import minimap
import props
import traffic


def goal(position, yaw, kind="ParkingPoint", cones=True, detect=True, cut_scene=None, name="ParkingGoal"):
    """The bay to park in, from the parking point template: yaw turns its arrow, which shows the way the car must
    face at the end (for a reverse bay the arrow points out of the bay). `detect` False lets either facing win;
    `cut_scene` picks another camera for the parked car. Cones mark its far corners, out of the way of a car
    swinging in."""
    w, d = props.GOALS[kind]
    settings = {}
    if not detect:
        settings["direction"] = "None"
    if cut_scene:
        settings["cutScene"] = cut_scene
        settings["useReverseTopDownCutScene"] = cut_scene.startswith("TopDown")
    node = nested(P + kind, name, position, [0, yaw, 0],
                  overrides={"Trigger": {"ParkingPointBehaviour": settings}} if settings else None)
    if cones:
        node["children"] = [nested(P + "Cone", "Cone_L", (-w / 2 - 0.3, 0, d / 2 - 0.3)),
                            nested(P + "Cone", "Cone_R", (w / 2 + 0.3, 0, d / 2 - 0.3))]
    return node


def rounded(points, radius, stops=()):
    """The markers of a route: each inner corner is replaced by a short curve (start, middle, end of a
    quadratic curve `radius` before and after the corner), so a car following the markers turns smoothly.
    Points are (x, z) or (x, z, y); indices in `stops` are kept as they are (the turning points of a
    manoeuvre, where the car stops and reverses), and so are gentle bends (points along an arc)."""
    def xyz(p):
        return (p[0], p[2] if len(p) > 2 else 0.0, p[1])

    pts = [xyz(p) for p in points]
    out = [pts[0]]
    for i in range(1, len(pts) - 1):
        a, c, b = pts[i - 1], pts[i], pts[i + 1]
        la = math.dist(a, c)
        lb = math.dist(c, b)
        turn = math.degrees(math.acos(max(-1.0, min(1.0, sum((c[k] - a[k]) * (b[k] - c[k]) for k in range(3))
                                                        / (la * lb))))) if la > 1e-6 and lb > 1e-6 else 0
        if i in stops or radius <= 0 or turn < 35:
            out.append(c)
            continue
        r = min(radius, la / 2, lb / 2)
        s = tuple(c[k] + (a[k] - c[k]) * r / la for k in range(3))
        e = tuple(c[k] + (b[k] - c[k]) * r / lb for k in range(3))
        mid = tuple(0.25 * s[k] + 0.5 * c[k] + 0.25 * e[k] for k in range(3))
        out += [s, mid, e]
    out.append(pts[-1])
    return out


def guide(points, radius=5.0, stops=()):
    """The guide line from the start to the bay, from the guide path template; its markers are P0, P1, ...,
    the last one in the middle of the bay."""
    markers = [obj("P%d" % i, (x, y, z)) for i, (x, y, z) in enumerate(rounded(points, radius, stops))]
    node = nested(P + "GuidePath", "GuidePath", overrides={"": {"DrawPath": {
        "points": ["GuidePath/P%d" % i for i in range(len(markers))]}}})
    node["children"] = markers
    return node


# The coin trail of a level: where it starts along the line, how far apart its pickups are (closer on a short
# line, down to the tight spacing), how far before the bay it must end (or before the stop of a reverse
# manoeuvre, which lies past the bay), and what each coin is worth.
TRAIL_START, TRAIL_SPACING, TIGHT_SPACING = 4.0, 3.5, 2.2
TRAIL_CLEARANCE, STOP_CLEARANCE = 7.0, 4.0
TRAIL_REWARDS = [5, 5, 10, 10]


def forward_leg(points):
    """The markers of a route up to the first one where the line doubles back (the stop of a reverse manoeuvre),
    and whether it does."""
    for i in range(1, len(points) - 1):
        a, b, c = points[i - 1], points[i], points[i + 1]
        u, v = (b[0] - a[0], b[2] - a[2]), (c[0] - b[0], c[2] - b[2])
        lu, lv = math.hypot(*u), math.hypot(*v)
        if lu > 1e-6 and lv > 1e-6 and (u[0] * v[0] + u[1] * v[1]) / (lu * lv) < -0.3:
            return points[:i + 1], True
    return points, False


def point_along(points, t):
    """The point `t` metres along a polyline of (x, y, z) points, measured on the ground."""
    for a, b in zip(points, points[1:]):
        length = math.hypot(b[0] - a[0], b[2] - a[2])
        if t <= length and length > 0:
            k = t / length
            return tuple(a[i] + (b[i] - a[i]) * k for i in range(3))
        t -= length
    return points[-1]


def pickups_on(path, freeze=False):
    """Coins spaced along the first part of a guide path, on its line where the car drives, clear of the start
    and ending well before the bay or the stop of a reverse; with `freeze`, the trail's last pickup is the
    time-freeze clock. Closer together, and fewer, where the line is short."""
    markers = [tuple(m.get("position", [0, 0, 0])) for m in path["children"]]
    leg, reverses = forward_leg(markers)
    total = sum(math.hypot(b[0] - a[0], b[2] - a[2]) for a, b in zip(leg, leg[1:]))
    room = total - (STOP_CLEARANCE if reverses else TRAIL_CLEARANCE) - TRAIL_START
    assert room >= TIGHT_SPACING, "the guide line is too short for a coin trail"
    count = len(TRAIL_REWARDS) + freeze
    while count > 2 and room < (count - 1) * TIGHT_SPACING:
        count -= 1
    spacing = min(TRAIL_SPACING, room / (count - 1))
    kinds = [("Coin", r) for r in TRAIL_REWARDS[:count - freeze]] + ([("FreezeTime", None)] if freeze else [])
    nodes = []
    for i, (kind, reward) in enumerate(kinds):
        x, y, z = point_along(leg, TRAIL_START + i * spacing)
        overrides = {"": {"CoinBehaviour": {"pickupReward": reward}}} if reward is not None else None
        nodes.append(nested(P + kind, "%s_%d" % (kind, i), (x, y + props.PICKUP_HEIGHT, z), overrides=overrides))
    return obj("Pickups", children=nodes)


# Levels played in other weather than the sun (0 sunny, 1 rainy, 2 night), by template path.
LEVEL_WEATHER = {"Levels/EasyParking/Level_8": 2, "Levels/HardParking/Level_6": 1, "Levels/CityCargo/Level_8": 2}


def level(path, name, info, spawn, spawn_yaw, children):
    # Every level opens with its objective, then the engine start, so the player starts the car when ready.
    info = dict({"type": "LevelInfo", "spawnPosition": "SpawnPoint", "levelWinDelay": 3, "playerHealth": 1,
                 "useEngineStartButton": True, "useManualReverseLevelStart": False, "showLevelStartObjective": True},
                **info)
    components = [info]
    if path in LEVEL_WEATHER:
        components.append({"type": "LevelWeather", "weather": LEVEL_WEATHER[path]})
    root = obj(name, components=components,
               children=[obj("SpawnPoint", spawn, rotation=[0, spawn_yaw, 0])] + children)
    return write(path, root)


def bay_z(row, y=0.0):
    """Centre of a bay of a row, nudged a little towards the row's open side, as parked cars stand."""
    zc, opens = ROWS[row]
    return zc + opens * 0.15


KINDS = ["Sedan", "Suv", "Hatchback", "Pickup"]
COLOURS = ["Silver", "Blue", "Red", "White", "Black", "Green", "Yellow", "White", "Orange"]


def row_cars(prefix, row, indices, seed=0, y=0.0, kinds=KINDS):
    """Parked cars in bays of a lot row, kinds and colours taken in turn, some nose in, some backed in."""
    zc, opens = ROWS[row]
    z = bay_z(row)
    cars = []
    for n, i in enumerate(indices):
        k = n + seed
        yaw = (180 if opens > 0 else 0) if k % 3 else (0 if opens > 0 else 180)
        cars.append(props.parked(kinds[k % len(kinds)], "%s_%d" % (prefix, i), (BAY_XS[i], y, z), yaw,
                                 COLOURS[k % len(COLOURS)]))
    return cars


def arc(cx, cz, r, a0, a1, n=3, y=0.0):
    """Points on a circle about (cx, cz) from angle a0 to a1 (degrees, 0 along +x, 90 along +z), ends included."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cz + r * math.sin(math.radians(a0 + (a1 - a0) * k / n)), y) for k in range(n + 1)]


def reverse_in(x0, lane, x, z, side, before=(), off=5.0, y=0.0, stops=()):
    """A guide path for backing into the bay at (x, z) from a lane along x at z = `lane`: forwards along the
    lane from x0 (after the points `before`) to a stop 5 m past the bay's axis on the `side` (+1: +x), then a
    quarter circle back onto the axis and along it into the bay. The stop is where the line doubles back. `y` is
    the height of the lane and the bay (a deck's); `stops` are indices of `before` to keep unrounded."""
    stop = (x + off * side, lane)
    toward = 1 if z > lane else -1  # the bay lies this way from the lane
    centre_z = lane + off * toward
    a0 = -90 * toward
    a1 = 180 if side > 0 else 0
    if a1 == 180 and toward > 0:
        a1 = -180
    back = [(px, pz, y) for px, pz, _ in arc(stop[0], centre_z, off, a0, a1)[1:]]
    points = list(before) + [(x0, lane, y), stop + (y,)] + back + [(x, z, y)]
    return guide(points, stops=tuple(stops) + (len(before) + 1,))


def middle_wall():
    """A wall along the back line of the two middle rows, open at both ends: the way from the north aisle to the
    south of the lot goes round one of its ends."""
    return nested(P + "Wall", "MiddleWall", (0, 0, 5.5), scale=[62 / 4, 1, 0.5])


def cones_beside(points, offset=2.8, every=2):
    """Cones on both sides of the middle of every `every`-th leg of a route, `offset` from the line."""
    cones = []
    for i in range(0, len(points) - 1, every):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        length = math.hypot(x1 - x0, z1 - z0)
        nx, nz = -(z1 - z0) / length, (x1 - x0) / length
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        for side in (-1, 1):
            cones.append(nested(P + "Cone", "Cone_%d_%d" % (i, side + 1),
                                (mx + side * offset * nx, 0, mz + side * offset * nz)))
    return obj("Cones", children=cones)


def garage(name, position, yaw, width=3.5, depth=6.0):
    """Three walls round a bay, open at the bay's -z end in its own frame (the mouth)."""
    return obj(name, position, rotation=[0, yaw, 0], children=[
        nested(P + "Wall", "Left", (-width / 2, 0, 0), [0, 90, 0], [depth / 4, 1, 1]),
        nested(P + "Wall", "Right", (width / 2, 0, 0), [0, 90, 0], [depth / 4, 1, 1]),
        nested(P + "Wall", "Back", (0, 0, depth / 2 + 0.1), None, [(width + 0.25) / 4, 1, 1])])


def orbit_rig(name, target):
    """A cut scene's camera rig, hidden until it plays: it turns about `target` with the vehicles' orbit clip,
    its camera looking down at the target from the side."""
    eye = (0, 7, -13)
    return obj(name, target, active=False, components=[
        {"type": "Animation", "clip": "Vehicles/Animations/CutSceneOrbit", "playAutomatically": True,
         "wrapMode": "Loop"}], children=[
        obj("Camera", eye, [{"type": "Camera", "fieldOfView": 55, "depth": 2, "farClipPlane": 400}],
            rotation=[math.degrees(math.atan2(7, 13)), 0, 0])])


def start_cut_scene(target, seconds=4.0):
    """A start cut scene that circles the goal before the engine start: level description fields and the rig.
    The rig turns with the vehicles' orbit clip; its camera looks down at the goal from the side."""
    rig = orbit_rig("StartCutScene", target)
    fields = {"useLevelStartCutScene": True, "levelStartCutSceneObj": "CutScene/StartCutScene",
              "levelStartCutSceneDisableDelay": seconds, "useDisableCutScene": True,
              "cutSceneContainer": "CutScene", "brainCamera": "CutScene/StartCutScene",
              # The objective panel would hide the controls after the cut scene; the cut scene shows the goal.
              "showLevelStartObjective": False}
    return fields, obj("CutScene", active=False, children=[rig])


X = BAY_XS
NORTH, MID_N, MID_S, SOUTH = 0, 1, 2, 3

# Into the lot from the road: along the road's eastbound lane, then left through the west half of the entrance,
# where a guarded barrier gate closes the lane until the car comes up to it.
ENTRANCE_LANE = X[11]
FROM_THE_ROAD = [(-26, -42.5), (ENTRANCE_LANE, -42.5)]


def entrance_gate():
    """The barrier gate at the lot's entrance: its post at the west edge of the gap, its arm across the way in."""
    return nested(P + "BarrierGate", "EntranceGate", (-7.5, 0, -31.0))


def easy_levels():
    """Mode 0: no clock. Straight in, an L turn, between parked cars, round a wall, reversing, a tight gap,
    a bay at the end of a row and a slalom with a start cut scene."""
    levels = []
    # 1. In through the gate and straight ahead into an open bay.
    x, z = ENTRANCE_LANE, bay_z(MID_S)
    levels.append(dict(text="Turn in through the gate, drive straight ahead and park in the green bay",
                       spawn=FROM_THE_ROAD[0], yaw=90, goal=goal((x, 0, z), 0),
                       path=guide(FROM_THE_ROAD + [(x, -3), (x, z)]),
                       extra=[entrance_gate(), obj("ParkedCars", children=row_cars("Row2", MID_S, [9, 17, 19]))]))
    # 2. One left turn.
    x, z = X[16], bay_z(MID_S)
    levels.append(dict(text="Turn left at the end of the lane and park in the green bay", spawn=(-22, -11), yaw=90,
                       goal=goal((x, 0, z), 0, cones=False), path=guide([(-22, -11), (x, -11), (x, z)], 6),
                       extra=[obj("ParkedCars", children=row_cars("Row2", MID_S, [12, 20, 21], 1)),
                              cones_beside([(-22, -11), (x - 7, -11)], 4.0, 1)]))
    # 3. Into the north row, parked cars two bays away.
    x, z = X[15], bay_z(NORTH)
    levels.append(dict(text="Turn left into the north row and park between the cars", spawn=(-26, 15.5), yaw=90,
                       goal=goal((x, 0, z), 0), path=guide([(-26, 15.5), (x, 15.5), (x, z)]),
                       extra=[obj("ParkedCars", children=row_cars("Row0", NORTH, [10, 13, 17, 21], 2)
                                  + row_cars("Row1", MID_N, [6, 12, 18], 3))]))
    # 4. Round the end of the middle wall: a U turn.
    x, z = X[10], bay_z(MID_S)
    levels.append(dict(text="Drive round the end of the wall and park in the green bay behind it",
                       spawn=(20, 16.5), yaw=-90, goal=goal((x, 0, z), 0),
                       path=guide([(20, 16.5), (-34.2, 16.5), (-34.2, -6), (x, -6), (x, z)]),
                       extra=[middle_wall(), obj("ParkedCars", children=row_cars("Row1", MID_N, [4, 9, 15, 22], 4)
                                                 + row_cars("Row2", MID_S, [5, 14, 20], 5))]))
    # 5. The first reverse: past the bay, stop, and back into it, with no cars near.
    x, z = X[10], bay_z(NORTH)
    levels.append(dict(text="Drive past the green bay, stop, then reverse into it", spawn=(x - 14, 16.5), yaw=90,
                       goal=goal((x, 0, z), 180, cones=False, cut_scene="TopDownForward"),
                       path=reverse_in(x - 14, 16.5, x, z, 1),
                       extra=[obj("ParkedCars", children=row_cars("Row0", NORTH, [5, 15, 19], 6))]))
    # 6. Nose first into a gap with a car on each side.
    x, z = X[14], bay_z(MID_N)
    levels.append(dict(text="Park nose first in the gap between the two cars", spawn=(-28, 17.5), yaw=90,
                       goal=goal((x, 0, z), 180, cones=False), path=guide([(-28, 17.5), (x, 17.5), (x, z)]),
                       extra=[obj("ParkedCars", children=row_cars("Row1", MID_N, [8, 10, 13, 15, 19], 7))]))
    # 7. A marked bay in the south row: it turns yellow on the way in and green once the car is inside.
    x, z = X[7], ROWS[SOUTH][0]
    levels.append(dict(text="Drive in through the gate, along the lot and park nose first in the marked bay of "
                            "the south row",
                       spawn=FROM_THE_ROAD[0], yaw=90, goal=bays.place("ParkingGoal", (x, 0, z), 180),
                       path=guide(FROM_THE_ROAD + [(ENTRANCE_LANE, -10), (x, -10), (x, z)]),
                       extra=[entrance_gate(),
                              obj("ParkedCars", children=row_cars("Row3", SOUTH, [3, 5, 9, 13, 15], 8))]))
    # 8. A slalom through cones, after a look at the goal.
    x, z = X[21], bay_z(SOUTH)
    weave = [(-30, -6), (-18, -6), (-10, -13), (2, -13), (10, -7)]
    fields, rig = start_cut_scene((x, 0, z))
    levels.append(dict(text="Weave between the cones and park at the far end of the south row", spawn=(-30, -6),
                       yaw=90, info=fields, goal=goal((x, 0, z), 180, cones=False),
                       path=guide(weave + [(x, -7), (x, z)], 4),
                       extra=[rig, cones_beside(weave, 3.6, 1),
                              obj("ParkedCars", children=row_cars("Row3", SOUTH, [17, 19, 23], 9))]))
    return levels


BAY_ON_DECK = (-19.0, -16.6)


def deck():
    """A parking deck on columns over the south of the lot, with a ramp from the east, a parapet round its
    edges and a row of bays along its south side. Returns the deck object and its height."""
    x0, x1, z0, z1 = -34.0, -6.0, -20.0, -2.0
    h = props.RAMP[1]
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    ramp_z, ramp_w = -6.0, props.RAMP[0] + 0.5
    parts = [box([x1 - x0, 0.4, z1 - z0], (cx, h - 0.2, cz), "Concrete")]
    colliders = [boxcol([x1 - x0, 0.4, z1 - z0], (cx, h - 0.2, cz))]
    for x in (-33.5, -27, -20, -13, -6.5):
        for z in (-19.5, -11, -2.5):
            parts.append(box([0.5, h - 0.4, 0.5], (x, (h - 0.4) / 2, z), "Concrete"))
            colliders.append(boxcol([0.5, h - 0.4, 0.5], (x, (h - 0.4) / 2, z)))
    walls = [((cx, z0 + 0.12), x1 - x0, True), ((cx, z1 - 0.12), x1 - x0, True), ((x0 + 0.12, cz), z1 - z0, False),
             ((x1 - 0.12, (z0 + ramp_z - ramp_w / 2) / 2), ramp_z - ramp_w / 2 - z0, False),
             ((x1 - 0.12, (z1 + ramp_z + ramp_w / 2) / 2), z1 - ramp_z - ramp_w / 2, False)]
    for (x, z), length, along_x in walls:
        size = [length, 1.0, 0.25] if along_x else [0.25, 1.0, length]
        parts.append(box(size, (x, h + 0.5, z), "Parapet"))
        colliders.append(boxcol(size, (x, h + 0.5, z)))
    for k in range(-4, 6):
        parts.append(plane([0.12, 5.5], (BAY_ON_DECK[0] - 1.4 + 2.8 * k, h + 0.012, BAY_ON_DECK[1]), "Paint"))
    mesh = model("ParkingDeck", ["Concrete", "Parapet", "Paint"], parts)
    # A car that goes over the parapet lands beside the deck, in a death zone that fails the level; the zones
    # leave the foot of the ramp free.
    drops = [((x0 - 5, x0), (z0 - 5, z1 + 5)), ((x0, x1 + 4), (z0 - 5, z0)), ((x0, x1 + 4), (z1, z1 + 5)),
             ((x1, x1 + 4), (z0, ramp_z - ramp_w / 2 - 0.5))]
    zones = [death_zone("Drop_%d" % i, xs, (0, 1.5), zs) for i, (xs, zs) in enumerate(drops)]
    slab = obj("Deck", components=[renderer(mesh, [M["concrete"], M["kerb"], M["paint"]])] + colliders,
               tag="Ground", children=zones)
    return slab, h


def death_zone(name, xs, ys, zs):
    """A trigger volume over the box xs by ys by zs (each a (low, high) pair) that fails the level when the
    player's vehicle comes into it: where a car lands that has gone over a deck's edge."""
    size = (xs[1] - xs[0], ys[1] - ys[0], zs[1] - zs[0])
    return obj(name, ((xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2, (zs[0] + zs[1]) / 2),
               [boxcol(size, trigger=True), {"type": "DeathTriggerBehaviour"}])


def hard_levels():
    """Mode 1, all against the clock: reversing between cars, tight gaps, U turns round the middle wall, a
    slalom into a garage, a start cut scene and a ramp up to a parking deck."""
    levels = []
    # 1. Reverse into a gap of the north row: past the bay, stop, back round into it.
    x, z = X[12], bay_z(NORTH)
    levels.append(dict(text="Drive past the green bay, then reverse into it between the parked cars", minutes=2,
                       spawn=(x - 16, 14), yaw=90, goal=goal((x, 0, z), 180, cones=False),
                       path=reverse_in(x - 16, 14, x, z, 1, off=4),
                       extra=[obj("ParkedCars", children=row_cars("North", NORTH, [8, 9, 10, 11, 13, 14, 15, 16])
                                  + row_cars("South", MID_N, [9, 10, 12, 13, 15], 1))]))
    # 2. Nose first into a narrow marked bay between cars: the car must stand wholly inside it.
    x, z = X[17], ROWS[SOUTH][0]
    levels.append(dict(text="Come in through the gate and drive nose first into the narrow marked bay between the "
                            "cars of the south row",
                       minutes=2, spawn=FROM_THE_ROAD[0], yaw=90, goal=bays.place("ParkingGoal", (x, 0, z), 180),
                       path=guide(FROM_THE_ROAD + [(ENTRANCE_LANE, -6), (x, -6), (x, z)]),
                       extra=[entrance_gate(),
                              obj("ParkedCars", children=row_cars("Row3", SOUTH, [13, 14, 15, 16, 18, 19, 20], 2)
                                  + row_cars("Row2", MID_S, [4, 7, 11, 16, 20], 3))]))
    # 3. A U turn round the wall, then back into the south row.
    x, z = X[15], bay_z(SOUTH)
    levels.append(dict(text="Go round the wall, then reverse into the green bay of the south row", minutes=2.5,
                       spawn=(-20, 17.5), yaw=90, goal=goal((x, 0, z), 0, cones=False, cut_scene="TopDownForward"),
                       path=reverse_in(34.2, -16.5, x, z, -1, [(-20, 17.5), (34.2, 17.5)]),
                       extra=[middle_wall(),
                              obj("ParkedCars", children=row_cars("Row3", SOUTH, [11, 12, 13, 14, 16, 17, 18], 4)
                                  + row_cars("Row1", MID_N, [3, 8, 14, 20], 5)
                                  + row_cars("Row2", MID_S, [6, 12, 19], 6))]))
    # 4. A slalom, then into a garage with walls close on both sides.
    weave = [(-30, -5), (-20, -5), (-12, -12), (-2, -12), (8, -5), (16, -12)]
    levels.append(dict(text="Weave through the cones and drive into the narrow garage", minutes=2,
                       spawn=(-30, -5), yaw=90, goal=goal((30, 0, -12), 90, cones=False),
                       path=guide(weave + [(30, -12)], 4),
                       extra=[cones_beside(weave, 3.0, 1), garage("Garage", (30, 0, -12), 90, width=3.7)]))
    # 5. Back into a marked bay of the middle row from the south of the lot.
    x, z = X[11], ROWS[MID_S][0]
    levels.append(dict(text="Drive past the marked bay, then reverse into it until it turns green", minutes=2,
                       spawn=(x - 22, -8.5), yaw=90,
                       goal=bays.place("ParkingGoal", (x, 0, z), 0, "ParkingBayReverse"),
                       path=reverse_in(x - 22, -8.5, x, z, 1, off=4),
                       extra=[obj("ParkedCars", children=row_cars("Row2", MID_S, [6, 8, 10, 12, 14, 15], 7))]))
    # 6. A look at the far corner, then the long way round the wall to it.
    x, z = X[20], bay_z(SOUTH)
    fields, rig = start_cut_scene((x, 0, z))
    levels.append(dict(text="Follow the line round the wall and park nose first in the far corner", minutes=2.5,
                       spawn=(25, 17.5), yaw=-90, info=fields, goal=goal((x, 0, z), 180, cones=False),
                       path=guide([(25, 17.5), (-34.2, 17.5), (-34.2, -10), (x, -10), (x, z)]),
                       extra=[rig, middle_wall(),
                              obj("ParkedCars", children=row_cars("Row3", SOUTH, [14, 16, 17, 19, 21, 22], 8)
                                  + row_cars("Row0", NORTH, [4, 9, 14, 19], 9)
                                  + row_cars("Row2", MID_S, [2, 7, 12, 18, 23], 10))]))
    # 7. Back into a narrow garage in the south row.
    x, z = X[4], bay_z(SOUTH)
    levels.append(dict(text="Back into the narrow garage without touching its walls", minutes=1.5,
                       spawn=(x - 8, -12.5), yaw=90, goal=goal((x, 0, z), 0, cones=False),
                       path=reverse_in(x - 8, -12.5, x, z, 1, off=4.5),
                       extra=[garage("Garage", (x, 0, z), 180, width=3.7),
                              obj("ParkedCars", children=row_cars("Row3", SOUTH, [8, 9, 11], 11))]))
    # 8. Up the ramp to the deck and into a bay there.
    slab, h = deck()
    x, z = BAY_ON_DECK
    deck_cars = [props.parked(KINDS[k % 4], "Deck_%d" % k, (x + dx, h, z), 180 if k % 2 else 0,
                              COLOURS[k % len(COLOURS)]) for k, dx in enumerate((-11.2, -5.6, -2.8, 2.8, 5.6, 8.4))]
    levels.append(dict(text="Drive up the ramp to the deck and park in the green bay up there", minutes=3,
                       spawn=(20, -6), yaw=-90, goal=goal((x, h, z), 180, cones=False),
                       path=guide([(20, -6), (9.5, -6), (-6.5, -6, h), (x, -6, h), (x, z, h)], 5, stops=(1, 2)),
                       extra=[slab, nested(P + "DeckRamp", "Ramp", (1.5, 0, -6), [0, -90, 0]),
                              # Kerbs funnel the way to the foot of the ramp.
                              obj("Kerbs", children=[nested(P + "Kerb", "Kerb_%d" % k, (15, 0, -6 + side * 3.4),
                                                            scale=[2.5, 1, 1]) for k, side in enumerate((-1, 1))]),
                              obj("DeckCars", children=deck_cars)]))
    return levels


def write_levels(mode_path, prefix, levels, first=1):
    for n, design in enumerate(levels, first):
        pickups = pickups_on(design["path"], freeze="minutes" in design and mode_path == "HardParking")
        info = {"levelNumber": n, "startObjectiveText": design["text"]}
        if "minutes" in design:
            info.update(useTimer=True, levelTime=design["minutes"])
        info.update(design.get("info", {}))
        sx, sz = design["spawn"]
        level("Levels/%s/Level_%d" % (mode_path, n), "%s_Level_%d" % (prefix, n), info,
              (sx, design.get("y", 0.0) + 0.05, sz), design["yaw"],
              [design["goal"], design["path"], pickups] + design.get("extra", []))


def route_arrows(points):
    return [part for x, z, yaw in points for part in arrow(x, z, yaw, "Arrow")]


def cargo_level(number, spawn, yaw, arrows, turns, bay_index, objective, extra=()):
    """A cargo run through the city to a loading bay of the yard: painted route arrows, the guide path along
    the streets (`turns` are its corners), the gate's barriers and the long bay, entered either way."""
    bay = (YARD[1] - 22.2, yard_bay_z(bay_index))
    cargo_run(number, spawn, yaw, arrows, guide([(spawn[0], spawn[2])] + turns + [bay], 6),
              goal((bay[0], 0, bay[1]), 90, "LoadingBay", detect=False), objective, extra=extra)


def bus_shelter(x):
    """A glass bus shelter on the pavement north of the main street (z = 0), open to the street, well off the
    eastbound lane the cargo runs take."""
    return nested(P + "BusShelter", "BusShelter", (x, 0.15, 6.8))


def yard_bay_z(index):
    """The z of the yard's loading bay in front of door `index` (0 is the southernmost)."""
    return YARD[2] + 10 + index * 11


def cargo_run(number, spawn, yaw, arrows, path, goal_node, objective, minutes=None, extra=()):
    """A cargo level: the description, the guide path, the goal, the painted route arrows and the yard gate's
    barriers. `minutes` puts the run against the clock."""
    x0 = YARD[0]
    mesh = model("CargoRoute_%d" % number, ["Arrow"], route_arrows(arrows))
    gate = [nested(P + "Barrier", "GateBarrier_L", (x0 + 0.2, 0, YARD_GATE_Z - 7.5), [0, 90, 0]),
            nested(P + "Barrier", "GateBarrier_R", (x0 + 0.2, 0, YARD_GATE_Z + 7.5), [0, 90, 0])]
    goal_node.setdefault("components", []).append(minimap.target())  # the goal shows on the city's map
    info = {"levelNumber": number, "useTimer": minutes is not None, "startObjectiveText": objective}
    if minutes is not None:
        info["levelTime"] = minutes
    level("Levels/CityCargo/Level_%d" % number, "CityCargo_Level_%d" % number, info, spawn, yaw,
          [path, pickups_on(path), goal_node, obj("Route", components=[renderer(mesh, [M["yellowPaint"]], cast=False)]),
           obj("Gate", children=gate)] + list(extra) + traffic.cargo_rules(number))


def street_arrows(route, every=25.0, margin=10.0):
    """Painted arrows along each long leg of a route, pointing the way, clear of the corners."""
    out = []
    for (ax, az), (bx, bz) in zip(route, route[1:]):
        length = math.hypot(bx - ax, bz - az)
        heading = round(math.degrees(math.atan2(bx - ax, bz - az)), 1)
        t = margin
        while length > 2 * margin + 4 and t <= length - margin:
            out.append((ax + (bx - ax) * t / length, az + (bz - az) * t / length, heading))
            t += every
    return out


def yard_reverse(route, lane_x, bay_index, heading, off=5.0):
    """The guide path for backing into a loading bay of the yard: along `route` to the lane inside the yard at
    x = `lane_x`, forwards along it (`heading` +1 north, -1 south) to a stop `off` past the bay's axis, then a
    quarter circle back onto the axis and straight into the bay."""
    bz = yard_bay_z(bay_index)
    stop = (lane_x, bz + heading * off)
    back = [(px, pz) for px, pz, _ in arc(lane_x + off, stop[1], off, 180, 180 + 90 * heading)[1:]]
    return guide(list(route) + [stop] + back + [(YARD[1] - 22.2, bz)], 6, stops=(len(route),))


# Into the yard: down the street at x = 60 to the gate, through it to the lane along the yard's bays.
GATE = [(60.0, YARD_GATE_Z), (74.0, YARD_GATE_Z)]


def cargo_levels():
    """City cargo levels 3 to 8: longer routes with more junctions, backing into a loading bay, kerbside
    delivery bays and the clock on the later ones. The even ones tow the trailer, so their bays are entered
    forwards and take the car either way round; the bays backed into are on the odd ones."""
    bay_x = YARD[1] - 22.2

    def forwards(number, spawn, yaw, route, end, objective, minutes=None, extra=()):
        cargo_run(number, (spawn[0], 0.05, spawn[1]), yaw, street_arrows([spawn] + route),
                  guide([spawn] + route + [end], 6), goal((end[0], 0, end[1]), 90, "LoadingBay", detect=False),
                  objective, minutes, extra)

    def backwards(number, spawn, yaw, route, bay_index, heading, objective, minutes):
        cargo_run(number, (spawn[0], 0.05, spawn[1]), yaw, street_arrows([spawn] + route),
                  yard_reverse([spawn] + route, GATE[1][0], bay_index, heading),
                  goal((bay_x, 0, yard_bay_z(bay_index)), -90, "LoadingBay"), objective, minutes)

    # 3. Three junctions on the way round to the yard's fourth door.
    forwards(3, (0, -40), 0, [(0, 0), (60, 0)] + GATE + [(GATE[1][0], yard_bay_z(3))], (bay_x, yard_bay_z(3)),
             "Turn at the junctions and park at the loading yard's fourth door")
    # 4. The trailer along the whole main street to a delivery bay at the kerb.
    forwards(4, (-60, -40), 0, [(-60, -2.4)], (86, -2.4),
             "Tow the load down the main street and stop in the delivery bay at the kerb", extra=[bus_shelter(36)])
    # 5. Against the clock: from the north of the city, then back into the bay at the second door.
    backwards(5, (0, 110), 180, [(0, 70), (60, 70)] + GATE, 1, -1,
              "Drive to the yard, go past the second door, then back into its bay", 2)
    # 6. The trailer on a zigzag through the west of the city to the third door.
    forwards(6, (-100, 70), 90, [(-60, 70), (-60, 0), (60, 0), (60, yard_bay_z(2))], (bay_x, yard_bay_z(2)),
             "Tow the load through the city and drive it into the bay at the third door", 2.5)
    # 7. Past the fourth door, then back into its bay, with a tighter clock.
    backwards(7, (-100, 0), 90, [(-60, 0), (-60, 70), (60, 70)] + GATE, 3, 1,
              "Cross the city, drive past the fourth door and back into its bay", 2.5)
    # 8. The longest tow: up and down the city's streets to the kerbside bay along the yard's north side.
    forwards(8, (-100, 0), 90, [(-60, 0), (-60, 70), (0, 70), (0, 0), (60, 0), (60, 67.6)], (88, 67.6),
             "Tow the load up and down the city's streets to the delivery bay at the kerb north of the yard", 3)


def build():
    write_levels("EasyParking", "EasyParking", easy_levels())
    write_levels("HardParking", "HardParking", hard_levels())
    # The game shows the trailer on the even-numbered cargo levels: level 1 comes down from the north without it,
    # level 2 tows the load along the southern street.
    cargo_level(1, (-40, 0.05, 67.5), 90,
                [(-20, 67.5, 90), (30, 67.5, 90), (62.5, 60, 180), (62.5, 45, 180), (64, 37.5, 90)],
                [(62.5, 67.5), (62.5, 35), (74, 35), (74, 15)], 0,
                "Drive to the loading yard and park at the first door")
    cargo_level(2, (-90, 0.05, -2.5), 90,
                [(-70, -2.5, 90), (-30, -2.5, 90), (20, -2.5, 90), (57.5, 4, 0), (57.5, 20, 0), (62, 32.5, 90)],
                [(57.5, -2.5), (57.5, 37)], 2, "Tow the load to the loading yard and park at the third door",
                [bus_shelter(-28)])
    cargo_levels()
