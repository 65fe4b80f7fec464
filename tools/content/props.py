"""Small props shared by the environments and levels: trees, lamp posts, cones, barriers and parked cars.
Each is a template under Environment/Props/ with a static collider where a car could hit it."""
import math

from common import box, boxcol, cone, cyl, model, nested, obj, renderer, sphere, write
from materials import BODY, M
import vehicles

P = "Environment/Props/"


# Parts of the props that stand in rows, in their own frame; merged_props() places many of them in one model.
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
MERGED_SLOTS = ["Bark", "Leaves", "LeavesDark", "Metal", "Lamp"]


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


def merged_props(name, placements):
    """Trees, pines and lamp posts of one area as one model (five draws in all), each with its own collider and
    lamp glow. `placements` are (kind, position, yaw, scale)."""
    parts, colliders, glows = [], [], []
    for i, (kind, at, yaw, scale) in enumerate(placements):
        kind_parts, (size, centre), glow = KINDS[kind]
        parts += [place(p, at, yaw, scale) for p in kind_parts]
        c = place({"position": centre, "size": size}, at, 0, scale)
        colliders.append(boxcol(c["size"], c["position"]))
        if glow:
            g = place({"position": glow}, at, yaw, scale)["position"]
            glows.append(obj("Glow_%d" % i, g, [{"type": "LensFlare", "brightness": 0.35, "size": 1.4,
                                                 "color": [1, 0.9, 0.7, 1]}]))
    used = {p["slot"] for p in parts}
    parts += [box([0.01, 0.01, 0.01], (0, -1, 0), s) for s in MERGED_SLOTS if s not in used]
    mesh = model(name, MERGED_SLOTS, parts)
    return obj(name, components=[renderer(mesh, [M["bark"], M["leaves"], M["leavesDark"], M["metal"], M["lamp"]])]
               + colliders, children=glows)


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
    write(P + "LampPost", obj("LampPost", components=[renderer(lamp, [M["metal"], M["lamp"]]),
                                                      boxcol([0.3, 6, 0.3], (0, 3, 0))],
                              children=[obj("Glow", (0, 5.7, 1.3), [{"type": "LensFlare", "brightness": 0.35,
                                                                     "size": 1.4, "color": [1, 0.9, 0.7, 1]}])]))
    # Cones are light obstacles: a body that a car can nudge out of the way.
    write(P + "Cone", obj("Cone", components=[renderer(traffic_cone, [M["cone"], M["coneBand"], M["darkMetal"]]),
                                              {"type": "RigidBody", "mass": 3},
                                              boxcol([0.36, 0.74, 0.36], (0, 0.37, 0))], tag="Hurdle"))
    write(P + "Barrier", obj("Barrier", components=[
        renderer(barrier, [M["awningRed"], M["coneBand"], M["darkMetal"]]), boxcol([2.0, 1.0, 0.5], (0, 0.5, 0))],
        tag="Hurdle"))
    parked_cars()


def parked_cars():
    """Static look-alikes of the player's vehicles, for filling bays: the body with its wheels merged into one
    model (tyres in the trim slot, rims in the chrome slot), so a parked car costs the draws of a body alone."""
    for s in vehicles.VEHICLES:
        half_track = s["width"] / 2 - s["tyre_width"] / 2 + 0.015
        parts = s["parts"](s)
        for x in (-half_track, half_track):
            for z in (s["front_axle"], s["rear_axle"]):
                parts += vehicles.wheel_parts(s["radius"], s["tyre_width"], "Trim", "Chrome", (x, s["radius"], z))
        mesh = model("Parked" + s["model"], vehicles.BODY_SLOTS, parts)
        colliders = [boxcol(size, c) for size, c in s["colliders"]]
        write(P + "Parked" + s["model"], obj("Parked" + s["model"], (0, 0, 0), [
            renderer(mesh, vehicles.body_materials(s["colour"]))] + colliders, tag="Hurdle"))


def parked(kind, name, position, yaw, colour):
    return nested(P + "Parked" + kind, name, position, [0, yaw, 0], overrides={"": {"MeshRenderer": {
        "materials": [BODY[colour], M["glass"], M["trim"], M["chrome"], M["head"], M["tail"]]}}})
