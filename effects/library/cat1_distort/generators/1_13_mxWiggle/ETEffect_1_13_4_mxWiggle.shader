// ETEffect_1_13_4_mxWiggle: a layer-transform generator; it never draws. The one pass copies
// _InputTex; the properties are the generator's parameters.
#property _InputTex texture black
#property _Intensity float 0.005
#property _Frequency float 2
#property _Evolution float 1.2
#property _RandomLevel float 0
#property _Angle float 0
#property _Loose float 0
#property _ScaleZ float 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
