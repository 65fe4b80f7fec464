"""The traffic mode's open world: the city itself, a few places to start from (one is drawn at random each time),
no clock and no level number, and the city's traffic."""
from common import nested, obj, write
import traffic


def open_world():
    spawns = [((-40, 0.05, 67.5), 90), ((-90, 0.05, -2.5), 90), ((20, 0.05, -2.5), 90), ((-20, 0.05, 67.5), 90)]
    points = [obj("Spawn_%d" % i, at, rotation=[0, yaw, 0]) for i, (at, yaw) in enumerate(spawns)]
    info = {"type": "LevelInfo", "levelNumber": 1, "useLevelNumber": False, "useTimer": False, "playerHealth": 1,
            "useRandomSpawn": True, "spawnPositions": ["Spawns/Spawn_%d" % i for i in range(len(spawns))],
            "spawnPosition": "Spawns/Spawn_0", "useEngineStartButton": True, "showLevelStartObjective": True,
            "startObjectiveText": "Free drive: explore the city at your own pace"}
    children = [obj("Spawns", children=points), nested("Environment/EuroCityEnvironment", "City")]
    children += traffic.open_world_traffic()
    root = obj("OpenWorld", components=[info], children=children)
    return write("Levels/TrafficMode/OpenWorld", root)


def build():
    open_world()
