// ETEffect_1_57_0_contourStrips: contour bands of the blurred picture _InputTex1. The measure v is
// its Rec. 601 luma (_Mode 0), alpha (1) or HSV hue (2), 1 - v with _Invert 1. The band of a point
// is k = floor(f), f = v x _Amount + _Evolution, t = f - k; its colour runs from _Color1 to
// _Color2 by fract(k / _Amount + _Angle / 360). Each band's lower edge is a bevel of thickness
// _Depth x _Amount (in t), lit by the light at _Degree: the measure's gradient direction g
// (central differences over one texel) against the light l gives s = _Height (g . l), the bevel
// turns towards _ColorA where s > 0 and towards _ColorB where s < 0 by min(|s|, 1). The alpha is
// the picture's times the band colour's.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color1 color 1 0.6 0.2 1
#property _Color2 color 0.66 0.2 0.6 1
#property _Amount float 10
#property _Height float 1
#property _Angle float 0
#property _Invert int 0
#property _ColorA color 1 1 1 1
#property _ColorB color 0.13 0.2 0.33 1
#property _Degree float 0
#property _Depth float 0.005
#property _Mode int 0
#property _Evolution float 0
#pass 0 blend=off
#include "lib/color.glsl"
float contourMeasure(vec2 uv) {
    vec4 c = texture(_InputTex1, uv);
    float v = _Mode == 1 ? c.a : (_Mode == 2 ? orvikRgbToHsv(c.rgb).x : orvikLuma601(c.rgb));
    return _Invert == 1 ? 1.0 - v : v;
}
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float v = contourMeasure(v_uv);
    float f = v * _Amount + _Evolution;
    float k = floor(f);
    float t = f - k;
    float ramp = fract(k / max(_Amount, 1e-4) + _Angle / 360.0);
    vec4 band = mix(_Color1, _Color2, ramp);

    vec2 texel = _InputTex1_TexelSize.xy;
    vec2 g = vec2(contourMeasure(v_uv + vec2(texel.x, 0.0)) - contourMeasure(v_uv - vec2(texel.x, 0.0)),
                  contourMeasure(v_uv + vec2(0.0, texel.y)) - contourMeasure(v_uv - vec2(0.0, texel.y)));
    float len = length(g);
    vec2 dir = len > 1e-6 ? g / len : vec2(0.0);
    float a = radians(_Degree);
    float s = _Height * dot(dir, vec2(cos(a), sin(a)));
    float thickness = max(_Depth * _Amount, 1e-4);
    float bevel = 1.0 - smoothstep(0.0, thickness, t);
    vec3 rgb = band.rgb;
    if (s > 0.0) rgb = mix(rgb, _ColorA.rgb, bevel * min(s, 1.0));
    else rgb = mix(rgb, _ColorB.rgb, bevel * min(-s, 1.0));
    fragColor = vec4(rgb, src.a * band.a);
}
