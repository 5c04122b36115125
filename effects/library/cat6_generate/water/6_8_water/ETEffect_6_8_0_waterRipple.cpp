#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_0_waterRipple.h"

#include <algorithm>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_6_8_0_waterRipple::GetEffectDescription() { return "<6_8_0>[水纹系列]"; }
std::int32_t ETEffect_6_8_0_waterRipple::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_0_waterRipple::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_ColorA", ETParamType::Color, "(1, 1, 1, 1)", "颜色A");
    AddParamDesc(list, "_ColorB", ETParamType::Color, "(0, 0, 0, 1)", "颜色B");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相");
    AddParamDesc(list, "_TileSize", ETParamType::Double, "1.0", "噪波大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1.0,1.0,0,0", "拉伸");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "整体亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0.4", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "2.0", "单细胞密集度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_6_8_0_waterRipple::RemoveParameter(ETEffectParamList* entities, const std::string& key) {
    if (!entities) return;
    const auto last = std::find_if(entities->rbegin(), entities->rend(),
                                   [&](const ETEffectParamEntityPtr& e) { return e && e->paramKey == key; });
    if (last != entities->rend()) entities->erase(std::next(last).base());
}

std::map<std::int64_t, double> ETEffect_6_8_0_waterRipple::GetValue() const {
    return FindParamAllKeyFrameValues<double>("_Speed");
}

double ETEffect_6_8_0_waterRipple::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    const std::map<std::int64_t, double> speeds = GetValue();
    const float phase = GetMatFloat(F::P_Phase);
    return _speedTable.ComputeOneFrameDisplacement(speeds, nrfi, TotalFrame(), tpf(), EffectName()) + phase;
}

ETRenderStatus ETEffect_6_8_0_waterRipple::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

void ETEffect_6_8_0_waterRipple::SetupEvolution(std::int64_t nrfi) {
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, ComputeOneFrameDisplacement(nrfi));
}

ETRenderStatus ETEffect_6_8_0_waterRipple::DrawFullSize(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, const ExtProducer& ext) {
    SetupEvolution(nrfi);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ETRenderStatus ETEffect_6_8_0_waterRipple::DrawReduced(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t w, std::int32_t h,
                                                      std::int32_t pass, const ExtProducer& ext) {
    SetupEvolution(nrfi);
    // A factor of 0 (the slider's minimum) still draws one pixel rather than an empty texture.
    const RenderTexturePtr small = GetTemporary(std::max(w, 1), std::max(h, 1), 0,
                                                orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1,
                                                false);
    ETEffect::DoBlit(rfi, nrfi, small, pass, ext);
    Blit(small, output);
    ReleaseTemporary(small);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
