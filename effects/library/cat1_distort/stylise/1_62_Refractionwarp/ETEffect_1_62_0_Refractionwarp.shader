// ETEffect_1_62_0_Refractionwarp: the picture refracted through a layered noise surface.
// Surface point: p = (v_uv - 0.5) x (width / height, 1) x _Frequency / max(_Scale, 0.1) + _Position.xy.
// Height N(p): the normalised sum over the octaves k = 0 .. S - 1 (S = clamp(_Steps, 1, 15)) of
// g^k noise(L^k R^k p + (1 + k _Speed) (_X1, _Y1), z + k), with the value noise of lib/fbm.glsl,
// g = clamp(_Gain / 1000, 0, 1), L = clamp(_Intensity, 1, 8), R the turn by _Angle x 22.5 degrees,
// and the evolution z = _Progress, plus _Speeed x |(_X1, _Y1)| with _Autop 1 (the surface changes
// as it drifts). The drift (_X1, _Y1) is the integrated x and y speed.
// Slope: forward differences over h = max(_Delta, 1) / 1000. The picture is read at
// v_uv - slope x 0.02 _Emboss / (width / height, 1) (edges repeated) and lit where the surface faces
// the light from the upper right: e = h slope . (1, 1) / sqrt 2, highlight
// clamp((e - _ReflectionCutOff) x _ReflectionIntensity / 100, 0, 1), rgb + (1 - rgb) x highlight.
// Pass 0: that picture mixed over the unchanged picture by clamp(_Alpha, 0, 1).
// Pass 1: pass 0's picture _InputTex1 made transparent by its Rec. 601 luma times clamp(_Alpha, 0, 1).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Autop int 1
#property _Progress float 1
#property _Speeed float 1
#property _Scale float 1
#property _Position vector 0 0 0 0
#property _Intensity float 2.4
#property _Frequency float 6
#property _Emboss float 0.5
#property _Steps int 8
#property _Angle int 7
#property _Delta float 60
#property _Gain float 700
#property _ReflectionCutOff float 0.012
#property _ReflectionIntensity float 200
#property _Speed float 0.2
#property _SpeedX float 0.3
#property _SpeedY float 0.3
#property _Alpha float 1
#property _Transparent int 1
#property _X1 float 0
#property _Y1 float 0
#common
#ifdef ORVIK_FRAGMENT
#include "lib/fbm.glsl"
float refractionHeight(vec2 p, float z) {
    int steps = clamp(_Steps, 1, 15);
    float g = clamp(_Gain / 1000.0, 0.0, 1.0);
    float lacunarity = clamp(_Intensity, 1.0, 8.0);
    float a = radians(float(_Angle) * 22.5);
    mat2 turn = mat2(cos(a), sin(a), -sin(a), cos(a));
    vec2 drift = vec2(_X1, _Y1);
    float sum = 0.0, weight = 1.0, total = 0.0;
    for (int k = 0; k < 15; ++k) {
        if (k >= steps) break;
        vec2 q = p + (1.0 + float(k) * _Speed) * drift;
        sum += weight * orvikValueNoise(vec3(q, z + float(k)));
        total += weight;
        weight *= g;
        p = turn * p * lacunarity;
    }
    return total > 0.0 ? sum / total : 0.0;
}
#endif
#pass 0 blend=off
void main() {
    vec2 aspect = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 p = (v_uv - 0.5) * aspect * _Frequency / max(_Scale, 0.1) + _Position.xy;
    float z = _Progress + (_Autop == 1 ? _Speeed * length(vec2(_X1, _Y1)) : 0.0);
    float h = max(_Delta, 1.0) / 1000.0;
    float n0 = refractionHeight(p, z);
    vec2 slope = vec2(refractionHeight(p + vec2(h, 0.0), z) - n0, refractionHeight(p + vec2(0.0, h), z) - n0) / h;
    vec4 c = texture(_InputTex, v_uv - slope * 0.02 * _Emboss / aspect);
    float e = h * dot(slope, vec2(0.70710678, 0.70710678));
    float highlight = clamp((e - _ReflectionCutOff) * _ReflectionIntensity / 100.0, 0.0, 1.0);
    vec4 refracted = vec4(c.rgb + (1.0 - c.rgb) * highlight, c.a);
    fragColor = mix(texture(_InputTex, v_uv), refracted, clamp(_Alpha, 0.0, 1.0));
}
#pass 1 blend=off
#include "lib/color.glsl"
void main() {
    vec4 t = texture(_InputTex1, v_uv);
    fragColor = vec4(t.rgb, t.a * clamp(_Alpha, 0.0, 1.0) * orvikLuma601(t.rgb));
}
