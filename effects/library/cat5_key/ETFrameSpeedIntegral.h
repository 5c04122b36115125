#pragma once
// The speed integral of the LED lamps and the dot-array wipe: the framework's ETFrameSpeedTable
// (frame i gets (speed[0] + ... + speed[i]) x tpf, the current frame included; the table is kept
// while the speed map stays the same entry by entry, in order, and built again when it changes),
// asked only for frames of the clip: a frame index before or after the clip is clamped to its
// first or last frame. A clip without frames, or a speed map lacking a frame of the clip, throws
// std::out_of_range naming `key` and the frame.
#include <cstdint>
#include <string_view>

#include "effects/framework/support/ETFrameSpeedTable.h"

namespace ET {

double ETClipFrameDisplacement(ETFrameSpeedTable& table, const ETFrameSpeedTable::SpeedMap& speeds, std::int64_t nrfi,
                               std::int64_t totalFrames, double tpf, std::string_view key);

}  // namespace ET
