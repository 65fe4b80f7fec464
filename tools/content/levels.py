"""One simple level per mode: where the vehicle starts and the marked goal (a green bay, cones and a "ParkingPoint"
trigger the goal behaviour will use). Levels are placed in the coordinates of their mode's environment."""
from common import arrow, boxcol, model, nested, obj, plane, renderer, write
from environments import BAY_D, BAY_W, BAY_XS, P, ROWS, YARD, YARD_GATE_Z
from materials import M
import props


def parking_point(detect):
    """The goal behaviour on the bay's trigger: two seconds of standing still in the bay (facing the arrow's way
    where `detect`) win the level, with the circling camera, a light pulse and confetti."""
    return [{"type": "ParkingPointBehaviour", "parkingDelay": 2, "winDelay": 0.5,
             "direction": "Detect" if detect else "None", "cutScene": "RotateAround",
             "useVehicleLightBlinking": True, "levelWinParticles": ["ParkingGoal/Confetti"],
             "parkingPointRenderer": "ParkingGoal", "startColor": [0.2, 1, 0.35, 0.35],
             "parkingColor": [0.35, 1, 0.45, 0.6], "wrongDirectionColor": [1, 0.2, 0.15, 0.5]},
            {"type": "VehicleLightsBlink"}]


def goal(position, yaw, size, cones=True, arrow=True, detect=True):
    """The bay to park in: a green overlay, an arrow that shows which way the car should face, cones at the
    corners of its open end, a sparkle and the trigger box with the goal behaviour."""
    w, d = size
    parts = [plane([w - 0.2, d - 0.2], (0, 0.02, 0), "Goal")]
    if arrow:
        parts += [plane([0.3, 1.6], (0, 0.025, -0.3), "Arrow"),
                  plane([0.3, 0.8], (0.27, 0.025, 0.26), "Arrow", rotation=[0, 130, 0]),
                  plane([0.3, 0.8], (-0.27, 0.025, 0.26), "Arrow", rotation=[0, -130, 0])]
    mesh = model("GoalBay_%d_%d" % (round(w * 10), round(d * 10)), ["Goal", "Arrow"], parts)
    children = [obj("Trigger", (0, 1, 0), [boxcol([w - 0.4, 2, d - 0.4], trigger=True)] + parking_point(detect),
                    tag="ParkingPoint"),
                obj("Sparkles", (0, 0.1, 0), [{"type": "ParticleSystem", "preset": "Sparkles",
                                               "shapeRadius": min(w, d) * 0.4}], rotation=[-90, 0, 0]),
                obj("Confetti", (0, 2.5, 0), [{"type": "ParticleSystem", "preset": "Confetti"}])]
    if cones:
        children += [nested(P + "Cone", "Cone_L", (-w / 2 - 0.3, 0, -d / 2)),
                     nested(P + "Cone", "Cone_R", (w / 2 + 0.3, 0, -d / 2))]
    return obj("ParkingGoal", position, [renderer(mesh, [M["goal"], M["paint"]], cast=False)], rotation=[0, yaw, 0],
               children=children)


def guide(points):
    """The guide line from the start to the bay: markers the vehicle reaches are pulled onto it, so the line
    always runs from the car through what is still ahead."""
    markers = [obj("P%d" % i, (x, 0, z)) for i, (x, z) in enumerate(points)]
    return obj("GuidePath", components=[
        {"type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.9, "endWidth": 0.6,
         "startColor": [0.35, 1, 0.5, 0.95], "endColor": [0.45, 1, 0.6, 0.8]},
        {"type": "DrawPath", "lineRenderer": "GuidePath", "points": ["GuidePath/P%d" % i for i in range(len(points))],
         "PathHeightOffset": 0.25, "distance": 3, "useWorldSpace": True}], children=markers)


def level(path, name, info, spawn, spawn_yaw, children):
    # Every level opens with its objective, then the engine start, so the player starts the car when ready.
    info = dict({"type": "LevelInfo", "spawnPosition": "SpawnPoint", "levelWinDelay": 3, "playerHealth": 1,
                 "useEngineStartButton": True}, **info)
    root = obj(name, components=[info], children=[obj("SpawnPoint", spawn, rotation=[0, spawn_yaw, 0])] + children)
    return write(path, root)


def bay(row, index):
    zc, opens = ROWS[row]
    return BAY_XS[index], zc, opens


def easy_level():
    x, z, opens = bay(2, 13)  # the back-to-back row's south side, open towards the start
    parked = [props.parked("Sedan", "Parked_1", (BAY_XS[9], 0, z), 0, "White"),
              props.parked("Hatchback", "Parked_2", (BAY_XS[17], 0, z), 180, "Yellow"),
              props.parked("Suv", "Parked_3", (BAY_XS[19], 0, z), 0, "Black")]
    level("Levels/EasyParking/Level_1", "EasyParking_Level_1",
          {"levelNumber": 1, "useTimer": False, "showLevelStartObjective": True,
           "startObjectiveText": "Drive ahead and park in the green bay"},
          (x, 0.05, -14), 0, [goal((x, 0, z), 0, (BAY_W, BAY_D))] + [obj("ParkedCars", children=parked),
                                                                     guide([(x, -14), (x, z - 4), (x, z)])])


def hard_level():
    x, z, opens = bay(0, 12)  # the north row, open towards the aisle
    colours = ["Silver", "Blue", "Red", "White", "Black", "Green", "Yellow", "White"]
    kinds = ["Sedan", "Suv", "Hatchback", "Pickup"]
    parked = []
    for n, i in enumerate([8, 9, 10, 11, 13, 14, 15, 16]):
        parked.append(props.parked(kinds[n % 4], "North_%d" % n, (BAY_XS[i], 0, z), 180 if n % 3 else 0,
                                   colours[n % len(colours)]))
    zb = ROWS[1][0]
    for n, i in enumerate([9, 10, 12, 13, 15]):
        parked.append(props.parked(kinds[(n + 1) % 4], "South_%d" % n, (BAY_XS[i], 0, zb), 0 if n % 2 else 180,
                                   colours[(n + 3) % len(colours)]))
    cones = [nested(P + "Cone", "AisleCone_%d" % k, (x + dx, 0, 13.2)) for k, dx in enumerate((-6, -3, 3, 6))]
    # The arrow points to where the nose must end: out of the bay, so the car backs in.
    level("Levels/HardParking/Level_1", "HardParking_Level_1",
          {"levelNumber": 1, "useTimer": True, "levelTime": 1.5, "showLevelStartObjective": True,
           "startObjectiveText": "Reverse into the green bay between the parked cars"},
          (x - 16, 0.05, 16.5), 90,
          [goal((x, 0, z), 180, (BAY_W, BAY_D), cones=False), obj("ParkedCars", children=parked),
           obj("Cones", children=cones), guide([(x - 16, 16.5), (x + 4, 16.5), (x, 13.5), (x, z)])])


def route_arrows(points):
    return [part for x, z, yaw in points for part in arrow(x, z, yaw, "Arrow")]


def cargo_level(number, spawn, yaw, arrows, bay_index, objective):
    x0, x1, z0, z1 = YARD
    bz = z0 + 10 + bay_index * 11
    mesh = model("CargoRoute_%d" % number, ["Arrow"], route_arrows(arrows))
    gate = [nested(P + "Barrier", "GateBarrier_L", (x0 + 0.2, 0, YARD_GATE_Z - 7.5), [0, 90, 0]),
            nested(P + "Barrier", "GateBarrier_R", (x0 + 0.2, 0, YARD_GATE_Z + 7.5), [0, 90, 0])]
    level("Levels/CityCargo/Level_%d" % number, "CityCargo_Level_%d" % number,
          {"levelNumber": number, "useTimer": False, "showLevelStartObjective": True, "startObjectiveText": objective},
          spawn, yaw,
          [guide([(spawn[0], spawn[2])] + [(ax, az) for ax, az, _ in arrows] + [(x1 - 22.2, bz)]),
           goal((x1 - 22.2, 0, bz), 90, (4.8, 14), detect=False), obj("Route", components=[
              renderer(mesh, [M["yellowPaint"]], cast=False)]), obj("Gate", children=gate)])


def build():
    easy_level()
    hard_level()
    # The game shows the trailer on the even-numbered cargo levels: level 1 comes down from the north without it,
    # level 2 tows the load along the southern street.
    cargo_level(1, (-40, 0.05, 67.5), 90,
                [(-20, 67.5, 90), (30, 67.5, 90), (62.5, 60, 180), (62.5, 45, 180), (64, 37.5, 90)],
                0, "Drive to the loading yard and park at the first door")
    cargo_level(2, (-90, 0.05, -2.5), 90,
                [(-70, -2.5, 90), (-30, -2.5, 90), (20, -2.5, 90), (57.5, 4, 0), (57.5, 20, 0), (62, 32.5, 90)],
                2, "Tow the load to the loading yard and back it into the marked bay")
