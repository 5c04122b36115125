// ETEffect_3_2104_1_magicEffectMosaicPd (and 3_2104_2): mosaic cells (mosaic.glsl). The picture (_ImageSize, the input's size while that is
// unset) is cut into square cells of _BlurSize pixels (at least 1); every pixel of a cell takes the
// input pixel at the cell's centre, c, and the style pictures s1, s2 (stretched over the cell) are
// laid over it: c1 = mix(c, B1(c, s1), s1.a), c2 = mix(c1, B2(c1, s2), s2.a) with the tile blend
// modes B1 = _ExtrenalTex1BlendMode, B2 = _ExtrenalTex2BlendMode; the result is
// mix(c, c2, _ExternalTexOpacity) with the alpha of c.
// Pass 1 is pass 0 for the modes (16, 2).
#property _InputTex texture black
#property _BlurSize float 0
#property _ImageSize vector 1 1 1 1
#property _ExtrenalTex1 texture white
#property _ExtrenalTex1BlendMode int 0
#property _ExtrenalTex2 texture white
#property _ExtrenalTex2BlendMode int 0
#property _ExternalTexOpacity float 1
#common
#include "mosaic_styles.glsl"
#pass 0 blend=off
void main() { fragColor = orvikMosaicCellsDraw(_ExtrenalTex1BlendMode, _ExtrenalTex2BlendMode); }
#pass 1 blend=off
// The modes (16, 2) as constants, folded at compile time.
void main() { fragColor = orvikMosaicCellsDraw(16, 2); }
