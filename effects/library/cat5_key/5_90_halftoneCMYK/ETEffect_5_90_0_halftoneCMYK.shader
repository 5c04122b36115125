// ETEffect_5_90_0_halftoneCMYK: four dot screens of _Amount cells across the width of _InputTex.
// Pass 0: the input, brightened by _Radius * 0.05 and given contrast through the curve
// _InputTex1 (256 x 1, level x in x; _Contrast c > 0 moves towards the curve by c, c < 0 away from
// it by -c), is separated into cyan, magenta, yellow and black (K = 1 - max(r, g, b), the others
// with the black taken out). Each ink is screened on its own rotation: yellow by _Rotation (back:
// _Rotation1Next), cyan by _Rotation2 / _Rotation2Next, black by _Rotation3 / _RotationX, magenta
// by _RotationY / _RotationZ (rotation vectors (cos t, -sin t, -t, angle): the first turns the
// picture onto the screen, the second back); every screen is shifted by _Phase cells. A dot covers
// the area share of its ink at its cell's centre; its edge is softened over _Feather * 0.5 cells.
// The inks print multiplicatively on white; _Limit 1 prints the black screen of the grey only.
// Alpha: the input's.
// Pass 1: ink spread: the picture mixed by _Feather with its 3 x 3 box average.
#property _InputTex texture black
#property _InputTex1 texture white
#property _Amount float 100
#property _Radius float 0
#property _Contrast float 0
#property _Feather float 0.5
#property _Phase float 0.5
#property _Limit int 0
#property _Rotation vector 1 0 0 0
#property _Rotation1Next vector 1 0 0 0
#property _Rotation2 vector 1 0 0 0
#property _Rotation2Next vector 1 0 0 0
#property _Rotation3 vector 1 0 0 0
#property _RotationX vector 1 0 0 0
#property _RotationY vector 1 0 0 0
#property _RotationZ vector 1 0 0 0
#common
#include "halftone.glsl"
#pass 0 blend=off
float cmykCurve(float v) { return texture(_InputTex1, vec2(clamp(v, 0.0, 1.0) * (255.0 / 256.0) + 0.5 / 256.0, 0.5)).r; }
vec3 cmykPrepared(vec3 rgb) {
    vec3 c = clamp(rgb + _Radius * 0.05, 0.0, 1.0);
    vec3 curve = vec3(cmykCurve(c.r), cmykCurve(c.g), cmykCurve(c.b));
    vec3 away = 2.0 * c - curve;
    return clamp(_Contrast >= 0.0 ? mix(c, curve, _Contrast) : mix(c, away, -_Contrast), 0.0, 1.0);
}
// Ink amounts (c, m, y, k) of a colour.
vec4 cmykInks(vec3 rgb) {
    vec3 c = cmykPrepared(rgb);
    if (_Limit == 1) return vec4(0.0, 0.0, 0.0, 1.0 - orvikLuma601(c));
    float k = 1.0 - max(c.r, max(c.g, c.b));
    vec3 cmy = k < 0.9999 ? (1.0 - c - k) / (1.0 - k) : vec3(0.0);
    return vec4(cmy, k);
}
// Coverage of one screen; channel picks the ink of the colour at the dot's cell centre.
float cmykScreen(vec2 halfCells, vec4 toScreen, vec4 back, int channel) {
    vec2 s = orvikHalftoneScreenPos(v_uv, halfCells, toScreen) + vec2(_Phase);
    vec2 centre = floor(s) + 0.5;
    vec3 src = texture(_InputTex, orvikHalftonePictureUv(centre - vec2(_Phase), halfCells, back)).rgb;
    float v = clamp(cmykInks(src)[channel], 0.0, 1.0);
    if (v <= 0.0) return 0.0;
    float radius = sqrt(v / 3.14159265);
    float aa = max(0.5 * (fwidth(s.x) + fwidth(s.y)), _Feather * 0.5);
    return orvikHalftoneInk(radius - length(s - centre), aa);
}
void main() {
    vec2 px = vec2(textureSize(_InputTex, 0));
    float n = max(_Amount, 1e-3);
    vec2 halfCells = vec2(n * 0.5, n * 0.5 * px.y / px.x);
    float k = cmykScreen(halfCells, _Rotation3, _RotationX, 3);
    vec3 cmy = vec3(0.0);
    if (_Limit != 1) {
        cmy = vec3(cmykScreen(halfCells, _Rotation2, _Rotation2Next, 0),
                   cmykScreen(halfCells, _RotationY, _RotationZ, 1),
                   cmykScreen(halfCells, _Rotation, _Rotation1Next, 2));
    }
    fragColor = vec4((1.0 - cmy) * (1.0 - k), texture(_InputTex, v_uv).a);
}
#pass 1 blend=off
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_InputTex, 0));
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) sum += texture(_InputTex, v_uv + vec2(x, y) * texel);
    fragColor = mix(texture(_InputTex, v_uv), sum / 9.0, clamp(_Feather, 0.0, 1.0));
}
