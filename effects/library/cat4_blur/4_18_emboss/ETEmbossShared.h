#pragma once
// The emboss versions 4_18_0 … 4_18_2: one pass of their shader each, with the schema they share.
//   - 4_18_0: a grey relief from the luma one pixel back and one forward along "_Rotation";
//   - 4_18_1: a grey relief from the 3x3 Sobel gradient of the luma along "_Rotation";
//   - 4_18_2: the grey relief of 4_18_0 computed on premultiplied alpha (the shader of 4_18_0 with
//     ORVIK_EMBOSS_PREMULTIPLIED).
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

namespace emboss {

inline void AddEmbossRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Height", ETParamType::Double, "3", "高度");
    ETEffect::AddParamDesc(list, "_Contrast", ETParamType::Double, "1", "对比度调节");
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "角度");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "是否和原图做混合");
}

// The schema of the three versions.
inline ETEffectParamList Parameters() {
    ETEffectParamList list;
    AddEmbossRows(list);
    return list;
}

}  // namespace emboss

ET_EFFECT_VARIANT(ETEffect_4_18_0_emboss, ETEffect);
ET_EFFECT_VARIANT(ETEffect_4_18_1_emboss, ETEffect);
ET_EFFECT_VARIANT(ETEffect_4_18_2_emboss, ETEffect);

}  // namespace ET
