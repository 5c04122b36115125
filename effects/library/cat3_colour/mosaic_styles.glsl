// The draws of the mosaic looks with two style pictures (the cells 3_2102, the bead cells 3_2104,
// the tiles 3_2108) on the including shader's _InputTex, _ImageSize, _ExtrenalTex1, _ExtrenalTex2
// and _ExternalTexOpacity, the cell size being ORVIK_MOSAIC_CELL_SIZE (_BlurSize unless defined
// before the #include line; the cells 3_2102 take _Size).
#include "mosaic.glsl"
#ifndef ORVIK_MOSAIC_CELL_SIZE
#define ORVIK_MOSAIC_CELL_SIZE _BlurSize
#endif
// The cell's centre pixel of the input with both style pictures laid over it, each stretched over
// the whole cell; alpha of the centre pixel.
vec4 orvikMosaicCellsDraw(int mode1, int mode2) {
    return orvikMosaicDraw(_InputTex, _InputTex_TexelSize, v_uv, _ImageSize, ORVIK_MOSAIC_CELL_SIZE, true, _ExtrenalTex1,
                           mode1, _ExtrenalTex2, mode2, _ExternalTexOpacity);
}
// The input pixel with both style pictures laid over it, each stretched over the tile it lies in.
vec4 orvikMosaicTilesDraw(int mode1, int mode2) {
    return orvikMosaicDraw(_InputTex, _InputTex_TexelSize, v_uv, _ImageSize, ORVIK_MOSAIC_CELL_SIZE, false, _ExtrenalTex1,
                           mode1, _ExtrenalTex2, mode2, _ExternalTexOpacity);
}
