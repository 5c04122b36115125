// Deep glow from four blurs of the glow source.
// Pass 0: the glow source of _InputTex (luminance over _Threshold, softened by _ThresholdSmooth;
//   tinted towards _Color when _SetGlowCol is 1), premultiplied, box-filtered where the output is smaller than the picture.
// Pass 1: the four blurs (_InputTex at _Intensity, _InputTex1, _InputTex2 and _InputTexGlow each
//   at its opacity times its intensity) laid onto _InputTexBottom with _Strength; the glow extends
//   the picture's alpha.
// Passes 2 and 3: the same for a single-channel picture (its red channel); a single channel has
//   no colour to tint, so the glow colour plays no part there.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTexGlow texture black
#property _InputTexBottom texture black
#property _Threshold float 0.5
#property _ThresholdSmooth float 0.2
#property _Intensity float 1.67
#property _Y1 float 1.0
#property _Intensity1 float 1.0
#property _Y2 float 1.0
#property _Intensity2 float 1.0
#property _Y3 float 1.0
#property _Intensity3 float 1.21
#property _Strength float 1.0
#property _SetGlowCol int 1
#property _Color color 1 1 1 1
#property _OpacityColor float 1.0
#common
#include "deep_glow_variants.glsl"
vec4 deepGlowBlurs(vec4 t0, vec4 t1, vec4 t2, vec4 t3) {
    return orvikDeepGlowSum(t0, t1, t2, t3, _Intensity, vec3(_Y1, _Y2, _Y3), vec3(_Intensity1, _Intensity2, _Intensity3));
}
#pass 0 name=Source blend=off
void main() {
    fragColor = orvikDeepGlowSourceArea(_InputTex, _InputTex_TexelSize, v_uv, _ScreenParams.xy, _Threshold,
                                        _ThresholdSmooth, _SetGlowCol == 1, _Color, _OpacityColor);
}
#pass 1 name=Compose blend=off
void main() {
    vec4 glow = deepGlowBlurs(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), texture(_InputTex2, v_uv),
                              texture(_InputTexGlow, v_uv));
    fragColor = orvikDeepGlowOver(texture(_InputTexBottom, v_uv), glow, _Strength, false);
}
#pass 2 name=SourceR8 blend=off
void main() {
    // An R8 texture reads (r, 0, 0, 1): its luminance is not r, so threshold r itself.
    float r = texture(_InputTex, v_uv).r;
    float g = r * orvikDeepGlowWeight(r, _Threshold, _ThresholdSmooth);
    fragColor = vec4(g, g, g, 1.0);
}
#pass 3 name=ComposeR8 blend=off
void main() {
    vec4 glow = deepGlowBlurs(vec4(texture(_InputTex, v_uv).r), vec4(texture(_InputTex1, v_uv).r),
                              vec4(texture(_InputTex2, v_uv).r), vec4(texture(_InputTexGlow, v_uv).r));
    float b = texture(_InputTexBottom, v_uv).r;
    float v = orvikDeepGlowOnto(vec4(b, b, b, 1.0), glow, _Strength, false).r;
    fragColor = vec4(v, v, v, 1.0);
}
