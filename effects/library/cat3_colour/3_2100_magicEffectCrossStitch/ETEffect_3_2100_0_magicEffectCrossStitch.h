#pragma once
// Cross stitch: grades the input through a lookup texture, pixelates it, softens the cells with
// two rounds of a two-pass blur and lays two style textures over the cells as tiles. Every step
// is a child effect; the look itself only sizes the steps from the output's width.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2100_0_magicEffectCrossStitch final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The smallest stored cell size; at or below it the look copies its input.
    static constexpr double _bss = 0.05;

    // The children, each cached under its own key.
    std::shared_ptr<ETEffect> Effect2101();  // lookup grading, "3_2101_0"
    std::shared_ptr<ETEffect> Effect2106();  // pixelation, "3_2106_0"
    std::shared_ptr<ETEffect> Effect2107();  // two-pass blur, "3_2107_0"
    std::shared_ptr<ETEffect> Effect2108();  // tiles, "3_2108_0"

    // "_Intensity", "_BlurSize" (stored as clamp(v, 0, 1) * 0.95 + 0.05), "_BlurImageSize" and
    // "_Opacity" go to the fields and not to the material; other keys go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The two blend modes go to the tile child; the render sets its own pair over them.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_InputTexLut" goes to the lookup child, the style textures to the tile child.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

    // Copies the input at the smallest cell size; otherwise lookup -> pixelation -> blur (pass 1,
    // pass 0, twice) -> tiles over two temporaries of the input's size. A missing input fails
    // naming the effect; the status is the first failing child's, else Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    double _Intensity = 1;
    double _BlurSize = 1;
    double _GaussBlurSize = 1;
    double _TexOpacity = 1;
};

}  // namespace ET
