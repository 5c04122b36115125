// The pre-mask of a 3D layer: per pixel, the part of the layer hidden by the earlier 3D layers
// of its group that lie in front of it there.
//
// The quad covers the mask slice, so v_uv is the position on the view. The view ray of a pixel
// starts at the camera _CameraPos.xyz (the default camera on -z; a camera layer's transform is
// folded into the model matrices) and passes the canvas plane z = 0 at ((uv - 0.5) * canvas, 0),
// where the default field of view makes the canvas fill the view. Each layer is the plane z = 0
// of its model space: the ray taken into model space through the inverse model matrix meets it
// at ray parameter t (the same in every space, since the maps are affine). A smaller positive t
// is nearer the camera. Every earlier layer k nearer than this layer hides it by its coverage,
// read from its mask: array k / 40, slice (k mod 40) / 4, channel k mod 4. The result (all four
// channels) is 1 - product(1 - coverage) over those layers: 0 where this layer is in front.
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
#common
uniform highp sampler2DArray _AlphaArray1;
uniform highp sampler2DArray _AlphaArray2;
uniform highp sampler2DArray _AlphaArray3;
uniform highp sampler2DArray _AlphaArray4;
uniform highp sampler2DArray _AlphaArray5;
#pass 0 name=PreMask blend=off
layout(std430, binding = 0) readonly buffer _PreBlendMode { float zrPreBlendMode[]; };
layout(std430, binding = 1) readonly buffer _PreModelMatrices { mat4 zrPreModelMatrices[]; };
layout(std430, binding = 2) readonly buffer _PreModelMatricesInv { mat4 zrPreModelMatricesInv[]; };
layout(std430, binding = 3) readonly buffer _PreModelSize { vec4 zrPreModelSize[]; };

// The z of a point of the ray in the model space of earlier layer k (inverse model matrix): only
// the third row of the inverse is needed.
float zrHitParameterOf(int k, vec3 o, vec3 d) {
    vec4 row = vec4(zrPreModelMatricesInv[k][0][2], zrPreModelMatricesInv[k][1][2], zrPreModelMatricesInv[k][2][2],
                    zrPreModelMatricesInv[k][3][2]);
    float dz = dot(row.xyz, d);
    if (abs(dz) < 1e-8) return -1.0;
    return -(dot(row.xyz, o) + row.w) / dz;
}

// Visibility left by the earlier layers base .. base + per-array count - 1 (those below `count`),
// whose masks lie in `masks`: one read per slice serves its four layers.
float zrVisibleThrough(highp sampler2DArray masks, int base, int count, vec3 o, vec3 d, float tSelf) {
    float visible = 1.0;
    int slices = max(_PerAlphaArrayCount, 4) / 4;
    for (int s = 0; s < slices; ++s) {
        int first = base + s * 4;
        if (first >= count) break;
        vec4 slice = texture(masks, vec3(v_uv, float(s)));
        for (int c = 0; c < 4; ++c) {
            int k = first + c;
            if (k >= count) break;
            // A layer that does not cover the pixel cannot hide it: its plane is not read.
            float coverage = clamp(slice[c], 0.0, 1.0);
            if (coverage <= 0.0) continue;
            float t = zrHitParameterOf(k, o, d);
            if (t > 0.0 && t < tSelf) visible *= 1.0 - coverage;
        }
    }
    return visible;
}

// Ray parameter where the ray (origin o, direction d, world space) meets the plane z = 0 of the
// model space of inverse model matrix inv; negative when it does not meet it in front.
float zrHitParameter(mat4 inv, vec3 o, vec3 d) {
    vec3 lo = (inv * vec4(o, 1.0)).xyz;
    vec3 ld = (inv * vec4(d, 0.0)).xyz;
    if (abs(ld.z) < 1e-8) return -1.0;
    return -lo.z / ld.z;
}

void main() {
    vec3 origin = _CameraPos.xyz;
    vec3 onCanvas = vec3((v_uv - 0.5) * _CanvasSize.xy, 0.0);
    vec3 dir = onCanvas - origin;
    float tSelf = zrHitParameter(_CurrentModeMatrixInv, origin, dir);
    float visible = 1.0;
    if (tSelf > 0.0) {
        int count = min(_PreRenderCount, zrPreModelMatricesInv.length());
        int per = max(_PerAlphaArrayCount, 4);
        if (count > 0) visible *= zrVisibleThrough(_AlphaArray1, 0, count, origin, dir, tSelf);
        if (count > per) visible *= zrVisibleThrough(_AlphaArray2, per, count, origin, dir, tSelf);
        if (count > 2 * per) visible *= zrVisibleThrough(_AlphaArray3, 2 * per, count, origin, dir, tSelf);
        if (count > 3 * per) visible *= zrVisibleThrough(_AlphaArray4, 3 * per, count, origin, dir, tSelf);
        if (count > 4 * per) visible *= zrVisibleThrough(_AlphaArray5, 4 * per, count, origin, dir, tSelf);
    }
    fragColor = vec4(1.0 - visible);
}
