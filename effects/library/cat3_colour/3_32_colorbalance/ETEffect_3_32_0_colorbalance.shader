// ETEffect_3_32_0_colorbalance: channel gains, colours straight in 0..1.
//   out.rgb = clamp(c.rgb * (_ColorRed, _ColorGreen, _ColorBlue), 0, 1); out.a = c.a
// A gain of 1 keeps the channel, 0 removes it, 2 doubles it (clipped at 1).
#property _InputTex texture black
#property _ColorRed float 1
#property _ColorGreen float 1
#property _ColorBlue float 1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(clamp(c.rgb * vec3(_ColorRed, _ColorGreen, _ColorBlue), 0.0, 1.0), c.a);
}
