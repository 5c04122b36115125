// ETEffect_5_94_0_LowQuality: the layer as a poor copy.
// Passes 0 and 1: a five-tap box blur of _InputTex across (pass 0) and down (pass 1), the taps
// _BlurSize texels apart; pass 1 then coarsens each channel to L + 1 levels, L = 2 + 60 /
// _Iterations, when _Iterations is above 0. Passes 2 and 3 do both blurs at once (25 taps) and the
// coarsening alone. Pass 4 sharpens: the texel plus _Sharpen times its difference from the mean of
// its four neighbours max(1, _Sharpeness / _Sharpen) texels away, the change limited to 0.1 + 0.1
// _Step; alpha is the texel's.
#property _InputTex texture black
#property _Sharpeness float 0
#property _Intensity float 0
#property _Iterations int 0
#property _Step float 0
#property _BlurSize float 0
#property _Sharpen float 0
#common
#include "low_quality.glsl"
#pass 0 blend=off
void main() { fragColor = lowQualityBlur(v_uv, vec2(1.0, 0.0)); }
#pass 1 blend=off
void main() { fragColor = lowQualityCoarsen(lowQualityBlur(v_uv, vec2(0.0, 1.0))); }
#pass 2 blend=off
void main() {
    vec4 acc = vec4(0.0);
    for (int k = -2; k <= 2; ++k)
        for (int j = -2; j <= 2; ++j)
            acc += texture(_InputTex, v_uv + vec2(float(j), float(k)) * _BlurSize * _InputTex_TexelSize.xy);
    fragColor = acc / 25.0;
}
#pass 3 blend=off
void main() { fragColor = lowQualityCoarsen(texture(_InputTex, v_uv)); }
#pass 4 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float d = max(1.0, _Sharpeness / max(_Sharpen, 1e-6));
    vec2 t = d * _InputTex_TexelSize.xy;
    vec3 mean = 0.25 * (texture(_InputTex, v_uv + vec2(t.x, 0.0)).rgb + texture(_InputTex, v_uv - vec2(t.x, 0.0)).rgb +
                        texture(_InputTex, v_uv + vec2(0.0, t.y)).rgb + texture(_InputTex, v_uv - vec2(0.0, t.y)).rgb);
    float limit = 0.1 + 0.1 * _Step;
    vec3 change = clamp(_Sharpen * (c.rgb - mean), -limit, limit);
    fragColor = vec4(clamp(c.rgb + change, 0.0, 1.0), c.a);
}
