"""The multi-storey car park and the hard parking levels played in it ("Environment/MultiStoreyCarPark").

The building stands on a forecourt west of it: a ground floor, deck 1 and an open roof deck, DECK metres apart,
each with two rows of bays either side of a central aisle along x and a turning aisle at each end. A ramp in the
north strip climbs east from the ground floor to deck 1, a second one in the south strip climbs west from deck 1
to the roof. West of the building a car lift runs in a shaft from the forecourt up to deck 1: a car drives onto its
platform from the forecourt and off it eastwards on deck 1, or the other way down. The lift's platform is a level
object (it moves, and each level sets which way it goes and how it is worked); levels without it close the shaft.

What the player meets: pillars along the back of the rows turn see-through while the car is near them (the camera
behind a car backed into the bay in front of one looks through it); the shaft's walls turn see-through while the
car rides in it; the roof's east edge is open, and a car that drives off it lands in a death zone; a car that
drives into the empty shaft from deck 1 fails the level as it goes over the edge; leaving the site fails too.
Amber lamps blink at the shaft, its warning board pulses, an alert sounds as a car comes up to it, a sign turns on
the roof and the headroom bar over the entrance swings."""
import math

from common import arrow, box, boxcol, cyl, material, model, nested, obj, plane, renderer, see_through_scenery, write
from materials import M
import bays
import environments
import levels
import props

P = props.P
PATH = "Environment/MultiStoreyCarPark"

DECK = 4.2                      # floor to floor; the follow camera rides about 3 m above a car
SLAB = 0.3
X0, X1, Z0, Z1 = -30.0, 30.0, -18.0, 18.0
RAMP_RUN, RAMP_W = 26.0, 4.6
RAMP_UP_Z, RAMP_ROOF_Z = 14.0, -14.0   # centre lines of the two ramps
HOLE = 11.2                     # the ramps' openings in the deck above them lie beyond |z| = HOLE
ROW_Z = 6.25                    # centres of the two rows of bays; the aisle between them runs along z = 0
BAY_XS = [-19.6 + 2.8 * i for i in range(15)]
PILLAR_XS = [-19.6, -11.2, -2.8, 5.6, 14.0]   # behind the bays of these centres, on both rows
PILLAR_Z = 10.2
END_AISLE = 25.8                # the turning aisles' centre lines at x = +-END_AISLE
STRIP_Z = 14.0                  # the north and south strips' centre lines on the floors without a ramp there
ENTRANCE = (-16.5, -11.5)       # the gap in the ground floor's west wall, from the forecourt's road
# The lift: its shaft west of the building, on the central aisle's line.
LIFT_X, LIFT_HALF, LIFT_WIDTH = -33.95, 3.75, 4.7
SHAFT_X0, SHAFT_Z = -37.85, 2.6


def floor_y(n):
    return n * DECK


MATERIALS = {
    "seeThrough": material("ConcreteSeeThrough", [1.3, 1.28, 1.22, 0.28], "Transparent/Diffuse",
                           mainTexture="Builtin/Asphalt", tiling=[10, 14]),
    "shaft": material("LiftShaft", [0.55, 0.6, 0.66, 1]),
    "shaftSeeThrough": material("LiftShaftSeeThrough", [0.55, 0.6, 0.66, 0.25], "Transparent/Diffuse"),
    "warning": material("LiftWarningBoard", [1.0, 0.75, 0.05, 1], "Unlit"),
    "amberOn": material("AmberLampOn", [1.0, 0.62, 0.05, 1], "Unlit", colors={"_EmissionColor": [1, 0.55, 0, 1]}),
    "amberOff": material("AmberLampOff", [0.35, 0.22, 0.05, 1]),
    "deckLamp": material("DeckLamp", [1, 0.98, 0.9, 1], "Unlit"),
    "stripe": material("HeadroomStripe", [0.95, 0.8, 0.1, 1]),
    "sign": material("CarParkSign", [0.1, 0.3, 0.75, 1], "Unlit"),
}


# ---------------------------------------------------------------- the structure

def rect(x0, x1, z0, z1):
    return (x0, x1, z0, z1)


def slab_rects(n):
    """The floor of storey n as rectangles: the ground whole, deck 1 open over the ramp up to it, the roof open
    over the ramp up to it."""
    if n == 1:
        return [rect(X0, X1, Z0, HOLE), rect(X0, -RAMP_RUN / 2, HOLE, Z1), rect(RAMP_RUN / 2, X1, HOLE, Z1)]
    if n == 2:
        return [rect(X0, X1, -HOLE, Z1), rect(X0, -RAMP_RUN / 2, Z0, -HOLE), rect(RAMP_RUN / 2, X1, Z0, -HOLE)]
    return [rect(X0, X1, Z0, Z1)]


def wall_runs(n):
    """Parapets of storey n: (x0, x1, z0, z1) boxes, 1 m high, with the gaps a car drives through."""
    t = 0.25
    runs = []
    north = [(X0, X1)]
    south = [(X0, X1)]
    west = [(Z0, Z1)]
    east = [(Z0, Z1)]
    if n == 0:
        west = [(Z0, ENTRANCE[0]), (ENTRANCE[1], -SHAFT_Z), (SHAFT_Z, Z1)]
    if n == 1:
        west = [(Z0, -SHAFT_Z), (SHAFT_Z, Z1)]
        north = [(X0, -RAMP_RUN / 2), (RAMP_RUN / 2, X1)]
        # Round the opening over the ramp, which comes up at its east end.
        runs += [(-RAMP_RUN / 2, RAMP_RUN / 2, HOLE - t / 2, HOLE + t / 2),
                 (-RAMP_RUN / 2 - t / 2, -RAMP_RUN / 2 + t / 2, HOLE, Z1)]
    if n == 2:
        south = [(X0, -RAMP_RUN / 2), (RAMP_RUN / 2, X1)]
        east = []  # open: a low kerb only, and a death zone below
        runs += [(-RAMP_RUN / 2, RAMP_RUN / 2, -HOLE - t / 2, -HOLE + t / 2),
                 (RAMP_RUN / 2 - t / 2, RAMP_RUN / 2 + t / 2, Z0, -HOLE)]
    runs += [(a, b, Z1 - t, Z1) for a, b in north] + [(a, b, Z0, Z0 + t) for a, b in south]
    runs += [(X0, X0 + t, a, b) for a, b in west] + [(X1 - t, X1, a, b) for a, b in east]
    return runs


def storey(n, parts, colliders, walls, wall_colliders):
    """Floor, bay lines, aisle arrows and ceiling lamps of storey n into the floors' model, its parapets into the
    walls' (the floors are ground a car drives on, the walls are not)."""
    y = floor_y(n)
    for x0, x1, z0, z1 in slab_rects(n):
        size = [x1 - x0, SLAB, z1 - z0]
        centre = ((x0 + x1) / 2, y - SLAB / 2, (z0 + z1) / 2)
        parts.append(box(size, centre, "Concrete"))
        if n > 0:
            colliders.append(boxcol(size, centre))
    for x0, x1, z0, z1 in wall_runs(n):
        size = [x1 - x0, 1.0, z1 - z0]
        centre = ((x0 + x1) / 2, y + 0.5, (z0 + z1) / 2)
        walls.append(box(size, centre, "Parapet"))
        wall_colliders.append(boxcol(size, centre))
    if n == 2:
        kerb = ([0.3, 0.18, Z1 - Z0], (X1 - 0.15, y + 0.09, 0))
        walls.append(box(kerb[0], kerb[1], "Parapet"))
        wall_colliders.append(boxcol(*kerb))
    # Bay lines: each row's dividers and back line; the rows open onto the aisle.
    for zc, opens in ((-ROW_Z, 1), (ROW_Z, -1)):
        for k in range(len(BAY_XS) + 1):
            parts.append(plane([0.12, 5.5], (BAY_XS[0] - 1.4 + 2.8 * k, y + 0.012, zc), "Paint"))
        parts.append(plane([len(BAY_XS) * 2.8 + 0.12, 0.12], (0, y + 0.012, zc - opens * 2.75), "Paint"))
    # Arrows show the way round: east along the aisle's south half, west along its north half.
    for x, z, yaw in ((-10, -1.8, 90), (10, -1.8, 90), (-10, 1.8, -90), (10, 1.8, -90)):
        parts += arrow(x, z, yaw, "Paint", y + 0.013, 2.6, 0.35)
    if n < 2:
        for x in (-20, -10, 0, 10, 20):
            for z in (-ROW_Z, 0, ROW_Z):
                parts.append(box([1.2, 0.06, 0.3], (x, y + DECK - SLAB - 0.03, z), "Lamp"))


def see_through(node):
    """An obstruction the follow camera may look through: on the layer its wall test ignores, so it stays at its
    distance behind the car instead of closing in in front of it, and the obstruction turns see-through."""
    node["layer"] = 2
    return node


def pillars(n):
    """The pillars of storey n that carry the floor above, each an object of its own that turns see-through
    while the player's car is in the volume round it: the bay in front of it and the lane behind."""
    y = floor_y(n)
    h = DECK - SLAB
    mesh = model("CarParkPillar", ["Concrete"], [box([0.6, h, 0.6], (0, h / 2, 0), "Concrete")])
    out = []
    for side in (-1, 1):
        for i, x in enumerate(PILLAR_XS):
            z = side * PILLAR_Z
            out.append(see_through(obj("Pillar_%d_%s%d" % (n, "N" if side > 0 else "S", i), (x, y, z), [
                renderer(mesh, [M["concrete"]]), boxcol([0.6, h, 0.6], (0, h / 2, 0)),
                boxcol([2.2, 2.6, 8.0], (0, 1.3, -side * 2.6), trigger=True),
                {"type": "TransparentObject", "defaultMaterial": M["concrete"],
                 "transparentMaterial": MATERIALS["seeThrough"]}])))
    # The pillars at the ends of the rows and along the outer walls: the camera swings through them as a car
    # turns at the row's end or backs up to the wall, and its probe makes them see-through ("Object").
    plain = [(x, z) for x in (-21.3, 21.3) for z in (-PILLAR_Z, PILLAR_Z)]
    plain += [(x, z) for x in (X0 + 0.45, X1 - 0.45) for z in (-9.0, 9.0)]
    for i, (x, z) in enumerate(plain):
        out.append(see_through_scenery(obj("Pillar_%d_End%d" % (n, i), (x, y, z), [
            renderer(mesh, [M["concrete"]]), boxcol([0.6, h, 0.6], (0, h / 2, 0))]), "Object"))
    return out


def ramps():
    """Ramp up from the ground floor to deck 1 in the north strip (climbing east) and from deck 1 to the roof in
    the south strip (climbing west)."""
    props.deck_ramp("CarParkRamp", (RAMP_W, DECK, RAMP_RUN))
    return [nested(P + "CarParkRamp", "RampToDeck1", (0, 0, RAMP_UP_Z), [0, 90, 0]),
            nested(P + "CarParkRamp", "RampToRoof", (0, DECK, RAMP_ROOF_Z), [0, -90, 0])]


# ---------------------------------------------------------------- the lift shaft

def shaft():
    """The lift's shaft: walls north and south up to the roof, the west wall above the forecourt's entry, the
    east wall on the ground floor (the building's side); deck 1 opens onto it. Its see-through walls turn
    transparent while the car is inside, where the camera behind a riding car looks at them."""
    top = floor_y(2) + 1.0
    t = 0.25
    x0, x1 = SHAFT_X0, X0
    cx = (x0 + x1) / 2
    solid = [([x1 - x0 + t, top, t], (cx, top / 2, -SHAFT_Z - t / 2)),
             ([x1 - x0 + t, top, t], (cx, top / 2, SHAFT_Z + t / 2)),
             ([x1 - x0 + 2 * t, 0.3, 2 * SHAFT_Z + 2 * t], (cx, top + 0.15, 0))]
    parts = [box(s, c, "Shaft") for s, c in solid]
    parts += [box([0.05, 0.8, 2.4], (x0 - 0.16, 3.0, 0), "Warning"),  # over the entry
              box([0.05, 0.8, 2.4], (x1 + 0.16, DECK + 3.0, 0), "Warning")]
    see = [("WestWall", [t, top - 3.6, 2 * SHAFT_Z], (x0 - t / 2, 3.6 + (top - 3.6) / 2, 0)),
           ("GroundWall", [t, DECK - SLAB, 2 * SHAFT_Z], (x1 + t / 2, (DECK - SLAB) / 2, 0)),
           ("UpperWall", [t, top - DECK - 2.6, 2 * SHAFT_Z], (x1 + t / 2, DECK + 2.6 + (top - DECK - 2.6) / 2, 0))]
    walls = []
    for name, size, centre in see:
        mesh = model("LiftShaft" + name, ["Shaft"], [box(size, (0, 0, 0), "Shaft")])
        walls.append(see_through(obj(name, centre, [
            renderer(mesh, [MATERIALS["shaft"]]), boxcol(size),
            {"type": "CameraTransparentBehaviour", "defaultMaterial": MATERIALS["shaft"],
             "transparentMaterial": MATERIALS["shaftSeeThrough"]}])))
    board = model("LiftShaftFrame", ["Shaft", "Warning"], parts)
    inside = obj("Inside", (cx, floor_y(1), 0), [
        boxcol([x1 - x0, 2 * DECK + 1, 2 * SHAFT_Z], trigger=True),
        {"type": "TriggerTransparent", "cameraTransparentBehaviours": ["Lift/" + w["name"] for w in walls]}])
    # The warning boards pulse between amber and red; amber lamps blink either side of the deck 1 opening.
    pulse = obj("WarningPulse", (x1 + 0.2, DECK + 3.0, 0), [
        renderer(model("LiftWarningPulse", ["Warning"], [box([0.04, 0.3, 2.6], (0, 0.55, 0), "Warning")]),
                 [MATERIALS["warning"]], cast=False),
        {"type": "LerpColors", "newColor": [0.9, 0.1, 0.05, 1], "duration": 1.5}])
    lamp_mesh = model("AmberLamp", ["Lamp"], [cyl(0.14, 0.12, (0, 0, 0), "Lamp", 10, rotation=[0, 0, 90])])
    blinkers = []
    for i, (y, z) in enumerate(((DECK + 2.2, -SHAFT_Z + 0.3), (DECK + 2.2, SHAFT_Z - 0.3), (2.8, -SHAFT_Z + 0.3),
                                (2.8, SHAFT_Z - 0.3))):
        x = x1 + 0.2 if i < 2 else x0 - 0.2
        blinkers.append(obj("Blinker_%d" % i, (x, y, z), components=[
            {"type": "ToggleObjectState", "startingObj": "Lift/Blinker_%d/On" % i,
             "finalObj": "Lift/Blinker_%d/Off" % i, "intervalSpeed": 0.5}], children=[
            obj("On", components=[renderer(lamp_mesh, [MATERIALS["amberOn"]], cast=False)]),
            obj("Off", components=[renderer(lamp_mesh, [MATERIALS["amberOff"]], cast=False)], active=False)]))
    # An alert sounds when a car comes up to the lift, on the forecourt and on deck 1, and the display shows the
    # warning sign for as long as the car is there.
    warn = {"type": "ShowSignImage", "sprite": "Sprites/Warning"}
    alerts = [obj("AlertForecourt", (x0 - 4, 1.0, 0), [boxcol([3, 2, 2 * SHAFT_Z], trigger=True),
                                                       {"type": "PlayAlertSound", "audioClipIndex": 0}, warn]),
              obj("AlertDeck1", (x1 + 4, DECK + 1.0, 0), [boxcol([3, 2, 2 * SHAFT_Z], trigger=True),
                                                          {"type": "PlayAlertSound", "audioClipIndex": 0}, warn])]
    return obj("Lift", components=[renderer(board, [MATERIALS["shaft"], MATERIALS["warning"]])] +
               [boxcol(s, c) for s, c in solid], children=walls + [inside, pulse] + blinkers + alerts)


# ---------------------------------------------------------------- the lift platform (a level object)

LIFT_STATES = ("LiftMoveUpAnimation", "LiftMoveDownAnimation")
# Seconds the platform waits before it moves, and moves: the lift that holds the car for the whole ride, and the
# one whose trigger carries the car for five seconds (it must arrive within them).
LIFT_TIMES = {True: (1.5, 5.0), False: (1.0, 3.0)}


def lift_clips():
    """The platform's clips: hold, climb a storey (or come down one), hold; the events at the ends take the
    controls away and give them back. Positions are the platform's own, under the lift's root at the foot of
    the shaft."""
    def move(name, a, b, events):
        start, travel = LIFT_TIMES[events]
        end = start + travel + 0.5
        keys = [[0, [0, a, 0]], [start, [0, a, 0]], [start + travel, [0, b, 0]], [end, [0, b, 0]]]
        data = {"length": end, "loop": False,
                "curves": [{"path": "", "property": "position", "tangents": "linear", "keys": keys}]}
        if events:
            data["events"] = [{"time": 0, "function": "AnimationStart"}, {"time": end, "function": "AnimationEnd"}]
        return props.animation(name, data)

    def hold(name, y):
        return props.animation(name, {"length": 0.1, "loop": True, "curves": [
            {"path": "", "property": "position", "keys": [[0, [0, y, 0]]]}]})

    bottom, top = hold("LiftAtBottom", 0), hold("LiftAtTop", DECK)
    controllers = {}
    for events in (True, False):
        up = move("CarLiftUp" + ("" if events else "Called"), 0, DECK, events)
        down = move("CarLiftDown" + ("" if events else "Called"), DECK, 0, events)
        for start in ("Bottom", "Top"):
            name = "CarLift%s%s" % ("" if events else "Called", start)
            controllers[(events, start)] = props.animation(name, {
                "defaultState": "At" + start,
                "states": [{"name": "AtBottom", "clip": bottom}, {"name": "AtTop", "clip": top},
                           {"name": LIFT_STATES[0], "clip": up}, {"name": LIFT_STATES[1], "clip": down}],
                "transitions": [
                    {"from": LIFT_STATES[0], "to": "AtTop", "hasExitTime": True, "exitTime": 1},
                    {"from": LIFT_STATES[1], "to": "AtBottom", "hasExitTime": True, "exitTime": 1}]})
    return controllers


def platform_parts():
    w, l = LIFT_WIDTH, 2 * LIFT_HALF
    parts = [box([l, 0.3, w], (0, -0.15, 0), "Deck"),
             box([l, 0.05, 0.25], (0, 0.025, -w / 2 + 0.125), "Stripe"),
             box([l, 0.05, 0.25], (0, 0.025, w / 2 - 0.125), "Stripe")]
    return model("CarLiftPlatform", ["Deck", "Stripe"], parts)


def lift_platform(kind, up, at_top):
    """The platform and its machinery for one level. `kind`: "Animated" (a LiftAnimation: it takes the car as
    it comes onto the far end of the platform, and its clip's events hold the car for the whole ride),
    "Elevator" (an ElevatorBehaviour, moved by code: it holds the car two seconds, so it climbs quickly) or
    "Called" (a LiftAnimationBehaviour, played by the lift trigger on the platform, which carries the car for
    five seconds; the driver stops on the platform). `up`: which way it carries the car; `at_top`: where it
    waits. A thin band over the platform's far end (the end the car drives towards) takes the car, low enough
    that only a car's lower body touches it. Above the platform a death zone rides with it: a car driving
    into the shaft from deck 1 while the platform is below meets it as it goes over the edge."""
    far = 1 if up else -1  # up: the car comes from the forecourt (heading +x); down: from deck 1 (heading -x)
    band = boxcol([1.85, 0.2, LIFT_WIDTH - 0.4], (far * (LIFT_HALF - 0.1 - 0.925), 0.57, 0), trigger=True)
    start = "Top" if at_top else "Bottom"
    components = [renderer(platform_parts(), [M["concrete"], MATERIALS["stripe"]]),
                  boxcol([2 * LIFT_HALF, 0.3, LIFT_WIDTH], (0, -0.15, 0))]
    children = [obj("Drop", (0, 4.0, 0), [boxcol([2 * LIFT_HALF, 3.4, LIFT_WIDTH], trigger=True),
                                          {"type": "DeathTriggerBehaviour"}])]
    controllers = lift_clips()
    if kind == "Animated":
        components += [band, {"type": "Animator", "controller": controllers[(True, start)]},
                       {"type": "LiftAnimation", "goUp": up}]
    elif kind == "Called":
        components += [{"type": "Animator", "controller": controllers[(False, start)]},
                       {"type": "LiftAnimationBehaviour", "move": 0 if up else 1}]
        children.append(obj("LiftTrigger", components=[band, {"type": "LiftEntered"}]))
    else:
        components += [band, {"type": "ElevatorBehaviour", "upPosition": "CarLift/Top", "downPosition": "CarLift/Bottom",
                              "timerTime": 4, "speed": 0.09, "goUp": up}]
    root_children = [obj("Platform", (0, DECK if at_top else 0, 0), components, tag="Ground", children=children),
                     obj("Top", (0, DECK, 0)), obj("Bottom")]
    return obj("CarLift", (LIFT_X, 0, 0), children=root_children)


def lift_closed():
    """Barriers across the shaft on the forecourt and on deck 1, for the levels without the lift."""
    return obj("LiftClosed", children=[
        nested(P + "Barrier", "ForecourtBarrier", (SHAFT_X0 - 0.6, 0, 0), [0, 90, 0], [2.4, 1, 1]),
        nested(P + "Barrier", "DeckBarrier", (X0 + 0.6, DECK, 0), [0, 90, 0], [2.4, 1, 1])])


# ---------------------------------------------------------------- decoration and the site

def decorations():
    """A turning sign on the roof, the headroom bar swinging over the entrance."""
    sign = model("CarParkSignBoard", ["Sign", "Letter"], [
        box([2.4, 2.4, 0.15], (0, 0, 0), "Sign"),
        box([0.35, 1.6, 0.18], (-0.35, 0, 0), "Letter"), box([0.9, 0.3, 0.18], (0.05, 0.65, 0), "Letter"),
        box([0.9, 0.3, 0.18], (0.05, 0.0, 0), "Letter"), box([0.3, 0.9, 0.18], (0.5, 0.33, 0), "Letter")])
    pole = model("CarParkSignPole", ["Metal"], [cyl(0.12, 5, (0, 2.5, 0), "Metal", 10)])
    roof = floor_y(2)
    bar = model("HeadroomBar", ["Stripe", "Metal"], [
        box([0.2, 0.2, 5.0], (0, 0, 0), "Stripe"), box([0.04, 0.6, 0.04], (0, 0.4, -2.2), "Metal"),
        box([0.04, 0.6, 0.04], (0, 0.4, 2.2), "Metal")])
    # The security camera over the entrance turns to the way a car drives as it comes near.
    cctv = model("SecurityCamera", ["Body", "Lens"], [
        box([0.3, 0.28, 0.6], (0, 0, 0.1), "Body"), box([0.4, 0.06, 0.7], (0, 0.17, 0.1), "Body"),
        cyl(0.09, 0.08, (0, 0, 0.42), "Lens", 10, rotation=[90, 0, 0])])
    bracket = model("SecurityCameraBracket", ["Metal"], [box([0.08, 0.08, 0.5], (0, 0.3, 0), "Metal"),
                                                         box([0.08, 0.4, 0.08], (0, 0.1, 0), "Metal")])
    return obj("Decorations", children=[
        obj("EntranceCameraMount", (X0 - 0.35, 3.3, ENTRANCE[1] + 0.7), [renderer(bracket, [M["metal"]])]),
        obj("EntranceCamera", (X0 - 0.35, 3.2, ENTRANCE[1] + 0.7), [
            renderer(cctv, [M["signWhite"], M["darkMetal"]]),
            {"type": "LookAtPlayer", "distance": 20, "lerpDuration": 3, "interval": 2}], rotation=[0, -90, 0]),
        obj("SignPole", (24, roof, 14), [renderer(pole, [M["metal"]]), boxcol([0.3, 5, 0.3], (0, 2.5, 0))]),
        obj("Sign", (24, roof + 6.3, 14), [renderer(sign, [MATERIALS["sign"], M["signWhite"]]),
                                           {"type": "rotateAnyObj", "speed": 45, "yy": True, "forword": True}]),
        obj("HeadroomBar", (X0 - 1.5, 3.0, sum(ENTRANCE) / 2), [
            renderer(bar, [MATERIALS["stripe"], M["metal"]]),
            {"type": "Oscillation", "movementVector": [0.12, 0, 0], "period": 3.0}])])


SITE = (-64.0, 40.0, -24.0, 24.0)   # the playable area: leaving it fails the level


def forecourt():
    """The forecourt west of the building: asphalt, the road in to the entrance and the lift, kerbs round it."""
    x0, x1, z0, z1 = SITE[0] + 2, X0, -20.0, 8.0
    parts = [plane([x1 - x0, z1 - z0], ((x0 + x1) / 2, 0.006, (z0 + z1) / 2), "Asphalt")]
    lines = [plane([3, 0.15], (x, 0.014, sum(ENTRANCE) / 2), "Paint") for x in range(-58, -34, 6)]
    lines += [plane([3, 0.15], (x, 0.014, 0), "Paint") for x in range(-58, -42, 6)]
    mesh = model("CarParkForecourt", ["Asphalt", "Paint"], parts + lines)
    return obj("Forecourt", components=[renderer(mesh, [M["asphalt"], M["paint"]], cast=False)])


def environment():
    parts, colliders, walls, wall_colliders = [], [], [], []
    for n in range(3):
        storey(n, parts, colliders, walls, wall_colliders)
    mesh = model("MultiStoreyCarPark", ["Concrete", "Paint", "Lamp"], parts)
    building = obj("Building", components=[renderer(mesh, [M["concrete"], M["paint"], MATERIALS["deckLamp"]])] +
                   colliders, tag="Ground", children=[
        obj("Walls", components=[renderer(model("MultiStoreyCarParkWalls", ["Parapet"], walls), [M["kerb"]])] +
            wall_colliders)])
    x0, x1, z0, z1 = SITE
    drop = levels.death_zone("RoofEdgeDrop", (X1 + 0.3, X1 + 9), (0, 2.0), (Z0, Z1))
    wall = obj("SiteBounds", (((x0 + x1) / 2), 6, (z0 + z1) / 2), [
        boxcol([x1 - x0, 20, z1 - z0], trigger=True), {"type": "InvisibleWallBehaviour"}])
    children = [
        obj("Ground", (0, -0.5, 0), [boxcol([800, 1, 800])], tag="Ground"),
        obj("Grass", (0, -0.01, 0), [renderer("Builtin/Plane", [M["grass"]], cast=False)], scale=[60, 1, 60]),
        building, forecourt(), shaft(), decorations(), drop, wall,
        obj("Pillars", children=[p for n in range(2) for p in pillars(n)]),
    ] + ramps()
    placed = [("tree", (x, 0, z), i * 47 % 360, 1.0) for i, (x, z) in enumerate(
        [(-60, 12), (-52, 12), (-44, 12), (-60, -22), (-48, -22), (-36, -22), (36, -22), (36, 22), (0, 22),
         (-20, 22), (20, 22), (0, -22), (-20, -22), (20, -22)])]
    placed += [("lamp", (x, 0, 9), 180, 1.0) for x in (-56, -42)]
    placed += [("lamp", (x, floor_y(2), z), 0 if z < 0 else 180, 1.0) for x in (-20, 0, 20) for z in (-16.9, 16.9)]
    children.append(environments.with_lamp_managers(props.prop_rows("CarParkTreesAndLamps", placed)))
    env = obj("MultiStoreyCarPark", components=[{"type": "EnvironmentMisc"}], children=children)
    return write(PATH, env)


# ---------------------------------------------------------------- the levels

def goal(position, yaw, cut_scene="RotateAround"):
    """The bay to park in (levels.goal), showing the congratulation state when the car is judged parked. Under a
    deck the parked car is shown by the camera circling it at head height; the top-down cameras, high over the
    car, only see the car on the roof."""
    node = levels.goal(position, yaw, cones=False, cut_scene=cut_scene)
    node["overrides"]["Trigger"]["ParkingPointBehaviour"]["useCongratsScreen"] = True
    return node


def end_cut_scene(target):
    """The cinematic camera for the parked car: the level's end cut scene circles the bay until the won panel."""
    fields = {"useLevelEndCutScene": True, "levelEndCutSceneObj": "CutScene/EndCutScene",
              "levelEndCutSceneDisableDelay": 4.0, "cutSceneContainer": "CutScene",
              "brainCamera": "CutScene/EndCutScene"}
    return fields, obj("CutScene", active=False, children=[levels.orbit_rig("EndCutScene", target)])


def mid_stop(position, yaw):
    """A bay on the way that does not win: parked in it facing its arrow, the player is congratulated in the
    level's middle cut scene, then drives on with the controls back. It is put away when the scene starts, so
    the car standing in it afterwards does not start the scene again."""
    node = levels.goal(position, yaw, cones=False, cut_scene="Cinematic", name="MidStop")
    node["overrides"]["Trigger"]["ParkingPointBehaviour"]["canWin"] = False
    return node


def barrier_on_the_way(bay, side):
    """A barrier arm across the east turning aisle just past a bay on the way in it (`side`: +1 or -1 along z,
    the way on). The bay's own volume plays the arm's lifting (a CutSceneToggler and its animator): it goes up
    as the car pulls in for its stop, and stays up."""
    x, y, z = bay
    lift = props.animation("CarParkBarrierLift", {"defaultState": "Lifting", "states": [
        {"name": "Lifting", "clip": P + "Animations/GateOpening"}]})
    hinge = (END_AISLE - 4.0 - x, 0, side * 4.6)  # on the east turning aisle's inner side, the arm across it
    paint = [M["awningRed"], M["coneBand"], M["darkMetal"]]
    return obj("BarrierOnTheWay", (x, y, z), [
        boxcol([2.4, 2, 5.1], (0, 1, 0), trigger=True),
        {"type": "Animator", "controller": lift},
        {"type": "CutSceneToggler", "isLoading": True}], children=[
        obj("Post", hinge, [renderer(P + "Models/BarrierGatePost", paint), boxcol([0.5, 1.1, 0.5], (0, 0.55, 0))]),
        obj("Boom", (hinge[0], props.BOOM_HEIGHT, hinge[2]), [renderer(P + "Models/BarrierGateBoom", paint)])])


def congrats_card(line):
    """The congratulation card of a middle cut scene, over the top of the picture: the title and what to do
    next. A canvas of the cut scene's own, shown and hidden with it."""
    def rect(size, pos, anchor):
        return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
                "sizeDelta": list(size), "anchoredPosition": list(pos)}

    def label(text, size, colour):
        # A longer wording (another language's) shrinks to fit the card, down to 70 per cent.
        return {"type": "Text", "text": text, "fontSize": size, "color": colour, "alignment": "MiddleCenter",
                "fontStyle": "Bold", "raycastTarget": False, "horizontalOverflow": "Overflow",
                "resizeTextForBestFit": True, "resizeTextMaxSize": size, "resizeTextMinSize": round(size * 0.7)}

    ink = [0.15, 0.2, 0.32, 1]
    card = obj("Card", components=[rect((640, 150), (0, -110), [0.5, 1]),
                                   {"type": "Image", "sprite": "Sprites/RoundedPanel", "imageType": "Sliced",
                                    "color": [0.97, 0.97, 1, 0.94], "raycastTarget": False}], children=[
        obj("Title", components=[rect((600, 60), (0, 28), [0.5, 0.5]), label("Congratulations!", 40, ink)]),
        obj("Next", components=[rect((600, 40), (0, -30), [0.5, 0.5]), label(line, 22, [0.3, 0.34, 0.42, 1])])])
    return obj("Congrats", components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5]},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": 5}], children=[card])


def mid_cut_scene(track, line, seconds=5.0):
    """The middle cut scene of a level with a bay on the way: the congratulation card, and a camera flying a
    dolly track along the way to the next bay (`track`: its waypoints, (x, z, height)). Returns the description's
    fields for it and its object, to go under the level's "CutScene". The car park's parking levels swap no
    trailer in it (a total of 0)."""
    length = sum(math.dist(a, b) for a, b in zip(track, track[1:]))
    points = [obj("Waypoint_%d" % i, (x, y, z), [{"type": "DriveWaypoint"}]) for i, (x, z, y) in enumerate(track)]
    camera = obj("DollyCamera", (track[0][0], track[0][2], track[0][1]), [
        {"type": "Camera", "fieldOfView": 60, "depth": 2, "farClipPlane": 400},
        {"type": "DollyCameraPathFollow", "dollySpeed": round(length / (seconds - 0.5), 3),
         "pathLength": round(length, 3), "waypoints": ["CutScene/Mid/Track/" + p["name"] for p in points]}])
    fields = {"useLevelMidCutScene": True, "levelMidCutSceneObj": "CutScene/Mid",
              "levelMidCutSceneDisableDelay": seconds, "useLevelMidDisableCutScene": True, "totalMidCutScenes": 0,
              "togglePreCSObjects": ["MidStop"], "togglePostCSObjects": ["ParkingGoal"]}
    return fields, obj("Mid", active=False, children=[camera, obj("Track", children=points), congrats_card(line)])


def parked_row(prefix, n, row, xs, seed=0):
    """Parked cars in bays of a row (-1 south, +1 north) of storey n, some nose in, some backed in."""
    cars = []
    for k, x in enumerate(xs):
        i = k + seed
        nose_in = i % 3 != 0
        yaw = (0 if row > 0 else 180) if nose_in else (180 if row > 0 else 0)
        cars.append(props.parked(levels.KINDS[i % 4], "%s_%d" % (prefix, k), (x, floor_y(n), row * (ROW_Z + 0.1)),
                                 yaw, levels.COLOURS[i % len(levels.COLOURS)]))
    return obj(prefix, children=cars)


def bay_light(at):
    """The bay's light under the deck above, over the back of a marked bay: white with a glow while the bay
    waits, green (glow out) once the car has been set in it."""
    lamp = model("BayLight", ["Lamp", "Metal"], [box([0.5, 0.18, 0.5], (0, 0, 0), "Lamp"),
                                                 box([0.06, 0.6, 0.06], (0, 0.39, 0), "Metal")])
    return obj("BayLight", (at[0], at[1] + 3.2, at[2]), [
        renderer(lamp, [MATERIALS["deckLamp"], M["metal"]], cast=False),
        {"type": "PositionSet", "parkingRenderer": "BayLight", "glowObject": "BayLight/Glow"}], children=[
        obj("Glow", (0, -0.15, 0), [{"type": "LensFlare", "brightness": 0.6, "size": 1.6, "color": [1, 1, 1, 1]}])])


def beeper():
    """The reverse beep at the start of a level that starts in reverse gear: it pulses for eight seconds."""
    return obj("ReverseBeep", components=[
        {"type": "AudioSource", "clip": "Audio/ReverseBeep", "loop": True, "playOnAwake": False, "volume": 0.5},
        {"type": "ReverseBeepSound"}])


B = BAY_XS
D1, D2 = floor_y(1), floor_y(2)
LIFT_UP = [(LIFT_X, 0, 0), (LIFT_X, 0, D1)]      # the stop on the platform below, and the same spot above
LIFT_DOWN = [(LIFT_X, 0, D1), (LIFT_X, 0, 0)]
RAMP_UP = [(-RAMP_RUN / 2, RAMP_UP_Z, 0), (RAMP_RUN / 2, RAMP_UP_Z, D1)]
RAMP_ROOF = [(RAMP_RUN / 2, RAMP_ROOF_Z, D1), (-RAMP_RUN / 2, RAMP_ROOF_Z, D2)]
WEST, EAST = -END_AISLE, END_AISLE


def nose_in(points, x, n, row, lane=2.5, stops=()):
    """A guide line along `points` (ending in a turning aisle), then along the aisle's lane (its south half for
    the north row) and a turn nose first into the bay at x of a row (+1 north, -1 south) of storey n."""
    y = floor_y(n)
    lane_z = -row * lane
    turn_in = (points[-1][0], lane_z, y)  # along the turning aisle to the lane first
    return levels.guide(list(points) + [turn_in, (x, lane_z, y), (x, row * ROW_Z, y)], 4, stops=stops)


def carpark_levels():
    """Hard parking levels 9 to 16, all in the car park against the clock."""
    out = []
    info = {"environmentPath": PATH}

    def add(text, minutes, spawn, yaw, goal_node, path, extra, more=None, y=0.0):
        out.append(dict(text=text, minutes=minutes, spawn=spawn, yaw=yaw, goal=goal_node, path=path,
                        extra=extra, info=dict(info, **(more or {})), y=y))

    # 9. In through the entrance and back into a bay with a pillar behind it, which the camera looks through.
    x = B[6]
    add("Drive in through the car park's entrance, then reverse into the green bay in front of the pillar", 2,
        (-52, -14), 90, goal((x, 0, ROW_Z), 180),
        levels.reverse_in(WEST, -1.5, x, ROW_Z, 1, [(-52, -14), (WEST, -14)], off=4.5),
        [lift_closed(), parked_row("North", 0, 1, [B[4], B[5], B[7], B[9], B[12]]),
         parked_row("South", 0, -1, [B[1], B[11], B[13]], 1)])
    # 10. The lift up to deck 1, then back into a bay there.
    x = B[9]
    add("Drive onto the lift, wait while it takes you up to deck 1, then reverse into the green bay", 2.5,
        (-54, 0), 90, goal((x, D1, ROW_Z), 180),
        levels.reverse_in(-24, -1.5, x, ROW_Z, 1, [(-54, 0, 0)] + LIFT_UP + [(-27, 0, D1)], off=4.5, y=D1,
                          stops=(1, 2)),
        [lift_platform("Animated", True, False), parked_row("Deck1North", 1, 1, [B[7], B[8], B[10], B[11]], 2)])
    # 11. At night, up both ramps, a stop in the marked bay on deck 1's east aisle (congratulations, and a flight
    # up to the roof), then nose first into a bay on the roof. The roof's bay shows once the stop is made.
    x = B[9]
    fields, scene = end_cut_scene((x, D2, ROW_Z))
    mid_fields, mid = mid_cut_scene([(EAST, 0, D1 + 2.2), (EAST, RAMP_ROOF_Z + 2, D1 + 2.4),
                                     (RAMP_RUN / 2 - 2, RAMP_ROOF_Z, D1 + 2.8), (-RAMP_RUN / 2, RAMP_ROOF_Z, D2 + 3),
                                     (WEST + 4, RAMP_ROOF_Z + 4, D2 + 8), (x - 6, 0, D2 + 6)],
                                    "Well parked! Now up the ramp to the roof")
    scene["children"].append(mid)
    fields = dict(fields, brainCamera="CutScene", **mid_fields)
    final = goal((x, D2, ROW_Z), 0, "Cinematic")
    final["active"] = False
    add("At night: follow the line up the ramp, stop in the marked bay on deck 1, then park nose first in the "
        "green bay on the roof", 3,
        (WEST, -8), 0, final,
        nose_in([(WEST, -8, 0), (WEST, RAMP_UP_Z, 0)] + RAMP_UP + [(EAST, RAMP_UP_Z, D1), (EAST, 0, D1),
                                                                   (EAST, RAMP_ROOF_Z, D1)] +
                RAMP_ROOF + [(WEST, RAMP_ROOF_Z, D2)], x, 2, 1),
        [scene, mid_stop((EAST, D1, 0), 180), barrier_on_the_way((EAST, D1, 0), -1), lift_closed(), parked_row("RoofNorth", 2, 1, [B[6], B[8], B[10]], 3)],
        fields)
    # 12. The lift down from deck 1 and out to a bay on the forecourt.
    add("Ride the lift down from deck 1, drive out onto the forecourt and park in the marked bay", 2,
        (20, 0), -90, bays.place("ParkingGoal", (-50, 0, -9), 180),
        levels.guide([(20, 0, D1), (-27, 0, D1)] + LIFT_DOWN + [(-50, 0, 0), (-50, -9, 0)], 4, stops=(2, 3)),
        [lift_platform("Animated", False, True), parked_row("Deck1South", 1, -1, [B[3], B[8], B[12]], 4)], y=D1)
    # 13. Reverse gear at the start: into drive, up the ramp and into a bay of deck 1's south row.
    x = B[8]
    add("You start in reverse: shift into drive, take the ramp up to deck 1 and park nose first in the green bay",
        2.5, (WEST, -12), 0, goal((x, D1, -ROW_Z), 180),
        nose_in([(WEST, -12, 0), (WEST, RAMP_UP_Z, 0)] + RAMP_UP + [(EAST, RAMP_UP_Z, D1)], x, 1, -1),
        [beeper(), lift_closed(), parked_row("Deck1South", 1, -1, [B[6], B[7], B[9], B[10]], 5)],
        {"useManualReverseLevelStart": True})
    # 14. The goods lift to deck 1, the ramp to the roof, and back into a bay with the camera overhead.
    x = B[4]
    add("Take the quick goods lift to deck 1, the ramp up to the roof, then reverse into the green bay", 3,
        (-56, 0), 90, goal((x, D2, ROW_Z), 180, "TopDownReverse"),
        levels.reverse_in(WEST, -1.5, x, ROW_Z, 1, [(-56, 0, 0)] + LIFT_UP +
                          [(-27, 0, D1), (EAST, 0, D1), (EAST, RAMP_ROOF_Z, D1)] + RAMP_ROOF +
                          [(WEST, RAMP_ROOF_Z, D2)], off=4.5, y=D2, stops=(1, 2)),
        [lift_platform("Elevator", True, False), parked_row("RoofNorth", 2, 1, [B[2], B[3], B[5], B[6]], 6)])
    # 15. The lift that a trigger calls: stop on the platform yourself, wait for deck 1, park in a marked bay.
    x = B[11]
    add("Stop on the lift's platform and wait: it takes you up to deck 1; then park in the marked bay", 2.5,
        (-54, 0), 90, bays.place("ParkingGoal", (x, D1, ROW_Z), 0),
        levels.guide([(-54, 0, 0)] + LIFT_UP + [(-27, 0, D1), (-24, -2.5, D1), (x, -2.5, D1), (x, ROW_Z, D1)], 4,
                     stops=(1, 2)),
        [lift_platform("Called", True, False), parked_row("Deck1North", 1, 1, [B[9], B[10], B[12], B[13]], 7),
         bay_light((x, D1, ROW_Z + 2.0))])
    # 16. At night, from the roof down the ramp, a stop in the marked bay on deck 1's east aisle (congratulations,
    # and a flight on down to the ground floor), then down the other ramp and back into a bay.
    x = B[10]
    mid_fields, mid = mid_cut_scene([(EAST, 0, D1 + 2.2), (EAST, RAMP_UP_Z - 2, D1 + 2.4),
                                     (RAMP_RUN / 2 - 2, RAMP_UP_Z, D1 + 2.4), (-RAMP_RUN / 2, RAMP_UP_Z, 2.6),
                                     (WEST + 6, RAMP_UP_Z - 3, 2.8), (x - 10, ROW_Z - 4, 2.4)],
                                    "Well parked! Now down the ramp to the ground floor")
    final = goal((x, 0, ROW_Z), 180)
    final["active"] = False
    add("At night: drive down the ramp, stop in the marked bay on deck 1, then down to the ground floor and "
        "reverse into the green bay", 3,
        (WEST, -6), 180, final,
        levels.reverse_in(WEST, -1.5, x, ROW_Z, 1, [(WEST, -6, D2), (WEST, RAMP_ROOF_Z, D2)] + RAMP_ROOF[::-1] +
                          [(EAST, RAMP_ROOF_Z, D1), (EAST, 0, D1), (EAST, RAMP_UP_Z, D1)] + RAMP_UP[::-1] +
                          [(WEST, RAMP_UP_Z, 0)], off=4.5),
        [obj("CutScene", active=False, children=[mid]), mid_stop((EAST, D1, 0), 0),
         barrier_on_the_way((EAST, D1, 0), 1), lift_closed(),
         parked_row("North", 0, 1, [B[8], B[9], B[11], B[12]], 8)],
        dict(mid_fields, cutSceneContainer="CutScene", brainCamera="CutScene"), y=D2)
    return out


NIGHT = (11, 16)


def preview():
    """ContentPreviewCarPark: the building from the south-west above the forecourt, with the lift platform of
    level 10 in its shaft and the four vehicles on the forecourt."""
    import preview as scenes
    from vehicles import look_at
    eye = (-66, 22, -42)
    cars = [nested("Vehicles/Vehicle_%d" % (i + 1), "Vehicle_%d" % (i + 1), (-56 + i * 5.5, 0, -6), [0, 60, 0])
            for i in range(4)]
    write("scenes/ContentPreviewCarPark", {"renderSettings": scenes.RENDER_SETTINGS, "objects": [
        scenes.camera(eye, look_at(eye, (-14, 2, 0)), 55), scenes.sun(), nested(PATH, "MultiStoreyCarPark"),
        nested("Levels/HardParking/Level_10", "HardParking_Level_10"), obj("Vehicles", children=cars)]})


def build():
    lift_clips()
    environment()
    designs = carpark_levels()
    for n in NIGHT:
        levels.LEVEL_WEATHER["Levels/HardParking/Level_%d" % n] = 2
    levels.write_levels("HardParking", "HardParking", designs, first=9)
    preview()
