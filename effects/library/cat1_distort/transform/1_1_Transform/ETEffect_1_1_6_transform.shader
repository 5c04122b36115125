// ETEffect_1_1_6_transform: a layer-transform generator; its host never draws it. The one pass
// copies the input.
#property _InputTex texture black
#property _Position vector 0 0 0 0
#property _Scale vector 1 1 1 1
#property _RotationZ float 0
#property _Amount float 5
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
