#pragma once
// The pixel-sort vocabulary: which pixels a sort affects, the trigger values and sort keys a
// colour yields, the views the GPU versions can output, and the processor-side colour keys.
//
// Colours are four floats r, g, b, a in 0..1. The HSL triple is (hue, saturation, lightness) with
// the hue in radians (-pi..pi, not normalised) and the saturation (max - min) / (1 - |2L - 1|),
// which is not a number for pure black and pure white (L = 0 or 1): such a value fails every
// comparison, so those pixels never pass a saturation trigger and never move under a saturation
// sort.
#include <cstdint>

#include "platform/math/Color.h"

namespace ET {

enum class EmPixelSortAffectType : std::int32_t { Shadows = 0, Highlight = 1 };

enum class EmPixelSortTriggerType : std::int32_t {
    RedChannel = 0,
    GreenChannel = 1,
    BlueChannel = 2,
    AlphaChannel = 3,
    Minimum = 4,
    Maximum = 5,
    Luminosity = 6,
    Saturation = 7,
    Hue = 8,
};

enum class EmPixelSortMethodType : std::int32_t {
    RedChannel = 0,
    GreenChannel = 1,
    BlueChannel = 2,
    AlphaChannel = 3,
    Minimum = 4,
    Maximum = 5,
    Luminosity = 6,
    Saturation = 7,
    Hue = 8,
};

enum class EmOutputType : std::int32_t { SortedPixels = 1, Gradient = 2, Matte = 3, Map = 4 };

struct PixelSortHsl {
    float hue = 0, saturation = 0, lightness = 0;
};

class PixelSortColorExtension {
public:
    PixelSortColorExtension() = delete;

    // L = (max + min) / 2, S = (max - min) / (1 - |2L - 1|), H = atan2(sqrt(3) (g - b), 2r - g - b),
    // all in double precision, each narrowed to a float.
    static PixelSortHsl ConvertToHslColor(const orvik::Color& color);
    // The smallest of r, g and b (alpha is not considered).
    static float MinComponent(const orvik::Color& color);
    // 0 r, 1 g, 2 b, 3 a, 4 MinComponent, 5 the largest of r, g, b, 6 lightness, 7 saturation,
    // 8 hue; any other value -1.
    static float ColorComponentAccordingTrigger(const orvik::Color& color, EmPixelSortTriggerType trigger);
    static float ColorComponentAccordingSortMethod(const orvik::Color& color, EmPixelSortMethodType sort);
};

}  // namespace ET
