// ETEffect_1_1_5_Transform: a layer-transform generator; its host never draws it. The one pass
// copies the input.
#property _InputTex texture black
#property _RotationX float 0
#property _RotationY float 0
#property _RotationZ float 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
