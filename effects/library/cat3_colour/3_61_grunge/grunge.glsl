// The grunge matte of 3_61_0: where on the grunge texture an output point reads, and how much
// grunge covers it. Uses the shader's properties (see ETEffect_3_61_0_grunge.shader).
#include "lib/color.glsl"

// The point of the grunge texture under the output point uv: about the frame centre, moved by
// _Offset.xy (input uv units), turned by _Angle degrees (clockwise on screen for a positive angle,
// in the input's proportions, _Size.z = width / height), in tiles of _Size.xy input uv units.
// `inside` is false where _MotionTileMode 2 (no tiling) leaves the single tile; modes 0 and 1
// repeat the tile, 1 mirrored every other tile.
vec2 grungeTexturePoint(vec2 uv, out bool inside) {
    vec2 d = uv - 0.5 - _Offset.xy;
    d.x *= _Size.z;
    float a = radians(_Angle);
    d = vec2(cos(a) * d.x - sin(a) * d.y, sin(a) * d.x + cos(a) * d.y);
    d.x /= _Size.z;
    vec2 size = vec2(abs(_Size.x) < 1e-6 ? 1e-6 : _Size.x, abs(_Size.y) < 1e-6 ? 1e-6 : _Size.y);
    vec2 t = d / size + 0.5;
    inside = true;
    if (_MotionTileMode == 1) return 1.0 - abs(mod(t, 2.0) - 1.0);
    if (_MotionTileMode == 2) {
        inside = all(greaterThanEqual(t, vec2(0.0))) && all(lessThanEqual(t, vec2(1.0)));
        return t;
    }
    return fract(t);
}

// The grey value of a grunge texel by _Style: 0 (and below) the texel's Rec. 601 luma times its
// alpha (the layer's own image, or a preset picture as a whole); a preset style picks a pattern of
// its picture, the styles of each picture in turn taking its red, green and blue channel, the
// fourth picture's styles 13 to 16 the means of red and green, green and blue, red and blue, and
// of all three.
float grungeGrey(vec4 c) {
    if (_Style <= 0) return orvikLuma601(c.rgb) * c.a;
    int k = _Style <= 3 ? _Style - 1 : (_Style <= 6 ? _Style - 4 : (_Style <= 9 ? _Style - 7 : min(_Style - 10, 6)));
    if (k == 0) return c.r;
    if (k == 1) return c.g;
    if (k == 2) return c.b;
    if (k == 3) return (c.r + c.g) * 0.5;
    if (k == 4) return (c.g + c.b) * 0.5;
    if (k == 5) return (c.r + c.b) * 0.5;
    return (c.r + c.g + c.b) / 3.0;
}

// Levels of a grey value v: inverted when _Invert is 1 or more, then contrast about 0.5 by
// (1 + _Contrast), brightness added, held to 0..1, then the gamma v^(1 / _GammaCorrection).
float grungeLevels(float v) {
    if (_Invert >= 1) v = 1.0 - v;
    v = clamp((v - 0.5) * (1.0 + _Contrast) + 0.5 + _Brightness, 0.0, 1.0);
    return pow(v, 1.0 / max(_GammaCorrection, 1e-4));
}

// The matte from a levelled grey value: 0 below the edge _Strength and 1 above it, over a linear
// ramp _Feather wide centred on the edge (a hard step without feather).
float grungeEdge(float v) {
    float lo = _Strength - 0.5 * _Feather;
    float hi = _Strength + 0.5 * _Feather;
    return hi - lo > 1e-5 ? clamp((v - lo) / (hi - lo), 0.0, 1.0) : step(_Strength, v);
}

// The grunge matte at output point uv (0 outside the single tile of mode 2).
float grungeMatte(vec2 uv) {
    bool inside;
    vec2 t = grungeTexturePoint(uv, inside);
    if (!inside) return 0.0;
    return grungeEdge(grungeLevels(grungeGrey(texture(_InputTexB, t))));
}

// The shadow the grunge casts at uv (0 at _Shadow 0): the matte seen from uv - o, where it lies
// outside the grunge itself, times |k|, k = _Shadow / 360 and o = k x 0.02 of the frame height
// towards the lower right (negative values cast it to the upper left).
float grungeShadow(vec2 uv, float matte) {
    float k = clamp(_Shadow / 360.0, -1.0, 1.0);
    if (k == 0.0) return 0.0;
    vec2 o = k * 0.02 * vec2(1.0 / _Size.z, -1.0);
    return abs(k) * grungeMatte(uv - o) * (1.0 - matte);
}
