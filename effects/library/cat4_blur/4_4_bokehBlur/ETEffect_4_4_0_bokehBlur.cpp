/*
 * Blurs the layer by averaging spiral samples, in one shader pass or in a chain of passes that
 * feed one another. DoBlit takes its settings from the material, so the setters have to run before
 * it. Both modes bracket their drawing with ScaleStart, which may swap _InputTex for a smaller
 * copy, and ScaleEnd, which gives that copy back once nothing reads it. The spiral's rotation is
 * worked out when _Degree is set, not at each draw.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_0_bokehBlur.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_4_0_bokehBlur::GetEffectDescription() { return "<4_4_0>[散景模糊]"; }

std::int32_t ETEffect_4_4_0_bokehBlur::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_4_4_0_bokehBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Iterations", ETParamType::Int, "32", "迭代次数", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Scale", ETParamType::Int, "2", "缩小倍数", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Degree", ETParamType::Double, "2.4", "旋转弧度", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Radius", ETParamType::Double, "3", "半径", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式", CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"shader", "0"}, {"cpu", "1"}}));
    return list;
}

void ETEffect_4_4_0_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Degree) {
        // For 2.4, c is about -0.737 and s about 0.675, so the vector written is (-0.737, 0.675,
        // -0.675, -0.737), a 2 x 2 rotation.
        const float d = static_cast<float>(value);
        const float c = std::cos(d), s = std::sin(d);
        SetupVector4Value(F::S_GoldenRot, F::P_GoldenRot, orvik::Vector4(c, s, -s, c));
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETEffect::RenderTexturePtr ETEffect_4_4_0_bokehBlur::ScaleStart(std::int32_t scale, const RenderTexturePtr& output) {
    // The null result has a meaning for both users: DoBlit works at the output's size and ScaleEnd
    // has nothing to release.
    if (scale < 2) return nullptr;
    // A side shorter than the factor would give an empty texture: keep one texel.
    const RenderTexturePtr temp =
        GetTemporary(std::max(1, output->width() / scale), std::max(1, output->height() / scale));
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<4_4_0> 散景模糊：没有输入纹理 _InputTex"); });
    Blit(input, temp);
    // Later draws sample the copy, so temp must outlive the last of them. For a 1080 x 1920 output
    // and a scale of 4 it is 270 x 480.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, temp, "");
    return temp;
}

void ETEffect_4_4_0_bokehBlur::ScaleEnd(const RenderTexturePtr& temp) {
    if (temp) ReleaseTemporary(temp);
}

ETRenderStatus ETEffect_4_4_0_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t scale = GetMatInteger(F::P_Scale);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const float radius = GetMatFloat(F::P_Radius);
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    // No radius or no sample: the layer image goes through unchanged. A negative count is taken
    // as none, since no pass would write the output.
    if (radius == 0.0f || n < 1) return DoBlitByShaderID(F::P_InputTex, output, ext);

    if (mode == 1) {
        const RenderTexturePtr shrunk = ScaleStart(scale, output);
        const std::int32_t w = shrunk ? shrunk->width() : output->width();
        const std::int32_t h = shrunk ? shrunk->height() : output->height();
        // Two targets alternate because a pass must not read the texture it draws into.
        const RenderTexturePtr a = GetTemporary(w, h);
        const RenderTexturePtr b = GetTemporary(w, h);
        RenderTexturePtr previous;
        for (std::int32_t i = 0; i < n; ++i) {
            if (i > 0) SetupUrlInputValue(F::S_InputTex, F::P_InputTex, previous, "");
            // With n = 4 the steps write b, a, b and output; steps 1 to 3 read b, a and b. With n
            // = 1 the only step goes straight to output.
            const RenderTexturePtr into = i == n - 1 ? output : (i % 2 == 0 ? b : a);
            ETEffect::DoBlit(rfi, nrfi, into, 1, ext);
            previous = into;
        }
        ReleaseTemporary(a);
        ReleaseTemporary(b);
        ScaleEnd(shrunk);
        return ETRenderStatus::Rendered;
    }
    if (mode == 0) {
        const RenderTexturePtr shrunk = ScaleStart(scale, output);
        const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        ScaleEnd(shrunk);
        return status;
    }
    // No temporary has been taken on this path, so the throw leaves nothing to give back.
    throw std::runtime_error("没有实现这种mode：" + std::to_string(mode));
}

ET_REGISTER_EFFECT(ETEffect_4_4_0_bokehBlur);

}  // namespace ET
