// ETEffect_5_26_0_RadialGradient and, compiled with RADIAL_GRADIENT_PIXEL_ROUND, ETEffect_5_26_1_RadialGradient:
// a radial gradient from _ColorA at the centre to _ColorB at the rim, blended over the layer.
// Gradient space: the pixel about the centre 0.5 + _Offset.xy (texture units), x times
// width / height of the target with RADIAL_GRADIENT_PIXEL_ROUND (round rings in pixels; without
// it the rings take the target's aspect), turned by _Rotation (cos t, sin(-t)), divided by _Stretch.xy.
// r = the distance there divided by the rim radius 0.5 * _Size (a size of 0 or less: all rim);
// the share of _ColorB is clamp(r, 0, 1) raised to the softness _Gradient (1 linear), inverted
// when _Reverse is not 0. The gradient colour at coverage its alpha times _Opacity is blended
// over the layer by the blend effect number _BlendMode (0 normal, 11 multiply, 13 colour burn,
// 20 add, 30 overlay, 31 soft light, 32 hard light, 34 vivid light).
#property _InputTex texture black
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#property _Angle float 0
#property _Rotation vector 1 0 0 0
#property _Size float 1
#property _Stretch vector 1 1 0 0
#property _Offset vector 0 0 0 0
#property _Opacity float 1
#property _Gradient float 1
#property _Reverse int 0
#property _BlendMode int 0
#pass 0 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
void main() {
    vec2 p = v_uv - 0.5 - _Offset.xy;
#ifdef RADIAL_GRADIENT_PIXEL_ROUND
    p.x *= _ScreenParams.x / max(_ScreenParams.y, 1.0);
#endif
    vec2 q = vec2(_Rotation.x * p.x - _Rotation.y * p.y, _Rotation.y * p.x + _Rotation.x * p.y);
    q /= max(abs(_Stretch.xy), vec2(1e-4));
    float rim = 0.5 * _Size;
    float r = rim > 0.0 ? length(q) / rim : 1.0;
    float t = pow(clamp(r, 0.0, 1.0), max(_Gradient, 0.01));
    if (_Reverse != 0) t = 1.0 - t;
    vec4 g = mix(_ColorA, _ColorB, t);
    vec4 layer = texture(_InputTex, v_uv);
    float as = g.a * clamp(_Opacity, 0.0, 1.0);
    fragColor = orvikBlendOver(layer.rgb, layer.a, g.rgb, as, orvikBlendByEffectNumber(_BlendMode, layer.rgb, g.rgb));
}
