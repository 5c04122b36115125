// How much of a 3D layer the earlier layers of its group hide at a fragment: included in the
// #common section of a shader whose header declares _PreRenderCount, _PerAlphaArrayCount,
// _CurrentModeMatrixInv, _CanvasSize, _CameraPos and _UseGroupDepth, and the keyword
// _OCCLUSION_ONE_ARRAY.
//
// The view ray of a fragment starts at the camera _CameraPos.xyz (the default camera on -z; a
// camera layer's transform is folded into the model matrices) and passes the canvas plane z = 0
// at ((uv - 0.5) * canvas, 0) with uv = gl_FragCoord / target size, the default field of view
// making the canvas fill the view. Each layer is the plane z = 0 of its model space: the ray taken
// into model space through the inverse model matrix meets it at ray parameter t (the same in every
// space, since the maps are affine). A smaller positive t is nearer the camera. Every earlier
// layer k nearer than this layer hides it by its coverage, read from its mask at the mask texel
// under the fragment: array k / 40, slice (k mod 40) / 4, channel k mod 4. The hidden part is
// 1 - product(1 - coverage) over those layers: 0 where this layer is in front.
//
// The group depth (_GroupDepthTex, 32-bit float at the mask size) holds per mask texel the nearest
// t of the earlier layers that cover it at all (r) and of those that cover it fully (g); +3e38
// where there is none. Against it most fragments are decided at once: nearer than every covering
// layer, nothing hides this one; behind a fully covering layer, it is hidden entirely. Only the
// rest (partly covering layers in front, or depths too close to call within kDepthMargin) walk
// the earlier layers one by one. With _UseGroupDepth 0 every fragment does.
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

// Ray parameter where the ray meets the plane of inverse model matrix inv (full transform).
float zrHitParameter(mat4 inv, vec3 o, vec3 d) {
    vec3 lo = (inv * vec4(o, 1.0)).xyz;
    vec3 ld = (inv * vec4(d, 0.0)).xyz;
    if (abs(ld.z) < 1e-8) return -1.0;
    return -lo.z / ld.z;
}

#ifdef ORVIK_FRAGMENT
layout(std430, binding = 2) readonly buffer _PreModelMatricesInv { mat4 zrPreModelMatricesInv[]; };

// The earlier layers' planes (third rows of their inverse model matrices) and the length of the
// storage buffer. A shader that defines ZR_OCCLUSION_PLANE_UNIFORMS and declares _PrePlanes
// (vector[40]) and _PrePlaneCount reads them, for groups within one array, from those uniforms:
// the same values as the buffer's, one uniform read instead of a storage-buffer read per layer.
#if defined(ZR_OCCLUSION_PLANE_UNIFORMS) && defined(_OCCLUSION_ONE_ARRAY)
vec4 zrPrePlane(int k) { return _PrePlanes[k]; }
int zrPrePlaneCount() { return _PrePlaneCount; }
#else
vec4 zrPrePlane(int k) { return zrThirdRow(zrPreModelMatricesInv[k]); }
int zrPrePlaneCount() { return zrPreModelMatricesInv.length(); }
#endif

// A pass drawn into a mask slice itself reads that slice through framebuffer fetch, not through
// the array: it sets the slice (array base layer zrFetchedBase, slice zrFetchedSlice) and its
// value at the fragment before the walk.
int zrFetchedBase = -1;
int zrFetchedSlice = -1;
vec4 zrFetchedSliceValue = vec4(0.0);

// The mask texel under the fragment (the fragment itself when the target has the mask size).
ivec2 zrMaskTexel() {
    return ivec2(gl_FragCoord.xy * vec2(textureSize(_AlphaArray1, 0).xy) / _ScreenParams.xy);
}

vec3 zrRayDirection(vec3 origin) {
    vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    return vec3((uv - 0.5) * _CanvasSize.xy, 0.0) - origin;
}

// Visibility left by the earlier layers base .. count - 1 (at most one array's worth), whose
// masks lie in `masks` from its slice 0: one read per slice serves its four layers. The loop runs
// per fragment only as far as its own count, so a fragment with count <= base costs nothing
// more (shader cores that run fragments side by side skip a loop none of them enters).
float zrVisibleThrough(highp sampler2DArray masks, ivec2 texel, int base, int count, vec3 o, vec3 d, float tSelf) {
    float visible = 1.0;
    int slices = (min(count - base, max(_PerAlphaArrayCount, 4)) + 3) / 4;
    for (int s = 0; s < slices; ++s) {
        vec4 slice;
        if (base == zrFetchedBase && s == zrFetchedSlice) slice = zrFetchedSliceValue;
        else slice = texelFetch(masks, ivec3(texel, s), 0);
        for (int c = 0; c < 4; ++c) {
            int k = base + s * 4 + c;
            // A layer that does not cover the pixel cannot hide it.
            float coverage = k < count ? clamp(slice[c], 0.0, 1.0) : 0.0;
            float t = zrHitParameterRow(zrPrePlane(min(k, count - 1)), o, d);
            if (coverage > 0.0 && t > 0.0 && t < tSelf) visible *= 1.0 - coverage;
        }
    }
    return visible;
}

// The part of this layer (inverse model matrix _CurrentModeMatrixInv) the earlier layers hide at
// the fragment, given the group depth there (nearest, when useDepth). The depth settles most
// fragments; only the others walk the layers.
float zrHiddenGivenDepth(vec2 nearest, bool useDepth) {
    vec3 origin = _CameraPos.xyz;
    vec3 dir = zrRayDirection(origin);
    float tSelf = zrHitParameter(_CurrentModeMatrixInv, origin, dir);
    ivec2 texel = zrMaskTexel();
    int count = tSelf > 0.0 ? min(_PreRenderCount, zrPrePlaneCount()) : 0;
    float settled = 0.0;  // the hidden part where the depth settles it
    if (useDepth) {
        if (tSelf < nearest.r * (1.0 - kDepthMargin)) {
            count = 0;
        } else if (nearest.g < kNoDepth && nearest.g * (1.0 + kDepthMargin) < tSelf) {
            settled = 1.0;
            count = 0;
        }
    }
    int per = max(_PerAlphaArrayCount, 4);
    float visible = zrVisibleThrough(_AlphaArray1, texel, 0, count, origin, dir, tSelf);
    // Groups of more than one array's worth of layers. A shader core that runs fragments side by
    // side executes code under a branch whatever the branch says, so the keyword
    // _OCCLUSION_ONE_ARRAY (set while the earlier layers and this one fit in the first array) leaves it out.
#if !defined(_OCCLUSION_ONE_ARRAY)
    if (_PreRenderCount > per) {
        visible *= zrVisibleThrough(_AlphaArray2, texel, per, count, origin, dir, tSelf);
        visible *= zrVisibleThrough(_AlphaArray3, texel, 2 * per, count, origin, dir, tSelf);
        visible *= zrVisibleThrough(_AlphaArray4, texel, 3 * per, count, origin, dir, tSelf);
        visible *= zrVisibleThrough(_AlphaArray5, texel, 4 * per, count, origin, dir, tSelf);
    }
#endif
    return max(settled, 1.0 - visible);
}

float zrHiddenByEarlierLayers() {
    bool useDepth = _UseGroupDepth != 0;
    vec2 nearest = useDepth ? texelFetch(_GroupDepthTex, zrMaskTexel(), 0).rg : vec2(kNoDepth);
    return zrHiddenGivenDepth(nearest, useDepth);
}
#endif
