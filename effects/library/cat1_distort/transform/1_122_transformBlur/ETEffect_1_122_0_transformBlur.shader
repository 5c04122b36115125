// ETEffect_1_122_0_transformBlur: the picture under a layer transform, blurred along the change
// of that transform.
//
// Layer space in picture heights: p = ((uv.x - 0.5) _RatioWtoH, uv.y - 0.5), y up; back to
// texture points with x × _RatioHtoW. The transform at t (0 = the start, 1 = start + change):
// rotation r = _Rotation.x + t _Rotation.y degrees (clockwise on screen), scale
// _Scale.xy + t _Scale.zw, shift _Position.xy + t _Position.zw (fractions of the picture, y down),
// skew _Skew.x + t _Skew.y degrees along the axis _SkewAxis.x + t _SkewAxis.y (0: the vertical
// edges lean, orvikTransformUnskew of transform.glsl), all about the anchor A (_Anchor.xy,
// fractions from the top-left corner, y down): q = A + P + R S K (p - A). An output point q reads
// the input at p = A + K^-1 S^-1 R^-1 (q - A - P); a zero scale reads nothing.
// The blur: kTaps reads at t = k / (kTaps - 1) × clamp(_ShutterAngle / 360, 0, 1), averaged with
// premultiplied alpha; _ShutterAngle 0 is the start transform alone (one plain read).
// Reads beyond the picture are transparent, or with _Loop 1 the picture repeated mirrored
// (symmetric fill); with _Loop 1 and _LoopTransparent 1 the pixels whose start-transform read
// lies beyond the picture are transparent, the blur inside still reading the mirrored fill.
#property _InputTex texture black
#property _Rotation vector 0 0 0.5 0.5
#property _Scale vector 1 1 0 0
#property _Anchor vector 0.5 0.5 0 0
#property _Position vector 0 0 0 0
#property _Skew vector 0 0 0 0
#property _SkewAxis vector 0 0 0 0
#property _ShutterAngle float 0
#property _RatioHtoW float 1.7778
#property _RatioWtoH float 0.5625
#property _Loop int 0
#property _LoopTransparent int 0
#pass 0 blend=off
#include "transform.glsl"
#include "lib/alpha.glsl"
const int kTaps = 32;

// The input's texture point that the output texture point uv shows under the transform at t;
// valid is false for a singular (zero) scale.
vec2 transformBlurSource(vec2 uv, float t, out bool valid) {
    vec2 heights = vec2(_RatioWtoH, 1.0);
    vec2 q = (uv - 0.5) * heights;
    vec2 a = vec2(_Anchor.x - 0.5, 0.5 - _Anchor.y) * heights;
    vec2 shift = (_Position.xy + t * _Position.zw) * vec2(_RatioWtoH, -1.0);
    vec2 scale = _Scale.xy + t * _Scale.zw;
    valid = scale.x != 0.0 && scale.y != 0.0;
    if (!valid) return vec2(-1.0);
    float r = radians(_Rotation.x + t * _Rotation.y);
    vec2 v = q - a - shift;
    // R^-1 undoes a clockwise turn by r: a counter-clockwise turn by r (y up).
    v = vec2(cos(r) * v.x - sin(r) * v.y, sin(r) * v.x + cos(r) * v.y);
    v /= scale;
    v = orvikTransformUnskew(v, _Skew.x + t * _Skew.y, _SkewAxis.x + t * _SkewAxis.y);
    vec2 p = a + v;
    return vec2(p.x * _RatioHtoW, p.y) + 0.5;
}

vec4 transformBlurRead(vec2 s, bool valid) {
    if (!valid) return vec4(0.0);
    if (_Loop == 1) return texture(_InputTex, orvikTransformTilePoint(s, 2, 0.0, 0));
    return orvikSampleInside(_InputTex, s);
}

void main() {
    float reach = clamp(_ShutterAngle / 360.0, 0.0, 1.0);
    int taps = reach > 0.0 ? kTaps : 1;
    vec4 c;
    if (taps == 1) {
        bool valid;
        vec2 s = transformBlurSource(v_uv, 0.0, valid);
        c = transformBlurRead(s, valid);
    } else {
        vec4 sum = vec4(0.0);
        for (int k = 0; k < taps; ++k) {
            bool valid;
            vec2 s = transformBlurSource(v_uv, reach * float(k) / float(taps - 1), valid);
            sum += orvikPremultiply(transformBlurRead(s, valid));
        }
        c = orvikUnpremultiply(sum / float(taps));
    }
    if (_Loop == 1 && _LoopTransparent == 1) {
        bool valid;
        vec2 s0 = transformBlurSource(v_uv, 0.0, valid);
        if (!valid || !orvikInsideUnit(s0)) c = vec4(0.0);
    }
    fragColor = c;
}
