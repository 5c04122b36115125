// ETEffect_4_29_0_PointTunnelMX圆点隧道: a tunnel of dots seen from its axis, generated.
// Frame: p = ((v_uv - 0.5) x (w/h, 1) - _Position.xy), turned by _Angle degrees, divided by
// _Stretch.xy and by _Scale (w, h: the size of _InputTex).
// Rings: _TunnelLayers rings, ring i at depth z_i = 1 - fract((i + _Distance * _Evo.x) / layers)
// in (0, 1], times the tunnel length L = _Progress / 5; its radius is 0.25 / (z_i L), so a phase
// step of 1 (with _Evo.x 1) moves every ring onto its neighbour's place. Each ring holds
// _RingPoints dots at the angles _Distance * _Evo.y + k 2pi / points, of radius
// _PointSize * 0.004 / (z_i L) (none for a size <= 0), with a soft edge from half that radius.
// Glow: the dots' coverage weighted by 1 - z_i (far rings fade in), summed over the rings,
// times _Hardness, clamped to 1. Colour: mix(_BackgroundColor, _Color, glow), its alpha times _Alpha.
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _BackgroundColor color 1 0 0 0
#property _Speed float 1
#property _Progress float 5
#property _Evo vector 1 1 1 1
#property _Count vector 45 64 0 0
#property _PointSize float 3.35
#property _Scale float 0.75
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 1 1
#property _Alpha float 1
#property _Hardness float 1
#property _Angle float 0
#property _BlendMode int 999
#property _Distance float 0
#property _TunnelLayers int 45
#property _RingPoints int 64
#pass 0 blend=off
const float TWO_PI = 6.28318530718;
void main() {
    float aspect = _InputTex_TexelSize.z / max(_InputTex_TexelSize.w, 1.0);
    vec2 p = (v_uv - 0.5) * vec2(aspect, 1.0) - _Position.xy;
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    vec2 stretch = max(abs(_Stretch.xy), vec2(1e-3));
    p /= stretch * max(_Scale, 1e-3);

    int layers = clamp(_TunnelLayers, 0, 512);
    int points = clamp(_RingPoints, 0, 4096);
    float tunnel = max(_Progress, 5.0) / 5.0;
    float theta = atan(p.y, p.x);
    float glow = 0.0;
    if (points > 0 && _PointSize > 0.0) {
        float stepAngle = TWO_PI / float(points);
        float spin = _Distance * _Evo.y;
        for (int i = 0; i < layers; ++i) {
            float z = 1.0 - fract((float(i) + _Distance * _Evo.x) / float(layers));
            float depth = z * tunnel;
            float ringR = 0.25 / depth;
            float k = floor((theta - spin) / stepAngle + 0.5);
            float angle = spin + k * stepAngle;
            vec2 c = ringR * vec2(cos(angle), sin(angle));
            float dotR = _PointSize * 0.004 / depth;
            float cover = 1.0 - smoothstep(0.5 * dotR, dotR, length(p - c));
            glow += cover * (1.0 - z);
        }
    }
    glow = clamp(glow * _Hardness, 0.0, 1.0);
    vec4 col = mix(_BackgroundColor, _Color, glow);
    fragColor = vec4(col.rgb, col.a * clamp(_Alpha, 0.0, 1.0));
}
