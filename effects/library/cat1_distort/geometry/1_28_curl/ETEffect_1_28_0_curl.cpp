/*
 * Registers the counter-clockwise curl and gives its description and version, taking the parameter
 * list from the base it shares with 1_28_1.
 */
#include "effects/library/cat1_distort/geometry/1_28_curl/ETEffect_1_28_0_curl.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_28_0_curl::GetEffectDescription() { return "<1_28_0>[Curl][MX][弯曲]"; }
std::int32_t ETEffect_1_28_0_curl::GetVersion() { return 20221020; }
ETEffectParamList ETEffect_1_28_0_curl::GetParameters() { return CurlParameters(); }

ET_REGISTER_EFFECT(ETEffect_1_28_0_curl);

}  // namespace ET
