// Shader of the effect factory's bundle test: _InputTex scaled by _Opacity.
#property _InputTex texture black
#property _Opacity float 0.5
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv) * _Opacity; }
