// ETEffect_1_2_0_aeCCLightRays: light rays from _Center.xy (UV of the output, y up).
// Distances are in units of the output's height: d(q) = |(q - c) x (_RatioWtoH, 1)|.
// The source is the picture within R = _Radius of the centre, with a soft rim of the outer
// fraction s = clamp(_WarpSoftness / 100, 0, 1) of the radius:
//   m(q) = 1 for d(q) <= R (1 - s), 0 for d(q) >= R, else 1 - t^2 (3 - 2t), t = (d - R (1 - s)) / (R s).
// Each pixel p gathers the source along the segment from the centre to itself, alpha-weighted:
//   rays(p) = 1/32 x sum over k = 1..32 of m(q_k) x (tex.rgb x tex.a, tex.a) at q_k = c + (p - c) k / 32,
// faded beyond the radius over the ray length L = 0.5 x _Scale: f(p) = exp(-max(d(p) - R, 0) / L)
// (L <= 0: 1 inside the radius, 0 outside). The rays are added to the picture, premultiplied:
//   a = clamp(src.a + I f rays.a, 0, 1), rgb = clamp((src.rgb src.a + I f rays.rgb) / a, 0, 1),
// I = _Intensity (rgb 0 where a is 0).
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Intensity float 0.5
#property _WarpSoftness float 40
#property _Radius float 0.5
#property _Scale float 1
#property _RatioWtoH float 1
#pass 0 name=LightRays blend=off
float raysDistance(vec2 q, vec2 c) { return length((q - c) * vec2(_RatioWtoH, 1.0)); }
float raysSource(float d, float radius, float soft) {
    float inner = radius * (1.0 - soft);
    if (d <= inner) return 1.0;
    if (d >= radius) return 0.0;
    float t = (d - inner) / (radius - inner);
    return 1.0 - t * t * (3.0 - 2.0 * t);
}
void main() {
    vec2 c = _Center.xy;
    vec2 p = v_uv;
    float radius = max(_Radius, 0.0);
    float soft = clamp(_WarpSoftness / 100.0, 0.0, 1.0);
    vec4 rays = vec4(0.0);
    for (int k = 1; k <= 32; ++k) {
        vec2 q = c + (p - c) * (float(k) / 32.0);
        float m = raysSource(raysDistance(q, c), radius, soft);
        vec4 s = texture(_InputTex, q);
        rays += m * vec4(s.rgb * s.a, s.a);
    }
    rays /= 32.0;
    float d = raysDistance(p, c);
    float len = 0.5 * _Scale;
    float fade = len > 0.0 ? exp(-max(d - radius, 0.0) / len) : (d <= radius ? 1.0 : 0.0);
    vec4 src = texture(_InputTex, p);
    vec4 add = _Intensity * fade * rays;
    float a = clamp(src.a + add.a, 0.0, 1.0);
    vec3 rgb = a > 0.0 ? clamp((src.rgb * src.a + add.rgb) / a, 0.0, 1.0) : vec3(0.0);
    fragColor = vec4(rgb, a);
}
