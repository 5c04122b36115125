// ETEffect_3_74_0_colorIntensity: the colour multiplied by the coefficient "_Intensity" (no unit;
// alpha kept). "_SmoothIntensity" s (clamped to 0..1) fades the colour at the layer's soft edges:
//   rgb' = rgb * _Intensity * mix(1, a, s),  a' = a
// so s = 0 is the plain multiplication and s = 1 weights the colour by its alpha as well.
#property _InputTex texture black
#property _Intensity float 1
#property _SmoothIntensity float 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float edge = mix(1.0, c.a, clamp(_SmoothIntensity, 0.0, 1.0));
    fragColor = vec4(c.rgb * _Intensity * edge, c.a);
}
