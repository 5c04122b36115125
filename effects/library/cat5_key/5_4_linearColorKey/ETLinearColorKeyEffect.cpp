/*
 * Publishes the schema, description and version of the linear colour key and registers its class
 * with the effect framework. The list entries pair a label with the number that selects a branch
 * of the key, so the labels can change freely, whereas the numbers are a contract with the shader.
 * The reference in linearColorKey_test.cpp follows the same numbering and has to change with it.
 */
#include "effects/library/cat5_key/5_4_linearColorKey/ETLinearColorKeyEffect.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

// ---- 5_4_0 -----------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_4_0_linearColorKey::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 0, 0, 1", "主色");
    AddParamDesc(list, "_ColorTolerance", ETParamType::Double, "0.01", "颜色容差", CreateSliderStyle(0.01, 1));
    // The lower limit stays above zero because the softness acts as a divisor in the key: the
    // matte rises from 0 to 1 over this distance past the tolerance.
    AddParamDesc(list, "_Fade", ETParamType::Double, "0.001", "柔和度", CreateSliderStyle(0.001, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "蒙版反相", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "匹配类型",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"RGB", "0"}, {"Luma", "1"}, {"AVG", "2"}, {"R", "3"}, {"G", "4"}, {"B", "5"}}));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "视图",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"输出", "0"}, {"仅遮罩", "1"}, {"源+遮罩", "2"}}));
    // Used by view 2 alone, where its alpha sets how strongly the colour covers the keyed-out
    // area.
    AddParamDesc(list, "_ColorA", ETParamType::Color, "1, 0, 0, 0.5", "快速蒙版色");
    return list;
}
std::string ETEffect_5_4_0_linearColorKey::GetEffectDescription() { return "<5_4_0>[线性颜色键]"; }
std::int32_t ETEffect_5_4_0_linearColorKey::GetVersion() { return 20221110; }

ET_REGISTER_EFFECT(ETEffect_5_4_0_linearColorKey);

}  // namespace ET
