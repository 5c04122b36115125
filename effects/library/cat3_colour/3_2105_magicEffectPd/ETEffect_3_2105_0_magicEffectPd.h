#pragma once
// Bead mosaic: grades the input through a lookup texture (child 3_2101_0), then turns it into cells
// laid with two style textures (child 3_2104_0). The cell size follows the output's width.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2105_0_magicEffectPd final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The smallest stored cell size; at or below it the look copies its input.
    static constexpr double _bss = 0.05;

    // The children, each cached under its own key.
    std::shared_ptr<ETEffect> LutEffect();     // "3_2101_0"
    std::shared_ptr<ETEffect> mosaicEffect();  // "3_2104_0"

    // "_ExternalTexOpacity" goes to the cell child; "_Intensity" and "_BlurSize" (stored as
    // clamp(v, 0, 1) * 0.95 + 0.05) go to the fields; other keys go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The two blend modes go to the cell child.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_InputTexLut" goes to the lookup child, the style textures to the cell child.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

    // Copies the input at the smallest cell size; otherwise lookup into one temporary of the
    // output's size, then the cells into the output with a cell size of
    // _BlurSize x (width / 1000 x 100) pixels. The status is the first failing child's, else Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    double _BlurSize = 1;
    double _Intensity = 1;
};

}  // namespace ET
