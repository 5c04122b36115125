// ETEffect_3_44_0_ExposureBlink: the gamma exposure scaled by the swing d = _Degree (-1..1).
//   rgb' = pow(max(rgb x _Exposure^d + _Offset x d, 0), _GammaCorrection^d)
// _Exposure holds 2^stops and _GammaCorrection 1 / gamma (the effect stores them so), so d = 1 is
// the full exposure, d = 0 leaves the input and d = -1 the opposite one. Straight colour, clamped
// by the target; alpha kept.
#property _InputTex texture black
#property _Exposure float 1.41421356
#property _GammaCorrection float 1
#property _Offset float 0
#property _Degree float 0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float d = _Degree;
    vec3 x = max(c.rgb * pow(max(_Exposure, 0.0001), d) + _Offset * d, vec3(0.0));
    fragColor = vec4(pow(x, vec3(pow(max(_GammaCorrection, 0.0001), d))), c.a);
}
