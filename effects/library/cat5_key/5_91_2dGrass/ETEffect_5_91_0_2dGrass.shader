// ETEffect_5_91_0_2dGrass: blades of grass.
// Pass 0. The grass point q: v_uv less 0.5 and _Offset.xy, turned by _Rotation (cos, sin of the
// turn), divided by _Scale.xy, plus 0.5; then the view angle: q.x spread about 0.5 by
// 1 / (1 + _Affect.x (q.y - 0.5)), q.y divided by 1 + _Affect.y (both at least 0.1). _Amount
// blades stand across the width, blade k rooted at q.y = 0 at x = (k + 0.5 + (r1 - 0.5) _Radian)
// / _Amount, as tall as _Height _Size (1 - 0.6 _Radian r2), tapering from the width _Width /
// _Amount at the root to nothing at the tip and bending sideways by (0.05 + 0.15 _Radian) x its
// height x sin(2 pi (_Progress / 2 + r3)) x t^2 at the share t of its height (r1, r2, r3 the
// blade's randoms). A blade's colour is _Color x _Brightness x (0.5 + 0.5 t), its coverage
// _Opacity x _Color.a. _BlendMode 1 (transparent): the blades alone (colour straight, alpha the
// coverage); otherwise over the layer, alpha the larger of the layer's and the coverage.
#property _InputTex texture black
#property _Color color 0 1 0 1
#property _Amount int 50
#property _Affect vector 0 0 0 0
#property _Width float 0.152
#property _Height float 0.5
#property _Speed float 2
#property _Phase float 0
#property _Progress float 0
#property _Brightness float 1
#property _Size float 1
#property _Scale vector 1 1 0 0
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Rotation vector 1 0 0 0
#property _Opacity float 1
#property _BlendMode int 1
#property _Radian float 0.5
#pass 0 blend=off
#include "lib/noise.glsl"
void main() {
    vec2 p = v_uv - 0.5 - _Offset.xy;
    vec2 q = vec2(_Rotation.x * p.x - _Rotation.y * p.y, _Rotation.y * p.x + _Rotation.x * p.y);
    q = q / max(abs(_Scale.xy), vec2(1e-3)) + 0.5;
    q.x = 0.5 + (q.x - 0.5) / max(0.1, 1.0 + _Affect.x * (q.y - 0.5));
    q.y = q.y / max(0.1, 1.0 + _Affect.y);
    float n = float(_Amount);
    float cover = 0.0;
    float shade = 0.0;
    if (n >= 1.0) {
        for (int j = -1; j <= 1; ++j) {
            float k = floor(q.x * n) + float(j);
            float r1 = orvikHash12(vec2(k, 11.0));
            float r2 = orvikHash12(vec2(k, 23.0));
            float r3 = orvikHash12(vec2(k, 37.0));
            float tall = clamp(_Height, 0.0, 1.0) * _Size * (1.0 - 0.6 * _Radian * r2);
            if (tall <= 0.0 || q.y < 0.0 || q.y > tall) continue;
            float t = q.y / tall;
            float root = (k + 0.5 + (r1 - 0.5) * _Radian) / n;
            float bend = (0.05 + 0.15 * _Radian) * tall * sin(6.2831853 * (0.5 * _Progress + r3));
            float half_ = 0.5 * _Width / n * (1.0 - t);
            if (abs(q.x - (root + bend * t * t)) < half_) {
                cover = 1.0;
                shade = max(shade, 0.5 + 0.5 * t);
            }
        }
    }
    vec3 colour = clamp(_Color.rgb * _Brightness * shade, 0.0, 1.0);
    float a = cover * clamp(_Opacity, 0.0, 1.0) * _Color.a;
    if (_BlendMode == 1) {
        fragColor = vec4(colour, a);
        return;
    }
    vec4 layer = texture(_InputTex, v_uv);
    fragColor = vec4(mix(layer.rgb, colour, a), max(layer.a, a));
}
