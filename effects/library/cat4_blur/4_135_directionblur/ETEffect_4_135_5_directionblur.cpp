/*
 * Repeats one shader pass, set to a single angle, through a chain of temporaries and finishes in
 * the output. StepsFor plans the chain as plain numbers, and DoBlit walks it, passing each result
 * on through the material's input slot. That slot and the blur size are shared state, rewritten on
 * the way and put back at the end. Expand sizes the canvas separately, from the blur size
 * parameter.
 */
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_5_directionblur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_135_directionblur/ETOrientedDirectionBlur.h"

namespace ET {

std::string ETEffect_4_135_5_directionblur::GetEffectDescription() {
    return "<4_135_5>[新方向模糊-基于双重模糊的流程+定向偏移UV的方框模糊-撑大]";
}

std::int32_t ETEffect_4_135_5_directionblur::GetVersion() { return 20230111; }

ETEffectParamList ETEffect_4_135_5_directionblur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Angle", ETParamType::Double, "45", "模糊方向0～360", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.0", "模糊强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlurSize", ETParamType::Int, "7", "模糊半径", CreateSliderStyle(0, 9));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "7", "迭代次数", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_Scale", ETParamType::Int, "9", "下采样比例", CreateSliderStyle(1, 10));
    return list;
}

// Plans ceil(0.7 x h) steps whose blur size climbs from 0.6a towards a. With a 7, h 7 and g 9
// there are five, with blur sizes 4, 4, 5, 6 and 7; they run at full size, then 1/3, 1/5 and 1/6
// of it, then full size again. An h of 0 or less gives an empty plan.
std::vector<ETEffect_4_135_5_directionblur::Step> ETEffect_4_135_5_directionblur::StepsFor(std::int32_t a,
                                                                                          std::int32_t h,
                                                                                          std::int32_t g,
                                                                                          std::int32_t w,
                                                                                          std::int32_t hgt) {
    std::vector<Step> steps;
    const auto r = static_cast<std::int32_t>(std::ceil(static_cast<double>(h) * 0.7));
    if (r < 1) return steps;
    // An h of 2 makes two steps, and h - 2 would divide by zero below. An h of 1 never gets that
    // far, as its single step is the last.
    const std::int32_t hPrime = h == 2 ? 3 : h;
    std::int32_t cw = w, ch = hgt;
    for (std::int32_t i = 0; i < r; ++i) {
        const double grow = r == 1 ? 0.0 : (0.4 * a / static_cast<double>(r - 1)) * i;
        Step step;
        step.blurSize = static_cast<std::int32_t>(0.6 * a + grow);
        const bool last = i == r - 1;
        step.width = last ? w : cw;
        step.height = last ? hgt : ch;
        steps.push_back(step);
        if (last) break;
        const auto d = static_cast<std::int32_t>(
            std::ceil(static_cast<double>(g - 1) / static_cast<double>(hPrime - 2) * (i + 1) + 1.0));
        // A divisor below 1 (a _Scale below 1) keeps the output's size; a size never drops below
        // one pixel.
        const std::int32_t divisor = std::max(1, d);
        cw = std::max(1, w / divisor);
        ch = std::max(1, hgt / divisor);
    }
    return steps;
}

ETRenderStatus ETEffect_4_135_5_directionblur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const double intensity = GetMatFloat(F::P_Intensity);
    const std::int32_t a = GetMatInteger(F::P_BlurSize);
    const std::int32_t g = GetMatInteger(F::P_Scale);
    const std::int32_t h = GetMatInteger(F::P_Iterations);
    // The negated form also sends a NaN intensity to this plain draw of the input.
    if (!(a > 0 && intensity > 0)) return DoBlitByShaderID(F::P_InputTex, output, ext);
    SetupMatrixValue(F::S_Rotation, F::P_Rotation,
                     oriented_direction_blur::RotationAboutViewAxis(GetMatFloat(F::P_Angle)));

    const std::vector<Step> steps = StepsFor(a, h, g, output->width(), output->height());
    if (steps.empty()) return ETRenderStatus::UnRender;

    const TexturePtr source = GetMatTexture(F::P_InputTex);
    RenderTexturePtr previous;
    ETRenderStatus status = ETRenderStatus::Rendered;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
        SetupIntegerValue(F::S_BlurSize, F::P_BlurSize, step.blurSize);
        // A blur size of 4 gives 1/9, and a size truncated to 0 gives 1.
        SetupDoubleValue(F::S_BlurCore, F::P_BlurCore, 1.0 / (2.0 * step.blurSize + 1.0));
        if (i + 1 == steps.size()) {
            status = ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
            break;
        }
        const RenderTexturePtr target = GetTemporary(step.width, step.height);
        ETEffect::DoBlit(rfi, nrfi, target, 1, ext);
        // The older temporary was the input of the draw just made, so it is released only
        // afterwards; at most two are held at once.
        if (previous) ReleaseTemporary(previous);
        SetMatTexture(F::P_InputTex, target);
        previous = target;
    }
    if (previous) ReleaseTemporary(previous);
    // The caller's values stay in place for the next draw: its input (never a released
    // temporary) and its blur size (the steps overwrite it).
    SetMatTexture(F::P_InputTex, source);
    SetupIntegerValue(F::S_BlurSize, F::P_BlurSize, a);
    return status;
}

orvik::Vector2Int ETEffect_4_135_5_directionblur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const auto a = static_cast<float>(FindParam<std::int32_t>(ETShaderFactory::S_BlurSize, nrfi));
    // A blur size of 9 gives 1.8, so a side of 101 becomes 182; a size of 0 gives 1.
    const float ratio = a / 9.0f * 0.8f + 1.0f;
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, ratio);
}

// Returns one real root of ax^3 + bx^2 + cx + d; a must not be zero. Putting x = t - b/(3a) leaves
// t^3 + pt + q, and the sign of delta picks the case. For 1, -6, 11, -6, p is -1, q is 0 and t is
// 1, so the result is 3.
double ETEffect_4_135_5_directionblur::shengjinFormula(double a, double b, double c, double d) {
    // std::pow returns NaN for a negative base with a fractional exponent, so the sign is taken
    // out first.
    const auto cbrtReal = [](double x) { return x < 0 ? -std::pow(-x, 1.0 / 3.0) : std::pow(x, 1.0 / 3.0); };
    const double p = (3.0 * a * c - b * b) / (3.0 * a * a);
    const double q = (27.0 * a * a * d + 2.0 * b * b * b - 9.0 * a * b * c) / (27.0 * a * a * a);
    const double delta = p * p * p / 27.0 + q * q / 4.0;
    double t = 0.0;
    if (delta > 0) {
        const double root = std::sqrt(delta);
        t = cbrtReal(-q / 2.0 + root) + cbrtReal(-q / 2.0 - root);
    } else if (delta < 0) {
        // A negative delta forces p below zero, so both square roots are real and the divisor is
        // not zero.
        t = 2.0 * std::sqrt(-p / 3.0) * std::cos(std::acos(-q / (2.0 * std::sqrt(-p * p * p / 27.0))) / 3.0);
    } else {
        t = -2.0 * cbrtReal(q / 2.0);
    }
    return t - b / (3.0 * a);
}

ET_REGISTER_EFFECT(ETEffect_4_135_5_directionblur);

}  // namespace ET
