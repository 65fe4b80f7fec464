"""Reusable props for the environments and levels: trees, lamp posts, cones, barriers, walls, kerbs, parked cars,
the parking point goal, the guide path, the ramp of a parking deck, the coin and time-freeze pickups, a guarded
barrier gate and a glass bus shelter. Each is a template under Props/ (nested as "Props/<Name>") with a static
collider where a car could hit it."""
import math

from common import box, boxcol, cone, cyl, gltf_renderer, model, nested, obj, plane, ramp, renderer, sphere, write
from materials import BODY, M
import vehicles

P = "Props/"


# Parts of the props that stand in rows, in their own frame (prop_rows() places many of them).
TREE_PARTS = [cyl(0.18, 2.4, (0, 1.2, 0), "Bark", 8),
              sphere(1.6, (0, 3.3, 0), "Leaves", 9, 6),
              sphere(1.15, (0.75, 2.9, 0.4), "Leaves", 8, 5),
              sphere(1.05, (-0.6, 4.0, -0.3), "Leaves", 8, 5)]
PINE_PARTS = [cyl(0.16, 1.6, (0, 0.8, 0), "Bark", 8),
              cone(1.5, 2.6, (0, 2.4, 0), "LeavesDark", 12),
              cone(1.1, 2.0, (0, 3.6, 0), "LeavesDark", 12)]
LAMP_PARTS = [cyl(0.09, 6, (0, 3, 0), "Metal", 10),
              cyl(0.2, 0.3, (0, 0.15, 0), "Metal", 10),
              box([0.12, 0.12, 1.4], (0, 5.95, 0.6), "Metal"),
              {"shape": "roundedBox", "size": [0.5, 0.18, 0.8], "radius": 0.06, "corner": 1,
               "position": [0, 5.85, 1.3], "slot": "Metal"},
              box([0.4, 0.04, 0.66], (0, 5.75, 1.3), "Lamp")]
KINDS = {  # parts, trunk or post collider (size, centre), glow position
    "tree": (TREE_PARTS, ([0.4, 2.4, 0.4], [0, 1.2, 0]), None),
    "pine": (PINE_PARTS, ([0.36, 1.6, 0.36], [0, 0.8, 0]), None),
    "lamp": (LAMP_PARTS, ([0.3, 6, 0.3], [0, 3, 0]), [0, 5.7, 1.3]),
}


def place(part, at, yaw, scale):
    """A copy of a part turned by yaw degrees about y, scaled uniformly and moved to `at`."""
    p = dict(part)
    a = math.radians(yaw)
    x, y, z = (v * scale for v in part["position"])
    p["position"] = [round(at[0] + x * math.cos(a) + z * math.sin(a), 3), round(at[1] + y, 3),
                     round(at[2] - x * math.sin(a) + z * math.cos(a), 3)]
    for key in ("radius", "height"):
        if key in p:
            p[key] = round(p[key] * scale, 3)
    if "size" in p:
        p["size"] = [round(v * scale, 3) for v in p["size"]]
    if yaw:
        rot = list(p.get("rotation", [0, 0, 0]))
        rot[1] += yaw
        p["rotation"] = rot
    return p


KIND_MODELS = {"tree": ("Tree", ["Bark", "Leaves"], ["bark", "leaves"]),
               "pine": ("Pine", ["Bark", "LeavesDark"], ["bark", "leavesDark"]),
               "lamp": ("LampPost", ["Metal", "Lamp"], ["metal", "lamp"])}


def prop_rows(name, placements):
    """Trees, pines and lamp posts of one area, each an object of its own with its collider (and a lamp its
    glow), all drawing one model per kind: the renderer draws each kind in a few instanced batches, and can leave
    out or simplify those far away or out of view. `placements` are (kind, position, yaw, scale)."""
    meshes = {kind: model(name_, slots, KINDS[kind][0]) for kind, (name_, slots, _) in KIND_MODELS.items()}
    children = []
    for i, (kind, at, yaw, scale) in enumerate(placements):
        _, (size, centre), glow = KINDS[kind]
        model_name, _, materials = KIND_MODELS[kind]
        mesh = meshes[kind]
        glows = []
        if glow:
            glows.append(obj("Glow", glow, [{"type": "LensFlare", "brightness": 0.35, "size": 1.4,
                                             "color": [1, 0.9, 0.7, 1]}]))
        children.append(obj("%s_%d" % (model_name, i), at,
                            [renderer(mesh, [M[m] for m in materials]), boxcol(size, centre)],
                            rotation=[0, yaw, 0], scale=[scale] * 3 if scale != 1 else None, children=glows))
    return obj(name, children=children)


def build():
    tree = model("Tree", ["Bark", "Leaves"], TREE_PARTS)
    pine = model("Pine", ["Bark", "LeavesDark"], PINE_PARTS)
    lamp = model("LampPost", ["Metal", "Lamp"], LAMP_PARTS)
    traffic_cone = model("TrafficCone", ["Orange", "Band", "Base"], [
        box([0.42, 0.04, 0.42], (0, 0.02, 0), "Base"),
        cone(0.16, 0.7, (0, 0.39, 0), "Orange", 14),
        cyl(0.11, 0.1, (0, 0.45, 0), "Band", 14)])
    barrier = model("Barrier", ["Red", "White", "Feet"], [
        box([2.0, 0.25, 0.06], (0, 0.85, 0), "White"),
        box([0.45, 0.26, 0.07], (-0.55, 0.85, 0), "Red"),
        box([0.45, 0.26, 0.07], (0.45, 0.85, 0), "Red"),
        box([0.06, 0.8, 0.06], (-0.9, 0.4, 0), "Feet"),
        box([0.06, 0.8, 0.06], (0.9, 0.4, 0), "Feet"),
        box([0.1, 0.06, 0.6], (-0.9, 0.03, 0), "Feet"),
        box([0.1, 0.06, 0.6], (0.9, 0.03, 0), "Feet")])
    write(P + "Tree", obj("Tree", components=[renderer(tree, [M["bark"], M["leaves"]]),
                                              boxcol([0.4, 2.4, 0.4], (0, 1.2, 0))]))
    write(P + "Pine", obj("Pine", components=[renderer(pine, [M["bark"], M["leavesDark"]]),
                                              boxcol([0.36, 1.6, 0.36], (0, 0.8, 0))]))
    # The lamp post, the cone and the barrier ship as glTF files made from their JSON models.
    write(P + "LampPost", obj("LampPost", components=[gltf_renderer(lamp, [M["metal"], M["lamp"]]),
                                                      boxcol([0.3, 6, 0.3], (0, 3, 0))],
                              children=[obj("Glow", (0, 5.7, 1.3), [{"type": "LensFlare", "brightness": 0.35,
                                                                     "size": 1.4, "color": [1, 0.9, 0.7, 1]}])]))
    # Cones are light obstacles: a body that a car can nudge out of the way.
    write(P + "Cone", obj("Cone", components=[gltf_renderer(traffic_cone, [M["cone"], M["coneBand"], M["darkMetal"]]),
                                              {"type": "RigidBody", "mass": 3},
                                              boxcol([0.36, 0.74, 0.36], (0, 0.37, 0))], tag="Hurdle"))
    write(P + "Barrier", obj("Barrier", components=[
        gltf_renderer(barrier, [M["awningRed"], M["coneBand"], M["darkMetal"]]), boxcol([2.0, 1.0, 0.5], (0, 0.5, 0))],
        tag="Hurdle"))
    walls_and_kerbs()
    parked_cars()
    for name, size in GOALS.items():
        parking_point(name, size)
    guide_path()
    deck_ramp()
    pickups()
    barrier_gate()
    bus_shelter()


def parked_cars():
    """Static look-alikes of the player's vehicles, for filling bays: the body with its wheels merged into one
    model (tyres in the trim slot, rims in the chrome slot), so a parked car costs the draws of a body alone."""
    for s in vehicles.VEHICLES:
        half_track = s["width"] / 2 - s["tyre_width"] / 2 + 0.015
        parts = s["parts"](s)
        for x in (-half_track, half_track):
            for z in (s["front_axle"], s["rear_axle"]):
                wheel = vehicles.wheel_parts(s["radius"], s["tyre_width"], "Trim", "Chrome", (x, s["radius"], z))
                parts += wheel[:2] + [dict(p, detail=True) for p in wheel[2:]]  # the hub and tread blocks
        # A parked car is scenery: its stand-ins take over sooner than a driven car's would.
        mesh = model("Parked" + s["model"], vehicles.BODY_SLOTS, parts, lod_pixels=80)
        colliders = [boxcol(size, c) for size, c in s["colliders"]]
        write(P + "Parked" + s["model"], obj("Parked" + s["model"], (0, 0, 0), [
            renderer(mesh, vehicles.body_materials(s["colour"]))] + colliders, tag="Hurdle"))


def parked(kind, name, position, yaw, colour):
    return nested(P + "Parked" + kind, name, position, [0, yaw, 0], overrides={"": {"MeshRenderer": {
        "materials": [BODY[colour], M["glass"], M["trim"], M["chrome"], M["head"], M["tail"]]}}})


def walls_and_kerbs():
    """A concrete wall segment (4 m along x, a hurdle like the parked cars) and a low kerb segment that a car
    only bumps against; levels scale them along x for longer runs."""
    wall = model("Wall", ["Concrete", "Cap"], [box([4, 1.0, 0.25], (0, 0.5, 0), "Concrete"),
                                               box([4, 0.08, 0.32], (0, 1.04, 0), "Cap")])
    write(P + "Wall", obj("Wall", components=[renderer(wall, [M["concrete"], M["yellowPaint"]]),
                                              boxcol([4, 1.08, 0.3], (0, 0.54, 0))], tag="Hurdle"))
    kerb = model("KerbSegment", ["Kerb"], [box([4, 0.15, 0.3], (0, 0.075, 0), "Kerb")])
    write(P + "Kerb", obj("Kerb", components=[renderer(kerb, [M["kerb"]]), boxcol([4, 0.15, 0.3], (0, 0.075, 0))]))


# The goal bays: a standard painted bay of the lot and the long loading bay of the cargo yard (width, depth).
GOALS = {"ParkingPoint": (2.8, 5.5), "LoadingBay": (4.8, 14.0)}
GOAL_COLORS = {"startColor": [0.2, 1, 0.35, 0.35], "parkingColor": [0.35, 1, 0.45, 0.6],
               "wrongDirectionColor": [1, 0.2, 0.15, 0.5]}


def parking_point(name, size):
    """The goal of a parking level: a green overlay, an arrow showing which way the car should face at the end,
    a sparkle, confetti for the win and the trigger with the goal behaviour. Two seconds of standing in the bay
    facing the arrow's way win, with the circling camera and a light pulse; levels override the direction check
    (none for bays that may be entered either way) and the camera. The forward and reverse markers square the
    parked car in the bay: forward along the arrow, reverse facing the other way."""
    w, d = size
    bay = model("GoalBay_%d_%d" % (round(w * 10), round(d * 10)), ["Goal"], [plane([w - 0.2, d - 0.2], (0, 0.02, 0),
                                                                                   "Goal")])
    arrow_mesh = model("GoalArrow", ["Arrow"], [
        plane([0.3, 1.6], (0, 0.025, -0.3), "Arrow"),
        plane([0.3, 0.8], (0.27, 0.025, 0.26), "Arrow", rotation=[0, 130, 0]),
        plane([0.3, 0.8], (-0.27, 0.025, 0.26), "Arrow", rotation=[0, -130, 0])])
    k = min(w / 2.8, d / 5.5)
    behaviour = dict({"type": "ParkingPointBehaviour", "parkingDelay": 2, "winDelay": 0.5, "direction": "Detect",
                      "cutScene": "RotateAround", "useVehicleLightBlinking": True, "levelWinParticles": ["Confetti"],
                      "arrowObj": "Arrow", "parkingPointRenderer": "", "vehicleForwardPosition": "ForwardPosition",
                      "vehicleReversePosition": "ReversePosition"}, **GOAL_COLORS)
    children = [
        obj("Arrow", components=[renderer(arrow_mesh, [M["paint"]], cast=False)], scale=[k, 1, k]),
        obj("Trigger", (0, 1, 0), [boxcol([w - 0.4, 2, d - 0.4], trigger=True), behaviour,
                                   {"type": "VehicleLightsBlink"}], tag="ParkingPoint"),
        obj("ForwardPosition"),
        obj("ReversePosition", rotation=[0, 180, 0]),
        obj("Sparkles", (0, 0.1, 0), [{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": min(w, d) * 0.4}],
            rotation=[-90, 0, 0]),
        obj("Confetti", (0, 2.5, 0), [{"type": "ParticleSystem", "preset": "Confetti"}])]
    write(P + name, obj(name, components=[renderer(bay, [M["goal"]], cast=False)], children=children))


def guide_path():
    """The guide line from the start to the goal. A level nests it, adds its markers as children (named P0, P1,
    ... the last one in the middle of the bay) and lists them in the DrawPath's points; reached markers are
    pulled onto the car, so the line always runs from the car through what is still ahead."""
    write(P + "GuidePath", obj("GuidePath", components=[
        {"type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.9, "endWidth": 0.6,
         "startColor": [0.35, 1, 0.5, 0.95], "endColor": [0.45, 1, 0.6, 0.8]},
        {"type": "DrawPath", "lineRenderer": "", "PathHeightOffset": 0.25, "distance": 3, "useWorldSpace": True}]))


RAMP = (4.6, 2.4, 15.0)  # width, rise, run of the deck ramp


def deck_ramp(name="DeckRamp", size=RAMP):
    """A straight ramp up to a parking deck: it rises along its +z from the ground to the height of `size`
    (width, rise, run), with a low wall on each side. The slope collider is a thick box turned to the slope, its
    top face on the ramp surface."""
    w, h, d = size
    length = math.hypot(h, d)
    angle = math.degrees(math.atan2(h, d))
    thick = 0.6
    mesh = model(name, ["Concrete", "Wall"], [
        ramp([w, h, d], (0, 0, 0), "Concrete"),
        ramp([0.25, h, d], (-w / 2 - 0.125, 0.9, 0), "Wall"), ramp([0.25, h, d], (w / 2 + 0.125, 0.9, 0), "Wall"),
        box([0.25, 0.9, d], (-w / 2 - 0.125, 0.45, 0), "Wall"), box([0.25, 0.9, d], (w / 2 + 0.125, 0.45, 0), "Wall")])
    n = (0, math.cos(math.radians(angle)), -math.sin(math.radians(angle)))  # the slope's upward normal
    centre = (0, h / 2 - n[1] * thick / 2, 0 - n[2] * thick / 2)
    slope = obj("Slope", centre, [boxcol([w, thick, length])], rotation=[-angle, 0, 0], tag="Ground")
    sides = obj("Sides", components=[boxcol([0.25, h + 0.9, d], (-w / 2 - 0.125, (h + 0.9) / 2, 0)),
                                     boxcol([0.25, h + 0.9, d], (w / 2 + 0.125, (h + 0.9) / 2, 0))])
    write(P + name, obj(name, components=[renderer(mesh, [M["concrete"], M["kerb"]])], children=[slope, sides]))


# The pickups' own materials, kept with them: bright, unlit enough to read as shining from any side.
PICKUP_MATERIALS = {
    "coinGold": ("CoinGold", {"shader": "Standard", "color": [1.0, 0.78, 0.12, 1], "floats": {"_Glossiness": 0.9},
                              "colors": {"_EmissionColor": [0.55, 0.38, 0.02, 1]}}),
    "coinRim": ("CoinRim", {"shader": "Standard", "color": [0.95, 0.62, 0.05, 1], "floats": {"_Glossiness": 0.8},
                            "colors": {"_EmissionColor": [0.4, 0.24, 0.0, 1]}}),
    "clockFace": ("ClockFace", {"shader": "Unlit", "color": [0.82, 0.93, 1.0, 1]}),
    "clockBlue": ("ClockBlue", {"shader": "Standard", "color": [0.12, 0.45, 1.0, 1], "floats": {"_Glossiness": 0.8},
                                "colors": {"_EmissionColor": [0.05, 0.22, 0.6, 1]}}),
    "clockHands": ("ClockHands", {"shader": "Unlit", "color": [0.05, 0.12, 0.35, 1]}),
}
PICKUP_HEIGHT = 1.0  # of the pickup's centre above the road: the height of a car's bonnet


def pickup_material(key):
    name, data = PICKUP_MATERIALS[key]
    return write(P + "Materials/" + name, data)


def pickup_model(name, slots, parts):
    """A pickup's model, kept with the pickup templates like their materials."""
    used = {p["slot"] for p in parts}
    assert all(s in used for s in slots), name
    return write(P + "Models/" + name, {"slots": slots, "parts": parts})


def pickups():
    """A gold coin standing on edge and a blue stop-watch, both turning about the upright axis above the road,
    with a sparkle about them and a trigger sphere a car driving along the line runs into. Levels set the coin's
    reward; the clock stops the level timer for five seconds."""
    gold, rim = pickup_material("coinGold"), pickup_material("coinRim")
    coin = pickup_model("Coin", ["Face", "Rim"], [
        cyl(0.5, 0.1, (0, 0, 0), "Face", 24, rotation=[90, 0, 0]),
        cyl(0.38, 0.13, (0, 0, 0), "Rim", 24, rotation=[90, 0, 0])])
    face, blue, hands = pickup_material("clockFace"), pickup_material("clockBlue"), pickup_material("clockHands")
    clock = pickup_model("FreezeClock", ["Face", "Case", "Hands"], [
        cyl(0.5, 0.14, (0, 0, 0), "Case", 24, rotation=[90, 0, 0]),
        cyl(0.42, 0.18, (0, 0, 0), "Face", 24, rotation=[90, 0, 0]),
        cyl(0.08, 0.16, (0, 0.58, 0), "Case", 10),
        box([0.3, 0.08, 0.12], (0, 0.68, 0), "Case"),
        box([0.05, 0.3, 0.22], (0, 0.14, 0), "Hands"),
        box([0.22, 0.05, 0.22], (0.1, 0, 0), "Hands")])
    spin = {"rotationSpeed": 120, "yy": True, "reverse": True, "normalParticle": "Sparkle"}

    def pickup(name, mesh, materials, behaviour):
        sparkle = obj("Sparkle", components=[{"type": "ParticleSystem", "preset": "Sparkles", "shapeRadius": 0.7,
                                               "rateOverTime": 12}])
        write(P + name, obj(name, (0, PICKUP_HEIGHT, 0), components=[
            renderer(mesh, materials, receive=False),
            {"type": "SphereCollider", "radius": 1.1, "isTrigger": True},
            dict(behaviour, **spin)], children=[sparkle]))

    pickup("Coin", coin, [gold, rim], {"type": "CoinBehaviour", "pickupReward": 5})
    pickup("FreezeTime", clock, [face, blue, hands], {"type": "FreezeTimePickup", "timeFreezeDuration": 5})


# ---------------------------------------------------------------- the guarded barrier gate and the bus shelter

GADGET_MATERIALS = {
    "uniform": ("GuardUniform", {"shader": "Standard", "color": [0.12, 0.16, 0.3, 1]}),
    "skin": ("GuardSkin", {"shader": "Standard", "color": [0.86, 0.66, 0.52, 1]}),
    "boots": ("GuardBoots", {"shader": "Standard", "color": [0.06, 0.06, 0.07, 1]}),
    "cap": ("GuardCap", {"shader": "Standard", "color": [0.08, 0.1, 0.2, 1], "floats": {"_Glossiness": 0.6}}),
    "booth": ("BoothWalls", {"shader": "Standard", "color": [0.9, 0.9, 0.86, 1]}),
    "glass": ("ShelterGlass", {"shader": "Transparent/Diffuse", "color": [0.7, 0.88, 0.95, 0.35],
                               "floats": {"_Glossiness": 0.9}}),
    "shards": ("ShelterShards", {"shader": "Transparent/Diffuse", "color": [0.82, 0.95, 1.0, 0.6],
                                 "floats": {"_Glossiness": 0.9}}),
    "frame": ("ShelterFrame", {"shader": "Standard", "color": [0.2, 0.35, 0.3, 1], "floats": {"_Glossiness": 0.5}}),
}


def gadget_material(key):
    name, data = GADGET_MATERIALS[key]
    return write(P + "Materials/" + name, data)


# The gate in its own frame: the hinge post at the origin, the arm along +x over the lane, cars driving along +z.
# The arm is 7 m, so a gate at the edge of a lot's entrance closes one lane. It has no collider: the car is never
# stopped by it, and the trigger lifts it long before the car comes near (12 m ahead, closing when the car is
# 5 m past).
BOOM_LENGTH, BOOM_HEIGHT, BOOM_OPEN = 7.0, 0.95, 85
GATE_TRIGGER = ([BOOM_LENGTH, 3.0, 17.0], (0.3 + BOOM_LENGTH / 2, 1.5, -3.5))
# The guard's right arm: upper arm and forearm angles of the salute, the hand at the cap's peak.
SALUTE_UPPER, SALUTE_FORE = [100, -120, 0], [140, 0, 20]


def animation(name, data):
    return write(P + "Animations/" + name, data)


def turn_clip(name, path, frm, to, seconds, loop=False):
    keys = [[0, frm]] if seconds == 0 else [[0, frm], [seconds, to]]
    return animation(name, {"length": max(seconds, 0.1), "loop": loop,
                            "curves": [{"path": path, "property": "rotation", "keys": keys}]})


def gate_animations():
    """The arm's controller: "Open" lifts it about its hinge in a second and holds it up, "Close" lowers it; a
    "Close" with the arm already down is used up at once, so that it cannot drop the arm the next time it opens.
    The guard's controller raises the right hand to the cap while "isSluteing" holds."""
    up = [0, 0, BOOM_OPEN]
    closed = turn_clip("GateClosed", "Boom", [0, 0, 0], None, 0, loop=True)
    opening = turn_clip("GateOpening", "Boom", [0, 0, 0], up, 1.0)
    closing = turn_clip("GateClosing", "Boom", up, [0, 0, 0], 1.6)
    gate = animation("BarrierGate", {
        "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
        "defaultState": "Closed",
        "states": [{"name": "Closed", "clip": closed}, {"name": "Opening", "clip": opening},
                   {"name": "Closing", "clip": closing}],
        "transitions": [
            {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}]},
            {"from": "Closed", "to": "Closed", "conditions": [{"parameter": "Close"}]},
            {"from": "Opening", "to": "Closing", "duration": 0.2, "conditions": [{"parameter": "Close"}]},
            {"from": "Closing", "to": "Opening", "duration": 0.2, "conditions": [{"parameter": "Open"}]},
            {"from": "Closing", "to": "Closed", "hasExitTime": True, "exitTime": 1}]})

    def arm(name, upper, fore, seconds, loop=False):
        curves = [{"path": "RightArm", "property": "rotation", "keys": [[0, upper[0]], [seconds, upper[1]]]},
                  {"path": "RightArm/Forearm", "property": "rotation", "keys": [[0, fore[0]], [seconds, fore[1]]]}]
        return animation(name, {"length": seconds, "loop": loop, "curves": curves})

    rest = [0, 0, 0]
    idle = arm("GuardAtEase", (rest, rest), (rest, rest), 0.1, loop=True)
    salute = arm("GuardSalute", (rest, SALUTE_UPPER), (rest, SALUTE_FORE), 0.45)
    lower = arm("GuardLowerHand", (SALUTE_UPPER, rest), (SALUTE_FORE, rest), 0.45)
    guard = animation("Guard", {
        "parameters": [{"name": "isSluteing", "type": "bool"}],
        "defaultState": "AtEase",
        "states": [{"name": "AtEase", "clip": idle}, {"name": "Saluting", "clip": salute},
                   {"name": "Lowering", "clip": lower}],
        "transitions": [
            {"from": "AtEase", "to": "Saluting", "conditions": [{"parameter": "isSluteing", "mode": "if"}]},
            {"from": "Saluting", "to": "Lowering", "duration": 0.1,
             "conditions": [{"parameter": "isSluteing", "mode": "ifNot"}]},
            {"from": "Lowering", "to": "Saluting", "duration": 0.1,
             "conditions": [{"parameter": "isSluteing", "mode": "if"}]},
            {"from": "Lowering", "to": "AtEase", "hasExitTime": True, "exitTime": 1}]})
    return gate, guard


def guard_figure(controller):
    """A guard in a dark uniform and peaked cap, built of boxes and spheres; the right arm (upper arm and
    forearm, each turning at its joint) is a child of its own, so the salute can lift it."""
    uniform, skin = gadget_material("uniform"), gadget_material("skin")
    boots, cap = gadget_material("boots"), gadget_material("cap")
    body = pickup_model("GuardBody", ["Uniform", "Skin", "Boots", "Cap"], [
        box([0.15, 0.72, 0.17], (-0.1, 0.46, 0), "Uniform"), box([0.15, 0.72, 0.17], (0.1, 0.46, 0), "Uniform"),
        box([0.16, 0.1, 0.26], (-0.1, 0.05, 0.04), "Boots"), box([0.16, 0.1, 0.26], (0.1, 0.05, 0.04), "Boots"),
        box([0.44, 0.62, 0.25], (0, 1.12, 0), "Uniform"),
        box([0.46, 0.06, 0.27], (0, 0.84, 0), "Boots"),                                   # belt
        cyl(0.06, 0.08, (0, 1.46, 0), "Skin", 8),                                          # neck
        sphere(0.13, (0, 1.58, 0), "Skin", 10, 7),
        cyl(0.145, 0.09, (0, 1.7, 0), "Cap", 12), box([0.2, 0.02, 0.1], (0, 1.665, 0.15), "Cap"),
        box([0.1, 0.58, 0.12], (-0.28, 1.1, 0), "Uniform"), sphere(0.055, (-0.28, 0.78, 0), "Skin", 6, 4)])
    upper = pickup_model("GuardUpperArm", ["Uniform"], [box([0.1, 0.32, 0.12], (0, -0.16, 0), "Uniform")])
    fore = pickup_model("GuardForearm", ["Uniform", "Skin"], [box([0.09, 0.28, 0.11], (0, -0.14, 0), "Uniform"),
                                                              sphere(0.055, (0, -0.31, 0), "Skin", 6, 4)])
    forearm = obj("Forearm", (0, -0.32, 0), [renderer(fore, [uniform, skin])])
    right = obj("RightArm", (0.28, 1.38, 0), [renderer(upper, [uniform])], children=[forearm])
    return [renderer(body, [uniform, skin, boots, cap]), {"type": "Animator", "controller": controller}], [right]


def barrier_gate():
    """The guarded gate: a post with a striped red-and-white arm, a guard booth behind it and the guard at the
    kerb. The trigger volume in front of the arm (on the gate's root, beside the arm's animator) lifts the arm
    and has the guard salute while the player's vehicle is in it."""
    gate_controller, guard_controller = gate_animations()
    post = pickup_model("BarrierGatePost", ["Red", "White", "Base"], [
        box([0.6, 0.08, 0.6], (0, 0.04, 0), "Base"),
        box([0.42, 0.95, 0.42], (0, 0.55, 0), "Red"),
        box([0.44, 0.12, 0.44], (0, 0.6, 0), "White"),
        box([0.46, 0.06, 0.46], (0, 1.05, 0), "White")])
    stripes = [box([0.5, 0.11, 0.08], (0.3 + 0.25 + i * 0.5, 0, 0), "Red" if i % 2 == 0 else "White")
               for i in range(int(BOOM_LENGTH / 0.5))]
    boom = pickup_model("BarrierGateBoom", ["Red", "White", "Base"], stripes + [
        cyl(0.1, 0.12, (0.1, 0, 0), "Base", 12, rotation=[90, 0, 0]),
        box([0.5, 0.22, 0.14], (-0.45, 0, 0), "Base"),                                    # counterweight
        box([0.08, 0.16, 0.1], (0.3 + BOOM_LENGTH - 0.04, 0, 0), "Red")])
    booth = pickup_model("GuardBooth", ["Walls", "Window", "Roof", "Door"], [
        box([1.8, 2.3, 1.8], (0, 1.15, 0), "Walls"),
        box([1.3, 0.8, 0.04], (0, 1.45, -0.92), "Window"), box([0.04, 0.8, 1.2], (0.92, 1.45, 0), "Window"),
        box([0.04, 0.8, 1.2], (-0.92, 1.45, 0), "Window"),
        box([2.2, 0.14, 2.2], (0, 2.37, 0), "Roof"),
        box([0.8, 1.9, 0.04], (0, 0.95, 0.92), "Door")])
    paint = [M["awningRed"], M["coneBand"], M["darkMetal"]]
    guard_components, guard_children = guard_figure(guard_controller)
    size, centre = GATE_TRIGGER
    children = [
        obj("Post", components=[renderer(post, paint), boxcol([0.5, 1.1, 0.5], (0, 0.55, 0))]),
        obj("Boom", (0, BOOM_HEIGHT, 0), [renderer(boom, paint)]),
        obj("Booth", (-2.6, 0, -1.9), [renderer(booth, [gadget_material("booth"), M["window"], M["roof"],
                                                         M["door"]]), boxcol([1.8, 2.45, 1.8], (0, 1.22, 0))]),
        # Facing the cars that come up to the arm, a little turned towards the lane.
        obj("Guard", (-0.9, 0, -1.4), guard_components, rotation=[0, 150, 0], children=guard_children)]
    write(P + "BarrierGate", obj("BarrierGate", components=[
        boxcol(size, centre, trigger=True),
        {"type": "Animator", "controller": gate_controller},
        {"type": "BarrierGateBehaviour", "soldierAnimator": "Guard"}], children=children))


def bus_shelter():
    """A glass bus shelter for a pavement: a frame, a roof and a bench, side panes and a back pane that breaks
    when the player's vehicle drives into it. Its shattered look (what is left in the frame and shards on the
    ground) stands beside it, hidden until the pane breaks, and goes 1.5 s later. Open to the street on its -z
    side; 4 m wide."""
    frame_mat, glass, shards = gadget_material("frame"), gadget_material("glass"), gadget_material("shards")
    w, d, h = 4.0, 1.4, 2.4
    # Posts, a deep roof and a lit advertising panel at one end, so the shelter reads from down the street.
    frame = pickup_model("BusShelterFrame", ["Frame", "Roof", "Bench", "Poster"], [
        box([0.12, h, 0.12], (x, h / 2, z), "Frame") for x in (-w / 2, w / 2) for z in (-d / 2, d / 2)] + [
        box([w + 0.3, 0.22, d + 0.3], (0, h + 0.11, 0), "Roof"),
        box([w + 0.34, 0.08, d + 0.34], (0, h + 0.02, 0), "Frame"),
        box([0.14, 1.9, 1.2], (-w / 2 - 0.12, 1.2, 0), "Frame"),
        box([0.16, 1.7, 1.0], (-w / 2 - 0.12, 1.2, 0), "Poster"),
        box([w, 0.06, 0.06], (0, h - 0.05, d / 2), "Frame"), box([w, 0.06, 0.06], (0, 0.1, d / 2), "Frame"),
        box([2.4, 0.06, 0.4], (0, 0.5, d / 2 - 0.3), "Bench"),
        box([0.06, 0.46, 0.3], (-1.0, 0.25, d / 2 - 0.3), "Frame"), box([0.06, 0.46, 0.3], (1.0, 0.25, d / 2 - 0.3), "Frame")])
    pane_h = h - 0.3
    sides = pickup_model("BusShelterSides", ["Glass"], [box([0.03, pane_h, d - 0.1], (x, 0.15 + pane_h / 2, 0), "Glass")
                                                        for x in (-w / 2, w / 2)])
    back = pickup_model("BusShelterPane", ["Glass"], [box([w - 0.1, pane_h, 0.03], (0, 0, 0), "Glass")])
    # What is left of the pane: jagged pieces along the frame, and shards on the ground.
    pieces = [box([0.5, 0.35, 0.03], (-1.6, -0.8, 0), "Glass", rotation=[0, 0, 20]),
              box([0.35, 0.5, 0.03], (1.7, 0.7, 0), "Glass", rotation=[0, 0, -35]),
              box([0.6, 0.25, 0.03], (0.3, -0.9, 0), "Glass", rotation=[0, 0, -10]),
              box([0.4, 0.3, 0.03], (-1.2, 0.85, 0), "Glass", rotation=[0, 0, 40])]
    for i in range(9):
        x = -1.7 + i * 0.42
        z = -0.35 - (i % 3) * 0.25
        pieces.append(box([0.22 + (i % 2) * 0.1, 0.02, 0.16], (x, -0.15 - pane_h / 2 + 0.16, z), "Glass",
                          rotation=[0, i * 37 % 90, 0]))
    broken = pickup_model("BusShelterShards", ["Glass"], pieces)
    pane_y = 0.15 + pane_h / 2
    write(P + "BusShelter", obj("BusShelter", components=[
        renderer(frame, [frame_mat, M["roof"], M["wood"], M["lamp"]]),
        boxcol([w + 0.3, 0.22, d + 0.3], (0, h + 0.11, 0)), boxcol([0.16, 1.9, 1.2], (-w / 2 - 0.12, 1.2, 0)),
        boxcol([0.1, h, d], (-w / 2, h / 2, 0)), boxcol([0.1, h, d], (w / 2, h / 2, 0))], children=[
        obj("SidePanes", components=[renderer(sides, [glass], cast=False)]),
        obj("Glass", (0, pane_y, d / 2), [renderer(back, [glass], cast=False), boxcol([w - 0.1, pane_h, 0.1]),
                                          {"type": "GlassBreaker", "brokenGlass": "BrokenGlass",
                                           "brokenGlassDestroyTime": 1.5}]),
        obj("BrokenGlass", (0, pane_y, d / 2), [renderer(broken, [shards], cast=False)])]))
