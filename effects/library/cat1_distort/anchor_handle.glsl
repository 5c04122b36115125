// The editor's handle of an anchor point (the smear and split effects of cat1_distort/stylise/):
// a white dot with a black ring around the anchor, its radius 1.2 % of the preview's shorter side
// (previewSize = (0, 0, width, height); the output's shorter side when no preview size is given),
// at least 2, in output pixels.
vec4 orvikAnchorHandle(vec4 c, vec2 uv, vec2 anchor, vec4 previewSize) {
    vec2 px = _ScreenParams.xy;
    float side = (previewSize.z > 0.0 && previewSize.w > 0.0) ? min(previewSize.z, previewSize.w) : min(px.x, px.y);
    float radius = max(0.012 * side, 2.0);
    float d = length((uv - anchor) * px);
    if (d <= 0.6 * radius) return vec4(1.0);
    if (d <= radius) return vec4(0.0, 0.0, 0.0, 1.0);
    return c;
}
