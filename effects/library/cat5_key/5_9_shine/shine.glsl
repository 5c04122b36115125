// The shine of 5_9_1, 5_9_2 and 5_9_3 (cat5_key/5_9_shine/). It reads the properties of the
// including shader: _Position (the light, uv), _Iterations (ray length 0..3), _Amount (samples
// per ray), _Radius, _Solid (density, already cubed), _Fade (decay), _Threshold, _Gradient1..5,
// _Position1..4, _Number, _Intensity, _Fill and _Opacity.
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
#include "lib/glow.glsl"

// The bright part of a measure m (luma times alpha, or a single channel): 0 up to the threshold,
// rising linearly to 1 at m = 1.
float shineBright(float m) { return orvikGlowKeepRamp(m, _Threshold); }
float shineBrightOf(vec4 c) { return shineBright(orvikLuma601(c.rgb) * c.a); }

// The rays at uv from a bright-part picture (its red channel, or its alpha): the samples i = 0 ..
// n - 1 (n = _Amount, 1..1000) read the picture at light + (uv - light)(1 - t), t = (i / n)^(1 +
// layering) times the reach _Iterations / 3 (limited to 0..1), each weighted 1 - _Fade i / n; the
// ray runs from the mean of the samples (_Solid 0) to their maximum (_Solid 1), times gain, and
// fades out between half the radius and the radius (_Radius times the diagonal, in units of the
// height, about the light). ratio: the width / height of the picture.
float shineRays(sampler2D bright, bool redChannel, vec2 uv, float ratio, float layering, float gain) {
    int n = clamp(_Amount, 1, 1000);
    float reach = clamp(_Iterations / 3.0, 0.0, 1.0);
    vec2 light = _Position.xy;
    float decay = clamp(_Fade, 0.0, 1.0);
    float sum = 0.0;
    float peak = 0.0;
    for (int i = 0; i < 1000; ++i) {
        if (i >= n) break;
        float u = float(i) / float(n);
        float t = pow(u, 1.0 + layering) * reach;
        vec4 s = orvikSampleInside(bright, light + (uv - light) * (1.0 - t));
        float b = (redChannel ? s.r : s.a) * (1.0 - decay * u);
        sum += b;
        peak = max(peak, b);
    }
    float r = mix(sum / float(n), peak, clamp(_Solid, 0.0, 1.0));
    float edge = clamp(_Radius, 0.0, 1.0) * length(vec2(ratio, 1.0));
    float d = length((uv - light) * vec2(ratio, 1.0));
    float keep = edge > 0.0 ? 1.0 - smoothstep(0.5 * edge, edge, d) : 0.0;
    return clamp(r * gain * keep, 0.0, 1.0);
}

// The gradient colour of a ray strength v (0..1): _Number colours (1..5); colour 1 at 0, colour
// k + 1 at the stop b_k, b_k = b_(k-1) + (1 - b_(k-1)) _Position_k (b_0 = 0), so the stops always
// rise; linear between the stops, the last colour above the last one.
vec4 shineGradient(float v) {
    vec4 colours[5] = vec4[5](_Gradient1, _Gradient2, _Gradient3, _Gradient4, _Gradient5);
    float shares[4] = float[4](_Position1, _Position2, _Position3, _Position4);
    int n = clamp(_Number, 1, 5);
    float at = 0.0;
    for (int k = 1; k < 5; ++k) {
        if (k >= n) break;
        float next = at + (1.0 - at) * clamp(shares[k - 1], 0.0, 1.0);
        if (v < next) return mix(colours[k - 1], colours[k], (v - at) / max(next - at, 1e-5));
        at = next;
    }
    return colours[n - 1];
}

// The light of a ray strength v, premultiplied: the gradient colour with the coverage v.
vec4 shineLight(float v) {
    vec4 c = shineGradient(clamp(v, 0.0, 1.0));
    return vec4(c.rgb * c.a, c.a) * clamp(v, 0.0, 1.0);
}

// The input (straight) at _Fill with the premultiplied light at _Opacity: added, or, by
// _Intensity, laid over it; straight result.
vec4 shineCompose(vec4 source, vec4 light) {
    vec4 base = orvikPremultiply(source) * clamp(_Fill, 0.0, 1.0);
    vec4 l = light * clamp(_Opacity, 0.0, 1.0);
    vec4 added = min(base + l, vec4(1.0));
    vec4 over = l + base * (1.0 - l.a);
    return orvikUnpremultiply(mix(added, over, clamp(_Intensity, 0.0, 1.0)));
}
