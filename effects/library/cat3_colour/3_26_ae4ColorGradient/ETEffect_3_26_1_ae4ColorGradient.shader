// ETEffect_3_26_1_ae4ColorGradient: the version adapter over 3_26_0, which draws the gradient.
// This material only keeps the points' X and Y sliders and is never drawn; its one pass copies
// _InputTex.
#property _InputTex texture black
#property _Position1X float 0
#property _Position1Y float 1
#property _Position2X float 1
#property _Position2Y float 1
#property _Position3X float 1
#property _Position3Y float 0
#property _Position4X float 0
#property _Position4Y float 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
