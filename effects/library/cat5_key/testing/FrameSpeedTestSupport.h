#pragma once
// Tests of category 5: a frame of a clip of a given length whose keyframed values are read from
// maps shared with the test (changing a map changes the keyframes), for the effects that
// integrate their speeds over the whole clip.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "support/EffectFamilyTestSupport.h"

namespace cat5test {

using ClipKeyFrames = std::map<std::string, efftest::KeyFrames>;

inline void SetClipFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t totalFrames,
                         ClipKeyFrames keys) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = totalFrames;
    ctx.ClipEndIndex = totalFrames;
    ctx.GetAllKeyFramesByParam = [keys](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        const auto it = keys.find(asked);
        if (it != keys.end())
            for (const auto& [i, v] : *it->second) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

}  // namespace cat5test
