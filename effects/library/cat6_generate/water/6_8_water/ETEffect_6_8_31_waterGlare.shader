// ETEffect_6_8_31_waterGlare: the glare ripples of 6_8_30 (orvikWaterGlare of lib/water_pattern.glsl),
// pass n (1 to 20) with n layers fixed in the pass, pass 0 with _Density layers.
#property _InputTex texture black
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#property _Invert int 0
#property _TileSize float 1
#property _Scale vector 1 1 0 0
#property _Anchor vector 0 0 0 0
#property _Brightness float 0
#property _Contrast float 0.4
#property _Intensity float 2
#property _InputTexNoise texture black
#property _Speed float 1
#property _Phase float 0
#property _Evolution float 0
#property _Exposure float 1
#property _Divisor int 3
#property _Density int 4
#property _Opacity float 1
#property _Size float 1
#pass 0 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, _Density, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 1 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 1, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 2 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 2, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 3 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 3, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 4 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 4, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 5 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 5, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 6 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 6, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 7 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 7, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 8 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 8, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 9 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 9, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 10 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 10, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 11 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 11, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 12 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 12, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 13 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 13, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 14 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 14, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 15 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 15, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 16 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 16, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 17 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 17, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 18 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 18, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 19 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 19, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
#pass 20 blend=off
#include "lib/water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterGlare(p, 20, _Intensity, _Size, _Evolution, _Divisor + 2) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
