// ETEffect_4_7_0_boxBlur: pass 0 a horizontal and pass 1 a vertical box through the reads
// _BoxReads / _BoxReadEnds, which the code works out for each draw from
// _IntensityTransformation (pixels of the full-size picture, the larger of source and target),
// edge pixels repeated by the sampler's edge clamping; pass 2 the turn by _RotationZ (radians) about the centre of the layer's
// corners _Position1 / _Position2 (transparent where it reads outside the picture); pass 3 the
// picture with the pixels outside the layer's rectangle taken from its nearest edge pixel.
#property _InputTex texture black
#property _Intensity float 0
#property _Iterations int 1
#property _Scale int 1
#property _Style int 0
#property _Repeat int 0
#property _IntensityTransformation float 1
#property _RotationZ float 0
#property _Position1 vector 0 0 0 1
#property _Position2 vector 1 0 1 1
#property _BoxReads vector 0 0 0 0
#property _BoxReadEnds vector 1 0 0 0
#common
#define ORVIK_BOX_READ_UNIFORMS
#include "box_blur.glsl"
#include "lib/sampling.glsl"
#pass 0 name=Horizontal blend=off
void main() {
    fragColor = orvikBoxReadsAlong(_InputTex, v_uv, vec2(_InputTex_TexelSize.x, 0.0));
}
#pass 1 name=Vertical blend=off
void main() {
    fragColor = orvikBoxReadsAlong(_InputTex, v_uv, vec2(0.0, _InputTex_TexelSize.y));
}
#pass 2 name=Rotate blend=off
void main() {
    vec2 uv = orvikBoxTurnUv(v_uv, _ScreenParams.xy, _Position1, _Position2, orvikBoxTurnByAngle(_RotationZ));
    fragColor = orvikSampleInside(_InputTex, uv);
}
#pass 3 name=RepeatEdges blend=off
void main() {
    vec4 rect = orvikBoxLayerRect(_Position1, _Position2, _ScreenParams.xy, _InputTex_TexelSize.xy);
    fragColor = orvikBoxRepeatEdges(_InputTex, v_uv, rect);
}
