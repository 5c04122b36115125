// Area crop of the top layer of the built-in blend: draws _InputTexTop through its clip transform
// into a target of the preview size _Size.xy. Output pixels are centred canvas coordinates
// (x right, y up, in pixels); each is unprojected along the ray from the camera (0, 0, _CameraPos.z)
// (a parallel ray when _CameraPos.z is 0) through _TransformMatrixInverse onto the layer plane
// z = 0, whose pixels span _InputTexSize.xy about the layer's centre. Outside the layer the
// output is transparent. _InputTexBottom and _TransformMatrix are bound for the blend that follows.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _InputTexSize vector 1 1 0 0
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _Size vector 1 1 0 0
#property _CameraPos vector 0 0 0 0
#pass 0 blend=off
#include "lib/sampling.glsl"
void main() {
    vec2 local = orvikUnprojectToPlane(_TransformMatrixInverse, (v_uv - 0.5) * _Size.xy, _CameraPos.z);
    fragColor = orvikSampleInside(_InputTexTop, local / max(_InputTexSize.xy, vec2(1.0)) + 0.5);
}
