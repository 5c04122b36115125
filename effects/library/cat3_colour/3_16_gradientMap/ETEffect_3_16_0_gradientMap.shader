// ETEffect_3_16_0_gradientMap: colorize towards _Color: the hue and saturation of _Color at the
// pixel's luminosity (the Color blend formula, lib/blend.glsl's orvikBlendColor: SetLum(_Color,
// Lum(pixel)) with Lum weights 0.3, 0.59, 0.11), mixed into the pixel by _Opacity; alpha kept:
//     out.rgb = in.rgb + (SetLum(_Color.rgb, Lum(in.rgb)) - in.rgb) * clamp(_Opacity, 0, 1)
// The colour's alpha is not used. _Opacity 0 keeps the pixel.
#property _InputTex texture black
#property _Color color 0 0 0 0
#property _Opacity float 0
#pass 0 blend=off
#include "lib/blend.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 k = orvikBlendColor(c.rgb, _Color.rgb);
    fragColor = vec4(mix(c.rgb, k, clamp(_Opacity, 0.0, 1.0)), c.a);
}
