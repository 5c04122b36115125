// ETEffect_3_6_1_aeGradientRamp: the split-slider adapters (3_6_1, and 3_6_2 as a variant of this
// file) draw through their 3_6_0 child. This material only keeps 3_6_1's four point sliders; it is
// never drawn, and its one pass copies _InputTex.
#property _InputTex texture black
#property _PositionX float 0
#property _PositionY float 0
#property _AnchorX float 1
#property _AnchorY float 1
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
