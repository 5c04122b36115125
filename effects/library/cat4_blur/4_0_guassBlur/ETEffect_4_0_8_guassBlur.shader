// ETEffect_4_0_8_guassBlur: a wrapper that drives its Gaussian engine child; this shader holds the
// wrapper's own values and is never drawn (the pass is a plain copy). _ColorMask is read from this material and
// handed to the engine.
#property _InputTex texture black
#property _Mode int 2
#property _Intensity float 100
#property _ColorMask int 15
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
