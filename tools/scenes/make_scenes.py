#!/usr/bin/env python3
"""Regenerates every region world and every mission scene from their sources.

    python3 tools/scenes/make_scenes.py [--check] [--content DIR]

Worlds: content/source/worlds/<World>.json -> content/scenes/<World>.json and
content/resources/Worlds/<World>Terrain.json (tools/scenes/make_region_world.py).
Missions: content/source/missions/<Scene>.json -> content/scenes/<Scene>.json
(tools/scenes/make_mission_scene.py); the folders below content/source/missions/ (content sheets,
walkthrough tables) are not mission sources.

With --check nothing is written: the generated files are compared with the ones on disk and every
stale or missing file is listed (exit 1), which is what the freshness test runs.
"""
import argparse
import glob
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_mission_scene import build_mission  # noqa: E402
from make_region_world import load_world, outputs  # noqa: E402
from scene_json import SceneError, content_dir_default, dumps, write_if_changed  # noqa: E402


def generate(content):
    """Every generated file: {path: text}, worlds first."""
    files = {}
    worlds = os.path.join(content, "source", "worlds")
    for source in sorted(glob.glob(os.path.join(worlds, "*.json"))):
        files.update(outputs(load_world(source, content), content))
    for source in sorted(glob.glob(os.path.join(content, "source", "missions", "*.json"))):
        name = os.path.splitext(os.path.basename(source))[0]
        files[os.path.join(content, "scenes", name + ".json")] = dumps(build_mission(source, content, worlds))
    return files


def main(argv):
    parser = argparse.ArgumentParser(description="Regenerates every world and mission scene.")
    parser.add_argument("--check", action="store_true", help="compare only; list stale files, exit 1 if any")
    parser.add_argument("--content", default=content_dir_default())
    args = parser.parse_args(argv)
    try:
        files = generate(args.content)
    except SceneError as e:
        print("make_scenes: %s" % e, file=sys.stderr)
        return 1
    stale = []
    for path, text in files.items():
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    fresh = f.read() == text
            except FileNotFoundError:
                fresh = False
            if not fresh:
                stale.append(path)
        elif write_if_changed(path, text):
            print("make_scenes: wrote %s" % os.path.relpath(path, args.content))
    if stale:
        for path in stale:
            print("make_scenes: stale %s (run python3 tools/scenes/make_scenes.py)" %
                  os.path.relpath(path, args.content), file=sys.stderr)
        return 1
    if args.check:
        print("make_scenes: %d generated files are fresh" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
