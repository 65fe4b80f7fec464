"""What the traffic mode's taxi rides and stash hunts are made of: passenger figures and their stops, stash bags,
counter-bags, bombs, satchels and respawn posts, and the small display a hunt shows its score on.

A taxi ride: a pick-up stop (a blue pad, `PassengerStop`) where a passenger waits on the kerb. Once the car stands
on the pad the passenger walks to its door (a point the stop keeps beside the car), gets in and rides along; then
the drop-off stop (a gold pad) shows. There the rider gets out at the door and walks away to the pavement, and
only then does the goal open. A stop's pad goes once its passenger is in or out; the map shows the next one. Both stops count the car's arrivals (`PassengerCounter`).

A stash hunt: green bags (`StashBehaviour`, 100 points each) along the way, red counter-bags (`AntiStashBehaviour`,
100 off) and bombs (`BombBehaviour`, which cost health through the challenge's `BombDamage`) beside it, a
`StashManager` with its score on a small display, and a `StashGoal` that opens the goal once enough is collected.
Satchels (`SatchelBehaviour`) lie about to be run over, and respawn posts (`TransformSaver`) become the reset
point when the car passes them. A stash box (`StashBoxBehavior`) is a green arch to drive through: it stays, pays
its reward on every pass and shows its own total on the display, which the goal counts with the bags. A defuse
kit (a blue case marked `BombDefuser`, run over like a satchel) makes the hunt's bombs harmless once it is
picked up."""
import math

from common import box, cyl, model, obj, renderer, sphere, write
import traffic

S = "Props/Stash/"
PAD_COLOURS = {"PickUp": [0.2, 0.62, 1.0], "DropOff": [1.0, 0.68, 0.12]}
PAD_RADIUS = 3.2
SIDE = 5.0          # from a stop's pad centre to where its passenger waits, on the car's right
DOOR = (1.6, 0.0, 0.2)      # beside the car's right front door, in the car's frame
SEAT = (0.4, -0.35, -0.1)   # the rider's feet, so that seated it stays below the roof
WALK_SPEED = 1.6


def mat(name, colour, shader="Standard", **extra):
    data = {"shader": shader, "color": colour}
    data.update(extra)
    return write(S + "Materials/" + name, data)


def smodel(name, slots, parts):
    return write(S + "Models/" + name, {"slots": slots, "parts": parts})


# ---------------------------------------------------------------- passengers

def passenger_controller():
    """The passenger's animations by state name: "walk", "Sitting", "Idle", and the int parameter "male"."""
    def clip(name, legs, arms, seconds):
        curves = []
        for part, sign in (("LeftLeg", 1), ("RightLeg", -1), ("LeftArm", -1), ("RightArm", 1)):
            amount = arms if "Arm" in part else legs
            if isinstance(amount, tuple):  # a fixed pose: (angle, angle)
                keys = [[0, [amount[0], 0, 0]]]
            elif amount:
                k = amount * sign
                keys = [[0, [k, 0, 0]], [seconds / 2, [-k, 0, 0]], [seconds, [k, 0, 0]]]
            else:
                keys = [[0, [0, 0, 0]]]
            curves.append({"path": part, "property": "rotation", "keys": keys})
        return write(S + "Animations/" + name, {"length": seconds, "loop": True, "curves": curves})

    walk = clip("PassengerWalk", 28, 20, 0.9)
    sit = clip("PassengerSit", (-85, -85), (-40, -40), 0.1)
    idle = clip("PassengerIdle", 0, 0, 0.1)
    # "jump" is what a waypoint walker sends every frame while it leads the figure on: it walks then.
    return write(S + "Animations/Passenger", {
        "parameters": [{"name": "male", "type": "int"}, {"name": "jump", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle}, {"name": "walk", "clip": walk}, {"name": "Sitting", "clip": sit}],
        "transitions": [{"from": "Idle", "to": "walk", "duration": 0.15,
                         "conditions": [{"parameter": "jump", "mode": "if"}]}]})


def figure(name, at, yaw, behaviour=None, shirt="shirtA", skin="skin", active=False):
    """A passenger figure of the pedestrians' models (no collider: it walks into the car), with `behaviour`."""
    body, leg, arm, _ = traffic.pedestrian_models()
    shirt_m, skin_m = traffic.mat(shirt), traffic.mat(skin)
    limbs = [obj("LeftLeg", (-0.1, 0.86, 0), [renderer(leg, [traffic.mat("trousers"), traffic.mat("shoes")])]),
             obj("RightLeg", (0.1, 0.86, 0), [renderer(leg, [traffic.mat("trousers"), traffic.mat("shoes")])]),
             obj("LeftArm", (-0.26, 1.44, 0), [renderer(arm, [shirt_m, skin_m])]),
             obj("RightArm", (0.26, 1.44, 0), [renderer(arm, [shirt_m, skin_m])])]
    return obj(name, at, [renderer(body, [shirt_m, skin_m, traffic.mat("hair"), traffic.mat("trousers")]),
                          {"type": "Animator", "controller": passenger_controller()}] + ([behaviour] if behaviour else []),
               rotation=[0, yaw, 0], children=limbs, active=active)


def pad(kind):
    """A see-through disc of the stop's colour with a ring of light round it."""
    r, g, b = PAD_COLOURS[kind]
    glow = mat("Stop%sGlow" % kind, [r, g, b, 1], "Unlit")
    disc = mat("Stop%sPad" % kind, [r, g, b, 0.45], "Transparent/Diffuse")
    ring = [box([2 * math.pi * PAD_RADIUS / 20 + 0.05, 0.06, 0.22],
                (PAD_RADIUS * math.cos(2 * math.pi * k / 20), 0.04, PAD_RADIUS * math.sin(2 * math.pi * k / 20)),
                "Glow", rotation=[0, -math.degrees(2 * math.pi * k / 20) + 90, 0]) for k in range(20)]
    return [obj("Ring", components=[renderer(smodel("Stop%sRing" % kind, ["Glow"], ring), [glow], cast=False)]),
            obj("Pad", components=[renderer(smodel("Stop%sPad" % kind, ["Pad"],
                                                   [cyl(PAD_RADIUS, 0.02, (0, 0.025, 0), "Pad", 28)]), [disc],
                                            cast=False)]),
            obj("Sparkles", (0, 0.2, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 2.5,
                                           "rateOverTime": 10}], rotation=[-90, 0, 0])]


def right_of(at, heading, d):
    a = math.radians(heading)
    return at[0] + d * math.cos(a), at[1] - d * math.sin(a)


def taxi_ride(root, pick, drop, heading_pick, heading_drop, goal_path="ParkingGoal", walk_on=0.0):
    """The two stops of a ride, under the object "Taxi" of the level `root` (its paths are the level's): the car
    comes onto the pick-up pad at `pick` (x, z) heading `heading_pick` (degrees, 0 = +z) and onto the drop-off
    pad at `drop` heading `heading_drop`. The passenger waits on the car's right; the drop-off stop and the goal
    (at `goal_path`, hidden until then) show in turn. With `walk_on` (m), the passenger, out on the pavement,
    stands on a kerb pad (`PadController`) for five seconds, then walks on that far (`WaypointFollow`)."""
    t = "Taxi/"
    wait = right_of(pick, heading_pick, SIDE)
    out1 = right_of(drop, heading_drop, SIDE - 1.5)
    a = math.radians(heading_drop)
    out2 = (out1[0] + 2.5 * math.sin(a), out1[1] + 2.5 * math.cos(a))
    rider = figure("Rider", (wait[0], 0, wait[1]), heading_pick - 90,
                   {"type": "passenger", "speed": WALK_SPEED, "points": [t + "PickUpDoor"],
                    "Passenger_Point": t + "Seat"}, active=False)
    leaver = figure("Leaver", (drop[0], 0, drop[1]), heading_drop + 90,
                    {"type": "passenger_Drop", "speed": WALK_SPEED,
                     "points": [t + "DropOffDoor", t + "DropOffKerb", t + "DropOffAway"]}, active=False)
    walk_off = []
    if walk_on:
        # A body the kerb pad's volume can meet (a small trigger of its own, so the car drives through it as
        # through the figure), and the walker the pad starts: on from the pavement, the way it walked out.
        home = (out2[0] + walk_on * math.sin(a), out2[1] + walk_on * math.cos(a))
        step = (home[0] - 0.1 * math.sin(a), home[1] - 0.1 * math.cos(a))
        leaver["components"] += [
            {"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 70},
            {"type": "SphereCollider", "radius": 0.3, "center": [0, 0.9, 0], "isTrigger": True},
            {"type": "WaypointFollow", "enabled": False, "wayPoints": [t + "HomeStep"], "finalPoint": t + "Home",
             "movementSpeed": WALK_SPEED}]
        mark = mat("KerbPad", PAD_COLOURS["DropOff"] + [0.35], "Transparent/Diffuse")
        walk_off = [obj("KerbPad", (out2[0], 0, out2[1]), [
            {"type": "BoxCollider", "size": [1.4, 2, 1.4], "center": [0, 1, 0], "isTrigger": True},
            {"type": "PadController", "time": 5}], rotation=[0, heading_drop, 0], children=[
            obj("Mat", components=[renderer(smodel("KerbPad", ["Pad"], [cyl(0.6, 0.02, (0, 0.02, 0), "Pad", 16)]),
                                            [mark], cast=False)])]),
            obj("HomeStep", (step[0], 0, step[1]), rotation=[0, heading_drop, 0]),
            obj("Home", (home[0], 0, home[1]), rotation=[0, heading_drop, 0])]
    # The rider waits on the kerb from the start, standing: shown by its own stand-in until the car comes.
    waiting = figure("Waiting", (wait[0], 0, wait[1]), heading_pick - 90, active=True)
    stop_fields = {"doorOffset": list(DOOR), "seatOffset": list(SEAT)}

    def stop(kind, at, heading, fields, active):
        return obj(kind, (at[0], 0, at[1]), [
            {"type": "BoxCollider", "size": [6.5, 3, 6.5], "center": [0, 1.5, 0], "isTrigger": True},
            dict({"type": "PassengerStop"}, **stop_fields, **fields),
            {"type": "PassengerCounter"}, {"type": "MiniMapTarget"}], rotation=[0, heading, 0],
            children=pad(kind), active=active)

    pick_stop = stop("PickUp", pick, heading_pick, {
        "walker": t + "Rider", "door": t + "PickUpDoor", "seat": t + "Seat",
        "onArrive": [{"target": t + "Waiting", "method": "SetActive", "args": [False]}],
        "onDone": [{"target": t + "DropOff", "method": "SetActive", "args": [True]},
                   {"target": t + "PickUp", "method": "SetActive", "args": [False]}]}, True)
    drop_stop = stop("DropOff", drop, heading_drop, {
        "walker": t + "Leaver", "door": t + "DropOffDoor", "walkerFromDoor": True,
        "onArrive": [{"target": t + "Rider", "method": "SetActive", "args": [False]}],
        "onDone": [{"target": goal_path, "method": "SetActive", "args": [True]},
                   {"target": t + "DropOff", "method": "SetActive", "args": [False]}]}, False)
    markers = [obj("PickUpDoor", (pick[0], 0, pick[1])), obj("Seat", (pick[0], 0, pick[1])),
               obj("DropOffDoor", (drop[0], 0, drop[1])), obj("DropOffKerb", (out1[0], 0, out1[1])),
               obj("DropOffAway", (out2[0], 0, out2[1]))]
    return obj("Taxi", children=[pick_stop, drop_stop, rider, leaver, waiting] + markers + walk_off)


# ---------------------------------------------------------------- the stash hunt

def stash_props():
    """The hunt's pickups: a green bag, a red counter-bag, a bomb with its fuse, a brown satchel and a respawn
    post, each with a trigger a car driving over it runs into. The bags and the bomb turn slowly."""
    spin = {"type": "rotateAnyObj", "speed": 90, "yy": True}

    def bag(colour_name, colour):
        body = mat("Bag" + colour_name, colour, floats={"_Glossiness": 0.3},
                   colors={"_EmissionColor": [c * 0.35 for c in colour[:3]] + [1]})
        tie = mat("BagTie", [0.85, 0.75, 0.4, 1])
        return smodel("Bag" + colour_name, ["Body", "Tie"], [
            sphere(0.42, (0, 0, 0), "Body", 12, 8, scale=[1, 0.9, 1]),
            cyl(0.12, 0.16, (0, 0.42, 0), "Tie", 8), sphere(0.16, (0, 0.56, 0), "Body", 8, 6)]), [body, tie]

    def pickup(name, mesh_mats, behaviour, extra=()):
        mesh, mats = mesh_mats
        write(S + name, obj(name, (0, 0.9, 0), components=[
            renderer(mesh, mats, receive=False), {"type": "SphereCollider", "radius": 1.1, "isTrigger": True},
            behaviour, spin], children=list(extra)))

    sparkle = obj("Sparkle", components=[{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 0.7,
                                          "rateOverTime": 10}])
    pickup("StashBag", bag("Green", [0.2, 0.75, 0.25, 1]), {"type": "StashBehaviour"}, [sparkle])
    pickup("CounterBag", bag("Red", [0.85, 0.15, 0.12, 1]), {"type": "AntiStashBehaviour"})
    shell, fuse = mat("BombShell", [0.08, 0.08, 0.09, 1], floats={"_Glossiness": 0.8}), \
        mat("BombFuse", [1.0, 0.45, 0.1, 1], "Unlit")
    bomb = smodel("Bomb", ["Shell", "Fuse"], [sphere(0.5, (0, 0, 0), "Shell", 14, 10),
                                              cyl(0.12, 0.2, (0, 0.55, 0), "Shell", 8),
                                              cyl(0.03, 0.3, (0.05, 0.78, 0), "Fuse", 6)])
    write(S + "Bomb", obj("Bomb", (0, 0.6, 0), components=[
        renderer(bomb, [shell, fuse]), {"type": "SphereCollider", "radius": 0.9, "isTrigger": True},
        {"type": "BombBehaviour", "explosionRadius": 5}], children=[
        obj("Spark", (0.05, 0.95, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 0.1,
                                        "rateOverTime": 25}])]))
    leather, buckle = mat("Satchel", [0.45, 0.28, 0.14, 1]), mat("Buckle", [0.8, 0.7, 0.3, 1],
                                                                 floats={"_Glossiness": 0.9})
    satchel = smodel("Satchel", ["Leather", "Buckle"], [box([0.7, 0.45, 0.25], (0, 0, 0), "Leather"),
                                                        box([0.7, 0.2, 0.27], (0, 0.15, 0), "Leather"),
                                                        box([0.12, 0.12, 0.3], (0, 0.05, 0), "Buckle")])
    write(S + "Satchel", obj("Satchel", (0, 0.3, 0), components=[
        renderer(satchel, [leather, buckle]), {"type": "BoxCollider", "size": [1.6, 1.2, 1.6], "isTrigger": True},
        {"type": "SatchelBehaviour"}]))
    case, stripe = mat("DefuseCase", [0.15, 0.4, 0.95, 1], floats={"_Glossiness": 0.5},
                       colors={"_EmissionColor": [0.05, 0.14, 0.35, 1]}), \
        mat("DefuseStripe", [1.0, 0.85, 0.1, 1], "Unlit")
    # A blue case with a yellow band and handle, and a yellow cross on the lid: not a coin, not a bag.
    kit = smodel("DefuseKit", ["Case", "Stripe"], [box([1.1, 0.6, 0.75], (0, 0, 0), "Case"),
                                                   box([1.12, 0.14, 0.77], (0, 0.05, 0), "Stripe"),
                                                   box([0.36, 0.1, 0.1], (0, 0.38, 0), "Stripe"),
                                                   box([0.6, 0.02, 0.14], (0, 0.31, 0), "Stripe"),
                                                   box([0.14, 0.02, 0.5], (0, 0.31, 0), "Stripe")])
    write(S + "DefuseKit", obj("DefuseKit", (0, 0.45, 0), components=[
        renderer(kit, [case, stripe]), {"type": "BoxCollider", "size": [1.8, 1.4, 1.8], "isTrigger": True},
        {"type": "SatchelBehaviour"}, {"type": "BombDefuser"}, spin], children=[
        obj("Sparkle", components=[{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 0.6,
                                    "rateOverTime": 12}])]))
    green = mat("StashBoxFrame", [0.2, 0.75, 0.25, 1], "Unlit")
    arch = smodel("StashBox", ["Frame"], [box([0.35, 3.2, 0.35], (x, 1.6, 0), "Frame") for x in (-2.8, 2.8)]
                  + [box([5.95, 0.4, 0.35], (0, 3.3, 0), "Frame")]
                  + [box([0.5, 0.5, 0.5], (0, 3.9, 0), "Frame", rotation=[0, 45, 0])])
    write(S + "StashBox", obj("StashBox", components=[
        renderer(arch, [green], cast=False), {"type": "BoxCollider", "size": [5.2, 3, 1.5], "center": [0, 1.5, 0],
                                              "isTrigger": True},
        {"type": "StashBoxBehavior", "pickupReward": 200}], children=[
        obj("Sparkles", (0, 0.2, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 2.4,
                                       "rateOverTime": 12}], rotation=[-90, 0, 0])]))
    pole, flag = mat("RespawnPole", [0.85, 0.85, 0.88, 1]), mat("RespawnFlag", [0.2, 0.9, 0.8, 1], "Unlit")
    post = smodel("RespawnPost", ["Pole", "Flag"], [cyl(0.06, 2.6, (0, 1.3, 0), "Pole", 8),
                                                    box([0.8, 0.5, 0.04], (0.42, 2.3, 0), "Flag")])
    write(S + "RespawnPoint", obj("RespawnPoint", components=[
        {"type": "BoxCollider", "size": [8, 3, 2], "center": [0, 1.5, 0], "isTrigger": True},
        {"type": "TransformSaver"}], children=[obj("Post", (4.6, 0, 0), [renderer(post, [pole, flag])])]))


def score_display(needed, box=False):
    """The hunt's score, top middle of the screen under the clock: "Stash 0 / 400". The manager writes the first
    number; with a stash box, a second row under it shows what the box has paid ("Box 0"), which its box writes."""
    y = 20 if box else 0
    rows = [traffic.ui_text("Label", "Stash", (-85, y), (110, 40), 24, "MiddleCenter", True, (0.55, 1, 0.6, 1)),
            traffic.ui_text("Score", "0", (5, y), (90, 40), 28, "MiddleRight", True),
            traffic.ui_text("Needed", "/ %d" % needed, (106, y), (90, 40), 24, "MiddleLeft", True,
                            (0.8, 0.85, 0.8, 1))]
    if box:
        rows += [traffic.ui_text("BoxLabel", "+ box", (-85, -20), (110, 36), 22, "MiddleCenter", True,
                                 (0.55, 1, 0.6, 1)),
                 traffic.ui_text("Box", "0", (5, -20), (90, 36), 24, "MiddleRight", True)]
    panel = obj("Panel", components=[
        traffic.ui_rect((0.5, 1), (300, 86 if box else 46), (0, -92), pivot=(0.5, 1)),
        {"type": "Image", "color": [0.05, 0.1, 0.08, 0.72], "raycastTarget": False}], children=rows)
    return obj("StashDisplay", components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "offsetMin": [0, 0], "offsetMax": [0, 0]},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "Canvas", "sortingOrder": 0}], children=[panel])
