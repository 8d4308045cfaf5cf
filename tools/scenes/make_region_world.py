#!/usr/bin/env python3
"""Builds a region world scene from its compact description.

    python3 tools/scenes/make_region_world.py content/source/worlds/World01.json [--content DIR]

writes content/scenes/<World>.json (terrain collider, sea, water bands, runways, carriers, ships,
scenery, sky, sun, clouds, environment, flight settings and the named anchors) and the terrain's
height data content/resources/Worlds/<World>Terrain.json. docs/mission-scenes.md describes the
source format; tools/scenes/make_scenes.py runs this for every world.

The mission generator reads the same source (load_world) for the world's anchors, its default play
and legal areas and its ground height, so a mission placed "at" an anchor lands where the world
has it.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_json import (SceneError, add, check_keys, content_dir_default, dumps, num, read_json,  # noqa: E402
                        vec, vec3, write_if_changed, yaw_rotate)

WORLD_KEYS = ["terrain", "sea", "runways", "carriers", "ships", "scenery", "anchors", "areas", "environment",
              "settings"]
TERRAIN_KEYS = ["origin", "size", "resolution", "seabed", "height", "islands", "ridges", "bumps"]
ISLAND_KEYS = ["name", "center", "radius", "shore", "height"]
RIDGE_KEYS = ["name", "from", "to", "height", "width", "crest"]
BUMP_KEYS = ["name", "center", "radius", "height"]
SEA_KEYS = ["level", "band", "size"]
RUNWAY_KEYS = ["name", "center", "heading", "length", "width", "top"]
CARRIER_KEYS = ["name", "position", "heading"]
PLACED_KEYS = ["name", "template", "position", "heading", "fields", "anchor"]
ANCHOR_KEYS = ["position", "heading"]
AREA_KEYS = ["center", "size"]

DEFAULT_ENVIRONMENT = ["Scenery/Sun", "Scenery/Sky", "Scenery/CloudLayer", "Scenery/Environment"]
# Height of a start point above the surface it stands on (the flight model corrects it by its own
# ground-spawn offset).
START_HEIGHT = 1.2
# Distance of a runway's start and end anchors from its ends.
RUNWAY_MARGIN = 50.0


def smoothstep(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def point_segment_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + az * az
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / length2))
    return math.hypot(p[0] - (a[0] + t * ax), p[1] - (a[1] + t * az))


def number(entry, key, where, default=None, positive=False):
    value = entry.get(key, default)
    if value is None or isinstance(value, bool) or not isinstance(value, (int, float)):
        raise SceneError("%s: '%s' must be a number" % (where, key))
    if positive and value <= 0:
        raise SceneError("%s: '%s' must be above 0" % (where, key))
    return float(value)


def vec2(value, where):
    if (not isinstance(value, list) or len(value) != 2 or
            not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
        raise SceneError("%s: expected two numbers [x, z]" % where)
    return [float(value[0]), float(value[1])]


class Terrain:
    """The height field: features raised from the seabed, combined by their maximum."""

    def __init__(self, spec, where):
        check_keys(spec, TERRAIN_KEYS, where)
        self.origin = vec2(spec.get("origin"), where + ".origin")
        self.size = number(spec, "size", where, positive=True)
        self.resolution = int(number(spec, "resolution", where))
        if self.resolution < 2 or self.resolution > 513:
            raise SceneError("%s: 'resolution' must be 2..513" % where)
        self.seabed = number(spec, "seabed", where)
        self.height = number(spec, "height", where, positive=True)
        self.features = []
        for i, island in enumerate(spec.get("islands", [])):
            w = "%s.islands[%d]" % (where, i)
            check_keys(island, ISLAND_KEYS, w)
            c = vec2(island.get("center"), w + ".center")
            self.features.append((c, c, number(island, "radius", w), number(island, "shore", w, positive=True),
                                  number(island, "height", w)))
        for i, ridge in enumerate(spec.get("ridges", [])):
            w = "%s.ridges[%d]" % (where, i)
            check_keys(ridge, RIDGE_KEYS, w)
            self.features.append((vec2(ridge.get("from"), w + ".from"), vec2(ridge.get("to"), w + ".to"),
                                  number(ridge, "crest", w, default=0), number(ridge, "width", w, positive=True),
                                  number(ridge, "height", w)))
        for i, bump in enumerate(spec.get("bumps", [])):
            w = "%s.bumps[%d]" % (where, i)
            check_keys(bump, BUMP_KEYS, w)
            c = vec2(bump.get("center"), w + ".center")
            self.features.append((c, c, 0.0, number(bump, "radius", w, positive=True), number(bump, "height", w)))
        for (_, _, _, _, h) in self.features:
            if h > self.seabed + self.height:
                raise SceneError("%s: a feature of %g m is above the terrain's top (%g m)" %
                                 (where, h, self.seabed + self.height))
        self.cell = self.size / (self.resolution - 1)
        self.samples = []
        for iz in range(self.resolution):
            for ix in range(self.resolution):
                x = self.origin[0] + ix * self.cell
                z = self.origin[1] + iz * self.cell
                h = (self.shape_height(x, z) - self.seabed) / self.height
                self.samples.append(num(min(max(h, 0.0), 1.0), 5))

    def shape_height(self, x, z):
        best = self.seabed
        for (a, b, flat, fall, top) in self.features:
            d = point_segment_distance((x, z), a, b)
            if d <= flat:
                h = top
            else:
                h = self.seabed + (top - self.seabed) * (1.0 - smoothstep((d - flat) / fall))
            best = max(best, h)
        return best

    def sample(self, ix, iz):
        ix = min(max(ix, 0), self.resolution - 1)
        iz = min(max(iz, 0), self.resolution - 1)
        return self.samples[iz * self.resolution + ix] * self.height + self.seabed

    def height_at(self, x, z):
        """The collider's height at (x, z): each cell two triangles split along its rising diagonal."""
        fx = (x - self.origin[0]) / self.cell
        fz = (z - self.origin[1]) / self.cell
        fx = min(max(fx, 0.0), self.resolution - 1.0)
        fz = min(max(fz, 0.0), self.resolution - 1.0)
        ix, iz = min(int(fx), self.resolution - 2), min(int(fz), self.resolution - 2)
        tx, tz = fx - ix, fz - iz
        h00, h10 = self.sample(ix, iz), self.sample(ix + 1, iz)
        h01, h11 = self.sample(ix, iz + 1), self.sample(ix + 1, iz + 1)
        if tx >= tz:
            return h00 + tx * (h10 - h00) + tz * (h11 - h10)
        return h00 + tz * (h01 - h00) + tx * (h11 - h01)

    def max_in(self, x0, z0, x1, z1):
        """The highest point of the field over the rectangle (the field is flat between samples)."""
        ix0 = int(math.floor((x0 - self.origin[0]) / self.cell))
        ix1 = int(math.ceil((x1 - self.origin[0]) / self.cell))
        iz0 = int(math.floor((z0 - self.origin[1]) / self.cell))
        iz1 = int(math.ceil((z1 - self.origin[1]) / self.cell))
        if ix1 < 0 or iz1 < 0 or ix0 > self.resolution - 1 or iz0 > self.resolution - 1:
            return None
        best = None
        for iz in range(max(iz0, 0), min(iz1, self.resolution - 1) + 1):
            for ix in range(max(ix0, 0), min(ix1, self.resolution - 1) + 1):
                h = self.sample(ix, iz)
                best = h if best is None else max(best, h)
        return best


class World:
    """A loaded world source: the anchors, the default areas and the ground, and its scene."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        src = read_json(path, "world source")
        check_keys(src, WORLD_KEYS, path)
        self.src = src
        self.terrain = Terrain(src.get("terrain"), path + ": terrain")
        sea = src.get("sea", {})
        check_keys(sea, SEA_KEYS, path + ": sea")
        self.sea_level = number(sea, "level", path + ": sea", default=-1.0)
        self.band = number(sea, "band", path + ": sea", default=1000.0, positive=True)
        self.sea_size = number(sea, "size", path + ": sea", default=40000.0, positive=True)
        self.anchors = {}
        self.areas = {}
        self.objects = []
        self.build()

    # ---- placement ----

    def ground(self, x, z):
        """The height of the ground or the sea at (x, z), whichever is higher."""
        return max(self.terrain.height_at(x, z), self.sea_level)

    def place(self, position, where, mode="ground"):
        """[x, y, z] as given; [x, z] on the ground ("ground": refused in the sea), on the sea's surface
        ("water") or on whichever of the two is higher ("surface")."""
        if isinstance(position, list) and len(position) == 3:
            return vec3(position, where)
        p = vec2(position, where)
        h = self.terrain.height_at(p[0], p[1])
        if mode == "water":
            return [p[0], self.sea_level, p[1]]
        if h < self.sea_level:
            if mode == "ground":
                raise SceneError("%s: (%g, %g) lies in the sea; give a height [x, y, z] to place it there" %
                                 (where, p[0], p[1]))
            h = self.sea_level
        return [p[0], h, p[1]]

    def add_anchor(self, name, position, heading, where):
        if not isinstance(name, str) or not name:
            raise SceneError("%s: an anchor needs a name" % where)
        if name in self.anchors:
            raise SceneError("%s: the anchor '%s' is named twice" % (where, name))
        self.anchors[name] = {"position": list(position), "heading": float(heading)}

    # ---- the scene ----

    def build(self):
        src, path = self.src, self.path
        t = self.terrain
        self.objects.append({
            "name": "Terrain", "layer": "Terrain",
            "position": vec([t.origin[0], t.seabed, t.origin[1]]),
            "components": [
                {"type": "Terrain", "mTerrainData": "@Worlds/%sTerrain" % self.name, "mDetailObjectDistance": 80},
                {"type": "TerrainCollider", "mResolution": t.resolution, "mSize": vec([t.size, t.height, t.size]),
                 "mHeights": t.samples},
                {"type": "TerrainOverride", "layer": 256, "mBaseMapDistance": 20000, "mTreeDistance": 1000,
                 "mMaterial": "@Scenery/Materials/Terrain"},
            ]})
        self.objects.append({
            "name": "Sea", "layer": 4, "position": vec([0, self.sea_level - 0.5, 0]),
            "components": [{"type": "BoxCollider", "mSize": vec([self.sea_size, 1, self.sea_size]),
                            "mMaterial": {"dynamicFriction": 0.05, "staticFriction": 0.05, "frictionCombine": 1}}]})
        self.objects.append({"name": "SeaBands", "children": self.water_bands()})
        for i, runway in enumerate(src.get("runways", [])):
            self.objects.append(self.runway(runway, "%s: runways[%d]" % (path, i)))
        for i, carrier in enumerate(src.get("carriers", [])):
            self.objects.append(self.carrier(carrier, "%s: carriers[%d]" % (path, i)))
        for i, ship in enumerate(src.get("ships", [])):
            self.objects.append(self.placed(ship, "%s: ships[%d]" % (path, i), mode="water", anchor=True))
        for i, item in enumerate(src.get("scenery", [])):
            self.objects.append(self.placed(item, "%s: scenery[%d]" % (path, i), mode="ground",
                                            anchor=item.get("anchor", False) if isinstance(item, dict) else False))
        anchors = src.get("anchors", {})
        if not isinstance(anchors, dict):
            raise SceneError("%s: anchors: expected an object of named anchors" % path)
        for name, a in anchors.items():
            w = "%s: anchors.%s" % (path, name)
            check_keys(a, ANCHOR_KEYS, w)
            self.add_anchor(name, self.place(a.get("position"), w + ".position", mode="surface"),
                            a.get("heading", 0), w)
        areas = src.get("areas", {})
        for name in ("PlayArea", "LegalArea"):
            w = "%s: areas.%s" % (path, name)
            if name not in areas:
                raise SceneError("%s: missing (the missions' default zone)" % w)
            check_keys(areas[name], AREA_KEYS, w)
            self.areas[name] = {"center": vec3(areas[name].get("center"), w + ".center"),
                                "size": vec3(areas[name].get("size"), w + ".size")}
        for name in areas:
            if name not in ("PlayArea", "LegalArea"):
                raise SceneError("%s: areas: unknown area '%s' (known: PlayArea, LegalArea)" % (path, name))
        for tmpl in src.get("environment", DEFAULT_ENVIRONMENT):
            self.objects.append({"name": tmpl.split("/")[-1], "template": tmpl})
        settings = src.get("settings", {"FlightGameSettings": {"mAutoGearUp": True}})
        self.objects.append({"name": "GameSettings",
                             "components": [dict([("type", k)] + list(v.items())) for k, v in settings.items()]})
        self.objects.append({"name": "Anchors", "children": [
            {"name": n, "position": vec(a["position"]), "rotation": vec([0, a["heading"], 0])}
            for n, a in sorted(self.anchors.items())]})

    def water_bands(self):
        """Trigger bands tagged "WaterZone" on the open sea, off every island, merged into strips."""
        half = self.sea_size / 2
        tiles = int(math.ceil(self.sea_size / self.band))
        margin = self.terrain.cell
        rows = []
        for r in range(tiles):
            z0 = -half + r * self.band
            runs, start = [], None
            for c in range(tiles + 1):
                sea = False
                if c < tiles:
                    x0 = -half + c * self.band
                    top = self.terrain.max_in(x0 - margin, z0 - margin, x0 + self.band + margin,
                                              z0 + self.band + margin)
                    sea = top is None or top < self.sea_level - 0.5
                if sea and start is None:
                    start = c
                elif not sea and start is not None:
                    runs.append((start, c))
                    start = None
            rows.append(runs)
        bands = []
        r = 0
        while r < tiles:
            r1 = r + 1
            while r1 < tiles and rows[r1] == rows[r]:
                r1 += 1
            for (c0, c1) in rows[r]:
                bands.append({
                    "name": "Band%d" % len(bands), "tag": "WaterZone", "layer": 4,
                    "position": vec([-half + (c0 + c1) * self.band / 2, self.sea_level,
                                     -half + (r + r1) * self.band / 2]),
                    "components": [{"type": "BoxCollider", "mIsTrigger": True,
                                    "mSize": vec([(c1 - c0) * self.band, 5, (r1 - r) * self.band]),
                                    "mCenter": [0, 2.5, 0]}]})
            r = r1
        return bands

    def runway(self, spec, where):
        check_keys(spec, RUNWAY_KEYS, where)
        name = spec.get("name")
        center = vec2(spec.get("center"), where + ".center")
        heading = number(spec, "heading", where, default=0)
        length = number(spec, "length", where, positive=True)
        width = number(spec, "width", where, positive=True)
        top = number(spec, "top", where, default=0)
        # The strip must lie on the island, above the sea and over ground no higher than its top.
        for u in range(-10, 11):
            for v in (-1, 0, 1):
                off = yaw_rotate([v * width / 2, 0, u * length / 20], heading)
                x, z = center[0] + off[0], center[1] + off[2]
                h = self.terrain.height_at(x, z)
                if h > top - 0.01:
                    raise SceneError("%s: the ground at (%.0f, %.0f) is %.2f m, not below the runway's top %.2f" %
                                     (where, x, z, h, top))
                if h < self.sea_level:
                    raise SceneError("%s: the runway runs over the sea at (%.0f, %.0f)" % (where, x, z))
        pos = [center[0], top, center[1]]
        self.add_anchor(name, pos, heading, where)
        for suffix, along in (("Start", -length / 2 + RUNWAY_MARGIN), ("End", length / 2 - RUNWAY_MARGIN)):
            self.add_anchor(name + suffix, add(pos, yaw_rotate([0, START_HEIGHT, along], heading)),
                            heading if suffix == "Start" else (heading + 180) % 360, where)
        return {"name": name, "layer": 8, "position": vec([center[0], top - 0.5, center[1]]),
                "rotation": vec([0, heading, 0]),
                "components": [{"type": "BoxCollider", "mSize": vec([width, 1, length])}]}

    def carrier(self, spec, where):
        check_keys(spec, CARRIER_KEYS, where)
        name = spec.get("name")
        p = vec2(spec.get("position"), where + ".position")
        heading = number(spec, "heading", where, default=0)
        pos = [p[0], 0.0, p[1]]
        self.add_anchor(name, add(pos, [0, 18.0, 0]), heading, where)
        self.add_anchor(name + "Deck", add(pos, yaw_rotate([0, 18.0 + START_HEIGHT, -100], heading)), heading, where)
        self.add_anchor(name + "Approach", add(pos, yaw_rotate([0, 24, -180], heading)), heading, where)

        def box(n, at, size, layer=8, tag=None, trigger=False):
            entry = {"name": n}
            if tag:
                entry["tag"] = tag
            if layer is not None:
                entry["layer"] = layer
            entry["position"] = at
            collider = {"type": "BoxCollider"}
            if trigger:
                collider["mIsTrigger"] = True
            collider["mSize"] = size
            entry["components"] = [collider]
            return entry

        children = [box("Hull", [0, 8, 0], [26, 18, 240]), box("Deck", [0, 17.5, 0], [30, 1, 250])]
        children += [{"name": "ArrestorWire%d" % (i + 1), "position": [0, 18.05, -100 + 10 * i]} for i in range(4)]
        children.append(box("ArrestorZone", [0, 23, -75], [30, 10, 100], layer=None, tag="CarrierZone", trigger=True))
        children.append(box("Airspace", [0, 300, 0], [3000, 600, 3000], layer=None, tag="CarrierAirspace",
                            trigger=True))
        return {"name": name, "position": vec(pos), "rotation": vec([0, heading, 0]), "children": children}

    def placed(self, spec, where, mode, anchor):
        check_keys(spec, PLACED_KEYS, where)
        name, tmpl = spec.get("name"), spec.get("template")
        if not isinstance(name, str) or not name or not isinstance(tmpl, str) or not tmpl:
            raise SceneError("%s: needs a 'name' and a 'template'" % where)
        tmpl = tmpl.lstrip("@")
        if not os.path.exists(os.path.join(self.content, "resources", tmpl + ".json")):
            raise SceneError("%s: unknown template '%s'" % (where, tmpl))
        pos = self.place(spec.get("position"), where + ".position", mode=mode)
        heading = number(spec, "heading", where, default=0)
        if anchor:
            self.add_anchor(name, pos, heading, where)
        entry = {"name": name, "template": tmpl, "position": vec(pos), "rotation": vec([0, heading, 0])}
        fields = spec.get("fields", {})
        if fields:
            entry["components"] = [dict([("type", k)] + list(v.items())) for k, v in fields.items()]
        return entry

    content = content_dir_default()

    def scene(self):
        return {"objects": self.objects}

    def terrain_data(self):
        t = self.terrain
        return {"heightmapResolution": t.resolution, "size": vec([t.size, t.height, t.size]), "heights": t.samples}


_LOADED = {}


def load_world(path, content=None):
    """The world of that source, built once per run (every mission on it asks again)."""
    content = content or content_dir_default()
    key = (os.path.abspath(path), os.path.abspath(content), os.path.getmtime(path) if os.path.exists(path) else 0)
    if key not in _LOADED:
        World.content = content
        _LOADED[key] = World(path)
    return _LOADED[key]


def outputs(world, content):
    """The generated files of a world: {path: text}."""
    return {
        os.path.join(content, "scenes", world.name + ".json"): dumps(world.scene()),
        os.path.join(content, "resources", "Worlds", world.name + "Terrain.json"): dumps(world.terrain_data()),
    }


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description="Builds a region world scene from its source.")
    parser.add_argument("source")
    parser.add_argument("--content", default=content_dir_default())
    args = parser.parse_args(argv)
    try:
        world = load_world(args.source, args.content)
        for path, text in outputs(world, args.content).items():
            write_if_changed(path, text)
    except SceneError as e:
        print("make_region_world: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
