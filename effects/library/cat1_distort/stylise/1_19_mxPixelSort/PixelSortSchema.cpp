/*
 * Builds one version's parameter list afresh on each call, adding the entries in a fixed order and
 * branching only on the sort numbering, angle range, offset default and output choice.
 */
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortSchema.h"

#include <string>
#include <utility>
#include <vector>

namespace ET::pixelsort_schema {

ETEffectParamList Parameters(Version version) {
    using Items = std::vector<std::pair<std::string, std::string>>;
    const Items triggers = {{"Red Channel", "0"}, {"Green Channel", "1"}, {"Blue Channel", "2"},
                            {"Alpha Channel", "3"}, {"Minimum", "4"},       {"Maximum", "5"},
                            {"Luminosity", "6"},  {"Saturation", "7"},    {"Hue", "8"}};
    // The GPU versions number their last three sort keys 7, 8 and 9; the shader reads them so.
    const Items gpuSorts = {{"Red Channel", "0"}, {"Green Channel", "1"}, {"Blue Channel", "2"},
                            {"Alpha Channel", "3"}, {"Minimum", "4"},       {"Maximum", "5"},
                            {"Luminosity", "7"},  {"Saturation", "8"},    {"Hue", "9"}};
    const bool gpu = version != Version::Processor;

    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Affect", ETParamType::Int, "0", "Affect",
                           ETEffect::CreateListStyle(Items{{"Shadows", "0"}, {"Highlights", "1"}}));
    ETEffect::AddParamDesc(list, "_Trigger", ETParamType::Int, "0", "Trigger", ETEffect::CreateListStyle(triggers));
    // EmPixelSortMethodType numbers its keys like the triggers, so the processor version reuses
    // that table; a value of 7 means saturation there but luminosity in the GPU versions.
    ETEffect::AddParamDesc(list, "_Sort", ETParamType::Int, "0", "Sort by",
                           ETEffect::CreateListStyle(gpu ? gpuSorts : triggers));
    // In the GPU versions AngleRadians turns the default 90 into 0, which sorts along the rows.
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Int, "90", "Angle",
                           gpu ? ETEffect::CreateSliderStyle(0, 360) : ETEffect::CreateSliderStyle(-720, 720));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0.5", "Threshold", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "Invert Sorting", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Int, "1", "Block Size", ETEffect::CreateSliderStyle(1, 50));
    // The sign picks the end of the run: with Offset 0, -0.35 of ten pixels takes the last
    // floor(3.5) = 3, and 0 takes none.
    ETEffect::AddParamDesc(list, "_Length", ETParamType::Double, "1.0", "Length", ETEffect::CreateSliderStyle(-1, 1));
    // 1_19_2 stores 1 - Offset, so its default 1.0 becomes 0, the same window start as in the
    // other versions.
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, version == Version::GpuReversedOffset ? "1.0" : "0.0",
                           "Offset", ETEffect::CreateSliderStyle(0, 1));
    // The default 0 is not a list entry; RenderGpu answers it with a plain copy of the input.
    if (gpu)
        ETEffect::AddParamDesc(list, "_Output", ETParamType::Int, "0", "Output",
                               ETEffect::CreateListStyle(Items{{"Sorted Pixels", "1"}, {"Matte", "3"}, {"Map", "4"}}));
    return list;
}

}  // namespace ET::pixelsort_schema
