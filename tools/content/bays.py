"""Marked bays: a parking bay that notices when a vehicle stands wholly inside it, glides the vehicle onto its
parking pose and wins the level. It is a template (props.P + "ParkingBay", and props.P + "ParkingBayReverse" for
a bay to be backed into) that levels nest with place().

How it plays: the bay marking is white; a vehicle that drives in through the mouth facing the right way turns
it yellow (facing wrong shows the wrong-way sign for two seconds). Four small check-in triggers near the
corners of a car-sized rectangle in the middle of the bay only all hold the vehicle when it is inside; then the
bay brakes it and glides it onto "ParkingPosition", the marking and the corner markers turn green, and the parking
zone wins the level about a second later. docs/gameplay/bays.md tells the whole chain.

Frame of the prop: the mouth is at -z, the back at +z; a forward-parked car faces +z, a reverse-parked one -z.

    bay(size, reverse, move_to, whole_bay, parking_delay)  the template's root object
        size          (width, depth) of the bay in metres, default (2.8, 5.5), the lot's bay size
        reverse       False: drive in nose first; True: back in (the triggers and the pose face the mouth)
        move_to       "Center": glide onto the pose; "CurrentPosition": leave the car where it stands (its marking
                      then never turns green, and it wins only by standing in the bay for parking_delay seconds,
                      whichever way it faces)
        whole_bay     also switch on the whole-bay trigger t0, which counts the car as parked as soon as it
                      touches the bay (a lenient bay); off by default
        parking_delay seconds of parking time the zone needs, default 5
    write_bay(name, **bay_args)  writes props.P + name
    place(name, position, yaw, template, move_to, parking_delay)  a nested bay for a level's children
        position      (x, y, z) of the bay's centre in the level
        yaw           degrees about y; 0 means the car parks facing +z
        template      "ParkingBay" or "ParkingBayReverse" (or a name written with write_bay)
        move_to, parking_delay  optional overrides of the template's values
    build()  writes the two standard bays and their materials and models
"""
from common import boxcol, material, model, nested, obj, plane, renderer, write
from materials import M
import props

SIZE = (2.8, 5.5)
# The bay marking and the corner markers each have a material of their own: the bay writes its colours to the
# material, so every bay of a level shows the same state.
MATERIALS = {
    "marking": material("BayMarking", [1, 1, 1, 1]),
    "marker": material("CheckInMarker", [1, 1, 1, 1]),
}
# Check-in triggers sit low, at the height of every vehicle's lower body box and below its cabin box, so one
# collider per vehicle enters them (the first player collider to leave clears a trigger's flag).
TRIGGER_Y, TRIGGER_H = 0.55, 0.2
# The rectangle the four corner triggers mark, at most this far from the centre: the shortest and narrowest
# vehicle (3.95 by 1.74 m) covers all four only when it is inside a standard bay.
CORNER_X, CORNER_Z, CORNER_SIZE = 0.55, 1.5, 0.3


def _corners(w, d):
    x = min(CORNER_X, w / 2 - 0.85)
    z = min(CORNER_Z, d / 2 - 1.25)
    return [(-x, -z), (x, -z), (-x, z), (x, z)]  # t1, t2 at the mouth side, t3, t4 at the back


def _check_in(name, t_num, position, size, yaw, directional=True, active=True):
    return obj(name, position, [boxcol(size, trigger=True),
                                {"type": "CheckInTrigger", "checkInTriggerManager": "",
                                 "usePlayerDirection": directional, "tNum": t_num}], rotation=[0, yaw, 0],
               active=active)


def _zone_counts_stays(move_to):
    """Standing in the zone counts as parking time only where there is no glide: elsewhere the glide's events,
    which need the car wholly inside and facing the right way, are the one way to win."""
    return move_to == "CurrentPosition"


def bay(size=SIZE, reverse=False, move_to="Center", whole_bay=False, parking_delay=5):
    w, d = size
    yaw = 180 if reverse else 0  # which way the parked car faces
    line = 0.12
    corners = _corners(w, d)
    # The lines run along the bay's edges, as a lot's own paint does, so a bay laid over a painted lot bay
    # covers its lines instead of doubling them.
    marking = model("MarkedBay_%d_%d" % (round(w * 10), round(d * 10)), ["Marking", "Marker"], [
        plane([line, d], (-w / 2, 0.018, 0), "Marking"),
        plane([line, d], (w / 2, 0.018, 0), "Marking"),
        plane([w + line, line], (0, 0.018, d / 2), "Marking")] +
        [plane([0.35, 0.35], (x, 0.02, z), "Marker") for x, z in corners])
    arrow = model("MarkedBayArrow", ["Arrow"], [
        plane([0.3, 1.6], (0, 0.022, -0.3), "Arrow"),
        plane([0.3, 0.8], (0.27, 0.022, 0.26), "Arrow", rotation=[0, 130, 0]),
        plane([0.3, 0.8], (-0.27, 0.022, 0.26), "Arrow", rotation=[0, -130, 0])])
    cube = [CORNER_SIZE, TRIGGER_H, CORNER_SIZE]
    children = [
        obj("ParkingPosition", rotation=[0, yaw, 0]),
        obj("Arrow", components=[renderer(arrow, [M["paint"]], cast=False)], rotation=[0, yaw, 0]),
        _check_in("CheckIn_0", 0, (0, TRIGGER_Y, 0), [w - 0.2, TRIGGER_H, d - 0.2], yaw, active=whole_bay)] + [
        # A car turning in from the aisle reaches the mouth-side corners still at an angle; a directional
        # trigger entered that way would wait for the car to leave and come again. So only the back corners,
        # reached once the car is lined up, judge the facing.
        _check_in("CheckIn_%d" % (i + 1), i + 1, (x, TRIGGER_Y, z), cube, yaw, directional=z > 0)
        for i, (x, z) in enumerate(corners)] + [
        # The mouth judges whatever drives in; it sits a little inside the bay so that cars passing along the
        # aisle do not touch it.
        obj("Mouth", (0, TRIGGER_Y, -d / 2 + 0.6), [boxcol([w - 0.4, TRIGGER_H, 0.5], trigger=True),
                                                   {"type": "DetectPlayerDirection"}], rotation=[0, yaw, 0]),
        obj("Zone", (0, TRIGGER_Y, 0), [boxcol([w - 0.4, 1.0, d - 0.6], trigger=True),
                                        {"type": "ParkingBehaviour", "isWining": True,
                                         "useProcessWin": _zone_counts_stays(move_to),
                                         "parkingDelay": parking_delay, "levelWinParticles": ["Confetti"],
                                         "arrowObj": "Arrow"}], tag="ParkingPoint"),
        obj("Confetti", (0, 2.5, 0), [{"type": "ParticleSystem", "preset": "Confetti"}])]
    return obj("ParkingBay", components=[
        renderer(marking, [MATERIALS["marking"], MATERIALS["marker"]], cast=False),
        {"type": "CheckInTriggerManager"},
        {"type": "SetVehicleTransform", "MoveTo": move_to, "parkingPosition": "ParkingPosition", "duration": 5},
        {"type": "ChangeMaterialColor", "material": MATERIALS["marking"],
         "checkInTriggerMaterials": [MATERIALS["marker"]]}], children=children)


def write_bay(name, **bay_args):
    root = bay(**bay_args)
    root["name"] = name
    return write(props.P + name, root)


def place(name, position, yaw=0, template="ParkingBay", move_to=None, parking_delay=None):
    overrides = {}
    zone = {}
    if move_to is not None:
        overrides[""] = {"SetVehicleTransform": {"MoveTo": move_to}}
        zone["useProcessWin"] = _zone_counts_stays(move_to)
    if parking_delay is not None:
        zone["parkingDelay"] = parking_delay
    if zone:
        overrides["Zone"] = {"ParkingBehaviour": zone}
    return nested(props.P + template, name, position, [0, yaw, 0], overrides=overrides or None)


def build():
    write_bay("ParkingBay")
    write_bay("ParkingBayReverse", reverse=True)
