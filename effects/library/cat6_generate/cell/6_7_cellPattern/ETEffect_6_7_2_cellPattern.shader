// ETEffect_6_7_2_cellPattern: the cell pattern of cell_pattern.glsl, one pass per style (pass n =
// style n). Cells of _Size heights, stretched per axis by _Stretch.xy, shifted by _Offset.xy, points scattered by _Diffusion and
// moving with _Evolution + _Phase; _Contrast about mid-grey, _Reverse inverts. The input is not read.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Style int 0
#property _Contrast float 1
#property _Diffusion float 1
#property _Size float 0.03
#property _Stretch vector 1 1 1 1
#property _Offset vector 0 0 0 0
#property _Reverse int 0
#property _Speed float 1
#property _Phase float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#common
#include "cell_pattern.glsl"
vec4 cellPatternPixel(vec2 uv, int style) {
    vec2 p = orvikCellSpace(uv, _RatioWtoH, _Offset.xy, _Stretch.xy, _Size);
    return orvikCellTone(orvikCellValue(_InputTexNoise, p, _Diffusion, _Evolution + _Phase, style), _Contrast, _Reverse);
}
#pass 0 name=Bubbles blend=off
void main() { fragColor = cellPatternPixel(v_uv, 0); }
#pass 1 name=Crystals blend=off
void main() { fragColor = cellPatternPixel(v_uv, 1); }
#pass 2 name=PrintedBoard blend=off
void main() { fragColor = cellPatternPixel(v_uv, 2); }
#pass 3 name=Crystallise blend=off
void main() { fragColor = cellPatternPixel(v_uv, 3); }
#pass 4 name=Tubes blend=off
void main() { fragColor = cellPatternPixel(v_uv, 4); }
