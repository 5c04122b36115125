// ETEffect_3_47_0_ColorTemperature: white balance in kelvin.
//   L(T): the colour of black-body light at T kelvin (a fit in 0..1 per channel, u = T / 100):
//     r = 1 for u <= 66, else 1.292936 (u - 60)^-0.1332048
//     g = 0.3900816 ln u - 0.6318414 for u <= 66, else 1.1298909 (u - 60)^-0.0755148
//     b = 1 for u >= 66, 0 for u <= 19, else 0.5432068 ln(u - 10) - 1.1962541
//     each clamped to 0..1
//   gain = L(_ColorTemperature) / L(6500): 6500 K is neutral, lower is warmer, higher is cooler
//   rgb' = rgb x mix(1, gain, _Strength); alpha kept. Straight colour, clamped by the target.
#property _InputTex texture black
#property _Strength float 1
#property _ColorTemperature float 6500
#pass 0 blend=off
vec3 whiteBalanceLight(float kelvin) {
    float u = max(kelvin, 100.0) / 100.0;
    float r = u <= 66.0 ? 1.0 : 1.292936 * pow(u - 60.0, -0.1332048);
    float g = u <= 66.0 ? 0.3900816 * log(u) - 0.6318414 : 1.1298909 * pow(u - 60.0, -0.0755148);
    float b = u >= 66.0 ? 1.0 : (u <= 19.0 ? 0.0 : 0.5432068 * log(u - 10.0) - 1.1962541);
    return clamp(vec3(r, g, b), 0.0, 1.0);
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 gain = whiteBalanceLight(_ColorTemperature) / whiteBalanceLight(6500.0);
    fragColor = vec4(c.rgb * mix(vec3(1.0), gain, _Strength), c.a);
}
