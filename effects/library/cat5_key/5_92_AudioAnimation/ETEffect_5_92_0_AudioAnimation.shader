// ETEffect_5_92_0_AudioAnimation: a level meter of bars.
// Pass 0. N = 8 + floor(12 _Frequency) bars across the target, each filling the middle 70% of
// its column and rising from the bottom to the height
//   h(k) = clamp(_Height x (0.3 + 0.25 sin(2 pi (0.37 k + _Evolution / 2)) + 0.15 sin(_Frequency k + 1.3 _Evolution)), 0, 1)
// (k = 0 .. N - 1 the bar from the left). A bar's colour runs from _Color1 at the bottom to _Color2
// at its top (the mix at y / h); its coverage is _Opacity (clamped to 0..1) inside the bar, 0
// outside. _BlendMode 1 (transparent): the bars alone, colour straight and alpha the coverage;
// any other number: the bars over the layer _InputTex in that blend mode (0 normal, 11, 13, 20,
// 22, 30, 31, 32, 34 as lib/blend.glsl's orvikBlendByEffectNumber), mixed in by the coverage,
// with the layer's alpha raised to the coverage where it is lower.
#property _InputTex texture black
#property _Color1 color 1 0 0 1
#property _Color2 color 0 1 0 1
#property _Height float 0.5
#property _Frequency float 2
#property _Speed float 2
#property _Phase float 0
#property _Evolution float 0
#property _Opacity float 1
#property _BlendMode int 1
#pass 0 blend=off
#include "lib/blend.glsl"
void main() {
    float n = 8.0 + floor(12.0 * max(_Frequency, 0.0));
    float col = v_uv.x * n;
    float k = min(floor(col), n - 1.0);
    float inBar = step(0.15, col - k) * step(col - k, 0.85);
    float h = clamp(_Height * (0.3 + 0.25 * sin(6.2831853 * (0.37 * k + _Evolution * 0.5)) +
                               0.15 * sin(_Frequency * k + 1.3 * _Evolution)), 0.0, 1.0);
    float cover = inBar * step(v_uv.y, h) * clamp(_Opacity, 0.0, 1.0);
    vec3 bar = mix(_Color1.rgb, _Color2.rgb, clamp(v_uv.y / max(h, 1e-4), 0.0, 1.0));
    if (_BlendMode == 1) {
        fragColor = vec4(bar * step(0.0001, cover), cover);
        return;
    }
    vec4 layer = texture(_InputTex, v_uv);
    vec3 blended = orvikBlendByEffectNumber(_BlendMode, layer.rgb, bar);
    fragColor = vec4(mix(layer.rgb, blended, cover), max(layer.a, cover));
}
