// ETEffect_1_1_4_Transform: draws nothing itself; its 1_1_0 child draws the transformed picture.
// The one pass copies _InputTex, so the shader is a valid program for the material the effect
// framework gives every effect.
#property _InputTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
