// Film grain through a grain texture. Passes 0 to 2 draw the 512 x 512 grain texture: the grain
// of the whole pixel p at the displacement _Intensity is orvikGrain(p, _Intensity, 100, k), so
// every 0.01 of displacement gives a new grain. Pass 0: one channel (red); pass 1: black and
// white; pass 2: one value per channel. Alpha 1.
// Passes 3 and 4 composite: the grain texture (point-sampled, repeated) is read at
// fract(uv * (_RatioWtoH, 1) * _Ratio / _Scale + _Offset.xy), i.e. one grain texel per target
// pixel at _Scale 1 (_Ratio = target height / 512) and _Scale pixels per texel otherwise; it is
// laid over the input as orvikGrainOver(c, g). Pass 3 works on red alone, pass 4 on rgb with the
// input's alpha.
#property _InputTex texture black
#property _InputTex1 texture gray
#property _Intensity float 0.0
#property _Ratio float 1.0
#property _RatioWtoH float 1.0
#property _Scale float 1.0
#property _Offset vector 0 0 0 0
#common
#ifdef ORVIK_FRAGMENT
vec2 motleyGrainUv() {
    return fract(v_uv * vec2(_RatioWtoH, 1.0) * _Ratio / max(_Scale, 0.0001) + _Offset.xy);
}
#endif
#pass 0 blend=off
#include "grain.glsl"
void main() { fragColor = vec4(orvikGrain(gl_FragCoord.xy, _Intensity, 100.0, 0), 0.0, 0.0, 1.0); }
#pass 1 blend=off
#include "grain.glsl"
void main() { fragColor = vec4(orvikGrainRgb(gl_FragCoord.xy, _Intensity, 100.0, false), 1.0); }
#pass 2 blend=off
#include "grain.glsl"
void main() { fragColor = vec4(orvikGrainRgb(gl_FragCoord.xy, _Intensity, 100.0, true), 1.0); }
#pass 3 blend=off
#include "grain.glsl"
void main() {
    float c = texture(_InputTex, v_uv).r;
    float g = texture(_InputTex1, motleyGrainUv()).r;
    fragColor = vec4(orvikGrainOver(vec3(c), vec3(g)).r, 0.0, 0.0, 1.0);
}
#pass 4 blend=off
#include "grain.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 g = texture(_InputTex1, motleyGrainUv()).rgb;
    fragColor = vec4(orvikGrainOver(c.rgb, g), c.a);
}
