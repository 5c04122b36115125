#pragma once
// ETEffect_3_61_0_grunge: a grunge pattern laid over "_InputTex": one of the four preset grunge
// pictures ("_InputTex1" … "_InputTex4", chosen by "_Style"), or with "_Type" 1 the layer's own
// image, tiled ("_MotionTileMode"), scaled, stretched, rotated and moved, turned into a matte
// (levels, edge and feather) and drawn in "_Color" with a blend mode, an opacity and a cast
// shadow (pass 1 of its shader; the family GLSL grunge.glsl holds the pixel maths).
#include <cstdint>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_3_61_0_grunge final : public ETEffect, public Modrel::IMdDisplaceMapEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // No colour while "_Type" is below 1 (preset grunge); transparent black with the layer's own
    // image as the grunge.
    std::optional<orvik::Color> WillOverWriteEngineLayerInput() override;

    // The preset picture of a style: 1 ("_InputTex1") up to 3, 2 for 4 … 6, 3 for 7 … 9, 4 from 10.
    static std::int32_t PresetForStyle(std::int32_t style);

    // The pattern size "_Size" of a grunge texture of aspect g = width / height on an input of
    // aspect r (single precision): one tile is the texture fitted into the input with its
    // proportions kept, times the scale and the stretch: (k sx f, k sy h, r, g) with f = 1 and
    // h = r / g when g >= r, else f = g / r and h = 1.
    static orvik::Vector4 PatternSize(float scale, const orvik::Vector4& stretch, float r, float g);

    // Chooses the grunge texture (a preset by "_Style" with "_Type" below 1; else the layer's own
    // image, or "_InputTex" on an adjustment layer, and "_Style" 0), binds it as "_InputTexB", sets
    // "_Size" and draws pass 1 into the output; returns that pass's status. A missing texture
    // (none, or the shared black texture a host binds for an image it has not got) fails with
    // "GetLayerInputTexture 获取到 null" before anything is drawn.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
