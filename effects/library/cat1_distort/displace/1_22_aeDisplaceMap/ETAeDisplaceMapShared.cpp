/*
 * Builds the schemas, setter calls and pass choice that the layered displacement maps have in
 * common. Schema functions append rows to a list in call order, so each version starts from the
 * four basic rows and adds its own after them. For the by-channel class, SetupParams stores the
 * values in the material, and DoBlit later reads the map's format back from it and asks the
 * virtual PassFor for a pass number. Subclasses therefore differ just in how they turn format and
 * mode into that number.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapShared.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
using ETAeDisplaceItems = std::vector<std::pair<std::string, std::string>>;
}  // namespace

ETEffectParamList ETAeDisplaceMapRows() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    ETEffect::AddParamDesc(list, "_InputTexTransform", ETParamType::UrlInput, "", "输入变形图");
    ETEffect::AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "5", "变形影响系数水平(0~1)",
                           ETEffect::CreateSliderStyle(-1000, 1000));
    ETEffect::AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "5", "变形影响系数竖直(0~1)",
                           ETEffect::CreateSliderStyle(-1000, 1000));
    return list;
}

// The same number means different things in the two lists: 0 is "镜像" among three items but "拉伸"
// among four, and "无拼贴" is 2 in one and 3 in the other. A stored _Style can't be carried from one
// list to the other unchanged.
void ETAeDisplaceMapAddStyle(ETEffectParamList& list, bool fourItems) {
    ETEffect::AddParamDesc(
        list, "_Style", ETParamType::Int, "0", "拼贴方式",
        ETEffect::CreateListStyle(fourItems ? ETAeDisplaceItems{{"拉伸", "0"}, {"正常", "1"}, {"镜像", "2"}, {"无拼贴", "3"}}
                                            : ETAeDisplaceItems{{"镜像", "0"}, {"正常", "1"}, {"无拼贴", "2"}}));
}

void ETAeDisplaceMapAddMode(ETEffectParamList& list, const char* defaultText) {
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, defaultText, "模式",
                           ETEffect::CreateListStyle(ETAeDisplaceItems{{"R", "0"}, {"G", "1"}, {"B", "2"}, {"正常", "3"}}));
}

// Goes through the effect reference, so the values land in that effect's own material. DoBlit
// depends on the map stored here when it tests the format.
void ETAeDisplaceMapSetupMaps(ETEffect& effect, const ETEffect::TexturePtr& input, const ETEffect::TexturePtr& map,
                              double intensityHorizontal, double intensityVertical) {
    using F = ETShaderFactory;
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    effect.SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, map, "");
    effect.SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal, intensityHorizontal);
    effect.SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical, intensityVertical);
}

bool ETAeDisplaceMapIsSingleChannel(ETEffect& effect) {
    // The cast yields null both for an absent map and for a texture that is not a render texture,
    // so the single null test below covers both cases before format() is called.
    const auto map =
        std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(effect.GetMatTexture(ETShaderFactory::P_InputTexTransform));
    return map && map->format() == orvik::gpu::RenderTextureFormat::R8;
}

ETEffectParamList ETAeDisplaceMapByChannelRows(const char* defaultMode) {
    ETEffectParamList list = ETAeDisplaceMapRows();
    ETAeDisplaceMapAddStyle(list, true);
    ETAeDisplaceMapAddMode(list, defaultMode);
    return list;
}

void ETAeDisplaceMapByChannel::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform,
                                           double _IntensityHorizontal, double _IntensityVertical,
                                           std::int32_t _Style, std::int32_t _Mode) {
    using F = ETShaderFactory;
    ETAeDisplaceMapSetupMaps(*this, _InputTex, _InputTexTransform, _IntensityHorizontal, _IntensityVertical);
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
}

ETRenderStatus ETAeDisplaceMapByChannel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass is settled before drawing starts, so a PassFor that throws leaves the output
    // untouched by this call.
    const std::int32_t pass = PassFor(ETAeDisplaceMapIsSingleChannel(*this));
    // The qualified name calls the base drawing directly; an unqualified call would dispatch back
    // to this override and recurse.
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

std::int32_t ETAeDisplaceMapSinglePass::PassFor(bool singleChannelMap) { return singleChannelMap ? 1 : 0; }

// Passes 0..3 serve ordinary maps and 4..7 serve R8 maps. Mode 2 gives 2 for an ordinary map and 6
// for an R8 one.
std::int32_t ETAeDisplaceMapPassPerMode::PassFor(bool singleChannelMap) {
    // A mode outside the list would draw another map format's pass, or every pass.
    const std::int32_t mode = ETCheckedPassChoice(*this, "_Mode", GetMatInteger(ETShaderFactory::P_Mode), 0, 3);
    return mode + (singleChannelMap ? 4 : 0);
}

// Both variants share the schema and differ in the default _Mode: "0" (R) here and "3" ("正常") in
// the next.
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_22_2_aeDisplaceMap, "<1_22_2>[AE][置换图]", 20230723,
                         ETAeDisplaceMapByChannelRows("0"));
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_22_3_aeDisplaceMap, "<1_22_3>[AE][置换图]", 20230723,
                         ETAeDisplaceMapByChannelRows("3"));

}  // namespace ET
