// ETEffect_1_55_0_像素分离: pixel separation over the canvas. Distances are in output pixels. The
// direction d = (cos a, sin a), a = _Angle degrees; the canvas is cut across d into bands of
// h = max(height / 90, 1) pixels. Band k draws r(k) = hash(k, _Delta) in [0, 1); with the band
// fraction f the value eases into the next band's over the last e = clamp(20 x _Pixel, 0, 1) of
// the band (smoothing). The band is shifted along d by
// shift = (_Offset + _XMax x r^_Threshold) x width / 400 pixels and reads the picture at p - shift d
// (transparent beyond it); the shifted read fades by 1 - 0.45 x _Feather x r (feather) and is mixed
// over the picture by _Alpha.
#property _InputTex texture black
#property _Threshold float 1
#property _Offset float 0
#property _Delta float 1
#property _Pixel float 0.025
#property _Angle float 0
#property _Alpha float 1
#property _XMax float 80
#property _Offside int 0
#property _Feather float 1
#pass 0 blend=off
#include "lib/noise.glsl"
#include "lib/sampling.glsl"
// The seeded offset share of band k (the seed "_Delta" picks another set).
float separationHash(float k) { return orvikHash12(vec2(k, _Delta * 10.0 + 0.37)); }
void main() {
    float a = radians(_Angle);
    vec2 d = vec2(cos(a), sin(a));
    vec2 p = v_uv * _ScreenParams.xy;
    float h = max(_ScreenParams.y / 90.0, 1.0);
    float across = dot(p, vec2(-d.y, d.x)) / h;
    float k = floor(across);
    float f = across - k;
    float e = clamp(20.0 * _Pixel, 0.0, 1.0);
    float ease = e > 0.0 ? smoothstep(1.0 - e, 1.0, f) : 0.0;
    float r = mix(separationHash(k), separationHash(k + 1.0), ease);
    float shift = (_Offset + _XMax * pow(r, max(_Threshold, 1e-3))) * _ScreenParams.x / 400.0;
    vec4 moved = orvikSampleInside(_InputTex, (p - shift * d) / _ScreenParams.xy);
    moved *= clamp(1.0 - 0.45 * _Feather * r, 0.0, 1.0);
    vec4 c = texture(_InputTex, v_uv);
    fragColor = mix(c, moved, clamp(_Alpha, 0.0, 1.0));
}
