// Carrier of related parameters (0_159_0, and 0_159_1's program): it draws nothing; its own
// shader is a pass-through of _InputTex.
#property _InputTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
