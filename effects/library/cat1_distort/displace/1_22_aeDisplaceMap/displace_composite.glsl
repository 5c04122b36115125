// The passes of the composite displacement map (cat1_distort/displace/1_22_aeDisplaceMap/ 1_22_5,
// 1_22_6 and the map view 1_22_7). They read the properties their including shader declares:
// _InputTex (the picture on the canvas), _InputTexTransform (the map), _Intensity, _ModeX, _ModeY,
// _Scale, _ScaleAndOffset, _Angle, _Position and the size table _Size[6]:
//   _Size[0], _Size[1]  the layer's box (pixels), centred on the canvas;
//   _Size[2], _Size[3]  the canvas (pixels);
//   _Size[4], _Size[5]  the map fitted into the box (pixels).
// Points are canvas pixels from the canvas centre, x to the right, y up.
//   1. Displacement tiling (ORVIK_DC_TILE): the point is folded into the box (tile, mirror) or left
//      where it is (none), so the canvas around the box repeats the displaced layer.
//   2. The map: fitted size x _Scale x _ScaleAndOffset.xy (z and w are not used), centred at
//      (_Position.x, -_Position.y) x the box size from the canvas centre, turned clockwise by
//      _Angle degrees; outside it the map repeats (tile, mirror) or is absent (none: no shift).
//   3. The shift: (2 c - 1) x _Intensity.xy % of the box, c the map channel _ModeX for x and _ModeY
//      for y ("R" 0, "G" 1, "B" 2, Rec. 601 luma 3, HSV hue 4, HSV saturation 5; other values keep
//      the point).
//   4. Pixel wrap (ORVIK_DC_PIXELS): the shifted point is folded into the box (tile, mirror) or
//      read where it lands (none: transparent beyond the canvas).
// Each wrap is 0 none, 1 mirror, 2 tile. ORVIK_DC_VIEW draws the map itself after steps 1 and 2
// (transparent where it is absent); ORVIK_DC_COPY draws the picture unchanged.
// The including pass defines ORVIK_DC_PASS, its index n: pass 0 has no wrap, pass n >= 1 the wraps
// n = 1 + ORVIK_DC_PIXELS + 3 ORVIK_DC_MAP + 9 ORVIK_DC_TILE.
#if ORVIK_DC_PASS == 0
#define ORVIK_DC_PIXELS 0
#define ORVIK_DC_MAP 0
#define ORVIK_DC_TILE 0
#else
#define ORVIK_DC_PIXELS ((ORVIK_DC_PASS - 1) % 3)
#define ORVIK_DC_MAP (((ORVIK_DC_PASS - 1) / 3) % 3)
#define ORVIK_DC_TILE ((ORVIK_DC_PASS - 1) / 9)
#endif
#include "lib/color.glsl"
#include "lib/sampling.glsl"

// p folded into the box of half-size h about the origin: 2 repeated, 1 mirrored at the box's
// edges, 0 unchanged.
vec2 orvikDcWrapBox(vec2 p, vec2 h, int mode) {
    if (mode == 2) return mod(p + h, 2.0 * h) - h;
    if (mode == 1) {
        vec2 m = mod(p + h, 4.0 * h);
        return mix(m - h, 3.0 * h - m, step(2.0 * h, m));
    }
    return p;
}

// A map point folded into [0, 1]: 2 repeated, 1 mirrored, 0 unchanged.
vec2 orvikDcWrapUnit(vec2 uv, int mode) {
    if (mode == 2) return fract(uv);
    if (mode == 1) {
        vec2 m = mod(uv, 2.0);
        return mix(m, 2.0 - m, step(1.0, m));
    }
    return uv;
}

// The map channel of a mode, 0.5 (no shift) for a mode outside the list.
float orvikDcChannel(vec4 m, int mode) {
    if (mode == 0) return m.r;
    if (mode == 1) return m.g;
    if (mode == 2) return m.b;
    if (mode == 3) return orvikLuma601(m.rgb);
    if (mode == 4) return orvikRgbToHsv(m.rgb).x;
    if (mode == 5) return orvikRgbToHsv(m.rgb).y;
    return 0.5;
}

void main() {
#ifdef ORVIK_DC_COPY
    fragColor = texture(_InputTex, v_uv);
#else
    vec2 canvas = max(vec2(_Size[2], _Size[3]), vec2(1e-3));
    vec2 boxHalf = 0.5 * max(vec2(_Size[0], _Size[1]), vec2(1e-3));
    vec2 p = orvikDcWrapBox((v_uv - 0.5) * canvas, boxHalf, ORVIK_DC_TILE);
    vec2 mapHalf = max(0.5 * abs(vec2(_Size[4], _Size[5]) * _Scale * _ScaleAndOffset.xy), vec2(1e-3));
    vec2 l = p - vec2(_Position.x, -_Position.y) * 2.0 * boxHalf;
    float t = radians(_Angle);
    float c = cos(t), s = sin(t);
    vec2 mu = vec2(c * l.x - s * l.y, s * l.x + c * l.y) / (2.0 * mapHalf) + 0.5;
    bool onMap = ORVIK_DC_MAP != 0 || orvikInsideUnit(mu);
    vec4 m = texture(_InputTexTransform, orvikDcWrapUnit(mu, ORVIK_DC_MAP));
#ifdef ORVIK_DC_VIEW
    fragColor = onMap ? m : vec4(0.0);
#else
    vec2 amount = onMap ? vec2(orvikDcChannel(m, _ModeX), orvikDcChannel(m, _ModeY)) * 2.0 - 1.0 : vec2(0.0);
    vec2 q = orvikDcWrapBox(p + amount * _Intensity.xy * 0.02 * boxHalf, boxHalf, ORVIK_DC_PIXELS);
    vec2 uv = q / canvas + 0.5;
    fragColor = ORVIK_DC_PIXELS == 0 ? orvikSampleInside(_InputTex, uv) : texture(_InputTex, uv);
#endif
#endif
}
