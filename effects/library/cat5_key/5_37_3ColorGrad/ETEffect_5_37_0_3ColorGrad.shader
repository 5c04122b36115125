// ETEffect_5_37_0_3ColorGrad: a three-colour gradient blended over the layer. The position of a
// pixel along the gradient is s = 0.5 + dot(uv - 0.5, _Rotation.xy) (texture units; the angle 0
// runs left to right). _Color1 up to the stop _Offset_R, then towards _Color2 at _Offset_G, then
// towards _Color3 at _Offset_B and _Color3 beyond (the stops as the C++ side places them, in
// order). _Mode 0 mixes the channels in RGB; 1 mixes hue (the short way round), saturation and
// value in HSV; alpha mixes linearly in both. The colour at coverage its alpha times _Opacity is
// blended over the layer by the blend effect number _BlendMode (0 normal, 20 add, 30 overlay,
// 11 multiply, 31 soft light, 32 hard light, 34 vivid light, 13 colour burn).
#property _InputTex texture black
#property _Color1 color 1 1 0 1
#property _Color2 color 0 0 0 1
#property _Color3 color 1 0 1 1
#property _Offset_R float 0.25
#property _Offset_G float 0.5
#property _Offset_B float 0.75
#property _Angle float 0
#property _Rotation vector 1 0 0 0
#property _Opacity float 1
#property _Offset float 0
#property _Mode int 0
#property _BlendMode int 0
#pass 0 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
#include "lib/color.glsl"
vec4 threeColourMix(vec4 a, vec4 b, float t) {
    if (_Mode != 1) return mix(a, b, t);
    vec3 ha = orvikRgbToHsv(a.rgb);
    vec3 hb = orvikRgbToHsv(b.rgb);
    float dh = fract(hb.x - ha.x + 0.5) - 0.5;
    vec3 h = vec3(fract(ha.x + dh * t), mix(ha.yz, hb.yz, t));
    return vec4(orvikHsvToRgb(h), mix(a.a, b.a, t));
}
vec4 threeColourRamp(float s) {
    if (s <= _Offset_R) return _Color1;
    if (s <= _Offset_G) return threeColourMix(_Color1, _Color2, (s - _Offset_R) / max(_Offset_G - _Offset_R, 1e-6));
    if (s <= _Offset_B) return threeColourMix(_Color2, _Color3, (s - _Offset_G) / max(_Offset_B - _Offset_G, 1e-6));
    return _Color3;
}
void main() {
    float s = 0.5 + dot(v_uv - 0.5, _Rotation.xy);
    vec4 g = threeColourRamp(s);
    vec4 layer = texture(_InputTex, v_uv);
    float as = g.a * clamp(_Opacity, 0.0, 1.0);
    fragColor = orvikBlendOver(layer.rgb, layer.a, g.rgb, as, orvikBlendByEffectNumber(_BlendMode, layer.rgb, g.rgb));
}
