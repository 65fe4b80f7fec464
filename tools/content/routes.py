"""Markers in the open world that the autopilot drives by (the free-drive city has no guide line of its own).

One route from each spawn to an entrance of each kind, under `AutopilotRoutes/<spawn>/<kind>` ("Career" or
"Parking"), its markers P0, P1, ... in driving order: from the spawn along the right-hand lanes, round the
junctions' corners (drawn as quarter circles, like the patrols' loops) and into the middle of the entrance's
ring, where the car stops. The autopilot picks the route of the spawn the car was dropped at; the traffic on the
way (lights, stop signs, patrol cars and pedestrians) is its own business. A route must not run through another
approach's rule volume, since leaving one on red costs health whichever way the car goes: right turns stay in the
near quarter of the junction, left turns cross it to the far lane of the street they turn into.

The route from the east end of the main street to the parking entrance goes over the apron and so through the
east career ring on the way: that offer is left to lapse, as a player driving on would."""
import math

from common import obj
from environments import CITY_Z, Z_STREETS

LANE = 2.5           # from a street's centre line to a lane's centre (the city drives on the right)
RIGHT_TURN = 6.0     # radius of a right turn, round the near kerb corner: the pickup turns no tighter
LEFT_TURN = 6.0      # radius of a left turn, over the junction to the far lane
ENTRANCE_Z = CITY_Z[0] - 6.0   # where the rings stand, at the north-south streets' south ends
ROUTE_ROOT = "AutopilotRoutes"

WEST, MIDDLE, EAST = Z_STREETS
RINGS = {"CareerWest": (WEST, ENTRANCE_Z), "Parking": (MIDDLE, ENTRANCE_Z), "CareerEast": (EAST, ENTRANCE_Z)}
OUT_OF_TOWN = CITY_Z[0] + 6.0  # where a route leaves its lane for the middle of the ring ahead


def into(ring):
    """The last straight down a north-south street: from the southbound lane onto the middle of the ring."""
    x, z = RINGS[ring]
    return [(x - LANE, OUT_OF_TOWN), (x, z)]


# Each route: its start, then corners as (x, z, radius) and plain points as (x, z). The spawns are those of the
# open world (all on eastbound lanes: two on the one-way street, one at each end of the main street).
ROUTES = {
    "Spawn_0": {"Parking": [(-40, 70 - LANE), (MIDDLE - LANE, 70 - LANE, RIGHT_TURN)] + into("Parking"),
                "Career": [(-40, 70 - LANE), (MIDDLE - LANE, 70 - LANE, RIGHT_TURN),
                           (MIDDLE - LANE, LANE, RIGHT_TURN), (WEST - LANE, LANE, LEFT_TURN)] + into("CareerWest")},
    "Spawn_1": {"Career": [(-90, -LANE), (WEST - LANE, -LANE, RIGHT_TURN)] + into("CareerWest"),
                "Parking": [(-90, -LANE), (MIDDLE - LANE, -LANE, RIGHT_TURN)] + into("Parking")},
    "Spawn_2": {"Career": [(20, -LANE), (EAST - LANE, -LANE, RIGHT_TURN)] + into("CareerEast"),
                "Parking": [(20, -LANE), (EAST - LANE, -LANE, RIGHT_TURN), (EAST - LANE, ENTRANCE_Z - 9, RIGHT_TURN),
                            (MIDDLE, ENTRANCE_Z - 9, RIGHT_TURN), RINGS["Parking"]]},
    "Spawn_3": {"Parking": [(-20, 70 - LANE), (MIDDLE - LANE, 70 - LANE, RIGHT_TURN)] + into("Parking"),
                "Career": [(-20, 70 - LANE), (MIDDLE - LANE, 70 - LANE, RIGHT_TURN),
                           (MIDDLE - LANE, LANE, RIGHT_TURN), (WEST - LANE, LANE, LEFT_TURN)] + into("CareerWest")},
}


def unit(dx, dz):
    length = math.hypot(dx, dz)
    return dx / length, dz / length


def rounded(points):
    """The route's markers: each corner (x, z, radius) becomes a quarter circle of four markers tangent to the
    straights either side of it."""
    out = []
    for i, p in enumerate(points):
        if len(p) == 2:
            out.append(p)
            continue
        x, z, radius = p
        prev, nxt = points[i - 1], points[i + 1]
        d_in, d_out = unit(x - prev[0], z - prev[1]), unit(nxt[0] - x, nxt[1] - z)
        cx, cz = x - d_in[0] * radius + d_out[0] * radius, z - d_in[1] * radius + d_out[1] * radius
        for deg in (0, 30, 60, 90):
            t = math.radians(deg)
            out.append((cx - d_out[0] * radius * math.cos(t) + d_in[0] * radius * math.sin(t),
                        cz - d_out[1] * radius * math.cos(t) + d_in[1] * radius * math.sin(t)))
    return out


def open_world_routes():
    """Scene objects to place under the open world's root, in the city's coordinates."""
    spawns = []
    for spawn, kinds in ROUTES.items():
        lines = [obj(kind, children=[obj("P%d" % i, (x, 0, z)) for i, (x, z) in enumerate(rounded(points))])
                 for kind, points in kinds.items()]
        spawns.append(obj(spawn, children=lines))
    return [obj(ROUTE_ROOT, children=spawns)]
