// 3D stage: the layer image _InputTex, already drawn in 3D by its host, passes through unchanged.
#property _InputTex texture black
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
