/*
 * Draws a split blur in three stages whose motion follows the keyframed speed. DoBlit adds the
 * speed accumulated up to the frame to the phase and hands the result to the shader as
 * "_Evolution", then draws a map with pass 1, blurs it with the child effect 4_6_8 and renders the
 * output with pass 3, which reads the blurred map. The accumulated speeds are cached in the effect
 * object between frames, keyed by the speed values. The stages must run in this order, since each
 * one reads the target of the one before.
 */
#include "effects/library/cat4_blur/4_21_splitBlur/ETEffect_4_21_0_splitBlur.h"

#include <numbers>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_4_21_0_splitBlur::GetEffectDescription() { return "<4_21_0>[交叉模糊][AE_SplitBlur]"; }
std::int32_t ETEffect_4_21_0_splitBlur::GetVersion() { return 20231031; }

ETEffectParamList ETEffect_4_21_0_splitBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.1", "强度", CreateSliderStyle(0, 0.5));
    AddParamDesc(list, "_Amount", ETParamType::Int, "1", "数量", CreateSliderStyle(1, 16));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "运动样式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"线性", "0"}, {"三角", "1"}, {"正弦", "2"}}));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0.0", "平滑度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.0", "扭曲", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"镜像", "0"}, {"平铺", "1"}, {"无", "2"}}));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.0", "模糊程度", CreateSliderStyle(0, 100));
    return list;
}

void ETEffect_4_21_0_splitBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The angle is reversed and turned by a quarter: 0 degrees becomes pi / 2, 90 becomes 0 and
    // 180 becomes -pi / 2. Other keys, including the "_Evolution" value that DoBlit sends through
    // here, go on unchanged.
    if (key == "_Angle") {
        ETEffect::SetupDoubleValue(key, shaderID, value * (-std::numbers::pi) / 180.0 + std::numbers::pi / 2.0);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// Returns the speed by frame number. ComputeOneFrameDisplacement uses this map both as the data to
// add up and as the key that tells whether its cache still applies.
std::map<std::int64_t, double> ETEffect_4_21_0_splitBlur::GetValue() const {
    return FindParamAllKeyFrameValues<double>("_Speed");
}

// Returns the running sum of speed times frame duration up to and including frame nrfi. It is a
// sum and not speed * time because the speed may change: with a step of 0.5 and speeds 2 and 4,
// frame 0 gets 1 and frame 1 gets 3.
double ETEffect_4_21_0_splitBlur::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    std::map<std::int64_t, double> speeds = GetValue();
    const bool same = speeds == cacheOneFrameSpeed;  // same (frame, value) pairs in the same order
    if (!same || cacheOneFrameDisplacement.find(nrfi) == cacheOneFrameDisplacement.end()) {
        cacheOneFrameSpeed = std::move(speeds);
        const double step = tpf();
        double sum = 0.0;
        for (std::int64_t f = 0; f < TotalFrame(); ++f) {
            auto it = cacheOneFrameSpeed.find(f);
            if (it == cacheOneFrameSpeed.end()) break;  // frames from here on have no displacement
            sum = sum + it->second * step;
            cacheOneFrameDisplacement[f] = sum;
        }
        // Counts the passes through the summing loop; a frame answered from the cache leaves it
        // unchanged.
        ++rebuildCount;
    }
    auto found = cacheOneFrameDisplacement.find(nrfi);
    if (found == cacheOneFrameDisplacement.end() || nrfi < 0 || nrfi >= TotalFrame()) {
        ETDebug::Exception([&] {
            return "<4_21_0> 交叉模糊：帧 " + std::to_string(nrfi) + " 不在片段的帧范围内 (0 到 " +
                   std::to_string(TotalFrame() - 1) + ")，或该帧没有 _Speed 值";
        });
    }
    return found->second;
}

std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_4_21_0_splitBlur::BlurEffect() {
    // The cast yields null when the cached child is of another class, which DoBlit checks before
    // using it.
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

ETRenderStatus ETEffect_4_21_0_splitBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_21_0> 交叉模糊：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<4_21_0> 交叉模糊：没有输出纹理"); });
    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    const float phase = static_cast<float>(FindParam<double>("_Phase", nrfi));

    // Set before the first draw so that the passes below work with this frame's value.
    SetupDoubleValue("_Evolution", F::P_Evolution, ComputeOneFrameDisplacement(nrfi) + phase);

    const RenderTextureFormat mapFormat =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    const RenderTexturePtr a = GetTemporary(w, h, 0, mapFormat);
    // The base class is named explicitly because a plain DoBlit call would enter this override
    // again.
    ETEffect::DoBlit(rfi, nrfi, a, 1, ext);

    const RenderTexturePtr b = GetTemporary(w, h, 0, mapFormat);
    auto blur = BlurEffect();
    ETDebug::Assert(blur != nullptr, [] { return std::string("<4_21_0> 交叉模糊：子效果 4_6_8 不是 Dual Kawase 模糊"); });
    // The blur reads the map in a and writes to b, so source and target stay separate textures of
    // the same size and format.
    blur->SetupParams(a, GetMatFloat(F::P_BlurSize), 0);
    blur->DoBlit(rfi, nrfi, b, 0, ext);

    // The blurred map goes into the second input slot before pass 3 runs. Both temporaries are
    // released only after that draw, because it still samples b.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, b, "");
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_21_0_splitBlur);

}  // namespace ET
