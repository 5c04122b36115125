// ETEffect_3_8_1_extractColor: channel extraction premultiplied by alpha; pass n is mode n. Passes
// 0..2 the R, G or B channel times the input's alpha (r a, g a, b a) and pass 4 the Rec. 601 luma
// times a, each v as (v, v, v, v); pass 3 the alpha as (a, a, a, a); pass 5 (r, r, r, 1) (alpha 1);
// pass 6 white at alpha r, premultiplied (r, r, r, r). Formulas in extract_color.glsl.
#property _InputTex texture black
#property _Mode int 0
#pass 0 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 0); }
#pass 1 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 1); }
#pass 2 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 2); }
#pass 3 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 3); }
#pass 4 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 4); }
#pass 5 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 5); }
#pass 6 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtractPremultiplied(texture(_InputTex, v_uv), 6); }
