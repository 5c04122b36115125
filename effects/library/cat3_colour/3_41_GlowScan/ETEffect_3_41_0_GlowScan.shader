// ETEffect_3_41_0_GlowScan (and 3_41_1, compiled with GLOW_SCAN_PASS_PICKS_BLEND): a glowing
// vertical band that sweeps across the layer from left to right.
//   pass 0 (band mask; _InputTex the smoothed layer s): e = fract(_Evolution), the band's centre
//       c = mix(-_Range, 1 + _Range, e) (so it enters and leaves whole), its profile
//       p = clamp(1 - |u - c| / _Range, 0, 1); out = (m, m, m, 1), m = p luma601(s.rgb) s.a
//   passes 1 and 2 (final; _InputTex the sharp band M1, _InputTex1 the blurred band M2,
//       _InputTexBottom the layer b): g = clamp(_OpacityTop M1 + _Opacity1 M2, 0, 1) _Color.rgb _Color.a,
//       base = b.rgb _OpacityBottom; out = (screen(base, g) or min(base + g, 1), b.a).
//       Pass 2 adds; pass 1 screens in 3_41_1 and takes _Type (0 screen, 1 add) in 3_41_0.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexBottom texture black
#property _Color color 1 1 1 1
#property _Range float 0.1
#property _BlurSize float 10
#property _Speed float 0.1
#property _Phase float 0
#property _Evolution float 0
#property _OpacityTop float 1
#property _OpacityBottom float 1
#property _Opacity1 float 1
#property _Smooth float 30
#property _Type int 0
#common
#include "lib/blend.glsl"
vec4 glowScanComposite(bool add) {
    vec4 b = texture(_InputTexBottom, v_uv);
    float band = clamp(_OpacityTop * texture(_InputTex, v_uv).r + _Opacity1 * texture(_InputTex1, v_uv).r, 0.0, 1.0);
    vec3 g = band * _Color.rgb * _Color.a;
    vec3 base = b.rgb * _OpacityBottom;
    vec3 rgb = add ? orvikBlendLinearDodge(base, g) : orvikBlendScreen(base, g);
    return vec4(rgb, b.a);
}
#pass 0 name=Band blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float e = fract(_Evolution);
    float c = mix(-_Range, 1.0 + _Range, e);
    float p = clamp(1.0 - abs(v_uv.x - c) / max(_Range, 1e-6), 0.0, 1.0);
    float m = p * orvikLuma601(s.rgb) * s.a;
    fragColor = vec4(m, m, m, 1.0);
}
#pass 1 name=Final blend=off
void main() {
#ifdef GLOW_SCAN_PASS_PICKS_BLEND
    fragColor = glowScanComposite(false);
#else
    fragColor = glowScanComposite(_Type == 1);
#endif
}
#pass 2 name=FinalAdd blend=off
void main() {
    fragColor = glowScanComposite(true);
}
