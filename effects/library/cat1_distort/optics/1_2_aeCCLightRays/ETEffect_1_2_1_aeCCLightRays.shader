// ETEffect_1_2_1_aeCCLightRays: holds the two centre sliders only; the rays are drawn by the
// 1_2_0 child with its own shader, so this material is never drawn.
#property _InputTex texture black
#property _PositionX float 0.5
#property _PositionY float 0.5
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
