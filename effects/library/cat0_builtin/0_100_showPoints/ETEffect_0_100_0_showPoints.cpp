/*
 * Points overlay whose canvas is as large as the input, so pixels outside the markers need no
 * scaling.
 */
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_0_showPoints.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <stdexcept>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_0_100_0_showPoints::GetEffectDescription() { return "<0_100_0>[绘制UI点]"; }
std::int32_t ETEffect_0_100_0_showPoints::GetVersion() { return 20230921; }

ETEffectParamList ETEffect_0_100_0_showPoints::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    return list;
}

void ETEffect_0_100_0_showPoints::SetupParams(const TexturePtr& _InputTex, const std::shared_ptr<PointsDict>& points) {
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, _InputTex, "");
    // The table is shared with the caller: points added to it later appear in the next render.
    SetPoints(points);
}

// Dereferences input unchecked; the base DoBlit has already thrown for a null one when it calls
// this.
std::pair<std::int32_t, std::int32_t> ETEffect_0_100_0_showPoints::CanvasSize(const TexturePtr& input) const {
    return {input->width(), input->height()};
}

ET_REGISTER_EFFECT(ETEffect_0_100_0_showPoints);

}  // namespace ET
