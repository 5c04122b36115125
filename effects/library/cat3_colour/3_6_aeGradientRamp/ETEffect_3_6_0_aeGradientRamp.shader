// ETEffect_3_6_0_aeGradientRamp: the linear gradient ramp.
// _Position and _Position2 (x, y) are fractions of the output from its top-left corner, y down.
// Distances are taken in picture heights (x scaled by _RatioWtoH = w / h), so the ramp keeps its
// direction on a non-square output: with a, b the points and p the pixel in that frame,
//   t = clamp(dot(p - a, b - a) / |b - a|^2, 0, 1),  ramp = mix(_Color, _ColorTo, t)
// (alpha included); the colour is constant along lines at right angles to a -> b. Two equal points
// give the start colour everywhere.
// _Opacity ("blend with the original") is the share of the original picture that shows through:
// 0 draws the ramp alone (the default), 1 leaves _InputTex unchanged; out = mix(ramp, input, _Opacity).
#property _InputTex texture black
#property _Position vector 0 0 0 0
#property _Color color 0 0 0 0
#property _Position2 vector 1 1 1 1
#property _ColorTo color 1 1 1 1
#property _Opacity float 0
#property _RatioWtoH float 1
#pass 0 blend=off
void main() {
    vec2 frame = vec2(_RatioWtoH, 1.0);
    vec2 a = vec2(_Position.x, 1.0 - _Position.y) * frame;
    vec2 b = vec2(_Position2.x, 1.0 - _Position2.y) * frame;
    vec2 p = v_uv * frame;
    vec2 d = b - a;
    float len2 = dot(d, d);
    float t = len2 > 0.0 ? clamp(dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
    vec4 ramp = mix(_Color, _ColorTo, t);
    fragColor = mix(ramp, texture(_InputTex, v_uv), clamp(_Opacity, 0.0, 1.0));
}
