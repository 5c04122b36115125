/*
 * Builds the schemas of the two invert keys and binds each to its description and version. Drawing
 * is in the class template of the header, whose flag picks the mask column, so a schema here has
 * to offer just the modes that its column supports.
 */
#include "effects/library/cat3_colour/3_21_invertColor/ETInvertColor.h"

#include <string>
#include <utility>
#include <vector>

namespace ET {

namespace {

ETEffectParamList InvertKeepAlphaParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Mode 4 is left out of the label because the table has no mask for it in this version, and
    // drawing with it fails. There is no list style, so the label is where the numbers are
    // explained.
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式0=RGB 1=R 2=G 3=B 10=HLS 11=H 12=L 13=S");
    // The strength blends from c to 1 - c in pass 0: at 1 a value of 0.2 becomes 0.8, at 0 it
    // stays 0.2.
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度(0~1)");
    return list;
}

ETEffectParamList InvertWithAlphaParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The list adds A with value 4, the alpha-only mode.
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式0=RGB 1=R 2=G 3=B 4=A 10=HLS 11=H 12=L 13=S",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"RGB", "0"},
                                                                                                     {"R", "1"},
                                                                                                     {"G", "2"},
                                                                                                     {"B", "3"},
                                                                                                     {"A", "4"},
                                                                                                     {"HLS", "10"},
                                                                                                     {"H", "11"},
                                                                                                     {"L", "12"},
                                                                                                     {"S", "13"}}));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度(0~1)");
    return list;
}

}  // namespace

// The keys: description, version and schema.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_21_0_invertColor, "<3_21_0>[反转颜色]", 20211021, InvertKeepAlphaParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_21_1_invertColor, "<3_21_1>[反转颜色][加Alpha通道]", 20220525, InvertWithAlphaParameters());

}  // namespace ET
