// ETEffect_5_42_0_MaskBlur: the mask blur draws through its children (the shape mask, the
// Gaussian blur and the blend dispatcher); this material holds the values they are given.
// Its pass is never drawn.
#property _InputTex texture black
#property _Count int 3
#property _Radius float 1
#property _IntensityBlur float 0
#property _Size float 0.2
#property _Scale vector 1 1 1 1
#property _Feather float 0
#property _Angle float 0
#property _Offset vector 0 0 0 0
#property _Invert int 0
#property _Intensity float 100
#property _Mode int 1
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
