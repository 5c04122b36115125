/*
 * Supplies the schemas of the clear and JPG effects and hands each to its variant definition along
 * with a description and version.
 */
#include "effects/library/cat3_colour/3_0_clear/ETClearFill.h"

namespace ET {

namespace {

ETEffectParamList ClearParameters() {
    ETEffectParamList list;
    // The colour is the only parameter, with no input texture; it defaults to opaque white.
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "填充颜色");
    return list;
}

ETEffectParamList JpgParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    return list;
}

}  // namespace

// The keys: description, version and schema.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_0_0_clear, "<3_0_0>[颜色清空]", 20211021, ClearParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_0_2_jpg, "<3_0_2>[JPG]", 20211021, JpgParameters());

}  // namespace ET
