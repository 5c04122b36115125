// ETEffect_1_45_0_kaleidoscope: the picture folded into sectors about a centre, in square pixels
// of the target. The centre is the effect zone's centre (_VREffectZone x0, y0, x1, y1) moved by
// _Center.xy in units of the zone; on a vector layer (_VRVectorLayer 1) the fold happens in the
// layer's frame (the fragment turned about _VRRotateCenter by _VRRotateRevert, the read turned back
// by _VRRotateApply; displace.glsl's turns).
// Rotate infos (cos t, sin -t, -t, degrees): _Rotation1 holds the sector angle A in degrees (w),
// _Rotation the start angle t0 = -z (pass 0; pass 1 carries it counter-clockwise, so t0 = z there:
// both modes turn the same way for one "_Angle"), _Rotation2 the mirror axes' offset (w degrees).
// Pass 0: the angle f of the fragment past t0 within its sector (f = (phi - t0) mod A) is read at
// t0 + f; within _Affect of a sector's width from an edge the read is blended with the one at
// t0 + A - f (what the neighbouring sector shows across the edge), half and half on the edge.
// Pass 1: sectors of A counted from t0 + offset round the full turn (k = 0 .. n - 1), every odd
// one mirrored (f becomes A - f); with an odd n the last sector meets the first unmirrored.
// Reads outside the picture are transparent. _ShowPoint 1 draws the centre handle
// (handle_dot.glsl; _PreviewSize.zw the preview's size). _Ratio (the sector's tangent) is
// received; the fold uses the angles themselves.
#property _InputTex texture black
#property _Amount int 1
#property _Center vector 0 0 0 0
#property _Affect float 0.002
#property _Ratio float 1
#property _Rotation vector 1 0 0 0
#property _Rotation1 vector 1 0 0 0
#property _Rotation2 vector 1 0 0 0
#property _PreviewSize vector 0 0 0 0
#property _ShowPoint int 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#common
#ifdef ORVIK_FRAGMENT
#include "displace.glsl"
#include "handle_dot.glsl"
vec2 kaleidoCenter() {
    vec2 zc = (_VREffectZone.xy + _VREffectZone.zw) * 0.5;
    return zc + _Center.xy * (_VREffectZone.zw - _VREffectZone.xy);
}
// The fragment in the fold's frame (UV).
vec2 kaleidoFrame(vec2 uv) {
    return _VRVectorLayer != 0 ? orvikDisplaceTurnAbout(uv, _VRRotateCenter.xy, _VRRotateRevert, _ScreenParams.xy) : uv;
}
// The picture at angle `a` (radians) and radius r (pixels) about the centre c, read back from the
// fold's frame.
vec4 kaleidoRead(vec2 c, float a, float r) {
    vec2 p = c + vec2(cos(a), sin(a)) * r / _ScreenParams.xy;
    if (_VRVectorLayer != 0) p = orvikDisplaceTurnAbout(p, _VRRotateCenter.xy, _VRRotateApply, _ScreenParams.xy);
    return orvikSampleInside(_InputTex, p);
}
vec4 kaleidoHandle(vec4 color, vec2 uv, vec2 c) {
    return _ShowPoint == 1 ? orvikHandleDot(color, uv, c, _PreviewSize.zw, _ScreenParams.xy) : color;
}
#endif
#pass 0 blend=off
void main() {
    vec2 c = kaleidoCenter();
    vec2 d = (kaleidoFrame(v_uv) - c) * _ScreenParams.xy;
    float A = radians(_Rotation1.w);
    float t0 = -_Rotation.z;
    float r = length(d);
    float f = mod(atan(d.y, d.x) - t0, A);
    vec4 color = kaleidoRead(c, t0 + f, r);
    float e = min(f, A - f) / A;
    if (_Affect > 0.0 && e < _Affect) color = mix(color, kaleidoRead(c, t0 + A - f, r), 0.5 * (1.0 - e / _Affect));
    fragColor = kaleidoHandle(color, v_uv, c);
}
#pass 1 blend=off
void main() {
    vec2 c = kaleidoCenter();
    vec2 d = (kaleidoFrame(v_uv) - c) * _ScreenParams.xy;
    float A = radians(_Rotation1.w);
    float t0 = _Rotation.z + radians(_Rotation2.w);
    float r = length(d);
    float phi = mod(atan(d.y, d.x) - t0, 6.2831853);
    float k = floor(phi / A);
    float f = phi - k * A;
    if (mod(k, 2.0) >= 1.0) f = A - f;
    fragColor = kaleidoHandle(kaleidoRead(c, t0 + f, r), v_uv, c);
}
