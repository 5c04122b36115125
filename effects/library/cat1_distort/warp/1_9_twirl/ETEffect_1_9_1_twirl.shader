// ETEffect_1_9_1_twirl: the version adapter over 1_9_0, which draws the twirl. This material only
// keeps the anchor's two numbers and is never drawn; its one pass copies _InputTex.
#property _InputTex texture black
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#property _Radius float 0
#property _Angle float 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
