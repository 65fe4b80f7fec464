#!/usr/bin/env python3
"""Writes the game's 3D content: materials, models, the four vehicles, the props, the marked bays, the two
environments, the parking and cargo levels and the ContentPreview scenes. Edit these scripts and run again rather
than editing the JSON by hand:
python3 tools/content/generate.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bays  # noqa: E402
import carpark  # noqa: E402
import common  # noqa: E402
import environments  # noqa: E402
import farm  # noqa: E402
import harbour  # noqa: E402
import levels  # noqa: E402
import openworld  # noqa: E402
import traffic  # noqa: E402
import preview  # noqa: E402
import vehicles  # noqa: E402


def main():
    vehicles.build()
    environments.build()
    bays.build()
    traffic.build()
    levels.build()
    harbour.build()
    carpark.build()
    farm.build()
    openworld.build()
    preview.build()
    preview.build_extra()
    common.export_gltf()
    print("wrote", len(common.written), "files")


if __name__ == "__main__":
    main()
