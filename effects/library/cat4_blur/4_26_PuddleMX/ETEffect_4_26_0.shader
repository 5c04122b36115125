// ETEffect_4_26_0_PuddleMX水波纹: water ripples over _InputTex.
// Ripple space: the pixel minus _Position (pixels), turned by _Angle (degrees) about the picture's
// centre, measured from the centre in units of a quarter of the shorter side times _Scale.
// Animation time t = _Evolution + _Distance with _Autop 1 (the accumulated speed moves it), else
// _Evolution alone. Each of the int(_NumberDrips) drops (0 to 30) lives for two time units, with
// its own start offset: at life fraction f its ring has the radius 1.5 f and the height
// sin(25 x) exp(-40 x^2) (1 - f)^2, x being the distance from the ring. A drop's place in
// [-2, 2]^2 is a hash of its number; with _Lowh 1 (new_wave) also of its life count, so every new
// wave falls somewhere else. The rings' heights push the read away from each drop's centre by
// 0.02 x height (texture units); _Alpha mixes the source (0) with the rippled picture (1).
#property _InputTex texture black
#property _Autop int 1
#property _Lowh int 0
#property _Evolution float 1
#property _Scale float 1
#property _Position vector 0 0 0 0
#property _Angle float 0
#property _NumberDrips float 20
#property _Alpha float 1
#property _Speed float 1
#property _Offset float 0
#property _Distance float 0
#pass 0 blend=off
#include "lib/fbm.glsl"
void main() {
    vec2 res = _InputTex_TexelSize.zw;
    float a = radians(_Angle);
    mat2 rot = mat2(cos(a), sin(a), -sin(a), cos(a));
    float unit = 0.25 * min(res.x, res.y) * max(_Scale, 0.01);
    vec2 q = rot * (v_uv * res - _Position.xy - 0.5 * res) / unit;
    float t = _Autop == 1 ? _Evolution + _Distance : _Evolution;
    int n = int(clamp(_NumberDrips, 0.0, 30.0));
    vec2 push = vec2(0.0);
    for (int i = 0; i < 30; ++i) {
        if (i >= n) break;
        float life = 0.5 * t + orvikLatticeHash(vec3(float(i), 7.0, 3.0));
        float gen = floor(life);
        float f = life - gen;
        float g = _Lowh == 1 ? gen : 0.0;
        vec2 centre = 4.0 * vec2(orvikLatticeHash(vec3(float(i), g, 11.0)), orvikLatticeHash(vec3(float(i), g, 23.0))) - 2.0;
        vec2 v = q - centre;
        float dist = length(v);
        float x = dist - 1.5 * f;
        float height = sin(25.0 * x) * exp(-40.0 * x * x) * (1.0 - f) * (1.0 - f);
        if (dist > 1e-4) push += v / dist * height;
    }
    vec2 offset = transpose(rot) * push * 0.02;
    vec4 src = texture(_InputTex, v_uv);
    vec4 rippled = texture(_InputTex, clamp(v_uv + offset, 0.0, 1.0));
    fragColor = mix(src, rippled, clamp(_Alpha, 0.0, 1.0));
}
