// ETEffect_5_89_0_3DSDF: a regular polygon of _Number sides (circumradius 1), its corners rounded by
// _Smooth and its width squeezed towards the top by _Triangle.
// Pass 0: the solid: the polygon in the model's x-z plane over radii _Size.x, _Size.z, extruded
// along y to half height _Size.y, lit and textured by the shared shape model.
// Pass 1: the flat polygon over the screen (height 1 = half the target's height), centred at
// _Anchor.xy, sized by _Scale times _Stretch.xy, turned by _Rotation.z, filled with the placed
// picture over _ColorA.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Scale float 1
#property _Height float 1
#property _Rotation vector 0 0 0 0
#property _Smooth float 0.01
#property _ColorA color 0.8 0.2 0.3 1
#property _Opacity float 1
#property _Triangle float 0
#property _Stretch1 vector 1 1 1 0
#property _Scale1 float 1
#property _Offset vector 0 0 0 0
#property _Repeat int 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 0 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 1
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _Loop int 50
#property _Number int 4
#property _Style int 1
#property _Size vector 1 1 1 1
#common
#define SHAPE3D_STEP_SCALE 0.8
#include "shape3d.glsl"
// Signed distance to the regular polygon of n sides with circumradius 1, one corner on +y.
float sdfPolygon(vec2 p, float n) {
    float an = 3.14159265 / n;
    float a = atan(p.x, p.y);
    float b = mod(a, 2.0 * an) - an;  // 0 on an edge normal, +-an at the corners
    vec2 q = length(p) * vec2(cos(b), abs(sin(b)));
    float ca = cos(an), sa = sin(an);
    if (q.x > ca && q.y > sa) return length(q - vec2(ca, sa));
    return q.x - ca;
}
float sdfSides() { return float(clamp(_Number, 3, 64)); }
// The polygon with corners rounded by _Smooth (shrunk by 1 - r, grown back by r) and its width
// scaled by k = mix(1, (1 - t) / 2, _Triangle); t in -1..1 runs from the bottom to the top.
float sdfShape(vec2 p, float t) {
    float k = mix(1.0, clamp(0.5 * (1.0 - t), 0.02, 1.0), clamp(_Triangle, 0.0, 1.0));
    float r = clamp(_Smooth, 0.0, 0.9);
    float inner = k * (1.0 - r);
    return sdfPolygon(p / inner, sdfSides()) * inner - r * k;
}
vec3 sdfSize() { return max(abs(_Size.xyz), vec3(1e-4)); }
float shape3dDistance(vec3 p) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    vec3 s = sdfSize();
    float radial = sdfShape(q.xz / s.xz, clamp(q.y / s.y, -1.0, 1.0)) * min(s.x, s.z);
    vec2 w = vec2(radial, abs(q.y) - s.y);
    return min(max(w.x, w.y), 0.0) + length(max(w, 0.0));
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    vec2 f = shape3dBoxFaceUV(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz), sdfSize());
    return shape3dPlaceUV(f, vec2(_Scale1) * _Stretch1.xy, _Offset.xy, 1.0);
}
#pass 0 blend=off
void main() { fragColor = shape3dSample(v_uv); }
#pass 1 blend=off
void main() {
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    vec2 p = vec2((v_uv.x * 2.0 - 1.0) * aspect, v_uv.y * 2.0 - 1.0) - _Anchor.xy;
    float c = cos(radians(_Rotation.z)), s = sin(radians(_Rotation.z));
    p = mat2(c, -s, s, c) * p;
    vec2 size = max(abs(_Scale * _Stretch.xy), vec2(1e-4));
    vec2 q = p / size;
    float d = sdfShape(q, clamp(q.y, -1.0, 1.0)) * min(size.x, size.y);
    float px = 2.0 / max(_ScreenParams.y, 1.0);
    float cover = 1.0 - smoothstep(-0.5 * px, 0.5 * px, d);
    vec4 tex = shape3dTexture(shape3dPlaceUV(q * 0.5 + 0.5, vec2(_Scale1) * _Stretch1.xy, _Offset.xy, 1.0));
    vec3 rgb = mix(_ColorA.rgb, tex.rgb, clamp(tex.a * _Opacity, 0.0, 1.0));
    fragColor = vec4(rgb * cover, cover);
}
