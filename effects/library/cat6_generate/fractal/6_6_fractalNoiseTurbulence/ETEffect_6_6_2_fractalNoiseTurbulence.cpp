/*
 * Draws turbulent fractal noise one octave at a time, each octave reading the texture the one
 * before it wrote. DoBlit first turns the noise picture into a lattice, then lets two temporaries
 * take turns as target and source, and ends with a pass into the output. The material carries the
 * state from octave to octave: "_Scale", "_Offset", "_Type", "_Amplitude" and "_InputTexBottom"
 * are rewritten on the way. Complexity, scale and anchor are therefore read into locals before the
 * loop starts.
 */
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_2_fractalNoiseTurbulence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_6_2_fractalNoiseTurbulence::GetEffectDescription() { return "<6_6_2>[分形杂色湍流][50.95 帧/s]"; }
std::int32_t ETEffect_6_6_2_fractalNoiseTurbulence::GetVersion() { return 20230427; }

ETEffectParamList ETEffect_6_6_2_fractalNoiseTurbulence::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_Noise_S4d.png", "ET_Noise_S4d.png");
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转");
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "缩放", CreateSliderStyle(0, 6));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "透视", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", CreateSliderStyle(1, 6));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", CreateSliderStyle(0, 720));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    return list;
}

void ETEffect_6_6_2_fractalNoiseTurbulence::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1,
                                                        std::int32_t _Invert, double _Contrast, double _Brightness,
                                                        double _Rotation, double _Scale, const orvik::Vector4& _Anchor,
                                                        std::int32_t _Mode, double _Iterations, double _Phase,
                                                        std::optional<ETTurbulenceSpeedTable> _Speed) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, _InputTex1, "");
    SetupIntegerValue(F::S_Invert, F::P_Invert, _Invert);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    StoreSpeed(std::move(_Speed));
}

ETRenderStatus ETEffect_6_6_2_fractalNoiseTurbulence::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    using Format = orvik::gpu::RenderTextureFormat;
    const bool r8 = COMTextureHelper::SupportsR8Texture();
    // Format and pass number go together below: passes 0 and 2 are drawn when the targets are R8,
    // passes 1 and 3 when they have the default format. Changing one means changing the other.
    const Format latticeFormat = r8 ? Format::R8 : Format::Default;

    // 1. evolution
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, ComputeOneFrameDisplacement(nrfi) + GetMatFloat(F::P_Phase));

    // 2. lattice from the noise picture
    const TexturePtr source = GetMatTexture(F::P_InputTex1);
    // The check has to come before the picture's size is read. The black texture is tested by
    // identity because it is not null and would slip past a plain null test.
    ETDebug::Assert(source != nullptr && source != orvik::gpu::Texture2D::blackTexture(), [&] {
        return "效果 key=" + EffectName() + " 的噪声图 _InputTex1 为空";
    });
    const RenderTexturePtr t0 = GetTemporary(source->width(), source->height(), 0, latticeFormat);
    ETEffect::DoBlit(rfi, nrfi, t0, r8 ? 0 : 1, ext);
    // From here on the property holds the lattice, so the picture has to be bound again before
    // another render.
    SetMatTexture(F::P_InputTex1, t0);

    // 3. octave size
    const RenderTexturePtr input = ETTurbulenceLayerInput(*this);
    const bool inputR8 = input->format() == Format::R8;
    // Each axis takes its own minimum: a 1920 x 1080 input with a 1280 x 1280 output gives 1280 x
    // 1080. The ratio sent to the shader is that of this size, about 1.19, and not that of the
    // output.
    const int w = std::min(input->width(), output->width());
    const int h = std::min(input->height(), output->height());
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / h);

    // 4. the pair of octave textures
    RenderTexturePtr a = GetTemporary(w, h, 0, latticeFormat);
    // This copy is what the final pass receives when the complexity is 0 or less and no octave is
    // drawn. Otherwise the second octave, if there is one, draws over it.
    Blit(input, a);
    const double iterations = GetMatFloat(F::P_Iterations);
    double scale = GetMatFloat(F::P_Scale);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    SetupVector4Value(F::S_Offset, F::P_Offset, anchor);
    RenderTexturePtr b = GetTemporary(w, h, 0, latticeFormat);
    SetMatTexture(F::P_InputTexBottom, input);

    // 5. octaves, the first into b
    RenderTexturePtr result = a;
    RenderTexturePtr spare = b;
    if (iterations > 0) {
        const double frac = iterations - std::floor(iterations);
        double m = 1, ox = anchor.x, oy = anchor.y;
        int i = 1;
        RenderTexturePtr target = b, other = a;
        do {
            SetupIntegerValue(F::S_Type, F::P_Type, i - 1);
            // A complexity of 2.5 draws three octaves with f = 1, 1, 0.5 and m = 1, 0.5, 0.25, so
            // the amplitudes are 1, 0.5 and 0.125. With a whole number the last octave still has a
            // remainder of 1, so the zero fraction is not used.
            const double f = iterations - (i - 1) >= 1 ? 1.0 : frac;
            SetupDoubleValue(F::S_Amplitude, F::P_Amplitude, f * m);
            ETEffect::DoBlit(rfi, nrfi, target, r8 ? 2 : 3, ext);
            // The offset moves after the draw, so the first octave uses the plain anchor, and
            // before m is halved. An anchor of 0.5 gives 0.5, 1.5, 2, 2.25 in successive octaves.
            if (GetMatInteger(F::P_Mode) != 0) {
                ox += m;
                oy += m;
                SetupVector4Value(F::S_Offset, F::P_Offset,
                                  orvik::Vector4(static_cast<float>(ox), static_cast<float>(oy), anchor.z, anchor.w));
            }
            // The division also follows the last octave, so the final pass sees a scale one step
            // smaller than that octave used: after two octaves a scale of 1 has become about
            // 0.222.
            scale /= 2.12;
            SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
            SetMatTexture(F::P_InputTexBottom, target);
            // The texture just drawn becomes the next source and the other one the next target, so
            // no octave reads the texture it writes.
            result = target;
            spare = other;
            std::swap(target, other);
            ++i;
            m *= 0.5;
        } while (iterations > i - 1);
    }

    // 6. final pass
    ReleaseTemporary(t0);
    // With or without octaves, a and b are split between result and spare, so each is released
    // once. The result has to outlive the final draw, which reads it.
    ReleaseTemporary(spare);
    SetMatTexture(F::P_InputTexBottom, result);
    ETEffect::DoBlit(rfi, nrfi, output, inputR8 && r8 ? 4 : 5, ext);
    ReleaseTemporary(result);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_6_2_fractalNoiseTurbulence);

}  // namespace ET
