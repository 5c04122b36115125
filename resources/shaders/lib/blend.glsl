// The blend functions B(b, s) of the blend modes: b the backdrop (the colour below), s the
// source (the layer), straight colours in [0, 1]. The separable modes act per channel, the
// non-separable ones on luminosity and saturation (lib/color.glsl). The modes are numbered as
// ZRBlendModeEnum; compositing the result is lib/alpha.glsl's orvikBlendOver.
#include "lib/color.glsl"

// Per-channel formulas.
float orvikColorDodge(float b, float s) { return b <= 0.0 ? 0.0 : (s >= 1.0 ? 1.0 : min(1.0, b / (1.0 - s))); }
float orvikColorBurn(float b, float s) { return b >= 1.0 ? 1.0 : (s <= 0.0 ? 0.0 : 1.0 - min(1.0, (1.0 - b) / s)); }
float orvikHardLight(float b, float s) { return s <= 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s); }
float orvikSoftLight(float b, float s) {
    if (s <= 0.5) return b - (1.0 - 2.0 * s) * b * (1.0 - b);
    float d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : sqrt(b);
    return b + (2.0 * s - 1.0) * (d - b);
}
float orvikVividLight(float b, float s) { return s <= 0.5 ? orvikColorBurn(b, 2.0 * s) : orvikColorDodge(b, 2.0 * s - 1.0); }
float orvikPinLight(float b, float s) { return s <= 0.5 ? min(b, 2.0 * s) : max(b, 2.0 * s - 1.0); }
float orvikDivide(float b, float s) { return s <= 0.0 ? (b > 0.0 ? 1.0 : 0.0) : min(1.0, b / s); }

// Separable modes.
vec3 orvikBlendScreen(vec3 b, vec3 s) { return b + s - b * s; }
vec3 orvikBlendMultiply(vec3 b, vec3 s) { return b * s; }
vec3 orvikBlendOverlay(vec3 b, vec3 s) {  // hard light with the layers swapped
    return vec3(orvikHardLight(s.r, b.r), orvikHardLight(s.g, b.g), orvikHardLight(s.b, b.b));
}
vec3 orvikBlendHardLight(vec3 b, vec3 s) {
    return vec3(orvikHardLight(b.r, s.r), orvikHardLight(b.g, s.g), orvikHardLight(b.b, s.b));
}
vec3 orvikBlendLinearLight(vec3 b, vec3 s) { return clamp(b + 2.0 * s - 1.0, 0.0, 1.0); }
vec3 orvikBlendDarken(vec3 b, vec3 s) { return min(b, s); }
vec3 orvikBlendVividLight(vec3 b, vec3 s) {
    return vec3(orvikVividLight(b.r, s.r), orvikVividLight(b.g, s.g), orvikVividLight(b.b, s.b));
}
vec3 orvikBlendSoftLight(vec3 b, vec3 s) {
    return vec3(orvikSoftLight(b.r, s.r), orvikSoftLight(b.g, s.g), orvikSoftLight(b.b, s.b));
}
vec3 orvikBlendColorDodge(vec3 b, vec3 s) {
    return vec3(orvikColorDodge(b.r, s.r), orvikColorDodge(b.g, s.g), orvikColorDodge(b.b, s.b));
}
vec3 orvikBlendLighten(vec3 b, vec3 s) { return max(b, s); }
vec3 orvikBlendColorBurn(vec3 b, vec3 s) {
    return vec3(orvikColorBurn(b.r, s.r), orvikColorBurn(b.g, s.g), orvikColorBurn(b.b, s.b));
}
vec3 orvikBlendLinearBurn(vec3 b, vec3 s) { return max(b + s - 1.0, 0.0); }
vec3 orvikBlendLinearDodge(vec3 b, vec3 s) { return min(b + s, 1.0); }
vec3 orvikBlendPinLight(vec3 b, vec3 s) {
    return vec3(orvikPinLight(b.r, s.r), orvikPinLight(b.g, s.g), orvikPinLight(b.b, s.b));
}
vec3 orvikBlendHardMix(vec3 b, vec3 s) { return step(1.0, b + s); }
vec3 orvikBlendDifference(vec3 b, vec3 s) { return abs(b - s); }
vec3 orvikBlendExclusion(vec3 b, vec3 s) { return b + s - 2.0 * b * s; }
vec3 orvikBlendSubtract(vec3 b, vec3 s) { return max(b - s, 0.0); }
vec3 orvikBlendDivide(vec3 b, vec3 s) { return vec3(orvikDivide(b.r, s.r), orvikDivide(b.g, s.g), orvikDivide(b.b, s.b)); }

// Non-separable modes.
vec3 orvikBlendDarkerColor(vec3 b, vec3 s) { return orvikBlendLum(s) < orvikBlendLum(b) ? s : b; }
vec3 orvikBlendLighterColor(vec3 b, vec3 s) { return orvikBlendLum(s) > orvikBlendLum(b) ? s : b; }
vec3 orvikBlendColor(vec3 b, vec3 s) { return orvikBlendSetLum(s, orvikBlendLum(b)); }
vec3 orvikBlendHue(vec3 b, vec3 s) { return orvikBlendSetLum(orvikBlendSetSat(s, orvikBlendSat(b)), orvikBlendLum(b)); }
vec3 orvikBlendSaturation(vec3 b, vec3 s) {
    return orvikBlendSetLum(orvikBlendSetSat(b, orvikBlendSat(s)), orvikBlendLum(b));
}
vec3 orvikBlendLuminosity(vec3 b, vec3 s) { return orvikBlendSetLum(b, orvikBlendLum(s)); }

// B(b, s) of the mode with that ZRBlendModeEnum number; Normal, Dissolve, Add (composited
// differently, lib/alpha.glsl) and unknown numbers give s. A constant mode folds at compile time.
vec3 orvikBlendMode(int mode, vec3 b, vec3 s) {
    if (mode == 1) return orvikBlendScreen(b, s);
    if (mode == 2) return orvikBlendMultiply(b, s);
    if (mode == 3) return orvikBlendOverlay(b, s);
    if (mode == 4) return orvikBlendHardLight(b, s);
    if (mode == 5) return orvikBlendLinearLight(b, s);
    if (mode == 6) return orvikBlendDarken(b, s);
    if (mode == 7) return orvikBlendVividLight(b, s);
    if (mode == 8) return orvikBlendSoftLight(b, s);
    if (mode == 9) return orvikBlendColorDodge(b, s);
    if (mode == 10) return orvikBlendLighten(b, s);
    if (mode == 11) return orvikBlendDarkerColor(b, s);
    if (mode == 12) return orvikBlendColor(b, s);
    if (mode == 14) return orvikBlendColorBurn(b, s);
    if (mode == 15) return orvikBlendLinearBurn(b, s);
    if (mode == 16) return orvikBlendLinearDodge(b, s);
    if (mode == 17) return orvikBlendLighterColor(b, s);
    if (mode == 18) return orvikBlendPinLight(b, s);
    if (mode == 19) return orvikBlendHardMix(b, s);
    if (mode == 20) return orvikBlendDifference(b, s);
    if (mode == 21) return orvikBlendExclusion(b, s);
    if (mode == 22) return orvikBlendSubtract(b, s);
    if (mode == 23) return orvikBlendDivide(b, s);
    if (mode == 24) return orvikBlendHue(b, s);
    if (mode == 25) return orvikBlendSaturation(b, s);
    if (mode == 26) return orvikBlendLuminosity(b, s);
    return s;
}

// B(b, s) of the blend effect "2_<id>_0" (the numbers of the blend-mode lists): 0 normal, 10 darken,
// 11 multiply, 13 colour burn, 14 linear burn, 20 add (the sum, clamped to 1), 21 lighten,
// 22 screen, 24 colour dodge, 25 linear dodge, 30 overlay, 31 soft light, 32 hard light,
// 33 linear light, 34 vivid light, 35 pin light, 36 hard mix, 40 difference, 42 exclusion,
// 43 subtract; any other number is normal (s).
vec3 orvikBlendByEffectNumber(int id, vec3 b, vec3 s) {
    int mode = 0;  // ZRBlendModeEnum number for orvikBlendMode; 0 gives s
    if (id == 10) mode = 6;
    else if (id == 11) mode = 2;
    else if (id == 13) mode = 14;
    else if (id == 14) mode = 15;
    else if (id == 20 || id == 25) mode = 16;
    else if (id == 21) mode = 10;
    else if (id == 22) mode = 1;
    else if (id == 24) mode = 9;
    else if (id == 30) mode = 3;
    else if (id == 31) mode = 8;
    else if (id == 32) mode = 4;
    else if (id == 33) mode = 5;
    else if (id == 34) mode = 7;
    else if (id == 35) mode = 18;
    else if (id == 36) mode = 19;
    else if (id == 40) mode = 20;
    else if (id == 42) mode = 21;
    else if (id == 43) mode = 22;
    return clamp(orvikBlendMode(mode, b, s), 0.0, 1.0);
}

// ---- A layer's composite, shared by the 2D blend shaders and the 3D composite -----------------
#include "lib/alpha.glsl"
#include "lib/noise.glsl"

// The coverage a layer keeps at a pixel under a mode: Dissolve keeps the pixel whole where the
// pixel's hash (of the integer position fragCoord) lies below the coverage as and drops it
// elsewhere, so the share of pixels kept is as; every other mode keeps as.
float orvikBlendCoverage(int mode, float as, vec2 fragCoord) {
    if (mode == 13) return orvikPixelHash(fragCoord) < as ? 1.0 : 0.0;
    return as;
}
// The composite of a blend mode 0..27: the straight layer colour s at coverage as over the straight
// composite below dst; straight result. Add sums the premultiplied colours, every other mode is
// the source-over of the blended source (lib/alpha.glsl's orvikBlendOver).
vec4 orvikLayerComposite(int mode, vec4 dst, vec3 s, float as, vec2 fragCoord) {
    if (mode == 27) return orvikUnpremultiply(orvikAddPremultiplied(s, as, dst.rgb, dst.a));
    return orvikBlendOver(dst.rgb, dst.a, s, orvikBlendCoverage(mode, as, fragCoord), orvikBlendMode(mode, dst.rgb, s));
}
// The factor by which a track matte (1001 AlphaMask, 1002 AlphaInverseMask, 1003 LightMask, any
// other LightInverseMask) scales the alpha of the composite it masks; `matte` is the matte layer
// drawn plainly at its opacity, over transparent black (alpha mattes) or opaque black (light mattes).
float orvikTrackMatteFactor(int mode, vec4 matte) {
    float k;
    if (mode == 1001) k = matte.a;
    else if (mode == 1002) k = 1.0 - matte.a;
    else if (mode == 1003) k = orvikBlendLum(matte.rgb);
    else k = 1.0 - orvikBlendLum(matte.rgb);
    return clamp(k, 0.0, 1.0);
}
