// ETEffect_1_8_1_aeMirror: draws nothing itself; its 1_8_0 child draws the reflection. The
// anchor values are kept here for the child's _Center. The one pass copies _InputTex, so the
// shader is a valid program for the material every effect gets.
#property _InputTex texture black
#property _AnchorX float 1
#property _AnchorY float 0.5
#property _Degree float 0
#property _Mode int 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
