// 0_9_0 and 0_9_2: draws the layer image _InputTex through its clip transform into a canvas of _Size.xy pixels.
// Output pixels are centred canvas coordinates (x right, y up); each is unprojected along the ray
// from the camera (0, 0, _CameraPos.z) (parallel rays when it is 0) through the inverse layer
// matrix onto the layer plane, the skew (_Skew degrees along the axis _SkewAxis) is undone, and
// the layer is sampled (transparent outside it). Pass 0: one transformed draw with
// _TransformMatrixInverse; 1: with motion tiling; 2: the mean over the first _Iterations matrices
// of _TransformMatrixInverse150 (motion blur); 3: both. _TransformMatrix, _TransformMatrix150,
// _OrgTexSize and _Amount are bound by the effect with the transform record; the passes need only
// the inverse matrices.
#property _InputTex texture black
#property _Size vector 1 1 0 0
#property _InputTexSize vector 1 1 0 0
#property _OrgTexSize vector 1 1 0 0
#property _CameraPos vector 0 0 0 0
#property _Amount float 0.0
#property _Skew float 0.0
#property _SkewAxis float 0.0
#property _MotionTileMode int 0
#property _MotionTileOffset vector 0 0 0 0
#property _MotionTileOffsetDirection vector 0 0 0 0
#property _MotionTileClipRange vector -1000 -1000 1000 1000
#property _MotionTileClipRangeCenter vector 0 0 0 0
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _TransformMatrix150 matrix[150]
#property _TransformMatrixInverse150 matrix[150]
#property _Iterations int 1
#common
#include "lib/sampling.glsl"
// Unprojects the centred canvas point p along the camera ray through the inverse layer matrix onto
// the layer plane z = 0 and returns the layer uv (layer pixels span _InputTexSize.xy).
vec2 etLayerUv(mat4 inverseMatrix, vec2 p) {
    vec2 local = orvikUnprojectToPlane(inverseMatrix, p, _CameraPos.z);
    if (_Skew != 0.0) {
        // undo the shear along the skew axis (degrees) about the layer centre
        float phi = radians(_SkewAxis - 90.0);
        vec2 axis = vec2(cos(phi), sin(phi));
        vec2 nrm = vec2(-axis.y, axis.x);
        local -= axis * (tan(radians(_Skew)) * dot(local, nrm));
    }
    return local / max(_InputTexSize.xy, vec2(1.0)) + 0.5;
}
#include "motion_tile_sample.glsl"
vec4 etPlainSample(vec2 uv) { return orvikSampleInside(_InputTex, uv); }
#pass 0 name=Single blend=off
void main() { fragColor = etPlainSample(etLayerUv(_TransformMatrixInverse, (v_uv - 0.5) * _Size.xy)); }
#pass 1 name=MotionTile blend=off
void main() { fragColor = etTileSample(etLayerUv(_TransformMatrixInverse, (v_uv - 0.5) * _Size.xy)); }
#pass 2 name=Blur blend=off
void main() {
    int n = clamp(_Iterations, 1, 150);
    vec2 p = (v_uv - 0.5) * _Size.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += etPlainSample(etLayerUv(_TransformMatrixInverse150[i], p));
    fragColor = sum / float(n);
}
#pass 3 name=MotionTileBlur blend=off
void main() {
    int n = clamp(_Iterations, 1, 150);
    vec2 p = (v_uv - 0.5) * _Size.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += etTileSample(etLayerUv(_TransformMatrixInverse150[i], p));
    fragColor = sum / float(n);
}
