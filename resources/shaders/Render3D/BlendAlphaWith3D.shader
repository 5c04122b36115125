// The pre-mask of a 3D layer: per pixel, the part of the layer hidden by the earlier 3D layers
// of its group that lie in front of it; and the group depth those layers leave behind.
//
// Both passes run at the mask size and may be drawn over any part of the target: the position on
// the view is the fragment's, uv = gl_FragCoord / target size. The view ray of a pixel starts at
// the camera _CameraPos.xyz (the default camera on -z; a camera layer's transform is folded into
// the model matrices) and passes the canvas plane z = 0 at ((uv - 0.5) * canvas, 0), where the
// default field of view makes the canvas fill the view. Each layer is the plane z = 0 of its
// model space: the ray taken into model space through the inverse model matrix meets it at ray
// parameter t (the same in every space, since the maps are affine). A smaller positive t is
// nearer the camera. Every earlier layer k nearer than this layer hides it by its coverage, read
// from its mask: array k / 40, slice (k mod 40) / 4, channel k mod 4. The pre-mask (all four
// channels) is 1 - product(1 - coverage) over those layers: 0 where this layer is in front.
//
// The group depth (_GroupDepthTex, 32-bit float, pass 1 keeps it with MIN blending) holds per
// pixel the nearest t of the earlier layers that cover the pixel at all (r) and of those that
// cover it fully (g); +3e38 where there is none. Against it most pixels are decided at once:
// nearer than every covering layer, nothing hides this one; behind a fully covering layer, it is
// hidden entirely. Only the rest (partly covering layers in front, or depths too close to call
// within kDepthMargin) walk the earlier layers one by one. With _UseGroupDepth 0 every pixel does.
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
#common
uniform highp sampler2DArray _AlphaArray1;
uniform highp sampler2DArray _AlphaArray2;
uniform highp sampler2DArray _AlphaArray3;
uniform highp sampler2DArray _AlphaArray4;
uniform highp sampler2DArray _AlphaArray5;
uniform highp sampler2D _GroupDepthTex;

const float kNoDepth = 3.0e38;
const float kDepthMargin = 1e-4;

// Ray parameter where the ray (origin o, direction d) meets the plane z = 0 of a model space,
// from the third row of its inverse model matrix; negative when it does not meet it in front.
float zrHitParameterRow(vec4 row, vec3 o, vec3 d) {
    float dz = dot(row.xyz, d);
    if (abs(dz) < 1e-8) return -1.0;
    return -(dot(row.xyz, o) + row.w) / dz;
}

vec4 zrThirdRow(mat4 inv) { return vec4(inv[0][2], inv[1][2], inv[2][2], inv[3][2]); }

#ifdef ORVIK_FRAGMENT
ivec2 zrPixel() { return ivec2(gl_FragCoord.xy); }

vec3 zrRayDirection(vec3 origin) {
    vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    return vec3((uv - 0.5) * _CanvasSize.xy, 0.0) - origin;
}
#endif

// Ray parameter where the ray meets the plane of inverse model matrix inv (full transform).
float zrHitParameter(mat4 inv, vec3 o, vec3 d) {
    vec3 lo = (inv * vec4(o, 1.0)).xyz;
    vec3 ld = (inv * vec4(d, 0.0)).xyz;
    if (abs(ld.z) < 1e-8) return -1.0;
    return -lo.z / ld.z;
}
#pass 0 name=PreMask blend=off
layout(std430, binding = 0) readonly buffer _PreBlendMode { float zrPreBlendMode[]; };
layout(std430, binding = 1) readonly buffer _PreModelMatrices { mat4 zrPreModelMatrices[]; };
layout(std430, binding = 2) readonly buffer _PreModelMatricesInv { mat4 zrPreModelMatricesInv[]; };
layout(std430, binding = 3) readonly buffer _PreModelSize { vec4 zrPreModelSize[]; };

// Visibility left by the earlier layers base .. base + per-array count - 1 (those below `count`),
// whose masks lie in `masks`: one read per slice serves its four layers.
float zrVisibleThrough(highp sampler2DArray masks, int base, int count, vec3 o, vec3 d, float tSelf) {
    float visible = 1.0;
    int slices = max(_PerAlphaArrayCount, 4) / 4;
    for (int s = 0; s < slices; ++s) {
        int first = base + s * 4;
        if (first >= count) break;
        vec4 slice = texelFetch(masks, ivec3(zrPixel(), s), 0);
        for (int c = 0; c < 4; ++c) {
            int k = first + c;
            if (k >= count) break;
            // A layer that does not cover the pixel cannot hide it: its plane is not read.
            float coverage = clamp(slice[c], 0.0, 1.0);
            if (coverage <= 0.0) continue;
            float t = zrHitParameterRow(zrThirdRow(zrPreModelMatricesInv[k]), o, d);
            if (t > 0.0 && t < tSelf) visible *= 1.0 - coverage;
        }
    }
    return visible;
}

void main() {
    vec3 origin = _CameraPos.xyz;
    vec3 dir = zrRayDirection(origin);
    float tSelf = zrHitParameter(_CurrentModeMatrixInv, origin, dir);
    float visible = 1.0;
    if (tSelf > 0.0) {
        bool decided = false;
        if (_UseGroupDepth != 0) {
            vec2 nearest = texelFetch(_GroupDepthTex, zrPixel(), 0).rg;
            if (tSelf < nearest.r * (1.0 - kDepthMargin)) {
                decided = true;
            } else if (nearest.g < kNoDepth && nearest.g * (1.0 + kDepthMargin) < tSelf) {
                visible = 0.0;
                decided = true;
            }
        }
        if (!decided) {
            int count = min(_PreRenderCount, zrPreModelMatricesInv.length());
            int per = max(_PerAlphaArrayCount, 4);
            if (count > 0) visible *= zrVisibleThrough(_AlphaArray1, 0, count, origin, dir, tSelf);
            if (count > per) visible *= zrVisibleThrough(_AlphaArray2, per, count, origin, dir, tSelf);
            if (count > 2 * per) visible *= zrVisibleThrough(_AlphaArray3, 2 * per, count, origin, dir, tSelf);
            if (count > 3 * per) visible *= zrVisibleThrough(_AlphaArray4, 3 * per, count, origin, dir, tSelf);
            if (count > 4 * per) visible *= zrVisibleThrough(_AlphaArray5, 4 * per, count, origin, dir, tSelf);
        }
    }
    fragColor = vec4(1.0 - visible);
}
#pass 1 name=GroupDepth blend=add blendop=min
// This layer (index _CurRenderCount in its group, its coverage already in its mask) enters the
// group depth: its t where it covers the pixel (r) and where it covers it fully (g).
float zrOwnCoverage() {
    int i = _CurRenderCount;
    int per = max(_PerAlphaArrayCount, 4);
    int a = i / per;
    ivec3 at = ivec3(zrPixel(), (i % per) / 4);
    vec4 slice;
    if (a == 0) slice = texelFetch(_AlphaArray1, at, 0);
    else if (a == 1) slice = texelFetch(_AlphaArray2, at, 0);
    else if (a == 2) slice = texelFetch(_AlphaArray3, at, 0);
    else if (a == 3) slice = texelFetch(_AlphaArray4, at, 0);
    else slice = texelFetch(_AlphaArray5, at, 0);
    return clamp(slice[i % 4], 0.0, 1.0);
}

void main() {
    vec3 origin = _CameraPos.xyz;
    float t = zrHitParameterRow(zrThirdRow(_CurrentModeMatrixInv), origin, zrRayDirection(origin));
    float coverage = zrOwnCoverage();
    bool front = t > 0.0;
    fragColor = vec4(front && coverage > 0.0 ? t : kNoDepth, front && coverage >= 1.0 ? t : kNoDepth, kNoDepth,
                     kNoDepth);
}
