// ETEffect_1_1_8_transform: a layer-transform generator; its host never draws it. The one pass
// copies the input.
#property _InputTex texture black
#property _Scale float 1
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
