#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"

#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET::vector_blur {

using Items = std::vector<std::pair<std::string, std::string>>;

ETEffectParamList Parameters(double smoothMin) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "类型",
                           ETEffect::CreateListStyle(Items{{"自然", "0"}, {"线性", "1"}}));
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "0.0", "模糊程度",
                           ETEffect::CreateSliderStyle(-100, 100));
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "角度", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "1.0", "平滑度",
                           ETEffect::CreateSliderStyle(smoothMin, 10));
    ETEffect::AddParamDesc(
        list, "_Channel", ETParamType::Int, "0", "通道",
        ETEffect::CreateListStyle(
            Items{{"亮度", "0"}, {"色相", "1"}, {"饱和度", "2"}, {"R", "3"}, {"G", "4"}, {"B", "5"}, {"A", "6"}}));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "4.0", "羽化", ETEffect::CreateSliderStyle(4, 100));
    return list;
}

orvik::Vector2Int WorkingSize(std::int32_t w, std::int32_t h) {
    if (w >= h) {
        return {static_cast<std::int32_t>(kWorkingSide), static_cast<std::int32_t>(h * kWorkingSide / w)};
    }
    return {static_cast<std::int32_t>(w * kWorkingSide / h), static_cast<std::int32_t>(kWorkingSide)};
}

orvik::gpu::RenderTextureFormat MapFormat() {
    return COMTextureHelper::SupportsR8Texture() ? orvik::gpu::RenderTextureFormat::R8
                                                 : orvik::gpu::RenderTextureFormat::ARGB32;
}

ETRenderStatus DualKawaseRender(ETEffect& owner, const ETEffect::TexturePtr& inputTex,
                                const ETEffect::RenderTexturePtr& outputTex, double blurIntensity) {
    auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(owner.GetOrCreateCacheEffect("4_6_8"));
    if (!blur) return ETRenderStatus::RenderingError;
    blur->SetupParams(inputTex, blurIntensity, 0);
    return blur->DoBlit(-1, -1, outputTex, 0);
}

std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> BlurEffect(ETEffect& owner) {
    return std::dynamic_pointer_cast<ETEffect_4_6_7_dualKawaseBlur>(owner.GetOrCreateCacheEffect("4_6_7"));
}

}  // namespace ET::vector_blur
