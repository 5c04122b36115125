// ETEffect_1_44_0_scatterRepeat. TODO: the effect's passes; shared GLSL comes from #include "lib/..." (resources/shaders/lib/).
#property _InputTex texture black
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
