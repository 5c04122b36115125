// ETEffect_4_27_0_brushsketchMX绘制草图: the source drawn as a pencil sketch. L is the luma of a
// pixel (0.299 r + 0.587 g + 0.114 b), B the mean luma over a 5 x 5 grid of reads spaced
// _Radius / 2 pixels apart centred on it. The sketch grey is the colour dodge of L by the
// inverted blur, min(1, L / max(B, 1/255)): flat areas turn white, edges leave dark strokes whose
// width grows with _Radius (0 to 15). _Alpha mixes the source colour (0) with the sketch (1);
// alpha stays the source's.
#property _InputTex texture black
#property _Radius int 10
#property _Alpha float 1
#pass 0 blend=off
void main() {
    const vec3 lumaWeights = vec3(0.299, 0.587, 0.114);
    vec4 src = texture(_InputTex, v_uv);
    float l = dot(src.rgb, lumaWeights);
    vec2 step = _InputTex_TexelSize.xy * (0.5 * float(clamp(_Radius, 0, 15)));
    float b = 0.0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) b += dot(texture(_InputTex, v_uv + vec2(float(i), float(j)) * step).rgb, lumaWeights);
    b /= 25.0;
    float sketch = min(1.0, l / max(b, 1.0 / 255.0));
    fragColor = vec4(mix(src.rgb, vec3(sketch), clamp(_Alpha, 0.0, 1.0)), src.a);
}
