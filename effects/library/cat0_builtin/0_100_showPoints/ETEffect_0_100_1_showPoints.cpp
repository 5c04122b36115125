/*
 * Points overlay whose canvas size comes from the caller: SetupParams stores _Size in the
 * material, and CanvasSize reads it back when the base DoBlit draws. SetupParams therefore has to
 * run before a render that has points.
 */
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_1_showPoints.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <stdexcept>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_0_100_1_showPoints::GetEffectDescription() { return "<0_100_1>[绘制UI点]"; }
std::int32_t ETEffect_0_100_1_showPoints::GetVersion() { return 20240409; }

ETEffectParamList ETEffect_0_100_1_showPoints::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    return list;
}

void ETEffect_0_100_1_showPoints::SetupParams(const TexturePtr& _InputTex, const std::shared_ptr<PointsDict>& points,
                                           const orvik::Vector4& _Size) {
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, _InputTex, "");
    SetupVector4Value(ETShaderFactory::S_Size, ETShaderFactory::P_Size, _Size);
    SetPoints(points);
}

std::pair<std::int32_t, std::int32_t> ETEffect_0_100_1_showPoints::CanvasSize(const TexturePtr& /*input*/) const {
    // Only z and w carry the size, and the casts drop the fraction: 32.7 x 32.2 gives a 32 x 32
    // canvas, while 0.9 becomes 0 and is rejected. The message prints the values before
    // truncation.
    const orvik::Vector4 sizeVec = GetMatVector(ETShaderFactory::P_Size);
    const std::int32_t w = static_cast<std::int32_t>(sizeVec.z), h = static_cast<std::int32_t>(sizeVec.w);
    if (w < 1 || h < 1)
        throw std::invalid_argument("效果 key=" + EffectName() + " 的 _Size 不是有效的尺寸: " + std::to_string(sizeVec.z) +
                                    " x " + std::to_string(sizeVec.w));
    return {w, h};
}

ET_REGISTER_EFFECT(ETEffect_0_100_1_showPoints);

}  // namespace ET
