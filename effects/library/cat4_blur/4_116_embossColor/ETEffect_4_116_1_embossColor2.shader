// ETEffect_4_116_1_embossColor2 (also 4_116_3) draws through its child 4_116_0 (4_116_2) and never
// draws this pass; the material keeps the values that the child receives (_InputTex, _Contrast, _Intensity).
#property _InputTex texture black
#property _Contrast float 1
#property _Intensity float 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
