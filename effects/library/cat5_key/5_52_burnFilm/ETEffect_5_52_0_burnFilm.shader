// ETEffect_5_52_0_burnFilm: the film burn, one pass.
// The burn spreads from _Anchor.xy (texture space): with the aspect (w / h, 1), d is the distance
// of the pixel from the anchor divided by that of the farthest corner (0..1). The noise n (0..1)
// is the red channel of _InputTexNoise, read (bilinear, repeated) at three scales of the point
// q = (uv - _Anchor.xy) aspect / _Scale + fract(_Seed (0.1031, 0.0973)) and weighted 4 : 2 : 1:
// n = (4 N(q) + 2 N(2.03 q + 0.37) + N(4.01 q + 0.71)) / 7. The burn field g = 0.65 d + 0.35 n,
// the burnt share s = clamp((_Intensity (1 + w) - g) / w, 0, 1) with the transition width
// w = max(_Smooth, 0.01): degree 0 burns nothing, degree 1 everything. The burning edge glows:
// rgb = clamp(mix(input, _Color, s) + (1, 0.55, 0.15) 4 s (1 - s), 0, 1); alpha is
// mix(input, _Color, s) for _Type 0, and input alpha (1 - s) for another _Type (the burnt film
// turns transparent).
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Color color 0 0 0 1
#property _Intensity float 0
#property _Anchor vector 0.5 0.5 0 0
#property _Seed int 17
#property _Type int 0
#property _Scale float 1.32
#property _Smooth float 0.3
#pass 0 name=Burn blend=off
float filmNoise(vec2 p) { return texture(_InputTexNoise, fract(p)).r; }
void main() {
    vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    vec4 src = texture(_InputTex, uv);
    vec2 aspect = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 anchor = _Anchor.xy;
    vec2 far = max(abs(vec2(0.0) - anchor), abs(vec2(1.0) - anchor)) * aspect;
    float d = length((uv - anchor) * aspect) / max(length(far), 1e-6);
    float scale = max(abs(_Scale), 0.01);
    vec2 q = (uv - anchor) * aspect / scale + fract(float(_Seed) * vec2(0.1031, 0.0973));
    float n = (4.0 * filmNoise(q) + 2.0 * filmNoise(2.03 * q + 0.37) + filmNoise(4.01 * q + 0.71)) / 7.0;
    float g = 0.65 * d + 0.35 * n;
    float w = max(_Smooth, 0.01);
    float s = clamp((_Intensity * (1.0 + w) - g) / w, 0.0, 1.0);
    vec4 burnt = mix(src, _Color, s);
    vec3 rgb = clamp(burnt.rgb + vec3(1.0, 0.55, 0.15) * (4.0 * s * (1.0 - s)), 0.0, 1.0);
    float alpha = _Type == 0 ? burnt.a : src.a * (1.0 - s);
    fragColor = vec4(rgb, alpha);
}
