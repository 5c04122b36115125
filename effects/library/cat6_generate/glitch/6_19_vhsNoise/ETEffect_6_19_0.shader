// VHS noise, drawn with alpha for the blend over the layer. Noise: horizontal streaks of value
// noise and a per-pixel grain, at the point (uv + _Position1.xy) / (_Scale1 x _Stretch1.xy)
// (streaks 6 across, 40 up per unit), scrolling upwards 20 units per unit of _Progress, the grain
// changing 30 times per unit. Scan lines: a rolling set of soft bars at
// (uv.y + _Position2.y) / (_Scale2 x _Stretch2.y), 12 per unit, moving with _Progress. Their mix
// times _Brightness, less 0.6, picks between _Color1 (background) and _Color2 (foreground),
// colour and alpha; _Alpha scales the alpha. _Seed draws another noise.
#property _InputTex texture black
#property _Scale1 float 0.5
#property _Scale2 float 0.5
#property _Position1 vector 0 0 0 0
#property _Position2 vector 0 0 0 0
#property _Stretch1 vector 1 1 1 1
#property _Stretch2 vector 1 1 1 1
#property _Brightness float 1.5
#property _Alpha float 1
#property _Color1 color 1 0 0 0
#property _Color2 color 1 1 1 1
#property _BlendMode int 0
#property _Speed float 1
#property _CamProgress float 0
#property _Seed float 0
#property _Progress float 0
#common
#include "lib/fbm.glsl"
#pass 0 blend=off
void main() {
    vec2 uv = v_uv;
    vec2 s1 = clamp(abs(_Scale1 * _Stretch1.xy), vec2(0.01), vec2(1000.0));
    vec2 s2 = clamp(abs(_Scale2 * _Stretch2.xy), vec2(0.01), vec2(1000.0));
    float seed = clamp(_Seed, -1000.0, 1000.0) * 13.7;
    vec2 p1 = (uv + _Position1.xy) / s1 * vec2(6.0, 40.0);
    float streak = orvikValueNoise(vec3(p1.x, p1.y + _Progress * 20.0, seed));
    float grain = orvikLatticeHash(vec3(floor(gl_FragCoord.xy) + floor(p1 * 0.25), floor(_Progress * 30.0) + seed));
    float y2 = (uv.y + _Position2.y) / s2.y * 12.0;
    float lines = 0.5 + 0.5 * sin(6.2831853 * (y2 - _Progress * 2.0));
    float m = (0.6 * streak + 0.4 * grain) * (0.55 + 0.45 * lines * lines);
    m = clamp(m * clamp(_Brightness, 0.0, 10.0) - 0.6 + 0.6 * lines * 0.5, 0.0, 1.0);
    vec4 c = mix(_Color1, _Color2, m);
    c.a *= clamp(_Alpha, 0.0, 1.0);
    fragColor = c;
}
