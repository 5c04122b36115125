/*
 * Registers the clockwise curl with its own description; the version number and parameter list
 * equal those of 1_28_0, so only the angle's sign differs.
 */
#include "effects/library/cat1_distort/geometry/1_28_curl/ETEffect_1_28_1_curl.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_28_1_curl::GetEffectDescription() { return "<1_28_1>[Curl][MX][弯曲][校正角度调整的方向：正为顺时针，负为逆时针]"; }
std::int32_t ETEffect_1_28_1_curl::GetVersion() { return 20221020; }
ETEffectParamList ETEffect_1_28_1_curl::GetParameters() { return CurlParameters(); }

ET_REGISTER_EFFECT(ETEffect_1_28_1_curl);

}  // namespace ET
