// ETEffect_1_31_0_Swing: a layer-transform generator; its rotation goes to the transform of the
// host layer and this shader is never drawn. Its one pass copies _InputTex.
#property _InputTex texture black
#property _Frequency float 2.0
#property _Angle float -30.0
#property _Angle1 float 30.0
#property _Phase float 0.0
#property _Wave int 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
