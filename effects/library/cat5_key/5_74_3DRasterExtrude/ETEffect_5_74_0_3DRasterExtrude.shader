// ETEffect_5_74_0_3DRasterExtrude: the picture extruded into a solid.
// Pass 0 fits _InputTex (aspect _Ratio.x) centred into the square target. Pass 1 turns the sharp
// square (_InputTex) and its blurred copy (_InputTex1) into the relief: rgb the picture, alpha the
// height (the picture's coverage, rounded towards its edges by the blur). Pass 2 ray-marches the
// relief: a slab of half extents _Size.xy over the picture's rectangle and thickness _Size.z,
// centred at _Anchor, turned by _Rotation; the front face shows the picture over the fill colour,
// the sides fade from _Color to _ColorA towards the back.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Anchor vector 0 0 0 0
#property _Stretch vector 1 1 1 0
#property _Depth float 1
#property _Scale float 1
#property _Rotation vector 0 0 0 0
#property _Color color 1 0 0 1
#property _Opacity float 1
#property _ColorA color 0 0 1 1
#property _Opacity1 float 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 -15 0 0
#property _Length float 5
#property _Strength float 1
#property _Mode int 0
#property _Mirror float 20
#property _Intensity float 0.1
#property _Position vector 0 0 -8 0
#property _BlurSize float 25
#property _Loop int 150
#property _Ratio vector 1 1 1.4142135 1
#property _Size vector 1 1 1 0
#property _Repeat int 2
#common
#define SHAPE3D_STEP_SCALE 0.5
#include "shape3d.glsl"
// Picture extent in the square (the larger side spans 0..1).
vec2 extrudePictureSpan() {
    float a = max(_Ratio.x, 1e-4);
    return a >= 1.0 ? vec2(1.0, 1.0 / a) : vec2(a, 1.0);
}
// Half extents of the slab: the picture's diagonal is 2 units at size 1.
vec3 extrudeHalfExtents() {
    float l = max(_Ratio.z, 1e-4);
    return max(abs(vec3(_Size.x * _Ratio.x / l, _Size.y / l, 0.25 * _Size.z)), vec3(1e-4));
}
// Square texture coordinate of a model point.
vec2 extrudeSquareUV(vec3 q) {
    vec3 b = extrudeHalfExtents();
    return 0.5 + 0.5 * vec2(q.x / b.x, -q.y / b.y) * extrudePictureSpan();
}
float shape3dDistance(vec3 p) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    vec3 b = extrudeHalfExtents();
    float slab = shape3dRoundBox(q, b, 0.0);
    float hgt = texture(_InputTex, extrudeSquareUV(q)).a;
    // Outside the relief the surface lies a little further on; the step scale keeps the march safe.
    float relief = (0.5 - hgt) * 0.2 * min(b.x, b.y);
    return max(slab, relief);
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) {
    return extrudeSquareUV(shape3dToModel(p, _Anchor.xyz, _Rotation.xyz));
}
vec4 extrudeShade(vec3 p, vec3 n, vec3 rd, float t) {
    vec3 q = shape3dToModel(p, _Anchor.xyz, _Rotation.xyz);
    vec3 b = extrudeHalfExtents();
    if (_Type == 3) {
        float depth = clamp(t / (2.0 * max(length(_Position.xyz), 1e-3)), 0.0, 1.0);
        return vec4(vec3(depth), 1.0);
    }
    if (_Type == 4) return vec4(n * 0.5 + 0.5, 1.0);
    vec4 fill = vec4(_Color.rgb, clamp(_Opacity, 0.0, 1.0));
    vec4 fade = vec4(_ColorA.rgb, clamp(_Opacity1, 0.0, 1.0));
    // Along the depth: 0 at the front face (towards -z), 1 at the back.
    float k = clamp(q.z / b.z * 0.5 + 0.5, 0.0, 1.0);
    vec4 side = mix(fill, fade, k);
    vec3 nm = transpose(shape3dEuler(_Rotation.xyz)) * n;
    vec4 base = side;
    if (abs(nm.z) > 0.7) {
        vec4 tex = texture(_InputTex, shape3dSurfaceUV(p, n));
        vec4 face = nm.z < 0.0 ? fill : fade;
        base = vec4(mix(face.rgb, tex.rgb, clamp(tex.a * 2.0 - 1.0, 0.0, 1.0)), max(face.a, tex.a));
    }
    if (_Type == 0) return base;
    vec3 l = shape3dLightDirection();
    float falloff = 1.0;
    if (_Type == 1) {
        vec3 toLight = l * _Length - p;
        float dist = length(toLight);
        l = toLight / max(dist, 1e-4);
        falloff = 1.0 / (1.0 + 0.02 * dist * dist);
    }
    float diffuse = max(dot(n, l), 0.0) * falloff;
    float spec = pow(max(dot(reflect(-l, n), -rd), 0.0), max(_Mirror, 1.0)) * falloff;
    vec3 lit = base.rgb * (_ColorC.rgb + _ColorB.rgb * _Strength * diffuse) + _ColorB.rgb * _Strength * spec * _Intensity;
    return vec4(clamp(lit, 0.0, 1.0), base.a);
}
#pass 0 blend=off
void main() {
    vec2 span = extrudePictureSpan();
    vec2 uv = (v_uv - 0.5) / span + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) fragColor = vec4(0.0);
    else fragColor = texture(_InputTex, uv);
}
#pass 1 blend=off
void main() {
    vec4 sharp = texture(_InputTex, v_uv);
    vec4 soft = texture(_InputTex1, v_uv);
    float hgt = sharp.a * smoothstep(0.0, 0.5, soft.a);
    fragColor = vec4(sharp.rgb, hgt);
}
#pass 2 blend=off
void main() {
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    vec3 ro, rd;
    shape3dCameraRay(v_uv, aspect, ro, rd);
    bool hit;
    float t = shape3dMarch(ro, rd, hit);
    if (!hit) { fragColor = vec4(0.0); return; }
    vec3 p = ro + rd * t;
    fragColor = extrudeShade(p, shape3dNormal(p), rd, t);
}
