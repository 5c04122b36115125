// ETEffect_3_42_0_StarGlow (3_42_1 is the same program): streaks of the bright parts in eight
// directions.
//   passes 0 and 1 (threshold of the layer s; pass 1 into a single-channel target):
//       v = luma601(s.rgb) s.a, out = v smoothstep(_Threshold, _Threshold + max(_ThresholdSmooth, 1e-4), v)
//       in every channel, alpha 1
//   passes 2 and 3 (one streak of the threshold map _InputTex along _Direction.xy _StepSize,
//       streak number _Affect; pass 3 reads a single-channel map): star_glow.glsl; out = (s, s, s, 1)
//   pass 4 (accumulate): out = (_InputTex1.rgb + _Color.rgb _Color.a _InputTex.r, 1)
//   pass 5 (final; _InputTex the layer b, _InputTex1 the streaks g): base = b.rgb _OpacityBottom,
//       out = (mix(base, B(base, g), _Opacity), b.a) with B the blend of number _BlendMode
//       (21 lighten, 22 screen, 30 overlay, 31 soft light, 32 hard light, 20 add; lib/blend.glsl)
//   pass 6 (3_42_1's one-pass mode; _InputTex the threshold map): the sum over the eight streaks j
//       of _ParamData[16 + j].rgb _ParamData[16 + j].a times the streak along _ParamData[8 + j].xy
//       (the direction times the length), alpha 1
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexNoise texture black
#property _Color color 1 1 1 1
#property _Threshold float 0.3
#property _ThresholdSmooth float 0.1
#property _StepSize float 0.5
#property _Iterations int 150
#property _Amount float 0.1
#property _Intensity float 0.01
#property _Brightness float 0.1
#property _Style float 0.3
#property _Opacity float 1
#property _OpacityBottom float 1
#property _BlendMode int 22
#property _Affect int 0
#property _Rotation vector 1 0 0 0
#property _Direction vector -1 -1 0 0
#property _ParamData vector[24]
#common
#include "lib/color.glsl"
float starGlowThreshold() {
    vec4 s = texture(_InputTex, v_uv);
    float v = orvikLuma601(s.rgb) * s.a;
    return v * smoothstep(_Threshold, _Threshold + max(_ThresholdSmooth, 1e-4), v);
}
#pass 0 name=Threshold blend=off
void main() {
    float v = starGlowThreshold();
    fragColor = vec4(v, v, v, 1.0);
}
#pass 1 name=ThresholdR8 blend=off
void main() {
    float v = starGlowThreshold();
    fragColor = vec4(v, v, v, 1.0);
}
#pass 2 name=Streak blend=off
#include "star_glow.glsl"
void main() {
    float s = starGlowStreak(v_uv, starGlowReach(_Direction.xy * _StepSize), _Affect);
    fragColor = vec4(s, s, s, 1.0);
}
#pass 3 name=StreakR8 blend=off
#include "star_glow.glsl"
void main() {
    float s = starGlowStreak(v_uv, starGlowReach(_Direction.xy * _StepSize), _Affect);
    fragColor = vec4(s, s, s, 1.0);
}
#pass 4 name=Accumulate blend=off
void main() {
    vec3 acc = texture(_InputTex1, v_uv).rgb + _Color.rgb * _Color.a * texture(_InputTex, v_uv).r;
    fragColor = vec4(acc, 1.0);
}
#pass 5 name=Final blend=off
#include "lib/blend.glsl"
void main() {
    vec4 b = texture(_InputTex, v_uv);
    vec3 g = texture(_InputTex1, v_uv).rgb;
    vec3 base = b.rgb * _OpacityBottom;
    fragColor = vec4(mix(base, orvikBlendByEffectNumber(_BlendMode, base, g), _Opacity), b.a);
}
#pass 6 name=AllStreaks blend=off
#include "star_glow.glsl"
void main() {
    vec3 acc = vec3(0.0);
    for (int j = 0; j < 8; ++j) {
        vec4 c = _ParamData[16 + j];
        acc += c.rgb * c.a * starGlowStreak(v_uv, starGlowReach(_ParamData[8 + j].xy), j);
    }
    fragColor = vec4(acc, 1.0);
}
