// ETEffect_5_30_0_GradShadow: a band across the picture along the direction _Rotation.xy (cos, -sin
// of the angle): a point's place on it is s = dot(uv - 0.5, _Rotation.xy) + 0.5, the band runs
// from _Position1 to _Position2, and its edges are soft over _Feather times half the band's width
// each (smoothstep in from either end; a feather of 0 gives a hard band, ends included).
// Pass 0: the shadow colour _Color.rgb times _Brightness (clamped) blended with the layer in
// _BlendMode (numbers of the blend effects: 0 normal, 20 add, 30 overlay, 11 multiply, 31 soft
// light, 32 hard light, 34 vivid light, 13 colour burn; any other number is normal), laid over the
// layer's colour by the band times _Color.a, _Opacity and the blend strength _Degree; the layer's
// alpha is kept.
// Pass 1 (_BlendMode 60 mask, 61 inverted mask): the band (61: one minus it) scales the layer's
// alpha, by the strength _Degree times _Opacity; colour kept.
#property _InputTex texture black
#property _Color color 0 0 0 1
#property _Width float 0.95
#property _Offset float 1.5
#property _Angle float 0
#property _Feather float 1
#property _Brightness float 1
#property _Opacity float 1
#property _BlendMode int 0
#property _Degree float 1
#property _Rotation vector 1 0 0 0
#property _Position1 float 1.525
#property _Position2 float 2.475
#common
float gradShadowBand(vec2 uv) {
    float s = dot(uv - 0.5, _Rotation.xy) + 0.5;
    float f = clamp(_Feather, 0.0, 1.0) * (_Position2 - _Position1) * 0.5;
    if (f <= 0.0) return (s >= _Position1 && s <= _Position2) ? 1.0 : 0.0;
    return smoothstep(_Position1, _Position1 + f, s) * (1.0 - smoothstep(_Position2 - f, _Position2, s));
}
#pass 0 blend=off
#include "lib/blend.glsl"
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec3 shade = clamp(_Color.rgb * _Brightness, 0.0, 1.0);
    vec3 blended = orvikBlendByEffectNumber(_BlendMode, layer.rgb, shade);
    float k = gradShadowBand(v_uv) * clamp(_Color.a, 0.0, 1.0) * clamp(_Opacity, 0.0, 1.0) * clamp(_Degree, 0.0, 1.0);
    fragColor = vec4(mix(layer.rgb, blended, k), layer.a);
}
#pass 1 blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    float band = gradShadowBand(v_uv);
    float keep = _BlendMode == 61 ? 1.0 - band : band;
    float strength = clamp(_Degree, 0.0, 1.0) * clamp(_Opacity, 0.0, 1.0);
    fragColor = vec4(layer.rgb, layer.a * mix(1.0, keep, strength));
}
