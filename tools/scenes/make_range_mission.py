#!/usr/bin/env python3
"""Writes the range's mission world from the shipped range scenes.

    python3 tools/scenes/make_range_mission.py [content/scenes]

RangeWorld.json is FlightRange.json without the objects the main scene ("Main") brings (the clock,
the player's input, cameras, context stack and collision effects) and without the start points;
RangeMission.json holds the start points, the range's mission script and the scripted flight of
RangeFlight.json, flying the player aircraft that the game controller spawns. Run it after editing
either source scene; tests/app/RangeMissionContentTest.cpp checks that the output is fresh.
"""
import copy
import json
import os
import sys

# Objects of the range that the main scene provides in the game.
MAIN_SCENE_OBJECTS = ["Clock", "PlayerInput", "InterActManager", "CamPlayer", "ContextManager",
                      "BombRigs", "CamGuns", "CamHangarPreview"]
# Start points, moved to the mission scene; the first is the one the mission starts from.
START_POINTS = ["RunwayStart", "CarrierApproach", "SeaStart"]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "scenes")
    with open(os.path.join(folder, "FlightRange.json"), encoding="utf-8") as f:
        range_scene = json.load(f)
    with open(os.path.join(folder, "RangeFlight.json"), encoding="utf-8") as f:
        flight_scene = json.load(f)

    by_name = {o["name"]: o for o in range_scene["objects"]}
    world = {"objects": [o for o in range_scene["objects"]
                         if o["name"] not in MAIN_SCENE_OBJECTS + START_POINTS]}

    flight = copy.deepcopy(flight_scene["objects"][0])
    for component in flight["components"]:
        if component["type"] == "RangeFlight":
            component["mRangeScene"] = ""
            component.pop("mAircraftTemplate", None)
            component["mQuitWhenDone"] = False
    mission = {"objects": [
        {"name": "RangeMission",
         "components": [{"type": "RangeMission", "mStartPoints": [START_POINTS[0]]}]},
    ] + [copy.deepcopy(by_name[n]) for n in START_POINTS] + [flight]}

    for name, scene in (("RangeWorld.json", world), ("RangeMission.json", mission)):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
