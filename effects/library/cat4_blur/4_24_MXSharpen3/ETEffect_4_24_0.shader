// ETEffect_4_24_0_MX锐化3: sharpening of _InputTex. M is the mean of the eight neighbours at
// _RadiusA input pixels (the ring of a 3x3 grid with that spacing), S the source and D = S - M
// the detail (colour only; alpha stays the source's).
// _Radio (0..3) is the noise type: how much small detail counts as noise and is left out; the
// detail is cored, sign(D) * max(|D| - t, 0), with t = _Radio * 0.02 (0 keeps all of it).
// _Sharpeness k: the sharpened colour is S + k * D' for k >= 0; a negative k softens instead,
// S + max(k, -1) * D (halfway to M at -0.5, M itself at -1 and below).
// _Alpha mixes the source (0) with the sharpened colour (1).
#property _InputTex texture black
#property _Radio int 0
#property _Radius float 1
#property _RadiusA float 1
#property _Sharpeness float 1
#property _Alpha float 1
#pass 0 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec2 step = _InputTex_TexelSize.xy * _RadiusA;
    vec3 m = vec3(0.0);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (i != 0 || j != 0) m += texture(_InputTex, v_uv + vec2(float(i), float(j)) * step).rgb;
    m /= 8.0;
    vec3 d = s.rgb - m;
    float k = _Sharpeness;
    vec3 sharp;
    if (k >= 0.0) {
        float t = float(clamp(_Radio, 0, 3)) * 0.02;
        vec3 cored = sign(d) * max(abs(d) - t, vec3(0.0));
        sharp = s.rgb + k * cored;
    } else {
        sharp = s.rgb + max(k, -1.0) * d;
    }
    fragColor = vec4(mix(s.rgb, clamp(sharp, 0.0, 1.0), clamp(_Alpha, 0.0, 1.0)), s.a);
}
