/*
 * Renders a glow by extracting a glow source from the input, blurring it four times at different
 * radii and composing the blurs over the input. The output doubles as the working texture for the
 * glow source, so only the four blurs need temporaries. Values travel through the material: the
 * setters or the parameter list fill it, and DoBlit reads the input, _BlurSize and the radii back
 * from it. One cached child effect does all the blurring and is set up anew for each radius.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_6_deepGlow.h"

#include <algorithm>
#include <array>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_27_6_deepGlow::GetEffectDescription() { return "<3_27_6>[深度发光][双重模糊版]"; }
std::int32_t ETEffect_3_27_6_deepGlow::GetVersion() { return 20230602; }

// These defaults are separate from the default arguments of SetupParams: _Threshold is 0.5 here
// and 0.6 there, _Radius 4.05 here and 4 there. Changing one does not change the other.
ETEffectParamList ETEffect_3_27_6_deepGlow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.5", "阈值", CreateSliderStyle(0.01, 2));
    AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.2", "阈值相关", CreateSliderStyle(0, 0.99));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "1", "模糊半径总", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Radius", ETParamType::Double, "4.05", "模糊半径0", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.67", "intensity", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_RadiusA", ETParamType::Double, "1", "模糊半径1", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Y1", ETParamType::Double, "1", "opacity1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity1", ETParamType::Double, "1", "intensity1", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_RadiusB", ETParamType::Double, "0.27", "模糊半径2", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Y2", ETParamType::Double, "1", "opacity2", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity2", ETParamType::Double, "1", "intensity2", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_RadiusC", ETParamType::Double, "0.11", "模糊半径3", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Y3", ETParamType::Double, "1", "opacity3", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity3", ETParamType::Double, "1.21", "intensity3", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Strength", ETParamType::Double, "1", "发光强度", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_SetGlowCol", ETParamType::Int, "1", "设置发光颜色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "发光颜色");
    AddParamDesc(list, "_OpacityColor", ETParamType::Double, "1.0", "发光颜色不透明度", CreateSliderStyle(0, 1));
    return list;
}

// The cached child keeps its settings between calls, so DoBlit sets its iterations, input and blur
// size itself instead of relying on what an earlier render left.
std::shared_ptr<ETEffect> ETEffect_3_27_6_deepGlow::BlurEffect() { return GetOrCreateCacheEffect("4_6_5"); }

// _Color stands second in the signature because it has no default and so must come before the
// defaulted arguments.
void ETEffect_3_27_6_deepGlow::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color, double _Threshold,
                                           double _ThresholdSmooth, double _BlurSize, double _Radius,
                                           double _Intensity, double _RadiusA, double _Y1, double _Intensity1,
                                           double _RadiusB, double _Y2, double _Intensity2, double _RadiusC,
                                           double _Y3, double _Intensity3, double _Strength,
                                           std::int32_t _SetGlowCol, double _OpacityColor) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupDoubleValue(F::S_ThresholdSmooth, F::P_ThresholdSmooth, _ThresholdSmooth);
    SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, _BlurSize);
    SetupDoubleValue(F::S_Radius, F::P_Radius, _Radius);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupDoubleValue(F::S_RadiusA, F::P_RadiusA, _RadiusA);
    SetupDoubleValue(F::S_Y1, F::P_Y1, _Y1);
    SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, _Intensity1);
    SetupDoubleValue(F::S_RadiusB, F::P_RadiusB, _RadiusB);
    SetupDoubleValue(F::S_Y2, F::P_Y2, _Y2);
    SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, _Intensity2);
    SetupDoubleValue(F::S_RadiusC, F::P_RadiusC, _RadiusC);
    SetupDoubleValue(F::S_Y3, F::P_Y3, _Y3);
    SetupDoubleValue(F::S_Intensity3, F::P_Intensity3, _Intensity3);
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
    SetupIntegerValue(F::S_SetGlowCol, F::P_SetGlowCol, _SetGlowCol);
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupDoubleValue(F::S_OpacityColor, F::P_OpacityColor, _OpacityColor);
}

ETRenderStatus ETEffect_3_27_6_deepGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The cast gives null both for a missing texture and for one of another type, so the assertion
    // below covers both, before the input is used or anything is drawn.
    const auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(F::P_InputTex));
    // The same failure as the blur child's for an input that is not a render texture.
    ETDebug::Assert(input != nullptr, [] { return std::string(dual_kawase::kInputNotRenderTexture); });
    const orvik::gpu::RenderTextureFormat format = input->format();
    // Taking the smaller side per axis keeps the blurs no larger than either picture: a 64x32
    // input and a 48x48 output give 48x32.
    const std::int32_t w = std::min(input->width(), output->width());
    const std::int32_t h = std::min(input->height(), output->height());
    // The passes come in pairs, source then composition: 2 and 3 for R8, 0 and 1 for other
    // formats.
    const std::int32_t pass = format == orvik::gpu::RenderTextureFormat::R8 ? 2 : 0;

    // The glow source goes into the output, which the blurs read and the final pass overwrites.
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);

    const std::shared_ptr<ETEffect> blur = BlurEffect();
    // Set once for all four blurs; only the size changes from one blur to the next.
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 4);
    const float b = GetMatFloat(F::P_BlurSize);
    // The order matters: entry k fills blurred[k], and the bindings after the loop tie each index
    // to the shader slot of its radius.
    const std::array<std::int32_t, 4> radii{F::P_Radius, F::P_RadiusA, F::P_RadiusB, F::P_RadiusC};
    std::array<RenderTexturePtr, 4> blurred;
    for (size_t k = 0; k < radii.size(); ++k) {
        blurred[k] = GetTemporary(w, h, 0, format, RenderTextureReadWrite::Default, 1, false);
        // Each blur starts from the glow source in the output, not from the previous blur, so the
        // output must stay untouched until the composition.
        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
        // _BlurSize is a common factor on all the radii: at 2, radii of 4.05 and 0.27 become 8.1
        // and 0.54.
        const float size = b * GetMatFloat(radii[k]);
        blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, static_cast<double>(size));
        blur->DoBlit(rfi, nrfi, blurred[k], 0);
    }

    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    // This replaces the picture in the material's _InputTex with the first blur, which is why the
    // input was fetched at the start and is bound as _InputTexBottom. Another direct DoBlit needs
    // _InputTex set again first.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, blurred[0], "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred[1], "");
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, blurred[2], "");
    SetupUrlInputValue(F::S_InputTexGlow, F::P_InputTexGlow, blurred[3], "");
    // The composition can overwrite the glow source because it samples the input and the four
    // blurs, not the output. The input must therefore be a different texture from the output.
    ETEffect::DoBlit(rfi, nrfi, output, pass + 1, ext);

    // The blurs go back only after the composition has drawn from them; released earlier, they
    // could be handed out again while still needed.
    for (const auto& t : blurred) ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_27_6_deepGlow);

}  // namespace ET
