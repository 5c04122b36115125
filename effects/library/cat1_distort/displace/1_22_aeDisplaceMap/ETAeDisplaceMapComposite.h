#pragma once
// What the composite displacement map 1_22_5 and its helpers 1_22_6 (the whole look on a canvas of
// the layer's own size) and 1_22_7 (the view of the map) share: the pass of the three wrap and
// tiling choices, the size table "_Size" their passes read, and the values 1_22_5 and 1_22_6 hand
// on from their materials.
#include <cstdint>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

// t(v) = 0 for 3 ("无"), 1 for 2 ("镜像"), 2 for every other value ("平铺" 1 and the default 0);
// the pass is 1 + t(numPixels) + 3 t(motionTileCount) + 9 t(motionTileMode), in 1 .. 27.
std::int32_t ETAeDisplaceMapCompositePass(std::int32_t numPixels, std::int32_t motionTileCount,
                                          std::int32_t motionTileMode);

// The table of 1_22_5 and 1_22_7 for an output of W x H, the canvas factor s and a map of
// mapW x mapH, in single precision: BW = W / s - 1.5, BH = H / s - 1.5, W, H, FW - 1.5, FH - 1.5,
// where (FW, FH) is the map's proportions fitted into BW x BH (FW = BW, FH = BW x mapH / mapW when
// mapW / mapH > BW / BH; else FH = BH, FW = BH x mapW / mapH).
std::vector<float> ETAeDisplaceMapCompositeSizes(std::int32_t W, std::int32_t H, float s, std::int32_t mapW,
                                                 std::int32_t mapH);
// The table of 1_22_6: W - 3, H - 3, W - 1.5, H - 1.5, W - 4.5, H - 4.5.
std::vector<float> ETAeDisplaceMapCompositeWholeSizes(std::int32_t W, std::int32_t H);

// The values of the schema of 1_22_5 as a material holds them.
struct ETAeDisplaceMapCompositeValues {
    ETEffect::TexturePtr input;
    orvik::Vector4 intensity;
    std::int32_t modeX = 0, modeY = 0, numPixels = 0, motionTileMode = 0, showTexture = 0;
    double scale = 1;
    orvik::Vector4 scaleAndOffset;
    double angle = 0;
    orvik::Vector4 position;
    std::int32_t motionTileCount = 0, blendMode = 999;

    // Read from the material of `effect`.
    static ETAeDisplaceMapCompositeValues Read(const ETEffect& effect);
};

// Sets the material properties of the values through the effect's virtual setters, in the order
// _InputTex (empty name), _Intensity, _ModeX, _ModeY, _NumPixels, _MotionTileMode, _ShowTexture,
// _Scale, _ScaleAndOffset, _Angle, _Position, _MotionTileCount, _BlendMode.
void ETAeDisplaceMapCompositeSetup(ETEffect& effect, const ETAeDisplaceMapCompositeValues& values);

// The map's size, failing with std::invalid_argument naming the effect when there is no map
// (SetupParam was not called, or was given none).
orvik::Vector2Int ETAeDisplaceMapCompositeMapSize(const ETEffect& effect, const ETEffect::TexturePtr& map);

}  // namespace ET
