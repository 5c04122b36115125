// Galaxy: a spiral galaxy turning with the phase _ProgressA. In the picture space (centred, turned
// by _Angle, moved by _Position.xy, divided by 2.5 * _Scale; a negative scale mirrors it) at the
// radius r and angle a: a bright core in _Color1 (exp(-60 r²) · 1.5 + 0.006 / (r + 0.02)), two
// logarithmic arms 0.5 + 0.5 cos(2a − 4 ln r + t) cubed in _Color2 fading with the disc exp(-2.5 r),
// their outer dust in _Color3. The arms turn faster inside (the angle t / (r + 0.3)); the dust of
// the arms is channel 1 (_InputTex1) and value noise, the stars of the disc channel 2 (_InputTex2),
// both read repeating in the turned space. Drawn on opaque black, times _Brightness and _Alpha
// (the caller removes the black).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _Color1 color 1 1 1 1
#property _Color2 color 1 1 1 1
#property _Color3 color 0 0 0 1
#property _Position vector 0 0 0 0
#property _Scale float 0.4
#property _Brightness float 1.0
#property _Alpha float 1.0
#property _Angle float 0.0
#property _ProgressA float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "light_space.glsl"
void main() {
    vec2 p = orvikLightSpace(v_uv, _Angle, _Position.xy) / (2.5 * orvikLightSafeDivisor(_Scale, 0.01));
    float t = _ProgressA * 0.2;
    float r = length(p);
    float a = atan(p.y, p.x);
    float turn = t / (r + 0.3);
    vec2 pr = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * p;
    float arms = 0.5 + 0.5 * cos(2.0 * a - 4.0 * log(max(r, 0.001)) + t);
    arms = arms * arms * arms;
    float disc = exp(-2.5 * r);
    float dust = texture(_InputTex1, fract(pr * 0.5 + 0.5)).r;
    float detail = orvikFbm(vec3(pr * 3.0, 1.0), 4);
    float stars = texture(_InputTex2, fract(pr * 3.0)).r;
    stars = stars * stars * stars * stars;
    float core = exp(-60.0 * r * r) * 1.5 + 0.006 / (r + 0.02);
    vec3 light = _Color1.rgb * core;
    light += _Color2.rgb * arms * disc * (0.4 + 0.6 * detail) * (0.6 + 0.8 * dust);
    light += _Color3.rgb * arms * (1.0 - disc) * 0.5 * detail;
    light += vec3(stars * disc * 0.8);
    fragColor = vec4(clamp(light * _Brightness * clamp(_Alpha, 0.0, 1.0), 0.0, 1.0), 1.0);
}
