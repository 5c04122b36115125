// ETEffect_5_7_6_mxLongShadow: the long shadow of 5_7_2 (pass 0 with the fade table _Values, pass 1
// for a table of ones) coloured by a two-colour gradient from _Color1 to _Color2: _Type 0 linear
// along the angle _Angle, 1 radial, both about the texture's centre moved by _Position; the
// gradient spans one texture width, stretched by _Range percent.
#property _InputTex texture black
#property _Degree float 60
#property _Iterations float 0.3
#property _Opacity float 1
#property _Scale float 0
#property _Fill float 1
#property _Solid float 1
#property _Fade float 1
#property _Color1 color 1 1 1 1
#property _Color2 color 0 0 0 0
#property _Type int 0
#property _Position vector 0 0 0 0
#property _Range float 0
#property _Angle float 0
#property _RatioWtoH float 1
#property _Direction vector 0 1 0 0
#property _Values float[151]
#common
// The shadow colour at uv: the gradient position in pixel-true units (x scaled by the aspect).
vec4 longShadowGradient(vec2 uv) {
    vec2 p = (uv - 0.5 - _Position.xy) * vec2(_RatioWtoH, 1.0);
    float a = radians(_Angle);
    float along = _Type == 1 ? length(p) : dot(p, vec2(cos(a), sin(a))) + 0.5;
    float t = clamp(along / (1.0 + max(_Range, 0.0) / 100.0), 0.0, 1.0);
    return mix(_Color1, _Color2, t);
}
#pass 0 blend=off
#define LONG_SHADOW_TABLE_WEIGHTS 1
#include "long_shadow.glsl"
void main() {
    vec2 travel = orvikLongShadowTravel(_Direction.xy, _Iterations, _RatioWtoH);
    float coverage = orvikLongShadowCoverage(_InputTex, v_uv, travel, _Scale, _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, longShadowGradient(v_uv), _Opacity, coverage);
}
#pass 1 blend=off
#define LONG_SHADOW_EVEN_WEIGHTS 1
#include "long_shadow.glsl"
void main() {
    vec2 travel = orvikLongShadowTravel(_Direction.xy, _Iterations, _RatioWtoH);
    float coverage = orvikLongShadowCoverage(_InputTex, v_uv, travel, _Scale, _Solid);
    fragColor = orvikLongShadowCompose(texture(_InputTex, v_uv), _Fill, longShadowGradient(v_uv), _Opacity, coverage);
}
