// ETEffect_6_21_0_MX分形纹理: a fractal texture: six-octave fbm warped twice by fbm of itself, the
// result coloured from deep blue through teal to warm cream by the warp's strength. The texture
// space is the pixel's offset from the centre (aspect kept), turned by _Angle (degrees), divided by
// _Scale and moved by _Offset.xy. Alpha is _Alpha, for the blend over the layer.
#property _InputTex texture black
#property _Offset vector 0 0 0 0
#property _Scale float 1
#property _Alpha float 1
#property _Angle float 0
#property _BlendMode int 0
#pass 0 blend=off
#include "lib/fbm.glsl"
void main() {
    vec2 p = v_uv - 0.5;
    vec2 px = vec2(dFdx(v_uv.x), dFdy(v_uv.y));
    p.x *= abs(px.y) / max(abs(px.x), 1e-6);
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    p = p * 4.0 / max(_Scale, 0.0001) + _Offset.xy;
    vec2 q = vec2(orvikFbm(vec3(p, 0.0), 6), orvikFbm(vec3(p + vec2(5.2, 1.3), 0.0), 6));
    vec2 r = vec2(orvikFbm(vec3(p + 4.0 * q + vec2(1.7, 9.2), 0.0), 6),
                  orvikFbm(vec3(p + 4.0 * q + vec2(8.3, 2.8), 0.0), 6));
    float f = orvikFbm(vec3(p + 4.0 * r, 0.0), 6);
    vec3 c = mix(vec3(0.10, 0.12, 0.35), vec3(0.15, 0.55, 0.55), clamp(f * f * 3.0, 0.0, 1.0));
    c = mix(c, vec3(0.05, 0.05, 0.18), clamp(length(q) - 0.4, 0.0, 1.0));
    c = mix(c, vec3(0.95, 0.88, 0.70), clamp(r.x * r.x * 1.8, 0.0, 1.0));
    c *= 0.6 + 0.9 * f;
    fragColor = vec4(clamp(c, 0.0, 1.0), clamp(_Alpha, 0.0, 1.0));
}
