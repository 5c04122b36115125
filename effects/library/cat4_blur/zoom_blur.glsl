// The zoom and spin blurs of cat4_blur/4_19_ZoomBlur/ and cat4_blur/4_22_radialBlur/, and the spin step of cat4_blur/4_1_radialBlur/ 4_1_4.

const int kOrvikZoomSamples = 32;

// Zoom: the mean of 32 samples on the ray from c through uv, at c + (uv - c) x (1 - s x k / 31),
// k = 0..31, s = clamp(strength, 0, 1); each sample point is clamped into the zone
// (x0, y0, x1, y1).
vec4 orvikZoomBlur(sampler2D tex, vec2 uv, vec2 c, float strength, vec4 zone) {
    float s = clamp(strength, 0.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < kOrvikZoomSamples; ++k) {
        float f = 1.0 - s * float(k) / float(kOrvikZoomSamples - 1);
        sum += texture(tex, clamp(c + (uv - c) * f, zone.xy, zone.zw));
    }
    return sum / float(kOrvikZoomSamples);
}

const int kOrvikSpinSamples = 15;

// One spin step: the mean of 15 samples on the circle through uv about c, centred on uv and
// 0.1 x stepSize x amount radians apart (k = -7..7). Offsets are measured with x scaled by
// ratioWtoH (width / height) so that the circles are round in pixels.
vec4 orvikSpinStep(sampler2D tex, vec2 uv, vec2 c, float amount, float stepSize, float ratioWtoH) {
    float r = max(ratioWtoH, 1e-6);
    vec2 d = vec2((uv.x - c.x) * r, uv.y - c.y);
    float stepAngle = 0.1 * stepSize * amount;
    vec4 sum = vec4(0.0);
    for (int k = -7; k <= 7; ++k) {
        float a = stepAngle * float(k);
        float cs = cos(a), sn = sin(a);
        vec2 q = vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
        sum += texture(tex, c + vec2(q.x / r, q.y));
    }
    return sum / float(kOrvikSpinSamples);
}

// The share of the blur about c: 0 inside the inner radius, rising linearly to 1 over the
// feather, the offset from c divided by (scaleX, scaleY) first (each at least 1e-4):
// clamp((length((uv - c) / scale) - radiusA) / max(radiusB, 1e-4), 0, 1).
float orvikSpinMask(vec2 uv, vec2 c, vec2 scale, float radiusA, float radiusB) {
    vec2 d = (uv - c) / max(scale, vec2(1e-4));
    return clamp((length(d) - radiusA) / max(radiusB, 1e-4), 0.0, 1.0);
}
