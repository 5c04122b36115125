// The glow scan 3_41_0 / 3_41_1: schema, the band position integrated from the keyframed speed
// (the frame's own step included) as a host layer hands the keyframes over, the copy at range 0,
// the passes, temporaries and formats of each key, and the glow the band adds to a bright disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat3_colour/3_41_GlowScan/ETGlowScanEffects.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuTypes.h"

namespace glow_scan_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_GlowScan"; }
constexpr const char* kBlurShader = "ETEffect_4_6_8_dualKawaseBlur";

struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// The frame context a host layer gives: frame `frame` of a clip of `total` frames at `fps`, the
// keyframe values of "_Speed" read from `speeds` on every call and boxed in single precision, as
// the layer boxes its real-valued parameters.
void SetClipFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, KeyFrames speeds) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = ctx.RFI = frame;
    ctx.TotalFrame = ctx.ClipEndIndex = total;
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed")
            for (const auto& [i, v] : *speeds)
                m[i] = std::make_shared<Frames::AllKeyFramesStruct<float>>(static_cast<float>(v));
        return m;
    };
    e.SetFPSParameter(ctx);
}

const char* const kKeys[] = {"3_41_0", "3_41_1"};

TEST(GlowScanKeys, SchemaDescriptionAndVersion) {
    using T = ETParamType;
    const std::vector<ParamSpec> schema = {
        {"_InputTex", T::RetainInput, "null", "输入"},
        {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "颜色"},
        {"_Range", T::Double, "0.1", "范围", Style::Slider, 0, 1},
        {"_BlurSize", T::Double, "10", "半径", Style::Slider, 0, 100},
        {"_Speed", T::Double, "0.1", "速度", Style::Slider, 0, 10},
        {"_Phase", T::Double, "0", "初始值", Style::Slider, 0, 2},
        {"_OpacityTop", T::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_OpacityBottom", T::Double, "1", "混合程度", Style::Slider, 0, 1},
        {"_Opacity1", T::Double, "1", "不透明度2", Style::Slider, 0, 1},
        {"_Smooth", T::Double, "30", "平滑", Style::Slider, 0, 100},
        {"_Type", T::Int, "0", "混合模式", Style::List, 0, 0, {{"滤色", "0"}, {"相加", "1"}}}};
    ExpectKeySpec({"3_41_0", &ET::ETEffect_3_41_0_GlowScan::GetEffectDescription, "<3_41_0>[发光扫描]", 20231016, schema});
    ExpectKeySpec({"3_41_1", &ET::ETEffect_3_41_1_GlowScan::GetEffectDescription, "<3_41_1>[发光扫描]", 20240403, schema});
}

// 48 x 32 opaque gradient.
Image Picture() {
    return MakeImage(48, 32, [](int x, int y) -> std::array<int, 4> { return {x * 5, y * 7, 200 - x * 3, 255}; });
}

// "_Evolution" of the band passes of one render of frame n.
float EvolutionAt(ET::ETEffect& e, std::int64_t n, std::int64_t total, KeyFrames speeds) {
    SetClipFrame(e, 30, n, total, std::move(speeds));
    DrawRecorder rec;
    RenderRoot(e, Picture());
    const std::vector<RecordedDraw> own = rec.DrawsOf(ShaderOf(e.EffectName()));
    EXPECT_GE(own.size(), 3u);
    if (own.empty()) return NAN;
    EXPECT_EQ(own[0].pass, 0);
    return own[0].Float("_Evolution");
}

struct EvolutionCase {
    const char* key;
    double phase;
    bool ramp;  // speed 0.05 i at frame i; else 0.6 throughout
    std::int64_t frame;
    double expected;  // hand-summed: v (n + 1) / 30 + phase, or 0.05 n (n + 1) / 2 / 30 + phase
};
class GlowScanEvolution : public ::testing::TestWithParam<EvolutionCase> {};

// At 30 frames per second the band's position at frame n sums the speeds of frames 0 .. n, each
// times 1/30, and adds "_Phase".
TEST_P(GlowScanEvolution, SumsTheSpeedsUpToAndIncludingTheFrame) {
    const EvolutionCase& c = GetParam();
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t i = 0; i < 90; ++i) (*speeds)[i] = c.ramp ? 0.05 * static_cast<double>(i) : 0.6;
    auto e = MakeLoaded(c.key);
    SetDouble(*e, "_Phase", c.phase);
    EXPECT_NEAR(EvolutionAt(*e, c.frame, 90, speeds), c.expected, 2e-5);
}
INSTANTIATE_TEST_SUITE_P(
    Frames, GlowScanEvolution,
    ::testing::Values(EvolutionCase{"3_41_0", 0.0, false, 0, 0.02}, EvolutionCase{"3_41_0", 0.25, false, 1, 0.29},
                      EvolutionCase{"3_41_0", 0.25, false, 29, 0.85}, EvolutionCase{"3_41_1", 1.5, false, 59, 2.7},
                      EvolutionCase{"3_41_1", 0.0, true, 0, 0.0}, EvolutionCase{"3_41_0", 0.0, true, 1, 0.05 / 30},
                      EvolutionCase{"3_41_1", 0.5, true, 20, 0.5 + 0.05 * 210 / 30},
                      EvolutionCase{"3_41_0", 0.0, true, 89, 0.05 * 4005 / 30}));

// A keyframe of "_Speed" that changes between two renders moves every later frame by the
// integral of the new speeds (the kept table is rebuilt), and rendering a frame again with the
// same speeds gives the same position.
TEST(GlowScanEvolution, FollowsChangedKeyframes) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto speeds = ConstantKeyFrames(0.3, 60);
        auto e = MakeLoadedAs<ET::ETGlowScanEffect>(key);
        EXPECT_NEAR(EvolutionAt(*e, 9, 60, speeds), 0.3 * 10 / 30, 1e-5);
        for (std::int64_t i = 5; i < 60; ++i) (*speeds)[i] = 1.2;  // a keyframe at frame 5
        EXPECT_NEAR(EvolutionAt(*e, 9, 60, speeds), (0.3 * 5 + 1.2 * 5) / 30, 1e-5);
        EXPECT_NEAR(EvolutionAt(*e, 4, 60, speeds), 0.3 * 5 / 30, 1e-5);
        EXPECT_NEAR(EvolutionAt(*e, 9, 60, speeds), (0.3 * 5 + 1.2 * 5) / 30, 1e-5);
        EXPECT_EQ(e->CachedDisplacements().size(), 60u);
    }
}

// The clip's speeds must cover frames 0 .. total - 1 and the frame must lie in the clip.
TEST(GlowScanEvolution, FailsWithoutASpeedForEveryFrameOfTheClip) {
    struct Case {
        std::int64_t frame, total, speedFrames;
    };
    for (const Case c : {Case{10, 10, 10}, Case{-1, 10, 10}, Case{2, 10, 9}, Case{0, 5, 0}}) {
        SCOPED_TRACE(c.frame * 100 + c.speedFrames);
        auto e = MakeLoaded("3_41_0");
        SetClipFrame(*e, 30, c.frame, c.total, ConstantKeyFrames(0.5, c.speedFrames));
        SetTexture(*e, "_InputTex", MakeTexture(Picture()));
        EXPECT_THROW(e->Render(nullptr, MakeTarget(48, 32)).GetResult(), std::out_of_range);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// "_Range" 0 (or below): the output is the input, copied; neither the blur nor a pass runs, and
// no speed is needed.
TEST(GlowScanRange, ZeroCopiesTheInput) {
    for (const char* key : kKeys)
        for (const double range : {0.0, -0.2}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(range));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Range", range);
            DrawRecorder rec;
            const Image in = Picture();
            const Image out = RenderRoot(*e, in);
            EXPECT_EQ(out.px, in.px);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        }
}

struct PassCase {
    const char* key;
    int type;
    int w, h;
    int finalPass;
    int bandW, bandH;
};
class GlowScanPasses : public ::testing::TestWithParam<PassCase> {};

// The order of the draws: the smoothing blur into the output, the sharp band (range r), the
// wider band (r + 1e-5 blur size), its blur into a third temporary, then the final pass with the
// sharp band, the blurred band and the input. The band temporaries are R8 where the device
// renders R8, else RGBA8, and the input's size (3_41_0) or its half, truncated (3_41_1).
TEST_P(GlowScanPasses, DrawInOrderIntoTheirTemporaries) {
    const PassCase& c = GetParam();
    for (const bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "RGBA8");
        R8Override force(r8);
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Range", 0.25);
        SetDouble(*e, "_BlurSize", 40);
        SetClipFrame(*e, 30, 3, 30, ConstantKeyFrames(0.1, 30));
        const Image in = MakeImage(c.w, c.h, [](int x, int y) -> std::array<int, 4> { return {x * 4, y * 4, 90, 255}; });
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(c.w, c.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto& d = rec.Draws();
        ASSERT_GE(d.size(), 5u);
        // The smoothing blur's last draw, just before the first band, lands in the output.
        size_t firstBand = 0;
        while (firstBand < d.size() && d[firstBand].shader != ShaderOf(c.key)) ++firstBand;
        ASSERT_GT(firstBand, 0u);
        ASSERT_LT(firstBand, d.size());
        EXPECT_EQ(d[firstBand - 1].shader, kBlurShader);
        EXPECT_EQ(d[firstBand - 1].target.id, out.get());
        const std::vector<RecordedDraw> own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_EQ(own.size(), 3u);
        const GraphicsFormat band = r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(own[static_cast<size_t>(i)].pass, 0);
            EXPECT_EQ(own[static_cast<size_t>(i)].target.width, c.bandW);
            EXPECT_EQ(own[static_cast<size_t>(i)].target.height, c.bandH);
            EXPECT_EQ(own[static_cast<size_t>(i)].target.format, band);
            EXPECT_EQ(own[static_cast<size_t>(i)].Texture("_InputTex").id, out.get());
        }
        EXPECT_NEAR(own[0].Float("_Range"), 0.25, 1e-7);
        EXPECT_NEAR(own[1].Float("_Range"), 0.25 + 40 * 1e-5, 1e-7);
        const RecordedDraw& last = own[2];
        EXPECT_EQ(last.pass, c.finalPass);
        EXPECT_EQ(last.target.id, out.get());
        EXPECT_EQ(last.Texture("_InputTex").id, own[0].target.id);
        EXPECT_EQ(last.Texture("_InputTexBottom").width, c.w);
        // The blurred band is the blur's last target, a third temporary of the band size.
        const RecordedDraw& blurred = d[d.size() - 2];
        EXPECT_EQ(blurred.shader, kBlurShader);
        EXPECT_EQ(last.Texture("_InputTex1").id, blurred.target.id);
        EXPECT_NE(blurred.target.id, own[0].target.id);
        EXPECT_NE(blurred.target.id, own[1].target.id);
        EXPECT_EQ(blurred.target.width, c.bandW);
    }
}
INSTANTIATE_TEST_SUITE_P(Keys, GlowScanPasses,
                         ::testing::Values(PassCase{"3_41_0", 0, 48, 32, 1, 48, 32},
                                           PassCase{"3_41_0", 1, 48, 32, 1, 48, 32},
                                           PassCase{"3_41_1", 0, 48, 32, 1, 24, 16},
                                           PassCase{"3_41_1", 1, 33, 17, 2, 16, 8}));

struct LookCase {
    const char* key;
    int type;
};
class GlowScanLook : public ::testing::TestWithParam<LookCase> {};

// The band centred on a white disc (speed 0, phase 0.5: centre 0.5, half width 0.2): the disc
// stays white, the blurred band lights the black just above and below the disc, more near it than
// further out, and columns outside the band keep the picture exactly. A black picture stays black.
TEST_P(GlowScanLook, LightsTheDiscUnderTheBandAndLeavesBlackBlack) {
    const LookCase& c = GetParam();
    auto e = MakeLoaded(c.key);
    SetInt(*e, "_Type", c.type);
    SetDouble(*e, "_Range", 0.2);
    SetDouble(*e, "_Phase", 0.5);
    SetDouble(*e, "_BlurSize", 40);
    SetDouble(*e, "_Smooth", 0);
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(0.0, 30));
    const Image disc = BrightDisc();
    const Image out = RenderRoot(*e, disc);
    const int m = kDiscSize / 2;
    EXPECT_GE(out.at(m, m, 1), 250);
    const int nearOff = kDiscRadius + 4, farOff = kDiscRadius + 24;
    EXPECT_GE(out.at(m, m + nearOff, 1), 12);
    EXPECT_GE(out.at(m, m - nearOff - 1, 1), 12);
    EXPECT_GT(out.at(m, m + nearOff, 1), out.at(m, m + farOff, 1));
    EXPECT_GT(out.at(m, m - nearOff - 1, 1), out.at(m, m - farOff - 1, 1));
    for (int y = 0; y < kDiscSize; y += 7)
        for (const int x : {5, 30, kDiscSize - 30, kDiscSize - 5})
            for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(out.at(x, y, ch), disc.at(x, y, ch)) << x << "," << y;

    const Image black = Flat(48, 40, {0, 0, 0, 255});
    EXPECT_EQ(RenderRoot(*e, black).px, black.px);
}
INSTANTIATE_TEST_SUITE_P(Keys, GlowScanLook,
                         ::testing::Values(LookCase{"3_41_0", 0}, LookCase{"3_41_0", 1}, LookCase{"3_41_1", 0},
                                           LookCase{"3_41_1", 1}));

struct FormulaCase {
    const char* key;
    int type;
    double phase, range, opacityTop, opacityBottom;
    orvik::Color color;
    int tolerance;  // 3_41_1 reads its half-size band bilinearly
};
class GlowScanFormula : public ::testing::TestWithParam<FormulaCase> {};

// On a flat picture (its smoothing is the picture itself) with the blurred band off ("_Opacity1"
// 0) the output is the sharp band's formula: centre c = mix(-r, 1 + r, fract(phase)), profile
// p(u) = clamp(1 - |u - c| / r, 0, 1), band M = p luma601(b) b.a (stored in a byte), light
// g = clamp(top M) colour.rgb colour.a over base = b.rgb bottom, screened or added.
TEST_P(GlowScanFormula, MatchesTheSharpBandOnAFlatPicture) {
    const FormulaCase& c = GetParam();
    const std::array<int, 4> px{160, 120, 80, 255};
    const Image in = Flat(64, 8, px);
    auto e = MakeLoaded(c.key);
    SetInt(*e, "_Type", c.type);
    SetDouble(*e, "_Phase", c.phase);
    SetDouble(*e, "_Range", c.range);
    SetDouble(*e, "_OpacityTop", c.opacityTop);
    SetDouble(*e, "_OpacityBottom", c.opacityBottom);
    SetDouble(*e, "_Opacity1", 0);
    SetColor(*e, "_Color", c.color);
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(0.0, 30));
    const Image out = RenderRoot(*e, in);
    const double luma = Luma601(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0);
    const double centre = -c.range + (1 + 2 * c.range) * (c.phase - std::floor(c.phase));
    const Image want = MakeImage(64, 8, [&](int x, int) -> std::array<int, 4> {
        const double u = (x + 0.5) / 64.0;
        const double m = Byte01(std::clamp(1 - std::abs(u - centre) / c.range, 0.0, 1.0) * luma);
        const double k = std::clamp(c.opacityTop * m, 0.0, 1.0) * c.color.a;
        std::array<int, 4> o{};
        for (int ch = 0; ch < 3; ++ch) {
            const double base = px[static_cast<size_t>(ch)] / 255.0 * c.opacityBottom;
            const double g = k * c.color[ch];
            const double v = c.type == 1 ? std::min(base + g, 1.0) : base + g - base * g;
            o[static_cast<size_t>(ch)] = static_cast<int>(std::lround(v * 255));
        }
        o[3] = 255;
        return o;
    });
    EXPECT_LE(MaxDifference(out, want), c.tolerance);
    EXPECT_GT(MaxDifference(out, in), 20);  // the band is there
}
INSTANTIATE_TEST_SUITE_P(
    Cases, GlowScanFormula,
    ::testing::Values(FormulaCase{"3_41_0", 0, 0.4, 0.3, 0.8, 0.9, orvik::Color(1, 0.5f, 0.25f, 1), 2},
                      FormulaCase{"3_41_0", 1, 1.75, 0.2, 1.0, 1.0, orvik::Color(0.2f, 0.9f, 1, 0.75f), 2},
                      FormulaCase{"3_41_0", 0, 0.0, 0.5, 2.0, 0.5, orvik::Color(1, 1, 1, 1), 2},
                      FormulaCase{"3_41_1", 0, 0.5, 0.3, 1.0, 1.0, orvik::Color(1, 0.8f, 0.2f, 1), 4},
                      FormulaCase{"3_41_1", 1, 0.6, 0.25, 0.7, 0.8, orvik::Color(0.5f, 1, 0.5f, 1), 4}));

// Rendering frame 12 first gives the same picture as rendering it after frames 0 .. 12.
TEST(GlowScanFrames, AFirstFrameEqualsTheSameFrameRenderedLater) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto speeds = std::make_shared<std::map<std::int64_t, double>>();
        for (std::int64_t i = 0; i < 40; ++i) (*speeds)[i] = 0.2 + 0.03 * static_cast<double>(i % 7);
        const Image disc = BrightDisc();
        auto fresh = MakeLoaded(key);
        SetClipFrame(*fresh, 30, 12, 40, speeds);
        const Image first = RenderRoot(*fresh, disc);
        auto used = MakeLoaded(key);
        Image later;
        for (std::int64_t n = 0; n <= 12; ++n) {
            SetClipFrame(*used, 30, n, 40, speeds);
            later = RenderRoot(*used, disc);
        }
        EXPECT_EQ(first.px, later.px);
    }
}

}  // namespace
}  // namespace glow_scan_test
