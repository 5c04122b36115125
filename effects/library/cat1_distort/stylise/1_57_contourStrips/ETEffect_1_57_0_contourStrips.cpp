/*
 * Turns a blurred copy of the picture into moving colour bands in two stages: a cached blur child
 * fills a temporary, then this effect's own pass reads it beside the sharp picture. InitEffect
 * connects the speed helper to its keyframes, and DoBlit relies on that to work out the band
 * offset for each frame. The blur has to finish before the pass is drawn, and the temporary is
 * held until the pass is done.
 */
#include "effects/library/cat1_distort/stylise/1_57_contourStrips/ETEffect_1_57_0_contourStrips.h"

#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_57_0_contourStrips::GetEffectDescription() { return "<1_57_0>[轮廓条]"; }
std::int32_t ETEffect_1_57_0_contourStrips::GetVersion() { return 20240624; }

ETEffectParamList ETEffect_1_57_0_contourStrips::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1, 0.6, 0.2, 1", "开始色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0.66, 0.2, 0.6, 1", "结束色");
    // The measure, 0 to 1, is multiplied by this and floored to give the band: 0.37 x 10 = 3.7 is
    // band 3, coloured 3 / 10 of the way from "_Color1" to "_Color2" at angle 0.
    AddParamDesc(list, "_Amount", ETParamType::Double, "10", "数量", CreateSliderStyle(0.5, 200));
    AddParamDesc(list, "_Height", ETParamType::Double, "1.0", "高度", CreateSliderStyle(0, 15));
    // Shifts the colour ramp and leaves the band shapes alone: angle / 360 is added to the ramp
    // position and wrapped, so 180 moves band 3 of 10 from 0.3 to 0.8.
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ColorA", ETParamType::Color, "1, 1, 1, 1", "高光色");
    AddParamDesc(list, "_ColorB", ETParamType::Color, "0.13, 0.2, 0.33, 1", "阴影色");
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "光线角度", CreateSliderStyle(-360, 360));
    // Bevel width in units of the measure; as a share of one band it is depth x amount, 0.005 x 10
    // = 0.05 at the defaults.
    AddParamDesc(list, "_Depth", ETParamType::Double, "0.005", "厚度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "通道",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"亮度", "0"}, {"Alpha", "1"}, {"色相", "2"}}));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "10.0", "模糊", CreateSliderStyle(0, 100));
    return list;
}

void ETEffect_1_57_0_contourStrips::InitEffect() {
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_1_57_0_contourStrips::BlurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

orvik::Vector2Int ETEffect_1_57_0_contourStrips::Expand(std::int64_t /*nrfi*/,
                                                        const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Based on the layer's own size, so growth accumulated by other effects does not count: a 1080
    // x 1920 layer gives 2160 x 3840 even when the accumulated size is 2000 x 2000.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ETRenderStatus ETEffect_1_57_0_contourStrips::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Summing speed x frame time, rather than multiplying the current speed by the time, keeps the
    // bands from jumping when "_Speed" is keyframed. Speed 3 at 25 fps gives d = 6 at frame 50;
    // with phase 1.5, "_Evolution" is 7.5 x 0.1 = 0.75, three quarters of a band.
    const double d = _speedHelper.GetParam(nrfi, tpf());
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, (d + static_cast<double>(GetMatFloat(F::P_Phase))) * 0.1);

    const TexturePtr in = GetMatTexture(F::P_InputTex);
    const auto blur = BlurEffect();
    // Checked before the temporary is taken, so a failure here leaves nothing to give back.
    ETDebug::Assert(blur != nullptr, [] { return std::string("<1_57_0> 轮廓条：子效果 4_6_8 类型不对"); });
    const RenderTexturePtr blurred = GetTemporary(output->width(), output->height());
    try {
        blur->SetupParams(in, static_cast<double>(GetMatFloat(F::P_BlurSize)), 0);
        blur->DoBlit(rfi, nrfi, blurred, 0, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
        // The bands and their bevels follow this blurred copy, while the output's alpha comes from
        // the sharp "_InputTex", so blurring does not soften the picture's outline.
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    } catch (...) {
        ReleaseTemporary(blurred);
        throw;
    }
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_57_0_contourStrips);

}  // namespace ET
