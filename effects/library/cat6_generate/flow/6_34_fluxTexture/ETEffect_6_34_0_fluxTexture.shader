// ETEffect_6_34_0_fluxTexture: a flowing texture. A point walks _Amount small steps along the curl of
// a slowly evolving value noise (so the flow has no sources or sinks); bands and noise read where
// the walk ends are stretched and folded by the flow like marbled fluid. The space is the pixel's
// offset from the centre (aspect kept), turned by _Angle (degrees), divided by _Stretch.xy and
// _Scale and moved by _Offset.xy; _Evolution moves the flow. _Mode 1 maps the value onto the
// tritone _Color3 (shadows), _Color2 (mid-tones), _Color1 (highlights); _Mode 0 draws it in grey.
// Alpha times _Opacity.
#property _InputTex texture black
#property _Mode int 1
#property _Color1 color 1 1 1 1
#property _Color2 color 1 0.5 0 1
#property _Color3 color 0.3 0.1 0 0
#property _Scale float 1
#property _Stretch vector 1 1 0 0
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Opacity float 1
#property _Phase float 0
#property _Amount int 40
#property _Evolution float 0
#pass 0 blend=off
#include "lib/fbm.glsl"
vec2 fluxCurl(vec2 p, float t) {
    const float e = 0.05;
    float n1 = orvikValueNoise(vec3(p + vec2(0.0, e), t));
    float n2 = orvikValueNoise(vec3(p - vec2(0.0, e), t));
    float n3 = orvikValueNoise(vec3(p + vec2(e, 0.0), t));
    float n4 = orvikValueNoise(vec3(p - vec2(e, 0.0), t));
    return vec2(n1 - n2, n4 - n3) / (2.0 * e);
}
void main() {
    vec2 p = v_uv - 0.5;
    vec2 px = vec2(dFdx(v_uv.x), dFdy(v_uv.y));
    p.x *= abs(px.y) / max(abs(px.x), 1e-6);
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p;
    vec2 stretch = sign(_Stretch.xy + 1e-9) * max(abs(_Stretch.xy), vec2(0.01));
    p = p / stretch * 3.0 / max(_Scale, 0.01) + _Offset.xy;
    float t = _Evolution * 0.25;
    int steps = clamp(_Amount, 1, 50);
    vec2 q = p;
    for (int i = 0; i < 50; ++i) {
        if (i >= steps) break;
        q += fluxCurl(q * 0.6, t) * 0.035;
    }
    float bands = 0.5 + 0.5 * sin((q.x + 0.6 * q.y) * 7.0 + t);
    float grain = orvikValueNoise(vec3(q * 2.5, t * 0.5 + 7.0));
    float v = smoothstep(0.05, 0.95, mix(bands, grain, 0.35));
    vec4 c;
    if (_Mode == 1) {
        c = v < 0.5 ? mix(_Color3, _Color2, v * 2.0) : mix(_Color2, _Color1, v * 2.0 - 1.0);
    } else {
        c = vec4(vec3(v), 1.0);
    }
    fragColor = vec4(c.rgb, c.a * clamp(_Opacity, 0.0, 1.0));
}
