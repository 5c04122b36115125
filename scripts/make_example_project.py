#!/usr/bin/env python3
"""Builds the example project under examples/project/ (or the folder given as the first argument).

The project is a 320x240 composition over a dark background, 2 seconds at 10 frames per second,
drawn bottom to top:
  backdrop   a sky gradient filling the frame (Normal)
  tiled      a small star repeated over the whole frame by a motion-tile child effect (tiles two
             and a half star widths apart, every other row shifted by half the spacing), sliding
             sideways with a shutter angle of 180 degrees, so the tiles are drawn motion-blurred
  rings      concentric rings, moving and turning (Multiply), with a shutter angle of 180 degrees,
             so it is drawn with layer motion blur along its path
  sun        a soft disc, rising and growing (Screen)
  stripes    diagonal stripes, fading in and out (Overlay)
  group "badge": a checkerboard shown only through the alpha of the star above it, which is a
             track matte (AlphaMask); the group itself slides across the frame.
  video      assets/clip.mp4 (a synthetic clip: a moving block over a colour per frame) in the
             lower left corner; the clip is made by the engine's tool orvik_make_clip when it is
             missing and the tool is built (build/bin/orvik_make_clip, or the path in
             $ORVIK_MAKE_CLIP)
  group "stage3d": a camera layer (active, slowly moving sideways) and three 3D photo layers: two
             cards turned by +-35 degrees about the vertical axis through the same centre, so they
             cut through each other and each hides part of the other, and a plate lying behind
             them; then a run of two particle layers (type 106): a burst of sparks (the style
             image assets/spark.png drawn here) behind the cards, falling under gravity and
             turning from yellow through orange to a fading red over their life, so the cards
             hide the sparks where they cover them; and a cone emitting glowing embers
             (assets/ember.png) upwards without pause, drawn with additive blending
  fx         a photo layer (the red card) carrying an effect package of two tracks: the built-in
             multiply 2_11_0 of the image with itself at 60 % (darker, richer colours), then the
             built-in opacity effect 2_6_0, whose "_Opacity" is keyframed from 0.15 to 1 through
             the package entity's parameter "_Opacity:fx-opacity", so the card fades in
  blur       a photo layer (the checkerboard) carrying an effect package of two tracks: the
             Gaussian blur 4_0_3, whose 0..200 slider "_Intensity" is keyframed from 0 to 150
             through the package entity's parameter "_Intensity:blur-gauss", so the checkerboard
             starts sharp and grows soft, then the zoom streaks 4_11_2 about the layer's centre
  tunnel     a photo layer (the stripes) carrying an effect package of two tracks: the directional
             blur 4_135_6 along 30 degrees, then the dot tunnel 4_29_0 laid over it with the blend
             mode 20, whose "_Speed" is keyframed from 0.5 to 3 through the package entity's
             parameter "_Speed:tunnel-dots", so the dots rush faster and faster
  glow       a photo layer (the gold star) carrying an effect package of two tracks: the dual Kawase
             blur 4_6_5, whose 0..200 "_Intensity" is keyframed from 0 to 100 through the package
             entity's parameter "_Intensity:glow-blur", then the deep glow 3_27_4 with its defaults
             laid over the blurred star
  grade      a photo layer (a field of soft pebbles) carrying an effect package of two tracks: the
             gamma exposure 3_22_1, whose "_Intensity" (in stops) is keyframed from -1 to 1.5
             through the package entity's parameter "_Intensity:grade-exposure" with an offset of
             0.02 and a gamma correction of 1.2, then the high-pass 3_23_0 with its defaults, which
             sharpens the graded pebbles
  colorist   a photo layer (a meadow under a sky) through the colorist 3_81_0: exposure 0.25,
             highlights 0.5, vividness 0.6 and a vignette of 0.8, its "_Exposure" keyframed from
             -0.5 to 0.25 through the package entity's parameter "_Exposure:colorist-grade"
  bricks     a photo layer (the meadow) through the brick mosaic 3_2103_0 with the brick set of
             the engine's resources (lookup "ET_R505_Mosaic_LG_lut.png", style pictures
             "ET_R505_Mosaic_LG_tex1.jpg" and "ET_R505_Mosaic_LG_tex2.jpg", loaded by name from
             the effect resource folder), cell size 0.4
  warp       a photo layer (the gold star) through three tracks: the magnify transform 1_1_4
             turning it by 20 degrees and scaling it by 1.3, which grows the layer's canvas so the
             turned star is not cut off, the wave warp 1_6_6 (sine, height 30, width 0.6) rippling
             it over time, and the dilation 1_7_5 (0.15, radius 4, three iterations) thickening it
  outline    a photo layer (the gold star) outlined outward by the stroke 4_13_3 in light blue,
             width 20, its outer edge fading; the canvas grows to hold the outline
  soft       a photo layer (the pebbles) through the edge softness 4_5_0: sharp inside a circle
             centred left of and above the middle (0.35, 0.4), blurring outside it
  shine      a photo layer (the sun) through two tracks: the glow 3_75_3, whose bright parts
             (above 0.5) are blurred and added over the disc (its default blend mode 20), then the
             RGB split 3_40_0 at strength 0.1 along 30 degrees (green in place, red and blue
             shifted apart in the normal look), which grows the layer's canvas by 1.2 so the
             shifted channels are not cut off
  channels   a photo layer (the rings) through the channel blur 4_133_4 with a radius per channel:
             red sharp (0), green 100, blue 200, alpha sharp, in both directions
  split      a photo layer (the meadow) through the split blur 4_21_0 (three bands, sine motion,
             intensity 0.2, blur 20), whose "_Speed" is keyframed from 0.5 to 4 through the
             package entity's parameter "_Speed:split-blur", so its pattern moves faster and faster
  rays       a photo layer (the gold star) through the edge rays 3_18_3 with their defaults: the
             star's edges found by the Scharr child 4_75_0, thickened, blurred and laid over it as
             a yellow glow
  spectral   a photo layer (the rings) coloured by the spectral map 3_19_1 (red, green and blue
             stops by brightness, half mixed with the photo), its "_Speed" keyframed from 0.2 to 2
             through the package entity's parameter "_Speed:spectral-map", so the colours cycle
             faster and faster without jumping
  shake      a photo layer (the blue card) with a transform-effect child (type 104) that draws
             nothing and moves its host every frame: the noise wiggle 1_13_3 (0.05 along 45
             degrees, frequency 3) and the swing rotation 1_31_0 (between -15 and 15 degrees, once
             a second)
  saber      a photo layer (the gold star) through two tracks: the charged edge 3_30_4 (a white
             core line along the star's outline, pushed out by "_Distance" 2 and thickened by
             "_Size" 2, a blue glow around it, both bent by the fractal noise of the noise picture
             "ET_Noise_S4d.png" moving at speed 2; the star shown under it), then the glow scan
             3_41_1 (a band of "_Range" 0.2), whose "_Speed" is keyframed from 0.3 to 1.5 through
             the package entity's parameter "_Speed:saber-scan", so the band sweeps faster and faster
  wheel      a photo layer (the meadow) through two tracks: the colour wheel 3_51_1 (its lookup
             table built on worker threads; warm midtones: red lifted by "_Midtone_R" 0.3, blue
             lowered by "_Midtone_B" -0.3, the default shadows and highlights), then the gradient
             ramp 3_6_4 (top to bottom from transparent black to white) half mixed with the graded
             photo ("_Opacity" 0.5)
  pinned     a photo layer (the checker) through two tracks: the corner pin 1_34_3 (its four
             corners moved inwards unevenly, so the checker leans back in perspective, solved as a
             homography every frame), then the water reflection 1_51_2 (the lower 30 % of the
             layer becomes a mirrored strip rippled by turbulence of "_Scale" 10 and a noise
             scrolling at "_Speed" 0.2, its bottom edge widened by "_Stretch" 0.2)
  hexrings   a photo layer (a deep blue plate) through the polygon repeat 5_27_1: light blue
             hexagon outlines ("_Amount" 6, thickness 0.3, density 8) moving outward from the
             centre at "_Speed" 0.6 and glowing as they go; at time 0 no ring has left the centre
  lit        a photo layer (the blue card, turned by 12 degrees) over the rings, through two
             tracks: the drop shadow 5_8_3 (135 degrees, so down and to the right, distance 0.12,
             black at 0.8, softened by its Gaussian blur child and turning with the card; the
             canvas grows to hold it), then the shine 5_9_3, whose rays run from the card's bright
             border (above the threshold 0.5) away from a light in its upper left, in three colours
  rough      a photo layer (the red card inset in a transparent margin, turned by -8 degrees)
             through two tracks: the vignette 5_32_1 ("_Amount" -3, midpoint 30, feather 40: the
             card darkens towards its corners, its centre kept), then the roughened edges 5_60_4
             (its outline eaten by fractal noise, border 6, scale 0.5, the cut moving at speed 1)
  led        a photo layer (the meadow) through the LED lamp grid 5_24_0 ("_Scale" 6): round
             lamps in the picture's colours, glowing through its deep glow child, their brightness
             changing over time with the noise picture ET_Noise256.png
  flare      a photo layer (dusk) carrying a lens flare, one track of three effects: the light
             source 10_3_1 (laid over the picture by its compositing child, "_Mode" 0), iris ghosts 10_1_1 along
             the light axis and halo rays 10_2_0 round the light point, both screened over it
             ("_Mode" 22); the editor's handle points hidden ("_ShowPoint" 0)
  raycard    a photo layer (the meadow) shown as a card turned in space by the 3D ray 8_0_0, on a
             canvas grown by half; its "_Rotation" about the vertical axis keyframed from 0 to 40
             degrees, so the card turns away as the clip runs
  bricks3d   a photo layer (the green card) cut into 16 x 16 bricks by the broken brick 8_3_0:
             they fly in from scattered places, growing and swinging onto their places during the
             first second ("_Style" 0, "_Speed" 1), then the picture stays assembled
  bumped     a photo layer (pebbles) through one track of two effects: the light bands 6_22_0
             added over the picture ("_BlendMode" 20), then the bump map 6_29_0 embossing it with
             the dimples of ET_bumpmap_b.png ("_Number" 5), lit from the upper right
  glitched   a photo layer (the meadow) through one track of two composite looks: the RGB glitch
             9_11_1 (the picture shifted by an animated blocky fractal-noise map, "_Intensity"
             200 x 100 at a 1080-pixel short side, noise "_Scale" 0.3, and its colour channels
             split by 0.3 where the noise passes the threshold), then the dark glow 9_1_0 (the
             parts darker than its threshold keyed, blurred into a yellow glow and multiplied onto
             the picture at 0.7)
  title      a text layer "Orvik" with an emoji, in DejaVu Sans with an outline, a drop shadow and
             a four-corner colour gradient, sliding sideways with a shutter angle of 180 degrees,
             so it is drawn by the text engine's motion-blur pass
  caption    a text layer carrying an effect package with the built-in opacity effect 2_6_0,
             whose "_Opacity" is keyframed from 0.2 to 1, so the caption fades in
  shape      a vector-shape layer drawing assets/star-shape.svg (written here: a five-pointed star
             whose last edge is an elliptical arc and one of whose edges is a relative "c" run of
             two cubic curves) in gold, sliding sideways with a shutter angle of 180 degrees, so
             the shape is drawn with layer motion blur
  tiles      a text layer "ab" at scale 2 carrying a motion-tile child effect: a scaled-up layer
             with one motion tile and no shutter angle, so its tiles are drawn as vector tiles
  adjust     an adjustment layer at 80 % opacity over everything below; it has no child effects,
             so it blends the composite back over itself unchanged
The shape file is written here as SVG text. Every image is drawn here, with Python's zlib and struct only, so the project needs no files
from elsewhere but the clip, which the tool writes, and the font: DejaVu Sans is copied into
assets/ from the install folder of the package fonts-dejavu-core (found through dpkg, else under
/usr/share/fonts). The two emoji pictures of assets/emoji/ are drawn here too, each file named by
its emoji text. Run it again to rebuild the folder; an existing assets/clip.mp4 is kept.

assets/luts/ holds a visible look for each lookup adjustment (3_2201_0 to 3_2206_0), each the look
at amount +1 as a 512x512 lookup image in the layout of resources/CubeFile/lut64_org.png (see
adjustment_luts below); no layer uses them yet.
"""
import colorsys
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

W, H = 320, 240
FPS, DURATION = 10, 2.0
CLIP = "clip.mp4"
CLIP_W, CLIP_H = 160, 96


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


def lut_pixel(look):
    """pixel(x, y) of the 512x512 lookup image of look((r, g, b)) -> (r, g, b), channels 0..1.

    The layout of resources/CubeFile/lut64_org.png: 8 x 8 tiles of 64 x 64 texels; seen top row
    first, the tile in tile row ty and column tx holds blue level 8 * ty + tx of 63; inside a tile
    red grows to the right and green downward, level i of 63 at texel i.
    """
    def pixel(x, y):
        colour = ((x % 64) / 63.0, (y % 64) / 63.0, (8 * (y // 64) + x // 64) / 63.0)
        return tuple(255.0 * max(0.0, min(1.0, c)) for c in look(colour)) + (255,)
    return pixel


def shift_hue(c, turns):
    h, s, v = colorsys.rgb_to_hsv(*c)
    return colorsys.hsv_to_rgb((h + turns) % 1.0, s, v)


def scale_saturation(c, factor):
    h, l, s = colorsys.rgb_to_hls(*c)
    return colorsys.hls_to_rgb(h, l, min(1.0, s * factor))


def raise_lightness(c, share):
    h, l, s = colorsys.rgb_to_hls(*c)
    return colorsys.hls_to_rgb(h, l + share * (1.0 - l), s)


def adjustment_luts():
    """The looks of the lookup adjustments at amount +1, by file name (assets/luts/<name>.png)."""
    return {
        # 3_2202_0 brightness: a gamma lift, c^0.7
        "brightness": lambda c: tuple(v ** 0.7 for v in c),
        # 3_2203_0 contrast: the S-curve 3c^2 - 2c^3 on every channel
        "contrast": lambda c: tuple(v * v * (3.0 - 2.0 * v) for v in c),
        # 3_2204_0 highlights and shadows: shadows lifted, highlights held back, c + 0.6c(1-c)(1-2c)
        "highlights-shadows": lambda c: tuple(v + 0.6 * v * (1.0 - v) * (1.0 - 2.0 * v) for v in c),
        # 3_2205_0 hue: every hue turned by 30 degrees
        "hue": lambda c: shift_hue(c, 1.0 / 12.0),
        # 3_2206_0 colour temperature: warmer, red up 12 %, blue down 15 %
        "white-balance": lambda c: (c[0] * 1.12, c[1] * 1.02, c[2] * 0.85),
        # 3_2201_0: the hue look (hues turned by 45 degrees), the saturation look (saturation
        # times 1.6) and the lightness look (lightness a third of the way to white)
        "hsl-hue": lambda c: shift_hue(c, 1.0 / 8.0),
        "hsl-saturation": lambda c: scale_saturation(c, 1.6),
        "hsl-lightness": lambda c: raise_lightness(c, 1.0 / 3.0),
    }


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


def pebbles(x, y):
    # Soft blobs of four colours on a 32-texel lattice, each shaded towards its rim.
    cx, cy = (x // 32) * 32 + 16, (y // 32) * 32 + 16
    d = math.hypot(x - cx, y - cy) / 16
    k = ((x // 32) * 3 + (y // 32)) % 4
    base = ((180, 120, 90), (110, 150, 200), (200, 190, 120), (120, 170, 120))[k]
    shade = max(0.25, 1.0 - 0.75 * d * d)
    return (base[0] * shade, base[1] * shade, base[2] * shade, 255)


def meadow(x, y):
    # A blue sky over green hills with a row of red and yellow flowers.
    horizon = 70 + 8 * math.sin(x / 14.0)
    if y < horizon:
        t = y / horizon
        return (90 + 80 * t, 150 + 60 * t, 235, 255)
    fx, fy = x % 16 - 8, y - 96
    if fy * fy + fx * fx < 16:
        return (230, 60, 50, 255) if (x // 16) % 2 == 0 else (245, 210, 40, 255)
    t = (y - horizon) / (128 - horizon)
    return (60 + 40 * t, 150 - 50 * t, 60, 255)


def gold_star(x, y):
    r, g, b, a = star(x, y)
    return (250, 190 + (y * 50) // 128, 50, a)


def card(colour):
    def pixel(x, y):
        edge = x < 6 or y < 6 or x >= 122 or y >= 122
        grid = (x // 32 + y // 32) % 2 == 0
        r, g, b = colour
        if edge:
            return (255, 255, 255, 255)
        k = 1.0 if grid else 0.75
        return (r * k, g * k, b * k, 255)
    return pixel


def inset_card(colour, margin):
    """The card of card(colour) shrunk into a transparent margin, so its outline lies inside the
    picture (effects that work on the layer's outline then have room to show it)."""
    inner = card(colour)

    def pixel(x, y):
        size = 128 - 2 * margin
        u, v = x - margin, y - margin
        if not (0 <= u < size and 0 <= v < size):
            return (0, 0, 0, 0)
        return inner(u * 128 // size, v * 128 // size)
    return pixel


def green_card(x, y):
    """A red card with a white border and a yellow disc, 128x128, held on a pure green backdrop for
    the colour key."""
    if not (24 <= x < 104 and 20 <= y < 108):
        return (0, 255, 0, 255)
    if x < 28 or y < 24 or x >= 100 or y >= 104:
        return (255, 255, 255, 255)
    if math.hypot(x - 64, y - 64) < 18:
        return (250, 210, 50, 255)
    return (200, 40, 50, 255)


def dusk(x, y):
    """A deep blue plate, lighter towards its centre, 128x128: the ground of the polygon rings."""
    d = min(math.hypot(x - 64, y - 64) / 90.0, 1.0)
    return (int(20 + 30 * (1 - d)), int(24 + 36 * (1 - d)), int(60 + 70 * (1 - d)), 255)


def plate(x, y):
    d = math.hypot(x - 64, y - 64)
    return (90, 90, 110, 255) if int(d / 8) % 2 == 0 else (150, 150, 170, 255)


SPOTS = ((24, 30, (255, 240, 200)), (80, 22, (255, 180, 90)), (104, 68, (150, 210, 255)),
         (32, 92, (255, 255, 255)), (88, 104, (255, 140, 200)), (60, 60, (255, 230, 120)))


def spots(x, y):
    """Night lights, 128x128: six small bright dots on a dark blue ground, for the bokeh blurs."""
    for cx, cy, c in SPOTS:
        if math.hypot(x - cx, y - cy) < 2.5:
            return (c[0], c[1], c[2], 255)
    return (12, 14, 30, 255)


def smiley(x, y):
    """A yellow face with two eyes and a smile, 64x64."""
    d = math.hypot(x - 31.5, y - 31.5)
    if d >= 30:
        return (0, 0, 0, 0)
    eye = math.hypot(abs(x - 31.5) - 10, y - 24) < 4
    mouth = 15 < math.hypot(x - 31.5, y - 30) < 19 and y > 36
    if d >= 28 or eye or mouth:
        return (90, 50, 10, 255)
    return (255, 205, 40, 255)


def blue_heart(x, y):
    """A blue heart, 64x64: two discs over a triangle."""
    u, v = (x - 31.5) / 28, (y - 26) / 28
    lobes = math.hypot(u - 0.5, v) < 0.52 or math.hypot(u + 0.5, v) < 0.52
    point = v >= 0 and abs(u) < 1.0 - v
    return (60, 120, 240, 255) if lobes or point else (0, 0, 0, 0)


def spark(x, y):
    """A particle's style image, 64x64: a soft white disc with a four-pointed glint."""
    u, v = (x - 31.5) / 31.5, (y - 31.5) / 31.5
    disc = max(0.0, 1.0 - math.hypot(u, v)) ** 1.5
    glint = max(0.0, 1.0 - abs(u) * 12) * max(0.0, 1.0 - abs(v)) + max(0.0, 1.0 - abs(v) * 12) * max(0.0, 1.0 - abs(u))
    return (255, 255, 255, 255 * min(1.0, disc + 0.8 * glint))


def ember(x, y):
    """A particle's style image, 32x32: a warm, soft dot."""
    d = math.hypot(x - 15.5, y - 15.5) / 15.5
    a = max(0.0, 1.0 - d) ** 2
    return (255, 200, 140, 255 * a)


EMOJI = {"\U0001F600": smiley, "\U0001F499": blue_heart}  # file name = the emoji text
FONT = "DejaVuSans.ttf"


def package_font_file(name):
    """The font file `name` of the package fonts-dejavu-core: from the package's file list, else
    the first match under /usr/share/fonts; None when neither has it."""
    try:
        listing = subprocess.run(["dpkg", "-L", "fonts-dejavu-core"], capture_output=True, text=True, check=False)
        for line in listing.stdout.splitlines():
            if os.path.basename(line) == name and os.path.isfile(line):
                return line
    except OSError:
        pass
    for folder, _, files in os.walk("/usr/share/fonts"):
        if name in files:
            return os.path.join(folder, name)
    return None


def escaped(text):
    """A text as the host sends "TextContent": its UTF-16 code units as "\\uXXXX" escapes."""
    data = text.encode("utf-16-be")
    return "".join("\\u%04X" % int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data), 2))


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
              translate_keys=None, rotation_keys=None, scale_keys=None, opacity_keys=None, shot_angle=None):
    extra = [param("ShotAngle", 2, str(shot_angle))] if shot_angle is not None else []
    return extra + [
        param("Translate", 101, vec(*translate), translate_keys),
        param("Rotation", 101, vec(*rotation), rotation_keys),
        param("Scale", 101, vec(*scale), scale_keys),
        param("Anchor", 100, vec(0.5, 0.5)),
        param("Size", 100, vec(*size)),
        param("Opacity", 0, repr(float(opacity)), opacity_keys),
        param("BlendMode", 2, str(blend)),
    ]


def entity(guid, kind, parameters, children=None, enable3d=False, effects=None):
    return {"guid": guid, "type": kind, "enable": True, "enable3D": enable3d, "bind": None, "start": 0.0,
            "duration": DURATION, "parameters": parameters, "childEntities": children, "childEffects": effects}


def package_param(key, kind, value):
    return {"pkgParamKey": key, "pkgParamType": kind, "pkgParamValue": value}


def package_effect(name, guid, parameters):
    return {"pkgEffectName": name, "pkgEffectGuid": guid, "pkgParameters": parameters, "pkgAfterParameteres": []}


def package_tracks(*tracks):
    """Package layer JSON tracks: each track one clip of the given effects."""
    return [{"pkgTrackGuid": "track-%d" % i, "pkgClips": [{"pkgClipGuid": "clip-%d" % i, "pkgEffects": list(effects)}]}
            for i, effects in enumerate(tracks)]


def group_parameters():
    # A group whose placement is the identity: size (1, 1), scale = the project size.
    return [param("Translate", 101, vec(0, 0, 0)), param("Rotation", 101, vec(0, 0, 0)),
            param("Scale", 101, vec(W, H, 1)), param("Anchor", 100, vec(0, 0)), param("Size", 100, vec(1, 1)),
            param("Opacity", 0, "1.0"), param("BlendMode", 2, "0")]


SHAPE_FILE = "star-shape.svg"


def star_svg():
    """A 100 x 100 SVG of one path: a five-pointed star (outer radius 48, inner 20, about the
    canvas centre), drawn with absolute "L" lines, one edge as a relative "c" run of two cubic
    curves (twelve numbers, one command letter) and the closing edge as an elliptical arc."""
    cx, cy = 50.0, 50.0
    pts = []
    for i in range(10):
        r = 48.0 if i % 2 == 0 else 20.0
        a = math.radians(-90 + 36 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def f(v):
        return ("%.3f" % v).rstrip("0").rstrip(".")

    d = ["M %s %s" % (f(pts[0][0]), f(pts[0][1]))]
    for i in range(1, 10):
        x, y = pts[i]
        if i == 4:
            # Edge 3 -> 4 as two relative cubic curves bowing slightly outwards.
            px, py = pts[3]
            hx, hy = (x - px) / 2, (y - py) / 2
            nx, ny = -hy * 0.2, hx * 0.2
            one = [hx / 3 + nx, hy / 3 + ny, 2 * hx / 3 + nx, 2 * hy / 3 + ny, hx, hy]
            d.append("c " + " ".join(f(v) for v in one + one))
        else:
            d.append("L %s %s" % (f(x), f(y)))
    # The closing edge (inner point 9 -> the top) as an arc bulging outwards.
    d.append("A 22 22 0 0 1 %s %s Z" % (f(pts[0][0]), f(pts[0][1])))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">'
            '<path d="%s" fill="#ffcc33"/></svg>\n' % " ".join(d))


def make_clip(path):
    """Runs the clip tool (argument list, no shell) when the clip is missing; False without it."""
    if os.path.exists(path):
        return True
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    tool = os.environ.get("ORVIK_MAKE_CLIP") or os.path.join(root, "build", "bin", "orvik_make_clip")
    if not (os.path.isfile(tool) and os.access(tool, os.X_OK)):
        print("note: %s is missing and the tool %s is not built; the video layer shows nothing" % (path, tool))
        return False
    subprocess.run([tool, path, str(CLIP_W), str(CLIP_H), str(int(FPS * DURATION)), str(FPS)], check=True)
    return True


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "examples", "project")
    out = os.path.abspath(out)
    for sub in ("assets", "layers"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
        for name in os.listdir(os.path.join(out, sub)):
            if sub == "assets" and name == CLIP:
                continue  # made by the clip tool; kept
            path = os.path.join(out, sub, name)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)
    font = package_font_file(FONT)
    if font is None:
        sys.exit("error: %s of the package fonts-dejavu-core was not found (install fonts-dejavu-core)" % FONT)
    shutil.copyfile(font, os.path.join(out, "assets", FONT))
    os.makedirs(os.path.join(out, "assets", "emoji"))
    for text, fn in EMOJI.items():
        png(os.path.join(out, "assets", "emoji", text + ".png"), 64, 64, fn)

    images = {"sky": (W, H, sky), "rings": (160, 160, rings), "sun": (128, 128, sun),
              "stripes": (W, H, stripes), "checker": (128, 128, checker), "star": (128, 128, star), "gold-star": (128, 128, gold_star),
              "pebbles": (128, 128, pebbles), "meadow": (128, 128, meadow),
              "card-red": (128, 128, card((220, 70, 60))), "card-blue": (128, 128, card((60, 110, 220))),
              "card-red-inset": (128, 128, inset_card((220, 70, 60), 16)),
              "plate": (128, 128, plate), "dusk": (128, 128, dusk), "green-card": (128, 128, green_card), "spots": (128, 128, spots), "spark": (64, 64, spark), "ember": (32, 32, ember)}
    for name, (w, h, fn) in images.items():
        png(os.path.join(out, "assets", name + ".png"), w, h, fn)

    os.makedirs(os.path.join(out, "assets", "luts"))
    for name, look in adjustment_luts().items():
        png(os.path.join(out, "assets", "luts", name + ".png"), 512, 512, lut_pixel(look))

    make_clip(os.path.join(out, "assets", CLIP))

    photos = {}
    others = {}

    def photo(guid, image, parameters, enable3d=False):
        photos[guid] = {"parameters": parameters, "imagePath": "assets/%s.png" % image}
        return entity(guid, 1, parameters, enable3d=enable3d)

    backdrop = photo("photo-backdrop", "sky", placement((0, 0, 0), (W, H)))
    # A motion-tile child entity: its parameters are found by the part of the key before ":".
    TILE_DOUBLE, TILE_INT, TILE_VECTOR4 = 1, 2, 102
    tile_params = [param("_MotionTileMode:tile-stars", TILE_INT, "1"),
                   param("_MotionTileClipRange:tile-stars", TILE_VECTOR4, vec(2.5, 2.5, 0, 0)),
                   param("_MotionTileOffset:tile-stars", TILE_DOUBLE, "180.0"),
                   param("_MotionTileRotation:tile-stars", TILE_DOUBLE, "0.0")]
    others["tile-stars"] = {"parameters": tile_params}
    tiled_params = placement((-30, 0, 0), (28, 28), opacity=0.85,
                             translate_keys=[(0.0, [-30, 0, 0]), (2.0, [50, 0, 0])], shot_angle=180)
    photos["photo-tiled"] = {"parameters": tiled_params, "imagePath": "assets/gold-star.png"}
    tiled = entity("photo-tiled", 1, tiled_params, effects=[entity("tile-stars", 105, tile_params)])

    ring = photo("photo-rings", "rings", placement(
        (-100, 30, 0), (110, 110), blend=2,
        translate_keys=[(0.0, [-100, 30, 0]), (2.0, [80, -30, 0])],
        rotation_keys=[(0.0, [0, 0, 0]), (2.0, [0, 0, 180])], shot_angle=180))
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

    # The video layer: the host decodes assets/clip.mp4 (its id is the path).
    video_params = placement((-105, 65, 0), (CLIP_W * 0.6, CLIP_H * 0.6))
    others["video-clip"] = {"parameters": video_params,
                            "videoDescription": {"duration": DURATION, "frameRate": float(FPS),
                                                 "frameSize": {"x": CLIP_W, "y": CLIP_H},
                                                 "videoID": "assets/" + CLIP}}
    video = entity("video-clip", 2, video_params)

    # The 3D stage: an active camera and three 3D layers; the two cards intersect.
    # A camera sits at the default distance in front of the canvas, -(H / 2) / tan(23 degrees), so
    # that layers at z = 0 keep their size; it is a 3D entity (a 2D one would drop its z).
    cam_z = round(-0.5 * H / math.tan(math.radians(23.0)), 3)
    camera_params = [param("Translate", 101, vec(0, 0, cam_z), [(0.0, [-30, 0, cam_z]), (2.0, [30, 0, cam_z])]),
                     param("Rotation", 101, vec(0, 0, 0)), param("Scale", 101, vec(1, 1, 1)),
                     param("Anchor", 100, vec(0.5, 0.5)), param("Size", 100, vec(W, H)),
                     param("isActive", 4, "True")]
    others["camera"] = {"parameters": camera_params}
    camera = entity("camera", 8, camera_params, enable3d=True)
    plate_layer = photo("photo3d-plate", "plate", placement((70, 20, 120), (150, 150)), enable3d=True)
    card_red = photo("photo3d-card-red", "card-red", placement(
        (70, 10, 0), (110, 110), rotation=(0, 35, 0),
        rotation_keys=[(0.0, [0, 35, 0]), (2.0, [0, 55, 0])]), enable3d=True)
    card_blue = photo("photo3d-card-blue", "card-blue", placement(
        (70, 10, 0), (110, 110), rotation=(0, -35, 0),
        rotation_keys=[(0.0, [0, -35, 0]), (2.0, [0, -15, 0])]), enable3d=True)
    # A run of two particle layers after the cards (particle layers are 3D layers). Particle keys
    # carry a particle value record (value type and its JSON text) as the text of a String
    # parameter; the linked key groups (colour: start and life colour and opacity; force:
    # gravity and direction; emission: kind, rate and burst count) are sent whole. The emitter's
    # scale sets its size: a particle unit is (the shorter project side / 1080 x 5) x scale pixels.
    PVALUE_FLOAT, PVALUE_COLORKEY, PVALUE_ALPHAKEY = 0, 501, 502

    def record(value_type, text):
        return json.dumps({"valueType": value_type, "value": text}, separators=(",", ":"))

    def min_max(mode, value="", low="", high=""):
        return json.dumps({"valueMax": high, "valueMin": low, "curveMax": "", "curveMin": "", "value": value,
                           "curve": "", "curveMultiplier": 1.0, "mode": mode}, separators=(",", ":"))

    def constant(name, v):
        return param(name, STRING_KEY, record(PVALUE_FLOAT, min_max(0, value=repr(float(v)))))

    def between(name, low, high):
        return param(name, STRING_KEY, record(PVALUE_FLOAT, min_max(3, low=repr(float(low)), high=repr(float(high)))))

    def colour_text(r, g, b, a=1.0):
        return json.dumps({"r": r, "g": g, "b": b, "a": a}, separators=(",", ":"))

    def colour_life(keys):
        return param("PARTICLE_COLOR_LIFE", STRING_KEY, record(PVALUE_COLORKEY, json.dumps(
            [{"color": colour_text(*c), "time": t} for c, t in keys], separators=(",", ":"))))

    def opacity_life(keys):
        return param("PARTICLE_OPACITY_LIFE", STRING_KEY, record(PVALUE_ALPHAKEY, json.dumps(
            [{"alpha": a, "time": t} for a, t in keys], separators=(",", ":"))))

    STRING_KEY, INT_KEY, FLOAT_KEY, VEC3_KEY, COLOR_KEY = 200, 2, 0, 101, 106
    # The burst (placed as every layer: x right, y down): 160 sparks at once from a small sphere
    # behind the cards, a little above their centre, thrown outwards, falling under gravity (-30 x 0.032 units/s^2 along -y), yellow -> orange -> red, fading out.
    burst_params = placement((50, -10, 80), (W, H), scale=(40, 40, 40)) + [
        param("PARTICLE_MAX_COUNT", INT_KEY, "200"),
        param("PARTICLE_EMIT_TYPE", INT_KEY, "1"), constant("PARTICLE_EMIT_RATE", 0),
        constant("PARTICLE_EMIT_BURST_COUNT", 160),
        between("PARTICLE_LIFE_START", 1.4, 2.2),
        param("PARTICLE_SHAPE_TYPE", INT_KEY, "0"), param("PARTICLE_SHAPE_RADIUS", FLOAT_KEY, "0.2"),
        param("PARTICLE_SHAPE_RADIUS_THICK", FLOAT_KEY, "1"),
        between("PARTICLE_VELOCITY_START", 0.8, 1.6), between("PARTICLE_SIZE_START", 0.4, 0.7),
        param("PARTICLE_FORCE_GRAVITY", FLOAT_KEY, "-30"), param("PARTICLE_FORCE_DIRECTION", FLOAT_KEY, "90"),
        param("PARTICLE_COLOR_TYPE", INT_KEY, "1"),
        param("PARTICLE_COLOR_START", COLOR_KEY, colour_text(1, 1, 1)),
        param("PARTICLE_COLOR_START_RANDOM", FLOAT_KEY, "0"),
        param("PARTICLE_OPACITY_START", FLOAT_KEY, "1"), param("PARTICLE_OPACITY_START_RANDOM", FLOAT_KEY, "0"),
        colour_life([((1.0, 0.95, 0.4), 0.0), ((1.0, 0.55, 0.1), 0.45), ((0.85, 0.1, 0.1), 1.0)]),
        opacity_life([(1.0, 0.0), (0.9, 0.6), (0.0, 1.0)]),
        param("PARTICLE_STYLE_TEXTURE", STRING_KEY, "assets/spark.png"),
        param("PARTICLE_STYLE_BLEND", INT_KEY, "0")]
    others["particles-burst"] = {"parameters": burst_params}
    burst = entity("particles-burst", 106, burst_params, enable3d=True)
    # The cone: 30 embers a second rising from the lower left (the cone's axis turned from +z to
    # +y), drawn additively.
    cone_params = placement((-95, 85, 0), (W, H), scale=(40, 40, 40)) + [
        param("PARTICLE_MAX_COUNT", INT_KEY, "200"),
        param("PARTICLE_EMIT_TYPE", INT_KEY, "0"), constant("PARTICLE_EMIT_RATE", 30),
        constant("PARTICLE_EMIT_BURST_COUNT", 0),
        between("PARTICLE_LIFE_START", 1.0, 1.6),
        param("PARTICLE_SHAPE_TYPE", INT_KEY, "4"), param("PARTICLE_SHAPE_ANGLE", FLOAT_KEY, "18"),
        param("PARTICLE_SHAPE_RADIUS", FLOAT_KEY, "0.3"), param("PARTICLE_SHAPE_RADIUS_THICK", FLOAT_KEY, "1"),
        param("PARTICLE_SHAPE_ROTATION", VEC3_KEY, vec(-90, 0, 0)),
        between("PARTICLE_VELOCITY_START", 1.2, 1.8), between("PARTICLE_SIZE_START", 0.35, 0.6),
        param("PARTICLE_FORCE_GRAVITY", FLOAT_KEY, "0"), param("PARTICLE_FORCE_DIRECTION", FLOAT_KEY, "90"),
        param("PARTICLE_COLOR_TYPE", INT_KEY, "1"),
        param("PARTICLE_COLOR_START", COLOR_KEY, colour_text(1.0, 0.75, 0.35)),
        param("PARTICLE_COLOR_START_RANDOM", FLOAT_KEY, "0.1"),
        param("PARTICLE_OPACITY_START", FLOAT_KEY, "1"), param("PARTICLE_OPACITY_START_RANDOM", FLOAT_KEY, "0"),
        colour_life([((1.0, 1.0, 1.0), 0.0), ((1.0, 0.4, 0.2), 1.0)]),
        opacity_life([(1.0, 0.0), (0.0, 1.0)]),
        param("PARTICLE_STYLE_TEXTURE", STRING_KEY, "assets/ember.png"),
        param("PARTICLE_STYLE_BLEND", INT_KEY, "3")]
    others["particles-cone"] = {"parameters": cone_params}
    cone = entity("particles-cone", 106, cone_params, enable3d=True)
    stage_params = group_parameters()
    stage = entity("group-stage3d", 0, stage_params, [camera, plate_layer, card_red, card_blue, burst, cone])

    def package_photo(name, image, photo_params, package_params, tracks, kind=103):
        """A photo layer "photo-<name>" showing image, carrying the effect package "<name>-package"
        (an effect package, type 103, or a transform-effect layer, type 104)."""
        others[name + "-package"] = {"parameters": package_params, "pkgTracks": tracks}
        package = entity(name + "-package", kind, package_params)
        photos["photo-" + name] = {"parameters": photo_params, "imagePath": image}
        return entity("photo-" + name, 1, photo_params, effects=[package])

    # A photo with an effect package: track 0 multiplies the image with itself, track 1 fades it
    # (keyframed). Parameter kinds: 0 Double, 9 MainInput (the chain's image).
    MAIN, DOUBLE = 9, 0
    package_params = [param("_Opacity:fx-opacity", 0, "1.0", [(0.0, [0.15]), (2.0, [1.0])])]
    others["fx-package"] = {"parameters": package_params, "pkgTracks": package_tracks(
        [package_effect("2_11_0", "fx-multiply", [package_param("_InputTexTop", MAIN, ""),
                                                  package_param("_InputTexBottom", MAIN, ""),
                                                  package_param("_Opacity", DOUBLE, "0.6")])],
        [package_effect("2_6_0", "fx-opacity", [package_param("_InputTex", MAIN, ""),
                                                package_param("_Opacity", DOUBLE, "1")])])}
    fx_package = entity("fx-package", 103, package_params)
    photos["photo-fx"] = {"parameters": None, "imagePath": "assets/card-red.png"}
    fx_photo_params = placement((110, -70, 0), (80, 80), rotation=(0, 0, 10))
    photos["photo-fx"]["parameters"] = fx_photo_params
    fx_photo = entity("photo-fx", 1, fx_photo_params, effects=[fx_package])

    # A photo whose effect package blurs it more and more (keyframed), then streaks it.
    INT_KIND = 1
    blur_package_params = [param("_Intensity:blur-gauss", 0, "0", [(0.0, [0.0]), (2.0, [150.0])])]
    blur_photo = package_photo("blur", "assets/checker.png", placement((-115, 65, 0), (70, 70)),
                               blur_package_params, package_tracks(
        [package_effect("4_0_3", "blur-gauss", [package_param("_InputTex", MAIN, ""),
                                                package_param("_Mode", INT_KIND, "2"),
                                                package_param("_Intensity", DOUBLE, "0")])],
        [package_effect("4_11_2", "blur-zoom-streaks", [package_param("_InputTex", MAIN, ""),
                                                        package_param("_Intensity", DOUBLE, "0.3"),
                                                        package_param("_Opacity", DOUBLE, "0.7")])]))

    # A photo blurred along an angle, with a dot tunnel laid over it whose speed is keyframed.
    tunnel_package_params = [param("_Speed:tunnel-dots", 0, "0.5", [(0.0, [0.5]), (2.0, [3.0])])]
    tunnel_photo = package_photo("tunnel", "assets/stripes.png", placement((110, 75, 0), (80, 60)),
                                 tunnel_package_params, package_tracks(
        [package_effect("4_135_6", "direction-blur", [package_param("_InputTex", MAIN, ""),
                                                      package_param("_Angle", DOUBLE, "30"),
                                                      package_param("_Intensity", DOUBLE, "200")])],
        [package_effect("4_29_0", "tunnel-dots", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_BlendMode", INT_KIND, "20"),
                                                   package_param("_PointSize", DOUBLE, "40"),
                                                   package_param("_Speed", DOUBLE, "0.5")])]))

    # A photo blurred by the dual Kawase blur (keyframed), with a deep glow over it.
    glow_package_params = [param("_Intensity:glow-blur", 0, "0", [(0.0, [0.0]), (2.0, [100.0])])]
    glow_photo = package_photo("glow", "assets/gold-star.png", placement((30, 95, 0), (50, 50)),
                               glow_package_params, package_tracks(
        [package_effect("4_6_5", "glow-blur", [package_param("_InputTex", MAIN, ""),
                                               package_param("_Intensity", DOUBLE, "0"),
                                               package_param("_Mode", INT_KIND, "0")])],
        [package_effect("3_27_4", "glow-deep", [package_param("_InputTex", MAIN, "")])]))

    # A photo graded by the gamma exposure (keyframed) and sharpened by the high-pass.
    grade_package_params = [param("_Intensity:grade-exposure", 0, "-1", [(0.0, [-1.0]), (2.0, [1.5])])]
    grade_photo = package_photo("grade", "assets/pebbles.png", placement((-45, 15, 0), (64, 64)),
                                grade_package_params, package_tracks(
        [package_effect("3_22_1", "grade-exposure", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_Intensity", DOUBLE, "-1"),
                                                     package_param("_Offset", DOUBLE, "0.02"),
                                                     package_param("_GammaCorrection", DOUBLE, "1.2")])],
        [package_effect("3_23_0", "grade-highpass", [package_param("_InputTex", MAIN, "")])]))

    # A photo through the colorist (exposure keyframed, highlights, vividness, vignette).
    URL = 4
    colorist_package_params = [param("_Exposure:colorist-grade", 0, "-0.5", [(0.0, [-0.5]), (2.0, [0.25])])]
    colorist_photo = package_photo("colorist", "assets/meadow.png", placement((45, -35, 0), (72, 72)),
                                   colorist_package_params, package_tracks(
        [package_effect("3_81_0", "colorist-grade", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_Exposure", DOUBLE, "-0.5"),
                                                     package_param("_Highlight", DOUBLE, "0.5"),
                                                     package_param("_Vividness", DOUBLE, "0.6"),
                                                     package_param("_DarkCorner", DOUBLE, "0.8")])]))

    # A photo through the brick mosaic with the brick set of the engine's resources.
    bricks_package_params = []
    bricks_photo = package_photo("bricks", "assets/meadow.png", placement((-110, -75, 0), (72, 72)),
                                 bricks_package_params, package_tracks(
        [package_effect("3_2103_0", "bricks-look", [package_param("_InputTex", MAIN, ""),
                                                    package_param("_InputTexLut", URL, "ET_R505_Mosaic_LG_lut.png"),
                                                    package_param("_ExtrenalTex1", URL, "ET_R505_Mosaic_LG_tex1.jpg"),
                                                    package_param("_ExtrenalTex2", URL, "ET_R505_Mosaic_LG_tex2.jpg"),
                                                    package_param("_Size", DOUBLE, "0.4")])]))

    # A photo turned, enlarged and warped: the magnify transform 1_1_4 (20 degrees, scale 1.3) grows
    # the canvas so the turned star is not cut, the wave warp 1_6_6 ripples it, and the dilation
    # 1_7_5 thickens its points.
    VECTOR4 = 3
    warp_package_params = []
    warp_photo = package_photo("warp", "assets/gold-star.png", placement((-5, -40, 0), (56, 56)),
                               warp_package_params, package_tracks(
        [package_effect("1_1_4", "warp-turn", [package_param("_InputTex", MAIN, ""),
                                               package_param("_Rotation", VECTOR4, "0,0,20,0"),
                                               package_param("_Scale", VECTOR4, "1.3,1.3,1,1")])],
        [package_effect("1_6_6", "warp-wave", [package_param("_InputTex", MAIN, ""),
                                               package_param("_WaveHeight", DOUBLE, "30"),
                                               package_param("_WaveWidth", DOUBLE, "0.6"),
                                               package_param("_Direction", DOUBLE, "90")])],
        [package_effect("1_7_5", "warp-dilate", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_Intensity", DOUBLE, "0.15"),
                                                 package_param("_Radius", INT_KIND, "4"),
                                                 package_param("_Iterations", INT_KIND, "3")])]))

    # A gold star outlined outward by the stroke 4_13_3 (a light blue outline of width 20 that
    # fades at its outer edge; the canvas grows to hold it).
    COLOR_KIND = 2
    outline_package_params = []
    outline_photo = package_photo("outline", "assets/gold-star.png", placement((75, 45, 0), (60, 60)),
                                  outline_package_params, package_tracks(
        [package_effect("4_13_3", "outline-stroke", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_Mode", INT_KIND, "2"),
                                                     package_param("_Color", COLOR_KIND, "0.35,0.75,1,1"),
                                                     package_param("_Size", DOUBLE, "20"),
                                                     package_param("_Fade", DOUBLE, "0.2")])]))

    # The pebbles sharp inside a circle left of and above their middle, blurring outside it
    # (the edge softness 4_5_0).
    soft_package_params = []
    soft_photo = package_photo("soft", "assets/pebbles.png", placement((-80, -35, 0), (64, 64)),
                               soft_package_params, package_tracks(
        [package_effect("4_5_0", "soft-edge", [package_param("_InputTex", MAIN, ""),
                                               package_param("_Center", VECTOR4, "0.35,0.4,0,0"),
                                               package_param("_Radius", DOUBLE, "0.25"),
                                               package_param("_Transition", DOUBLE, "0.4"),
                                               package_param("_Intensity", DOUBLE, "1")])]))

    # The sun glowing (the glow 3_75_3 adds its blurred bright parts over it) and split into its
    # colour channels by the RGB split 3_40_0, which grows the canvas by 2 x 0.1 + 1 = 1.2.
    shine_package_params = []
    shine_photo = package_photo("shine", "assets/sun.png", placement((115, -70, 0), (56, 56)),
                                shine_package_params, package_tracks(
        [package_effect("3_75_3", "shine-glow", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_Threshold", DOUBLE, "0.5"),
                                                 package_param("_Radius", DOUBLE, "40"),
                                                 package_param("_Intensity", DOUBLE, "1"),
                                                 package_param("_BlendMode", INT_KIND, "20")])],
        [package_effect("3_40_0", "shine-split", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_Strength", DOUBLE, "0.1"),
                                                  package_param("_Angle", DOUBLE, "30"),
                                                  package_param("_Type", INT_KIND, "1"),
                                                  package_param("_Mode", INT_KIND, "0")])]))

    # The rings with each colour channel blurred by its own radius (the channel blur 4_133_4).
    channels_package_params = []
    channels_photo = package_photo("channels", "assets/rings.png", placement((-130, 60, 0), (56, 56)),
                                   channels_package_params, package_tracks(
        [package_effect("4_133_4", "channels-blur", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_RadiusR", DOUBLE, "0"),
                                                     package_param("_RadiusG", DOUBLE, "100"),
                                                     package_param("_RadiusB", DOUBLE, "200"),
                                                     package_param("_RadiusA", DOUBLE, "0"),
                                                     package_param("_Mode", INT_KIND, "2")])]))

    # The meadow through the animated split blur 4_21_0, its speed keyframed from 0.5 to 4.
    split_package_params = [param("_Speed:split-blur", 0, "0.5", [(0.0, [0.5]), (2.0, [4.0])])]
    split_photo = package_photo("split", "assets/meadow.png", placement((130, -20, 0), (60, 60)),
                                split_package_params, package_tracks(
        [package_effect("4_21_0", "split-blur", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_Amount", INT_KIND, "3"),
                                                 package_param("_Intensity", DOUBLE, "0.2"),
                                                 package_param("_Type", INT_KIND, "2"),
                                                 package_param("_BlurSize", DOUBLE, "20"),
                                                 package_param("_Speed", DOUBLE, "0.5")])]))

    # The gold star's edges glowing yellow (the edge rays 3_18_3 with their defaults).
    rays_package_params = []
    rays_photo = package_photo("rays", "assets/gold-star.png", placement((-60, 95, 0), (50, 50)),
                               rays_package_params, package_tracks(
        [package_effect("3_18_3", "rays-edges", [package_param("_InputTex", MAIN, "")])]))

    # The rings coloured by brightness through the spectral map 3_19_1, whose speed is keyframed
    # from 0.2 to 2: the gradient's shift is that speed integrated over the frames.
    spectral_package_params = [param("_Speed:spectral-map", 0, "0.2", [(0.0, [0.2]), (2.0, [2.0])])]
    spectral_photo = package_photo("spectral", "assets/rings.png", placement((60, 5, 0), (56, 56)),
                                   spectral_package_params, package_tracks(
        [package_effect("3_19_1", "spectral-map", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_Intensity", DOUBLE, "0.5"),
                                                   package_param("_Speed", DOUBLE, "0.2")])]))

    # A blue card shaken by a transform-effect child (type 104), which draws nothing and moves its
    # host: the noise wiggle 1_13_3 pushes it about along 45 degrees and the swing 1_31_0 turns it
    # between -15 and 15 degrees once a second.
    shake_package_params = []
    shake_photo = package_photo("shake", "assets/card-blue.png", placement((-25, 70, 0), (40, 40)),
                                shake_package_params, package_tracks(
        [package_effect("1_13_3", "shake-wiggle", [package_param("_Intensity", DOUBLE, "0.05"),
                                                   package_param("_Frequency", DOUBLE, "3"),
                                                   package_param("_Angle", DOUBLE, "45")])],
        [package_effect("1_31_0", "shake-swing", [package_param("_Frequency", DOUBLE, "1"),
                                                  package_param("_Angle", DOUBLE, "-15"),
                                                  package_param("_Angle1", DOUBLE, "15")])]), kind=104)

    # A checker twirled on a canvas grown to hold it (the twirl 1_9_2 grows it by 1 + radius and
    # maps its anchor and radius into it), then looked at through a magnifier (1_39_1) whose lens
    # enlarges and bulges the picture and blurs the rest.
    twirl_package_params = [param("_Angle:twirl-turn", 0, "0", [(0.0, [0.0]), (2.0, [300.0])])]
    twirl_photo = package_photo("twirl", "assets/checker.png", placement((130, 95, 0), (48, 48)),
                                twirl_package_params, package_tracks(
        [package_effect("1_9_2", "twirl-turn", [package_param("_InputTex", MAIN, ""),
                                                package_param("_Anchor", VECTOR4, "0.5,0.5,0,0"),
                                                package_param("_Radius", DOUBLE, "0.45"),
                                                package_param("_Angle", DOUBLE, "0")])],
        [package_effect("1_39_1", "twirl-magnifier", [package_param("_InputTex", MAIN, ""),
                                                      package_param("_Center", VECTOR4, "0.6,0.45,0,0"),
                                                      package_param("_Radius", DOUBLE, "0.2"),
                                                      package_param("_Range", DOUBLE, "1.8"),
                                                      package_param("_Strength", DOUBLE, "30")])]))

    # Night lights through two bokeh blurs: the separable blur 4_4_1 with the engine's 21 x 21
    # hexagon kernel file (three components) and the lens blur 4_4_5, which convolves with the
    # 12-blade aperture picture in one pass. Kind 13 (UrlData): a resource of the effect resource
    # folder by name.
    URL = 13
    bokeh_photo = package_photo("bokeh", "assets/spots.png", placement((-128, -88, 0), (64, 64)), [], package_tracks(
        [package_effect("4_4_1", "bokeh-hexagon", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_Intensity", URL, "bokeh_hexagon.svd"),
                                                   package_param("_Rank", INT_KIND, "3"),
                                                   package_param("_BlurSigma", DOUBLE, "1"),
                                                   package_param("_Brightness", DOUBLE, "0.5")])]))
    lens_photo = package_photo("lens", "assets/spots.png", placement((-62, -88, 0), (64, 64)), [], package_tracks(
        [package_effect("4_4_5", "lens-aperture", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_Intensity", URL, "ET_Bokeh_12.png"),
                                                   package_param("_BlurSigma", DOUBLE, "1"),
                                                   package_param("_Brightness", DOUBLE, "0.5")])]))

    # A meadow drawn on a mesh whose middle control point "_X4" is pulled up and to the right
    # (the moving-least-squares deformation 1_49_0), then folded into six kaleidoscope sectors
    # (1_45_0).
    mesh_photo = package_photo("mesh", "assets/meadow.png", placement((0, 95, 0), (48, 48)), [], package_tracks(
        [package_effect("1_49_0", "mesh-deform", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_ScaleX", INT_KIND, "6"),
                                                  package_param("_ScaleY", INT_KIND, "6"),
                                                  package_param("_X4", VECTOR4, "0.68,0.32,0,0"),
                                                  package_param("_ShowPoint", INT_KIND, "0")])],
        [package_effect("1_45_0", "mesh-kaleidoscope", [package_param("_InputTex", MAIN, ""),
                                                        package_param("_Amount", INT_KIND, "6"),
                                                        package_param("_ShowPoint", INT_KIND, "0")])]))

    # A card shot on a green backdrop: keyed out by the colour key 5_2_4 (its matte thinned by the
    # dilate/erode child and feathered by the dual Kawase blur), given a long shadow by 5_7_2 on a
    # canvas grown to hold it, then wiped in by the radial wipe 5_21_0 (keyframed "_Transition").
    key_package_params = [param("_Transition:key-wipe", 0, "1", [(0.0, [1.0]), (1.5, [0.0])])]
    key_photo = package_photo("keyed", "assets/green-card.png", placement((-10, -45, 0), (56, 56)),
                              key_package_params, package_tracks(
        [package_effect("5_2_4", "key-colour", [package_param("_InputTex", MAIN, ""),
                                                package_param("_KeyColor", COLOR_KIND, "0,1,0,1"),
                                                package_param("_ColorTolerance", DOUBLE, "60"),
                                                package_param("_EdgeThin", INT_KIND, "1"),
                                                package_param("_EdgeFeather", DOUBLE, "20")])],
        [package_effect("5_7_2", "key-shadow", [package_param("_InputTex", MAIN, ""),
                                                package_param("_Degree", DOUBLE, "45"),
                                                package_param("_Color", COLOR_KIND, "0.05,0.05,0.15,1"),
                                                package_param("_Iterations", DOUBLE, "0.3"),
                                                package_param("_Opacity", DOUBLE, "0.8")])],
        [package_effect("5_21_0", "key-wipe", [package_param("_InputTex", MAIN, ""),
                                               package_param("_Transition", DOUBLE, "1"),
                                               package_param("_Feather", DOUBLE, "1")])]))

    # Clouds of the fractal noise 6_5_6 whose evolution speed is keyframed 0, 2, 0 (the noise
    # speeds up and settles without a jump), with the film grain 6_1_4 laid over them in overlay.
    noise_package_params = [param("_Speed:noise-clouds", 0, "0", [(0.0, [0.0]), (1.0, [2.0]), (2.0, [0.0])])]
    noise_photo = package_photo("noise", "assets/pebbles.png", placement((75, -45, 0), (56, 56)),
                                noise_package_params, package_tracks(
        [package_effect("6_5_6", "noise-clouds", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_Iterations", DOUBLE, "6"),
                                                  package_param("_Speed", DOUBLE, "0")])],
        [package_effect("6_1_4", "noise-grain", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_BlendMode", INT_KIND, "30"),
                                                 package_param("_Type", INT_KIND, "1"),
                                                 package_param("_Speed", DOUBLE, "5")])]))

    # A gold star printed as halftone dots (5_12_1, 20 cells across) and closed by blinds (5_20_0,
    # "_Transition" keyframed from 0 to 1: the slats widen until the picture is gone).
    halftone_package_params = [param("_Transition:halftone-blinds", 0, "0", [(0.0, [0.0]), (2.0, [1.0])])]
    halftone_photo = package_photo("halftone", "assets/gold-star.png", placement((135, 45, 0), (48, 48)),
                                   halftone_package_params, package_tracks(
        [package_effect("5_12_1", "halftone-dots", [package_param("_InputTex", MAIN, ""),
                                                    package_param("_Amount", DOUBLE, "20")])],
        [package_effect("5_20_0", "halftone-blinds", [package_param("_InputTex", MAIN, ""),
                                                      package_param("_Transition", DOUBLE, "0"),
                                                      package_param("_Width", DOUBLE, "0.1"),
                                                      package_param("_Feather", DOUBLE, "0.3")])]))

    # A photo drawn as a textured 3D cube (5_70_1, supersampled anti-aliasing "_Mode" 2): the
    # cube turns about its vertical axis by the keyframed "_Rotation".
    cube_package_params = [param("_Rotation:cube-shape", TILE_VECTOR4, vec(20, 0, 0, 0),
                                 [(0.0, [20, 0, 0, 0]), (2.0, [20, 120, 0, 0])])]
    cube_photo = package_photo("cube", "assets/checker.png", placement((-118, -62, 0), (56, 56)),
                               cube_package_params, package_tracks(
        [package_effect("5_70_1", "cube-shape", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_Rotation", VECTOR4, "20,0,0,0"),
                                                 package_param("_Mode", INT_KIND, "2")])]))

    # A gold star with a charged edge (3_30_4: a white core line along its outline and a blue
    # glow, both bent by fractal noise of the noise picture "ET_Noise_S4d.png" that moves at speed
    # 2, the star shown under them) under a glow scan (3_41_1): a bright band sweeping across it,
    # its "_Speed" keyframed from 0.3 to 1.5 (the band moves faster and faster).
    URL_INPUT = 4
    saber_package_params = [param("_Speed:saber-scan", 0, "0.3", [(0.0, [0.3]), (2.0, [1.5])])]
    saber_photo = package_photo("saber", "assets/gold-star.png", placement((-70, 15, 0), (64, 64)),
                                saber_package_params, package_tracks(
        [package_effect("3_30_4", "saber-edge", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_InputTex1", URL_INPUT, "ET_Noise_S4d.png"),
                                                 package_param("_OpacityBottom", DOUBLE, "1"),
                                                 package_param("_Distance", DOUBLE, "2"),
                                                 package_param("_Size", DOUBLE, "2"),
                                                 package_param("_Speed", DOUBLE, "2")])],
        [package_effect("3_41_1", "saber-scan", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_Range", DOUBLE, "0.2"),
                                                 package_param("_Speed", DOUBLE, "0.3")])]))

    # A meadow graded by the colour wheel (3_51_1: warm midtones, red up and blue down, its lookup
    # table computed on worker threads) under the gradient ramp 3_6_4 (by default top to bottom,
    # transparent black to white) half mixed with the graded photo.
    wheel_photo = package_photo("wheel", "assets/meadow.png", placement((25, 45, 0), (56, 56)), [], package_tracks(
        [package_effect("3_51_1", "wheel-grade", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_Midtone_R", DOUBLE, "0.3"),
                                                  package_param("_Midtone_B", DOUBLE, "-0.3")])],
        [package_effect("3_6_4", "wheel-ramp", [package_param("_InputTex", MAIN, ""),
                                                package_param("_Opacity", DOUBLE, "0.5")])]))

    # A checker pinned to four corners (1_34_3; corners in the layer's own fractions, y down),
    # then mirrored into rippling water below (1_51_2: the lower 30 % becomes the reflection).
    pinned_photo = package_photo("pinned", "assets/checker.png", placement((95, 20, 0), (60, 60)), [], package_tracks(
        [package_effect("1_34_3", "pinned-corners", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_LeftTop", VECTOR4, "0.2,0.1,0,0"),
                                                     package_param("_RightTop", VECTOR4, "0.85,0.0,0,0"),
                                                     package_param("_RightBottom", VECTOR4, "1.0,1.0,0,0"),
                                                     package_param("_LeftBottom", VECTOR4, "0.0,0.9,0,0")])],
        [package_effect("1_51_2", "pinned-water", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_InputTex3", URL_INPUT, "ET_Noise_S4d.png"),
                                                   package_param("_Offset", DOUBLE, "0.3"),
                                                   package_param("_Scale", DOUBLE, "10"),
                                                   package_param("_Speed", DOUBLE, "0.2"),
                                                   package_param("_Stretch", DOUBLE, "0.2")])]))

    # Hexagon rings (5_27_1 with six sides) moving outward over a deep blue plate; at time 0 no
    # ring has left the centre yet.
    hexrings_photo = package_photo("hexrings", "assets/dusk.png", placement((-50, 45, 0), (90, 90)), [], package_tracks(
        [package_effect("5_27_1", "hexrings-rings", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_Color", COLOR_KIND, "0.4,0.8,1,1"),
                                                     package_param("_Amount", INT_KIND, "6"),
                                                     package_param("_Thickness", DOUBLE, "0.3"),
                                                     package_param("_Repeat", INT_KIND, "8"),
                                                     package_param("_Speed", DOUBLE, "0.6"),
                                                     package_param("_Intensity1", DOUBLE, "0.5")])]))

    # A blue card turned by 12 degrees over the rings: a soft drop shadow (5_8_3, 135 degrees,
    # so down and to the right, and turning with the card), then a shine (5_9_3) whose rays run
    # out of the card's bright border from a light in its upper left, in three colours.
    lit_photo = package_photo("lit", "assets/card-blue.png", placement((-50, 45, 0), (32, 32), rotation=(0, 0, 12)), [],
                              package_tracks(
        [package_effect("5_8_3", "lit-shadow", [package_param("_InputTex", MAIN, ""),
                                                package_param("_Degree", DOUBLE, "135"),
                                                package_param("_Offset", DOUBLE, "0.12"),
                                                package_param("_Color", COLOR_KIND, "0,0,0,0.8")])],
        [package_effect("5_9_3", "lit-shine", [package_param("_InputTex", MAIN, ""),
                                               package_param("_Position", VECTOR4, "0.25,0.25,0,0"),
                                               package_param("_Threshold", DOUBLE, "0.5"),
                                               package_param("_Exposure", DOUBLE, "0.6"),
                                               package_param("_Number", INT_KIND, "3")])]))

    # The red card, inset in a transparent margin, darkened towards its corners by the vignette
    # 5_32_1 (two stops darker at the corners), then with roughened edges (5_60_4: its outline
    # eaten by fractal noise, the cut moving at "_Speed" 1).
    rough_photo = package_photo("rough", "assets/card-red-inset.png", placement((5, 62, 0), (60, 60), rotation=(0, 0, -8)), [],
                                package_tracks(
        [package_effect("5_32_1", "rough-vignette", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_Amount", DOUBLE, "-3"),
                                                     package_param("_MidPoint", DOUBLE, "30"),
                                                     package_param("_Feather", DOUBLE, "40")])],
        [package_effect("5_60_4", "rough-edges", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_BlurSize", DOUBLE, "6"),
                                                  package_param("_Scale", DOUBLE, "0.5"),
                                                  package_param("_Speed", DOUBLE, "1")])]))

    # The meadow as a grid of LED lamps (5_24_0: round lamps of the picture's colours, glowing
    # through the deep glow child, their brightness changing with the noise picture over time).
    led_photo = package_photo("led", "assets/meadow.png", placement((-115, -20, 0), (60, 60)), [], package_tracks(
        [package_effect("5_24_0", "led-lamps", [package_param("_InputTex", MAIN, ""),
                                                package_param("_InputTexNoise", URL_INPUT, "ET_Noise256.png"),
                                                package_param("_Scale", DOUBLE, "6")])]))

    # Dusk with a lens flare, one track of three effects: the light source 10_3_1 (its light laid
    # over the picture by its compositing child, mode 0), then iris ghosts 10_1_1 along the light
    # axis and halo rays 10_2_0 round the light point, both screened over it (mode 22); no
    # handles. Each effect grows the canvas to fill the preview: the first one grows it, the next
    # two find it grown (in one track the size record carries over from effect to effect).
    flare_photo = package_photo("flare", "assets/dusk.png", placement((105, 80, 0), (80, 56)), [], package_tracks(
        [package_effect("10_3_1", "flare-light", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_Mode", INT_KIND, "0"),
                                                  package_param("_Angle", DOUBLE, "-60"),
                                                  package_param("_Length", DOUBLE, "0.35"),
                                                  package_param("_Brightness0", DOUBLE, "1.5"),
                                                  package_param("_ShowPoint", INT_KIND, "0")]),
         package_effect("10_1_1", "flare-ghosts", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_Mode", INT_KIND, "22"),
                                                   package_param("_Angle", DOUBLE, "-60"),
                                                   package_param("_Length", DOUBLE, "0.35"),
                                                   package_param("_Amount", INT_KIND, "6"),
                                                   package_param("_Spread", DOUBLE, "0.35"),
                                                   package_param("_ShowPoint", INT_KIND, "0")]),
         package_effect("10_2_0", "flare-rays", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_Mode", INT_KIND, "22"),
                                                 package_param("_Angle", DOUBLE, "-60"),
                                                 package_param("_Length", DOUBLE, "0.35"),
                                                 package_param("_Amount", INT_KIND, "12"),
                                                 package_param("_ShowPoint", INT_KIND, "0")])]))

    # The meadow as a card turned in space (8_0_0: the picture on a quad of the layer's own size,
    # seen through the mesh camera on a canvas grown by half), its "_Rotation" about the vertical
    # axis keyframed from 0 to 40 degrees.
    ray_package_params = [param("_Rotation:ray-card", TILE_VECTOR4, vec(0, 0, 0, 0),
                                [(0.0, [0, 0, 0, 0]), (2.0, [0, 40, 0, 0])])]
    ray_photo = package_photo("raycard", "assets/meadow.png", placement((-30, 50, 0), (64, 48)),
                              ray_package_params, package_tracks(
        [package_effect("8_0_0", "ray-card", [package_param("_InputTex", MAIN, ""),
                                              package_param("_InputTexNoise", URL_INPUT, "ET_Noise256.png"),
                                              package_param("_Rotation", VECTOR4, "0,0,0,0")])]))

    # The green card cut into 16 x 16 bricks that fly in from scattered places and settle into the
    # picture during the first second (8_3_0, "_Style" 0: once), then stay assembled.
    brick_photo = package_photo("bricks3d", "assets/green-card.png", placement((40, -75, 0), (56, 56)), [],
                                package_tracks(
        [package_effect("8_3_0", "broken-brick", [package_param("_InputTex", MAIN, ""),
                                                  package_param("_Row", INT_KIND, "16"),
                                                  package_param("_Col", INT_KIND, "16"),
                                                  package_param("_Amplitude", DOUBLE, "0.6")])]))

    # Pebbles under light bands and a bump map, one track of two effects: the light bands 6_22_0
    # added over the picture ("_BlendMode" 20), then the bump map 6_29_0 embossing it with the
    # dimples of its second preset picture in its second use ("_Number" 5), lit by a point light
    # from the upper right, 40 degrees up.
    bump_photo = package_photo("bumped", "assets/pebbles.png", placement((75, 20, 0), (64, 48)), [], package_tracks(
        [package_effect("6_22_0", "bumped-bands", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_BlendMode", INT_KIND, "20"),
                                                   package_param("_Amount", INT_KIND, "4"),
                                                   package_param("_Luminance", DOUBLE, "1.2")]),
         package_effect("6_29_0", "bumped-map", [package_param("_InputTex", MAIN, ""),
                                                 package_param("_InputTexA", URL_INPUT, "ET_bumpmap_a.png"),
                                                 package_param("_InputTexB", URL_INPUT, "ET_bumpmap_b.png"),
                                                 package_param("_InputTex1", URL_INPUT, "FX_Nuvrel_Grunge1.png"),
                                                 package_param("_InputTex2", URL_INPUT, "FX_Nuvrel_Grunge2.png"),
                                                 package_param("_InputTex3", URL_INPUT, "FX_Nuvrel_Grunge3.png"),
                                                 package_param("_InputTex4", URL_INPUT, "FX_Nuvrel_Grunge4.png"),
                                                 package_param("_Number", INT_KIND, "5"),
                                                 package_param("_LightDirection", DOUBLE, "40"),
                                                 package_param("_Rotation", DOUBLE, "45")])]))

    # A meadow through two composite looks in one track: the RGB glitch 9_11_1 (its noise picture given
    # explicitly: a URL input's default names a picture, it holds none; small noise blocks and a
    # strong shift for a small layer), then the dark glow 9_1_0 multiplied on at 0.7.
    glitch_photo = package_photo("glitched", "assets/meadow.png", placement((-95, 40, 0), (64, 48)), [], package_tracks(
        [package_effect("9_11_1", "glitched-rgb", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_InputTex1", URL_INPUT, "ET_Noise_V4d.png"),
                                                   package_param("_Intensity", VECTOR4, "200,100,0,0"),
                                                   package_param("_Scale", DOUBLE, "0.3"),
                                                   package_param("_Strength", DOUBLE, "0.3"),
                                                   package_param("_Speed", DOUBLE, "0.5")]),
         package_effect("9_1_0", "glitched-glow", [package_param("_InputTex", MAIN, ""),
                                                   package_param("_OpacityBottom", DOUBLE, "0.7")])]))

    # Two text layers (type 6). A text's own keys ride along with its placement: the text and its
    # fonts (read once when the text is built), then its look, evaluated every frame.
    STRING, INT, FLOAT, BOOL, VEC2, COLOR = 200, 2, 0, 4, 100, 106

    def colour(r, g, b, a=1.0):
        return json.dumps({"r": r, "g": g, "b": b, "a": a}, separators=(",", ":"))

    def text_keys(content, render_size):
        return [param("TextContent", STRING, escaped(content)), param("TextFontPath", STRING, "assets/" + FONT),
                param("TextFallbackFontPath", STRING, ""), param("TextEmojiFontPath", STRING, "assets/emoji"),
                param("TextLoadFontSize", INT, "100"), param("TextRenderFontSize", INT, str(render_size)),
                param("TextLayout", INT, "0"), param("TextAlignment", INT, "1"),
                param("CharacterColor", COLOR, colour(1, 1, 1))]

    # Corners bottom-left, top-left, top-right, bottom-right.
    gradient = [{"r": 1.0, "g": 0.85, "b": 0.2, "a": 1.0}, {"r": 1.0, "g": 0.35, "b": 0.3, "a": 1.0},
                {"r": 0.55, "g": 0.4, "b": 1.0, "a": 1.0}, {"r": 0.2, "g": 0.9, "b": 0.8, "a": 1.0}]
    title_params = placement((-40, -80, 0), (240, 60), translate_keys=[(0.0, [-40, -80, 0]), (2.0, [40, -80, 0])],
                             shot_angle=180) + text_keys("Orvik \U0001F600", 56) + [
        param("CharacterGradientColor", STRING, json.dumps(gradient, separators=(",", ":"))),
        param("CharacterOutlineSwitch", BOOL, "True"), param("CharacterOutlineDilate", FLOAT, "0.25"),
        param("CharacterOutlineSoftness", FLOAT, "0.02"), param("CharacterOutlineColor", COLOR, colour(1, 1, 1)),
        param("CharacterShadowSwitch", BOOL, "True"), param("CharacterShadowDilate", FLOAT, "0.2"),
        param("CharacterShadowSoftness", FLOAT, "0.3"), param("CharacterShadowColor", COLOR, colour(0, 0, 0, 0.75)),
        param("CharacterShadowOffset", VEC2, vec(0.6, -0.6))]
    others["text-title"] = {"parameters": title_params}
    title = entity("text-title", 6, title_params)

    caption_package = [param("_Opacity:caption-opacity", 0, "1.0", [(0.0, [0.2]), (2.0, [1.0])])]
    others["caption-package"] = {"parameters": caption_package, "pkgTracks": package_tracks(
        [package_effect("2_6_0", "caption-opacity", [package_param("_InputTex", MAIN, ""),
                                                     package_param("_Opacity", DOUBLE, "1")])])}
    caption_params = placement((-70, 95, 0), (160, 30)) + text_keys("fade in \U0001F499", 28)
    others["text-caption"] = {"parameters": caption_params}
    caption = entity("text-caption", 6, caption_params, effects=[entity("caption-package", 103, caption_package)])

    # A vector-shape layer (type 3): the SVG star, gold, sliding with layer motion blur.
    with open(os.path.join(out, "assets", SHAPE_FILE), "w") as f:
        f.write(star_svg())
    shape_params = placement((-120, -10, 0), (64, 64), translate_keys=[(0.0, [-120, -10, 0]), (2.0, [-60, -10, 0])],
                             shot_angle=180) + [
        param("ShapePath", STRING, "assets/" + SHAPE_FILE), param("ShapeColor", COLOR, colour(1.0, 0.8, 0.2)),
        param("DistanceThreshold", STRING, "0.5"), param("BezierPartCount", STRING, "20")]
    others["shape-star"] = {"parameters": shape_params}
    shape = entity("shape-star", 3, shape_params)

    # A scale-2 text with a motion-tile child and no shutter angle: drawn as vector tiles.
    # Tiles side by side (clip range 1, no rotation), so no tile is clipped.
    tile_text_params = [param("_MotionTileMode:tile-text", TILE_INT, "1"),
                        param("_MotionTileRotation:tile-text", TILE_DOUBLE, "0.0")]
    others["tile-text"] = {"parameters": tile_text_params}
    tiles_params = placement((120, 0, 0), (40, 20), scale=(2, 2, 1), opacity=0.5) + text_keys("ab", 16)
    others["text-tiles"] = {"parameters": tiles_params}
    tiles = entity("text-tiles", 6, tiles_params, effects=[entity("tile-text", 105, tile_text_params)])

    # An adjustment layer over everything below it.
    adjust_params = placement((0, 0, 0), (W, H), opacity=0.8)
    others["adjust"] = {"parameters": adjust_params}
    adjust = entity("adjust", 5, adjust_params)

    root = entity("root", 0, group_parameters(), [backdrop, tiled, ring, sun_layer, stripe, badge, video, stage, fx_photo,
                                             blur_photo, tunnel_photo, glow_photo, grade_photo, colorist_photo, bricks_photo, warp_photo, outline_photo, soft_photo, shine_photo, channels_photo, split_photo, rays_photo,
                                             spectral_photo, shake_photo, twirl_photo, bokeh_photo, lens_photo, mesh_photo, key_photo, noise_photo, halftone_photo, cube_photo, saber_photo, wheel_photo, pinned_photo, hexrings_photo, lit_photo, rough_photo, led_photo, flare_photo, ray_photo, brick_photo, bump_photo, glitch_photo, title, caption, shape, tiles, adjust])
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
    for guid, data in others.items():
        with open(os.path.join(out, "layers", guid + ".json"), "w") as f:
            json.dump(data, f, indent=2)
            f.write("\n")
    for guid, parameters in (("root", group_parameters()), ("group-badge", badge_params),
                             ("group-stage3d", stage_params)):
        with open(os.path.join(out, "layers", guid + ".json"), "w") as f:
            json.dump({"parameters": parameters}, f, indent=2)
            f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
