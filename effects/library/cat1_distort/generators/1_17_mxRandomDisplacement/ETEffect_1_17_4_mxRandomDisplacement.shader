// ETEffect_1_17_4_mxRandomDisplacement: a layer-transform generator, never drawn; its one pass
// copies _InputTex unchanged.
#property _InputTex texture black
#property _Intensity float 0.005
#property _Frequency float 2.0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
