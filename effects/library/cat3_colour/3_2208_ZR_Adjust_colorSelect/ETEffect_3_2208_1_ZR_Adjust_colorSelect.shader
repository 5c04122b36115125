// ETEffect_3_2208_1_ZR_Adjust_colorSelect draws through its 3_2208_0 child and binds no texture of
// its own; its one pass is never drawn by the effect. It passes _InputTex through.
#property _InputTex texture black
#pass 0 name=Copy blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
