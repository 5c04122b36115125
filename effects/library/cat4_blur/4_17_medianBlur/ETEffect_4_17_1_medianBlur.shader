// The median blur applied twice draws through its child 4_17_2 (its own material only holds the
// values of its schema). Its one pass is never drawn by the effect; it passes _InputTex through.
#property _InputTex texture black
#property _BlurSigma int 1
#property _Stretch float 0.0
#pass 0 name=Copy blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
