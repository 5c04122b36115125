#pragma once
// Crop by four edge fractions: "_Left", "_Top", "_Right", "_Bottom" of the width and height are
// removed at each side of "_InputTex" (transparent there). 5_10_0 always draws pass 0; 5_10_1, into
// an R8 target, its single-channel pass 1.
//
// No class holds fields: every value lives in the material.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

// What both edge crops do.
class ETEdgeCropEffect : public ETEffect {
public:
    // Sets "_InputTex" (texture name "", cleared after the render), then "_Left", "_Top",
    // "_Right" and "_Bottom", in this order.
    void SetupParams(const TexturePtr& texture, double _Left, double _Top, double _Right, double _Bottom);
};

ET_EFFECT_VARIANT(ETEffect_5_10_0_cut, ETEdgeCropEffect);

// The same crop; into an R8 target it draws its single-channel pass 1, else pass 0.
class ETEffect_5_10_1_cut final : public ETEdgeCropEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Pass 1 when output is an R8 render texture, else pass 0, whatever passIndex is. A null
    // output fails the assertion "裁剪 <key> 的输出 output 不是 RenderTexture".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
