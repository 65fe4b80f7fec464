"""The game's materials: one file each, shared by every model that shows the surface (the renderer batches by
material, so fewer materials means fewer draw calls)."""
from common import material

M = {
    # Ground and road surfaces.
    "asphalt": material("Asphalt", [1.15, 1.15, 1.2, 1], mainTexture="Builtin/Asphalt", tiling=[16, 12]),
    "road": material("Road", [0.72, 0.72, 0.75, 1], mainTexture="Builtin/Asphalt", tiling=[30, 30]),
    "grass": material("Grass", [0.9, 1, 0.85, 1], mainTexture="Builtin/Grass", tiling=[60, 60]),
    "pavement": material("Pavement", [0.82, 0.8, 0.76, 1], mainTexture="Builtin/Noise", tiling=[12, 12]),
    "paint": material("LinePaint", [0.96, 0.96, 0.92, 1]),
    "yellowPaint": material("YellowPaint", [0.98, 0.8, 0.15, 1]),
    "goal": material("GoalBay", [0.2, 1, 0.35, 0.35], "Transparent/Diffuse"),
    "kerb": material("Kerb", [0.78, 0.77, 0.74, 1], mainTexture="Builtin/Noise"),
    "concrete": material("Concrete", [1.3, 1.28, 1.22, 1], mainTexture="Builtin/Asphalt", tiling=[10, 14]),
    # Buildings.
    "brick": material("Brick", [1, 1, 1, 1], mainTexture="Builtin/Brick", tiling=[0.25, 0.5]),
    "brickPale": material("BrickPale", [1, 0.92, 0.8, 1], mainTexture="Builtin/Brick", tiling=[0.25, 0.5]),
    "plaster": material("Plaster", [0.88, 0.84, 0.74, 1]),
    "plasterBlue": material("PlasterBlue", [0.62, 0.72, 0.8, 1]),
    "plasterPink": material("PlasterRose", [0.86, 0.66, 0.62, 1]),
    "roof": material("Roof", [0.34, 0.34, 0.37, 1]),
    "roofTiles": material("RoofTiles", [0.62, 0.26, 0.18, 1], mainTexture="Builtin/Noise", tiling=[3, 3]),
    "window": material("Window", [0.25, 0.35, 0.45, 1], floats={"_Glossiness": 0.8}),
    "shopFront": material("ShopGlass", [0.45, 0.6, 0.68, 1], floats={"_Glossiness": 0.9}),
    "awningRed": material("AwningRed", [0.75, 0.12, 0.1, 1]),
    "awningGreen": material("AwningGreen", [0.12, 0.45, 0.25, 1]),
    "door": material("Door", [0.35, 0.22, 0.14, 1]),
    # A building the camera sees through fades its own materials, which are white (their look is the texture's)
    # since the fade paints them white.
    "warehouse": material("WarehouseWall", [1, 1, 1, 1], mainTexture="Builtin/Brick", tiling=[0.25, 0.5],
                          fadesWithAlpha=True),
    "warehouseRoof": material("WarehouseRoof", [1, 1, 1, 1], mainTexture="Builtin/Asphalt", tiling=[4, 12],
                              fadesWithAlpha=True),
    # Nature and street furniture.
    "bark": material("Bark", [0.4, 0.28, 0.18, 1]),
    "leaves": material("Leaves", [0.3, 0.55, 0.22, 1], mainTexture="Builtin/Noise", tiling=[2, 2]),
    "leavesDark": material("LeavesDark", [0.2, 0.42, 0.18, 1], mainTexture="Builtin/Noise", tiling=[2, 2]),
    "hedge": material("Hedge", [0.36, 0.58, 0.26, 1], mainTexture="Builtin/Noise"),
    "metal": material("Metal", [0.45, 0.47, 0.5, 1], floats={"_Glossiness": 0.5}),
    "darkMetal": material("DarkMetal", [0.18, 0.19, 0.2, 1], floats={"_Glossiness": 0.4}),
    "lamp": material("LampGlass", [1, 0.95, 0.8, 1], "Unlit", colors={"_EmissionColor": [0.4, 0.35, 0.2, 1]}),
    "post": material("FencePost", [0.55, 0.4, 0.25, 1]),
    "cone": material("ConeOrange", [1, 0.42, 0.05, 1]),
    "coneBand": material("ConeBand", [0.95, 0.95, 0.95, 1]),
    "sign": material("SignBlue", [0.1, 0.3, 0.75, 1]),
    "signWhite": material("SignWhite", [0.95, 0.95, 0.95, 1], "Unlit"),
    "container": material("ContainerBlue", [0.12, 0.32, 0.55, 1]),
    "containerRed": material("ContainerRed", [0.6, 0.16, 0.1, 1]),
    "wood": material("PalletWood", [0.72, 0.56, 0.36, 1]),
    # Vehicles.
    "glass": material("CarGlass", [0.1, 0.14, 0.18, 1], floats={"_Glossiness": 0.9}),
    "trim": material("CarTrim", [0.07, 0.07, 0.08, 1]),
    "chrome": material("Chrome", [0.75, 0.76, 0.78, 1], floats={"_Glossiness": 1.0}),
    "head": material("Headlight", [1, 1, 0.92, 1], "Unlit"),
    "tail": material("Taillight", [0.85, 0.04, 0.04, 1], "Unlit"),
    "tyre": material("Tyre", [0.08, 0.08, 0.09, 1]),
    "rim": material("Rim", [0.7, 0.71, 0.74, 1], floats={"_Glossiness": 0.7}),
    "mud": material("Mud", [0.3, 0.21, 0.12, 1], mainTexture="Builtin/Noise"),
    "mudTrail": material("MudTrail", [0.28, 0.2, 0.12, 0.7], "Transparent/Diffuse"),
}

BODY = {name: material("Body" + name, rgb + [1], floats={"_Glossiness": 0.65}) for name, rgb in [
    ("Red", [0.8, 0.08, 0.06]), ("Blue", [0.1, 0.3, 0.8]), ("White", [0.9, 0.9, 0.88]),
    ("Black", [0.08, 0.08, 0.1]), ("Yellow", [0.95, 0.75, 0.1]), ("Green", [0.15, 0.5, 0.25]),
    ("Silver", [0.6, 0.62, 0.65]), ("Orange", [0.92, 0.42, 0.08])]}
