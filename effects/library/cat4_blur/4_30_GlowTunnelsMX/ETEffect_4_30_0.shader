// ETEffect_4_30_0_GlowTunnelsMX发光隧道: glowing rings down a tunnel, generated.
// Frame: p = ((v_uv - 0.5) x (w/h, 1) - _Position.xy), turned by _Angle degrees, divided by
// _Stretch.xy and by _Scale (w, h: the size of _InputTex); r = |p|, theta its angle.
// Tunnel depth u = 0.2 / r; the rings are the crests of (0.5 + 0.5 cos(2pi (u - _Distance)))^8,
// so a phase step of 1 moves every ring onto the next one, and a twisting band
// 0.75 + 0.25 cos(4 theta + 2pi (u - _Distance)) shades them. Rings fade out towards the vanishing
// point (factor smoothstep(0, 0.25, r)). g = clamp(rings x band x fade x _Brightness, 0, 1).
// Colour: mix(_Color1, _Color2, g), its alpha mix(_Color1.a, 1, g) times _Alpha (both default
// colours have alpha 0; the glow itself is opaque).
#property _InputTex texture black
#property _Progress float 1
#property _Speed float 1
#property _Scale float 1
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 1 1
#property _Alpha float 1
#property _Color1 color 1 0 0 0
#property _Color2 color 1 1 0 0
#property _BlendMode int 999
#property _Brightness float 1
#property _Distance float 0
#pass 0 blend=off
const float TWO_PI = 6.28318530718;
void main() {
    float aspect = _InputTex_TexelSize.z / max(_InputTex_TexelSize.w, 1.0);
    vec2 p = (v_uv - 0.5) * vec2(aspect, 1.0) - _Position.xy;
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    p /= max(abs(_Stretch.xy), vec2(1e-3)) * max(_Scale, 1e-3);

    float r = max(length(p), 1e-4);
    float theta = atan(p.y, p.x);
    float wave = TWO_PI * (0.2 / r - _Distance);
    float rings = pow(0.5 + 0.5 * cos(wave), 8.0);
    float band = 0.75 + 0.25 * cos(4.0 * theta + wave);
    float fade = smoothstep(0.0, 0.25, r);
    float g = clamp(rings * band * fade * _Brightness, 0.0, 1.0);
    vec3 rgb = clamp(mix(_Color1.rgb, _Color2.rgb, g), 0.0, 1.0);
    float alpha = mix(clamp(_Color1.a, 0.0, 1.0), 1.0, g);
    fragColor = vec4(rgb, alpha * clamp(_Alpha, 0.0, 1.0));
}
