// ETEffect_8_5_0_RadialLaser. Pass 0 draws one brick (the brick quad through the mesh camera,
// placed and scaled by the draw's model matrix): its own cell of _InputTex, chosen by _Position
// (row, column) among _Row x _Col cells. _Style is no parameter of the effect: its default here (0,
// the fly-in once) is what the render reads.
#property _InputTex texture black
#property _Style int 0
#property _Row int 50
#property _Col int 50
#property _Speed float 1
#property _Phase float 0
#property _Interval float 0
#property _Amplitude float 1
#property _Frequency float 1
#property _Rigidity float 3
#property _Position vector 0 0 0 0
#pass 0 name=Brick blend=off
#include "flyingBricks.glsl"
void main() {
    fragColor = texture(_InputTex, flyingBrickPictureUV(v_uv));
}
