// The magnifier passes of cat1_distort/optics/1_39_magnify/ (both versions). Distances as the
// pinch-bulge child measures them (centred_warp.glsl): in units of the output width, y divided
// by the width / height ratio, so the lens is round on any output shape and coincides with the
// bulge of the same centre and radius.

// Pass 0: 1 within `radius` of `centre` (UV), else 0, as an opaque grey (m, m, m, 1).
vec4 orvikMagnifierMask(vec2 uv, vec2 centre, float radius, float ratio) {
    vec2 d = vec2(uv.x - centre.x, (uv.y - centre.y) / ratio);
    float m = length(d) <= radius ? 1.0 : 0.0;
    return vec4(m, m, m, 1.0);
}

// Pass 1: the lens content with its alpha times the (feathered) mask's red channel; transparent
// outside the lens.
vec4 orvikMagnifierCut(vec4 content, vec4 mask) { return vec4(content.rgb, content.a * mask.r); }
