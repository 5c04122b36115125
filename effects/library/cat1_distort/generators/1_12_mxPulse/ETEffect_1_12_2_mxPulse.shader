// ETEffect_1_12_2_mxPulse: a layer-transform generator; it is never drawn. Its one pass copies
// _InputTex unchanged and declares the effect's parameters.
#property _InputTex texture black
#property _Frequency float 2
#property _LevelRangeMin float 0.9
#property _LevelRangeMax float 1.2
#property _Phase float 0
#property _Mode int 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
