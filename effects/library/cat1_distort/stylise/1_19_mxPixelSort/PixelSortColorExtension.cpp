/*
 * Turns a color into the single number that pixel sorting compares. The trigger and sort lookups
 * both cast their enum to an index into one shared table, so the numeric values of both enums must
 * stay in step with its cases. HSL values are computed anew on each lookup.
 */
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortColorExtension.h"

#include <algorithm>
#include <cmath>

namespace ET {

namespace pixelsort_color_detail {

float MaxComponentOf(const orvik::Color& c) { return std::max(c.r, std::max(c.g, c.b)); }

// The shared table of trigger values and sort keys.
float ComponentByIndex(const orvik::Color& color, std::int32_t index) {
    switch (index) {
        case 0: return color.r;
        case 1: return color.g;
        case 2: return color.b;
        case 3: return color.a;
        case 4: return PixelSortColorExtension::MinComponent(color);
        case 5: return MaxComponentOf(color);
        case 6: return PixelSortColorExtension::ConvertToHslColor(color).lightness;
        case 7: return PixelSortColorExtension::ConvertToHslColor(color).saturation;
        case 8: return PixelSortColorExtension::ConvertToHslColor(color).hue;
        // An unknown index gives every pixel the same key, so a sort by it exchanges nothing.
        default: return -1.0f;
    }
}

}  // namespace pixelsort_color_detail

using namespace pixelsort_color_detail;

PixelSortHsl PixelSortColorExtension::ConvertToHslColor(const orvik::Color& color) {
    const double max = MaxComponentOf(color);
    const double min = MinComponent(color);
    const double l = (max + min) * 0.5;
    // Mid grey 0.5 gives 0 / 1 = 0, but black and white give not-a-number, which callers must
    // expect in comparisons.
    const double s = (max - min) / (1.0 - std::abs(2.0 * l - 1.0));  // 0 / 0 for black and white
    // The hue is an angle in radians from -pi to pi, not a 0 to 1 fraction: pure red gives 0 and
    // pure green atan2(1.732, -1), about 2.094.
    const double h = std::atan2(std::sqrt(3.0) * (static_cast<double>(color.g) - color.b),
                                2.0 * color.r - color.g - color.b);
    return {static_cast<float>(h), static_cast<float>(s), static_cast<float>(l)};
}

float PixelSortColorExtension::MinComponent(const orvik::Color& color) {
    return std::min(color.r, std::min(color.g, color.b));
}

float PixelSortColorExtension::ColorComponentAccordingTrigger(const orvik::Color& color, EmPixelSortTriggerType trigger) {
    return ComponentByIndex(color, static_cast<std::int32_t>(trigger));
}

float PixelSortColorExtension::ColorComponentAccordingSortMethod(const orvik::Color& color, EmPixelSortMethodType sort) {
    return ComponentByIndex(color, static_cast<std::int32_t>(sort));
}

}  // namespace ET
