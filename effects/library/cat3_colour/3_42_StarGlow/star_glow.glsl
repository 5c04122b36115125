// One streak of the star glow: the bright map _InputTex (red channel) summed along the segment
// from uv back to uv - reach (uv units, the y already scaled by the width-to-height ratio, so the
// streak is straight on the picture), n = clamp(_Iterations, 1, 500) samples at t = k / n:
//   streak = 10 _Brightness (1 / n) sum_k b(uv - reach t) f(t) g(k),
//   f(t) = (1 - t)^(1 / _Style)                 the taper towards the streak's end
//   g(k) = mix(1, 2 noise(k, streak), clamp(_Intensity, 0, 1))   the sparkle along it, from
//          _InputTexNoise at ((k + 0.5) / 256, (streak + 0.5) / 8)
// Samples outside the picture add nothing.
float starGlowStreak(vec2 uv, vec2 reach, int streak) {
    int n = clamp(_Iterations, 1, 500);
    float inv = 1.0 / float(n);
    float taper = 1.0 / max(_Style, 0.1);
    float detail = clamp(_Intensity, 0.0, 1.0);
    float row = (float(streak) + 0.5) / 8.0;
    float sum = 0.0;
    for (int k = 0; k < n; ++k) {
        float t = float(k) * inv;
        vec2 p = uv - reach * t;
        if (any(lessThan(p, vec2(0.0))) || any(greaterThan(p, vec2(1.0)))) break;
        float nz = texture(_InputTexNoise, vec2((float(k) + 0.5) / 256.0, row)).r;
        sum += texture(_InputTex, p).r * pow(1.0 - t, taper) * mix(1.0, 2.0 * nz, detail);
    }
    return 10.0 * _Brightness * sum * inv;
}
// The reach of a streak along direction d (already times the length): d 2.5 _Amount.
vec2 starGlowReach(vec2 d) { return d * 2.5 * _Amount; }
