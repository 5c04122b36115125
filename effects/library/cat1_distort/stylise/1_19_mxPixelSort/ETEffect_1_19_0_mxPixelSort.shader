// ETEffect_1_19_0_mxPixelSort: the processor pixel sort never draws with its shader; the material
// only holds the parameter values the effect reads back. Its one pass is a plain copy of _InputTex.
#property _InputTex texture black
#property _Affect int 0
#property _Trigger int 0
#property _Sort int 0
#property _Angle int 90
#property _Threshold float 0.5
#property _Invert int 0
#property _Size int 1
#property _Length float 1
#property _Offset float 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
