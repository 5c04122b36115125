/*
 * Blurs the input by alternating passes between the output and one temporary, then settles the
 * result in the output. The slider is converted when it is set, so DoBlit finds the iterations and
 * mapped intensity on the material; it works out the layer's rectangle and passes its shorter side
 * to DoBlitGaussBlur. That method records in lastBlurTarget_ which texture it wrote last, and
 * DoBlit reads this to choose the closing copy. Expand works apart from the draw, sizing the
 * canvas from the parameters.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_9_guassBlur.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

ETEffectParamList ETEffect_4_0_9_guassBlur::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.0", "模糊强度", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Style", ETParamType::Int, "2", "模糊方向",
                 CreateListStyle(Items{{"水平", "0"}, {"垂直", "1"}, {"水平和垂直", "2"}}));
    AddParamDesc(list, "_Repeat", ETParamType::Int, "0", "重复边缘像素", CreateListStyle(Items{{"关", "0"}, {"开", "1"}}));
    return list;
}

std::string ETEffect_4_0_9_guassBlur::GetEffectDescription() {
    return "<4_0_9>[基于4_0_3：模糊效果不变，增加“重复边缘像素”开关]";
}

std::int32_t ETEffect_4_0_9_guassBlur::GetVersion() { return 20240909; }

ETEffect_4_0_3_guassBlur::IterAndIntensity ETEffect_4_0_9_guassBlur::GetIterAndIntensity(double value) {
    return ETEffect_4_0_3_guassBlur::GetIterAndIntensity(value);
}

void ETEffect_4_0_9_guassBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != ETShaderFactory::P_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // The strength sets the pass count: held to ten times the slider's 200, as 4_0_3 holds it.
    const auto mapped = GetIterAndIntensity(std::min(value, kLoopCapFactor * 200.0));
    // The qualified call stores the value on this effect's material; an unqualified one would
    // re-enter this override and map the result again without end.
    ETEffect::SetupDoubleValue(key, shaderID, mapped.intensity);
    ETEffect::SetupIntegerValue(ETShaderFactory::S_Iterations, ETShaderFactory::P_Iterations, mapped.iterations);
}

void ETEffect_4_0_9_guassBlur::SetupParams(const TexturePtr& input, double intensity, std::int32_t style,
                                           std::int32_t repeat) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    // Expects the raw slider value: the override above maps it and writes _Iterations too, so a
    // caller must not map it first.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Style, F::P_Style, style);
    SetupIntegerValue(F::S_Repeat, F::P_Repeat, repeat);
}

double ETEffect_4_0_9_guassBlur::calculatePositionAndSPTR(const Modrel::MdPlanClipTransformEntity& sptr) {
    orvik::Vector2 p00{0, 0}, p01{0, 1}, p10{1, 0}, p11{1, 1};
    const auto record = ExpandSize();
    if (sptr.MotionTileMode == 0 && record) {
        auto map = [&](const orvik::Vector2& p) {
            return Modrel::MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(p, record->expandedSize, record->oriRenderSize);
        };
        p00 = map(p00);
        p01 = map(p01);
        p10 = map(p10);
        p11 = map(p11);
    }
    // DoBlit subtracts p00 (Position1.xy) from p11 (Position2.zw) to get the layer's extent, so
    // this packing and those reads must change together.
    SetMatVector(ETShaderFactory::P_Position1, orvik::Vector4{p00.x, p00.y, p01.x, p01.y});
    SetMatVector(ETShaderFactory::P_Position2, orvik::Vector4{p10.x, p10.y, p11.x, p11.y});
    return 0.0;
}

ETRenderStatus ETEffect_4_0_9_guassBlur::DoBlitGaussBlur(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                                         double shorterSide, const RenderTexturePtr& output,
                                                         const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    const double intensity = GetMatFloat(F::P_Intensity);
    const std::int32_t style = GetMatInteger(F::P_Style);
    // The whole sum is cut toward zero. With n = 15, a shorter side of 1080 gives 15 + 1.25 x 15 x
    // 0.8 = 30 passes per direction and k = 2.25 x 15 / 30 = 1.125; a side of 240 gives 9. With n
    // = 1 and 240 the sum 0.6 becomes 0, and the loop draws nothing.
    const auto count = static_cast<std::int32_t>(n + (shorterSide / 480.0 - 1.0) * n * 0.8);
    const double k = (shorterSide / 480.0) * static_cast<double>(static_cast<float>(n) / static_cast<float>(count));
    TexturePtr source = input;
    TexturePtr target = output;
    ETRenderStatus status = ETRenderStatus::UnRender;
    // Cleared first, so that a run without passes is not taken for the target of an earlier draw.
    lastBlurTarget_ = nullptr;
    // After each pass the roles swap, so the next one reads what was just written. The second pass
    // therefore writes into `input`, which must itself be a render texture whose content may be
    // lost.
    auto pass = [&](std::int32_t passIndex) {
        SetMatTexture(F::P_InputTex, source);
        status = ETEffect::DoBlit(rfi, nrfi, std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(target), passIndex, ext);
        lastBlurTarget_ = target.get();
        std::swap(source, target);
    };
    for (std::int32_t i = 1; i <= count; ++i) {
        SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, k * (intensity * i));
        if (style % 2 == 0) pass(0);
        if (style >= 1) pass(1);
    }
    return status;
}

ETRenderStatus ETEffect_4_0_9_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Written as a negated comparison so that a NaN intensity also takes the plain copy.
    if (!(GetMatFloat(F::P_Intensity) > 0)) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    calculatePositionAndSPTR(GetSPTR(nrfi));
    const orvik::Vector4 position1 = GetMatVector(F::P_Position1);
    const orvik::Vector4 position2 = GetMatVector(F::P_Position2);
    // Must follow calculatePositionAndSPTR, which writes both vectors. Corners at 0.25 and 0.75 in
    // a 1920 x 1080 input give 960 and 540, so 540 sets the strength.
    const float shorterSide = std::min((position2.z - position1.x) * static_cast<float>(source->width()),
                                       (position2.w - position1.y) * static_cast<float>(source->height()));
    const RenderTexturePtr temp = GetTemporary(output->width(), output->height());
    // The blur overwrites its input, so it works on this copy and leaves the source intact for
    // pass 3.
    Blit(source, output);
    ETRenderStatus status = DoBlitGaussBlur(rfi, nrfi, output, shorterSide, temp, ext);
    // An even number of passes ends in the output, an odd one in the temporary: _Style 2 draws
    // pairs and ends in the output, while _Style 0 with 9 iterations ends in the temporary. With
    // no pass drawn, the output still holds the copy.
    const bool blurredInOutput = lastBlurTarget_ == nullptr || lastBlurTarget_ == output.get();
    if (GetMatInteger(F::P_Repeat) == 1) {
        if (blurredInOutput) Blit(output, temp);  // pass 3 must not read the texture it draws into
        SetMatTexture(F::P_InputTex, source);
        SetMatTexture(F::P_InputTexGauss, temp);
        status = ETEffect::DoBlit(rfi, nrfi, output, 3, ext);
    } else {
        if (!blurredInOutput) Blit(temp, output);
        SetMatTexture(F::P_InputTex, source);  // never leave a released temporary bound as the input
    }
    ReleaseTemporary(temp);
    return status;
}

float ETEffect_4_0_9_guassBlur::ExpandRatio(std::int32_t repeat, double intensity) {
    if (repeat != 0) return 1.0f;
    const auto a = static_cast<float>(intensity / 200.0);
    // At intensity 100, a is 0.5 and 7.5 rounds to 8, so the ratio is 1 + 8 x 0.05 = 1.4; at 200
    // it is 1 + 15 x 0.1 = 2.5. A negative intensity skips the loop and leaves 1.
    const auto n = static_cast<std::int32_t>(std::nearbyint(a * 15.0f));
    double ratio = 1.0;
    for (std::int32_t i = 0; i < n; ++i) ratio += intensity / 200.0 * static_cast<double>(0.1f);
    return static_cast<float>(ratio);
}

orvik::Vector2Int ETEffect_4_0_9_guassBlur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t repeat = FindParam<std::int32_t>(ETShaderFactory::S_Repeat, nrfi);
    // Uses the slider value from the parameters, because the material's _Intensity holds the
    // mapped one.
    const float ratio = repeat != 0 ? 1.0f : ExpandRatio(repeat, FindParam<double>(ETShaderFactory::S_Intensity, nrfi));
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, ratio);
}

ET_REGISTER_EFFECT(ETEffect_4_0_9_guassBlur);

}  // namespace ET
