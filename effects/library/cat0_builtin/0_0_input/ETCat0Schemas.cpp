/*
 * Describes the flip, rotation and premultiplication parameters for the input stages of this
 * category, so that their keys, defaults and choices are written once. Each Add function hands one
 * entry to ETEffect::AddParamDesc, and every default is "0".
 */
#include "effects/library/cat0_builtin/0_0_input/ETCat0Schemas.h"

#include "effects/framework/core/ETEffect.h"

namespace ET::cat0_builtin {

std::shared_ptr<ETEffectParamStyle> NoYesList() {
    return ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"否", "0"}, {"是", "1"}});
}

void AddFlipVertical(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_FlipVertical", ETParamType::Int, "0", "是否上下镜像", NoYesList());
}

void AddFlipHorizontal(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_FlipHorizontal", ETParamType::Int, "0", "是否左右镜像", NoYesList());
}

void AddRotation(ETEffectParamList& list) {
    // The type is Double although the list offers only quarter turns; 0 and 360 are separate
    // entries for the same orientation.
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "0-360旋转",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                               {"0", "0"}, {"90", "90"}, {"180", "180"}, {"270", "270"}, {"360", "360"}}));
}

void AddPremultiplied(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Premultiplied", ETParamType::Int, "0", "是否已经预乘 1=是", NoYesList());
}

}  // namespace ET::cat0_builtin
