// ETEffect_5_8_2_dropShadow and ETEffect_5_8_3_dropShadow (the same program).
// Pass 0, the shadow shape: the layer's coverage moved by _Rotation.xy (in texture widths, in the
// layer's own frame) turned by the layer's rotation _VRRotateApply (cos, sin) in pixels, so the
// shadow turns with a rotated vector layer; in _Color, with a grain of _Noise (a per-pixel change
// of up to +-5 % of the coverage at 1); premultiplied, for the blur that follows.
// Pass 1: the layer _InputTex over the shadow _InputTex1 (premultiplied) at _Opacity.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color color 1 1 1 1
#property _Degree float -45
#property _Offset float 0.18
#property _Noise float 0.67
#property _Opacity float 1
#property _Rotation vector 1 0 0 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 blend=off
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
#include "lib/noise.glsl"
void main() {
    vec2 size = _InputTex_TexelSize.zw;
    vec2 px = _Rotation.xy * size.x;
    vec2 a = _VRRotateApply.xy;
    px = vec2(px.x * a.x - px.y * a.y, px.x * a.y + px.y * a.x);
    float cover = orvikSampleInside(_InputTex, v_uv - px / size).a;
    float grain = (orvikPixelHash(gl_FragCoord.xy) - 0.5) * 0.1 * clamp(_Noise, 0.0, 1.0);
    float alpha = clamp(clamp(_Color.a, 0.0, 1.0) * cover * (1.0 + grain), 0.0, 1.0);
    fragColor = orvikPremultiply(vec4(clamp(_Color.rgb, 0.0, 1.0), alpha));
}
#pass 1 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec4 shadow = orvikUnpremultiply(texture(_InputTex1, v_uv));
    fragColor = orvikSourceOver(layer.rgb, layer.a, shadow.rgb, shadow.a * clamp(_Opacity, 0.0, 1.0));
}
