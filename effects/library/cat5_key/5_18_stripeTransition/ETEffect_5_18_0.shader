// ETEffect_5_18_0_条纹过渡: _Size stripes per picture height across the axis turned by _Rotation
// degrees, shifted by _Phase periods; each period's stripe covers the share min(_StepSize, 1) of it,
// its edges ramped over _Smooth x 0.5 periods; _Reverse 1 swaps stripes and gaps. The stripe colour
// _Color (its alpha the strength) is blended over _InputTex: _Mode 0 overlay, 1 multiply, 2 add.
// The picture's alpha is kept.
// Pass 0: flat stripes.
// Pass 1: blinds: each stripe shaded like a slat, from the full colour at its start to half of it
//         at its end.
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Size float 10
#property _StepSize float 0.5
#property _Phase float 0
#property _Rotation float 0
#property _Smooth float 0
#property _Shutter int 0
#property _Reverse int 0
#property _Mode int 0
#property _RatioWtoH float 1
#common
#include "stripes.glsl"
#include "lib/blend.glsl"
#ifdef ORVIK_FRAGMENT

vec3 stripeBlend(vec3 b, vec3 s) {
    if (_Mode == 1) return orvikBlendMultiply(b, s);
    if (_Mode == 2) return min(b + s, 1.0);
    return orvikBlendOverlay(b, s);
}

float stripeCoord() { return orvikStripeAxis(v_uv, _RatioWtoH, _Rotation) * _Size + _Phase; }

float stripeMask(float c) {
    float m = orvikStripeCover(c, _StepSize, _Smooth * 0.5);
    return _Reverse == 1 ? 1.0 - m : m;
}

#endif
#pass 0 blend=off
void main() {
    vec4 b = texture(_InputTex, v_uv);
    float m = stripeMask(stripeCoord()) * _Color.a;
    fragColor = vec4(mix(b.rgb, stripeBlend(b.rgb, _Color.rgb), m), b.a);
}
#pass 1 blend=off
void main() {
    vec4 b = texture(_InputTex, v_uv);
    float c = stripeCoord();
    float m = stripeMask(c) * _Color.a;
    float shade = 1.0 - 0.5 * orvikStripeInside(c, _StepSize);
    fragColor = vec4(mix(b.rgb, stripeBlend(b.rgb, _Color.rgb * shade), m), b.a);
}
