#pragma once
// ETEffect_6_27_0_MX星轨2: star trails. Stars ("_Amount" of the cells of a grid of "_Scale",
// turned by "_Angle", stretched by "_Stretch") circle the centre moved by "_Position"; pass 1
// draws them on a square canvas of the output's longer side, pass 0 drags each along its circle
// for "_Length" steps of "_Step" (the trail), the rotation streaks 4_12_2 of strength "_Intensity"
// smear the trails round the same centre, and pass 2 cuts the output's frame out of the canvas
// ("_Brightness", "_Alpha", the layer's alpha from "_InputTexMask"). The tint 3_14_0 maps the
// result from "_Color2" (dark) to "_Color3" (light). The circling is the integrated "_Speed" plus
// "_CamProgress", written to "_Progress". "_BlendMode" 999 shows the trails alone; another mode
// blends them over the layer's input.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

namespace ET {

class ETEffect_6_27_0_MX星轨2 final : public ETSpeedGeneratorEffect {
public:
    using ETSpeedGeneratorEffect::ETSpeedGeneratorEffect;

    static constexpr std::int32_t kTransparentMode = 999;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;

private:
    void RunTint(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, const RenderTexturePtr& target,
                 const ExtProducer& ext, const orvik::Color& dark, const orvik::Color& light);
};

}  // namespace ET
