/*
 * Blurs by feeding a picture repeatedly through one shader pass at half size, then scaling the
 * last result to the output. The parameter list supplies defaults and slider ranges, and DoBlit
 * turns the current values into a plain copy or a chain of draws. The chain reuses the effect's
 * own _InputTex slot, so each step finds the previous result there.
 */
#include "effects/library/cat4_blur/4_15_radialFastBlur/ETEffect_4_15_0_radialFastBlur.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_15_0_radialFastBlur::GetEffectDescription() { return "<4_15_0>[快速径向模糊]"; }
std::int32_t ETEffect_4_15_0_radialFastBlur::GetVersion() { return 20231118; }

ETEffectParamList ETEffect_4_15_0_radialFastBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "中心");
    AddParamDesc(list, "_Amount", ETParamType::Double, "0.1", "模糊程度", CreateSliderStyle(0, 4));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "20", "迭代次数", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_Size", ETParamType::Int, "20", "卷积核长度", CreateSliderStyle(1, 20));
    // These values are the pass indices DoBlit hands to the draw, so the list and its 0 to 2 range
    // must change together.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"标准", "0"}, {"变亮", "1"}, {"变暗", "2"}}));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0.3", "权重", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_4_15_0_radialFastBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Kept in a local because the loop rebinds this slot.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    // Without an amount, or without a single step to draw, the input is passed on unchanged
    // (rather than copying out a temporary nothing was drawn into).
    if (!(GetMatFloat(F::P_Amount) > 0.0f) || n < 1) {
        // A NaN amount also lands here, since the negated comparison is true for it.
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t mode = ETCheckedPassChoice(*this, "_Mode", GetMatInteger(F::P_Mode), 0, 2);
    // Half the input's size; a side of 1 pixel keeps 1 rather than giving an empty target.
    const std::int32_t w = std::max(1, input->width() / 2);
    // Integer division rounds down: a 1081 x 64 input works at 540 x 32.
    const std::int32_t h = std::max(1, input->height() / 2);
    const RenderTexturePtr p = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr q = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr last;
    for (std::int32_t i = 0; i < n; ++i) {
        SetMatTexture(F::P_InputTex, i == 0 ? input : TexturePtr(last));
        // A step never reads its own target: with n = 3 the chain is input to q, q to p, p to q,
        // and last ends as q.
        last = (i % 2 == 0) ? q : p;
        // The qualified call runs the base class draw; an unqualified one would re-enter this
        // override.
        ETEffect::DoBlit(rfi, nrfi, last, mode, ext);
    }
    // last is p or q, so this copy must precede both releases.
    Blit(last, output);
    ReleaseTemporary(p);
    ReleaseTemporary(q);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_15_0_radialFastBlur);

}  // namespace ET
