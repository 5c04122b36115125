#include "effects/library/cat4_blur/4_135_directionblur/ETOrientedDirectionBlur.h"

#include <algorithm>

#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurEngine.h"
#include "platform/math/Quaternion.h"

namespace ET {

orvik::Matrix4x4 oriented_direction_blur::RotationAboutViewAxis(double degrees) {
    return orvik::Matrix4x4::TRS(orvik::Vector3(0.0f, 0.0f, 0.0f),
                                 orvik::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(degrees)),
                                 orvik::Vector3(1.0f, 1.0f, 1.0f));
}

oriented_direction_blur::GaussSchedule oriented_direction_blur::GaussScheduleFor(std::int32_t iterations,
                                                                                 std::int32_t shorterSide) {
    GaussSchedule schedule;
    schedule.count = guass_blur::IterationCountSingle(iterations, shorterSide);
    schedule.k = guass_blur::StepFactorSingle(iterations, schedule.count, shorterSide, 1.0f);
    return schedule;
}

ETEffectParamList ETOrientedGaussDirectionBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Angle", ETParamType::Double, "45", "模糊方向0～360", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    return list;
}

ETOrientedGaussDirectionBlur::IterAndIntensity ETOrientedGaussDirectionBlur::GetIterAndIntensity(double value) {
    return ETEffect_4_0_3_guassBlur::GetIterAndIntensity(value);
}

void ETOrientedGaussDirectionBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != ETShaderFactory::P_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // The strength sets the pass count: held to ten times the slider's 200, as the Gaussian
    // blurs hold theirs.
    const IterAndIntensity mapped = GetIterAndIntensity(std::min(value, kLoopCapFactor * 200.0));
    ETEffect::SetupDoubleValue(key, shaderID, mapped.intensity);
    SetupIntegerValue(ETShaderFactory::S_Iterations, ETShaderFactory::P_Iterations, mapped.iterations);
}

ETRenderStatus ETOrientedGaussDirectionBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupMatrixValue(F::S_Rotation, F::P_Rotation,
                     oriented_direction_blur::RotationAboutViewAxis(GetMatFloat(F::P_Angle)));
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    const double intensity = GetMatFloat(F::P_Intensity);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    if (!(intensity > 0 && n > 0) || !source) return DoBlitByShaderID(F::P_InputTex, output, ext);

    const std::int32_t s = std::min(source->width(), source->height());
    const auto schedule = oriented_direction_blur::GaussScheduleFor(n, s);
    const std::int32_t count = schedule.count;
    const auto step = [&](std::int32_t j, const RenderTexturePtr& target) {
        SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation,
                         static_cast<double>(schedule.k * guass_blur::IntensityTimesIteration(intensity, j)));
        ETEffect::DoBlit(rfi, nrfi, target, 0, ext);
        SetMatTexture(F::P_InputTex, target);
    };

    RenderTexturePtr temporary;
    if (count >= 2) temporary = GetTemporary(source->width(), source->height());
    const std::int32_t even = count & ~1;
    for (std::int32_t j = 1; j < even; j += 2) {
        step(j, output);
        step(j + 1, temporary);
    }
    if (count % 2 != 0) step(even, output);
    else Blit(temporary, output);
    if (temporary) ReleaseTemporary(temporary);
    SetMatTexture(F::P_InputTex, source);  // never leave the output or a released temporary as the input
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETOrientedGaussDirectionBlur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double v = FindParam<double>(ETShaderFactory::S_Intensity, nrfi);
    const float ratio = static_cast<float>(v / 200.0) * 1.5f + 1.0f;
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, ratio);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_4_135_4_directionblur, "<4_135_4>[方向模糊 逻辑和4_135_6一样，只是高斯核为 5x5]", 20210318,
                         ETOrientedGaussDirectionBlur::GetParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_135_6_directionblur,
                         "<4_135_6>[新方向模糊-基于4_0_2的算法+定向偏移UV的高斯模糊-撑大]", 20230318,
                         ETOrientedGaussDirectionBlur::GetParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_135_7_directionblur,
                         "<4_135_7>[新方向模糊-基于4_0_7的算法+定向偏移UV的高斯模糊-撑大]", 20230318,
                         ETOrientedGaussDirectionBlur::GetParameters());

ET_EFFECT_SHADER_VARIANT(ETEffect_4_135_6_directionblur, "ETEffect_4_135_4_directionblur",
                         {"ORVIK_ORIENTED_GAUSS", "orvikOrientedGauss7"});
ET_EFFECT_SHADER_VARIANT(ETEffect_4_135_7_directionblur, "ETEffect_4_135_4_directionblur");

}  // namespace ET
