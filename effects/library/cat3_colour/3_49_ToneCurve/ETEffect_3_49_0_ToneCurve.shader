// ETEffect_3_49_0_ToneCurve: a tone curve applied to each colour channel x (straight colour, 0..1):
//   y = clamp(x + 0.25 * sum_k _Weight[k] * b((x - c_k) / 0.2), 0, 1)
// with the zone centres c = (0.6 light, 0.8 highlights, 0.4 shadows, 0.2 dark), the order of
// _Weight, and the bump b(t) = (1 - t^2)^2 for |t| < 1, else 0. No zone reaches 0 or 1, so black
// and white stay; zero weights leave the picture unchanged. The result is mixed with the input
// by _Opacity; alpha is kept.
#property _InputTex texture black
#property _Weight vector 0 0 0 0
#property _Opacity float 1
#pass 0 blend=off
float toneZone(float x, float centre) {
    float t = (x - centre) / 0.2;
    float u = max(1.0 - t * t, 0.0);
    return u * u;
}
float toneCurve(float x) {
    float shift = _Weight.x * toneZone(x, 0.6) + _Weight.y * toneZone(x, 0.8) + _Weight.z * toneZone(x, 0.4) +
                  _Weight.w * toneZone(x, 0.2);
    return clamp(x + 0.25 * shift, 0.0, 1.0);
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 curved = vec3(toneCurve(c.r), toneCurve(c.g), toneCurve(c.b));
    fragColor = vec4(mix(c.rgb, curved, clamp(_Opacity, 0.0, 1.0)), c.a);
}
