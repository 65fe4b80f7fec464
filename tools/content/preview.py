"""ContentPreview scenes: the environments with the four vehicles lined up, lit like the game, for looking at the
content before the gameplay scene shows it."""
from common import nested, obj, renderer, write
from environments import BAY_XS
from materials import M
from vehicles import look_at

RENDER_SETTINGS = {
    "ambientMode": "Trilight", "ambientSkyColor": [0.42, 0.49, 0.6, 1], "ambientEquatorColor": [0.38, 0.38, 0.36, 1],
    "ambientGroundColor": [0.26, 0.24, 0.2, 1], "ambientIntensity": 1.0,
    "fog": True, "fogMode": "Exponential", "fogColor": [0.7, 0.78, 0.86, 1], "fogDensity": 0.005,
    "sky": {"top": [0.16, 0.38, 0.8, 1], "horizon": [0.72, 0.82, 0.92, 1], "ground": [0.4, 0.42, 0.38, 1],
            "sunSize": 0.05},
    "quality": 2}


def sun():
    return obj("Sun", (0, 30, 0), [{"type": "Light", "intensity": 1.3, "color": [1, 0.95, 0.86, 1],
                                    "shadows": "Soft"}], rotation=[40, 60, 0])


def camera(position, rotation, fov=50):
    return obj("Main Camera", position, [{"type": "Camera", "fieldOfView": fov, "farClipPlane": 500}],
               rotation=rotation, tag="MainCamera")


def trailer_stand_in(at, yaw=0):
    """The trailer is hidden on the pickup until a cargo level shows it, so the preview shows its model here."""
    wheels = [obj("Wheel", (x, 0.33, 0), [renderer("Models/Wheel_33", [M["tyre"], M["rim"]])]) for x in (-0.98, 0.98)]
    return obj("TrailerPreview", at, rotation=[0, yaw, 0], components=[renderer("Models/CargoTrailer", [
        "Materials/BodySilver", M["trim"], M["chrome"], M["head"], M["tail"], M["wood"]])], children=wheels)


def build():
    z = -14
    cars = [nested("Vehicles/Vehicle_%d" % (i + 1), "Vehicle_%d" % (i + 1), (-9 + i * 5.5, 0, z), [0, 200, 0])
            for i in range(4)]
    write("scenes/ContentPreview", {"renderSettings": RENDER_SETTINGS, "objects": [
        camera((-12, 4.2, -22.5), look_at((-12, 4.2, -22.5), (-1, 0.6, -14.5))), sun(),
        nested("Environment/ParkingEnvironment", "ParkingEnvironment"),
        nested("Levels/HardParking/Level_1", "HardParking_Level_1"),
        obj("Vehicles", children=cars), trailer_stand_in((9.2, 0, z + 9))]})
    write("scenes/ContentPreviewCity", {"renderSettings": RENDER_SETTINGS, "objects": [
        camera((40, 22, -14), [28, 45, 0], 55), sun(),
        nested("Environment/EuroCityEnvironment", "EuroCityEnvironment"),
        nested("Levels/CityCargo/Level_1", "CityCargo_Level_1"),
        nested("Vehicles/Vehicle_3", "Vehicle_3", (55, 0, 8), [0, 20, 0])]})


def build_extra():
    """Two more looks: the vehicles from behind (tail lights, the pickup's bed and the trailer hitched on), and
    the hard parking level from above."""
    z = -14
    cars = [nested("Vehicles/Vehicle_%d" % (i + 1), "Vehicle_%d" % (i + 1), (-9 + i * 5.5, 0, z), [0, 20, 0])
            for i in range(4)]
    eye = (-6, 4.5, -27.5)
    write("scenes/ContentPreviewRear", {"renderSettings": RENDER_SETTINGS, "objects": [
        camera(eye, look_at(eye, (0, 0.6, -13))), sun(),
        nested("Environment/ParkingEnvironment", "ParkingEnvironment"),
        obj("Vehicles", children=cars), trailer_stand_in((9.5 - 3.4, 0, z - 7.0), 20)]})
    top = (BAY_XS[12], 26, 17)
    write("scenes/ContentPreviewHard", {"renderSettings": RENDER_SETTINGS, "objects": [
        camera(top, [90, 0, 0], 60), sun(),
        nested("Environment/ParkingEnvironment", "ParkingEnvironment"),
        nested("Levels/HardParking/Level_1", "HardParking_Level_1"),
        nested("Vehicles/Vehicle_2", "Vehicle_2", (BAY_XS[12] - 16, 0, 14), [0, 90, 0])]})
