// Colour keeping: how much of a pixel's colour survives when one colour is kept and the rest is
// desaturated towards its Rec. 601 luma. Needs lib/color.glsl.

// 1 within `tolerance` of the kept colour, 0 beyond tolerance + softness, linear in between
// (a hard edge when softness is 0).
float orvikKeepWeight(float dist, float tolerance, float softness) {
    if (softness > 0.0) return clamp(1.0 - (dist - tolerance) / softness, 0.0, 1.0);
    return dist <= tolerance ? 1.0 : 0.0;
}
// The RGB distance scaled to 0..1 (black to white is 1).
float orvikRgbKeepDistance(vec3 c, vec3 kept) { return length(c - kept) / sqrt(3.0); }
// The distance of the hues around the colour circle, 0..0.5.
float orvikHueKeepDistance(vec3 c, vec3 kept) {
    float d = abs(orvikRgbToHsv(c).x - orvikRgbToHsv(kept).x);
    return min(d, 1.0 - d);
}
// The pixel desaturated by amount * (1 - weight), alpha kept.
vec4 orvikKeepColor(vec4 s, float weight, float amount) {
    float k = clamp(amount, 0.0, 1.0) * (1.0 - weight);
    return vec4(mix(s.rgb, vec3(orvikLuma601(s.rgb)), k), s.a);
}
