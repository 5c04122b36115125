// ETEffect_3_6_3_aeGradientRamp: the scale-and-rotate adapters (3_6_3; 3_6_4 and 3_6_5 as variants
// of this file) draw through their 3_6_0 child. This material keeps 3_6_3's and 3_6_5's values
// between their setting and the draw; it is never drawn, and its one pass copies _InputTex.
#property _InputTex texture black
#property _Position vector 0.25 0.5 0 0
#property _Color color 0 0 0 0
#property _Position2 vector 0.75 0.5 0 0
#property _ColorTo color 1 1 1 1
#property _Opacity float 0
#property _Scale float 1
#property _Degree float 0
#property _Offset vector 0 0 0 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
