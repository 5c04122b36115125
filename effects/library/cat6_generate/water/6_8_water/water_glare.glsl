// One pass of the glare ripples (6_8_30, 6_8_31; orvikWaterGlare of water_pattern.glsl): the
// including pass defines its layer count ORVIK_WATER_GLARE_LAYERS (a constant, or _Density)
// before the #include line, so one template gives a pass per layer count. _Divisor + 2 caustic
// steps; _Size the element size, _Intensity the density, _Exposure the brightness and _Opacity the
// alpha.
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, ORVIK_WATER_GLARE_LAYERS, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
