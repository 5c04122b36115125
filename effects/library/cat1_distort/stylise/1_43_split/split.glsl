// The split pass of cat1_distort/stylise/1_43_split/: the picture opened along the line from
// _Anchor1 to _Anchor2 (canvas texture coordinates). It reads the properties its including shader
// declares: _InputTex, _Anchor1, _Anchor2, _Intensity1 (upper opening), _Intensity2 (lower
// opening), _Type (profile), _Smooth, _Mode (1: draw the anchor handles), _PreviewSize, _RatioWtoH
// and _Amount.
// Distances are in units of the canvas height with x scaled by _RatioWtoH. A point at t along
// the line (0 at _Anchor1, 1 at _Anchor2) and s across it (positive on the left of the line's
// direction, the upper side) sees the openings up = _Intensity1 x h(t) x 0.05 and
// down = _Intensity2 x h(t) x 0.05, h the profile: the upper side shows the picture moved away
// from the line by up, the lower side by down, and the gap between them is transparent; its
// edges fade over 1 / (250 x _Amount) (_Amount 4 on the layer's own canvas, 8 on one twice as
// large, so the fade keeps its width in pixels).
#include "lib/sampling.glsl"
#include "anchor_handle.glsl"

// The opening profile over t in [0, 1], 0 outside: 0 sine sin(π t), 1 triangle 1 - |2 t - 1|,
// 2 trapezoid min(4 min(t, 1 - t), 1), 3 arc sqrt(1 - (2 t - 1)^2), 4 square 1 (other values:
// square); its corners rounded over `rounding` of the line at each end (a smoothstep).
float orvikSplitProfile(float t, int type, float rounding) {
    if (t < 0.0 || t > 1.0) return 0.0;
    float h = 1.0;
    if (type == 0) h = sin(3.141592653589793 * t);
    else if (type == 1) h = 1.0 - abs(2.0 * t - 1.0);
    else if (type == 2) h = min(4.0 * min(t, 1.0 - t), 1.0);
    else if (type == 3) h = sqrt(max(1.0 - (2.0 * t - 1.0) * (2.0 * t - 1.0), 0.0));
    if (rounding > 0.0) h *= smoothstep(0.0, rounding, t) * smoothstep(0.0, rounding, 1.0 - t);
    return h;
}

void main() {
    vec2 stretchX = vec2(_RatioWtoH, 1.0);
    vec2 a = _Anchor1.xy * stretchX;
    vec2 dir = _Anchor2.xy * stretchX - a;
    float len = length(dir);
    vec2 p = v_uv * stretchX;
    vec4 c = texture(_InputTex, v_uv);
    if (len > 1e-6) {
        vec2 u = dir / len;
        vec2 n = vec2(-u.y, u.x);
        float t = dot(p - a, u) / len;
        float s = dot(p - a, n);
        float h = orvikSplitProfile(t, _Type, _Smooth);
        float fade = 1.0 / (250.0 * max(_Amount, 1e-3));
        float open = (s >= 0.0 ? _Intensity1 : _Intensity2) * h * 0.05;
        float side = s >= 0.0 ? 1.0 : -1.0;
        c = orvikSampleInside(_InputTex, (p - side * open * n) / stretchX);
        c.a *= clamp((abs(s) - open) / fade + 1.0, 0.0, 1.0);
    }
    if (_Mode == 1) {
        c = orvikAnchorHandle(c, v_uv, _Anchor1.xy, _PreviewSize);
        c = orvikAnchorHandle(c, v_uv, _Anchor2.xy, _PreviewSize);
    }
    fragColor = c;
}
