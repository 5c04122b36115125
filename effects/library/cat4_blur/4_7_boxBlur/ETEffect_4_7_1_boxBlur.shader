// ETEffect_4_7_1_boxBlur: the passes of 4_7_0 with their per-draw arithmetic in the code and the
// vertex stage. Pass 0 / 1: the code works out the box's reads for each draw (radius
// _IntensityTransformation pixels of the full-size picture, box_blur.glsl) and hands them over as
// _BoxReads / _BoxReadEnds; the fragment only reads. Pass 2: the turn
// about the centre of the corners _Position1 / _Position2 by the matrix _Rotation (_RotationZ > 0:
// its transpose, into the layer's axes; otherwise the matrix itself, back), the read point
// interpolated from the vertices. Pass 3: the layer's rectangle worked out per vertex, the pixels
// outside it taken from its nearest edge pixel.
#property _InputTex texture black
#property _Intensity float 0
#property _Iterations int 1
#property _Scale float 1.5
#property _Style int 0
#property _Repeat int 0
#property _IntensityTransformation float 1
#property _RotationZ float 0
#property _Rotation matrix
#property _Position1 vector 0 0 0 1
#property _Position2 vector 1 0 1 1
#property _BoxReads vector 0 0 0 0
#property _BoxReadEnds vector 1 0 0 0
#common
#define ORVIK_BOX_READ_UNIFORMS
#include "box_blur.glsl"
#include "lib/sampling.glsl"
#ifdef ORVIK_VERTEX
#define BOX_VARYING out
#else
#define BOX_VARYING in
#endif
// The read point of the turn and the layer's rectangle.
BOX_VARYING vec2 v_boxRead;
flat BOX_VARYING vec4 v_boxRect;

#ifdef ORVIK_VERTEX
void boxVertexBase() {
    gl_Position = _MatrixVP * (orvik_ObjectToWorld() * vec4(a_position, 1.0));
    v_uv = a_uv;
    v_color = a_color;
}
#endif
#pass 0 name=Horizontal blend=off
void main() { fragColor = orvikBoxReadsAlong(_InputTex, v_uv, vec2(_InputTex_TexelSize.x, 0.0)); }
#pass 1 name=Vertical blend=off
void main() { fragColor = orvikBoxReadsAlong(_InputTex, v_uv, vec2(0.0, _InputTex_TexelSize.y)); }
#pass 2 name=Rotate blend=off
#vertex
void main() {
    boxVertexBase();
    mat2 turn = mat2(_Rotation);
    if (_RotationZ > 0.0) turn = transpose(turn);
    v_boxRead = orvikBoxTurnUv(a_uv, _ScreenParams.xy, _Position1, _Position2, turn);
}
#fragment
void main() { fragColor = orvikSampleInside(_InputTex, v_boxRead); }
#pass 3 name=RepeatEdges blend=off
#vertex
void main() {
    boxVertexBase();
    v_boxRect = orvikBoxLayerRect(_Position1, _Position2, _ScreenParams.xy, _InputTex_TexelSize.xy);
}
#fragment
void main() { fragColor = orvikBoxRepeatEdges(_InputTex, v_uv, v_boxRect); }
