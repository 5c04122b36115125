/*
 * Draws effect 3_48_0 in three steps: the tinted picture into one temporary, the greyed base into
 * another, and a blend of the two into the output. The two passes belong to this effect's own
 * shader, and the blend is a cached child effect, 2_999_0, which picks the mode. The parameters
 * stored by the base ETEffect feed both passes, while "_BlendMode" is read back here and handed to
 * the child.
 */
#include "effects/library/cat3_colour/3_48_ColorizePro/ETEffect_3_48_0_ColorizePro.h"

#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_3_48_0_ColorizePro::GetEffectDescription() { return "<3_48_0>[彩色混合]"; }
std::int32_t ETEffect_3_48_0_ColorizePro::GetVersion() { return 20221024; }

ETEffectParamList ETEffect_3_48_0_ColorizePro::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Shadow", ETParamType::Color, "1.0, 0.2667, 0.2667, 1.0", "阴影");
    AddParamDesc(list, "_Midtone", ETParamType::Color, "0.9569, 0.7059, 0.2745, 1.0", "中间调");
    AddParamDesc(list, "_Highlight", ETParamType::Color, "0.9804, 0.9137, 0.3961, 1.0", "高光");
    AddParamDesc(list, "_Luma", ETParamType::Double, "1.0", "辉度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Degree", ETParamType::Double, "1.5", "混合程度", CreateSliderStyle(0, 2));
    // An integer used as a switch: at 0 the base layer is the plain input and "_Strength" has no
    // effect.
    AddParamDesc(list, "_Threshold", ETParamType::Int, "1", "图层阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow_S", ETParamType::Double, "0.4", "阴影", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Highlight_S", ETParamType::Double, "0.7", "高光", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.5", "羽化", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1.0", "亮度", CreateSliderStyle(1, 3));
    // The second string of each pair is the number that DoBlit passes on to 2_999_0, so a new
    // entry must use a mode number that effect knows.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"},
                                                                                  {"相加", "20"},
                                                                                  {"叠加", "30"},
                                                                                  {"正片叠底", "11"},
                                                                                  {"柔光", "31"},
                                                                                  {"强光", "32"},
                                                                                  {"亮光", "34"},
                                                                                  {"颜色加深", "13"}}));
    AddParamDesc(list, "_Strength", ETParamType::Double, "1.0", "混合程度", CreateSliderStyle(0, 1));
    return list;
}

// Creates the child on the first call and finds it again under the same name later. The cast
// yields null if the effect created for that key is of another class.
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_3_48_0_ColorizePro::m_blendEffect() {
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
}

ETRenderStatus ETEffect_3_48_0_ColorizePro::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const RenderTexturePtr tint = GetTemporary(output->width(), output->height());
    const RenderTexturePtr base = GetTemporary(output->width(), output->height());
    // The calls name the base class because a plain DoBlit would enter this override again and
    // never end.
    ETEffect::DoBlit(rfi, nrfi, tint, 0, ext);
    ETEffect::DoBlit(rfi, nrfi, base, 1, ext);
    const auto blend = m_blendEffect();
    // The opacity is a fixed 1.0 since "_Opacity" is already in the tint's alpha; passing it here
    // would apply it twice, 0.6 acting as 0.36.
    blend->SetupParams(GetMatInteger(F::P_BlendMode), 1, tint, base, 1.0);
    const ETRenderStatus status = blend->DoBlit(rfi, nrfi, output, passIndex, ext);
    // Released only after the blend has drawn, as it reads both textures. The status is kept in a
    // variable so that the releases run whatever the result is.
    ReleaseTemporary(tint);
    ReleaseTemporary(base);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_48_0_ColorizePro);

}  // namespace ET
