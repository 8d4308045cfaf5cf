"""Shared pieces of the scene generators: errors, reading sources, number and vector helpers and the
stable JSON writer.

Generated files must come out byte for byte the same from the same sources, so that a test can tell
a stale file from a fresh one: keys are written in the order the generator builds them, computed
numbers are rounded to a fixed number of decimals (whole values written without a fraction), lists
of plain values go on one line and everything else on its own lines with one space of indent.
"""
import json
import math
import os


class SceneError(Exception):
    """A fault in a source: the generator stops with this message and a non-zero exit."""


def read_json(path, what="source"):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise SceneError("%s: no such %s file" % (path, what)) from None
    except json.JSONDecodeError as e:
        raise SceneError("%s: not valid JSON (line %d, column %d: %s)" % (path, e.lineno, e.colno, e.msg)) from None


def check_keys(entry, allowed, where):
    if not isinstance(entry, dict):
        raise SceneError("%s: expected an object" % where)
    for key in entry:
        if key not in allowed:
            raise SceneError("%s: unknown key '%s' (known: %s)" % (where, key, ", ".join(allowed)))


def num(value, decimals=3):
    """A computed number rounded for output; whole values become integers."""
    v = round(float(value), decimals)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


def vec(values, decimals=3):
    return [num(v, decimals) for v in values]


def vec3(value, where):
    if (not isinstance(value, list) or len(value) != 3 or
            not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
        raise SceneError("%s: expected three numbers [x, y, z]" % where)
    return [float(v) for v in value]


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def yaw_rotate(v, heading):
    """v turned about the up axis by heading degrees (0 looks along +z, 90 along +x)."""
    r = math.radians(heading)
    c, s = math.cos(r), math.sin(r)
    return [v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c]


def look_rotation(frm, to):
    """Euler degrees [pitch, heading, 0] of a view from frm towards to (positive pitch looks down)."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    flat = math.hypot(dx, dz)
    if flat < 1e-6 and abs(dy) < 1e-6:
        return [0.0, 0.0, 0.0]
    heading = math.degrees(math.atan2(dx, dz)) % 360.0
    pitch = math.degrees(math.atan2(-dy, flat))
    return [pitch, heading, 0.0]


def _scalar(v):
    return v is None or isinstance(v, (bool, int, float, str))


def _dump(value, indent, out):
    pad = " " * indent
    if isinstance(value, dict):
        if not value:
            out.append("{}")
            return
        out.append("{\n")
        items = list(value.items())
        for i, (k, v) in enumerate(items):
            out.append(pad + " " + json.dumps(k, ensure_ascii=False) + ": ")
            _dump(v, indent + 1, out)
            out.append(",\n" if i + 1 < len(items) else "\n")
        out.append(pad + "}")
    elif isinstance(value, list):
        if all(_scalar(v) for v in value):
            out.append("[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]")
            return
        out.append("[\n")
        for i, v in enumerate(value):
            out.append(pad + " ")
            _dump(v, indent + 1, out)
            out.append(",\n" if i + 1 < len(value) else "\n")
        out.append(pad + "]")
    elif isinstance(value, float) and not math.isfinite(value):
        raise SceneError("a number is not finite")
    else:
        out.append(json.dumps(value, ensure_ascii=False))


def dumps(value):
    out = []
    _dump(value, 0, out)
    out.append("\n")
    return "".join(out)


def write_if_changed(path, text):
    """Writes text to path unless the file already holds it; returns whether it wrote."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def content_dir_default():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "content"))
