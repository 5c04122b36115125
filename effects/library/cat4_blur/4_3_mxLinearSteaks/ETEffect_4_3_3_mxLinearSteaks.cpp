/*
 * Streaks the source through the shared square-canvas runner, with just the nine common
 * parameters. Intensity is special: it is converted when it is written, in the setter override, so
 * the material holds the converted number and not the one the caller gave.
 */
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_3_mxLinearSteaks.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETLinearStreakValues.h"

namespace ET {

std::string ETEffect_4_3_3_mxLinearSteaks::GetEffectDescription() { return "<4_3_3>[MX][线性条纹][性能优化][A模式吸附问题]"; }
std::int32_t ETEffect_4_3_3_mxLinearSteaks::GetVersion() { return 20230407; }

ETEffectParamList ETEffect_4_3_3_mxLinearSteaks::GetParameters() { return cat4_linear_streaks::FirstNineRows(false); }

void ETEffect_4_3_3_mxLinearSteaks::SetupParams(const TexturePtr& input, double angle, double intensity, std::int32_t modeR,
                        std::int32_t modeG, std::int32_t modeB, std::int32_t modeA, double balance, double opacity) {
    cat4_linear_streaks::SetNineValues(*this, input, angle, intensity, modeR, modeG, modeB, modeA, balance, opacity);
}

// Catches the intensity by its shader id, not by its key; other values pass through unchanged. A
// value read back from the material and set again would be converted a second time. The base
// setter is named explicitly, as a plain call would recurse into this override.
void ETEffect_4_3_3_mxLinearSteaks::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The value is narrowed to float before the conversion, so digits beyond float precision are
    // lost here.
    if (shaderID == ETShaderFactory::P_Intensity) value = cat4_streaks::SquareCanvasIntensity(static_cast<float>(value));
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_3_3_mxLinearSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return cat4_streaks::RunSquareCanvas(*this, rfi, nrfi, output, ext, {true, false});
}

ET_REGISTER_EFFECT(ETEffect_4_3_3_mxLinearSteaks);
// The passes of 4_3_2.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_3_3_mxLinearSteaks, "ETEffect_4_3_2_mxLinearSteaks");

}  // namespace ET
