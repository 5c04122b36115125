// ETEffect_5_86_0_3DBoxTunnel: square frames of bar width _Width around the view axis, one per unit
// of depth, moving toward the camera with _Evolution, turned by _Angle and twisted by _Angle1 over
// the tunnel's depth, shifted by _Anchor, sized by _Size, lit by _Strength and fogged by _Fade,
// over the layer picture. Pass 1 (the only pass the effect draws); pass 0 is the layer alone.
// The light and texture properties below are the shape model's, at fixed values (no schema rows).
#property _InputTex texture black
#property _ColorA color 0.15 0.56 0.65 1
#property _Strength float 1
#property _Anchor vector 0 0 0 0
#property _Angle float 0
#property _Width float 0.05
#property _Speed float 1
#property _Phase float 0
#property _Scale float 1
#property _Opacity float 1
#property _Angle1 float 180
#property _Fade float 0.3
#property _Position vector 0 0 -8 0
#property _Mode int 1
#property _Evolution float 0
#property _Size vector 1 1 1 1
#property _Loop int 160
#property _Repeat int 1
#property _Type int 2
#property _ColorB color 1 1 1 1
#property _ColorC color 0.3 0.3 0.3 1
#property _Rotation2 vector 15 0 0 0
#property _Length float 5
#property _Mirror float 8
#property _Intensity float 0
#common
#define SHAPE3D_STEP_SCALE 0.7
#include "shape3d.glsl"
float shape3dDistance(vec3 p) {
    float depth = p.z - _Position.z;
    float a = radians(_Angle + _Angle1 * depth / 40.0);
    vec2 xy = mat2(cos(a), sin(a), -sin(a), cos(a)) * (p.xy - _Anchor.xy);
    float z = fract(p.z + _Evolution) - 0.5;
    float halfSide = 1.5 * _Size.x;
    float w = max(_Width * _Size.x, 1e-3);
    vec2 q = abs(xy) - vec2(halfSide);
    float ring = abs(min(max(q.x, q.y), 0.0) + length(max(q, 0.0))) - w;
    return max(ring, abs(z) - w);
}
vec2 shape3dSurfaceUV(vec3 p, vec3 n) { return fract(p.xy * 0.5 + 0.5); }
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 1 blend=off
void main() {
    vec3 ro, rd;
    shape3dCameraRay(v_uv, _ScreenParams.x / max(_ScreenParams.y, 1.0), ro, rd);
    bool hit;
    float t = shape3dMarch(ro, rd, hit);
    vec4 back = texture(_InputTex, v_uv);
    if (!hit) {
        fragColor = back;
        return;
    }
    vec3 n = shape3dNormal(ro + rd * t);
    float light = _Strength * (0.35 + 0.65 * abs(dot(n, rd)));
    float fog = exp(-max(_Fade, 0.0) * max(t - 1.0, 0.0) * 0.25);
    float cover = clamp(_Opacity * fog, 0.0, 1.0);
    fragColor = mix(back, vec4(clamp(_ColorA.rgb * light, 0.0, 1.0), 1.0), cover);
}
