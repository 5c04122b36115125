// ETEffect_3_2005_0_shadow draws through its colour lookup child (3_2000_0); its own material is a
// pass-through of "_InputTex" that nothing draws.
#property _InputTex texture black
#property _InputTexLut texture black
#property _Intensity float 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
