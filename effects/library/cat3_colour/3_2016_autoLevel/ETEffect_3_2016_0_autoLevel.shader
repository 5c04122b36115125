// ETEffect_3_2016_0_autoLevel: auto levels from the measured ranges.
// lo = _LevelRangeMin, hi = _LevelRangeMax (0..1; xyz the red, green and blue levels, w the luma
// levels), colours straight (not premultiplied), every span at least 1/255:
//   per channel  P = clamp((c.rgb - lo.rgb) / (hi.rgb - lo.rgb), 0, 1)   removes a colour cast
//   by luma      L = clamp((c.rgb - lo.w) / (hi.w - lo.w), 0, 1)         stretches all channels alike
//   levelled     = (P + L) / 2
//   out.rgb      = mix(c.rgb, levelled, clamp(_Intensity, 0, 1)),  out.a = c.a
// _Intensity 0 gives the input unchanged.
#property _InputTex texture black
#property _Intensity float 0
#property _LevelRangeMin vector 0 0 0 0
#property _LevelRangeMax vector 1 1 1 1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 lo = _LevelRangeMin;
    vec4 span = max(_LevelRangeMax - _LevelRangeMin, vec4(1.0 / 255.0));
    vec3 perChannel = clamp((c.rgb - lo.rgb) / span.rgb, 0.0, 1.0);
    vec3 byLuma = clamp((c.rgb - vec3(lo.w)) / span.w, 0.0, 1.0);
    vec3 levelled = 0.5 * (perChannel + byLuma);
    fragColor = vec4(mix(c.rgb, levelled, clamp(_Intensity, 0.0, 1.0)), c.a);
}
