"""City cargo levels 9 to 16, played in the harbour ("Environment/HarbourEnvironment", named by each level's
description). The game hangs the trailer on the even-numbered ones. What they teach: backing away from the
quay's edge in the reverse gear, the open edges and the pier (9), a cargo swap under a quay crane told by a middle and an end cut scene (10: the crane lifts the
load and the trailer stays behind; 15: the crane sets a load on the trailer the car then tows), backing into a
shed bay after a picture objective (11), waiting at the barriers while the yard crane carries its load over the
road (12, 16), loose crates beside a narrow aisle and a barrier that gives way (13, 16), a long tow at night
(14)."""
import math

from common import box, model, nested, obj, renderer
from materials import BODY, M
import harbour as hb
import levels as lv
import minimap
import props
import traffic
import vehicles

CARGO = "Levels/CityCargo/Level_%d"
PICKUP = next(s for s in vehicles.VEHICLES if s.get("trailer"))
TRAILER_Z = -PICKUP["length"] / 2 - 0.28 - 2.75   # the trailer's origin behind the pickup's centre
YARD_CRANE_X = -20.0
BAY = lambda x: (x, hb.BAY_Z)  # noqa: E731  the loading bay in front of a shed door


def bay_goal(x, z, yaw, **kw):
    node = lv.goal((x, 0, z), yaw, "LoadingBay", **kw)
    node.setdefault("components", []).append(minimap.target())
    return node


def stop_goal(x, z, yaw):
    """A bay that does not win: standing in it starts the level's middle cut scene. It is hidden when the cut
    scene starts and not shown again, so the car standing in it after the scene does not start it twice."""
    node = lv.goal((x, 0, z), yaw, "LoadingBay", detect=False, cut_scene="Cinematic", name="MidStop", cones=False)
    node["overrides"]["Trigger"]["ParkingPointBehaviour"]["canWin"] = False
    return node


def hold(name, x, z):
    """A point on the route where a careful driver waits while a crane carries its load across the road ahead
    or its barriers are down (the autopilot looks for these)."""
    return obj(name, (x, 0, z))


def stand_in(name, position, yaw, trailer=False, crates=True, colour="Orange"):
    """A pickup (and its trailer) for a cut scene, drawn only, no colliders: while a cut scene plays the real
    vehicle is hidden, and the scene shows this one in its place."""
    car = obj(name, position, [renderer("Models/ParkedPickup", [BODY[colour], M["glass"], M["trim"], M["chrome"],
                                                                M["head"], M["tail"]])], rotation=[0, yaw, 0])
    if trailer:
        cargo = M["wood"] if crates else hb.MATS["hidden"]
        wheels = [obj("Wheel", (x, 0.33, 0), [renderer("Models/Wheel_33", [M["tyre"], M["rim"]])]) for x in (-0.98, 0.98)]
        car["children"] = [obj("Trailer", (0, 0, TRAILER_Z), [renderer(
            "Models/CargoTrailer", [BODY["Silver"], M["trim"], M["chrome"], M["head"], M["tail"], cargo])],
            children=wheels)]
    return car


def crates_model():
    return model("CutSceneCrates", ["Wood", "Rope"], [
        box([0.7, 0.56, 0.7], (-0.4, 0.33, 0.7), "Wood"), box([0.7, 0.56, 0.7], (0.4, 0.33, 0.7), "Wood"),
        box([0.9, 0.72, 0.9], (0, 0.41, -0.5), "Wood"), box([0.5, 0.4, 0.5], (-0.35, 0.81, 0.1), "Wood"),
        box([1.8, 0.12, 2.6], (0, 0.0, 0), "Rope"), box([0.05, 9, 0.05], (-0.8, 4.5, 0), "Rope"),
        box([0.05, 9, 0.05], (0.8, 4.5, 0), "Rope")])


def cut_scene_camera(eye, target, fov=50):
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return obj("Camera", eye, [{"type": "Camera", "fieldOfView": fov, "depth": 2, "farClipPlane": 500}],
               rotation=[pitch, yaw, 0])


def lift(name, frm, to, seconds):
    return props.animation(name, {"length": seconds, "loop": False, "curves": [
        {"path": "Crates", "property": "position", "keys": [[0, list(frm)], [seconds * 0.2, list(frm)],
                                                            [seconds * 0.85, list(to)]]}]})


def swap_cut_scenes(mid, mid_yaw, end, end_yaw, drops):
    """The middle and end cut scenes of a cargo swap, each a camera and stand-ins at the bay. In the middle one
    the crane's hook lifts the crates off the trailer (`drops`: the trailer stays behind) or lowers them onto
    it; in the end one the car stands in the shed bay as the door rolls up. Returns the description's fields
    and the cut scene objects."""
    a = math.radians(mid_yaw)
    trailer_at = (mid[0] + TRAILER_Z * math.sin(a), 0, mid[1] + TRAILER_Z * math.cos(a))
    on_deck, above = (trailer_at[0], 0.7, trailer_at[2]), (trailer_at[0], 11.0, trailer_at[2])
    clip = lift("CargoLiftOff" if drops else "CargoLowerOn", on_deck if drops else above,
                above if drops else on_deck, 5.0)
    side = (math.cos(a), -math.sin(a))
    eye = (mid[0] + side[0] * 11 - math.sin(a) * 4, 5.5, mid[1] + side[1] * 11 - math.cos(a) * 4)
    mid_scene = obj("Mid", active=False, components=[{"type": "Animation", "clip": clip, "playAutomatically": True}],
                    children=[cut_scene_camera(eye, (trailer_at[0], 2.5, trailer_at[2])),
                              stand_in("Pickup", (mid[0], 0, mid[1]), mid_yaw, trailer=True, crates=False),
                              obj("Crates", on_deck if drops else above, [renderer(crates_model(),
                                                                                   [M["wood"], M["darkMetal"]])],
                                  rotation=[0, mid_yaw, 0])])
    door = props.animation("ShedDoorUp", {"length": 4, "loop": False, "curves": [
        {"path": "Door", "property": "position", "keys": [[0, [end[0], 2.7, hb.SHED_FRONT + 0.12]],
                                                          [1, [end[0], 2.7, hb.SHED_FRONT + 0.12]],
                                                          [4, [end[0], 7.6, hb.SHED_FRONT + 0.12]]]}]})
    shutter = model("CutSceneShutter", ["Shutter"], [box([5.2, 5.4, 0.15], (0, 0, 0), "Shutter")])
    e = math.radians(end_yaw)
    end_scene = obj("End", active=False, components=[{"type": "Animation", "clip": door, "playAutomatically": True}],
                    children=[cut_scene_camera((end[0] + 9, 4.5, end[1] + 13), (end[0], 1.5, end[1] - 3)),
                              stand_in("Pickup", (end[0] - math.sin(e) * 2.5, 0, end[1] - math.cos(e) * 2.5), end_yaw,
                                       trailer=not drops),
                              # The dark inside of the shed, in front of its closed door, shows as this door rolls up.
                              obj("Inside", (end[0], 2.7, hb.SHED_FRONT + 0.05), [renderer(shutter, [M["trim"]])]),
                              obj("Door", (end[0], 2.7, hb.SHED_FRONT + 0.12), [renderer(shutter,
                                                                                        [hb.MATS["shutter"]])])])
    fields = {"useLevelMidCutScene": True, "levelMidCutSceneObj": "CutScene/Mid", "levelMidCutSceneDisableDelay": 5,
              "useLevelMidDisableCutScene": True, "totalMidCutScenes": 1,
              "useLevelEndCutScene": True, "levelEndCutSceneObj": "CutScene/End", "levelEndCutSceneDisableDelay": 4,
              "cutSceneContainer": "CutScene", "brainCamera": "CutScene",
              "togglePreCSObjects": ["MidStop"], "togglePostCSObjects": ["ParkingGoal"], "levelWinDelay": 5}
    return fields, obj("CutScene", active=False, children=[mid_scene, end_scene])


def objective_pictures():
    """The picture objective of level 11: the route from above (the quay, the water, the shed and its bay, an
    arrow that backs into it) and the rule beside it (no driving into the water)."""
    # The route is drawn in greys: the objective card tints its first picture in the game's green.
    water, quay, shed = (70, 70, 70, 255), (185, 185, 185, 255), (120, 120, 120, 255)
    bay, line, red, white = (255, 255, 255, 255), (255, 255, 255, 255), (210, 40, 30, 255), (255, 255, 255, 255)

    def route(u, v):
        if abs(u) > 0.96 or abs(v) > 0.96:
            return (30, 34, 40, 255)
        if v > 0.55:
            return water
        if v < -0.55:
            return bay if abs(u + 0.3) < 0.14 and v > -0.95 else shed
        on_line = (abs(v + 0.2) < 0.04 and -0.8 < u < 0.15) or (abs(u - 0.15) < 0.04 and -0.2 < v < 0.2)
        back = abs(u + 0.3) < 0.035 and -0.55 < v < -0.2
        head = -0.7 < v < -0.55 and abs(u + 0.3) < (v + 0.7) * 0.9
        return line if on_line else (bay if back or head else quay)

    def rule(u, v):
        r = math.hypot(u, v)
        if r > 0.95:
            return (0, 0, 0, 0)
        if r > 0.78 or (abs(u - v) < 0.16 and r < 0.8):
            return red
        wave = abs(v + 0.25 + 0.08 * math.sin(u * 9)) < 0.07 or abs(v + 0.05 + 0.08 * math.sin(u * 9)) < 0.07
        car = -0.35 < u < 0.35 and 0.12 < v < 0.4
        return (60, 110, 160, 255) if wave else ((40, 40, 48, 255) if car else white)

    return {"objectiveSprite": traffic.write_png("Levels/CityCargo/Objectives/Level_11_Route", 112, route, 2),
            "objectiveRuleSprite": traffic.write_png("Levels/CityCargo/Objectives/Level_11_Rule", 112, rule, 2)}


def crate_stacks(name, x, zs, side):
    return obj(name, children=[nested(hb.H + "CrateStack", "Stack_%d" % i, (x + side * 3.6, 0, z))
                               for i, z in enumerate(zs)])


def run(number, spawn, yaw, points, goal_node, objective, minutes=None, info=None, extra=(), stops=(), coins_from=0):
    """A harbour cargo level: the description, the guide line through `points`, the coins along it (from the
    point `coins_from` on: not where the car backs and turns, off the line), the goal and the level's own
    props."""
    path = lv.guide([spawn] + list(points), 6, stops=stops)
    trail = lv.guide(list(points[coins_from - 1:]), 6) if coins_from else path
    fields = {"levelNumber": number, "useTimer": minutes is not None, "startObjectiveText": objective,
              "environmentPath": hb.ENV}
    if minutes is not None:
        fields["levelTime"] = minutes
    fields.update(info or {})
    lv.level(CARGO % number, "CityCargo_Level_%d" % number, fields, (spawn[0], 0.05, spawn[1]), yaw,
             [path, lv.pickups_on(trail), goal_node] + list(extra))


def build():
    Q, S = hb.QUAY_ROAD, hb.SOUTH_ROAD
    lane_e, lane_w = Q - 2.5, Q + 2.5    # the quay road's eastbound and westbound lanes
    crane = nested(hb.H + "YardCrane", "YardCrane", (YARD_CRANE_X, 0, 0))
    lv.LEVEL_WEATHER[CARGO % 14] = 2
    lv.LEVEL_WEATHER[CARGO % 16] = 2

    # 9. Along the quay and out on the pier: the edges are open between the bollards. The car starts nose to a
    # bollard at the edge, in the reverse gear, and backs away from the water first.
    run(9, (-70, 25.5), 0, [(-70, 16), (-60, Q), (0, Q), (0, 64)], bay_goal(0, 64, 0, detect=False),
        "Back away from the edge, then drive along the quay and out along the pier to the bay at its head. Keep "
        "off the edges: the water is deep", info={"useManualReverseLevelStart": True}, stops=(1,), coins_from=2,
        extra=[nested(hb.H + "PierGate", "PierGate", (0, 0, hb.QUAY_Z + 3))])

    # 10. Trailer: the quay crane lifts the load off, the trailer stays behind, then on to the east shed.
    mid = (hb.QUAY_CRANES[0], hb.CRANE_LANE)
    fields, scenes = swap_cut_scenes(mid, 90, BAY(60), 180, drops=True)
    end = bay_goal(*BAY(60), 180, detect=False, cut_scene="Cinematic")
    end["active"] = False
    run(10, (-75, lane_e), 90, [(20, lane_e), (20, hb.CRANE_LANE), mid, (48.5, hb.CRANE_LANE), (48.5, Q), (60, Q),
                                BAY(60)],
        end, "Tow the load to the quay crane by the ship and stop under it. Leave the trailer there and drive to "
             "the east shed's middle door", info=fields, extra=[stop_goal(mid[0], mid[1], 90), scenes],
        stops=(3,))

    # 11. A picture objective; back into the bay at the west shed's third door.
    pictures = objective_pictures()
    x, side = hb.SHED_DOORS["West"][2], -1
    path = lv.reverse_in(-20, S, x, hb.BAY_Z, side, [(0, lane_w), (-20, lane_w)])
    fields = {"levelNumber": 11, "useTimer": True, "levelTime": 2.5, "environmentPath": hb.ENV,
              "startObjectiveText": "Down the aisle to the sheds, past the third door, then back into its bay",
              "useObjectiveSprite": True, "levelObjectiveUI": pictures}
    lv.level(CARGO % 11, "CityCargo_Level_11", fields, (0, 0.05, lane_w), -90,
             [path, lv.pickups_on(path), bay_goal(x, hb.BAY_Z, 0)])

    # 12. Trailer: the yard crane carries containers over the quay road; wait at the barriers.
    run(12, (-75, lane_e), 90, [(20, lane_e), (20, S + 2.5), (45, S + 2.5), BAY(45)],
        bay_goal(*BAY(45), 180, detect=False),
        "Wait at the barriers while the yard crane carries its container over the road, then tow the load to the "
        "east shed's first door", minutes=3, extra=[crane, hold("AutopilotHold", YARD_CRANE_X - 12, lane_e)])

    # 13. Down a narrow aisle past loose crates and through a barrier that gives way; a glass kiosk at its end.
    zs = [-4, -9, -14, -24]
    run(13, (-60, 8), 180, [(-60, S + 2.5), (-45, S + 2.5), BAY(-45)], bay_goal(*BAY(-45), 180, detect=False),
        "Drive down the aisle between the containers without knocking the crates to the ground, push through the "
        "barrier and park at the west shed's third door", minutes=2,
        extra=[crate_stacks("CratesWest", -60, zs, -1), crate_stacks("CratesEast", -60, zs[:3], 1),
               nested(hb.H + "GiveWayBarrier", "GiveWayBarrier", (-64.6, 0, -19)),
               nested(hb.H + "GlassKiosk", "Kiosk", (-53.2, 0, -30.4), [0, 90, 0]),
               nested(hb.H + "FallingCrate", "FallingCrate", (-60 + 3.5, 6.5, -24))])

    # 14. Trailer, at night: from the pier head round to the west shed's first door.
    run(14, (0, 64), 180, [(0, lane_w), (-20, lane_w), (-20, S + 2.5), (-75, S + 2.5), BAY(-75)],
        bay_goal(*BAY(-75), 180, detect=False),
        "At night: tow the load off the pier, down the middle aisle and along the sheds to the west shed's first "
        "door", minutes=3, extra=[nested(hb.H + "CartonHeap", "Cartons", (-20, 0, -14))])

    # 15. Collect a load: the quay crane sets it on the trailer, then tow it to the west shed.
    mid = (hb.QUAY_CRANES[0], hb.CRANE_LANE)
    fields, scenes = swap_cut_scenes(mid, 90, BAY(-60), 180, drops=False)
    end = bay_goal(*BAY(-60), 180, detect=False, cut_scene="Cinematic")
    end["active"] = False
    run(15, (0, 50), 180, [(0, hb.CRANE_LANE), mid, (48.5, hb.CRANE_LANE), (48.5, lane_w), (-60, lane_w),
                           BAY(-60)],
        end, "Drive under the quay crane by the ship and wait while it loads your trailer, then tow the load to "
             "the west shed's middle door", minutes=3.5, info=fields,
        extra=[stop_goal(mid[0], mid[1], 90), scenes], stops=(2,))

    # 16. Trailer, at night: the whole quay road past the yard crane, then down the aisle of crates.
    run(16, (78, lane_w), -90, [(-60, lane_w), (-60, S + 2.5), (-45, S + 2.5), BAY(-45)],
        bay_goal(*BAY(-45), 180, detect=False),
        "At night: tow the load the length of the quay, wait for the yard crane, then down the aisle of crates to "
        "the west shed's third door", minutes=3.5,
        extra=[crane, hold("AutopilotHold", YARD_CRANE_X + 12, lane_w), crate_stacks("CratesWest", -60, [-4, -14],
                                                                                     -1),
               nested(hb.H + "GiveWayBarrier", "GiveWayBarrier", (-64.6, 0, -19))])
