// ETEffect_4_13_3_stroke: outline of `_Color` around the alpha shape of `_InputTex`.
// `_Iterations` = (R radius in pixels, P reach in pixels, L sample step in pixels, 0); R is the
// outline width S = _Size * max(W, H) / 480, halved in centred mode.
// Map passes 2M write the intermediate map into `_InputTex1`'s target:
//   inward  (0): (shrink alpha, distance to the nearest outside pixel / R, 0, 1)
//   centred (2): (grow alpha, shrink alpha, nearest inside / R, nearest outside / R)
//   outward (4): (grow alpha, distance to the nearest inside pixel / R, 0, 1)
// Compose passes 2M + 1, with a = layer alpha and w = 1 - _Fade * distance term:
//   inward : coverage = a * (1 - shrink) * w        (the band inside the edge)
//   centred: coverage = (grow - shrink) * w         (the band across the edge)
//   outward: coverage = grow * (1 - a) * w          (the band outside the edge only)
// result = outline over content (stroke.glsl orvikStrokeOver, content alpha times `_Fill`).
// Pass 6 (outline below one pixel): the content alone, alpha times `_Fill`.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color color 1 1 1 1
#property _Iterations vector 1 1 1 0
#property _Fade float 0.1
#property _Opacity float 1
#property _Fill float 1
#common
#include "stroke.glsl"
#pass 0 blend=off
void main() {
    vec2 g, s;
    orvikStrokeDiscScan(_InputTex, v_uv, _InputTex_TexelSize.xy, _Iterations.x, int(_Iterations.y), int(_Iterations.z), g, s);
    fragColor = vec4(s.x, s.y, 0.0, 1.0);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 m = texture(_InputTex1, v_uv);
    float w = 1.0 - _Fade * m.g;
    fragColor = orvikStrokeOver(c, _Fill, _Color, _Opacity, c.a * (1.0 - m.r) * w);
}
#pass 2 blend=off
void main() {
    vec2 g, s;
    orvikStrokeDiscScan(_InputTex, v_uv, _InputTex_TexelSize.xy, _Iterations.x, int(_Iterations.y), int(_Iterations.z), g, s);
    fragColor = vec4(g.x, s.x, g.y, s.y);
}
#pass 3 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 m = texture(_InputTex1, v_uv);
    float w = 1.0 - _Fade * min(m.b, m.a);
    fragColor = orvikStrokeOver(c, _Fill, _Color, _Opacity, (m.r - m.g) * w);
}
#pass 4 blend=off
void main() {
    vec2 g, s;
    orvikStrokeDiscScan(_InputTex, v_uv, _InputTex_TexelSize.xy, _Iterations.x, int(_Iterations.y), int(_Iterations.z), g, s);
    fragColor = vec4(g.x, g.y, 0.0, 1.0);
}
#pass 5 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 m = texture(_InputTex1, v_uv);
    float w = 1.0 - _Fade * m.g;
    fragColor = orvikStrokeOver(c, _Fill, _Color, _Opacity, m.r * (1.0 - c.a) * w);
}
#pass 6 blend=off
void main() {
    fragColor = orvikStrokeFillOnly(texture(_InputTex, v_uv), _Fill);
}
