// ETEffect_1_59_0_2DTunnel: a tunnel of lines. Frame: p = (uv - 0.5 - (_Position.x, -_Position.y))
// in units of half the shorter side of the output, turned by -_Rotation degrees, divided by
// _Stretch.xy and by _Scale. Its distance d mixes the square (max |p|) and the round (|p|) tunnel by
// clamp(_Radius, 0, 1); the depth is z = 1 / d + _PositionZ. Around the tunnel a = atan(p) / 2pi
// + _Angle z / 2pi (the swirl); the grid has _Amount _Factor.x / 4 lines around and rings at
// z _Factor.y / 4 + _TimeDate along it. A line's strength is its profile at the distance e (0..0.5)
// from the nearest grid line: (1 - e / _Width)^_Sharpen (0 beyond _Width), or with _Mode 1 the sine
// profile ((1 + cos 2pi e') / 2)^_Sharpen with e' = e / (2 _Width) clamped to 0.5. The strongest of the
// two grids, times _Brightness and faded in over d in 0..0.5 (the far end is background), mixes
// _Color1 into _Color2; the alpha is multiplied by _Opacity.
#property _InputTex texture black
#property _Color1 color 0 0 0 0
#property _Color2 color 0 1 1 1
#property _Auto int 1
#property _Mode int 0
#property _Progress float 1
#property _Speed float 0.4
#property _Position vector 0 0 0 0
#property _Sharpen float 2.5
#property _Width float 0.12
#property _Amount float 5
#property _Radius float 0.25
#property _Angle float 1.2
#property _PositionZ float 0
#property _Factor vector 4 4 0 0
#property _Scale float 1
#property _Rotation float 0
#property _Stretch vector 1 1 0 0
#property _Opacity float 1
#property _Brightness float 2
#property _BlendMode int 0
#property _TimeDate float 0
#pass 0 blend=off
float gridLine(float x) {
    float e = abs(fract(x + 0.5) - 0.5);
    float w = max(_Width, 1e-6);
    float s = max(_Sharpen, 1e-3);
    if (_Mode == 1) return pow(0.5 + 0.5 * cos(6.28318531 * min(e / (2.0 * w), 0.5)), s);
    return e >= w ? 0.0 : pow(1.0 - e / w, s);
}
void main() {
    vec2 size = _ScreenParams.xy;
    vec2 p = (v_uv - 0.5 - vec2(_Position.x, -_Position.y)) * size / (0.5 * min(size.x, size.y));
    float rot = -radians(_Rotation);
    p = vec2(cos(rot) * p.x - sin(rot) * p.y, sin(rot) * p.x + cos(rot) * p.y);
    p /= vec2(abs(_Stretch.x) < 1e-4 ? 1e-4 : _Stretch.x, abs(_Stretch.y) < 1e-4 ? 1e-4 : _Stretch.y);
    p /= max(_Scale, 1e-4);
    float d = max(mix(max(abs(p.x), abs(p.y)), length(p), clamp(_Radius, 0.0, 1.0)), 1e-5);
    float z = 1.0 / d + _PositionZ;
    float around = (atan(p.y, p.x) + _Angle * z) / 6.28318531 * _Amount * _Factor.x / 4.0;
    float along = z * _Factor.y / 4.0 + _TimeDate;
    float line = _Width > 0.0 ? max(gridLine(around), gridLine(along)) : 0.0;
    float k = clamp(line * _Brightness * clamp(2.0 * d, 0.0, 1.0), 0.0, 1.0);
    vec4 c = mix(_Color1, _Color2, k);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
