#pragma once
// Tests of category 5: a colour or vector parameter set as a keyframed value would be (the shared setters), and the
// frame clock of an effect (with constant keyframed speeds for the effects that integrate them).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace cat5test {

using efftest::SetColor;
using efftest::SetVector;
inline void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    e.SetFPSParameter(ctx);
}
// Frame `frame` of a clip at `fps` whose "_Speed" and "_WaveSpeed" are `speed` and `waveSpeed` at
// every frame up to it; `preview` is the frame context's preview size.
inline void SetSpeeds(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, double speed, double waveSpeed,
                      orvik::Vector2Int preview = {0, 0}) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.PreviewSize = preview;
    ctx.GetAllKeyFramesByParam = [speed, waveSpeed, frame](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed" || asked == "_WaveSpeed")
            for (std::int64_t i = 0; i <= frame; ++i)
                m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(asked == "_Speed" ? speed : waveSpeed);
        return m;
    };
    e.SetFPSParameter(ctx);
}

}  // namespace cat5test
