// ETEffect_1_1_7_transform: a layer-transform generator; its host never draws it. The one pass
// copies the input.
#property _InputTex texture black
#property _PositionX float 0
#property _PositionY float 0
#property _PositionZ float 0
#property _ScaleX float 1
#property _ScaleY float 1
#property _ScaleZ float 1
#property _RotationX float 0
#property _RotationY float 0
#property _RotationZ float 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
