// ETEffect_5_57_0_simpleGrid: a grid of _Color1 lines over a _Color2 background composed over the
// layer. Grid space: the pixel about the centre (pixel-true by the layer's aspect), turned by
// _Rotation degrees, mirrored about the vertical axis when _Mirror is 1, divided by _Stretch.xy
// and by _Scale (cells of _Scale × 0.1 of the height), rows made _Height times as tall, columns
// sheared by _Angle degrees, shifted by _Offset.xy and scrolled by _Evolution cells upwards. Lines
// are 0.05 × _Space of a cell wide. _Fade fogs the grid into the background towards the edges.
// _BlendMode: 99 the grid alone (transparent background), otherwise the grid blended over the
// layer by that blend effect number (0 normal, 20 add, 11 multiply, 30 overlay, 31 soft light,
// 22 screen), at _Opacity.
#property _InputTex texture black
#property _Color1 color 1 1 1 1
#property _Color2 color 0 0 0 1
#property _Offset vector 0 0 0 0
#property _Scale float 1
#property _Height float 1
#property _Stretch vector 1 1 0 0
#property _Space float 1
#property _Angle float 0
#property _Rotation float 0
#property _Fade float 0
#property _Evolution float 0
#property _Speed float 0
#property _Phase float 0
#property _Mirror int 0
#property _Opacity float 1
#property _BlendMode int 0
#pass 0 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
void main() {
    vec2 size = vec2(textureSize(_InputTex, 0));
    float ratio = size.y > 0.0 ? size.x / size.y : 1.0;
    vec2 p = (v_uv - 0.5) * vec2(ratio, 1.0);
    float r = radians(_Rotation);
    p = vec2(cos(r) * p.x - sin(r) * p.y, sin(r) * p.x + cos(r) * p.y);
    if (_Mirror == 1) p.x = abs(p.x);
    vec2 stretch = max(abs(_Stretch.xy), vec2(1e-4));
    vec2 q = p / stretch / (max(_Scale, 0.01) * 0.1);
    q.y /= max(_Height, 0.01);
    q.x += tan(radians(clamp(_Angle, -89.0, 89.0))) * q.y;
    q += _Offset.xy;
    q.y += _Evolution;
    vec2 d = abs(fract(q + 0.5) - 0.5);  // cell units to the nearest line
    float halfWidth = 0.025 * _Space;
    float aa = fwidth(q.x) + fwidth(q.y);
    float line = max(1.0 - smoothstep(halfWidth, halfWidth + aa, d.x), 1.0 - smoothstep(halfWidth, halfWidth + aa, d.y));
    float fog = clamp(_Fade * length(v_uv - 0.5) * 2.0, 0.0, 1.0);
    line *= 1.0 - fog;
    vec4 layer = texture(_InputTex, v_uv);
    if (_BlendMode == 99) {
        fragColor = vec4(_Color1.rgb, _Color1.a * line * _Opacity);
        return;
    }
    vec4 g = mix(_Color2, _Color1, line);
    float as = g.a * clamp(_Opacity, 0.0, 1.0);
    vec4 o = orvikBlendOver(layer.rgb, layer.a, g.rgb, as, orvikBlendByEffectNumber(_BlendMode, layer.rgb, g.rgb));
    fragColor = o;
}
