// ETEffect_3_2108_0_magicEffectMosaicTile: mosaic tiles (mosaic.glsl). The picture (_ImageSize, the input's size while that is
// unset) is cut into square tiles of _BlurSize pixels (at least 1); over every input pixel c the
// style pictures s1, s2 (stretched over its tile) are laid: c1 = mix(c, B1(c, s1), s1.a),
// c2 = mix(c1, B2(c1, s2), s2.a) with the tile blend modes B1 = _ExtrenalTex1BlendMode,
// B2 = _ExtrenalTex2BlendMode; the result is mix(c, c2, _ExternalTexOpacity) with the alpha of c.
#property _InputTex texture black
#property _BlurSize float 0
#property _ImageSize vector 1 1 1 1
#property _ExternalTexOpacity float 0
#property _ExtrenalTex1 texture white
#property _ExtrenalTex1BlendMode int 0
#property _ExtrenalTex2 texture white
#property _ExtrenalTex2BlendMode int 0
#common
#include "mosaic_styles.glsl"
#pass 0 blend=off
void main() { fragColor = orvikMosaicTilesDraw(_ExtrenalTex1BlendMode, _ExtrenalTex2BlendMode); }
