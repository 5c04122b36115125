// ETEffect_3_50_0_LumaStamper: the stamp of "_Color" by luminance range (straight alpha).
//   y = pow(Rec. 601 luma of the input colour, 1 / _GammaCorrection)
//   inside = min(_Start, _EndA) <= y <= max(_Start, _EndA); _Invert != 0 stamps outside instead
//   out = inside ? _Color : (0, 0, 0, 0)
// The effect blends the stamp over its input (or draws it as it is for "透明").
#property _InputTex texture black
#property _Color color 1 0.3 0.4 1
#property _Start float 0
#property _EndA float 0
#property _GammaCorrection float 1
#property _Invert int 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float y = pow(clamp(orvikLuma601(c.rgb), 0.0, 1.0), 1.0 / max(_GammaCorrection, 0.01));
    bool inside = y >= min(_Start, _EndA) && y <= max(_Start, _EndA);
    if (_Invert != 0) inside = !inside;
    fragColor = inside ? _Color : vec4(0.0);
}
