// The pre-mask of a 3D layer: per pixel, the part of the layer hidden by the earlier 3D layers
// of its group that lie in front of it (lib/occlusion3d.glsl); and the group depth those layers
// leave behind.
//
// Both passes run at the mask size and may be drawn over any part of the target: the position on
// the view is the fragment's, uv = gl_FragCoord / target size. The pre-mask (all four channels)
// is the hidden part, 1 - product(1 - coverage) over the earlier layers nearer than this one.
// Pass 1 enters this layer into the group depth (_GroupDepthTex, kept with MIN blending).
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
#keywords _OCCLUSION_ONE_ARRAY
#common
#include "lib/occlusion3d.glsl"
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

// This layer's entry into the group depth at the fragment: its t where it covers the pixel (r)
// and where it covers it fully (g).
vec2 zrOwnDepth() {
    vec3 origin = _CameraPos.xyz;
    float t = zrHitParameterRow(zrThirdRow(_CurrentModeMatrixInv), origin, zrRayDirection(origin));
    float coverage = zrOwnCoverage();
    bool front = t > 0.0;
    return vec2(front && coverage > 0.0 ? t : kNoDepth, front && coverage >= 1.0 ? t : kNoDepth);
}

#endif
#pass 0 name=PreMask blend=off
void main() { fragColor = vec4(zrHiddenByEarlierLayers()); }
#pass 1 name=GroupDepth blend=add blendop=min
void main() { fragColor = vec4(zrOwnDepth(), kNoDepth, kNoDepth); }
#pass 2 name=PreMaskIntoGroupDepth blend=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
// Pass 0 and pass 1 in one, drawn into the group depth itself, which is read through framebuffer
// fetch: the pre-mask from the depth of the earlier layers goes to channel b, then this layer
// enters r and g. Channel b is read only where this layer's quad lies (inside the drawn part).
void main() {
    vec4 depth = fragColor;
    float hidden = zrHiddenGivenDepth(depth.rg, true);
    fragColor = vec4(min(depth.rg, zrOwnDepth()), hidden, kNoDepth);
}
