"""Shared pieces of the content generator: writing files, materials, models and object helpers."""
import json
import math
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
written = []
gltf_models = []  # (model, materials) of the models that ship as glTF, for export_gltf


def r3(values):
    return [round(float(v), 3) for v in values]


# The layer of scenery that turns see-through when it stands between the camera and the car: the follow
# camera's wall test passes over it, and the probe the camera carries (the gameplay scene's) looks for it.
SEE_THROUGH_LAYER = 8


def see_through_scenery(node, tag):
    """Puts scenery on the see-through layer: "Object" for a small thing the camera's probe swaps to its
    see-through material, "Building" for a building whose own fading materials it fades."""
    node["layer"] = SEE_THROUGH_LAYER
    node["tag"] = tag
    return node


def write(path, data):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    written.append(path)
    return path


def material(name, color, shader="Standard", **extra):
    data = {"shader": shader, "color": color}
    data.update(extra)
    return write("Materials/" + name, data)


def model(name, slots, parts, lod_pixels=None):
    """A model file; parts name their slot, and every slot must have a part (so submeshes line up). The renderer
    draws coarser stand-ins of it where it is small on screen: `lod_pixels` is the on-screen radius below which the
    first is drawn (the engine's default when None); parts marked "detail" are left out of them."""
    used = {p["slot"] for p in parts}
    missing = [s for s in slots if s not in used]
    assert not missing, "%s: slots without parts %s" % (name, missing)
    data = {"slots": slots, "parts": parts}
    if lod_pixels is not None:
        data["lodPixels"] = lod_pixels
    return write("Models/" + name, data)


def box(size, position, slot, rotation=None):
    p = {"shape": "box", "size": r3(size), "position": r3(position), "slot": slot}
    if rotation:
        p["rotation"] = rotation
    return p


def rbox(size, position, slot, radius=0.1, corner=2, rotation=None):
    p = {"shape": "roundedBox", "size": r3(size), "radius": radius, "corner": corner, "position": r3(position),
         "slot": slot}
    if rotation:
        p["rotation"] = rotation
    return p


def cyl(radius, height, position, slot, segments=12, rotation=None):
    p = {"shape": "cylinder", "radius": radius, "height": height, "segments": segments, "position": r3(position),
         "slot": slot}
    if rotation:
        p["rotation"] = rotation
    return p


def cone(radius, height, position, slot, segments=12):
    return {"shape": "cone", "radius": radius, "height": height, "segments": segments, "position": r3(position),
            "slot": slot}


def sphere(radius, position, slot, segments=9, rings=6, scale=None):
    p = {"shape": "sphere", "radius": radius, "segments": segments, "rings": rings, "position": r3(position),
         "slot": slot}
    if scale:
        p["scale"] = r3(scale)
    return p


def plane(size, position, slot, tiles=None, rotation=None):
    p = {"shape": "plane", "size": r3(size), "position": r3(position), "slot": slot}
    if tiles:
        p["tiles"] = r3(tiles)
    if rotation:
        p["rotation"] = rotation
    return p


def ramp(size, position, slot, rotation=None):
    p = {"shape": "ramp", "size": r3(size), "position": r3(position), "slot": slot}
    if rotation:
        p["rotation"] = rotation
    return p


def renderer(mesh, materials, cast=True, receive=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "materials": list(materials)}
    if not cast:
        c["castShadows"] = False
    if not receive:
        c["receiveShadows"] = False
    return c


def gltf_renderer(mesh, materials, cast=True, receive=True):
    """A renderer of a model that ships as glTF: export_gltf writes the JSON model `mesh` as assets/<mesh>.glb with
    these materials in it, and the renderer names the .glb alone (its materials come from the file)."""
    gltf_models.append((mesh, list(materials)))
    c = renderer(mesh + ".glb", [], cast, receive)
    del c["materials"]
    return c


def export_gltf():
    """Writes every model given to gltf_renderer as .glb with the game's own exporter (build/parkwell_export_gltf,
    or PARKWELL_EXPORT_GLTF). Without a built exporter the shipped .glb files are kept as they are."""
    exporter = os.environ.get("PARKWELL_EXPORT_GLTF", os.path.join(ROOT, "build", "parkwell_export_gltf"))
    if not os.path.exists(exporter):
        print("note: %s is not built; the .glb models are left as they are" % exporter)
        return
    for mesh, materials in gltf_models:
        subprocess.run([exporter, ASSETS, mesh, os.path.join(ASSETS, mesh + ".glb")] + materials, check=True)
        written.append(mesh + ".glb")


def boxcol(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if any(center):
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


def obj(name, position=(0, 0, 0), components=None, rotation=None, scale=None, children=None, tag=None,
        active=True):
    o = {"name": name}
    if any(position):
        o["position"] = r3(position)
    if rotation and any(rotation):
        o["rotation"] = r3(rotation)
    if scale:
        o["scale"] = r3(scale)
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def nested(template, name, position=(0, 0, 0), rotation=None, scale=None, overrides=None):
    o = {"template": template, "name": name, "position": r3(position)}
    if rotation and any(rotation):
        o["rotation"] = r3(rotation)
    if scale:
        o["scale"] = r3(scale)
    if overrides:
        o["overrides"] = overrides
    return o


def arrow(x, z, yaw, slot, y=0.016, length=3.0, width=0.5):
    """A painted arrow on the ground pointing along yaw (degrees, 0 = +z): a shaft and two head strokes."""
    a = math.radians(yaw)
    parts = [plane([width, length], (x, y, z), slot, rotation=[0, yaw, 0])]
    tip = (x + length * 0.43 * math.sin(a), z + length * 0.43 * math.cos(a))
    for side in (-1, 1):
        b = math.radians(yaw + side * 140)
        parts.append(plane([width * 0.9, length * 0.53], (tip[0] + length * 0.23 * math.sin(b), y + 0.001,
                                                          tip[1] + length * 0.23 * math.cos(b)),
                           slot, rotation=[0, yaw + side * 140, 0]))
    return parts
