// ETEffect_4_27_0_brushsketchMX绘制草图: the source drawn as a pencil sketch. L is the luma of a
// pixel (orvikLuma601: 0.299 r + 0.587 g + 0.114 b), B the mean luma over a 5 x 5 grid of reads spaced
// _Radius / 2 pixels apart centred on it. The sketch grey is the colour dodge of L by the
// inverted blur, min(1, L / max(B, 1/255)): flat areas turn white, edges leave dark strokes whose
// width grows with _Radius (0 to 15). _Alpha mixes the source colour (0) with the sketch (1);
// alpha stays the source's.
#property _InputTex texture black
#property _Radius int 10
#property _Alpha float 1
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float l = orvikLuma601(src.rgb);
    vec2 step = _InputTex_TexelSize.xy * (0.5 * float(clamp(_Radius, 0, 15)));
    float b = 0.0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) b += orvikLuma601(texture(_InputTex, v_uv + vec2(float(i), float(j)) * step).rgb);
    b /= 25.0;
    float sketch = min(1.0, l / max(b, 1.0 / 255.0));
    fragColor = vec4(mix(src.rgb, vec3(sketch), clamp(_Alpha, 0.0, 1.0)), src.a);
}
