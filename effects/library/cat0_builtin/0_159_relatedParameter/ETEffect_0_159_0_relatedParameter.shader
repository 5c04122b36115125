// Carrier of related parameters: it draws nothing; its own shader is a pass-through of _InputTex.
#property _InputTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
