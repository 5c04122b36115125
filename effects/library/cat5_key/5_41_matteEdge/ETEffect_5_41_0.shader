// ETEffect_5_41_0_MX哑光边缘: edges along the inner border of the layer's own picture.
// _InputTexTransform is the layer's picture, shown fitted and centred in the output: its size in
// output pixels is (_Size[4] + 1.5, _Size[5] + 1.5) of the output (_Size[2], _Size[3]); outside
// it the picture is transparent.
// Pass 0, the edge: with a the picture's alpha at the pixel and, on two rings of radius r and
// r / 2 (16 samples each, r = _Thickness / 100 of the fitted picture's shorter side), m the least
// and n the mean alpha, the edge value is e = a (1 - mix(m, n, _Feather)) (with _Invert on:
// a - e, the inside away from the border). Its colour is _Color<i> of the highest i whose
// _Threshold<i> is at most e (none below _Threshold1); the edge is that colour at opacity its
// alpha times e.
// Pass 1: the edge _InputTex1 over the fitted picture over the effect input _InputTex.
// Pass 2, the texture view: the picture alone, about the output's centre, scaled by _Scale times
// _ScaleAndOffset.xy, turned by _Angle degrees and moved by _Position.xy (in units of the fitted
// picture); beyond it tiled (_MotionTileCount 1), mirrored (2) or transparent (otherwise).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexTransform texture black
#property _Thickness float 5
#property _Feather float 0.5
#property _Invert int 0
#property _Color1 color 1 0.86 0.46 0.33
#property _Threshold1 float 0
#property _Color2 color 1 0.86 0.46 0.33
#property _Threshold2 float 0
#property _Color3 color 1 0.86 0.46 0.33
#property _Threshold3 float 0
#property _Color4 color 1 0.86 0.46 0.33
#property _Threshold4 float 0
#property _ShowTexture int 0
#property _Scale float 1
#property _ScaleAndOffset vector 1 1 1 1
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _MotionTileCount int 0
#property _Size float[6]
#common
vec2 matteOutputSize() { return vec2(_Size[2], _Size[3]); }
vec2 matteFittedSize() { return vec2(_Size[4], _Size[5]) + 1.5; }
// The picture's uv under an output pixel position (pixels).
vec2 matteLayerUv(vec2 px) { return (px - 0.5 * matteOutputSize()) / matteFittedSize() + 0.5; }
vec4 matteLayerAt(vec2 uv) {
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec4(0.0);
    return texture(_InputTexTransform, uv);
}
#pass 0 blend=off
void main() {
    vec2 px = v_uv * matteOutputSize();
    float a = matteLayerAt(matteLayerUv(px)).a;
    vec2 fitted = matteFittedSize();
    float r = max(_Thickness, 0.0) / 100.0 * min(fitted.x, fitted.y);
    float least = a;
    float sum = 0.0;
    for (int i = 0; i < 16; ++i) {
        float t = 6.28318530718 * float(i) / 16.0;
        vec2 dir = vec2(cos(t), sin(t));
        float outer = matteLayerAt(matteLayerUv(px + r * dir)).a;
        float inner = matteLayerAt(matteLayerUv(px + 0.5 * r * dir)).a;
        least = min(least, min(outer, inner));
        sum += outer + inner;
    }
    float e = a * (1.0 - mix(least, sum / 32.0, clamp(_Feather, 0.0, 1.0)));
    if (_Invert != 0) e = a - e;
    vec4 col = vec4(0.0);
    if (e >= _Threshold1) col = _Color1;
    if (e >= _Threshold2 && e >= _Threshold1) col = _Color2;
    if (e >= _Threshold3 && e >= _Threshold1) col = _Color3;
    if (e >= _Threshold4 && e >= _Threshold1) col = _Color4;
    fragColor = vec4(col.rgb, clamp(col.a * e, 0.0, 1.0));
}
#pass 1 blend=off
#include "lib/alpha.glsl"
void main() {
    vec2 px = v_uv * matteOutputSize();
    vec4 layer = matteLayerAt(matteLayerUv(px));
    vec4 under = texture(_InputTex, v_uv);
    vec4 base = orvikSourceOver(layer.rgb, layer.a, under.rgb, under.a);
    vec4 edge = texture(_InputTex1, v_uv);
    fragColor = orvikSourceOver(edge.rgb, edge.a, base.rgb, base.a);
}
#pass 2 blend=off
void main() {
    vec2 q = (v_uv * matteOutputSize() - 0.5 * matteOutputSize()) / matteFittedSize();
    q -= _Position.xy;
    float t = radians(_Angle);
    q = mat2(cos(t), -sin(t), sin(t), cos(t)) * q;
    vec2 s = _Scale * _ScaleAndOffset.xy;
    q = vec2(s.x != 0.0 ? q.x / s.x : 1e6, s.y != 0.0 ? q.y / s.y : 1e6);
    vec2 uv = q + 0.5;
    if (_MotionTileCount == 1) {
        uv = fract(uv);
    } else if (_MotionTileCount == 2) {
        uv = 1.0 - abs(mod(uv, 2.0) - 1.0);
    } else if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) {
        fragColor = vec4(0.0);
        return;
    }
    fragColor = texture(_InputTexTransform, uv);
}
