#!/usr/bin/env python3
"""Builds a mission scene from its compact source.

    python3 tools/scenes/make_mission_scene.py content/source/missions/FreeFlight.json [-o OUT]
        [--content DIR] [--worlds DIR]

The source names its world; objects are placed at the world's anchors (read from the world's source,
content/source/worlds/<World>.json), built from the mission templates under content/resources/
(Missions/...), linked to the script by id, and completed by ring courses along a path, groups
scattered in an area, paths and event wiring. The output is the engine's scene file
content/scenes/<Scene>.json. docs/mission-scenes.md describes the format; tools/scenes/make_scenes.py
runs this for every mission source.

Faults in a source stop the generator with a message naming the file and the place in it and a
non-zero exit: unknown keys, templates and anchors, duplicate ids, links and event targets that name
no object, a play area outside the legal area.
"""
import copy
import math
import os
import random
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_region_world import load_world  # noqa: E402
from scene_json import (SceneError, add, check_keys, content_dir_default, dumps, look_rotation, read_json,  # noqa: E402
                        vec, vec3, write_if_changed, yaw_rotate)

SOURCE_KEYS = ["world", "script", "rig", "objects", "rings", "scatter", "paths", "events"]
SCRIPT_KEYS = ["type", "name", "fields", "links"]
RIG_KEYS = ["playArea", "legalArea", "cameras"]
AREA_KEYS = ["center", "size"]
PLACE_KEYS = ["at", "position", "offset", "ground"]
CAMERA_KEYS = PLACE_KEYS + ["rotation", "heading", "lookAt", "fields"]
OBJECT_KEYS = ["id", "name", "template", "tag", "layer", "active", "scale", "rotation", "heading", "lookAt",
               "fields", "classify", "children", "path"] + PLACE_KEYS
RING_KEYS = ["prefix", "count", "template", "path", "closed", "start", "digits", "name", "fields", "classify"]
SCATTER_KEYS = ["prefix", "count", "template", "area", "seed", "classify", "group", "spacing", "ground", "heading",
                "start", "digits", "fields"]
PATH_KEYS = ["points", "closed"]
EVENT_KEYS = ["object", "component", "event", "calls"]
CALL_KEYS = ["target", "component", "method", "arg"]

RIG_TEMPLATE = "Missions/Rig"
RING_TEMPLATE = "Missions/Ring"
ZONES = {"playArea": "PlayArea", "legalArea": "LegalArea"}

# The category bits of Classify, by name.
CLASSIFY = {
    "FRIENDLY": 1, "ENEMY": 2, "NEUTRAL": 4, "AIR": 8, "LAND": 16, "SEA": 32, "PRACTICE": 64, "COMBAT": 128,
    "RUNWAY": 4096, "AIRCRAFT": 8192, "GEN_TARGET": 16384, "BALLOON": 32768, "SHIP": 65536,
    "BUILDING": 131072, "CHECKPOINT": 262144, "ENDPOINT": 524288, "ZONE": 1048576, "WEAPON": 2097152,
    "UNDERWATER": 4194304, "ANIMAL": 8388608, "GROUP1": 16777216, "GROUP2": 33554432, "GROUP3": 67108864,
    "GROUP4": 134217728, "GROUP5": 268435456, "GROUP6": 536870912, "GROUP7": 1073741824,
}

PATTERN = re.compile(r"^(.*)\{(\d+)\.\.(\d+)\}(.*)$")
REFERENCE = re.compile(r"^#[^\s#]+$")


class Templates:
    """Reads templates as the loader builds them: a template's own component entries set fields on
    the first not yet matched component of their type of the template it starts from, or add one."""

    def __init__(self, content):
        self.content = content
        self.cache = {}

    def exists(self, path):
        return os.path.exists(os.path.join(self.content, "resources", path + ".json"))

    def components(self, path, where, chain=()):
        if path in self.cache:
            return self.cache[path]
        if path in chain:
            raise SceneError("%s: the template '%s' starts from itself" % (where, path))
        if not self.exists(path):
            raise SceneError("%s: unknown template '%s'" % (where, path))
        doc = read_json(os.path.join(self.content, "resources", path + ".json"), "template")
        entry = doc.get("object", {}) if isinstance(doc, dict) else {}
        comps = []
        if isinstance(entry.get("template"), str):
            comps = [(t, dict(f)) for (t, f) in self.components(entry["template"], where, chain + (path,))]
        matched = []
        for c in entry.get("components", []):
            t = c.get("type")
            hit = next((i for i, (ct, _) in enumerate(comps) if ct == t and i not in matched), None)
            fields = {k: v for k, v in c.items() if k != "type"}
            if hit is None:
                comps.append((t, fields))
                hit = len(comps) - 1
            else:
                comps[hit][1].update(fields)
            matched.append(hit)
        self.cache[path] = comps
        return comps

    def root_entry(self, path, where):
        if not self.exists(path):
            raise SceneError("%s: unknown template '%s'" % (where, path))
        doc = read_json(os.path.join(self.content, "resources", path + ".json"), "template")
        return doc.get("object", {})


def template_path(value, where):
    if not isinstance(value, str) or not value:
        raise SceneError("%s: 'template' must be a resource path such as \"Missions/Checkpoint\"" % where)
    return value[1:] if value.startswith("@") else value


def classify_bits(value, where):
    items = value if isinstance(value, list) else [value]
    bits = 0
    for item in items:
        if isinstance(item, bool):
            raise SceneError("%s: classify: %r is not a category" % (where, item))
        if isinstance(item, int):
            bits |= item
        elif isinstance(item, str) and item in CLASSIFY:
            bits |= CLASSIFY[item]
        else:
            raise SceneError("%s: classify: unknown category %r (known: %s)" % (where, item, ", ".join(CLASSIFY)))
    return bits


def expand(pattern, where):
    """A numbered pattern "Ring{01..44}" as its ids, or the single id."""
    m = PATTERN.match(pattern)
    if not m:
        return None
    first, last = int(m.group(2)), int(m.group(3))
    if last < first:
        raise SceneError("%s: the pattern '%s' counts down" % (where, pattern))
    width = len(m.group(2))
    return [m.group(1) + str(i).zfill(width) + m.group(4) for i in range(first, last + 1)]


def numbered(prefix, i, digits):
    return prefix + str(i).zfill(digits)


class Mission:
    def __init__(self, path, content, worlds):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.content = content
        self.templates = Templates(content)
        src = read_json(path)
        check_keys(src, SOURCE_KEYS, path)
        self.src = src
        world = src.get("world")
        if not isinstance(world, str) or not world:
            raise SceneError("%s: 'world' must name the region world, such as \"World01\"" % path)
        world_path = os.path.join(worlds, world + ".json")
        if not os.path.exists(world_path):
            raise SceneError("%s: unknown world '%s' (no %s)" % (path, world, world_path))
        self.world = load_world(world_path, content)
        self.ids = {}           # id -> output entry
        self.start_points = []  # ids of objects whose template is a start point, in order
        self.components = {}    # id -> [(type, fields)] of its template

    # ---- places ----

    def anchor(self, name, where):
        if name not in self.world.anchors:
            raise SceneError("%s: unknown anchor '%s' of %s (known: %s)" %
                             (where, name, self.world.name, ", ".join(sorted(self.world.anchors))))
        return self.world.anchors[name]

    def locate(self, spec, where):
        """A world position and the heading of the anchor it was taken from (or None)."""
        if isinstance(spec, str):
            a = self.anchor(spec, where)
            return list(a["position"]), a["heading"]
        if isinstance(spec, list):
            return vec3(spec, where), None
        if isinstance(spec, dict):
            check_keys(spec, PLACE_KEYS, where)
            return self.place(spec, where)
        raise SceneError("%s: expected an anchor name, [x, y, z] or {\"at\": ..., \"offset\": ...}" % where)

    def place(self, entry, where):
        """The world position given by the entry's "at", "position", "offset" and "ground"."""
        if "at" in entry and "position" in entry:
            raise SceneError("%s: give 'at' or 'position', not both" % where)
        heading = None
        if "at" in entry:
            pos, heading = self.locate(entry["at"], where + ".at")
        elif "position" in entry:
            pos = vec3(entry["position"], where + ".position")
        else:
            pos = [0.0, 0.0, 0.0]
        if "offset" in entry:
            off = vec3(entry["offset"], where + ".offset")
            pos = add(pos, yaw_rotate(off, heading or 0.0))
        if entry.get("ground"):
            pos[1] = self.world.ground(pos[0], pos[2]) + (vec3(entry["offset"], where)[1] if "offset" in entry else 0)
        return pos, heading

    def rotation(self, entry, pos, anchor_heading, where):
        given = [k for k in ("rotation", "heading", "lookAt") if k in entry]
        if len(given) > 1:
            raise SceneError("%s: give one of 'rotation', 'heading' and 'lookAt'" % where)
        if "rotation" in entry:
            return vec3(entry["rotation"], where + ".rotation")
        if "heading" in entry:
            h = entry["heading"]
            if isinstance(h, bool) or not isinstance(h, (int, float)):
                raise SceneError("%s: 'heading' must be a number of degrees" % where)
            return [0.0, float(h), 0.0]
        if "lookAt" in entry:
            target, _ = self.locate(entry["lookAt"], where + ".lookAt")
            return look_rotation(pos, target)
        if anchor_heading is not None:
            return [0.0, anchor_heading, 0.0]
        return None

    # ---- ids ----

    def claim(self, ident, entry, where):
        if not isinstance(ident, str) or not ident or ident.startswith("#") or any(c.isspace() for c in ident):
            raise SceneError("%s: 'id' must be a text without spaces and without a leading '#'" % where)
        if ident in self.ids:
            raise SceneError("%s: the id '%s' is used twice" % (where, ident))
        self.ids[ident] = entry

    # ---- objects ----

    def entry(self, ident, name, tmpl=None):
        e = {"name": name, "id": ident}
        if tmpl:
            e["template"] = tmpl
        return e

    def finish(self, e, comps, where, tag=None, layer=None, active=None, scale=None):
        """Puts the keys of an entry in the loader's order."""
        out = {k: e[k] for k in ("name", "id", "template") if k in e}
        if tag is not None:
            out["tag"] = tag
        if layer is not None:
            out["layer"] = layer
        if active is not None:
            if not isinstance(active, bool):
                raise SceneError("%s: 'active' must be true or false" % where)
            out["active"] = active
        for k in ("position", "rotation"):
            if k in e:
                out[k] = e[k]
        if scale is not None:
            out["scale"] = vec(vec3(scale, where + ".scale") if isinstance(scale, list) else [scale] * 3)
        if comps:
            out["components"] = [dict([("type", t)] + list(f.items())) for t, f in comps.items()]
        if "children" in e:
            out["children"] = e["children"]
        return out

    def component_fields(self, comps, tmpl_comps, fields, classify, where):
        if fields is not None:
            if not isinstance(fields, dict):
                raise SceneError("%s: 'fields' must be an object of component types and their fields" % where)
            for t, f in fields.items():
                if not isinstance(f, dict):
                    raise SceneError("%s: fields.%s must be an object of field values" % (where, t))
                comps.setdefault(t, {}).update(f)
        if classify is not None:
            base = next((f.get("mCats", 0) for (t, f) in tmpl_comps if t == "Classify"), 0)
            comps.setdefault("Classify", {})["mCats"] = base | classify_bits(classify, where)

    def build_object(self, spec, where, parent=None):
        check_keys(spec, OBJECT_KEYS, where)
        ident = spec.get("id")
        name = spec.get("name", ident)
        if not isinstance(name, str) or not name:
            raise SceneError("%s: 'name' must be a text" % where)
        tmpl = template_path(spec["template"], where) if "template" in spec else None
        tmpl_comps = self.templates.components(tmpl, where) if tmpl else []
        e = self.entry(ident, name, tmpl)
        self.claim(ident, e, where)
        self.components[ident] = tmpl_comps
        if any(t == "AircraftStartPoint" for (t, _) in tmpl_comps) and parent is None:
            self.start_points.append(ident)
        comps = {}
        pos, heading = self.place(spec, where)
        follow = None
        if "path" in spec:
            follow = self.follow_path(spec["path"], tmpl_comps, comps, where)
            if "at" not in spec and "position" not in spec:
                pos = list(follow[0])
        rot = self.rotation(spec, pos, heading, where)
        if rot is None and follow is not None and len(follow) > 1:
            rot = look_rotation(follow[0], follow[1])
            rot[0] = 0.0
        # Children give positions relative to their parent; "at" places them in the world.
        if rot is None:
            own_heading = 0.0
        else:
            own_heading = rot[1] if rot[0] == 0 and rot[2] == 0 else None
        world_pos = pos
        if parent is not None:
            ppos, pheading = parent
            if "at" in spec:
                if pheading is None:
                    raise SceneError("%s: a child placed 'at' an anchor needs a parent turned only about the up "
                                     "axis" % where)
                pos = yaw_rotate([pos[0] - ppos[0], pos[1] - ppos[1], pos[2] - ppos[2]], -pheading)
                if rot is not None:
                    rot = [rot[0], rot[1] - pheading, rot[2]]
            else:
                world_pos = add(ppos, yaw_rotate(pos, pheading or 0.0))
        world_heading = None
        if own_heading is not None and (parent is None or parent[1] is not None):
            world_heading = own_heading + (parent[1] if parent is not None else 0.0)
        if any(v != 0 for v in pos) or parent is None and ("at" in spec or "position" in spec or follow):
            e["position"] = vec(pos)
        if rot is not None and any(v != 0 for v in rot):
            e["rotation"] = vec([rot[0], rot[1] % 360.0, rot[2]])
        self.component_fields(comps, tmpl_comps, spec.get("fields"), spec.get("classify"), where)
        kids = spec.get("children")
        if kids is not None:
            if not isinstance(kids, list):
                raise SceneError("%s: 'children' must be a list of objects" % where)
            e["children"] = [self.build_object(k, "%s.children[%d]" % (where, i), (world_pos, world_heading))
                             for i, k in enumerate(kids)]
        out = self.finish(e, comps, where, spec.get("tag"), spec.get("layer"), spec.get("active"), spec.get("scale"))
        self.ids[ident] = out
        return out

    def follow_path(self, name, tmpl_comps, comps, where):
        paths = self.src.get("paths", {})
        if not isinstance(name, str) or name not in paths:
            raise SceneError("%s: unknown path %r" % (where, name))
        types = [t for (t, _) in tmpl_comps]
        if "Rider2" in types:
            comps.setdefault("Rider2", {})["mStartWpt"] = "#%s.W0" % name
        elif "AIController" in types:
            comps.setdefault("AIController", {})["wptList"] = "#%s" % name
        else:
            raise SceneError("%s: the template follows no path (it has neither Rider2 nor AIController)" % where)
        return self.path_points(name)

    def path_points(self, name):
        spec = self.src["paths"][name]
        where = "%s: paths.%s" % (self.path, name)
        check_keys(spec, PATH_KEYS, where)
        points = spec.get("points")
        if not isinstance(points, list) or len(points) < 2:
            raise SceneError("%s: 'points' must list at least two places" % where)
        return [self.locate(p, "%s.points[%d]" % (where, i))[0] for i, p in enumerate(points)]

    # ---- generated groups ----

    def build_paths(self):
        out = []
        paths = self.src.get("paths", {})
        if not isinstance(paths, dict):
            raise SceneError("%s: 'paths' must be an object of named paths" % self.path)
        for name in paths:
            where = "%s: paths.%s" % (self.path, name)
            points = self.path_points(name)
            closed = paths[name].get("closed", True)
            if closed and len(points) < 4:
                raise SceneError("%s: a closed path needs at least four points (its markers link into a loop)" %
                                 where)
            e = self.entry(name, name)
            self.claim(name, e, where)
            kids = []
            for i, p in enumerate(points):
                ident = "%s.W%d" % (name, i)
                w = {"name": "W%d" % i, "id": ident, "position": vec(p), "components": [{"type": "Waypoint"}]}
                if not closed and i + 1 < len(points):
                    w["components"][0]["mNext"] = "#%s.W%d" % (name, i + 1)
                self.claim(ident, w, where)
                kids.append(w)
            e["components"] = [{"type": "WaypointList", "mAutoLink": bool(closed)}]
            e["children"] = kids
            out.append(e)
        return out

    def numbered_spec(self, section, n, spec, keys):
        """The place, prefix and count of a numbered run (a ring course or a scattered group)."""
        where = "%s: %s[%d]" % (self.path, section, n)
        check_keys(spec, keys, where)
        prefix, count = spec.get("prefix"), spec.get("count")
        if not isinstance(prefix, str) or not prefix or not isinstance(count, int) or count < 1:
            raise SceneError("%s: needs a 'prefix' and a 'count' of at least 1" % where)
        return where, prefix, count

    def place_numbered(self, ident, tmpl, tmpl_comps, spec, where, position, rotation):
        """One member of a numbered run, at its place, with the run's fields and group bits."""
        e = self.entry(ident, ident, tmpl)
        self.claim(ident, e, where)
        self.components[ident] = tmpl_comps
        e["position"] = vec(position)
        if rotation is not None:
            e["rotation"] = vec(rotation)
        comps = {}
        self.component_fields(comps, tmpl_comps, spec.get("fields"), spec.get("classify"), where)
        out_e = self.finish(e, comps, where)
        self.ids[ident] = out_e
        return out_e

    def build_rings(self):
        out = []
        for n, spec in enumerate(self.src.get("rings", [])):
            where, prefix, count = self.numbered_spec("rings", n, spec, RING_KEYS)
            tmpl = template_path(spec.get("template", RING_TEMPLATE), where)
            tmpl_comps = self.templates.components(tmpl, where)
            raw = spec.get("path")
            if not isinstance(raw, list) or len(raw) < 2:
                raise SceneError("%s: 'path' must list at least two places" % where)
            points = [self.locate(p, "%s.path[%d]" % (where, i))[0] for i, p in enumerate(raw)]
            closed = spec.get("closed", False)
            if closed:
                points = points + [points[0]]
            lengths = [math.dist(points[i], points[i + 1]) for i in range(len(points) - 1)]
            total = sum(lengths)
            if total <= 0:
                raise SceneError("%s: the path has no length" % where)
            start = spec.get("start", 1)
            digits = spec.get("digits", max(2, len(str(start + count - 1))))
            parent_name = spec.get("name", prefix + "Course")
            parent = self.entry(parent_name, parent_name)
            self.claim(parent_name, parent, where)
            kids = []
            for i in range(count):
                s = 0.0 if count == 1 else total * i / (count if closed else count - 1)
                seg = 0
                while seg < len(lengths) - 1 and s > lengths[seg]:
                    s -= lengths[seg]
                    seg += 1
                a, b = points[seg], points[seg + 1]
                t = min(1.0, s / lengths[seg]) if lengths[seg] > 0 else 0.0
                pos = [a[k] + (b[k] - a[k]) * t for k in range(3)]
                rot = look_rotation(a, b)
                ident = numbered(prefix, start + i, digits)
                kids.append(self.place_numbered(ident, tmpl, tmpl_comps, spec, where, pos, rot))
            parent["children"] = kids
            out.append(parent)
        return out

    def build_scatter(self):
        out = []
        for n, spec in enumerate(self.src.get("scatter", [])):
            where, prefix, count = self.numbered_spec("scatter", n, spec, SCATTER_KEYS)
            if "template" not in spec:
                raise SceneError("%s: needs a 'template'" % where)
            tmpl = template_path(spec["template"], where)
            tmpl_comps = self.templates.components(tmpl, where)
            seed = spec.get("seed")
            if not isinstance(seed, int) or isinstance(seed, bool):
                raise SceneError("%s: needs a whole-number 'seed' (the same seed gives the same places)" % where)
            area = spec.get("area")
            check_keys(area, AREA_KEYS, where + ".area")
            center, _ = self.locate(area.get("center"), where + ".area.center")
            size = vec3(area.get("size"), where + ".area.size")
            spacing = float(spec.get("spacing", 0))
            rng = random.Random(seed)
            start = spec.get("start", 1)
            digits = spec.get("digits", max(2, len(str(start + count - 1))))
            group = spec.get("group", prefix + "Group")
            parent = self.entry(group, group)
            self.claim(group, parent, where)
            kids, placed = [], []
            for i in range(count):
                for _ in range(200):
                    p = [center[k] + (rng.random() - 0.5) * size[k] for k in range(3)]
                    if spec.get("ground"):
                        g = self.world.terrain.height_at(p[0], p[2])
                        if g < self.world.sea_level:
                            continue
                        p[1] = g
                    if all(math.dist(p, q) >= spacing for q in placed):
                        break
                else:
                    raise SceneError("%s: found no place for %s %d at a spacing of %g in the area" %
                                     (where, prefix, i + 1, spacing))
                placed.append(p)
                heading = spec.get("heading", "random")
                h = rng.random() * 360.0 if heading == "random" else float(heading)
                ident = numbered(prefix, start + i, digits)
                rot = [0, h, 0] if h else None
                kids.append(self.place_numbered(ident, tmpl, tmpl_comps, spec, where, p, rot))
            parent["children"] = kids
            out.append(parent)
        return out

    # ---- the rig ----

    def build_rig(self):
        spec = self.src.get("rig", {})
        where = "%s: rig" % self.path
        check_keys(spec, RIG_KEYS, where)
        root = self.templates.root_entry(RIG_TEMPLATE, where)
        areas = {}
        for key, zone in ZONES.items():
            a = spec.get(key)
            if a is None:
                areas[zone] = copy.deepcopy(self.world.areas[zone])
                continue
            check_keys(a, AREA_KEYS, "%s.%s" % (where, key))
            c, _ = self.locate(a.get("center"), "%s.%s.center" % (where, key))
            areas[zone] = {"center": c, "size": vec3(a.get("size"), "%s.%s.size" % (where, key))}
        play, legal = areas["PlayArea"], areas["LegalArea"]
        for k in range(3):
            if (play["center"][k] - play["size"][k] / 2 < legal["center"][k] - legal["size"][k] / 2 or
                    play["center"][k] + play["size"][k] / 2 > legal["center"][k] + legal["size"][k] / 2):
                raise SceneError("%s: the play area reaches outside the legal area" % where)
        cameras = spec.get("cameras", {})
        known = [c.get("name") for c in root.get("children", [])]
        for name in cameras:
            if name not in known or name in ZONES.values():
                raise SceneError("%s.cameras: unknown rig camera '%s' (known: %s)" %
                                 (where, name, ", ".join(n for n in known if n not in ZONES.values())))
        kids = []
        for child in root.get("children", []):
            e = copy.deepcopy(child)
            name = e["name"]
            out = {"name": name, "id": name}
            out.update({k: v for k, v in e.items() if k != "name"})
            if name in areas:
                out["position"] = vec(areas[name]["center"])
                for c in out.get("components", []):
                    if c.get("type") == "BoxCollider":
                        c["mSize"] = vec(areas[name]["size"])
            elif name in cameras:
                cw = "%s.cameras.%s" % (where, name)
                cs = cameras[name]
                check_keys(cs, CAMERA_KEYS, cw)
                pos, heading = self.place(cs, cw)
                out["position"] = vec(pos)
                rot = self.rotation(cs, pos, heading, cw)
                if rot is not None:
                    out["rotation"] = vec([rot[0], rot[1] % 360.0, rot[2]])
                else:
                    out.pop("rotation", None)
                for t, f in cs.get("fields", {}).items():
                    hit = next((c for c in out.setdefault("components", []) if c.get("type") == t), None)
                    if hit is None:
                        out["components"].append(dict([("type", t)] + list(f.items())))
                    else:
                        hit.update(f)
            # Keys in the loader's order.
            ordered = {k: out[k] for k in ("name", "id", "template", "tag", "layer", "active", "position",
                                           "rotation", "scale", "components", "children") if k in out}
            self.claim(name, ordered, where)
            kids.append(ordered)
        return {"name": root.get("name", "MissionRig"), "children": kids}

    # ---- the script, links and events ----

    def link(self, value, where):
        if value is None:
            return None
        if isinstance(value, str):
            ids = expand(value, where)
            if ids is None:
                return self.ref(value, where)
            return [self.ref(i, where) for i in ids]
        if isinstance(value, list):
            out = []
            for i, v in enumerate(value):
                if not isinstance(v, str):
                    raise SceneError("%s[%d]: a link names an object id" % (where, i))
                ids = expand(v, where)
                out += [self.ref(x, where) for x in (ids if ids is not None else [v])]
            return out
        raise SceneError("%s: a link is an id, a numbered pattern such as \"Ring{01..44}\", a list of them or "
                         "null" % where)

    def ref(self, ident, where):
        if ident not in self.ids:
            raise SceneError("%s: the link '%s' names no object of the scene" % (where, ident))
        return "#" + ident

    def build_script(self):
        spec = self.src.get("script")
        where = "%s: script" % self.path
        check_keys(spec, SCRIPT_KEYS, where)
        kind = spec.get("type")
        if not isinstance(kind, str) or not kind:
            raise SceneError("%s: 'type' must name the script component, such as \"MissionFreeFlight\"" % where)
        name = spec.get("name", self.name)
        fields = {}
        for k, v in spec.get("fields", {}).items():
            fields[k] = v
        links = spec.get("links", {})
        if not isinstance(links, dict):
            raise SceneError("%s.links: expected an object of field names and ids" % where)
        if "mStartPoints" not in links:
            if not self.start_points:
                raise SceneError("%s: the scene has no start point (every mission needs one)" % self.path)
            fields["mStartPoints"] = ["#" + i for i in self.start_points]
        for k, v in links.items():
            resolved = self.link(v, "%s.links.%s" % (where, k))
            fields[k] = resolved if k != "mStartPoints" or isinstance(resolved, list) else [resolved]
        e = {"name": name, "id": name, "components": [dict([("type", kind)] + list(fields.items()))]}
        self.claim(name, e, where)
        return e

    def wire_events(self):
        for n, spec in enumerate(self.src.get("events", [])):
            where = "%s: events[%d]" % (self.path, n)
            check_keys(spec, EVENT_KEYS, where)
            ident, kind, event = spec.get("object"), spec.get("component"), spec.get("event")
            if ident not in self.ids:
                raise SceneError("%s: the object '%s' is not in the scene" % (where, ident))
            if not isinstance(kind, str) or not isinstance(event, str):
                raise SceneError("%s: needs the 'component' and the 'event' field" % where)
            tmpl_fields = next((f for (t, f) in self.components.get(ident, []) if t == kind), None)
            if tmpl_fields is not None and tmpl_fields.get(event):
                raise SceneError("%s: the template of '%s' already binds %s.%s; wire another event" %
                                 (where, ident, kind, event))
            calls = []
            for i, call in enumerate(spec.get("calls", [])):
                cw = "%s.calls[%d]" % (where, i)
                check_keys(call, CALL_KEYS, cw)
                c = {"target": self.ref(call.get("target"), cw)}
                if "component" in call:
                    c["component"] = call["component"]
                if not isinstance(call.get("method"), str):
                    raise SceneError("%s: needs a 'method'" % cw)
                c["method"] = call["method"]
                if "arg" in call:
                    arg = call["arg"]
                    if isinstance(arg, dict):
                        check_keys(arg, ["object"], cw + ".arg")
                        arg = {"object": self.ref(arg.get("object"), cw + ".arg")}
                    c["arg"] = arg
                calls.append(c)
            entry = self.ids[ident]
            comps = entry.setdefault("components", [])
            hit = next((c for c in comps if c.get("type") == kind), None)
            if hit is None:
                hit = {"type": kind}
                comps.append(hit)
            hit[event] = calls

    def check_references(self, value, where):
        if isinstance(value, dict):
            for k, v in value.items():
                self.check_references(v, where)
        elif isinstance(value, list):
            for v in value:
                self.check_references(v, where)
        elif isinstance(value, str) and REFERENCE.match(value) and value[1:] not in self.ids:
            raise SceneError("%s: the reference '%s' names no object of the scene" % (where, value))

    def build(self):
        rig = self.build_rig()
        paths = self.build_paths()
        objects = []
        raw = self.src.get("objects", [])
        if not isinstance(raw, list):
            raise SceneError("%s: 'objects' must be a list" % self.path)
        for i, spec in enumerate(raw):
            objects.append(self.build_object(spec, "%s: objects[%d]" % (self.path, i)))
        rings = self.build_rings()
        scatter = self.build_scatter()
        script = self.build_script()
        self.wire_events()
        scene = {"objects": [script, rig] + paths + objects + rings + scatter}
        self.check_references(scene, self.path)
        return scene


def build_mission(path, content=None, worlds=None):
    content = content or content_dir_default()
    worlds = worlds or os.path.join(content, "source", "worlds")
    return Mission(path, content, worlds).build()


def main(argv):
    import argparse
    parser = argparse.ArgumentParser(description="Builds a mission scene from its source.")
    parser.add_argument("source")
    parser.add_argument("-o", "--out", help="output file (default: content/scenes/<Scene>.json)")
    parser.add_argument("--content", default=content_dir_default())
    parser.add_argument("--worlds", help="folder of the world sources (default: <content>/source/worlds)")
    args = parser.parse_args(argv)
    try:
        scene = build_mission(args.source, args.content, args.worlds)
        name = os.path.splitext(os.path.basename(args.source))[0]
        write_if_changed(args.out or os.path.join(args.content, "scenes", name + ".json"), dumps(scene))
    except SceneError as e:
        print("make_mission_scene: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
