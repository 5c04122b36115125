// The two 32-sample radial blurs about an anchor c (UV) of the category-4 radial blurs.

const int kOrvikRadialSamples = 32;

// Rotation: the mean of the samples on the circle through uv about c, over an arc of `degrees`
// (clamped to 0..360) centred on uv; x is scaled by ratioWtoH (output width / height) so that
// the circles are round in pixels.
vec4 orvikRadialRotation(sampler2D tex, vec2 uv, vec2 c, float degrees, float ratioWtoH) {
    float r = max(ratioWtoH, 1e-6);
    vec2 d = vec2((uv.x - c.x) * r, uv.y - c.y);
    float arc = radians(clamp(degrees, 0.0, 360.0));
    vec4 sum = vec4(0.0);
    for (int k = 0; k < kOrvikRadialSamples; ++k) {
        float a = arc * (float(k) / float(kOrvikRadialSamples - 1) - 0.5);
        float cs = cos(a), sn = sin(a);
        vec2 q = vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
        sum += texture(tex, c + vec2(q.x / r, q.y));
    }
    return sum / float(kOrvikRadialSamples);
}

// Zoom: the mean of the samples on the ray from c through uv, from uv towards c over `percent`
// (clamped to 0..100) of the distance.
vec4 orvikRadialZoom(sampler2D tex, vec2 uv, vec2 c, float percent) {
    float s = clamp(percent / 100.0, 0.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < kOrvikRadialSamples; ++k) {
        float f = 1.0 - s * float(k) / float(kOrvikRadialSamples - 1);
        sum += texture(tex, c + (uv - c) * f);
    }
    return sum / float(kOrvikRadialSamples);
}
