/*
 * Supplies the schema, the identity and the rotation rule to the shared base; since the rule
 * ignores the motion tile, a tiled vector layer is sent its rotation together with the
 * whole-canvas zone.
 */
#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETEffect_1_29_0_curlCircle.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_29_0_curlCircle::GetEffectDescription() { return "<1_29_0>[卷曲][MX][CurlCircle]"; }
std::int32_t ETEffect_1_29_0_curlCircle::GetVersion() { return 20221117; }
ETEffectParamList ETEffect_1_29_0_curlCircle::GetParameters() { return CurlCircleParameters(); }

bool ETEffect_1_29_0_curlCircle::FollowsRotation(std::int64_t /*nrfi*/) const { return IsVectorLayer(); }

ET_REGISTER_EFFECT(ETEffect_1_29_0_curlCircle);

}  // namespace ET
