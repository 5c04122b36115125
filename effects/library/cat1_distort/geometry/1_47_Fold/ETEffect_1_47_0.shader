// ETEffect_1_47_0_Fold折叠: the layer folded like an accordion. In the layer's frame (its zone,
// geometry_bend.glsl) turned by _Angle degrees, the layer's bounding box is cut into _Amount
// panels stacked upwards; panel k has local coordinates (x, y) in 0..1 and is drawn through the
// homography _TransformMatrix (even k: its top edge narrowed) or _TransformMatrix150 (odd k: its
// bottom edge narrowed), so neighbouring panels meet on edges of equal width. A pixel reads the
// layer where the inverse homography takes it; outside the panel's trapezoid it is transparent.
// Shade: rgb x (1 - _Shadow w), w the source's distance (0..1) from the panel's full edge, 1 - w
// with _Enable1 = 1.
#property _InputTex texture black
#property _Angle float 0
#property _Amount int 2
#property _Offset float 1
#property _Depth float 0.8
#property _Shadow float 0
#property _Enable1 int 0
#property _TransformMatrix matrix
#property _TransformMatrix150 matrix
#property _Size vector 0 0 0 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 blend=off
#include "geometry_bend.glsl"
#include "lib/sampling.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    bool turned = _VRVectorLayer != 0;
    vec2 zonePx = orvikBendZonePixels(_VREffectZone, size);
    vec2 p = orvikBendToLayer(v_uv, _VREffectZone, _VRRotateCenter.xy, _VRRotateRevert, turned, size);

    // The panels' frame: the layer turned by -_Angle, in pixels about the layer's centre, spanning
    // the turned layer's bounding box.
    float angle = radians(_Angle);
    float c = abs(cos(angle)), s = abs(sin(angle));
    vec2 box = vec2(zonePx.x * c + zonePx.y * s, zonePx.x * s + zonePx.y * c);
    vec2 q = orvikBendRotate((p - 0.5) * zonePx, -angle) / box + 0.5;

    float n = float(max(_Amount, 1));
    float k = floor(q.y * n);
    vec2 local = vec2(q.x, q.y * n - k);
    bool even = mod(k, 2.0) < 0.5;
    mat3 h = even ? mat3(_TransformMatrix) : mat3(_TransformMatrix150);
    vec3 src = inverse(h) * vec3(local, 1.0);
    vec2 sl = src.xy / src.z;
    if (sl.x < 0.0 || sl.x > 1.0 || sl.y < 0.0 || sl.y > 1.0) {
        fragColor = vec4(0.0);
        return;
    }
    vec2 qs = vec2(sl.x, (k + sl.y) / n);
    vec2 ps = orvikBendRotate((qs - 0.5) * box, angle) / zonePx + 0.5;
    if (ps.x < 0.0 || ps.x > 1.0 || ps.y < 0.0 || ps.y > 1.0) {
        fragColor = vec4(0.0);
        return;
    }
    vec2 uv = orvikBendFromLayer(ps, _VREffectZone, _VRRotateCenter.xy, _VRRotateApply, turned, size);
    vec4 col = orvikSampleInside(_InputTex, uv);
    float w = even ? sl.y : 1.0 - sl.y;
    if (_Enable1 == 1) w = 1.0 - w;
    col.rgb *= 1.0 - _Shadow * w;
    fragColor = col;
}
