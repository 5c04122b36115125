// ETEffect_5_58_0_ColorBackground_MX彩色背景: the colour background.
// Pass 0, the pattern: three sine waves, one per channel, drifting with _Progress (red across x
// at 2 per unit of progress, green across y at 3, blue along the diagonal at 5, phases 0, 2 and
// 4), each 0.5 + 0.5 sin(...) times its channel size _IntensityRed / _IntensityGreen /
// _IntensityBlue and clamped to [0, 1]; opaque.
// Pass 1: the layer _InputTex source-over the (blurred) pattern _InputTex1 at coverage its alpha
// times _Alpha.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Speed float 1
#property _Offset float 1
#property _IntensityRed float 1
#property _IntensityGreen float 1
#property _IntensityBlue float 1
#property _Alpha float 1
#property _Intensity float 0
#property _Progress float 0
#pass 0 blend=off
void main() {
    const float TAU = 6.2831853;
    vec3 wave = 0.5 + 0.5 * vec3(sin(TAU * v_uv.x + _Progress * 2.0),
                                 sin(TAU * v_uv.y + _Progress * 3.0 + 2.0),
                                 sin(TAU * 0.5 * (v_uv.x + v_uv.y) + _Progress * 5.0 + 4.0));
    vec3 sizes = vec3(_IntensityRed, _IntensityGreen, _IntensityBlue);
    fragColor = vec4(clamp(wave * sizes, 0.0, 1.0), 1.0);
}
#pass 1 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec4 background = texture(_InputTex1, v_uv);
    fragColor = orvikSourceOver(layer.rgb, layer.a, background.rgb, background.a * clamp(_Alpha, 0.0, 1.0));
}
