// ETEffect_5_8_0_dropShadow and ETEffect_5_8_1_dropShadow (the same program): the layer over its
// shadow. The shadow is the layer's coverage moved by _Offset texture widths along _Degree (0 to
// the right, 90 down; the vertical step scaled by _RatioWtoH so the distance is the same in
// pixels in every direction), in _Color at _Opacity; outside the picture nothing casts.
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Degree float 0
#property _Offset float 0
#property _Opacity float 1
#property _RatioWtoH float 1
#pass 0 blend=off
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
void main() {
    float r = radians(_Degree);
    vec2 shift = _Offset * vec2(cos(r), -sin(r) * _RatioWtoH);
    float cover = orvikSampleInside(_InputTex, v_uv - shift).a;
    vec4 layer = texture(_InputTex, v_uv);
    fragColor = orvikSourceOver(layer.rgb, layer.a, _Color.rgb, clamp(_Color.a * _Opacity, 0.0, 1.0) * cover);
}
