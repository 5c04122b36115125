// ETEffect_3_28_0_alphaFill, straight colours throughout:
//   the fill    F = (_Color.rgb, _Color.a _Alpha)
//   the layer   L = (mix(s.rgb, _Color.rgb, _Opacity), s.a) for the input s
// Pass 0 draws F (the one-pixel bottom of the blend), pass 1 draws L (its top), pass 2 draws L
// source-over F in one go (no blend mode chosen).
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Alpha float 1
#property _Opacity float 0
#property _BlendMode int 999
#common
vec4 alphaFillBackground() { return vec4(_Color.rgb, clamp(_Color.a * _Alpha, 0.0, 1.0)); }
vec4 alphaFillLayer() {
    vec4 s = texture(_InputTex, v_uv);
    return vec4(mix(s.rgb, _Color.rgb, clamp(_Opacity, 0.0, 1.0)), s.a);
}
#pass 0 blend=off
void main() { fragColor = alphaFillBackground(); }
#pass 1 blend=off
void main() { fragColor = alphaFillLayer(); }
#pass 2 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 top = alphaFillLayer();
    vec4 bottom = alphaFillBackground();
    fragColor = orvikSourceOver(top.rgb, top.a, bottom.rgb, bottom.a);
}
