// ETEffect_3_4_0_coloreSparation: posterize each colour channel onto the levels of _ColorZoneArr.
// The table holds the levels in rising order followed by zeros (entry 0 is the level 0, so the
// zeros add no new level): n = 1 + the index of the last entry above 0. A channel value x falls
// into band k = min(floor(x * n), n - 1) of n equal bands and takes level k, clamped to 0..1
// (a fractional level count puts its top level above 1). Alpha is kept.
#property _InputTex texture black
#property _ColorZoneArr float[255]
#pass 0 blend=off
int posterizeLevelCount() {
    int n = 1;
    for (int i = 1; i < 255; ++i)
        if (_ColorZoneArr[i] > 0.0) n = i + 1;
    return n;
}
float posterizeChannel(float x, int n) {
    int k = clamp(int(floor(clamp(x, 0.0, 1.0) * float(n))), 0, n - 1);
    return clamp(_ColorZoneArr[k], 0.0, 1.0);
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    int n = posterizeLevelCount();
    fragColor = vec4(posterizeChannel(c.r, n), posterizeChannel(c.g, n), posterizeChannel(c.b, n), c.a);
}
