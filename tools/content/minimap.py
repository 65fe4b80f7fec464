"""The mini-map's pictures and the world rectangles they show. A world that has a map carries a `MiniMapArea`
(its two corners and its picture); the gameplay scene's map shows the widest area it finds and hides itself
where there is none. A picture is drawn from the same street layout the world is built from, as layers of
rectangles in world metres (x east, z north up the picture)."""
import traffic
from common import obj

GRASS = (104, 150, 86, 235)
STREET = (74, 77, 84, 235)
PAVEMENT = (170, 170, 164, 235)
HOUSES = (196, 128, 104, 235)
YARD = (150, 146, 132, 235)
SHED = (120, 110, 100, 235)
APRON = (92, 95, 102, 235)
PAINT = (214, 214, 214, 235)
SIZE = 256  # pixels along each side


def picture_path(name):
    return "Environment/MiniMap/" + name


def write_picture(name, bounds, layers):
    """A square picture of `bounds` (x0, z0, side in metres): grass, then each layer (colour, rectangles
    (x0, x1, z0, z1)) over the ones before it."""
    x0, z0, side = bounds

    def face(u, v):
        x = x0 + (u + 1) / 2 * side
        z = z0 + (v + 1) / 2 * side
        colour = GRASS
        for c, rects in layers:
            if any(a <= x <= b and c0 <= z <= c1 for a, b, c0, c1 in rects):
                colour = c
        return colour

    return traffic.write_png(picture_path(name), SIZE, face, samples=2)


def area(name, bounds, layers):
    """The `MiniMapArea` object of a world, its corners at the picture's bottom-left and top-right, and the
    picture written beside it. References are relative to the world's root, under which this object sits."""
    x0, z0, side = bounds
    picture = write_picture(name, bounds, layers)
    return obj("MiniMap", components=[{"type": "MiniMapArea", "corner": "MiniMap/Corner", "end": "MiniMap/End",
                                       "picture": picture}],
               children=[obj("Corner", (x0, 0, z0)), obj("End", (x0 + side, 0, z0 + side))])


def inside(u, v, points):
    """Whether (u, v) is inside the polygon `points` (even-odd rule)."""
    hit = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > v) != (by > v) and u < ax + (v - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


ARROW = [(0, 0.92), (0.62, -0.8), (0, -0.42), (-0.62, -0.8)]      # a notched arrowhead pointing up
ARROW_CORE = [(0, 0.62), (0.42, -0.56), (0, -0.24), (-0.42, -0.56)]


def arrow_face(u, v):
    """The vehicle's marker: an orange notched arrowhead with a white rim, long enough to read its heading
    however it is turned."""
    if inside(u, v, ARROW_CORE):
        return (255, 96, 40, 255)
    return (255, 255, 255, 255) if inside(u, v, ARROW) else (0, 0, 0, 0)


def write_marker():
    return traffic.write_png(picture_path("PlayerArrow"), 64, arrow_face, samples=3)


def target():
    """Put on a goal or an entrance: the map shows a marker of the object's kind (its tag) while it is active."""
    return {"type": "MiniMapTarget"}
