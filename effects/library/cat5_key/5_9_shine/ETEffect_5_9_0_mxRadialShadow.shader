// ETEffect_5_9_0_mxRadialShadow: the layer's silhouette cast as rays from the point _Position (uv):
// _Amount copies of it, copy k (t = k / _Amount) scaled about the point so that a pixel p reads
// the silhouette at _Position + (p - _Position)(1 + d _Iterations t), d = +1 inward (pass 0: the
// shadow runs from the content towards the point) or -1 outward (pass 1: away from it). Copy k is
// weighted smoothstep(0, _Fade, 1 - t) (every copy 1 for a fade of 0); the coverage runs from the
// mean of the weighted copies (_Solid 0) to their maximum (_Solid 1). The shadow, in _Color at
// _Opacity, lies under the layer at the opacity _Fill (straight colour). The homothety needs no
// aspect: _RatioWtoH is received and not read.
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Iterations float 0.3
#property _Opacity float 1
#property _Fill float 1
#property _Solid float 1
#property _Fade float 1
#property _Position vector 0.5 0.5 0 0
#property _Amount int 150
#property _Type int 0
#property _RatioWtoH float 1
#common
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
float radialShadowCoverage(vec2 uv, float direction) {
    int n = clamp(_Amount, 1, 1000);
    vec2 light = _Position.xy;
    float strength = clamp(_Iterations, 0.0, 1.0);
    float peak = 0.0;
    float sum = 0.0;
    for (int k = 1; k <= 1000; ++k) {
        if (k > n) break;
        float t = float(k) / float(n);
        vec2 q = light + (uv - light) * (1.0 + direction * strength * t);
        float w = _Fade > 0.0 ? smoothstep(0.0, _Fade, 1.0 - t) : 1.0;
        float a = orvikSampleInside(_InputTex, q).a * w;
        peak = max(peak, a);
        sum += a;
    }
    return mix(sum / float(n), peak, clamp(_Solid, 0.0, 1.0));
}
vec4 radialShadow(vec2 uv, float direction) {
    vec4 layer = texture(_InputTex, uv);
    float shadowAlpha = clamp(_Opacity, 0.0, 1.0) * _Color.a * radialShadowCoverage(uv, direction);
    return orvikSourceOver(layer.rgb, layer.a * clamp(_Fill, 0.0, 1.0), _Color.rgb, shadowAlpha);
}
#pass 0 blend=off
void main() { fragColor = radialShadow(v_uv, 1.0); }
#pass 1 blend=off
void main() { fragColor = radialShadow(v_uv, -1.0); }
