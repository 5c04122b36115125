// ETEffect_3_15_0_mixTemperatureHue: colour temperature and tint as channel gains; alpha kept.
//     T = clamp(_ColorTemperature, -1, 1)   (positive warmer, negative cooler)
//     H = clamp(_Hue, -1, 1)                (positive towards magenta, negative towards green)
//     r' = r * (1 + 0.3 T),  g' = g * (1 - 0.3 H),  b' = b * (1 - 0.3 T), each clamped to [0, 1]
// At 0, 0 the pixel is unchanged.
#property _InputTex texture black
#property _ColorTemperature float 0
#property _Hue float 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float t = clamp(_ColorTemperature, -1.0, 1.0);
    float h = clamp(_Hue, -1.0, 1.0);
    vec3 gain = vec3(1.0 + 0.3 * t, 1.0 - 0.3 * h, 1.0 - 0.3 * t);
    fragColor = vec4(clamp(c.rgb * gain, 0.0, 1.0), c.a);
}
