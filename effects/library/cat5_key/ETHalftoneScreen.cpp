/*
 * Supplies a parameter schema and turns some of its values into the vectors the shaders read. The
 * work is split by time: the rotations are computed when the angle is set, while the cell grid
 * waits for the draw, since it depends on the input texture's size. Both go out through
 * SetupVector4Value.
 */
#include "effects/library/cat5_key/ETHalftoneScreen.h"

#include <cmath>
#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

ETEffectParamList ETHalftoneScreenParameters(const char* phaseDefault) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "100.0", "数量", ETEffect::CreateSliderStyle(1, 500));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0.5", "强度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "45.0", "角度", ETEffect::CreateSliderStyle(0, 1440));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, phaseDefault, "相位",
                           ETEffect::CreateSliderStyle(-100, 100));
    ETEffect::AddParamDesc(list, "_Shadow", ETParamType::Color, "0.0666, 0.2, 0.3333, 1.0", "颜色1");
    ETEffect::AddParamDesc(list, "_Highlight", ETParamType::Color, "1.0, 0.9333, 0.8666, 1.0", "颜色2");
    ETEffect::AddParamDesc(list, "_Limit", ETParamType::Int, "0", "减半隐藏");
    return list;
}

void ETHalftoneScreenEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != static_cast<int>(F::P_Angle)) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    const double v = value;
    // For 45 degrees a is 315, so the first vector starts with about (0.707, 0.707) and the second
    // with (0.707, -0.707): opposite rotations.
    const double a = std::fmod(360.0 - v, 360.0);
    const float theta1 = static_cast<float>(a * -3.1415926 / 180.0);
    const float theta2 = static_cast<float>((360.0 - a) * -3.1415926 / 180.0);
    const float angle = static_cast<float>(v);
    SetupVector4Value(F::S_Rotation, F::P_Rotation, {std::cos(theta1), std::sin(theta1), angle, 0.0f});
    SetupVector4Value(F::S_Rotation1, F::P_Rotation1, {std::cos(theta2), std::sin(theta2), angle, 0.0f});
}

// The cell grid from the input texture's size; pass 0 whatever was asked.
ETRenderStatus ETHalftoneScreenEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Without a texture handed in, the material holds the shader's shared black default.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // Comes before the first read through input, which needs a real texture; the black default
    // would otherwise lend its own size to the grid.
    ETDebug::Assert(input != nullptr && input != orvik::gpu::Texture2D::blackTexture(),
                    [this] { return "半色调 " + EffectName() + " 缺少输入纹理 _InputTex"; });
    const float w = static_cast<float>(input->width());
    const float h = static_cast<float>(input->height());
    const float amount = GetMatFloat(F::P_Amount);
    // A 1920 x 1080 input with an amount of 100 gives tile 19.2 and the vector (0.01, 0.0178, 50,
    // 28.125).
    const float tile = w / amount;
    SetupVector4Value(F::S_TileSize, F::P_TileSize, {tile / w, tile / h, w * 0.5f / tile, h * 0.5f / tile});
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w / h));
    // The qualified call reaches the base draw; an unqualified one would enter this override
    // again. The status it returns is dropped.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
