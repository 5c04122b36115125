// ETEffect_3_2_0_brightandContrast (also drawn by 3_2_1): on the straight colour c, alpha kept,
//   brightness  c1 = c + _Brightness
//   contrast    c2 = (c1 - 0.5) k + 0.5,  k = 1 + _Contrast + _Modulus / 20
//   saturation  c3 = L + (c2 - L)(1 + _Saturation),  L the Rec. 601 luma of c2
// clamped to [0, 1]. 0, 0, 0 (and _Modulus 0) leave the colour unchanged; _Contrast -1 (with
// _Modulus 0) flattens to mid grey; _Saturation -1 gives the grey of the luma.
#property _InputTex texture black
#property _Brightness float 0
#property _Contrast float 0
#property _Modulus float 0
#property _Saturation float 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 c = s.rgb + _Brightness;
    float k = 1.0 + _Contrast + _Modulus / 20.0;
    c = (c - 0.5) * k + 0.5;
    float l = orvikLuma601(c);
    c = vec3(l) + (c - vec3(l)) * (1.0 + _Saturation);
    fragColor = vec4(clamp(c, 0.0, 1.0), s.a);
}
