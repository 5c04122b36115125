#include "effects/library/cat4_blur/4_18_emboss/ETEmbossShared.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_4_18_0_emboss, "<4_18_0>[浮雕]", 20211021, emboss::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_18_1_emboss, "<4_18_1>[浮雕]", 20211021, emboss::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_18_2_emboss, "<4_18_2>[浮雕][预乘Alpha]", 20211021, emboss::Parameters());

ET_EFFECT_SHADER_VARIANT(ETEffect_4_18_2_emboss, "ETEffect_4_18_0_emboss", {"ORVIK_EMBOSS_PREMULTIPLIED", "true"});

}  // namespace ET
