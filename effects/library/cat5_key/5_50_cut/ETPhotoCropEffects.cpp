/*
 * Defines both photo crop variants from one shared schema, so a change to the rectangle parameter
 * reaches 5_50_0 and 5_50_1 alike.
 */
#include "effects/library/cat5_key/5_50_cut/ETPhotoCropEffects.h"

namespace ET {

namespace {

// The schema of the photo crops 5_50_0 and 5_50_1.
ETEffectParamList CropRectParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The default covers the whole picture, so an untouched crop changes nothing.
    ETEffect::AddParamDesc(list, "_Rect", ETParamType::Vector4, "0,0,1,1", "裁剪框 x,y,width,height");
    return list;
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_5_50_0_cut, "<5_50_0>[裁剪照片]", 20211021, CropRectParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_5_50_1_cut, "<5_50_1>[裁剪照片2.0]", 20211021, CropRectParameters());

}  // namespace ET
