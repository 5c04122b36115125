// ETEffect_3_2011_0_sharpen: clarity as an unsharp mask. With c the pixel and m the mean of the
// 3x3 pixels around it (reads clamped to the edge pixels), I = _Intensity (0..1):
//   rgb' = clamp(c + 2 I (c - m), 0, 1), alpha kept. I = 0 is the identity; a flat image stays flat.
#property _InputTex texture black
#property _Intensity float 0
#pass 0 blend=off
void main() {
    vec2 texel = _InputTex_TexelSize.xy;
    vec2 lo = 0.5 * texel;
    vec2 hi = vec2(1.0) - 0.5 * texel;
    vec4 c = texture(_InputTex, v_uv);
    vec3 sum = vec3(0.0);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            sum += texture(_InputTex, clamp(v_uv + vec2(float(i), float(j)) * texel, lo, hi)).rgb;
    vec3 m = sum / 9.0;
    fragColor = vec4(clamp(c.rgb + 2.0 * _Intensity * (c.rgb - m), 0.0, 1.0), c.a);
}
