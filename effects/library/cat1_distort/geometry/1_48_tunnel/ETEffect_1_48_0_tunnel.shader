// ETEffect_1_48_0_tunnel: the layer on the walls of a round tunnel seen from its mouth.
// Frame: d = (uv - c) in units of half the shorter side of the output, divided by _Stretch.xy, with
// the centre c = (0.5 + _Offset.x, 0.5 - _Offset.y) (_Offset in fractions of the output, y down);
// r = |d|, a = atan(d.y, d.x). The wall point at r lies at the depth z = _Depth / r; the layer is
// read at u = (a / 2pi + _Angle / 360) _Intensity and v = z _Intensity + _Evolution, both wrapped
// into 0..1 (repeated, or mirrored with _Mirror = 1). The tunnel ends at its mouth r = _Clip: outside
// it nothing of the tunnel is drawn. Towards the far end the walls fade into _Color: with
// t = 1 - r / _Clip, fog = clamp((t - _Distance) / _Feather, 0, 1) (a step at _Distance when _Feather
// is 0), colour = mix(wall, _Color.rgb, fog _Color.a).
// _Mode lays the tunnel over the layer: 0 normal, 11 multiply, 20 add, 30 overlay, 31 soft light (the
// blend-effect numbers of lib/blend.glsl); 99 shows the tunnel alone, transparent outside its mouth.
#property _InputTex texture black
#property _Stretch vector 1 1 0 0
#property _Depth float 0.3
#property _Angle float 0
#property _Clip float 0.995
#property _Intensity float 1
#property _Offset vector 0 0 0 0
#property _Speed float 0
#property _Phase float 0
#property _Mirror int 0
#property _Color color 0 0 0 1
#property _Distance float 0
#property _Feather float 0.5
#property _Mode int 0
#property _Evolution float 0
#pass 0 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
float tunnelWrap(float x, bool mirror) { return mirror ? 1.0 - abs(1.0 - mod(x, 2.0)) : fract(x); }
void main() {
    vec2 size = _ScreenParams.xy;
    vec2 c = vec2(0.5 + _Offset.x, 0.5 - _Offset.y);
    vec2 d = (v_uv - c) * size / (0.5 * min(size.x, size.y));
    d /= vec2(abs(_Stretch.x) < 1e-4 ? 1e-4 : _Stretch.x, abs(_Stretch.y) < 1e-4 ? 1e-4 : _Stretch.y);
    float r = max(length(d), 1e-5);
    float a = atan(d.y, d.x);
    bool mirror = _Mirror == 1;
    float z = _Depth / r;
    vec2 st = vec2(tunnelWrap((a / 6.28318531 + _Angle / 360.0) * _Intensity, mirror),
                   tunnelWrap(z * _Intensity + _Evolution, mirror));
    vec4 wall = texture(_InputTex, st);
    float t = 1.0 - r / max(_Clip, 1e-4);
    float fog = _Feather > 0.0 ? clamp((t - _Distance) / _Feather, 0.0, 1.0) : step(_Distance, t);
    vec4 tunnel = vec4(mix(wall.rgb, _Color.rgb, fog * _Color.a), mix(wall.a, 1.0, fog * _Color.a));
    if (r > _Clip) tunnel = vec4(0.0);
    if (_Mode == 99) {
        fragColor = tunnel;
        return;
    }
    vec4 b = texture(_InputTex, v_uv);
    fragColor = orvikBlendOver(b.rgb, b.a, tunnel.rgb, tunnel.a, orvikBlendByEffectNumber(_Mode, b.rgb, tunnel.rgb));
}
