// Also the passes of 4_0_3 and 4_0_6 (shader variants of this file).
// ETEffect_4_0_1_guassBlur: a wrapper that drives its Gaussian engine child; this shader holds the
// wrapper's own values and is never drawn (the pass is a plain copy).
#property _InputTex texture black
#property _Mode int 2
#property _Intensity float 100
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
