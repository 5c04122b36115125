// ETEffect_4_135_0_directionblur (also 4_135_1): draws nothing itself; its transform child turns
// the picture and its Gaussian wrapper blurs it. The one pass copies _InputTex
// (out = texture(_InputTex, uv)), so the material the framework gives every effect is a valid
// program; values set on this effect land here.
#property _InputTex texture black
#property _Rotation float 0
#property _Radius float 8
#property _Iterations int 1
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
