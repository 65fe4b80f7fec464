"""The open world's traffic: what moves and what rules the streets of the free-drive city. Kept apart from the
city environment because the cargo levels share that city and must stay clear of it."""


def open_world_traffic():
    """Scene objects to place under the open world's root, in the city's coordinates."""
    return []


def build():
    """Writes the traffic's own templates (signals, signs, moving cars and walkers)."""
