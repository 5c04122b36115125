// The pre-mask of a 3D layer: per pixel, the part of the layer hidden by the earlier 3D layers
// of its group that lie in front of it (lib/occlusion3d.glsl); and the group depth those layers
// leave behind.
//
// Both passes run at the mask size and may be drawn over any part of the target: the position on
// the view is the fragment's, uv = gl_FragCoord / target size. The pre-mask (all four channels)
// is the hidden part, 1 - product(1 - coverage) over the earlier layers nearer than this one.
// Pass 1 enters this layer into the group depth (_GroupDepthTex, kept with MIN blending). Pass 2
// draws this layer's coverage, its pre-mask and its group-depth entry at once (below).
#version 310 es
#property _Opacity float 1.0
#property _PreRenderCount int 0
#property _CurRenderCount int 0
#property _PerAlphaArrayCount int 40
#property _CurAlphaMaskGroupIndex int 0
#property _CurAlphaMaskGroupInsideIndex int 0
#property _CurrentModeMatrix matrix
#property _CurrentModeMatrixInv matrix
#property _CurrentBlendMode float 0
#property _CurrentModeSize vector 0 0 0 0
#property _FarPlane float 10000
#property _NearPlane float 0.01
#property _CanvasSize vector 1 1 0 0
#property _CameraPos vector 0 0 -1 0
#property _UseGroupDepth int 0
#property _MainTex texture black
#property _ViewToQuad matrix
#property _FrameSize vector 1 1 0 0
#property _PrePlanes vector[40]
#property _PrePlaneCount int 1
#keywords _OCCLUSION_ONE_ARRAY
#common
#define ZR_OCCLUSION_PLANE_UNIFORMS
#include "lib/occlusion3d.glsl"
#include "coverage3d.glsl"
#ifdef ORVIK_FRAGMENT
// This layer's coverage (index _CurRenderCount in its group, already in its mask).
float zrOwnCoverage() {
    int i = _CurRenderCount;
    int per = max(_PerAlphaArrayCount, 4);
    int a = i / per;
    ivec3 at = ivec3(zrMaskTexel(), (i % per) / 4);
    vec4 slice;
#if defined(_OCCLUSION_ONE_ARRAY)
    slice = texelFetch(_AlphaArray1, at, 0);
#else
    if (a == 0) slice = texelFetch(_AlphaArray1, at, 0);
    else if (a == 1) slice = texelFetch(_AlphaArray2, at, 0);
    else if (a == 2) slice = texelFetch(_AlphaArray3, at, 0);
    else if (a == 3) slice = texelFetch(_AlphaArray4, at, 0);
    else slice = texelFetch(_AlphaArray5, at, 0);
#endif
    return clamp(slice[i % 4], 0.0, 1.0);
}

// This layer's entry into the group depth at the fragment, given its coverage there (as its mask
// holds it): its t where it covers the pixel (r) and where it covers it fully (g).
vec2 zrOwnDepthWith(float coverage) {
    vec3 origin = _CameraPos.xyz;
    float t = zrHitParameterRow(zrThirdRow(_CurrentModeMatrixInv), origin, zrRayDirection(origin));
    bool front = t > 0.0;
    return vec2(front && coverage > 0.0 ? t : kNoDepth, front && coverage >= 1.0 ? t : kNoDepth);
}

vec2 zrOwnDepth() { return zrOwnDepthWith(zrOwnCoverage()); }

#endif
#pass 0 name=PreMask blend=off
void main() { fragColor = vec4(zrHiddenByEarlierLayers()); }
#pass 1 name=GroupDepth blend=add blendop=min
void main() { fragColor = vec4(zrOwnDepth(), kNoDepth, kNoDepth); }
#pass 2 name=CoverageAndPreMaskIntoGroupDepth blend=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
// Drawn into this layer's mask slice (location 0) and the group depth (location 1) at once, both
// read through framebuffer fetch: the layer's projected coverage (Render3D/OutputAlpha's
// projected passes) goes to its own channel of the slice, the other channels keep what they
// hold; the pre-mask from the depth of the earlier layers goes to channel b of the depth, then
// this layer enters r and g. The walk reads this slice from the fetched value. Channel b is read
// only where this layer's quad lies (inside the drawn part).
layout(location = 1) inout highp vec4 zrGroupDepthTarget;
void main() {
    int i = _CurRenderCount;
    int per = max(_PerAlphaArrayCount, 4);
    vec4 masks = fragColor;
    vec4 depth = zrGroupDepthTarget;
    float coverage = zrProjectedCoverage();
    masks[i % 4] = coverage;
    zrFetchedBase = (i / per) * per;
    zrFetchedSlice = (i % per) / 4;
    zrFetchedSliceValue = masks;
    float hidden = zrHiddenGivenDepth(depth.rg, true);
    // The coverage as the 8-bit mask keeps it.
    float stored = floor(coverage * 255.0 + 0.5) / 255.0;
    fragColor = masks;
    zrGroupDepthTarget = vec4(min(depth.rg, zrOwnDepthWith(stored)), hidden, kNoDepth);
}
