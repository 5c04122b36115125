// ETEffect_3_61_0_grunge: pass 0 the grunge alone, _Color at the matte's coverage (times
// _Color.a and _Opacity) on transparent black; pass 1 the grunge over _InputTex: first its shadow
// (black, times _Opacity) source-over the input, then _Color blended with the mode _BlendMode
// (the blend effects' numbers: 0 normal, 20 add, 30 overlay, 11 multiply, 31 soft light,
// 32 hard light, 34 vivid light, 13 colour burn) at the grunge's coverage; where neither covers,
// the input is copied unchanged. The matte: grunge.glsl.
#property _InputTex texture black
#property _InputTexB texture black
#property _Size vector 1 1 1 1
#property _Offset vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Angle float 0
#property _Scale float 1
#property _MotionTileMode int 0
#property _Style int 0
#property _Type int 0
#property _Invert int 0
#property _Contrast float 0
#property _Brightness float 0
#property _GammaCorrection float 1
#property _Strength float 0.1
#property _Feather float 0.1
#property _Color color 1 0 0 1
#property _Opacity float 1
#property _Shadow float 0
#property _BlendMode int 0
#pass 0 blend=off
#include "grunge.glsl"
void main() {
    fragColor = vec4(_Color.rgb, grungeMatte(v_uv) * clamp(_Color.a * _Opacity, 0.0, 1.0));
}
#pass 1 blend=off
#include "grunge.glsl"
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
void main() {
    vec4 b = texture(_InputTex, v_uv);
    float opacity = clamp(_Opacity, 0.0, 1.0);
    float matte = grungeMatte(v_uv);
    float shadow = grungeShadow(v_uv, matte) * opacity;
    if (shadow > 0.0) b = orvikSourceOver(vec3(0.0), shadow, b.rgb, b.a);
    float coverage = matte * clamp(_Color.a, 0.0, 1.0) * opacity;
    fragColor = coverage > 0.0
        ? orvikBlendOver(b.rgb, b.a, _Color.rgb, coverage, orvikBlendByEffectNumber(_BlendMode, b.rgb, _Color.rgb))
        : b;
}
