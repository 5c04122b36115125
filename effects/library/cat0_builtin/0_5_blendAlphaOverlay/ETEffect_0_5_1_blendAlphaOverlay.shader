// Alpha overlay onto a colour: _InputTex composited source-over onto the solid bottom colour
// _Color (straight alpha), mirrored top-bottom when _FlipVertical is 1.
// Pass 0 draws over _Color; pass 1 (the size-keeping mode) draws _InputTex alone, flipped.
#property _InputTex texture black
#property _Color color 0 0 0 1
#property _FlipVertical int 0
#common
#include "alpha_overlay.glsl"
#pass 0 name=OverColor blend=off
void main() { fragColor = etOverColor(); }
#pass 1 name=Flip blend=off
void main() { fragColor = texture(_InputTex, etUv()); }
