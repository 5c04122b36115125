// ETEffect_4_7_1_boxBlur: the passes of 4_7_0 with their per-draw arithmetic in the vertex stage.
// Pass 0 / 1: the vertex stage works out the box's side reads (radius _IntensityTransformation
// pixels of the full-size picture, box_blur.glsl) and hands them on flat; the fragment only
// reads. Pass 2: the turn about the centre of the corners _Position1 / _Position2 by the matrix
// _Rotation (_RotationZ > 0: its transpose, into the layer's axes; otherwise the matrix itself,
// back), the read point interpolated from the vertices. Pass 3: the layer's rectangle worked out
// per vertex, the pixels outside it taken from its nearest edge pixel.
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
#common
#include "box_blur.glsl"
#include "lib/sampling.glsl"
#ifdef ORVIK_VERTEX
#define BOX_VARYING out
#else
#define BOX_VARYING in
#endif
// Side reads of a box pass: offsets and weights (12 each), and (reads per side, radius, -, -).
flat BOX_VARYING vec4 v_boxOffsets[3];
flat BOX_VARYING vec4 v_boxWeights[3];
flat BOX_VARYING vec4 v_boxCount;
// The read point of the turn and the layer's rectangle.
BOX_VARYING vec2 v_boxRead;
flat BOX_VARYING vec4 v_boxRect;

#ifdef ORVIK_VERTEX
void boxVertexBase() {
    gl_Position = _MatrixVP * (orvik_ObjectToWorld() * vec4(a_position, 1.0));
    v_uv = a_uv;
    v_color = a_color;
}

void boxVertexReads(vec2 axis) {
    boxVertexBase();
    float offsets[ORVIK_BOX_SIDE_READS];
    float weights[ORVIK_BOX_SIDE_READS];
    float r = orvikBoxSourceRadius(_InputTex_TexelSize, _ScreenParams.xy, axis, _IntensityTransformation);
    int n = orvikBoxSide(r, ORVIK_BOX_SIDE_READS, offsets, weights);
    v_boxOffsets[0] = vec4(offsets[0], offsets[1], offsets[2], offsets[3]);
    v_boxOffsets[1] = vec4(offsets[4], offsets[5], offsets[6], offsets[7]);
    v_boxOffsets[2] = vec4(offsets[8], offsets[9], offsets[10], offsets[11]);
    v_boxWeights[0] = vec4(weights[0], weights[1], weights[2], weights[3]);
    v_boxWeights[1] = vec4(weights[4], weights[5], weights[6], weights[7]);
    v_boxWeights[2] = vec4(weights[8], weights[9], weights[10], weights[11]);
    v_boxCount = vec4(float(n), r, 0.0, 0.0);
}
#else
vec4 boxFragmentReads(vec2 axis) {
    float offsets[ORVIK_BOX_SIDE_READS] = float[ORVIK_BOX_SIDE_READS](
        v_boxOffsets[0].x, v_boxOffsets[0].y, v_boxOffsets[0].z, v_boxOffsets[0].w,
        v_boxOffsets[1].x, v_boxOffsets[1].y, v_boxOffsets[1].z, v_boxOffsets[1].w,
        v_boxOffsets[2].x, v_boxOffsets[2].y, v_boxOffsets[2].z, v_boxOffsets[2].w);
    float weights[ORVIK_BOX_SIDE_READS] = float[ORVIK_BOX_SIDE_READS](
        v_boxWeights[0].x, v_boxWeights[0].y, v_boxWeights[0].z, v_boxWeights[0].w,
        v_boxWeights[1].x, v_boxWeights[1].y, v_boxWeights[1].z, v_boxWeights[1].w,
        v_boxWeights[2].x, v_boxWeights[2].y, v_boxWeights[2].z, v_boxWeights[2].w);
    return orvikBoxReads(_InputTex, v_uv, _InputTex_TexelSize.xy, axis, offsets, weights, int(v_boxCount.x + 0.5),
                         v_boxCount.y);
}
#endif
#pass 0 name=Horizontal blend=off
#vertex
void main() { boxVertexReads(vec2(1.0, 0.0)); }
#fragment
void main() { fragColor = boxFragmentReads(vec2(1.0, 0.0)); }
#pass 1 name=Vertical blend=off
#vertex
void main() { boxVertexReads(vec2(0.0, 1.0)); }
#fragment
void main() { fragColor = boxFragmentReads(vec2(0.0, 1.0)); }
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
