/*
 * Draws a procedural line tunnel in pass 0 of its shader and, unless the blend mode is negative,
 * composites it over the input layer. The parameter table supplies the values that DoBlit reads
 * back by property id. DoBlit derives the time first, because the tunnel pass reads it, then picks
 * the direct or the blended path. On the blended path a temporary carries the tunnel from the
 * first draw to the second.
 */
#include "effects/library/cat1_distort/geometry/1_59_2DTunnel/ETEffect_1_59_0_2DTunnel.h"

#include <stdexcept>

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_1_59_0_2DTunnel::GetEffectDescription() { return "<1_59_0>[网格隧道]"; }
std::int32_t ETEffect_1_59_0_2DTunnel::GetVersion() { return 20240104; }

ETEffectParamList ETEffect_1_59_0_2DTunnel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Color1", ETParamType::Color, "0.0, 0.0, 0.0, 0.0", "背景色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0.0, 1.0, 1.0, 1.0", "颜色");
    AddParamDesc(list, "_Auto", ETParamType::Int, "1", "自动进度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "正弦", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Progress", ETParamType::Double, "1.0", "初始值", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.4", "速度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0.0, 0.0, 0.0, 0.0", "位置");
    AddParamDesc(list, "_Sharpen", ETParamType::Double, "2.5", "锐化", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Width", ETParamType::Double, "0.12", "宽度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Amount", ETParamType::Double, "5.0", "数量", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.25", "圆形", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Angle", ETParamType::Double, "1.2", "旋涡", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_PositionZ", ETParamType::Double, "0.0", "深度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Factor", ETParamType::Vector4, "4.0, 4.0, 0.0, 0.0", "因素");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "大小", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1.0, 1.0, 0.0, 0.0", "拉伸");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "2.0", "亮度", CreateSliderStyle(1, 3));
    // The second string of each pair is the value DoBlit receives. Only -1 takes the direct path;
    // the others are handed to the blend child unchanged, so they must be modes it knows.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"透明", "-1"}, {"正常", "0"}, {"正片叠底", "11"}, {"滤色", "22"}, {"相加", "20"},
                                  {"柔光", "31"}}));
    return list;
}

// The cast gives null both for a missing child and for one of another class, so either case ends
// in the exception rather than a null call in DoBlit.
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_1_59_0_2DTunnel::m_blendEffect() {
    auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0"));
    if (!blend) throw std::runtime_error("<1_59_0> 网格隧道：缓存的子效果 2_999_0 不是混合效果");
    return blend;
}

ETRenderStatus ETEffect_1_59_0_2DTunnel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    double t = static_cast<double>(GetMatFloat(F::P_Progress));
    // Only the exact value 1 adds elapsed time. At 25 fps, frame 50 with speed 0.4 and progress 1
    // gives 0.04 · 50 · 0.4 + 1 = 1.8.
    if (GetMatInteger(F::P_Auto) == 1)
        t = tpf() * static_cast<double>(nrfi) * static_cast<double>(GetMatFloat(F::P_Speed)) + t;
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, t);

    const std::int32_t m = GetMatInteger(F::P_BlendMode);
    const RenderTexturePtr temp = GetTemporary(output->width(), output->height());
    ETRenderStatus status = ETRenderStatus::Rendered;
    // Creating the child, casting it or drawing may throw, so the temporary is released on that
    // path too before the exception travels on.
    try {
        if (m < 0) {
            status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        } else {
            ETEffect::DoBlit(rfi, nrfi, temp, 0, ext);
            const auto blend = m_blendEffect();
            // The tunnel's alpha already contains "_Opacity", so the blend opacity stays 1.0.
            // Passing 0.5 again would leave a half-transparent tunnel at 0.25.
            blend->SetupParams(m, 1, temp, GetMatTexture(F::P_InputTex), 1.0);
            status = blend->DoBlit(rfi, nrfi, output, passIndex, ext);
        }
    } catch (...) {
        ReleaseTemporary(temp);
        throw;
    }
    // Released only after the blend has drawn, since the blend samples it as its top texture.
    ReleaseTemporary(temp);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_1_59_0_2DTunnel);

}  // namespace ET
