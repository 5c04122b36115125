/*
 * Builds the four crop-mask effects from one schema helper: each definition picks its parameters
 * with the two flags and hands them over with its description and version. The bodies hold no
 * drawing, so the masks differ only in their schema and in the shader each one draws with.
 */
#include "effects/library/cat5_key/5_51_cutMask/ETCropMaskEffects.h"

#include <string>
#include <utility>
#include <vector>

namespace ET {

namespace {

// The schema of the crop masks: withType adds "_Type", withInvert "_Invert".
ETEffectParamList CropMaskParameters(bool withType, bool withInvert) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexMask", ETParamType::RetainInput, "", "裁切蒙版");
    if (withType) ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "使用Alpha通道");
    // Each pair is the label and then the stored value, so the default "0" shows 关, the mask not
    // inverted.
    if (withInvert)
        ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转",
                               ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"关", "0"}, {"开", "1"}}));
    return list;
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_51_0_cutMask, "<5_51_0>[裁切蒙版]", 20211021, CropMaskParameters(true, false));
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_51_1_cutMask, "<5_51_1>[裁切蒙版]", 20211021, CropMaskParameters(false, false));
// ETEffect_5_51_1_cutMask draws with the program of ETEffect_5_51_0_cutMask.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_51_1_cutMask, "ETEffect_5_51_0_cutMask");
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_51_2_cutMask, "<5_51_2>[裁切蒙版]", 20220525, CropMaskParameters(true, true));
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_51_3_cutMask, "<5_51_3>[裁切蒙版]", 20220525, CropMaskParameters(true, true));

}  // namespace ET
