// TV damage and scan lines, driven by _Wave.
//  - horizontal fuzz: rows pushed sideways by a row noise (finer for a larger
//    _IntensityHorizontal), up to _HorzFuzzOpt x 4 % of the layer, plus a sine wave of amplitude
//    _Ggg x 0.5 %; rows in bands whose hash (eight steps per unit of _Wave) lies above _Hardoff
//    jump hard by up to _HorzFuzzOpt x 10 %;
//  - RGB offset: red and blue apart by _RGBOffsetOpt x 1 % plus a quarter of the fuzz;
//  - scan lines: _ScalinesOptb lines over the layer, rolling with _Wave, darkening by up to
//    _ScalinesOpta / 2, shown as far as _ScalinesOpt;
//  - a white line (dark for a negative _WidthLine) of thickness |_WidthLine| % rolling down;
//  - static over the bottom tenth (texture v from 0.9 to 1, the last rows), as strong as
//    _BottomStaticOpt.
// _Seed draws other noise. Pass 1 prepares the layer: smeared sideways over
// _IntensityHorizontal x 0.4 % like a soft analogue signal.
#property _InputTex texture black
#property _ScalinesOptb int 800
#property _ScalinesOpta float 0.35
#property _WidthLine float 0
#property _BottomStaticOpt float 0
#property _HorzFuzzOpt float 0
#property _IntensityHorizontal float 0
#property _ScalinesOpt float 1
#property _RGBOffsetOpt float 0
#property _Seed float 0
#property _Ggg float 0.1
#property _Hardoff float 1
#property _Speed float 1
#property _CamProgress float 0
#property _Wave float 0
#common
#include "lib/fbm.glsl"
#include "lib/sampling.glsl"
#pass 0 blend=off
void main() {
    vec2 uv = v_uv;
    float w = _Wave;
    float seed = clamp(_Seed, -1000.0, 1000.0) * 17.0;
    float fuzzAmt = clamp(_HorzFuzzOpt, 0.0, 3.0);
    float rows = 20.0 + clamp(_IntensityHorizontal, 0.0, 3.0) * 60.0;
    float fuzz = (orvikValueNoise(vec3(uv.y * rows, w * 20.0, seed)) - 0.5) * 2.0 * fuzzAmt * 0.04;
    fuzz += sin(uv.y * 18.85 + w * 10.0) * clamp(_Ggg, 0.0, 2.0) * 0.005;
    float tick = floor(w * 8.0);
    float band = floor(uv.y * 12.0);
    float hard = step(clamp(_Hardoff, 0.0, 1.0), orvikLatticeHash(vec3(band, tick, seed + 5.0)) - 1.0e-6);
    fuzz += hard * (orvikLatticeHash(vec3(band, tick, seed + 9.0)) - 0.5) * 2.0 * fuzzAmt * 0.1;
    float split = clamp(_RGBOffsetOpt, 0.0, 1.0) * 0.01 + abs(fuzz) * 0.25;
    vec2 p = uv + vec2(fuzz, 0.0);
    vec4 c = orvikSampleInside(_InputTex, p);
    c.r = orvikSampleInside(_InputTex, p + vec2(split, 0.0)).r;
    c.b = orvikSampleInside(_InputTex, p - vec2(split, 0.0)).b;

    float count = clamp(float(_ScalinesOptb), 1.0, 4000.0);
    float lines = 0.5 + 0.5 * sin(6.2831853 * (uv.y * count * 0.5 + w * 2.0));
    float dark = clamp(_ScalinesOpt, 0.0, 1.0) * clamp(_ScalinesOpta, 0.0, 2.0) * 0.5 * (1.0 - lines);
    c.rgb *= 1.0 - dark;

    float thick = abs(clamp(_WidthLine, -3.0, 3.0)) * 0.01;
    float linePos = fract(w * 0.3);
    float onLine = thick > 0.0 ? 1.0 - smoothstep(0.0, thick, abs(uv.y - linePos)) : 0.0;
    c.rgb = clamp(c.rgb + sign(_WidthLine) * onLine * 0.8, 0.0, 1.0);

    float bottom = clamp(_BottomStaticOpt, 0.0, 1.0) * smoothstep(0.9, 1.0, uv.y);
    float grain = orvikLatticeHash(vec3(floor(gl_FragCoord.xy), floor(w * 30.0) + seed));
    c.rgb = mix(c.rgb, vec3(grain), bottom);
    c.a = max(c.a, bottom);
    fragColor = c;
}
#pass 1 blend=off
void main() {
    float r = clamp(_IntensityHorizontal, 0.0, 3.0) * 0.004;
    vec4 sum = vec4(0.0);
    for (int k = -2; k <= 2; ++k) sum += texture(_InputTex, v_uv + vec2(float(k) * 0.5 * r, 0.0));
    fragColor = sum / 5.0;
}
