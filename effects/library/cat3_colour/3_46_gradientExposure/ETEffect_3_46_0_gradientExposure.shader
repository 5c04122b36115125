// ETEffect_3_46_0_gradientExposure: an exposure ramp along the direction of _Rotation.
//   t = dot(uv - 0.5, (_Rotation.x, _Rotation.y)) + 0.5   (angle 0: 0 at the left edge, 1 at the
//       right; the direction turns clockwise with the angle, 90 runs from the top down)
//   w = clamp((t - _Offset) / (1 - _Offset), 0, 1)        (the ramp starts at _Offset)
//   s = _Strength stops, negated when _Shadow is not 0 (the ramp darkens)
//   rgb' = mix(rgb, rgb x 2^(s w), _Opacity); alpha kept. Straight colour, clamped by the target.
#property _InputTex texture black
#property _Strength float 1
#property _Shadow int 0
#property _Opacity float 1
#property _Offset float 0
#property _Rotation vector 1 0 0 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float t = dot(v_uv - 0.5, _Rotation.xy) + 0.5;
    float w = clamp((t - _Offset) / max(1.0 - _Offset, 0.0001), 0.0, 1.0);
    float s = _Shadow != 0 ? -_Strength : _Strength;
    fragColor = vec4(mix(c.rgb, c.rgb * exp2(s * w), _Opacity), c.a);
}
