// ETEffect_5_35_0_MX自动黑边: bars of _BackgroundColor at both ends of a band across the picture.
// A pixel's place across the band is t = dot(uv - 0.5, (cos a, sin a)) + 0.5 with a = _Angle +
// _AngleA degrees (90: the bars lie at the bottom and top). The band runs from _StartA to _EndA
// (either order); each bar is _Start1 / 100 (clamped to 0..1) of half the band thick, its inner
// edge softened inwards over _FeatherA / 1000 of the picture.
// Pass 0: the bars take the colour, mixed over the picture by _Alpha.
// Pass 1 (reverse): the part of the band between the bars takes the colour instead.
// Outside the band the picture is unchanged.
#property _InputTex texture black
#property _Start float 20
#property _Angle float 90
#property _BackgroundColor color 0 0 0 0
#property _Width float 1
#property _Offset float 0
#property _AngleA float 0
#property _FeatherA float 0
#property _Alpha float 1
#property _Invert int 0
#property _StartA float 0
#property _EndA float 1
#property _Start1 float 20
#common
float blackBorderRamp(float e0, float e1, float t) {
    return e1 > e0 ? smoothstep(e0, e1, t) : step(e1, t);
}
// x: inside the band (0 or 1); y: the bars' coverage.
vec2 blackBorderBars() {
    float a = radians(_Angle + _AngleA);
    float t = dot(v_uv - 0.5, vec2(cos(a), sin(a))) + 0.5;
    float lo = min(_StartA, _EndA);
    float hi = max(_StartA, _EndA);
    float inside = step(lo, t) * step(t, hi);
    float bar = clamp(_Start1 / 100.0, 0.0, 1.0) * 0.5 * (hi - lo);
    float f = max(_FeatherA, 0.0) / 1000.0;
    float first = 1.0 - blackBorderRamp(lo + bar - f, lo + bar, t);
    float second = blackBorderRamp(hi - bar, hi - bar + f, t);
    return vec2(inside, inside * max(first, second));
}
vec4 blackBorderMix(float coverage) {
    vec4 src = texture(_InputTex, v_uv);
    return mix(src, _BackgroundColor, coverage * clamp(_Alpha, 0.0, 1.0));
}
#pass 0 blend=off
void main() {
    fragColor = blackBorderMix(blackBorderBars().y);
}
#pass 1 blend=off
void main() {
    vec2 b = blackBorderBars();
    fragColor = blackBorderMix(b.x - b.y);
}
