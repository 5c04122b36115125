#pragma once
// Helpers of the flow generator tests (flow/: 6_12, 6_17, 6_18, 6_21, 6_34): the phase a generator
// writes on the draw of its own shader at a frame of a clip with "_Speed" keyframes, the speed
// keyframes that run, stop and run again with the phases worked out by hand, and the picture
// checks every generator shares (rendered on two fixtures, changing with the phase, repeating for
// an equal one).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace cat6flow {
using namespace cat6noise;

inline void SetColorParam(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Color, c));
}

// The draws of the effect's own shader in one render of the gradient fixture into a w x h target.
inline std::vector<orvik::gpu::RecordedDraw> OwnDraws(ET::ETEffect& e, int w = 8, int h = 8) {
    SetTexture(e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(w, h);
    DrawRecorder rec;
    RenderInto(e, out);
    return rec.DrawsOf(e.ShaderName());
}

// The float `key` on the one draw of the effect's own shader.
inline float OwnFloat(ET::ETEffect& e, const std::string& key, int w = 8, int h = 8) {
    const auto own = OwnDraws(e, w, h);
    if (own.size() != 1) throw std::runtime_error("expected one draw of " + e.ShaderName());
    return own[0].Float(key);
}

// At 10 frames per second: speed 1 over frames 0..4, 0 over 5..9, 1 again over 10..19.
inline KeyFrames RunStopRun() {
    auto m = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t i = 0; i < 20; ++i) (*m)[i] = (i >= 5 && i < 10) ? 0.0 : 1.0;
    return m;
}

// The distance travelled up to the start of frame n of RunStopRun (the speed of frame n itself
// not counted), worked out by hand: 0.1 per running frame before n.
struct PhaseCase {
    std::int64_t frame;
    double travelled;
};
inline std::vector<PhaseCase> RunStopRunPhases() {
    return {{0, 0.0},  {1, 0.1},  {4, 0.4},  {5, 0.5},  {6, 0.5},  {9, 0.5},
            {10, 0.5}, {11, 0.6}, {15, 1.0}, {19, 1.4}, {12, 0.7}, {3, 0.3}};
}

// Checks `phaseKey` = travelled + `offset` at every case of RunStopRun (frames also asked out of
// order), and that frame 0 gets the offset alone at a large constant speed.
inline void ExpectPhaseFollowsTheSpeed(const std::string& key, const std::string& phaseKey,
                                       const std::string& offsetKey, double offset) {
    auto e = MakeLoaded(key);
    SetDouble(*e, offsetKey, offset);
    const KeyFrames speed = RunStopRun();
    for (const PhaseCase& c : RunStopRunPhases()) {
        SCOPED_TRACE(key + " frame " + std::to_string(c.frame));
        SetClipFrame(*e, 10, c.frame, 20, speed);
        EXPECT_NEAR(OwnFloat(*e, phaseKey), c.travelled + offset, 1e-5);
    }
    auto fast = MakeLoaded(key);
    SetDouble(*fast, offsetKey, offset);
    SetClipFrame(*fast, 25, 0, 30, ConstantKeyFrames(9.0, 30));
    EXPECT_NEAR(OwnFloat(*fast, phaseKey), offset, 1e-6) << key << " frame 0";
    SetClipFrame(*fast, 25, 2, 30, ConstantKeyFrames(9.0, 30));
    EXPECT_NEAR(OwnFloat(*fast, phaseKey), offset + 2 * 9.0 / 25, 1e-5) << key << " frame 2";
}

// The effect rendered like a host layer renders it into a target of the input's size.
inline Image RenderOn(ET::ETEffect& e, const Image& input) { return RenderRoot(e, input); }

// At frame 3 of a speed-1 clip the effect draws pass 0 of its own shader straight into a w x h
// output, and nothing else.
inline void ExpectDrawsPassZeroStraightIntoTheOutput(const std::string& key, int w, int h) {
    auto e = MakeLoaded(key);
    SetClipFrame(*e, 30, 3, 30, ConstantKeyFrames(1.0, 30));
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(w, h);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, e->ShaderName());
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
}

// The effect (mode and frame set by the caller) renders the gradient fixture into a w x h output:
// pass 0 of its own shader into an output-sized temporary, then `blendShader` into the output with
// the temporary on top, the input at the bottom and opacity 1.
inline void ExpectPassZeroBlendedOverTheInput(ET::ETEffect& e, int w, int h, const std::string& blendShader) {
    auto input = MakeTexture(GradientFixture());
    SetTexture(e, "_InputTex", input);
    auto out = MakeTarget(w, h);
    DrawRecorder rec;
    RenderInto(e, out);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].shader, e.ShaderName());
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_NE(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].target.width, w);
    EXPECT_EQ(rec[0].target.height, h);
    EXPECT_EQ(rec[1].shader, blendShader);
    EXPECT_EQ(rec[1].target.id, out.get());
    EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
    EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, input.get());
    EXPECT_FLOAT_EQ(rec[1].Float("_Opacity"), 1.0f);
}

// Rendered on two fixtures: a picture that is neither the input nor flat.
inline void ExpectDrawsAPicture(const std::string& key, const std::function<void(ET::ETEffect&)>& setup = {}) {
    const Image fixtures[] = {GradientFixture(), BrightPixelFixture(32, 16, 16, 8)};
    for (const Image& input : fixtures) {
        SCOPED_TRACE(key + " on " + std::to_string(input.w) + "x" + std::to_string(input.h));
        auto e = MakeLoaded(key);
        if (setup) setup(*e);
        SetClipFrame(*e, 30, 4, 30, ConstantKeyFrames(1.0, 30));
        const Image got = RenderOn(*e, input);
        EXPECT_GT(MaxDifference(got, input), 20);
        double variance = 0;
        for (int c = 0; c < 3; ++c) variance += Variance(got, c);
        EXPECT_GT(variance, 20.0);
    }
}

// The picture at frame 8 differs from the one at frame 0 (the phase moved), and rendering frame 0
// again, or with the same phase reached another way (the offset parameter 0.8 higher at frame 0),
// gives the same picture. The first effect keeps the offset parameter at `offset`.
inline void ExpectChangesWithThePhaseAndRepeats(const std::string& key, const std::string& offsetKey,
                                                double offset = 0.0) {
    const Image input = GradientFixture();
    auto e = MakeLoaded(key);
    SetDouble(*e, offsetKey, offset);
    SetClipFrame(*e, 10, 0, 30, ConstantKeyFrames(1.0, 30));
    const Image first = RenderOn(*e, input);
    SetClipFrame(*e, 10, 8, 30, ConstantKeyFrames(1.0, 30));
    const Image moved = RenderOn(*e, input);
    EXPECT_GT(MaxDifference(first, moved), 20) << key;
    SetClipFrame(*e, 10, 0, 30, ConstantKeyFrames(1.0, 30));
    EXPECT_EQ(RenderOn(*e, input), first) << key;
    // Frame 0 with the offset 0.8 is the phase of frame 8 at speed 1 and 10 frames per second.
    auto other = MakeLoaded(key);
    SetDouble(*other, offsetKey, offset + 0.8);
    SetClipFrame(*other, 10, 0, 30, ConstantKeyFrames(1.0, 30));
    EXPECT_LE(MaxDifference(RenderOn(*other, input), moved), 1) << key;
}

}  // namespace cat6flow
