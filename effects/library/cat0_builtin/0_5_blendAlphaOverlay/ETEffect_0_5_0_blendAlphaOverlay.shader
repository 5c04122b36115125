// Alpha overlay onto a colour: _InputTex composited source-over onto the solid bottom colour
// _Color (straight alpha), mirrored top-bottom when _FlipVertical is 1.
#property _InputTex texture black
#property _Color color 0 0 0 1
#property _FlipVertical int 0
#common
#include "alpha_overlay.glsl"
#pass 0 blend=off
void main() { fragColor = etOverColor(); }
