// The blur samples of a tiled layer, shared by the motion-blur shaders of MotionTileEffect: on top
// of motiontile.glsl, the properties _PerMotionBlurOpacity, _MotionBlurFollowSamples,
// _MotionBlurViewInverse and _MotionBlurSampleToTile.
#include "motiontile.glsl"
#include "lib/alpha.glsl"

// The tiles of the blur sample with inverse matrix inv along the view ray (o, d), the camera
// already undone: the host placed by that sample instead of its current transform. The
// matrices apply to the two ray vectors, not to each other, so no matrix product runs per pixel.
vec4 mtSampleSeen(mat4 inv, vec4 o, vec4 d) {
    vec2 q;
    if (_ExtremeAngle == 0 || !mtRayHit(_MotionBlurSampleToTile * (inv * o), (_MotionBlurSampleToTile * (inv * d)).xyz, q))
        return vec4(0.0);
    return mtTileAt(q);
}
// The premultiplied tiles of one blur sample at this pixel (the current placement when the
// samples do not move this tile run).
vec4 mtOneSample(mat4 inv) {
    vec2 p = mtCanvasPx(v_uv);
    if (_MotionBlurFollowSamples == 0) return orvikPremultiply(mtTileSeen(_TransformMatrixInverse, p));
    vec4 o, d;
    mtViewRay(p, o, d);
    return orvikPremultiply(mtSampleSeen(inv, _MotionBlurViewInverse * o, _MotionBlurViewInverse * d));
}
