// ETEffect_1_22_7_aeDisplaceMap: the view of the map of 1_22_5 and 1_22_6, placed and tiled as they place it;
// the pixel wrap does not change the view. Pass 0 shows the map without tiling.
// Pass n = 1 + P + 3 M + 9 T with P the pixel wrap (_NumPixels), M the map tiling
// (_MotionTileCount) and T the displacement tiling (_MotionTileMode), each 0 none, 1 mirror,
// 2 tile (displace_composite.glsl).
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _Intensity vector 1 1 0 0
#property _ModeX int 0
#property _ModeY int 0
#property _NumPixels int 0
#property _MotionTileMode int 0
#property _ShowTexture int 0
#property _Scale float 1
#property _ScaleAndOffset vector 1 1 1 1
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _MotionTileCount int 0
#property _BlendMode int 999
#property _Size float[6]
#common
#define ORVIK_DC_VIEW 1
#pass 0 name=MapView blend=off
#define ORVIK_DC_PASS 0
#include "displace_composite.glsl"
#pass 1 name=PixelsNoneMapNoneTileNone blend=off
#define ORVIK_DC_PASS 1
#include "displace_composite.glsl"
#pass 2 name=PixelsMirrorMapNoneTileNone blend=off
#define ORVIK_DC_PASS 2
#include "displace_composite.glsl"
#pass 3 name=PixelsTileMapNoneTileNone blend=off
#define ORVIK_DC_PASS 3
#include "displace_composite.glsl"
#pass 4 name=PixelsNoneMapMirrorTileNone blend=off
#define ORVIK_DC_PASS 4
#include "displace_composite.glsl"
#pass 5 name=PixelsMirrorMapMirrorTileNone blend=off
#define ORVIK_DC_PASS 5
#include "displace_composite.glsl"
#pass 6 name=PixelsTileMapMirrorTileNone blend=off
#define ORVIK_DC_PASS 6
#include "displace_composite.glsl"
#pass 7 name=PixelsNoneMapTileTileNone blend=off
#define ORVIK_DC_PASS 7
#include "displace_composite.glsl"
#pass 8 name=PixelsMirrorMapTileTileNone blend=off
#define ORVIK_DC_PASS 8
#include "displace_composite.glsl"
#pass 9 name=PixelsTileMapTileTileNone blend=off
#define ORVIK_DC_PASS 9
#include "displace_composite.glsl"
#pass 10 name=PixelsNoneMapNoneTileMirror blend=off
#define ORVIK_DC_PASS 10
#include "displace_composite.glsl"
#pass 11 name=PixelsMirrorMapNoneTileMirror blend=off
#define ORVIK_DC_PASS 11
#include "displace_composite.glsl"
#pass 12 name=PixelsTileMapNoneTileMirror blend=off
#define ORVIK_DC_PASS 12
#include "displace_composite.glsl"
#pass 13 name=PixelsNoneMapMirrorTileMirror blend=off
#define ORVIK_DC_PASS 13
#include "displace_composite.glsl"
#pass 14 name=PixelsMirrorMapMirrorTileMirror blend=off
#define ORVIK_DC_PASS 14
#include "displace_composite.glsl"
#pass 15 name=PixelsTileMapMirrorTileMirror blend=off
#define ORVIK_DC_PASS 15
#include "displace_composite.glsl"
#pass 16 name=PixelsNoneMapTileTileMirror blend=off
#define ORVIK_DC_PASS 16
#include "displace_composite.glsl"
#pass 17 name=PixelsMirrorMapTileTileMirror blend=off
#define ORVIK_DC_PASS 17
#include "displace_composite.glsl"
#pass 18 name=PixelsTileMapTileTileMirror blend=off
#define ORVIK_DC_PASS 18
#include "displace_composite.glsl"
#pass 19 name=PixelsNoneMapNoneTileTile blend=off
#define ORVIK_DC_PASS 19
#include "displace_composite.glsl"
#pass 20 name=PixelsMirrorMapNoneTileTile blend=off
#define ORVIK_DC_PASS 20
#include "displace_composite.glsl"
#pass 21 name=PixelsTileMapNoneTileTile blend=off
#define ORVIK_DC_PASS 21
#include "displace_composite.glsl"
#pass 22 name=PixelsNoneMapMirrorTileTile blend=off
#define ORVIK_DC_PASS 22
#include "displace_composite.glsl"
#pass 23 name=PixelsMirrorMapMirrorTileTile blend=off
#define ORVIK_DC_PASS 23
#include "displace_composite.glsl"
#pass 24 name=PixelsTileMapMirrorTileTile blend=off
#define ORVIK_DC_PASS 24
#include "displace_composite.glsl"
#pass 25 name=PixelsNoneMapTileTileTile blend=off
#define ORVIK_DC_PASS 25
#include "displace_composite.glsl"
#pass 26 name=PixelsMirrorMapTileTileTile blend=off
#define ORVIK_DC_PASS 26
#include "displace_composite.glsl"
#pass 27 name=PixelsTileMapTileTileTile blend=off
#define ORVIK_DC_PASS 27
#include "displace_composite.glsl"
