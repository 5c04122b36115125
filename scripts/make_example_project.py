#!/usr/bin/env python3
"""Builds the example project under examples/project/ (or the folder given as the first argument).

The project is a 320x240 composition of five photo layers over a dark background, 2 seconds at
10 frames per second:
  backdrop   a sky gradient filling the frame (Normal)
  rings      concentric rings, moving and turning (Multiply)
  sun        a soft disc, rising and growing (Screen)
  stripes    diagonal stripes, fading in and out (Overlay)
  group "badge": a checkerboard shown only through the alpha of the star above it, which is a
             track matte (AlphaMask); the group itself slides across the frame.
Every image is drawn here, with Python's zlib and struct only, so the project needs no files
from elsewhere. Run it again to rebuild the folder.
"""
import json
import math
import os
import struct
import sys
import zlib

W, H = 320, 240
FPS, DURATION = 10, 2.0


def png(path, width, height, pixel):
    """Writes an 8-bit RGBA PNG; pixel(x, y) -> (r, g, b, a) with y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def sky(x, y):
    t = y / (H - 1)
    return (30 + 200 * t, 60 + 90 * t, 160 - 60 * t, 255)


def rings(x, y):
    d = math.hypot(x - 80, y - 80)
    on = int(d / 10) % 2 == 0 and d < 78
    return (200, 90, 220, 255) if on else (255, 255, 255, 0 if d >= 78 else 255)


def sun(x, y):
    d = math.hypot(x - 64, y - 64) / 64
    a = max(0.0, 1.0 - d * d)
    return (255, 220, 120, 255 * a)


def stripes(x, y):
    on = ((x + y) // 12) % 2 == 0
    return (240, 240, 240, 255) if on else (20, 20, 20, 255)


def checker(x, y):
    on = ((x // 16) + (y // 16)) % 2 == 0
    return (250, 200, 40, 255) if on else (40, 160, 90, 255)


def star(x, y):
    cx, cy = 64, 64
    ang = math.atan2(y - cy, x - cx)
    r = math.hypot(x - cx, y - cy)
    edge = 40 + 22 * math.cos(5 * ang)
    return (255, 255, 255, 255 if r < edge else 0)


def vec(*v):
    keys = "xyzw"[:len(v)]
    return json.dumps(dict(zip(keys, v)), separators=(",", ":"))


def curve(keys):
    """Host curve JSON from [(time, [values...]), ...]; handles a third of the way to each side."""
    out = []
    for i, (t, v) in enumerate(keys):
        prev_t, prev_v = keys[i - 1] if i > 0 else (t, v)
        next_t, next_v = keys[i + 1] if i + 1 < len(keys) else (t, v)
        inc = [{"x": t - (t - prev_t) / 3, "y": c - (c - p) / 3} for c, p in zip(v, prev_v)]
        outc = [{"x": t + (next_t - t) / 3, "y": c + (n - c) / 3} for c, n in zip(v, next_v)]
        out.append({"time": t, "value": list(v), "inControlPoint": inc, "outControlPoint": outc})
    return json.dumps(out, separators=(",", ":"))


def param(name, value_type, value, keys=None):
    return {"name": name, "valueType": value_type, "value": value, "curve": curve(keys) if keys else ""}


def placement(translate, size, scale=(1, 1, 1), rotation=(0, 0, 0), opacity=1.0, blend=0,
              translate_keys=None, rotation_keys=None, scale_keys=None, opacity_keys=None):
    return [
        param("Translate", 101, vec(*translate), translate_keys),
        param("Rotation", 101, vec(*rotation), rotation_keys),
        param("Scale", 101, vec(*scale), scale_keys),
        param("Anchor", 100, vec(0.5, 0.5)),
        param("Size", 100, vec(*size)),
        param("Opacity", 0, repr(float(opacity)), opacity_keys),
        param("BlendMode", 2, str(blend)),
    ]


def entity(guid, kind, parameters, children=None):
    return {"guid": guid, "type": kind, "enable": True, "enable3D": False, "bind": None, "start": 0.0,
            "duration": DURATION, "parameters": parameters, "childEntities": children, "childEffects": None}


def group_parameters():
    # A group whose placement is the identity: size (1, 1), scale = the project size.
    return [param("Translate", 101, vec(0, 0, 0)), param("Rotation", 101, vec(0, 0, 0)),
            param("Scale", 101, vec(W, H, 1)), param("Anchor", 100, vec(0, 0)), param("Size", 100, vec(1, 1)),
            param("Opacity", 0, "1.0"), param("BlendMode", 2, "0")]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "examples", "project")
    out = os.path.abspath(out)
    for sub in ("assets", "layers"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
        for name in os.listdir(os.path.join(out, sub)):
            os.remove(os.path.join(out, sub, name))

    images = {"sky": (W, H, sky), "rings": (160, 160, rings), "sun": (128, 128, sun),
              "stripes": (W, H, stripes), "checker": (128, 128, checker), "star": (128, 128, star)}
    for name, (w, h, fn) in images.items():
        png(os.path.join(out, "assets", name + ".png"), w, h, fn)

    photos = {}

    def photo(guid, image, parameters):
        photos[guid] = {"parameters": parameters, "imagePath": "assets/%s.png" % image}
        return entity(guid, 1, parameters)

    backdrop = photo("photo-backdrop", "sky", placement((0, 0, 0), (W, H)))
    ring = photo("photo-rings", "rings", placement(
        (-100, 30, 0), (110, 110), blend=2,
        translate_keys=[(0.0, [-100, 30, 0]), (2.0, [80, -30, 0])],
        rotation_keys=[(0.0, [0, 0, 0]), (2.0, [0, 0, 180])]))
    sun_layer = photo("photo-sun", "sun", placement(
        (95, 60, 0), (96, 96), blend=1,
        translate_keys=[(0.0, [95, 70, 0]), (2.0, [95, -60, 0])],
        scale_keys=[(0.0, [0.6, 0.6, 1]), (1.0, [1.4, 1.4, 1]), (2.0, [1.0, 1.0, 1])]))
    stripe = photo("photo-stripes", "stripes", placement(
        (0, 0, 0), (W, H), opacity=0.4, blend=3,
        opacity_keys=[(0.0, [0.0]), (1.0, [0.6]), (2.0, [0.1])]))
    checker_layer = photo("photo-checker", "checker", placement((0, 0, 0), (96, 96)))
    star_matte = photo("photo-star-matte", "star", placement(
        (0, 0, 0), (96, 96), blend=1001,
        rotation_keys=[(0.0, [0, 0, 0]), (2.0, [0, 0, 72])]))
    # The badge group is placed like a layer: centred pivot, moving across the frame.
    badge_params = group_parameters()
    badge_params[0] = param("Translate", 101, vec(-110, -60, 0), [(0.0, [-110, -60, 0]), (2.0, [110, -60, 0])])
    badge_params[3] = param("Anchor", 100, vec(0.5, 0.5))
    badge = entity("group-badge", 0, badge_params, [checker_layer, star_matte])

    root = entity("root", 0, group_parameters(), [backdrop, ring, sun_layer, stripe, badge])
    project = {"projectSize": {"width": W, "height": H}, "renderSize": {"width": W, "height": H},
               "frameRate": FPS, "duration": DURATION,
               "backgroundColor": {"r": 0.08, "g": 0.08, "b": 0.12, "a": 1.0}, "root": root}
    with open(os.path.join(out, "project.json"), "w") as f:
        json.dump(project, f, indent=2)
        f.write("\n")
    for guid, data in photos.items():
        with open(os.path.join(out, "layers", guid + ".json"), "w") as f:
            json.dump(data, f, indent=2)
            f.write("\n")
    for guid, parameters in (("root", group_parameters()), ("group-badge", badge_params)):
        with open(os.path.join(out, "layers", guid + ".json"), "w") as f:
            json.dump({"parameters": parameters}, f, indent=2)
            f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
