// ETEffect_3_2003_0_contrast: contrast about mid grey, values 0..1.
//   t = _IntensityTransformation (1 = unchanged, 1.45 at most, 0.73 at least)
//   out.rgb = clamp((C.rgb - 0.5) * t + 0.5, 0, 1); out.a = C.a
#property _InputTex texture black
#property _Intensity float 0
#property _IntensityTransformation float 1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(clamp((c.rgb - 0.5) * _IntensityTransformation + 0.5, 0.0, 1.0), c.a);
}
