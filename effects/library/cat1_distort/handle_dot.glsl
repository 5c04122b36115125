// The editor handle of an effect's anchor: a white dot 6 preview pixels across the radius with a
// dark rim of 1.5 preview pixels, drawn over `color` at the UV point `at`. `preview` is the
// preview's size in pixels (zero: the target's own pixels), `target` the target's.
vec4 orvikHandleDot(vec4 color, vec2 uv, vec2 at, vec2 preview, vec2 target) {
    float scale = preview.x > 0.0 ? target.x / preview.x : 1.0;
    float radius = 6.0 * scale;
    float d = length((uv - at) * target);
    if (d <= radius - 1.5 * scale) return vec4(1.0);
    if (d <= radius) return vec4(0.1, 0.1, 0.1, 1.0);
    return color;
}
