// Motion blur of a tiled layer drawn once per blur sample: each draw of the quad covers the whole
// target and adds the tiles of the sample in _MotionBlurTransformMatrixInv (blend one, one).
// The samples: the host placed by each blur matrix (one per sample; _MotionBlurSampleToTile takes
// a sample's placement into the tile space of the current one, _MotionBlurViewInverse undoes the
// camera), each copy of the tiles at _PerMotionBlurOpacity as premultiplied colour.
// The output is the premultiplied sum. Passes as in "MotionTileEffect/MotionTileRenderCore".
#property _MainTex texture black
#property _MotionTileMode int 1
#property _MotionTileClipRange vector 1 1 0 0
#property _MotionTileCenter vector 0.5 0.5 0 0
#property _MotionTileOffset float 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileSize vector 1 1 1 0
#property _MotionTileScale float 1
#property _MotionTileRotation float 0
#property _MotionTileGrid vector 21 21 0 0
#property _MotionTileQuadSize vector 1 1 0 0
#property _ClampMode int 1
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _IdentityMatrix matrix
#property _CameraPos vector 0 0 0 0
#property _InputTexSize vector 1 1 0 0
#property _SourceTexSize vector 1 1 0 0
#property _LayerSize vector 1 1 0 0
#property _CanvasSize vector 1 1 0 0
#property _ProjectSize vector 1 1 0 0
#property _NearPlane float 0.01
#property _FarPlane float 10000
#property _Mask3DSize vector 0 0 0 0
#property _Mask3DMode int 0
#property _ExtremeAngle int 1
#property _AntialiasingSize vector 0 0 0 0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#property _PerMotionBlurOpacity float 1
#property _MotionBlurFollowSamples int 0
#property _MotionBlurViewInverse matrix
#property _MotionBlurSampleToTile matrix
#property _MotionBlurTransformMatrix matrix
#property _MotionBlurTransformMatrixInv matrix
#keywords MOTIONTILE_SKEW
#keywords MOTIONTILE_PERSPECTIVE
#common
#include "motiontile_blur.glsl"
#pass 0 blend=add
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(float(gl_InstanceID), 0.0, 0.0);
    v_worldPos = vec3(a_uv, 0.0);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() {
    fragColor = mtOneSample(_MotionBlurTransformMatrixInv) * _PerMotionBlurOpacity;
}
#pass 1 blend=add
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(float(gl_InstanceID), 0.0, 0.0);
    v_worldPos = vec3(a_uv, 0.0);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() {
    mtHostPicture = true;
    fragColor = mtOneSample(_MotionBlurTransformMatrixInv) * _PerMotionBlurOpacity;
}
#pass 2 blend=add
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(float(gl_InstanceID), 0.0, 0.0);
    v_worldPos = vec3(a_uv, 0.0);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() {
    fragColor = mtOneSample(_MotionBlurTransformMatrixInv) * _PerMotionBlurOpacity;
}
