// The corner pin's passes (ETEffect_1_34_0_CCPowerPin.shader). Points are in the output's UV
// (origin bottom-left, y up). _MatrixSize is the forward homography from the layer's area to the
// pinned quad; a pixel reads the input where its inverse takes it. The layer's area is the box
// 0.5 +- 0.5 / _Ratio (the whole input without an enlarged canvas); the pinned quad is that box's
// image, its edges faded over _Amount output pixels (alpha 1/2 on the edge), transparent outside.
// The markers sit on the quad's corners. ORVIK_CORNER_PIN_PASS: 0 the warp, 1 the warp with
// markers, 2 the degenerate quad (transparent; the markers on the corner properties when
// _ShowPoint is 1).
//
// Passes 0 and 1 do the projective work once per vertex: the source point in homogeneous form and
// the pixel's signed distances from the quad's four edges are both linear in the output point, so
// the vertex stage hands them on as plain interpolated values and each pixel only divides, takes
// the nearest edge and reads.
#include "handle_dot.glsl"

vec4 orvikPinMarkers(vec4 color, vec2 uv, vec2 d[4]) {
    for (int i = 0; i < 4; ++i) color = orvikHandleDot(color, uv, d[i], _PreviewSize.zw, _ScreenParams.xy);
    return color;
}

#if ORVIK_CORNER_PIN_PASS == 2

#ifdef ORVIK_FRAGMENT
void main() {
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
}
#endif

#else

#ifdef ORVIK_VERTEX
out vec3 v_pinSource;  // the source point times its projective weight
out vec4 v_pinEdges;   // signed distances in output pixels from the four edges, positive inside
flat out vec4 v_pinCorners01;
flat out vec4 v_pinCorners23;

vec2 orvikPinApply(mat3 h, vec2 p) {
    vec3 q = h * vec3(p, 1.0);
    return q.xy / q.z;
}

void main() {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;

    mat3 h = mat3(_MatrixSize);
    v_pinSource = inverse(h) * vec3(a_uv, 1.0);

    // The box corners left-top, right-top, right-bottom, left-bottom (y up) and their images.
    float half_ = 0.5 / max(_Ratio, 1e-6);
    float lo = 0.5 - half_, hi = 0.5 + half_;
    vec2 d[4];
    d[0] = orvikPinApply(h, vec2(lo, hi));
    d[1] = orvikPinApply(h, vec2(hi, hi));
    d[2] = orvikPinApply(h, vec2(hi, lo));
    d[3] = orvikPinApply(h, vec2(lo, lo));
    v_pinCorners01 = vec4(d[0], d[1]);
    v_pinCorners23 = vec4(d[2], d[3]);

    vec2 size = _ScreenParams.xy;
    float area = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 a = d[i] * size, b = d[(i + 1) % 4] * size;
        area += a.x * b.y - b.x * a.y;
    }
    float s = area >= 0.0 ? 1.0 : -1.0;
    vec2 p = a_uv * size;
    float e[4];
    for (int i = 0; i < 4; ++i) {
        vec2 a = d[i] * size, b = d[(i + 1) % 4] * size;
        vec2 t = b - a;
        float len = length(t);
        e[i] = len < 1e-6 ? 1e9 : s * (t.x * (p.y - a.y) - t.y * (p.x - a.x)) / len;
    }
    v_pinEdges = vec4(e[0], e[1], e[2], e[3]);
}
#endif

#ifdef ORVIK_FRAGMENT
in vec3 v_pinSource;
in vec4 v_pinEdges;
flat in vec4 v_pinCorners01;
flat in vec4 v_pinCorners23;

void main() {
    float inside = min(min(v_pinEdges.x, v_pinEdges.y), min(v_pinEdges.z, v_pinEdges.w));
    float cover = clamp(inside / max(_Amount, 1e-3) + 0.5, 0.0, 1.0);
    vec4 col = vec4(0.0);
    if (cover > 0.0 && v_pinSource.z > 0.0) col = texture(_InputTex, v_pinSource.xy / v_pinSource.z) * cover;
#if ORVIK_CORNER_PIN_PASS == 1
    vec2 d[4];
    d[0] = v_pinCorners01.xy;
    d[1] = v_pinCorners01.zw;
    d[2] = v_pinCorners23.xy;
    d[3] = v_pinCorners23.zw;
    col = orvikPinMarkers(col, v_uv, d);
#endif
    fragColor = col;
}
#endif

#endif
