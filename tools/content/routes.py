"""Markers in the open world that the autopilot drives by (the free-drive city has no guide line of its own)."""


def open_world_routes():
    """Scene objects to place under the open world's root, in the city's coordinates."""
    return []
