// Dissolve: a pixel of _InputTexTop is kept whole where a per-pixel hash of its integer position
// lies below its alpha times _Opacity, else the bottom shows; kept pixels are composited
// source-over (opaque where the top is kept).
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
// A hash in [0, 1) of the integer pixel position (exact integer arithmetic).
float etDissolveHash(vec2 fragCoord) {
    uint h = uint(fragCoord.x) * 73856093u ^ uint(fragCoord.y) * 19349663u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return float(h >> 8u) / 16777216.0;
}
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float as = top.a * clamp(_Opacity, 0.0, 1.0);
    fragColor = etDissolveHash(gl_FragCoord.xy) < as ? vec4(top.rgb, 1.0) : bottom;
}
