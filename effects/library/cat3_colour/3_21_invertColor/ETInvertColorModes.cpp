/*
 * Finds the table row of a mode and picks the mask for the version asked.
 */
#include "effects/library/cat3_colour/3_21_invertColor/ETInvertColorModes.h"

#include <string>

#include "effects/framework/debug/ETDebug.h"

namespace ET::invert_color {

InvertDraw InvertDrawFor(std::int32_t mode, bool withAlpha) {
    for (const InvertMode& row : kInvertModes) {
        if (row.mode != mode) continue;
        if (withAlpha) return {row.channelWithAlpha, row.pass};
        // Mode 4 has no mask here, so it fails just like an unknown number.
        if (row.channelWithoutAlpha) return {*row.channelWithoutAlpha, row.pass};
        break;
    }
    ETDebug::Exception([mode] { return "不支持这种mode=" + std::to_string(mode); });
}

}  // namespace ET::invert_color
