/*
 * Adds a tiling choice to the displacement on an enlarged canvas. ExpandResourceLayer derives the
 * canvas size from the strength, while DoBlit refreshes the layer zone and then draws. Both read
 * state for the frame nrfi.
 */
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_2_displaceMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/DisplaceMapCanvas.h"

namespace ET {

std::string ETEffect_1_20_2_displaceMap::GetEffectDescription() { return "<1_20_2>[置换图][1_20_1][拼贴]"; }
std::int32_t ETEffect_1_20_2_displaceMap::GetVersion() { return 20230719; }

ETEffectParamList ETEffect_1_20_2_displaceMap::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "输入变形图");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 1));
    // The list keeps its values as text, but the parameter is an Int: "2" in the list is style 2
    // in SetupParams, which leaves the area outside the picture transparent.
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(
                     std::vector<std::pair<std::string, std::string>>{{"镜像", "0"}, {"平铺", "1"}, {"无拼贴", "2"}}));
    return list;
}

void ETEffect_1_20_2_displaceMap::SetupParams(const TexturePtr& input, const TexturePtr& inputTransform,
                                              double intensity, std::int32_t style) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, inputTransform, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Style, F::P_Style, style);
}

ETRenderStatus ETEffect_1_20_2_displaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    // Must come before the draw, which reads the zone and rotation from the material; otherwise
    // values left there earlier would be used.
    prepareEffectZoneInfo(nrfi);
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_1_20_2_displaceMap::ExpandResourceLayer(std::int64_t nrfi,
                                                                   const Modrel::MdExpandSizeEntity& sizeEntity,
                                                                   bool /*isFill*/) {
    // The qualified call reaches the adapter's version; an unqualified one would call this
    // override again without end. The fixed true is why isFill has no effect.
    const orvik::Vector2Int base = ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, true);
    // The lambda runs just when the conditions hold no entry for this key, so an entry of 0 still
    // wins over a larger _Intensity.
    const double strength = DisplaceMapCanvasStrength(sizeEntity, EffectName(), ETShaderFactory::P_Intensity, [&] {
        return FindParam<double>(ETShaderFactory::S_Intensity, nrfi);
    });
    // With strength 0.5 and an original size of 100x50 the factor is 1.25, giving 125 x 62.5 and
    // so 125x63.
    return DisplaceMapCanvasSize(sizeEntity, base, strength);
}

ET_REGISTER_EFFECT(ETEffect_1_20_2_displaceMap);

}  // namespace ET
