// ETEffect_3_2207_0_ZR_Adjust_level: levels by the fixed ranges of red, green and blue.
// lo = _LevelRangeMin.rgb, hi = _LevelRangeMax.rgb (0..1; the fourth components, always 0 and 1,
// are not used), colours straight (not premultiplied), t = clamp(_Intensity, -1, 1):
//   stretched  S = clamp((c.rgb - lo) / max(hi - lo, 1/255), 0, 1)   the range onto the full range
//   compressed C = lo + c.rgb * (hi - lo)                            the full range into the range
//   out.rgb = t >= 0 ? mix(c.rgb, S, t) : mix(c.rgb, C, -t),  out.a = c.a
// _Intensity 0 gives the input unchanged; 1 the full levels, -1 their inverse.
#property _InputTex texture black
#property _Intensity float 0
#property _LevelRangeMin vector 0 0 0 0
#property _LevelRangeMax vector 1 1 1 1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 lo = _LevelRangeMin.rgb;
    vec3 hi = _LevelRangeMax.rgb;
    float t = clamp(_Intensity, -1.0, 1.0);
    vec3 stretched = clamp((c.rgb - lo) / max(hi - lo, vec3(1.0 / 255.0)), 0.0, 1.0);
    vec3 compressed = lo + c.rgb * (hi - lo);
    vec3 rgb = t >= 0.0 ? mix(c.rgb, stretched, t) : mix(c.rgb, compressed, -t);
    fragColor = vec4(rgb, c.a);
}
