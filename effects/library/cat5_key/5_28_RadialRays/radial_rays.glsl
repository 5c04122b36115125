// The radial rays of cat5_key/5_28_RadialRays/. Points are in units of the target's height about the
// centre (the middle of the target moved by _Offset.xy, in units of the width and height), x
// scaled by the width / height ratio. A ray of stretch s = (sx, sy), length len and direction a
// (radians, counter-clockwise) covers the points p whose stretched place e = p / s has
//   t = |e| min(sx, sy) / (len / 2) in [transition, 1]  (centre 0, tip 1), and
//   |angle of e, bent by the wave, - a| <= delta tau / 2 x t^(intensity - 1)
// (intensity 1 wedges of constant angle, 0 beams of constant width, -1 wider towards the
// centre); the wave adds amplitude sin(2 pi (10 frequency t + evolution)) to the angle. Feather
// x softens the sides (a share of the half width), y the ends (a share of the length); 0 keeps
// them hard. The rays are light on black: each is laid over what is below with its colour's
// alpha times its coverage, alpha kept at 1; orvikRaysImage turns that light into the picture
// (alpha = the brightest channel).

const float ORVIK_RAYS_PI = 3.14159265358979;

vec2 orvikRaysPoint(vec2 uv, vec4 offset, float ratioWtoH) {
    return vec2((uv.x - 0.5 - offset.x) * ratioWtoH, uv.y - 0.5 - offset.y);
}

float orvikRaysWrapPi(float a) { return a - 2.0 * ORVIK_RAYS_PI * floor((a + ORVIK_RAYS_PI) / (2.0 * ORVIK_RAYS_PI)); }

// The bent angle and the length place t of p for a ray of stretch s and length len.
vec2 orvikRaysPlace(vec2 p, vec2 s, float len, vec4 wave) {
    vec2 e = p / max(abs(s), vec2(1e-6));
    float t = length(e) * min(abs(s.x), abs(s.y)) / max(0.5 * len, 1e-6);
    float theta = atan(e.y, e.x) + wave.x * sin(2.0 * ORVIK_RAYS_PI * (10.0 * wave.y * t + wave.z));
    return vec2(theta, t);
}

float orvikRaysCoverage(vec2 place, float len, float a, float delta, float tau, float transition, float intensity,
                        vec4 feather) {
    if (len <= 0.0) return 0.0;
    float t = place.y;
    float d = abs(orvikRaysWrapPi(place.x - a));
    float halfAngle = 0.5 * delta * tau * pow(max(t, 1e-3), clamp(intensity, -1.0, 1.0) - 1.0);
    float fa = max(feather.x, 0.0) * halfAngle;
    float side = fa > 0.0 ? 1.0 - smoothstep(halfAngle - fa, halfAngle, d) : (d <= halfAngle ? 1.0 : 0.0);
    float fr = max(feather.y, 0.0);
    float ends = fr > 0.0 ? smoothstep(transition - fr, transition, t) * (1.0 - smoothstep(1.0 - fr, 1.0, t))
                          : ((t >= transition && t <= 1.0) ? 1.0 : 0.0);
    return side * ends;
}

// One ray of colour c laid over the light below.
vec3 orvikRaysOver(vec3 below, vec4 c, float coverage) {
    float a = clamp(c.a * coverage, 0.0, 1.0);
    return c.rgb * a + below * (1.0 - a);
}

// The hue of rgb (hue, chroma, value form), and the rgb of a hue, saturation and value.
float orvikRaysHue(vec3 c) {
    vec4 p = c.g < c.b ? vec4(c.b, c.g, -1.0, 2.0 / 3.0) : vec4(c.g, c.b, 0.0, -1.0 / 3.0);
    vec4 q = c.r < p.x ? vec4(p.x, p.y, p.w, c.r) : vec4(c.r, p.y, p.z, p.x);
    float chroma = q.x - min(q.w, q.y);
    return abs(q.z + (q.w - q.y) / (6.0 * chroma + 1e-10));
}
vec3 orvikRaysHsv(vec3 hsv) {
    float h = hsv.x;
    vec3 rgb = clamp(vec3(abs(6.0 * h - 3.0) - 1.0, 2.0 - abs(6.0 * h - 2.0), 2.0 - abs(6.0 * h - 4.0)), 0.0, 1.0);
    return ((rgb - 1.0) * hsv.y + 1.0) * hsv.z;
}

// A colour's hue turned by `shift` and mixed towards that rainbow colour by `mixAmount` (clamped).
vec4 orvikRaysShifted(vec4 color, float shift, float mixAmount) {
    vec3 rainbow = orvikRaysHsv(vec3(fract(orvikRaysHue(color.rgb) + shift), 1.0, 1.0));
    return vec4(color.rgb + clamp(mixAmount, 0.0, 1.0) * (rainbow - color.rgb), color.a);
}

// The picture of the light: alpha the brightest channel, colour the light divided by it.
vec4 orvikRaysImage(vec3 light, float opacity) {
    float a = max(light.r, max(light.g, light.b));
    return vec4(a > 0.0 ? light / a : vec3(0.0), clamp(a, 0.0, 1.0) * opacity);
}
