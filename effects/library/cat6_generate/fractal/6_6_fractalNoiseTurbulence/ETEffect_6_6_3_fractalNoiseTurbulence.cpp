/*
 * Draws turbulent fractal noise octave by octave from a lattice that its own shader generates, so
 * no noise picture is needed. DoBlit accumulates the octaves in two input-sized temporaries that
 * swap roles after each draw. It then sends the result through a brightness child or a plain copy,
 * and finishes with a pass into the output. The octave loop overwrites "_Anchor" and "_ScaleNext"
 * in the material, so the given values are read beforehand and have to be written again before
 * another render.
 */
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_3_fractalNoiseTurbulence.h"

#include <cmath>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_6_3_fractalNoiseTurbulence::GetEffectDescription() { return "<6_6_3>[分形杂色湍流][33.46 帧/s]"; }
std::int32_t ETEffect_6_6_3_fractalNoiseTurbulence::GetVersion() { return 20230717; }

ETEffectParamList ETEffect_6_6_3_fractalNoiseTurbulence::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Brightness0", ETParamType::Double, "0.0", "亮度0", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0, 6));
    AddParamDesc(list, "_ScaleNext", ETParamType::Vector4, "1.0,1.0,0,0", "缩放XY");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_UseAlpha", ETParamType::Int, "1", "原图Alpha（默认1）");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "演化方式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"演化小图：0", "0"}, {"演化大图：1", "1"}}));
    return list;
}

void ETEffect_6_6_3_fractalNoiseTurbulence::SetupParams(const TexturePtr& _InputTex, std::int32_t _Invert, double _Contrast,
                                                        double _Brightness, double _Brightness0, double _Rotation,
                                                        double _Scale, const orvik::Vector4& _ScaleNext,
                                                        const orvik::Vector4& _Anchor, std::int32_t _Mode, double _Iterations,
                                                        double _Phase, std::optional<ETTurbulenceSpeedTable> _Speed,
                                                        std::int32_t _UseAlpha, std::int32_t _Type) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, _Brightness0);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, _ScaleNext);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    // As in the sibling versions, the speed is kept in a member of the base class and does not
    // reach the material; DoBlit turns it into "_Evolution".
    StoreSpeed(std::move(_Speed));
    SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, _UseAlpha);
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
}

std::shared_ptr<ETEffect> ETEffect_6_6_3_fractalNoiseTurbulence::GetEffect_3_2002_1() {
    return GetOrCreateCacheEffect("3_2002_1", "3_2002_1");
}

ETRenderStatus ETEffect_6_6_3_fractalNoiseTurbulence::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    using Format = orvik::gpu::RenderTextureFormat;
    const bool r8 = COMTextureHelper::SupportsR8Texture();
    const bool rg16 = COMTextureHelper::SupportsRG16Texture();

    // 1. the layer input and the evolution
    const RenderTexturePtr input = ETTurbulenceLayerInput(*this);
    // The ratio comes from the input and not from the output, matching the octave textures, which
    // have the input's size.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(input->width()) / input->height());
    const bool inputR8 = input->format() == Format::R8;
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, ComputeOneFrameDisplacement(nrfi) + GetMatFloat(F::P_Phase));

    // 2. the lattice
    const RenderTexturePtr t0 = GetTemporary(64, 64, 0, rg16 ? Format::RG16 : Format::ARGB32);
    // Point filtering returns the stored lattice values as they are; a linear filter would blend
    // neighbouring cells before the shader sees them.
    t0->setFilterMode(orvik::gpu::FilterMode::Point);
    ETEffect::DoBlit(rfi, nrfi, t0, rg16 ? 0 : 1, ext);
    SetMatTexture(F::P_InputTex1, t0);

    // 3. the octave pair, the accumulation starting black
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const Format octaveFormat = r8 ? Format::R8 : Format::ARGB32;
    RenderTexturePtr a = GetTemporary(input->width(), input->height(), 0, octaveFormat);
    // A temporary may still hold earlier content, and the first octave reads this one as its
    // accumulation. It is also the result when the complexity is 0 or less and the loop is
    // skipped.
    Blit(orvik::gpu::Texture2D::blackTexture(), a);
    SetMatTexture(F::P_InputTexBottom, a);
    RenderTexturePtr b = GetTemporary(input->width(), input->height(), 0, octaveFormat);

    // 4. the octave transform
    const double iterations = GetMatFloat(F::P_Iterations);
    const double s = GetMatFloat(F::P_Scale);
    // These two have to be read before the loop, which replaces both properties with the values of
    // each octave.
    const orvik::Vector4 scaleNext = GetMatVector(F::P_ScaleNext);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    const double ax = anchor.x, ay = anchor.y;
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.7);

    // 5. octaves, the first into b
    RenderTexturePtr result = a;
    RenderTexturePtr spare = b;
    if (iterations > 0) {
        // The scale divides, so a larger one gives a smaller factor: scale 1 with "_ScaleNext" (1,
        // 2) gives 3.5 and 1.75. Each octave multiplies this by 1.94, so the first axis runs 3.5,
        // 6.79, 13.17.
        const double su = 3.5 / (s * scaleNext.x), sv = 3.5 / (s * scaleNext.y);
        const double frac = iterations - std::floor(iterations);
        // Per octave, o halves and weights the amplitude, l grows by 1.94 and sets the frequency,
        // and m is the shift added to the offset without perspective.
        double o = 1, l = 1, m = 3;
        int k = 0;
        RenderTexturePtr target = b, accumulation = a;
        auto v4 = [](double x, double y) { return orvik::Vector4(static_cast<float>(x), static_cast<float>(y), 0, 0); };
        do {
            const double f = iterations - k >= 1 ? 1.0 : frac;
            // The first octave has full strength even when the complexity is below 1: 0.4 gives 1
            // and not 0.4. A complexity of 2.5 gives 1, 0.5 and 0.5 x 0.25 = 0.125.
            SetupDoubleValue(F::S_Amplitude, F::P_Amplitude, k == 0 ? 1.0 : f * o);
            if (mode != 0) {
                // With perspective the anchor and the offset shrink together: an anchor component
                // of 0.5 becomes 0.5, 0.25, 0.125.
                SetupVector4Value(F::S_Anchor, F::P_Anchor, v4(ax * o, ay * o));
                SetupVector4Value(F::S_Offset, F::P_Offset, v4(ax * o, ay * o));
            } else {
                SetupVector4Value(F::S_Anchor, F::P_Anchor, v4(ax, ay));
                // For an anchor component of 0.5 the offset is 0.5 + 3 = 3.5 in the first octave,
                // 0.97 + 4.94 = 5.91 in the second and about 1.88 + 6.82 = 8.70 in the third.
                SetupVector4Value(F::S_Offset, F::P_Offset, v4(ax * l + m, ay * l + m));
            }
            SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext, v4(su * l, sv * l));
            SetupIntegerValue(F::S_Iterations0, F::P_Iterations0, k);
            ETEffect::DoBlit(rfi, nrfi, target, r8 ? 2 : 3, ext);
            ++k;
            SetMatTexture(F::P_InputTexBottom, target);
            SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.7);
            // The order matters here: k already counts the octave just drawn, while o still has
            // that octave's weight. So m goes from 3 to 3 + 1 x 1.94 = 4.94, then to 4.94 + 0.5 x
            // 3.7636, about 6.82. Halving o first would change the shift of every later octave.
            m += o * std::pow(1.94, k);
            l *= 1.94;
            o *= 0.5;
            result = target;
            spare = accumulation;
            // After the swap the next octave writes over the older texture while reading the newer
            // one, which "_InputTexBottom" already names.
            std::swap(target, accumulation);
        } while (iterations > k);
    }

    // 6. curve brightness, or a copy, into the spare texture
    const double brightness0 = GetMatFloat(F::P_Brightness0);
    // Both branches fill the spare texture, so the final pass can read it in either case. Its old
    // content, an earlier accumulation or an undrawn temporary, is no longer needed. The curve
    // cannot draw in place because it reads the result while writing.
    if (brightness0 != 0) {
        // The child is requested only in this branch, so a render with brightness 0 does not
        // create it.
        const std::shared_ptr<ETEffect> curve = GetEffect_3_2002_1();
        curve->SetupAutoCreateInputValue(F::S_InputTexCurveMin, F::P_InputTexCurveMin);
        curve->SetupAutoCreateInputValue(F::S_InputTexCurveMax, F::P_InputTexCurveMax);
        curve->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, result, "");
        curve->SetupDoubleValue(F::S_Intensity, F::P_Intensity, brightness0);
        curve->DoBlit(rfi, nrfi, spare, 0, ext);
    } else {
        Blit(result, spare);
    }

    // 7. final pass
    SetMatTexture(F::P_InputTexBottom, spare);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    ETEffect::DoBlit(rfi, nrfi, output, inputR8 ? 4 : 5, ext);
    // The lattice and the spare texture are still bound during the final draw, so the temporaries
    // go back only after it.
    ReleaseTemporary(t0);
    ReleaseTemporary(result);
    ReleaseTemporary(spare);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_6_3_fractalNoiseTurbulence);

}  // namespace ET
