/*
 * Moves a picture by a chosen map channel, with a separate pass for each channel and map format.
 * The schema declares six parameters, SetupParams writes them to the material, and DoBlit reads
 * the map and the mode back to work out the pass. _Style is not part of that number and stays a
 * plain material value.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_3_aeDisplaceMap.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_1_22_3_aeDisplaceMap::GetEffectDescription() { return "<1_22_3>[AE][置换图]"; }
std::int32_t ETEffect_1_22_3_aeDisplaceMap::GetVersion() { return 20230723; }

ETEffectParamList ETEffect_1_22_3_aeDisplaceMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::UrlInput, "", "输入变形图");
    AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "5", "变形影响系数水平(0~1)",
                 CreateSliderStyle(-1000, 1000));
    AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "5", "变形影响系数竖直(0~1)",
                 CreateSliderStyle(-1000, 1000));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"拉伸", "0"}, {"正常", "1"}, {"镜像", "2"}, {"无拼贴", "3"}}));
    // The four list values double as pass offsets in DoBlit, so adding or renumbering an item also
    // means changing the range test and the 4 added for R8 maps.
    AddParamDesc(list, "_Mode", ETParamType::Int, "3", "模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"R", "0"}, {"G", "1"}, {"B", "2"}, {"正常", "3"}}));
    return list;
}

void ETEffect_1_22_3_aeDisplaceMap::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform,
                                                double _IntensityHorizontal, double _IntensityVertical,
                                                std::int32_t _Style, std::int32_t _Mode) {
    using F = ETShaderFactory;
    // Both textures and all numbers go into the material under the property ids that DoBlit reads,
    // so a later call replaces the values for the next draw.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, _InputTexTransform, "");
    SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal, _IntensityHorizontal);
    SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical, _IntensityVertical);
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
}

ETRenderStatus ETEffect_1_22_3_aeDisplaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    // A null result stands for no map as well as for a texture of another class; either way the
    // map counts as not single-channel and the draw uses passes 0..3.
    const auto map =
        std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(ETShaderFactory::P_InputTexTransform));
    const bool single = map && map->format() == orvik::gpu::RenderTextureFormat::R8;
    const std::int32_t mode = GetMatInteger(ETShaderFactory::P_Mode);
    // Mode 1 gives pass 1 for an ordinary map and 5 for an R8 one. The number is computed ahead of
    // the range test but not used until that test has passed: mode 4 with an ordinary map would
    // otherwise land on pass 4, which belongs to R with an R8 map.
    const std::int32_t pass = mode + (single ? 4 : 0);
    // A mode outside the list would draw another map format's pass, or every pass.
    if (mode < 0 || mode > 3)
        throw std::out_of_range("效果 key=" + EffectName() + " DoBlit: " + "_Mode " + std::to_string(mode) +
                                " is outside 0..3");
    // Calls the base version by name to avoid re-entering this override, and replaces the caller's
    // pass index with the computed one.
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_22_3_aeDisplaceMap);

}  // namespace ET
