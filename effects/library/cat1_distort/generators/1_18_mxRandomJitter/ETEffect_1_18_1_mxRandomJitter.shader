// ETEffect_1_18_1_mxRandomJitter: a layer-transform generator; its values go to the transform of
// the host layer and this shader is never drawn. Its one pass copies _InputTex.
#property _InputTex texture black
#property _Intensity float 0.005
#property _Frequency float 2.0
#property _Angle float 0.0
#property _RandomLevel float 0.0
#property _Loose float 0.0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
