#pragma once
// Shared by the ZR_Adjust adjustments (3_2201 to 3_2208): the schema of the one-lookup
// adjustments, and the hue ranges and colour ranges with their key parts, in schema order.
#include <array>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET::zr_adjust {

// Brightness, contrast, highlights and shadows, hue and colour temperature: the input, the lookup
// holding the look at amount +1, and the amount -1..1.
inline ETEffectParamList LookupParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "输入lut");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", ETEffect::CreateSliderStyle(-1, 1));
    return list;
}

// The three lookups of the HSL adjustment: the hue, the saturation and the lightness look.
inline void AddHslLookupParameters(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "输入lut");
    ETEffect::AddParamDesc(list, "_InputTexLut1", ETParamType::RetainInput, "", "输入lut1");
    ETEffect::AddParamDesc(list, "_InputTexLut2", ETParamType::RetainInput, "", "输入lut2");
}

// The eight hue ranges of the HSL adjustment: "_Intensity" + name is the range's vector
// (x hue, y saturation, z lightness), "HSL_" + name its label.
inline constexpr std::array<const char*, 8> kHslRanges = {"Red",  "Orange", "Yellow", "Green",
                                                          "Cyan", "Blue",   "Purple", "Magenta"};
// The components of a hue range's vector as the separate keys name them ("_IntensityRed_S" is y).
inline constexpr std::array<const char*, 3> kHslComponents = {"_H", "_S", "_L"};

// The nine colour ranges of the selective colour: "_Color" + name is the range's vector of the
// cyan, magenta, yellow and black amounts; label the range's label.
struct ColourRange {
    const char* name;
    const char* label;
};
inline constexpr std::array<ColourRange, 9> kColourRanges = {{{"Cyan", "青色"},
                                                              {"Red", "红色"},
                                                              {"Green", "绿色"},
                                                              {"Blue", "蓝色"},
                                                              {"Yellow", "黄色"},
                                                              {"Magenta", "洋红色"},
                                                              {"Black", "黑色"},
                                                              {"Gray", "灰色"},
                                                              {"White", "白色"}}};
// The labels of the four amounts of a range (keys "_Color" + name + "1" to "4").
inline constexpr std::array<const char*, 4> kProcessColourLabels = {"青色", "洋红色", "黄色", "黑色"};

}  // namespace ET::zr_adjust
