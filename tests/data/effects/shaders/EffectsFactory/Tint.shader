// Test shader of the effect factory tests: _InputTex multiplied by _Color.
#property _InputTex texture black
#property _Color color 1 1 1 1
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv) * _Color; }
