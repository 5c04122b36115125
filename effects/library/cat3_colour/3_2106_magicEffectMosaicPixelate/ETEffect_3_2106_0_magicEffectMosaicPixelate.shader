// ETEffect_3_2106_0_magicEffectMosaicPixelate (and 3_2106_1, 3_2106_2): pixelation (mosaic.glsl): every square cell of _BlurSize pixels (at least 1) of the
// picture _ImageSize (the input's size while that is unset) takes the colour of the input pixel at
// its centre.
#property _InputTex texture black
#property _BlurSize float 0
#property _ImageSize vector 1 1 1 1
#pass 0 blend=off
#include "mosaic.glsl"
void main() {
    vec2 centre, inCell;
    orvikMosaicCell(v_uv, orvikMosaicPicture(_ImageSize, _InputTex_TexelSize), _BlurSize, centre, inCell);
    fragColor = texture(_InputTex, centre);
}
