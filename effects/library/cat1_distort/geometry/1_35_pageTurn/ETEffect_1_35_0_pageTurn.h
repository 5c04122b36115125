#pragma once
// ETEffect_1_35_0_pageTurn: one corner of the layer turned over like the page of a book. The CPU
// picks the corner ("_Direction") and the direction in which the light falls ("_Angle"); pass 0
// draws the turned page from the layer input, pass 1 finishes it (anti-aliasing, the corner's
// handle). The canvas returns to the layer's own render size.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_35_0_pageTurn final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle" (by property id) first sets "_Rotation" = (cos f, sin f, angle, 0) with
    // f = (angle mod 360) · (-3.1415926) / 180 in single precision (the remainder keeps the angle's
    // sign); then every key is stored as it is.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // isAnchor: the corner of "_Direction" in the zone (x0, y0, x1, y1), y upwards: 0 top left,
    // 1 top right, 2 bottom left, anything else bottom right. Otherwise the point (x0, y1) turned
    // about (x0, y0) by -90 (0), -180 (1) or 90 degrees (3 and any other value), unturned for 2: on
    // the unit zone the unit direction (-1, 0), (0, -1), (0, 1) or (1, 0).
    orvik::Vector2 calCorner(const orvik::Vector4& zone, bool isAnchor) const;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // The layer's own render size (oriRenderSize): the page turn gives up any enlargement before it.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // "_PreviewSize", zone info, "_Position" = (0, 0, corner), "_Position2" = (the corner's
    // direction turned by "_Rotation", 0, 0); pass 0 into a temporary of the size of "_InputTex",
    // which then becomes "_InputTex" for pass 1 into the output. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
