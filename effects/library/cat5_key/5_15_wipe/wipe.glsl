// The directional wipes (cat5_key/5_15_wipe/): the position of a point across the wipe and
// the share of the picture a band between a start and an end position keeps.

// The position of uv across the wipe: uv about the anchor in pixel-true units (x times the
// width / height), turned by `turn`, then back in units of the width about the anchor's x; at
// angle 0 it is uv.x.
float orvikWipePosition(vec2 uv, vec2 anchor, mat4 turn, float ratioWtoH) {
    float ratio = ratioWtoH > 0.0 ? ratioWtoH : 1.0;
    vec2 p = (uv - anchor) * vec2(ratio, 1.0);
    vec2 q = (turn * vec4(p, 0.0, 1.0)).xy;
    return q.x / ratio + anchor.x;
}

// 1 for start <= s <= end, else 0; a feather f > 0 softens each edge over f / 2 either side of
// it (smoothstep), so the band's edges sit at start and end at half strength.
float orvikWipeBand(float s, float start, float end, float feather) {
    float w = max(feather, 0.0) * 0.5;
    if (w <= 0.0) return (s >= start && s <= end) ? 1.0 : 0.0;
    return smoothstep(start - w, start + w, s) * (1.0 - smoothstep(end - w, end + w, s));
}

// The picture cut by the band: its alpha times the kept share (straight colour).
vec4 orvikWipeCut(vec4 c, float keep) { return vec4(c.rgb, c.a * keep); }
