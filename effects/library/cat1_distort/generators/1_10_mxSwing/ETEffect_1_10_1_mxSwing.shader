// ETEffect_1_10_1_mxSwing: a layer-transform generator; it is never drawn. Its one pass copies
// _InputTex unchanged and declares the effect's parameters.
#property _InputTex texture black
#property _Mode int 0
#property _Degree float 0
#property _Frequency float 1
#property _Intensity float 1
#property _Loop int 0
#property _Position float 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
