// Scatter repeat 1_44_0: schema, the canvas doubling and its ratio, the integrated displacement, the
// per-copy values each pass receives (from the formulas, with the hash of Part-independent code
// below), the pass sequence, and the pixels of copies moved, turned, stepped and tinted against
// hand-computed pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_44_scatterRepeat/ETEffect_1_44_0_scatterRepeat.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace scatter_repeat_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Scatter = ET::ETEffect_1_44_0_scatterRepeat;
using F = ET::ETShaderFactory;

constexpr double kPi = 3.141592653589793;
// The name under which the recorder files the effect's own passes; the closing copy into the
// output is not among them.
const char* const kShader = "ETEffect_1_44_0_scatterRepeat";

// The expected defaults are the parsed values in printed form, so the schema's "0.0, 0.0, 0, 0"
// appears as "(0, 0, 0, 0)" and the empty default of the input texture as "null".
TEST(ScatterRepeat, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_44_0", &Scatter::GetEffectDescription, "<1_44_0>[MX分散重复]", 20230727,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                    {"_Amount", ETParamType::Int, "1", "数量", Style::Slider, 0, 200},
                    {"_Radius", ETParamType::Double, "0.2", "半径", Style::Slider, 0, 2},
                    {"_Speed", ETParamType::Double, "5", "速度", Style::Slider, 0, 10},
                    {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1},
                    {"_Seed", ETParamType::Int, "0", "种子", Style::Slider, 0, 1000},
                    {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, -360, 360},
                    {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位移"},
                    {"_Scale", ETParamType::Double, "0.5", "大小", Style::Slider, 0.1, 10},
                    {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                    {"_Stretch", ETParamType::Vector4, "(0, 0, 0, 0)", "拉伸"},
                    {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, -1, 1},
                    {"_Type", ETParamType::Int, "0", "随机开关", Style::Slider, 0, 1},
                    {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                    {"_OpacityBottom", ETParamType::Double, "1", "混合", Style::Slider, 0, 2}}});
}

// ---- helpers -----------------------------------------------------------------------------------------

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

// A clip of `total` frames at `fps`, at `frame`, whose "_Speed" has the given per-frame values.
void SetClip(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, KeyFrames speeds) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    // The callback holds the shared pointer, not a copy of the map, so a test can edit its speeds
    // after SetClip and the next call sees them. A null pointer gives an empty table, which stands
    // for a clip without keyframes.
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& key) {
        ET::ETEffect_Ability_FPS_Struct::KeyFrameMap m;
        if (key == "_Speed" && speeds)
            for (const auto& [i, v] : *speeds)
                m[i] = std::make_shared<ET::ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// The hash of the random values: f = frac(0.1031 p) x 33.33, frac(2 f^2).
double Frac(double x) { return x - std::floor(x); }
// Written out here independently of ETMath, so that the expected values do not come from the
// function under test. Both fractional parts keep the result in [0, 1).
double Hash(double p) {
    const double f = Frac(p * 0.1031) * 33.33;
    return Frac(f * 2.0 * f);
}
// The addition is done in float, as in Cached. A double sum would differ in the last digits, and
// the exact comparisons of the random values would fail.
double R(int i, int seed) { return Hash(static_cast<double>(static_cast<float>(i + seed) + 33.33f)); }
double C(int i, int seed) { return Hash(static_cast<double>(static_cast<float>(i + seed) + 77.77f)); }

// ---- canvas and displacement -------------------------------------------------------------------------

TEST(ScatterRepeat, ExpandDoublesTheCanvasAndSetsTheRatio) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    EXPECT_EQ(e->Ratio(), 1.0f);
    Modrel::MdExpandSizeEntity size;
    // The odd height 1921 is doubled exactly to 3842, and the two sides differ, so swapped
    // components would show.
    size.privExpandedSize = {1080, 1921};
    size.expandedSize = {1080, 1921};
    const orvik::Vector2Int got = e->Expand(0, size);
    EXPECT_EQ(got.x, 2160);
    EXPECT_EQ(got.y, 3842);
    EXPECT_EQ(e->Ratio(), 2.0f);
    size.privExpandedSize = {2160, 3842};
    e->Expand(0, size);
    EXPECT_EQ(e->Ratio(), 2.0f);  // stays 2
}

TEST(ScatterRepeat, ConstantSpeedOfFiveAtThirtyFramesPerSecond) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    SetClip(*e, 30, 0, 30, ConstantKeyFrames(5, 30));
    // Frame 0 already counts itself: one frame of speed 5 at 1/30 second gives 1/6. Frame 11 sums
    // 12 frames to 2, and frame 29 sums 30 frames to 5.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(0), 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(29), 5.0, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(11), 2.0, 1e-12);
}

TEST(ScatterRepeat, DisplacementFollowsTheKeyframesAndTheirChanges) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    // speed(k) = k at 10 fps: disp(n) = (0 + 1 + ... + n) / 10 = n (n + 1) / 20.
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    for (int k = 0; k < 20; ++k) (*speeds)[k] = k;
    SetClip(*e, 10, 0, 20, speeds);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 1.0, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(19), 19.0, 1e-12);
    // Changed keyframes are integrated again: speed(3) = 13 adds 1 from frame 3 on.
    (*speeds)[3] = 13;
    // Frame 2 lies before the edited key and keeps 2 x 3 / 20 = 0.3, while frame 4 rises from 1 to
    // 2 because speed 3 became 13, ten more over a tenth of a second.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(2), 0.3, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 2.0, 1e-12);
    // A negative frame has moved nothing.
    EXPECT_EQ(e->ComputeOneFrameDisplacement(-1), 0.0);
}

// Frames the table lacks (or a clip without a table) take the current "_Speed"; the table
// reaches the frame asked for even beyond the clip's end.
TEST(ScatterRepeat, FramesWithoutKeyframesTakeTheCurrentSpeed) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    SetClip(*e, 20, 0, 10, nullptr);
    // Writes the speed directly under the shader property, which is where
    // ComputeOneFrameDisplacement looks up its fallback.
    e->SetupDoubleValue("_Speed", F::P_Speed, 4);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(9), 2.0, 1e-6);   // 10 frames x 4 / 20
    // Frame 9 has just filled the cache with 10 frames. Frame 14 is missing from it although the
    // speeds are unchanged, so this checks the rebuild for a longer range: 15 x 4 / 20 = 3.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(14), 3.0, 1e-6);  // beyond the clip
    e->SetupDoubleValue("_Speed", F::P_Speed, 2);
    // The keyframe table is empty before and after this change, so the fallback speed is the one
    // thing that tells the cache it is out of date.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(9), 1.0, 1e-6);  // not the stale table
    auto partial = std::make_shared<std::map<std::int64_t, double>>(std::map<std::int64_t, double>{{0, 10}, {1, 10}});
    SetClip(*e, 20, 0, 4, partial);
    // Frames 0 and 1 come from the table; frames 2 and 3 take the 2 set above, which still stands
    // after the new clip is given. The sum is 24 / 20 = 1.2.
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(3), (10 + 10 + 2 + 2) / 20.0, 1e-6);
}

TEST(ScatterRepeat, RandomValuesFollowIndexAndSeed) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    // 10002 is of the size DoBlit asks for, 10000 x i plus a count of half swings, where float has
    // fewer digits left for the added fraction.
    for (int i : {0, 1, 2, 7, 10002}) {
        EXPECT_EQ(e->GetrValue(i), R(i, 0));
        EXPECT_EQ(e->GetrCycle(i), C(i, 0));
        EXPECT_GE(e->GetrValue(i), 0.0);
        EXPECT_LT(e->GetrValue(i), 1.0);
    }
    // A render with another seed uses it.
    SetClip(*e, 30, 0, 30, ConstantKeyFrames(5, 30));
    SetInt(*e, "_Seed", 17);
    // GetrValue uses the seed of the last render, so setting "_Seed" alone changes nothing yet.
    // The render has to draw at least one copy, which the default "_Amount" of 1 ensures, because
    // the branch for 0 returns before the seed is taken over.
    RenderRoot(*e, Flat(8, 8, {1, 2, 3, 255}));
    EXPECT_EQ(e->GetrValue(3), R(3, 17));
    EXPECT_EQ(e->GetrCycle(3), C(3, 17));
    // Makes sure the two seeds really give different hashes for this index; if they were equal,
    // the checks above would also pass with the old seed.
    EXPECT_NE(R(3, 17), R(3, 0));
}

// ---- what each pass receives ------------------------------------------------------------------------

struct Copy {
    double x, y, scaleX, scaleY, rotation, opacity, tint;
};

// The defaults are non-zero in position, offset, stretch, rotation and angle, so a term left out
// of a pass shows up as a wrong number. Opacity 1 means no fade, and bottom 1 means full tint with
// nothing underneath.
struct Copies {
    int amount = 4, type = 0, seed = 0;
    double radius = 0.2, phase = 0.25, scale = 0.5, rotation = 10, angle = 60, opacity = 1, bottom = 1;
    orvik::Vector4 position{0.1f, -0.05f, 0, 0}, offset{0.3f, 0.15f, 0, 0}, stretch{0.2f, 0.4f, 0, 0};
};

// The values of copy i (1 = the first) by the formulas, for a displacement D and a ratio.
Copy Expected(const Copies& s, int i, double D, float ratio) {
    // Radius and position are narrowed to float before the division, as the effect reads them,
    // which keeps the difference from the recorded values well under the tolerance.
    const float Rr = static_cast<float>(s.radius) / ratio;
    const float px = s.position.x / ratio, py = s.position.y / ratio;
    const float O = std::min(static_cast<float>(s.opacity), 0.0f) + 1.0f;
    if (i == 1) {
        // The first copy takes index 0 for its random phase and the later ones take their own
        // number, starting at 2, so index 1 is not used as a phase.
        const double g = R(0, s.seed) + (D + static_cast<float>(s.phase));
        const double k = C(static_cast<int>(g / kPi), s.seed);
        const double a = std::sin(g) * ((k * 0.5 + 0.5) * Rr);
        // The tint of 0 is a filler: pass 0 is given no "_OpacityColor", and ExpectCopies skips it
        // for the first copy.
        return {px + std::sin(2 * kPi * k) * a, py + std::cos(2 * kPi * k) * a, s.scale, s.scale, s.rotation, O, 0};
    }
    const int n = s.amount;
    const double share = s.type == 0 ? 1.0 / n : R(i, s.seed);
    // In the random mode the share is itself the random value and L stays 1, so a copy's step does
    // not grow with its number. In the fixed mode copy 3 of 4 gets 2/4 of each total.
    const double L = s.type == 0 ? i - 1 : 1;
    const double fade = 1 - std::max(0.0, s.opacity), tint = std::min(1.0, s.bottom);
    // The same hash places the copy on the circle, sets its swing phase and, with type 1, is its
    // share of the totals.
    const double v = R(i, s.seed);
    const double G = v * i + (D + static_cast<float>(s.phase));
    const double q = C(10000 * i + static_cast<int>(G / kPi), s.seed);
    const double b = std::sin(G) * ((q * 0.5 + 0.5) * Rr);
    return {px + (Rr * std::cos(2 * kPi * v) + std::sin(2 * kPi * q) * b) + s.offset.x / ratio * share * L,
            py + (Rr * std::sin(2 * kPi * v) + std::cos(2 * kPi * q) * b) + s.offset.y / ratio * share * L,
            s.scale + s.stretch.x * share * L,
            s.scale + s.stretch.y * share * L,
            s.rotation + s.angle * share * L,
            O * (1 - fade * share * L),
            tint * share * L};
}

void Configure(ET::ETEffect& e, const Copies& s) {
    SetInt(e, "_Amount", s.amount);
    SetInt(e, "_Type", s.type);
    SetInt(e, "_Seed", s.seed);
    SetDouble(e, "_Radius", s.radius);
    SetDouble(e, "_Phase", s.phase);
    SetDouble(e, "_Scale", s.scale);
    SetDouble(e, "_Rotation", s.rotation);
    SetDouble(e, "_Angle", s.angle);
    SetDouble(e, "_Opacity", s.opacity);
    SetDouble(e, "_OpacityBottom", s.bottom);
    SetVector(e, "_Position", s.position);
    SetVector(e, "_Offset", s.offset);
    SetVector(e, "_Stretch", s.stretch);
}

void ExpectCopies(const orvik::gpu::DrawRecorder& rec, const Copies& s, double D, float ratio) {
    const auto draws = rec.DrawsOf(kShader);
    // A fatal check, because the loop below indexes one recorded draw per copy and would run past
    // the end if a pass were missing.
    ASSERT_EQ(draws.size(), static_cast<size_t>(s.amount));
    for (int i = 1; i <= s.amount; ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        const auto& d = draws[static_cast<size_t>(i - 1)];
        const Copy want = Expected(s, i, D, ratio);
        // Pass 0 starts the picture and pass 1 adds a copy to an existing one, so pass 0 may
        // appear just once, at the front.
        EXPECT_EQ(d.pass, i == 1 ? 0 : 1);
        EXPECT_NEAR(d.Vector("_Position").x, want.x, 1e-6);
        EXPECT_NEAR(d.Vector("_Position").y, want.y, 1e-6);
        EXPECT_NEAR(d.Vector("_ScaleNext").x, want.scaleX, 1e-6);
        EXPECT_NEAR(d.Vector("_ScaleNext").y, want.scaleY, 1e-6);
        // The tolerance is wider than for the others because angles are in degrees and reach tens,
        // where float steps are larger than for values near 1.
        EXPECT_NEAR(d.Float("_Rotation"), want.rotation, 1e-4);
        EXPECT_NEAR(d.Float("_Opacity"), want.opacity, 1e-6);
        if (i > 1) { EXPECT_NEAR(d.Float("_OpacityColor"), want.tint, 1e-6); }
        EXPECT_NEAR(d.Float("_OpacityBottom"), std::max(0.0, s.bottom - 1), 1e-6);
    }
}

// Frame 12 at 30 fps, speed 5: D = 13 x 5 / 30.
TEST(ScatterRepeat, EveryCopyReceivesItsPositionScaleTurnOpacityAndTint) {
    Copies opacityDown;
    opacityDown.opacity = -0.5;  // the first copy 0.5; copy i 0.5 (1 - (i - 1) / 4)
    Copies opacityUp;
    opacityUp.opacity = 0.6;  // the first copy 1; copy i 1 - 0.1 (i - 1)
    Copies bottom;
    bottom.bottom = 1.5;  // 0.5 under every pass; the tint steps by 1 / 4
    Copies random;
    random.type = 1;
    random.seed = 5;
    random.amount = 6;
    // Each case runs on a new effect, so no parameters or cached hashes carry over. The last one
    // is the random mode with seed 5 and six copies, which also exercises a seed other than the
    // default.
    for (const Copies& s : {Copies{}, opacityDown, opacityUp, bottom, random}) {
        SCOPED_TRACE("type " + std::to_string(s.type) + " opacity " + std::to_string(s.opacity) + " bottom " +
                     std::to_string(s.bottom));
        auto e = MakeLoadedAs<Scatter>("1_44_0");
        SetClip(*e, 30, 12, 30, ConstantKeyFrames(5, 30));
        Configure(*e, s);
        // Created before the render so that the draws of this render are recorded; the next case
        // gets a new recorder and counts from zero again.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(16, 8, {200, 100, 50, 255}));
        // Expand has not been called, so lengths are used undivided with ratio 1. The displacement
        // sums frames 0 to 12, thirteen in all, to about 2.167.
        ExpectCopies(rec, s, 13 * 5.0 / 30.0, 1.0f);
    }
    // The hand values of the opacity cases.
    EXPECT_NEAR(Expected(opacityDown, 1, 0, 1).opacity, 0.5, 1e-7);
    // These check Expected itself against numbers worked out by hand, since an error shared by
    // both sets of formulas would stay hidden above. Copy 3 of 4 at opacity -0.5 gives 0.5 x 0.5 =
    // 0.25.
    EXPECT_NEAR(Expected(opacityDown, 3, 0, 1).opacity, 0.5 * (1 - 2.0 / 4), 1e-7);
    EXPECT_NEAR(Expected(opacityUp, 4, 0, 1).opacity, 1 - 0.1 * 3, 1e-7);
    EXPECT_NEAR(Expected(bottom, 3, 0, 1).tint, 2.0 / 4, 1e-7);
}

// Without a radius copies sit at the position plus their steps: "_Offset" (0.3, 0, 0, 0) over 3
// copies moves copy 2 by 0.1 and copy 3 by 0.2.
TEST(ScatterRepeat, StepsAddUpFromCopyToCopy) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    SetClip(*e, 30, 3, 30, ConstantKeyFrames(5, 30));
    SetInt(*e, "_Amount", 3);
    // A zero radius removes both the circle and the wobble, since each is multiplied by it, so the
    // positions no longer depend on the hashes or the frame.
    SetDouble(*e, "_Radius", 0);
    SetVector(*e, "_Offset", {0.3f, 0, 0, 0});
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(8, 8, {9, 9, 9, 255}));
    const auto draws = rec.DrawsOf(kShader);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_NEAR(draws[0].Vector("_Position").x, 0.0, 1e-7);
    EXPECT_NEAR(draws[1].Vector("_Position").x, 0.1, 1e-7);
    EXPECT_NEAR(draws[2].Vector("_Position").x, 0.2, 1e-7);
}

// After Expand, "_Radius" 0.2 and "_Position" (0.4, 0.2) act as 0.1 and (0.2, 0.1); "_Anchor" is
// the layer's own area inside the doubled canvas.
TEST(ScatterRepeat, AfterExpandPositionsAndRadiusKeepTheirSize) {
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    Modrel::MdExpandSizeEntity size;
    size.oriRenderSize = {16, 8};
    size.privExpandedSize = {16, 8};
    size.expandedSize = {16, 8};
    // The order matters: Expand sets the ratio and returns 32 x 16, which is stored in the record,
    // and the record has to be handed over before rendering for the anchor to be computed from it.
    size.expandedSize = e->Expand(0, size);
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>(size);
    e->ExpandSize(record);
    SetClip(*e, 30, 7, 30, ConstantKeyFrames(5, 30));
    Copies s;
    s.radius = 0.2;
    s.position = {0.4f, 0.2f, 0, 0};
    s.amount = 3;
    Configure(*e, s);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(32, 16, {200, 100, 50, 255}));
    // Frame 7 sums 8 frames of speed 5 to 4/3. The displacement is a phase and is not divided by
    // the ratio, unlike radius, position and offset.
    ExpectCopies(rec, s, 8 * 5.0 / 30.0, 2.0f);
    const auto first = rec.DrawsOf(kShader)[0];
    // The 16 x 8 layer sits centred on 32 x 16, leaving a quarter of the canvas free on each side.
    EXPECT_NEAR(first.Vector("_Anchor").x, 0.25, 1e-7);
    EXPECT_NEAR(first.Vector("_Anchor").y, 0.25, 1e-7);
    EXPECT_NEAR(first.Vector("_Anchor").z, 0.75, 1e-7);
    EXPECT_NEAR(first.Vector("_Anchor").w, 0.75, 1e-7);
    // The proportion is taken from the output size, 32 / 16; doubling both sides leaves it the
    // same as for the layer.
    EXPECT_NEAR(first.Float("_RatioWtoH"), 2.0, 1e-7);
}

TEST(ScatterRepeat, ANewSeedMovesEveryCopy) {
    std::vector<orvik::Vector4> positions[2];
    for (int run = 0; run < 2; ++run) {
        auto e = MakeLoadedAs<Scatter>("1_44_0");
        // Both runs share the frame and the speeds, so the displacement is equal and a difference
        // in position can come from the seed alone.
        SetClip(*e, 30, 4, 30, ConstantKeyFrames(5, 30));
        SetInt(*e, "_Amount", 4);
        SetInt(*e, "_Seed", run == 0 ? 0 : 321);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {9, 9, 9, 255}));
        for (const auto& d : rec.DrawsOf(kShader)) positions[run].push_back(d.Vector("_Position"));
    }
    ASSERT_EQ(positions[0].size(), 4u);
    ASSERT_EQ(positions[1].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const float d = std::hypot(positions[0][i].x - positions[1][i].x, positions[0][i].y - positions[1][i].y);
        // The distance is compared with a margin far above float rounding, so the copy has to have
        // visibly moved and not just differ in its last digits.
        EXPECT_GT(d, 1e-3f) << "copy " << i + 1;
    }
}

// ---- passes and pixels --------------------------------------------------------------------------------

// 32 x 16, opaque, every pixel distinct.
Image Opaque32x16() {
    // Red encodes the column in steps of 8 and green the row in steps of 16, so a picture shifted
    // or mirrored wrongly by even one pixel exceeds the tolerance of 1. Values stay within 0 to
    // 255; blue ends at 86.
    return MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> { return {x * 8, y * 16, 255 - x * 4 - y * 3, 255}; });
}
// 32 x 32, with alpha.
Image Translucent32x32() {
    // Alpha runs from 100 to 224, so blending that confuses straight with premultiplied colour
    // gives wrong numbers here, which the opaque fixture could not reveal.
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        return {x * 7 + 10, 250 - y * 7, (x * y) % 200, 100 + (x + y) * 2};
    });
}

std::array<int, 4> Px(const Image& img, int x, int y) {
    return {img.at(x, y, 0), img.at(x, y, 1), img.at(x, y, 2), img.at(x, y, 3)};
}

// Straight source-over: a = as + ab (1 - as), c = (as s + (1 - as) ab b) / a.
std::array<int, 4> Over(std::array<double, 4> s, double as, std::array<int, 4> b, double ab) {
    // The caller scales ab beforehand to weaken the lower picture. With as = 0 and ab = 0.5 the
    // lower colour is kept unchanged at alpha 0.5.
    const double a = as + ab * (1 - as);
    // Where neither layer covers the pixel the division below would be 0 / 0, so the result is
    // defined as transparent black.
    if (a <= 0) return {0, 0, 0, 0};
    std::array<int, 4> r{};
    for (int c = 0; c < 3; ++c)
        r[c] = static_cast<int>(std::lround((as * s[c] + (1 - as) * ab * b[c]) / a));
    r[3] = static_cast<int>(std::lround(a * 255));
    return r;
}
std::array<double, 4> D4(std::array<int, 4> c) { return {double(c[0]), double(c[1]), double(c[2]), double(c[3])}; }

void ExpectNear(const Image& got, const Image& want, int tolerance) {
    // Sizes are compared first and fatally, because the loop reads both pictures by the
    // coordinates of got.
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int bad = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int c = 0; c < 4; ++c)
                if (std::abs(got.at(x, y, c) - want.at(x, y, c)) > tolerance && ++bad <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": " << int(got.at(x, y, c))
                                  << " instead of " << int(want.at(x, y, c));
    EXPECT_EQ(bad, 0);
}

// One copy of full size, no radius, moved right by a quarter of the width (8 pixels): the input
// shows under it at "_OpacityBottom" - 1.
TEST(ScatterRepeat, OneCopyMovedOverThePictureBelowOnBothFixtures) {
    for (const Image& in : {Opaque32x16(), Translucent32x32()}) {
        for (double bottom : {1.0, 1.5}) {
            SCOPED_TRACE(std::to_string(in.h) + " rows, bottom " + std::to_string(bottom));
            auto e = MakeLoadedAs<Scatter>("1_44_0");
            SetClip(*e, 30, 0, 30, ConstantKeyFrames(5, 30));
            SetDouble(*e, "_Radius", 0);
            SetDouble(*e, "_Scale", 1);
            SetDouble(*e, "_OpacityBottom", bottom);
            SetVector(*e, "_Position", {0.25f, 0, 0, 0});
            const Image want = MakeImage(in.w, in.h, [&](int x, int y) {
                // Columns 0 to 7 have no copy over them and show the lower picture alone: nothing
                // for bottom 1, the input at half its alpha for 1.5.
                const std::array<int, 4> copy = x >= 8 ? Px(in, x - 8, y) : std::array<int, 4>{0, 0, 0, 0};
                return Over(D4(copy), copy[3] / 255.0, Px(in, x, y), in.at(x, y, 3) / 255.0 * (bottom - 1));
            });
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ExpectNear(got, want, 1);
            // Pass 0 into a temporary, then a copy into the output.
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_TRUE(rec[1].isCopy());
            EXPECT_EQ(rec[1].source.id, rec[0].target.id);
        }
    }
}

// Turned by 180 degrees about the centre: every pixel lands on the mirrored one.
TEST(ScatterRepeat, ACopyTurnedHalfWayRoundOnBothFixtures) {
    for (const Image& in : {Opaque32x16(), Translucent32x32()}) {
        auto e = MakeLoadedAs<Scatter>("1_44_0");
        SetClip(*e, 30, 0, 30, ConstantKeyFrames(5, 30));
        SetDouble(*e, "_Radius", 0);
        SetDouble(*e, "_Scale", 1);
        SetDouble(*e, "_Rotation", 180);
        // Bottom keeps its default of 1, so nothing shows through under the copy and the
        // translucent fixture can be compared pixel for pixel without blending.
        const Image want = MakeImage(in.w, in.h, [&](int x, int y) { return Px(in, in.w - 1 - x, in.h - 1 - y); });
        ExpectNear(RenderRoot(*e, in), want, 1);
    }
}

// Three copies 4 pixels apart (offset 0.375 of 32 over 3 copies), each laid over the ones before;
// copy i tinted towards blue by (i - 1) / 3 ("_OpacityBottom" 1: tint steps of 1 / 3).
TEST(ScatterRepeat, SteppedCopiesAreLaidOverOneAnotherAndTinted) {
    const Image in = Opaque32x16();
    auto e = MakeLoadedAs<Scatter>("1_44_0");
    SetClip(*e, 30, 0, 30, ConstantKeyFrames(5, 30));
    SetInt(*e, "_Amount", 3);
    SetDouble(*e, "_Radius", 0);
    SetDouble(*e, "_Scale", 1);
    SetVector(*e, "_Offset", {0.375f, 0, 0, 0});
    SetColor(*e, "_Color", orvik::Color(0, 0, 1, 1));
    const Image want = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        // Copies move right by 0, 4 and 8 pixels and the later ones lie on top, so the furthest
        // one that reaches the column decides the opaque result.
        const int i = x >= 8 ? 3 : (x >= 4 ? 2 : 1);  // the last copy covering x
        const auto c = Px(in, x - 4 * (i - 1), y);
        // At x = 10, y = 0 copy 3 shows column 2, which is (16, 0, 247), tinted by 2/3: red 16 / 3
        // gives 5 and blue 247 / 3 + 170 gives 252.
        const double t = (i - 1) / 3.0;
        return {static_cast<int>(std::lround(c[0] * (1 - t))), static_cast<int>(std::lround(c[1] * (1 - t))),
                static_cast<int>(std::lround(c[2] * (1 - t) + 255 * t)), 255};
    });
    orvik::gpu::DrawRecorder rec;
    ExpectNear(RenderRoot(*e, in), want, 1);
    // Pass 0 into A, pass 1 into B reading A, pass 1 into A reading B, then the copy out.
    ASSERT_EQ(rec.size(), 4u);
    // Follows the two temporaries through the passes: each later pass reads what the one before
    // wrote, and the third draw returns to the first texture, so two are enough for any number of
    // copies.
    EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, rec[0].target.id);
    EXPECT_EQ(rec[2].Texture("_InputTexBottom").id, rec[1].target.id);
    EXPECT_EQ(rec[2].target.id, rec[0].target.id);
    EXPECT_NE(rec[1].target.id, rec[0].target.id);
    EXPECT_EQ(rec[3].source.id, rec[2].target.id);
}

TEST(ScatterRepeat, NoCopiesDrawPassTwoAloneWithoutATemporary) {
    for (const Image& in : {Opaque32x16(), Translucent32x32()}) {
        for (double bottom : {1.0, 1.5}) {
            auto e = MakeLoadedAs<Scatter>("1_44_0");
            SetClip(*e, 30, 0, 30, ConstantKeyFrames(5, 30));
            SetInt(*e, "_Amount", 0);
            SetDouble(*e, "_OpacityBottom", bottom);
            SetTexture(*e, "_InputTex", MakeTexture(in));
            // Rendering into a target of the test's own makes it possible to check that the single
            // draw goes straight there, with no closing copy.
            auto out = MakeTarget(in.w, in.h);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 2);
            EXPECT_EQ(rec[0].target.id, out.get());
            const Image want = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
                // Pass 2 gets "_OpacityBottom" unchanged, and the picture is expected at the
                // excess above 1: nothing for 1, and for 1.5 the same colours with alpha halved,
                // so 100 becomes 50.
                if (bottom == 1.0) return {0, 0, 0, 0};
                const auto c = Px(in, x, y);
                return {c[0], c[1], c[2], static_cast<int>(std::lround(c[3] * 0.5))};
            });
            ExpectNear(ReadBack(*out), want, 1);
        }
    }
}

}  // namespace
}  // namespace scatter_repeat_test
