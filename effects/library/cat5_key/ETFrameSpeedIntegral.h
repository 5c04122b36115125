#pragma once
// The speed integral of the LED lamps and the dot-array wipe: a keyframed speed summed over the
// frames of the clip with the current frame included, so that frame i gets
// (speed[0] + ... + speed[i]) x tpf (at 30 fps and a constant speed 1, frame 0 gets 1/30 and frame
// n gets (n + 1)/30). The framework's ETEffectParamSumHelper gives frame 0 the value 0 instead;
// these effects keep their own rule.
#include <cstdint>
#include <map>
#include <string>

namespace ET {

using ETFrameSpeedMap = std::map<std::int64_t, double>;

// The displacement of frame nrfi from the speed map `speeds` (frame index -> speed) over a clip of
// `totalFrames` frames at `tpf` seconds a frame, through the effect's two cache maps: when
// `cacheSpeed` equals `speeds` entry by entry (same keys and values in the same order) and
// `cacheDisplacement` holds the frame, the cached value is returned; otherwise `cacheDisplacement`
// is cleared and rebuilt for frames 0 … totalFrames − 1 and `cacheSpeed` becomes `speeds`.
// A frame index outside the clip is clamped to its first or last frame. Throws std::out_of_range
// naming `key` and the frame when the clip has no frame or the map lacks a frame of the clip (the
// frames summed before it stay cached).
double ETFrameSpeedDisplacement(const std::string& key, const ETFrameSpeedMap& speeds, std::int64_t nrfi,
                                std::int64_t totalFrames, double tpf, ETFrameSpeedMap& cacheSpeed,
                                ETFrameSpeedMap& cacheDisplacement);

}  // namespace ET
