// ETEffect_5_19_0_Chessboard: the chessboard.
// Pass 0, the squares alone: a point's place on the board is p = (its offset from the target's
// centre in target heights, minus _Anchor.xy) divided by (_Size times _Stretch.xy), so a square is
// _Size x _Stretch.x target heights wide; the square of floor(p) is lit when floor(p).x +
// floor(p).y is even. _Feather.x and .y soften the square's vertical and horizontal edges over
// that share of a square, centred on the edge. The lit share k gives _Color with alpha
// _Color.a x _Opacity x k (straight alpha, transparent elsewhere).
// Pass 1, darken: the squares of _InputTex1 darken the layer _InputTex: its colour moves towards
// min(layer, squares) by the squares' alpha; the layer's alpha is kept.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color color 1 1 1 1
#property _Anchor vector 0 0 0 0
#property _Size float 0.09090909
#property _Stretch vector 1 1 0 0
#property _Feather vector 0 0 0 0
#property _Opacity float 1
#property _Mode int 0
#pass 0 blend=off
// 1 on even cells of t, 0 on odd ones, crossing each cell edge over the width f (in cells).
float chessEvenShare(float t, float f) {
    float edge = floor(t + 0.5);
    float left = 1.0 - mod(edge - 1.0, 2.0);
    float right = 1.0 - mod(edge, 2.0);
    float w = clamp(f, 0.0, 1.0) * 0.5;
    float k = w > 0.0 ? smoothstep(-w, w, t - edge) : step(0.0, t - edge);
    return mix(left, right, k);
}
void main() {
    vec2 size = _ScreenParams.xy;
    vec2 p = ((v_uv - 0.5) * size / max(size.y, 1.0) - _Anchor.xy) / max(abs(_Size * _Stretch.xy), vec2(1e-6));
    float ex = chessEvenShare(p.x, _Feather.x);
    float ey = chessEvenShare(p.y, _Feather.y);
    float lit = ex * ey + (1.0 - ex) * (1.0 - ey);
    fragColor = vec4(_Color.rgb, clamp(_Color.a * _Opacity * lit, 0.0, 1.0));
}
#pass 1 blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec4 squares = texture(_InputTex1, v_uv);
    fragColor = vec4(mix(layer.rgb, min(layer.rgb, squares.rgb), squares.a), layer.a);
}
