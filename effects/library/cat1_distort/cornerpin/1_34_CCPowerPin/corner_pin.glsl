// The corner pin's passes (ETEffect_1_34_0_CCPowerPin.shader). Points are in the output's UV
// (origin bottom-left, y up). _MatrixSize is the forward homography from the layer's area to the
// pinned quad; a pixel reads the input where its inverse takes it. The layer's area is the box
// 0.5 +- 0.5 / _Ratio (the whole input without an enlarged canvas); the pinned quad is that box's
// image, its edges faded over _Amount output pixels, transparent outside. The markers sit on the
// quad's corners. ORVIK_CORNER_PIN_PASS: 0 the warp, 1 the warp with markers, 2 the degenerate quad
// (transparent; the markers on the corner properties when _ShowPoint is 1).
#include "handle_dot.glsl"

vec2 orvikPinApply(mat3 h, vec2 p) {
    vec3 q = h * vec3(p, 1.0);
    return q.xy / q.z;
}

// The box corners in the order left-top, right-top, right-bottom, left-bottom (y up).
void orvikPinBox(out vec2 c[4]) {
    float half_ = 0.5 / max(_Ratio, 1e-6);
    float lo = 0.5 - half_, hi = 0.5 + half_;
    c[0] = vec2(lo, hi);
    c[1] = vec2(hi, hi);
    c[2] = vec2(hi, lo);
    c[3] = vec2(lo, lo);
}

// Signed distance in pixels from p to the inside of the quad d (positive inside), for either winding.
float orvikPinInside(vec2 p, vec2 d[4], vec2 size) {
    float area = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 a = d[i] * size, b = d[(i + 1) % 4] * size;
        area += a.x * b.y - b.x * a.y;
    }
    float s = area >= 0.0 ? 1.0 : -1.0;
    float inside = 1e9;
    vec2 pp = p * size;
    for (int i = 0; i < 4; ++i) {
        vec2 a = d[i] * size, b = d[(i + 1) % 4] * size;
        vec2 e = b - a;
        float len = length(e);
        if (len < 1e-6) continue;
        inside = min(inside, s * (e.x * (pp.y - a.y) - e.y * (pp.x - a.x)) / len);
    }
    return inside;
}

vec4 orvikPinMarkers(vec4 color, vec2 uv, vec2 d[4]) {
    for (int i = 0; i < 4; ++i) color = orvikHandleDot(color, uv, d[i], _PreviewSize.zw, _ScreenParams.xy);
    return color;
}

void main() {
    vec2 size = _ScreenParams.xy;
#if ORVIK_CORNER_PIN_PASS == 2
    vec4 col = vec4(0.0);
    if (_ShowPoint == 1) {
        vec2 d[4];
        d[0] = _LeftTop.xy;
        d[1] = _RightTop.xy;
        d[2] = _RightBottom.xy;
        d[3] = _LeftBottom.xy;
        col = orvikPinMarkers(col, v_uv, d);
    }
    fragColor = col;
#else
    mat3 h = mat3(_MatrixSize);
    vec2 box[4];
    orvikPinBox(box);
    vec2 d[4];
    for (int i = 0; i < 4; ++i) d[i] = orvikPinApply(h, box[i]);
    float inside = orvikPinInside(v_uv, d, size);
    float amount = max(_Amount, 1e-3);
    float cover = clamp(inside / amount + 0.5, 0.0, 1.0);
    vec4 col = vec4(0.0);
    if (cover > 0.0) {
        vec3 s = inverse(h) * vec3(v_uv, 1.0);
        if (s.z > 0.0) col = texture(_InputTex, s.xy / s.z) * cover;
    }
#if ORVIK_CORNER_PIN_PASS == 1
    col = orvikPinMarkers(col, v_uv, d);
#endif
    fragColor = col;
#endif
}
