// ETEffect_4_7_2_boxBlur: pass 0 a horizontal box of _Intensity * 0.02 / _RatioWtoH of the width, pass 1
// a vertical box of _Intensity * 0.02 of the height (the same number of pixels both ways), edge
// pixels repeated (box_blur.glsl).
#property _InputTex texture black
#property _Intensity float 0
#property _RatioWtoH float 1
#common
#include "box_blur.glsl"
#pass 0 name=Horizontal blend=off
void main() {
    float r = _Intensity * 0.02 / max(_RatioWtoH, 1e-6) * _InputTex_TexelSize.z;
    fragColor = orvikBoxAlong(_InputTex, v_uv, _InputTex_TexelSize.xy, vec2(1.0, 0.0), r);
}
#pass 1 name=Vertical blend=off
void main() {
    float r = _Intensity * 0.02 * _InputTex_TexelSize.w;
    fragColor = orvikBoxAlong(_InputTex, v_uv, _InputTex_TexelSize.xy, vec2(0.0, 1.0), r);
}
