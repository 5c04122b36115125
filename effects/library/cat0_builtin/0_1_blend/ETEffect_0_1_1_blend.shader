// Blend with alpha blending draws through its dispatcher child; its own shader is a pass-through
// of _InputTex that nothing draws.
#property _InputTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
