// Motion blur of a tiled layer in one full-frame pass: the tiles are drawn _BlurCount times,
// The samples: the host placed by each blur matrix (one per sample; _MotionBlurSampleToTile takes
// a sample's placement into the tile space of the current one, _MotionBlurViewInverse undoes the
// camera), each copy of the tiles at _PerMotionBlurOpacity as premultiplied colour.
// The output is the premultiplied sum ("MotionTileEffect/MotionTileMotionBlurBlackOptimize"
// finishes it). Passes as in "MotionTileEffect/MotionTileRenderCore".
#version 310 es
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
#property _BlurCount int 1
#keywords MOTIONTILE_SKEW
#keywords MOTIONTILE_PERSPECTIVE
#common
#include "motiontile_blur.glsl"
layout(std430, binding = 0) readonly buffer _MotionBlurTransformMatricesBuffer { mat4 mtBlurMatrices[]; };
layout(std430, binding = 1) readonly buffer _MotionBlurTransformMatricesBufferInv { mat4 mtBlurInverses[]; };
vec4 mtBlurSum() {
    int n = min(_BlurCount, mtBlurInverses.length());
    vec2 p = mtCanvasPx(v_uv);
    // Samples that do not move the tiles all draw the current placement.
    if (_MotionBlurFollowSamples == 0)
        return orvikPremultiply(mtTileSeen(_TransformMatrixInverse, p)) * (_PerMotionBlurOpacity * float(n));
    vec4 o, d;
    mtViewRay(p, o, d);
    o = _MotionBlurViewInverse * o;
    d = _MotionBlurViewInverse * d;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += orvikPremultiply(mtSampleSeen(mtBlurInverses[i], o, d));
    return sum * _PerMotionBlurOpacity;
}
#pass 0 blend=off
void main() { fragColor = mtBlurSum(); }
#pass 1 blend=off
void main() {
    mtHostPicture = true;
    fragColor = mtBlurSum();
}
#pass 2 blend=off
void main() { fragColor = mtBlurSum(); }
