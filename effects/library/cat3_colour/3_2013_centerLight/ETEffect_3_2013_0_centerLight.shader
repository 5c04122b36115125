// ETEffect_3_2013_0_centerLight: centre light. d = |uv - (0.5, 0.5)| / |(0.5, 0.5)| is 0 at the
// centre and 1 in the corners; the light w = (1 - d)^2 falls off towards them; I = _Intensity (0..1):
//   rgb' = rgb + 0.5 I w (1 - rgb), alpha kept (a screen-like lift that never passes white).
// I = 0 is the identity; at the centre and I = 1 the colour moves halfway to white.
#property _InputTex texture black
#property _Intensity float 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float d = length(v_uv - vec2(0.5)) / length(vec2(0.5));
    float w = (1.0 - d) * (1.0 - d);
    fragColor = vec4(c.rgb + 0.5 * _Intensity * w * (vec3(1.0) - c.rgb), c.a);
}
