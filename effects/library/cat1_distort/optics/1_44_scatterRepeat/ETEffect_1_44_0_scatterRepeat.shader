// ETEffect_1_44_0_scatterRepeat: copies of the layer's own area of _InputTex (_Anchor: x0, y0,
// x1, y1 of the canvas) laid over one another.
// A copy: the area scaled by _ScaleNext.xy and turned by _Rotation degrees (counter-clockwise, in
// square pixels through _RatioWtoH = width / height) about the area's centre, moved by
// _Position.xy (fractions of the canvas), at opacity _Opacity; reads outside the area are
// transparent.
// Pass 0: the first copy over the input itself at opacity _OpacityBottom. Pass 1: one more copy,
// tinted towards _Color.rgb by _OpacityColor, over _InputTexBottom (the copies so far). Pass 2,
// without copies: the input at opacity _OpacityBottom - 1 (the part of "_OpacityBottom" above 1
// that shows the picture under the copies).
#property _InputTex texture black
#property _InputTexBottom texture black
#property _Amount int 1
#property _Radius float 0.2
#property _Speed float 5
#property _Phase float 0
#property _Seed int 0
#property _Rotation float 0
#property _Position vector 0 0 0 0
#property _Scale float 0.5
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Stretch vector 0 0 0 0
#property _Opacity float 1
#property _Type int 0
#property _Color color 1 1 1 1
#property _OpacityBottom float 1
#property _RatioWtoH float 1
#property _Anchor vector 0 0 1 1
#property _ScaleNext vector 0.5 0.5 0 0
#property _OpacityColor float 0
#common
#ifdef ORVIK_FRAGMENT
#include "lib/alpha.glsl"
vec4 scatterCopy(vec2 uv) {
    vec2 s = _ScaleNext.xy;
    if (abs(s.x) < 1e-6 || abs(s.y) < 1e-6) return vec4(0.0);
    vec2 c = (_Anchor.xy + _Anchor.zw) * 0.5;
    vec2 p = uv - c - _Position.xy;
    p.x *= _RatioWtoH;
    float a = radians(_Rotation);
    float ca = cos(a), sa = sin(a);
    p = vec2(ca * p.x + sa * p.y, -sa * p.x + ca * p.y);
    p.x /= _RatioWtoH;
    vec2 src = c + p / s;
    if (any(lessThan(src, _Anchor.xy)) || any(greaterThan(src, _Anchor.zw))) return vec4(0.0);
    return texture(_InputTex, src);
}
#endif
#pass 0 blend=off
void main() {
    vec4 copy = scatterCopy(v_uv);
    vec4 base = texture(_InputTex, v_uv);
    fragColor = orvikSourceOver(copy.rgb, copy.a * clamp(_Opacity, 0.0, 1.0), base.rgb,
                                base.a * clamp(_OpacityBottom, 0.0, 1.0));
}
#pass 1 blend=off
void main() {
    vec4 copy = scatterCopy(v_uv);
    vec3 tinted = mix(copy.rgb, _Color.rgb, clamp(_OpacityColor, 0.0, 1.0));
    vec4 below = texture(_InputTexBottom, v_uv);
    fragColor = orvikSourceOver(tinted, copy.a * clamp(_Opacity, 0.0, 1.0), below.rgb, below.a);
}
#pass 2 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float a = c.a * clamp(_OpacityBottom - 1.0, 0.0, 1.0);
    fragColor = a > 0.0 ? vec4(c.rgb, a) : vec4(0.0);
}
