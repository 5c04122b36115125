// ETEffect_3_24_1_4colorSunlight: the version adapter over 3_24_0, which draws the lights. This
// material only keeps the points' X and Y sliders and is never drawn; its one pass is empty.
#property _Position1X float 0
#property _Position1Y float 1
#property _Position2X float 1
#property _Position2Y float 1
#property _Position3X float 1
#property _Position3Y float 0
#property _Position4X float 0
#property _Position4Y float 0
#pass 0 blend=off
void main() { fragColor = vec4(0.0); }
