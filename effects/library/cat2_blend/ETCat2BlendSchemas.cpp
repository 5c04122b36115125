/*
 * Builds the ordered parameter lists that describe the inputs of the category's effects.
 * AddParamDesc appends to the list it is given, so the order of the calls is the order of the
 * schema, which the family tests compare index by index. Defaults are passed as text, with an
 * empty string for texture inputs. No state is shared: each call returns a new list, which its
 * caller may extend.
 */
#include "effects/library/cat2_blend/ETCat2BlendSchemas.h"

#include "effects/framework/core/ETEffect.h"

namespace ET::cat2_blend {

ETEffectParamList ShapeA(const std::string& opacityLabel, bool slider01) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTexTop", ETParamType::RetainInput, "", "输入上层图");
    ETEffect::AddParamDesc(list, "_InputTexBottom", ETParamType::RetainInput, "", "输入下层图");
    // Only the style depends on slider01; the key, type and default stay the same. A null style
    // leaves the parameter without slider bounds.
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", opacityLabel,
                           slider01 ? ETEffect::CreateSliderStyle(0, 1) : nullptr);
    return list;
}

ETEffectParamList ShapeAWithCompensation(const std::string& opacityLabel) {
    // Passing false means the opacity here has no slider. The colour must be added after this call
    // to stay last, at index 3.
    ETEffectParamList list = ShapeA(opacityLabel, false);
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "补偿");
    return list;
}

ETEffectParamList ShapeM() {
    ETEffectParamList list;
    // Both textures carry the same label, so only the key tells top from bottom.
    ETEffect::AddParamDesc(list, "_InputTexTop", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_InputTexBottom", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

ETEffectParamList ColorPlusSchema() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex1", ETParamType::RetainInput, "", "原图");
    ETEffect::AddParamDesc(list, "_InputTex2", ETParamType::RetainInput, "", "加成图");
    // Int, unlike the Double opacity of the other schemas, so a fractional strength cannot be
    // passed on.
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Int, "1", "加成系数");
    return list;
}

ETEffectParamList LerpSchema() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTexTop", ETParamType::RetainInput, "", "输入Top");
    ETEffect::AddParamDesc(list, "_InputTexBottom", ETParamType::RetainInput, "", "输入Bottom");
    // The range stands only in the label, as no style is given.
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度(0～1)");
    return list;
}

ETEffectParamList OpacitySchema() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度(0～1)",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace ET::cat2_blend
