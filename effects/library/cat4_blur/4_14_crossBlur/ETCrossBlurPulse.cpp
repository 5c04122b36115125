/*
 * Turns keyframed speed, phase and mode into one pulse value per frame and wraps each render of
 * the two keys. The setters keep four values on the effect because they are needed on the CPU, for
 * the pulse and the work size, and hand the rest to the base. BeginFrame must run first: it reads
 * the textures and strengths before a key overwrites those slots, and gets k through
 * ComputeOneFrame and PulseFactor. The displacement table persists in _pulse between frames, so it
 * is not summed again for each one. FinishFrame ends the render and returns both work textures.
 */
#include "effects/library/cat4_blur/4_14_crossBlur/ETCrossBlurPulse.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::cross_blur {

ETEffectParamList Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "0", "水平模糊", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "0", "垂直模糊", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "柔和度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", ETEffect::CreateSliderStyle(0, 16));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.2", "发光强度", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.4", "发光阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "50", "发光半径", ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "反相");
    // The values are what PulseFactor tests: 0 runs the pulse once and then holds its end value,
    // nonzero repeats it.
    ETEffect::AddParamDesc(list, "_ModeA", ETParamType::Int, "1", "动画模式",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"一次", "0"}, {"连续", "1"}}));
    ETEffect::AddParamDesc(list, "_Ratio", ETParamType::Double, "0.5", "下采样", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "1", "性能优化",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"}, {"优化", "1"}}));
    return list;
}

float PulseFactor(const std::string& effectKey, double phase, const SpeedTable& speeds, std::int32_t modeLoop,
                  std::int32_t type, std::int64_t nrfi, std::int64_t totalFrames, double tpf, PulseCache& cache) {
    double sum = 0.0;
    for (const auto& [frame, speed] : speeds) sum += speed;
    double t = 0.0;
    bool clamp = false;
    // Without any speed the phase alone drives the pulse, at 4 per unit instead of 2. Phase 0.3125
    // gives t = 1.25: looped, r = 1250 and g = 0.25, so k is 0.25, or 0.75 for type 1; played
    // once, t is past 1 and k is 0, or 1 for type 1.
    if (sum == 0.0) {
        t = 4.0 * phase;
        if (modeLoop != 0) {
            t = std::fmod(t, 2.0);
        } else {
            clamp = true;
        }
    } else {
        // Frame totalFrames itself is valid: the table has totalFrames + 1 entries, the last built
        // from the speed of frame totalFrames - 1.
        if (nrfi < 0 || nrfi > totalFrames) {
            ETDebug::Exception([&] {
                return "<" + effectKey + "> 十字模糊：帧 " + std::to_string(nrfi) + " 不在片段 0.." +
                       std::to_string(totalFrames) + " 内";
            });
        }
        // Equal speeds alone are not enough: a clip that became longer can ask for a frame the
        // stored table does not reach.
        if (!(speeds == cache.speed && cache.displacement.count(nrfi) != 0)) {
            cache.speed = speeds;
            cache.displacement.clear();
            ++cache.rebuilds;
            cache.displacement[0] = 0.0;
            for (std::int64_t i = 1; i <= totalFrames; ++i) {
                const auto found = speeds.find(i - 1);
                if (found == speeds.end()) {
                    // Both maps are emptied before the error, otherwise the next call would find
                    // matching speeds and accept the half-built table for its early frames.
                    cache.displacement.clear();
                    cache.speed.clear();
                    ETDebug::Exception([&] {
                        return "<" + effectKey + "> 十字模糊：_Speed 缺少帧 " + std::to_string(i - 1) + " 的值";
                    });
                }
                // Each step uses the speed of the frame before it. Speeds 1 and 2 with tpf 0.5
                // give displacements 0, 0.5 and 1.5.
                cache.displacement[i] = cache.displacement[i - 1] + found->second * tpf;
            }
        }
        t = 2.0 * phase + cache.displacement.at(nrfi);
        clamp = modeLoop == 0;
    }
    // The test is strict, yet t = 1 gives the same result through the wave below: r = 1000, g = 0,
    // so 0, or 1 for type 1. The pulse therefore reaches its held value without a jump.
    if (clamp && t > 1.0) return type == 1 ? 1.0f : 0.0f;
    // Working in whole thousandths makes the wrap at 2000 exact and leaves no gap between the 999
    // and 1000 branches.
    std::int64_t r = static_cast<std::int64_t>(std::trunc(t * 1000.0));
    r = r % 2000;
    if (r <= 999) {
        const float f = static_cast<float>(static_cast<double>(r) / 1000.0);
        return type == 1 ? f : 1.0f - f;
    }
    const float g = static_cast<float>(static_cast<double>(r - 1000) / 1000.0);
    return type == 1 ? 1.0f - g : g;
}

// The fraction is dropped, not rounded: side 101 at ratio 0.5 gives 50.
std::int32_t ScaledSide(float ratio, std::int32_t side) {
    // A ratio small enough to give a zero side works on one pixel rather than an empty target.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(static_cast<float>(side) * ratio));
}

}  // namespace ET::cross_blur

namespace ET {

using F = ETShaderFactory;

void ETCrossBlurBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_ModeA) {
        _modeLoop = value;
    } else if (shaderID == F::P_Type) {
        _type = value;
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

// The keys also call this while drawing, to store their scaled strengths; those IDs match neither
// branch and so go to the base.
void ETCrossBlurBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Ratio) {
        _ratio = static_cast<float>(value);
    } else if (shaderID == F::P_Feather) {
        _feather = static_cast<float>(value);
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

cross_blur::SpeedTable ETCrossBlurBase::GetValue() const { return GetAllKeyFramesByParam<double>("_Speed"); }

// Phase is sampled at this frame only, while the speeds of the whole clip are passed because
// displacement sums over the earlier frames.
float ETCrossBlurBase::ComputeOneFrame(std::int64_t nrfi) {
    const double phase = FindParam<double>("_Phase", nrfi);
    return cross_blur::PulseFactor(EffectName(), phase, GetValue(), _modeLoop, _type, nrfi, TotalFrame(), tpf(), _pulse);
}


ETCrossBlurBase::FrameStart ETCrossBlurBase::BeginFrame(std::int64_t nrfi, const RenderTexturePtr& output) {
    FrameStart start;
    start.input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(start.input != nullptr, [&] { return "<" + EffectName() + "> 十字模糊：没有输入纹理 _InputTex"; });
    ETDebug::Assert(output != nullptr, [&] { return "<" + EffectName() + "> 十字模糊：没有输出纹理"; });
    start.h = GetMatFloat(F::P_IntensityHorizontal);
    start.v = GetMatFloat(F::P_IntensityVertical);
    start.k = ComputeOneFrame(nrfi);
    return start;
}

ETRenderStatus ETCrossBlurBase::FinishFrame(const RenderTexturePtr& current, const RenderTexturePtr& spare,
                                            const RenderTexturePtr& output) {
    // spare holds nothing that is still needed and can go at once, but current must stay held
    // until the copy has read it.
    ReleaseTemporary(spare);
    Blit(current, output);
    ReleaseTemporary(current);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
