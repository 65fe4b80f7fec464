"""The four player vehicles (hatchback, sedan, SUV, pickup with a trailer): body and wheel models and the
vehicle templates with their physics, lights, effects, cut-scene cameras and sound."""
import math

from common import box, boxcol, cyl, gltf_renderer, model, obj, ramp, rbox, renderer, sphere, write
from materials import BODY, M

BODY_SLOTS = ["Body", "Glass", "Trim", "Chrome", "Headlight", "Taillight"]


def body_materials(colour):
    return [BODY[colour], M["glass"], M["trim"], M["chrome"], M["head"], M["tail"]]


# ---------------------------------------------------------------- wheels

def wheel_parts(radius, width, tyre="Tyre", rim="Rim", at=(0, 0, 0)):
    x, y, z = at
    parts = [cyl(radius, width, (x, y, z), tyre, 16, [0, 0, 90]),
             cyl(radius * 0.64, width + 0.016, (x, y, z), rim, 12, [0, 0, 90]),
             cyl(radius * 0.18, width + 0.04, (x, y, z), rim, 8, [0, 0, 90])]
    for a in (0, 60, 120):
        parts.append(box([width + 0.024, radius * 1.15, 0.05], (x, y, z), tyre, [a, 0, 0]))
    return parts


def wheel_model(radius, width):
    name = "Wheel_%d" % round(radius * 100)
    return model(name, ["Tyre", "Rim"], wheel_parts(radius, width)), tyre_mud(radius, width)


def tyre_mud(radius, width):
    return model("TyreMud_%d" % round(radius * 100), ["Mud"],
                 [cyl(radius + 0.012, width * 0.92, (0, 0, 0), "Mud", 16, [0, 0, 90])])


# ---------------------------------------------------------------- bodies

def common_parts(s, lower_y0, lower_y1):
    """Bumpers, arches, lights, grille and mirrors shared by every body shape."""
    L, W = s["length"], s["width"]
    parts = []
    for z in (s["front_axle"], s["rear_axle"]):
        parts.append(cyl(s["radius"] + 0.07, W + 0.012, (0, s["radius"], z), "Trim", 14, [0, 0, 90]))
    bumper_y = lower_y0 + 0.12
    for z in (L / 2 + 0.02, -L / 2 - 0.02):
        parts.append(rbox([W + 0.03, 0.24, 0.2], (0, bumper_y, z), "Trim", 0.06))
    hy = lower_y1 - 0.13
    for x in (-1, 1):
        parts.append(box([0.34, 0.12, 0.05], (x * (W / 2 - 0.3), hy, L / 2 + 0.005), "Headlight"))
        parts.append(box([0.3, 0.15, 0.05], (x * (W / 2 - 0.22), hy + 0.02, -L / 2 - 0.005), "Taillight"))
        parts.append(box([0.05, 0.06, s["wheelbase"] - 2 * s["radius"] - 0.2],
                         (x * (W / 2 + 0.005), lower_y0 + 0.08, (s["front_axle"] + s["rear_axle"]) / 2), "Trim"))
        # Door handles.
        for dz in s.get("handles", ()):
            parts.append(box([0.03, 0.04, 0.18], (x * (W / 2 + 0.01), lower_y1 - 0.1, dz), "Chrome"))
    parts.append(box([W * 0.42, 0.16, 0.05], (0, hy - 0.02, L / 2 + 0.01), "Chrome"))  # grille
    parts.append(box([0.5, 0.12, 0.03], (0, bumper_y, -L / 2 - 0.13), "Chrome"))   # number plate
    parts.append(box([0.5, 0.12, 0.03], (0, bumper_y, L / 2 + 0.13), "Chrome"))
    return parts


def cabin(s, y0, height, length, z, inset=0.08, roof_overhang=0.02, screen=0.6, rear=0.0):
    """Glass greenhouse with a raked windscreen (and rear window), a body-coloured roof and pillars."""
    W = s["width"]
    gw = W - 2 * inset
    parts = [rbox([gw, height, length], (0, y0 + height / 2, z), "Glass", 0.12),
             ramp([gw - 0.02, height - 0.02, screen], (0, y0, z + length / 2 + screen / 2 - 0.02), "Glass",
                  rotation=[0, 180, 0])]
    if rear:
        parts.append(ramp([gw - 0.02, height - 0.02, rear], (0, y0, z - length / 2 - rear / 2 + 0.02), "Glass"))
    parts.append(rbox([gw + roof_overhang, 0.08, length - 0.1], (0, y0 + height + 0.02, z), "Body", 0.04))
    for x in (-1, 1):
        px = x * (W / 2 - inset - 0.01)
        for pz in (z + length / 2 - 0.12, z - length / 2 + 0.14):
            parts.append(box([0.06, height - 0.04, 0.12], (px, y0 + height / 2, pz), "Body"))
        parts.append(box([0.05, height - 0.06, 0.09], (px, y0 + height / 2, z + s.get("b_pillar", 0)), "Trim"))
        parts.append(box([0.16, 0.09, 0.1], (x * (W / 2 + 0.05), y0 + 0.05, z + length / 2 - 0.1), "Body"))
    return parts


def hatchback_parts(s):
    L, W = s["length"], s["width"]
    y0, y1 = 0.3, 0.92
    parts = [rbox([W, y1 - y0, L], (0, (y0 + y1) / 2, 0), "Body", 0.14)]
    parts += cabin(s, y1 - 0.02, 0.56, 1.75, -0.72, screen=0.6)
    parts.append(box([W - 0.3, 0.06, 0.22], (0, y1 + 0.56, -L / 2 + 0.18), "Body"))  # spoiler
    return parts + common_parts(s, y0, y1)


def sedan_parts(s):
    L, W = s["length"], s["width"]
    y0, y1 = 0.3, 0.9
    parts = [rbox([W, y1 - y0, L], (0, (y0 + y1) / 2, 0), "Body", 0.14)]
    parts += cabin(s, y1 - 0.02, 0.52, 1.3, -0.25, screen=0.65, rear=0.55)
    parts.append(box([W - 0.2, 0.04, 0.9], (0, y1 + 0.005, -L / 2 + 0.5), "Body"))  # boot lid
    return parts + common_parts(s, y0, y1)


def suv_parts(s):
    L, W = s["length"], s["width"]
    y0, y1 = 0.44, 1.2
    parts = [rbox([W, y1 - y0, L], (0, (y0 + y1) / 2, 0), "Body", 0.12)]
    parts += cabin(s, y1 - 0.02, 0.62, 2.6, -0.7, inset=0.06, screen=0.5)
    for x in (-1, 1):
        parts.append(box([0.05, 0.05, 2.6], (x * (W / 2 - 0.2), y1 + 0.7, -0.45), "Chrome"))  # roof rails
    parts.append(box([W - 0.4, 0.06, 0.5], (0, y0 - 0.02, L / 2 - 0.3), "Chrome"))     # skid plate
    parts.append(cyl(0.36, 0.22, (0, y0 + 0.42, -L / 2 - 0.12), "Trim", 14, [90, 0, 0]))  # spare wheel
    return parts + common_parts(s, y0, y1)


def pickup_parts(s):
    L, W = s["length"], s["width"]
    y0, y1 = 0.46, 1.16
    bed_front = -0.5
    parts = [rbox([W, y1 - y0, L], (0, (y0 + y1) / 2, 0), "Body", 0.12)]
    parts += cabin(s, y1 - 0.02, 0.62, 1.45, 0.325, inset=0.07, screen=0.45)
    wall = 0.42
    bed_len = bed_front + L / 2
    for x in (-1, 1):
        parts.append(box([0.08, wall, bed_len], (x * (W / 2 - 0.04), y1 + wall / 2, (bed_front - L / 2) / 2), "Body"))
    parts.append(box([W, wall, 0.08], (0, y1 + wall / 2, -L / 2 + 0.04), "Body"))    # tailgate
    parts.append(box([W, wall + 0.1, 0.08], (0, y1 + wall / 2 + 0.05, bed_front), "Body"))
    parts.append(box([W - 0.16, 0.02, bed_len - 0.1], (0, y1 + 0.01, (bed_front - L / 2) / 2), "Trim"))  # bed liner
    parts.append(box([0.16, 0.16, 0.3], (0, 0.5, -L / 2 - 0.15), "Chrome"))           # tow bar
    parts.append(sphere(0.06, (0, 0.6, -L / 2 - 0.28), "Chrome", 8, 5))               # tow ball
    return parts + common_parts(s, y0, y1)


# ---------------------------------------------------------------- vehicle templates

def flare(name, position, brightness, size, colour=None):
    c = {"type": "LensFlare", "brightness": brightness, "size": size}
    if colour:
        c["color"] = colour
    return obj(name, position, [c])


def look_at(position, target):
    d = [t - p for p, t in zip(position, target)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]


ORBIT_SPEED = 30  # degrees a second: a turn in twelve seconds
# The levels' cut-scene rigs circle their targets with this clip, at the same pace as the car's own camera.
ORBIT = write("Vehicles/Animations/CutSceneOrbit", {
    "length": 12, "loop": True,
    "curves": [{"path": "", "property": "rotation", "tangents": "linear",
                "keys": [[t * 3, [0, t * 90, 0]] for t in range(5)]}]})


def cut_scene_cameras(s):
    L = s["length"]
    around = (L * 0.75, 1.9, L * 0.75)
    cam = {"type": "Camera", "fieldOfView": 50, "depth": 2, "farClipPlane": 400}
    return [
        # The rotate-around camera: the rig turns about the car (a CameraRotation, at the orbit clip's pace)
        # while it is shown.
        obj("CutSceneCamera", (0, 0, 0), active=False, components=[
            {"type": "CameraRotation", "RotateCamera": "CutSceneCamera", "Player": "", "CheckForRotate": True,
             "speed": ORBIT_SPEED}], children=[
            # It moves in before a parked car or a wall that comes between it and the car (CameraClearance).
            obj("Camera", around, [dict(cam), {"type": "CameraClearance", "subject": "", "lookAt": [0, 0.8, 0]}],
                rotation=look_at(around, (0, 0.8, 0)))]),
        obj("TopDownForwardCamera", (0, 13 + L, L * 0.3), [dict(cam)], rotation=[90, 0, 0], active=False),
        obj("TopDownReverseCamera", (0, 13 + L, -L * 0.3), [dict(cam)], rotation=[90, 180, 0], active=False),
    ]


def wheel(s, name, x, z, front, wheel_mesh, mud_mesh):
    r = s["radius"]
    drive = s["drive"]
    wc = {"type": "WheelCollider", "radius": r, "suspensionDistance": s["travel"],
          "suspensionStiffness": s["stiffness"], "suspensionDamping": s["damping"], "friction": s["grip"],
          "steered": front, "driven": drive == "all" or (drive == "front") == front,
          "braked": True, "handbrake": not front, "wheelModel": name + "/Model"}
    return obj(name, (x, r, z), [wc], children=[
        obj("Model", (0, 0, 0), [renderer(wheel_mesh, [M["tyre"], M["rim"]])], children=[
            obj("TyreMud", (0, 0, 0), [renderer(mud_mesh, [M["mud"]], cast=False)], active=False)]),
        obj("MudTrail", (0, -r + 0.03, 0), [{"type": "TrailRenderer", "time": 2.5, "startWidth": s["tyre_width"],
                                              "endWidth": s["tyre_width"] * 0.8, "minVertexDistance": 0.2,
                                              "startColor": [0.3, 0.2, 0.1, 0.8], "endColor": [0.3, 0.2, 0.1, 0],
                                              "emitting": False, "material": M["mudTrail"]}]),
    ])


def trailer(s):
    """A two-wheel cargo trailer on the pickup's tow ball, hidden until a cargo level shows it."""
    r, tw = 0.33, 0.2
    wheel_mesh, mud_mesh = wheel_model(r, tw)
    hitch = [0, 0.6, 2.75]
    deck_y = 0.62
    parts = [box([1.7, 0.1, 2.9], (0, deck_y, 0), "Body"),
             box([0.1, 0.45, 2.9], (-0.8, deck_y + 0.27, 0), "Body"),
             box([0.1, 0.45, 2.9], (0.8, deck_y + 0.27, 0), "Body"),
             box([1.7, 0.45, 0.1], (0, deck_y + 0.27, 1.4), "Body"),
             box([1.7, 0.45, 0.1], (0, deck_y + 0.27, -1.4), "Body"),
             box([0.12, 0.1, 1.4], (0, 0.56, 2.05), "Trim"),                    # drawbar
             box([0.16, 0.14, 0.2], (0, 0.6, 2.72), "Chrome"),                  # coupling
             box([1.7, 0.14, 0.08], (0, 0.5, -1.48), "Trim"),                   # rear bumper
             box([2.2, 0.08, 0.1], (0, 0.45, 0), "Trim")]                       # axle
    for x in (-1, 1):
        parts.append(box([0.28, 0.04, 0.8], (x * 0.98, r * 2 + 0.05, 0), "Trim"))   # mudguards
        parts.append(box([0.22, 0.09, 0.04], (x * 0.6, 0.72, -1.46), "Taillight"))
        parts.append(box([0.12, 0.08, 0.04], (x * 0.78, 0.72, 1.46), "Headlight"))
    # The load: crates on the deck.
    for i, (x, z, sz) in enumerate([(-0.4, 0.7, 0.7), (0.4, 0.7, 0.7), (0, -0.5, 0.9), (-0.35, 0.1, 0.5)]):
        parts.append(box([sz, sz * 0.8, sz], (x, deck_y + 0.05 + sz * 0.4 + (0.56 if i == 3 else 0), z), "Cargo"))
    mesh = model("CargoTrailer", ["Body", "Trim", "Chrome", "Headlight", "Taillight", "Cargo"], parts)
    wheels = []
    for name, x in (("Wheel_L", -0.98), ("Wheel_R", 0.98)):
        wheels.append(obj(name, (x, r, 0), [{"type": "WheelCollider", "radius": r, "suspensionDistance": 0.18,
                                              "suspensionStiffness": 45, "suspensionDamping": 3.5,
                                              "friction": 1.6, "braked": False,
                                              "wheelModel": "Trailer/" + name + "/Model"}],
                          children=[obj("Model", (0, 0, 0), [renderer(wheel_mesh, [M["tyre"], M["rim"]])])]))
    origin = (0, 0, -s["length"] / 2 - 0.28 - hitch[2])
    return obj("Trailer", origin, active=False, components=[
        renderer(mesh, [BODY["Silver"], M["trim"], M["chrome"], M["head"], M["tail"], M["wood"]]),
        {"type": "RigidBody", "mass": 450, "angularDrag": 0.2, "centerOfMass": [0, 0.55, 0.1]},
        {"type": "VehicleController", "engineRunning": False, "canControl": False, "brakeTorque": 0,
         "downForce": 0, "antiRollFrontHorizontal": 1500, "antiRollRearHorizontal": 1500},
        {"type": "Trailer", "vehicle": "", "hitchPoint": "TowBall", "trailerHitch": hitch},
    ], children=[obj("Hull", (0, 0.95, 0), [boxcol([1.7, 0.7, 2.9])])] + wheels + [
        flare("BrakeGlowL", (-0.6, 0.72, -1.52), 0.3, 0.7, [1, 0.1, 0.05, 1]),
        flare("BrakeGlowR", (0.6, 0.72, -1.52), 0.3, 0.7, [1, 0.1, 0.05, 1])])


def vehicle(s):
    L, W, r = s["length"], s["width"], s["radius"]
    body = model(s["model"], BODY_SLOTS, s["parts"](s))
    wheel_mesh, mud_mesh = wheel_model(r, s["tyre_width"])
    half_track = W / 2 - s["tyre_width"] / 2 + 0.015
    fz, rz = s["front_axle"], s["rear_axle"]
    wheels = [wheel(s, "Wheel_FL", -half_track, fz, True, wheel_mesh, mud_mesh),
              wheel(s, "Wheel_FR", half_track, fz, True, wheel_mesh, mud_mesh),
              wheel(s, "Wheel_RL", -half_track, rz, False, wheel_mesh, mud_mesh),
              wheel(s, "Wheel_RR", half_track, rz, False, wheel_mesh, mud_mesh)]
    hy = s["light_y"]
    lights = [flare("HeadlightGlowL", (-(W / 2 - 0.3), hy, L / 2 + 0.07), 0.7, 1.1),
              flare("HeadlightGlowR", (W / 2 - 0.3, hy, L / 2 + 0.07), 0.7, 1.1),
              flare("BrakeGlowL", (-(W / 2 - 0.22), hy + 0.02, -L / 2 - 0.07), 0.35, 0.8, [1, 0.1, 0.05, 1]),
              flare("BrakeGlowR", (W / 2 - 0.22, hy + 0.02, -L / 2 - 0.07), 0.35, 0.8, [1, 0.1, 0.05, 1])]
    effects = []
    for side, x in (("L", -half_track), ("R", half_track)):
        effects.append(obj("MudSpray_" + side, (x, 0.25, rz - r - 0.1),
                           [{"type": "ParticleSystem", "preset": "MudSpray"}], rotation=[-25, 180, 0], active=False))
        effects.append(obj("WaterSplash_" + side, (x, 0.15, fz), [{"type": "ParticleSystem", "preset": "WaterSplash"}],
                           rotation=[-70, 90 if x > 0 else -90, 0], active=False))
    # Tagged like the root: triggers see the chassis collider and tell the player's vehicle by its tag. Its
    # collector picks up the collectables of a level (respawn points, stash pickups) that the body runs into.
    chassis = obj("Chassis", (0, 0, 0), [boxcol(b[0], b[1]) for b in s["colliders"]] + [{"type": "Collector"}],
                  tag="Player")
    children = [chassis] + wheels + lights + effects + cut_scene_cameras(s)
    children.append(obj("TowBall", (0, 0.6, -L / 2 - 0.28)))
    misc = {"type": "VehicleMisc",
            "mudWheelTrailRenderers": [w["name"] + "/MudTrail" for w in wheels],
            "mudParticles": ["MudSpray_L", "MudSpray_R"],
            "tyreMuds": [w["name"] + "/Model/TyreMud" for w in wheels],
            "waterParticles": ["WaterSplash_L", "WaterSplash_R"],
            "headLightLensFlare_1": "HeadlightGlowL", "headLightLensFlare_2": "HeadlightGlowR",
            "brakeLightLensFlare_1": "BrakeGlowL", "brakeLightLensFlare_2": "BrakeGlowR",
            "cutSceneCameraObj": "CutSceneCamera",
            "cutSceneTopDownForwardCameraObj": "TopDownForwardCamera",
            "cutSceneTopDownReverseCameraObj": "TopDownReverseCamera"}
    if s.get("trailer"):
        children.append(trailer(s))
        misc["trailerObject"] = "Trailer"
        misc["trailerBrakeLensFlare_1"] = "Trailer/BrakeGlowL"
        misc["trailerBrakeLensFlare_2"] = "Trailer/BrakeGlowR"
    t = s["tuning"]
    components = [
        (gltf_renderer if s.get("gltf") else renderer)(body, body_materials(s["colour"])),
        {"type": "RigidBody", "mass": s["mass"], "drag": 0.02, "angularDrag": 0.1, "centerOfMass": s["com"]},
        dict({"type": "VehicleController"}, **t),
        misc,
        {"type": "Health", "totalChances": 1},
        # Hitting parked cars, cones and barriers costs health; the lights pulse on a hit.
        {"type": "ObsticleBehaviour", "obstacleCollisionColor": [1, 0.25, 0.2, 1]},
        {"type": "VehicleLightsBlink"},
        # Bumping a prop that answers a touch (a barrier that honks and flashes) sets it off.
        {"type": "ColliderInteractor"},
        dict({"type": "VehicleCameraDistance"}, **s["camera"]),
        {"type": "AudioSource", "clip": "Audio/EngineLoop", "loop": True, "volume": 0.6, "playOnAwake": False},
    ]
    return write("Vehicles/" + s["name"], obj(s["name"], (0, 0, 0), components, tag="Player", children=children))


def tuning(torque, brake, steer, top, anti_roll, **extra):
    t = {"maxEngineTorque": torque, "maxEngineTorqueAtRPM": 4000, "brakeTorque": brake, "maxspeed": top,
         "maxReverseSpeed": 22, "steerAngle": steer, "highspeedsteerAngle": 6, "highspeedsteerAngleAtspeed": 130,
         "steerSpeed": 110, "antiRollFrontHorizontal": anti_roll, "antiRollRearHorizontal": anti_roll * 0.8,
         "antiRollVertical": 600, "downForce": 25, "gearShiftingDelay": 0.3, "gearShiftingThreshold": 0.75,
         "clutchInertia": 0.25}
    t.update(extra)
    return t


VEHICLES = [
    # The hatchback ships as glTF, written from its JSON model by our exporter.
    dict(name="Vehicle_1", model="Hatchback", parts=hatchback_parts, colour="Red", length=3.95, width=1.74, gltf=True,
         radius=0.31, tyre_width=0.2, front_axle=1.28, rear_axle=-1.22, wheelbase=2.5, light_y=0.79,
         mass=1100, com=[0, 0.42, 0.12], drive="front", travel=0.2, stiffness=40, damping=3.4, grip=1.6,
         handles=(0.1,), colliders=[([1.74, 0.6, 3.95], [0, 0.61, 0]), ([1.56, 0.56, 2.3], [0, 1.18, -0.42])],
         tuning=tuning(190, 1500, 40, 160, 2200, minEngineRPM=850, maxEngineRPM=6800),
         camera={"cameraDistance": 6.2, "cameraHeight": 2.3, "loadCameraDistance": 11, "loadCameraHeight": 3.8}),
    dict(name="Vehicle_2", model="Sedan", parts=sedan_parts, colour="Blue", length=4.75, width=1.82,
         radius=0.33, tyre_width=0.22, front_axle=1.45, rear_axle=-1.38, wheelbase=2.83, light_y=0.77,
         mass=1450, com=[0, 0.44, 0.08], drive="rear", travel=0.2, stiffness=38, damping=3.2, grip=1.65,
         handles=(0.4, -0.6),
         colliders=[([1.82, 0.58, 4.75], [0, 0.6, 0]), ([1.64, 0.52, 2.5], [0, 1.14, -0.2])],
         tuning=tuning(250, 1900, 37, 190, 2600, minEngineRPM=800, maxEngineRPM=6500, useNOS=True),  # the one with boost
         camera={"cameraDistance": 7.0, "cameraHeight": 2.4, "loadCameraDistance": 12, "loadCameraHeight": 4}),
    dict(name="Vehicle_3", model="Suv", parts=suv_parts, colour="Silver", length=4.7, width=1.94,
         radius=0.38, tyre_width=0.25, front_axle=1.45, rear_axle=-1.42, wheelbase=2.87, light_y=1.07,
         mass=1950, com=[0, 0.55, 0.1], drive="all", travel=0.24, stiffness=34, damping=3.0, grip=1.7,
         handles=(0.35, -0.75), b_pillar=0.3,
         colliders=[([1.94, 0.74, 4.7], [0, 0.83, 0]), ([1.82, 0.62, 3.1], [0, 1.49, -0.45])],
         tuning=tuning(340, 2600, 35, 170, 3600, minEngineRPM=750, maxEngineRPM=6000),
         camera={"cameraDistance": 7.6, "cameraHeight": 2.9, "loadCameraDistance": 12.5, "loadCameraHeight": 4.4}),
    dict(name="Vehicle_4", model="Pickup", parts=pickup_parts, colour="Orange", length=5.3, width=1.96,
         radius=0.39, tyre_width=0.26, front_axle=1.7, rear_axle=-1.55, wheelbase=3.25, light_y=1.03,
         mass=2150, com=[0, 0.55, 0.25], drive="rear", travel=0.24, stiffness=36, damping=3.2, grip=1.7,
         handles=(0.8,), b_pillar=0.05, trailer=True,
         colliders=[([1.96, 0.68, 5.3], [0, 0.82, 0]), ([1.82, 0.62, 1.9], [0, 1.45, 0.55])],
         tuning=tuning(380, 2800, 33, 160, 3800, minEngineRPM=700, maxEngineRPM=5500),
         camera={"cameraDistance": 8.4, "cameraHeight": 3.0, "loadCameraDistance": 14, "loadCameraHeight": 4.8}),
]


def build():
    for s in VEHICLES:
        vehicle(s)
    return VEHICLES
