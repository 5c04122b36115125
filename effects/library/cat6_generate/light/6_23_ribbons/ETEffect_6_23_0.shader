// Ribbons: a ribbon twisting along a sine wave. In the picture space (centred, turned by _Angle)
// the ribbon's centre line is y = _Offset + _Amplitude * sin(x * _Frequency + _Phase); its half
// width is 0.02 * _Width * |cos(x * _Frequency * 0.5 + _Phase * 0.7)| (the twist), its edges
// softened over _Smooth. The face turned towards the viewer is lit by the twist (the back side
// darker), in _Color, tinted towards _Color * _TintColor by _Tint. _Punchout 1 cuts the ribbon
// out of a full plate of that colour instead. Straight colour with the coverage as alpha.
#property _InputTex texture black
#property _Amplitude float 0.2
#property _Frequency float 3.0
#property _Width float 3.0
#property _Offset float 0.0
#property _Color color 1 1 1 1
#property _Punchout int 0
#property _Smooth float 0.01
#property _TintColor color 1 1 1 1
#property _Tint float 0.0
#property _Angle float 0.0
#property _Phase float 0.0
#pass 0 blend=off
#include "light_space.glsl"
void main() {
    vec2 p = orvikLightSpace(v_uv, _Angle, vec2(0.0));
    float f = _Frequency;
    float y = _Offset + _Amplitude * sin(p.x * f + _Phase);
    float twist = cos(p.x * f * 0.5 + _Phase * 0.7);
    float halfWidth = 0.02 * max(_Width, 0.0) * abs(twist);
    float soft = max(_Smooth, 0.0) * 0.1 + 0.0005;
    float d = abs(p.y - y);
    float cover = 1.0 - smoothstep(halfWidth - soft, halfWidth + soft, d);
    float face = twist >= 0.0 ? 0.55 + 0.45 * abs(twist) : 0.25 + 0.35 * abs(twist);
    float across = halfWidth > 0.0 ? clamp(d / halfWidth, 0.0, 1.0) : 1.0;
    float shade = face * (1.0 - 0.35 * across * across);
    vec3 colour = mix(_Color.rgb, _Color.rgb * _TintColor.rgb, clamp(_Tint, 0.0, 1.0));
    if (_Punchout == 1) {
        fragColor = vec4(clamp(colour, 0.0, 1.0), clamp((1.0 - cover) * _Color.a, 0.0, 1.0));
    } else {
        fragColor = vec4(clamp(colour * shade, 0.0, 1.0), clamp(cover * _Color.a, 0.0, 1.0));
    }
}
