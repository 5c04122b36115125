// Holder of font-text parameters: the text values stay in the effect (the host draws the text),
// so its single pass leaves the layer image _InputTex unchanged.
#property _InputTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
