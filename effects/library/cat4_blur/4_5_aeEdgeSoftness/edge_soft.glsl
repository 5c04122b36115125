// Edge softness blend. uv and centre in 0..1 of the output; the x offset is scaled by ratioWtoH
// (output width / height) so distances are in units of the output's height and the sharp zone is a
// circle. keptTransition is the stored value 1 - transition, so the transition distance is
// t = 1 - keptTransition. With d = |((uv.x - c.x) * ratioWtoH, uv.y - c.y)|:
//   s = clamp((d - radius) / t, 0, 1)   (t <= 0: s = 1 when d > radius, else 0)
//   w = s * s * (3 - 2 s)
//   result = mix(sharp, blurred, w)     (all four channels)
float orvikEdgeSoftWeight(vec2 uv, vec2 centre, float ratioWtoH, float radius, float keptTransition) {
    vec2 p = vec2((uv.x - centre.x) * ratioWtoH, uv.y - centre.y);
    float d = length(p);
    float t = 1.0 - keptTransition;
    float s = t > 0.0 ? clamp((d - radius) / t, 0.0, 1.0) : (d > radius ? 1.0 : 0.0);
    return s * s * (3.0 - 2.0 * s);
}

vec4 orvikEdgeSoft(vec4 sharp, vec4 blurred, vec2 uv, vec2 centre, float ratioWtoH, float radius, float keptTransition) {
    return mix(sharp, blurred, orvikEdgeSoftWeight(uv, centre, ratioWtoH, radius, keptTransition));
}
