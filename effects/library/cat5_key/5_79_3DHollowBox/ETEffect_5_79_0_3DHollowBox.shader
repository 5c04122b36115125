// ETEffect_5_79_0_3DHollowBox: six face plates around the half extents _Size.xyz, each styled normal,
// hidden, circle, hollow circle or hollow square with its progress, stretch and bulge. The picture
// shows on both sides of every plate (_Style 1) or only on the outer side (_Style 0), the side of a
// plate that faces into the box then showing the model colour _ColorA. Pass 0.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Rotation vector 30 30 10 0
#property _Smooth float 0.01
#property _ColorA color 0.8 0.2 0.3 1
#property _Opacity float 1
#property _Stretch1 vector 1 1 1 0
#property _Scale1 float 1
#property _Offset1 vector 0 0 0 0
#property _Thickness float 0.2
#property _Distance float 1
#property _Style int 1
#property _Offset vector 0 0 0 0
#property _Repeat int 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 0 0 0
#property _Length float 5
#property _Strength float 1
#property _Mirror float 8
#property _Intensity float 0.5
#property _Position vector 0 0 -8 0
#property _Mode int 1
#property _Loop int 50
#property _Size vector 1 1 1 1
#property _ModeA int 0
#property _RadiusA float 1
#property _StretchA vector 1 1 1 0
#property _DistanceA float 1
#property _ModeB int 0
#property _RadiusB float 0.5
#property _StretchB vector 1 1 1 0
#property _DistanceB float 1
#property _ModeC int 2
#property _RadiusC float 1
#property _StretchC vector 1 1 1 0
#property _DistanceC float 1
#property _ModeD int 2
#property _RadiusD float 0.5
#property _StretchD vector 1 1 1 0
#property _DistanceD float 1
#property _ModeE int 3
#property _RadiusE float 0.5
#property _StretchE vector 1 1 1 0
#property _DistanceE float 1
#property _ModeF int 4
#property _RadiusF float 0.5
#property _StretchF vector 1 1 1 0
#property _DistanceF float 1
#common
#define SHAPE3D_TEXTURE_SHOWN 1
#include "shape3d.glsl"
#include "shape3d_local.glsl"
// A plate on the face of axis `axis` (0 x, 1 y, 2 z) and side `side` (+1 or -1): pushed out to
// the bulge share of the half extent, its in-face size the other half extents times the stretch's
// x and y, its thickness the stretch's z; shaped by its style and progress.
float shapeFace(vec3 p, int axis, float side, int style, float progress, vec4 stretch, float bulge) {
    vec3 e = _Size.xyz;
    vec3 q = p;
    q[axis] -= side * e[axis] * bulge;
    vec2 plane = axis == 0 ? q.yz : (axis == 1 ? q.xz : q.xy);
    vec2 ext = axis == 0 ? e.yz : (axis == 1 ? e.xz : e.xy);
    ext *= max(stretch.xy, vec2(0.0));
    float depth = abs(q[axis]) - max(stretch.z, 1e-3) * 0.5;
    float pr = clamp(progress, 0.0, 1.0);
    float d2;
    if (style == 1) return 1e5;
    if (style == 2) {
        d2 = length(plane) - min(ext.x, ext.y) * pr;
    } else if (style == 3) {
        float r = min(ext.x, ext.y);
        d2 = max(length(plane) - r, r * (1.0 - pr) - length(plane));
    } else if (style == 4) {
        vec2 a = abs(plane) - ext, b = abs(plane) - ext * (1.0 - pr);
        float outer = min(max(a.x, a.y), 0.0) + length(max(a, 0.0));
        float inner = min(max(b.x, b.y), 0.0) + length(max(b, 0.0));
        d2 = max(outer, -inner);
    } else {
        vec2 a = abs(plane) - ext * pr;
        d2 = min(max(a.x, a.y), 0.0) + length(max(a, 0.0));
    }
    vec2 w = vec2(d2, depth);
    return min(max(w.x, w.y), 0.0) + length(max(w, 0.0));
}
float shapeLocal(vec3 p) {
    float d = shapeFace(p, 0, 1.0, _ModeA, _RadiusA, _StretchA, _DistanceA);
    d = min(d, shapeFace(p, 0, -1.0, _ModeB, _RadiusB, _StretchB, _DistanceB));
    d = min(d, shapeFace(p, 1, 1.0, _ModeC, _RadiusC, _StretchC, _DistanceC));
    d = min(d, shapeFace(p, 1, -1.0, _ModeD, _RadiusD, _StretchD, _DistanceD));
    d = min(d, shapeFace(p, 2, 1.0, _ModeE, _RadiusE, _StretchE, _DistanceE));
    d = min(d, shapeFace(p, 2, -1.0, _ModeF, _RadiusF, _StretchF, _DistanceF));
    return d - clamp(_Smooth, 0.0, 0.05);
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    return shape3dPlaceUV(shape3dBoxFaceUV(q, max(abs(_Size.xyz), vec3(1e-4))), _Scale1 * _Stretch1.xy, _Offset1.xy, 1.0);
}
// The inner side of a plate: its model normal, along its largest axis, points towards the box's
// centre plane of that axis.
float shape3dTextureShown(vec3 p, vec3 n) {
    if (_Style != 0) return 1.0;
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    vec3 m = transpose(shape3dEuler(_Rotation.xyz)) * n;
    vec3 a = abs(m);
    int k = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    return m[k] * q[k] < 0.0 ? 0.0 : 1.0;
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
