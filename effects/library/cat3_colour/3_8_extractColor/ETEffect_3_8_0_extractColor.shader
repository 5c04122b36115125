// ETEffect_3_8_0_extractColor: channel extraction, straight colours; pass n is mode n. Passes 0..3
// the R, G, B or A channel v and pass 4 the Rec. 601 luma v, each as (v, v, v, v); pass 5 the red
// channel of a single-channel input as (r, r, r, 1). Formulas in extract_color.glsl.
#property _InputTex texture black
#property _Mode int 0
#pass 0 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtract(texture(_InputTex, v_uv), 0); }
#pass 1 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtract(texture(_InputTex, v_uv), 1); }
#pass 2 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtract(texture(_InputTex, v_uv), 2); }
#pass 3 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtract(texture(_InputTex, v_uv), 3); }
#pass 4 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtract(texture(_InputTex, v_uv), 4); }
#pass 5 blend=off
#include "lib/color.glsl"
#include "extract_color.glsl"
void main() { fragColor = orvikExtract(texture(_InputTex, v_uv), 5); }
