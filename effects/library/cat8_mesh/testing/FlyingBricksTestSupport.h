#pragma once
// Test helpers of the flying-brick families (8_3_0, 8_5_0): the frame context of a moment of the
// clip, and the render of a key at that moment with its draws recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat8_mesh/ETFlyingBricks.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace flyingbrickstest {

using namespace efftest;

// The clip at `frame` of `fps` frames per second.
inline void AtFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    e.SetFPSParameter(ctx);
}

struct Rendered {
    Image picture;
    std::vector<orvik::gpu::RecordedDraw> draws;  // the mesh draws of the effect's shader
};

// Renders `e` (its shader named `shader`) with `input` into a w x h target, recording its draws.
inline Rendered RenderRecorded(ET::ETEffect& e, const std::string& shader, const Image& input, int w = 0,
                               int h = 0) {
    orvik::gpu::DrawRecorder recorder;
    Rendered r;
    r.picture = RenderRoot(e, input, w, h);
    r.draws = recorder.MeshDrawsOf(shader);
    return r;
}

}  // namespace flyingbrickstest
