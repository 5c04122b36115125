// ETEffect_3_2012_0_darkCorner: vignette. d = |uv - (0.5, 0.5)| / |(0.5, 0.5)| is 0 at the centre
// and 1 in the corners (the ellipse follows the frame); I = _Intensity (0..1):
//   rgb' = rgb * (1 - I d^2), alpha kept. I = 0 is the identity; I = 1 makes the corners black.
#property _InputTex texture black
#property _Intensity float 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float d = length(v_uv - vec2(0.5)) / length(vec2(0.5));
    fragColor = vec4(c.rgb * (1.0 - _Intensity * d * d), c.a);
}
