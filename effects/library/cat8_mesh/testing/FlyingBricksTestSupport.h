#pragma once
// Test helpers of the flying-brick families (8_3_0, 8_5_0): the frame context of a moment of the
// clip, and the render of a key at that moment with its draws recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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

// The schema rows "_Row" to "_Rigidity" both brick keys list, in their order.
inline std::vector<ParamSpec> GridMotionRows() {
    using ET::ETParamType;
    return {{"_Row", ETParamType::Int, "50", "行数", Style::Slider, 1, 100},
            {"_Col", ETParamType::Int, "50", "列数", Style::Slider, 1, 100},
            DoubleSlider("_Speed", "1", "速度", 0, 10),
            DoubleSlider("_Phase", "0", "初始值", 0, 1),
            DoubleSlider("_Interval", "0", "间隔", 0, 1),
            DoubleSlider("_Amplitude", "1", "振幅", 0, 10),
            DoubleSlider("_Frequency", "1", "频率", 0, 10),
            DoubleSlider("_Rigidity", "3", "衰减强度", 0, 10)};
}

// `head` followed by the grid and motion rows.
inline std::vector<ParamSpec> WithGridMotionRows(std::vector<ParamSpec> head) {
    for (ParamSpec& row : GridMotionRows()) head.push_back(std::move(row));
    return head;
}

// Key `key` (class E, shader `shader`) at 0.4 s of the default 1 s fly-in renders both fixtures
// as the default 50 x 50 bricks, each picture changed from its input, not blank, and no
// temporary left held.
template <class E>
void ExpectRendersBothFixturesInFlight(const char* key, const std::string& shader) {
    for (const Image& input : {GradientFixture(), BrightPixelFixture(48, 40, 20, 20)}) {
        auto e = MakeLoadedAs<E>(key);
        AtFrame(*e, 30, 12);
        const Rendered r = RenderRecorded(*e, shader, input);
        EXPECT_EQ(r.draws.size(), 50u * 50u);
        EXPECT_GT(MaxDifference(r.picture, input), 20);
        EXPECT_FALSE(r.picture == Flat(input.w, input.h, {0, 0, 0, 0}));
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

}  // namespace flyingbrickstest
