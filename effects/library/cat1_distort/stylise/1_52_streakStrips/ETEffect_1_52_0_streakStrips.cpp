/*
 * Draws the strips in a single shader pass, turning slider units into the units the shader works
 * in. Expand records the canvas scale in ratio, and SetupDoubleValue reads it when "_Amount" comes
 * through, so Expand has to come first for the strip width to match the enlarged canvas.
 */
#include "effects/library/cat1_distort/stylise/1_52_streakStrips/ETEffect_1_52_0_streakStrips.h"

#include <numbers>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_52_0_streakStrips::GetEffectDescription() { return "<1_52_0>[条纹条]"; }
std::int32_t ETEffect_1_52_0_streakStrips::GetVersion() { return 20240613; }

ETEffectParamList ETEffect_1_52_0_streakStrips::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Amount", ETParamType::Double, "10", "数量", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "扩出", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_52_0_streakStrips::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (key == F::S_Angle) {
        // The minus sign reverses the turning direction: 45 gives pi / 4 and -90 gives pi.
        value = value * -std::numbers::pi / 180.0 + std::numbers::pi / 2.0;
    } else if (key == F::S_Phase) {
        // The slider's full range, 0 to 10, shifts the pattern by one strip, which swaps the
        // streaked and the plain strips.
        value = value * 0.1;
    } else if (key == F::S_Amount) {
        // ratio is read at the moment of the call: 10 goes on as 10 before the first Expand and as
        // 20 after it.
        value = static_cast<double>(ratio) * value;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_52_0_streakStrips::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Must precede the draw that uses it. The casts keep the fraction: 1080 by 1920 gives 0.5625.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_1_52_0_streakStrips::Expand(std::int64_t /*nrfi*/,
                                                       const Modrel::MdExpandSizeEntity& sizeEntity) {
    ratio = 2.0f;
    // Starts from the layer's own size, not an already enlarged one, so repeated calls don't
    // compound: 333 x 101 gives 666 x 202 each time.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ET_REGISTER_EFFECT(ETEffect_1_52_0_streakStrips);

}  // namespace ET
