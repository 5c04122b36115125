/*
 * Declares the channel viewer's description, version and parameters, and registers the class. It
 * has no blit code of its own: rendering is inherited from ETEffect, and "_Channel" carries the
 * user's choice. A new channel therefore needs a list entry here and matching support where the
 * pixels are drawn.
 */
#include "effects/library/cat3_colour/3_4000_viewChannel/ETEffect_3_4000_0_viewChannel.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_4000_0_viewChannel::GetEffectDescription() { return "<3_4000_0>[查看通道]"; }
std::int32_t ETEffect_3_4000_0_viewChannel::GetVersion() { return 20240117; }

ETEffectParamList ETEffect_3_4000_0_viewChannel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The stored value is the number, not the row's position: "Org" is the first row but holds -1,
    // and as the default it leaves the image unchanged. 0 to 3 are the stored channels, 4 to 6 the
    // HSV components, 7 to 9 the HSL components and 10 the grey value.
    AddParamDesc(list, "_Channel", ETParamType::Int, "-1", "通道",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"Org", "-1"},
                                                                                  {"R", "0"},
                                                                                  {"G", "1"},
                                                                                  {"B", "2"},
                                                                                  {"A", "3"},
                                                                                  {"HSV-H", "4"},
                                                                                  {"HSV-S", "5"},
                                                                                  {"HSV-V", "6"},
                                                                                  {"HSL-H", "7"},
                                                                                  {"HSL-S", "8"},
                                                                                  {"HSL-L", "9"},
                                                                                  {"Gray", "10"}}));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_4000_0_viewChannel);

}  // namespace ET
