// ETEffect_4_15_0_radialFastBlur: one radial blur step of _InputTex about the centre _Anchor.xy (UV).
// The step B is the mean of _Size samples on the ray from the pixel towards the centre, spread
// evenly over the fraction min(_Amount * 0.05, 1) of the distance (the first sample is the pixel
// itself). _Opacity weighs the step against the source S:
//   pass 0 (standard) mix(S, B, _Opacity)
//   pass 1 (lighten)  mix(S, max(S, B), _Opacity)
//   pass 2 (darken)   mix(S, min(S, B), _Opacity)
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Amount float 0.1
#property _Iterations int 20
#property _Size int 20
#property _Opacity float 0.3
#common
vec4 radialStep() {
    vec2 c = _Anchor.xy;
    int taps = max(_Size, 1);
    float reach = clamp(_Amount * 0.05, 0.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < taps; ++k) {
        float f = 1.0 - reach * float(k) / float(taps);
        sum += texture(_InputTex, c + (v_uv - c) * f);
    }
    return sum / float(taps);
}
#pass 0 name=Standard blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    fragColor = mix(s, radialStep(), clamp(_Opacity, 0.0, 1.0));
}
#pass 1 name=Lighten blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    fragColor = mix(s, max(s, radialStep()), clamp(_Opacity, 0.0, 1.0));
}
#pass 2 name=Darken blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    fragColor = mix(s, min(s, radialStep()), clamp(_Opacity, 0.0, 1.0));
}
