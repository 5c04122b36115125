// ETEffect_3_2001_0_exposure: exposure in stops, values 0..1.
//   out.rgb = clamp(C.rgb * 2^_Intensity, 0, 1); out.a = C.a   (_Intensity -1 .. 1: half to double)
#property _InputTex texture black
#property _Intensity float 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(clamp(c.rgb * exp2(_Intensity), 0.0, 1.0), c.a);
}
