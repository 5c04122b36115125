// The cross blurs of category 4 (4_14_0, 4_14_1): schema, the pulse factor k of a frame from the
// keyframed speed, the phase, the animation mode and the inversion, the rebuild of the
// displacement table, frames outside the clip, and the renders: the cross smear against a CPU
// reference, the plain copies, the softening child's strength and a zero-sized work ratio.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_14_crossBlur/ETCrossBlurPulse.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace cross_blur_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;
using Speeds = std::shared_ptr<std::map<std::int64_t, double>>;

std::vector<cat4test::ParamSpec> Schema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_IntensityHorizontal", ETParamType::Double, "0", "水平模糊", Style::Slider, 0, 1},
            {"_IntensityVertical", ETParamType::Double, "0", "垂直模糊", Style::Slider, 0, 1},
            {"_Feather", ETParamType::Double, "0", "柔和度", Style::Slider, 0, 1},
            {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 16},
            {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, -1, 1},
            {"_Intensity", ETParamType::Double, "0.2", "发光强度", Style::Slider, 0, 2},
            {"_Threshold", ETParamType::Double, "0.4", "发光阈值", Style::Slider, 0, 1},
            {"_Radius", ETParamType::Double, "50", "发光半径", Style::Slider, 0, 200},
            {"_Type", ETParamType::Int, "0", "反相"},
            {"_ModeA", ETParamType::Int, "1", "动画模式", Style::List, 0, 0, {{"一次", "0"}, {"连续", "1"}}},
            {"_Ratio", ETParamType::Double, "0.5", "下采样", Style::Slider, 0, 1},
            {"_Mode", ETParamType::Int, "1", "性能优化", Style::List, 0, 0, {{"正常", "0"}, {"优化", "1"}}}};
}

TEST(CrossBlurSchema, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec({"4_14_0", &ET::ETEffect_4_14_0_crossBlur::GetEffectDescription, "<4_14_0>[十字模糊]",
                             20231019, Schema()});
    cat4test::ExpectKeySpec({"4_14_1", &ET::ETEffect_4_14_1_crossBlur::GetEffectDescription, "<4_14_1>[十字模糊]",
                             20240422, Schema()});
}

// A frame context at `frame` of a clip of `total` frames at `fps` whose _Speed keyframes are
// `speeds` (read on every call).
void SetClipFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, Speeds speeds) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed" && speeds) {
            for (const auto& [i, v] : *speeds) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        }
        return m;
    };
    e.SetFPSParameter(ctx);
}

// Both keys behind one interface for the tables below.
struct Pulse {
    std::shared_ptr<ET::ETEffect> effect;
    float (*compute)(ET::ETEffect&, std::int64_t);
    std::int32_t (*rebuilds)(ET::ETEffect&);
};
template <class T>
Pulse MakePulse(const std::string& key) {
    return {cat4test::MakeLoadedAs<T>(key),
            [](ET::ETEffect& e, std::int64_t n) { return static_cast<T&>(e).ComputeOneFrame(n); },
            [](ET::ETEffect& e) { return static_cast<T&>(e).DisplacementRebuildCount(); }};
}
Pulse MakePulseOf(const std::string& key) {
    return key == "4_14_0" ? MakePulse<ET::ETEffect_4_14_0_crossBlur>(key) : MakePulse<ET::ETEffect_4_14_1_crossBlur>(key);
}

// ---- the pulse factor ---------------------------------------------------------------------------

// Hand computation at 8 frames per second (a frame time of 1/8 s, exact in binary): with speed
// s at every frame, D(n) = n s / 8 and t = 2 phase + D; with no speed t = 4 phase (wrapped by
// fmod(t, 2) when continuous). r = trunc(1000 t) % 2000; r <= 999: k = 1 - r / 1000 (inverted
// r / 1000); r >= 1000: k = (r - 1000) / 1000 (inverted 1 - that).
struct PulseCase {
    const char* name;
    double speed;  // at frames 0 .. 39; NaN: no keyframes at all
    double phase;
    int modeA, type;
    std::int64_t frame;
    float k;
};
class CrossBlurPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(CrossBlurPulse, FollowsTheTriangleWave) {
    const PulseCase& c = GetParam();
    for (const char* key : {"4_14_0", "4_14_1"}) {
        SCOPED_TRACE(key);
        Pulse p = MakePulseOf(key);
        Speeds speeds = std::isnan(c.speed) ? nullptr : cat4test::ConstantKeyFrames(c.speed, 40);
        SetClipFrame(*p.effect, 8, c.frame, 40, speeds);
        cat4test::SetDouble(*p.effect, "_Phase", c.phase);
        // the integer slot as the framework calls it before a frame
        p.effect->SetupIntegerValue("_ModeA", ET::ETShaderFactory::P_ModeA, c.modeA);
        p.effect->SetupIntegerValue("_Type", ET::ETShaderFactory::P_Type, c.type);
        EXPECT_NEAR(p.compute(*p.effect, c.frame), c.k, 1e-6);
    }
}

const double kNone = std::nan("");
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossBlurPulse,
    ::testing::Values(
        // speed 1, phase 0, continuous: 1 at 0 s, 0 at 1 s, 1 at 2 s, halfway between
        PulseCase{"Speed1At0s", 1, 0, 1, 0, 0, 1.0f}, PulseCase{"Speed1AtHalfSecond", 1, 0, 1, 0, 4, 0.5f},
        PulseCase{"Speed1At1s", 1, 0, 1, 0, 8, 0.0f}, PulseCase{"Speed1At1_5s", 1, 0, 1, 0, 12, 0.5f},
        PulseCase{"Speed1At2s", 1, 0, 1, 0, 16, 1.0f}, PulseCase{"Speed1At2_5s", 1, 0, 1, 0, 20, 0.5f},
        // inverted: 0 at frame 0, 1 at 1 s
        PulseCase{"InvertedAt0s", 1, 0, 1, 1, 0, 0.0f}, PulseCase{"InvertedAt1s", 1, 0, 1, 1, 8, 1.0f},
        PulseCase{"InvertedAtQuarter", 1, 0, 1, 1, 2, 0.25f},
        // once: past t = 1 the factor stays 0 (1 inverted); t = 1 itself is not past
        PulseCase{"OnceAt1s", 1, 0, 0, 0, 8, 0.0f}, PulseCase{"OncePast1", 1, 0, 0, 0, 12, 0.0f},
        PulseCase{"OncePast1Inverted", 1, 0, 0, 1, 12, 1.0f},
        // speed 2: D(2) = 0.5; phase 0.25 with speed 1: t = 0.5 + 0.5 = 1
        PulseCase{"Speed2", 2, 0, 1, 0, 2, 0.5f}, PulseCase{"PhaseAddsTwice", 1, 0.25, 1, 0, 4, 0.0f},
        // no speed (an empty table or all zeros): t = 4 phase
        PulseCase{"NoKeyframesPhaseQuarter", kNone, 0.25, 1, 0, 0, 0.0f},
        PulseCase{"ZeroSpeedsPhaseQuarter", 0, 0.25, 1, 0, 5, 0.0f},
        PulseCase{"ZeroSpeedsWrapped", 0, 0.625, 1, 0, 0, 0.5f},    // t = 2.5 -> 0.5
        PulseCase{"ZeroSpeedsOnceClamped", 0, 0.625, 0, 0, 0, 0.0f},  // t = 2.5 > 1
        PulseCase{"ZeroSpeedsOneAndHalf", 0, 0.375, 1, 0, 0, 0.5f},  // t = 1.5, r = 1500
        // negative t: r = -400, k = 1 + 0.4 (inverted -0.4)
        PulseCase{"NegativePhase", 0, -0.1, 1, 0, 0, 1.4f}, PulseCase{"NegativePhaseInverted", 0, -0.1, 1, 1, 0, -0.4f}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return std::string(info.param.name); });

TEST(CrossBlurPulseTable, IsRebuiltOnlyWhenTheSpeedKeyframesChange) {
    for (const char* key : {"4_14_0", "4_14_1"}) {
        SCOPED_TRACE(key);
        Pulse p = MakePulseOf(key);
        Speeds speeds = cat4test::ConstantKeyFrames(1, 40);
        SetClipFrame(*p.effect, 8, 4, 40, speeds);
        EXPECT_EQ(p.rebuilds(*p.effect), 0);
        EXPECT_NEAR(p.compute(*p.effect, 4), 0.5f, 1e-6);
        EXPECT_NEAR(p.compute(*p.effect, 8), 0.0f, 1e-6);
        EXPECT_NEAR(p.compute(*p.effect, 4), 0.5f, 1e-6);
        EXPECT_EQ(p.rebuilds(*p.effect), 1);  // same keyframes: the table is reused
        (*speeds)[0] = 2;                     // D(4) = (2 + 3) / 8 = 0.625, r = 625
        EXPECT_NEAR(p.compute(*p.effect, 4), 0.375f, 1e-6);
        EXPECT_EQ(p.rebuilds(*p.effect), 2);
        EXPECT_NEAR(p.compute(*p.effect, 2), 1.0f - 0.375f, 1e-6);  // D(2) = 3 / 8
        EXPECT_EQ(p.rebuilds(*p.effect), 2);
    }
}

// Frames outside 0..total (with speeds) and speed tables with a gap fail naming the key and the
// frame; without speeds every frame has a factor.
TEST(CrossBlurPulseTable, FramesOutsideTheClipFailNamingKeyAndFrame) {
    struct Case {
        std::int64_t frame;
        std::int64_t keyframes;  // speeds at frames 0 .. keyframes - 1
        const char* named;
    };
    for (const char* key : {"4_14_0", "4_14_1"}) {
        for (const Case& c : {Case{41, 40, "41"}, Case{-1, 40, "-1"}, Case{6, 5, "5"}}) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame));
            Pulse p = MakePulseOf(key);
            SetClipFrame(*p.effect, 8, c.frame, 40, cat4test::ConstantKeyFrames(1, c.keyframes));
            try {
                p.compute(*p.effect, c.frame);
                ADD_FAILURE() << "no error";
            } catch (const ET::ETAssertError& error) {
                const std::string what = error.what();
                EXPECT_NE(what.find(key), std::string::npos) << what;
                EXPECT_NE(what.find(c.named), std::string::npos) << what;
            }
            // the render fails before drawing anything
            cat4test::SetTexture(*p.effect, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
            orvik::gpu::DrawRecorder rec;
            EXPECT_ANY_THROW(p.effect->DoBlit(c.frame, c.frame, cat4test::MakeTarget(8, 8), 0, {}));
            EXPECT_EQ(rec.size(), 0u);
        }
        Pulse p = MakePulseOf(key);
        SetClipFrame(*p.effect, 8, 100, 40, cat4test::ConstantKeyFrames(0, 40));
        EXPECT_NEAR(p.compute(*p.effect, 100), 1.0f, 1e-6);
    }
}

// ---- renders ------------------------------------------------------------------------------------

// CPU reference of the cross smear (cross_blur.glsl): the mean of the 17 texels at offsets
// floor(i R / 8 + 0.5), i = -8..8, R = s 0.25 n, clamped to the edges, on each axis; out = (H + V) / 2.
Image CrossReference(const Image& in, double sh, double sv) {
    Image out = in;
    auto at = [&](int x, int y, int c) { return double(in.px[(size_t(y) * in.w + x) * 4 + c]); };
    for (int y = 0; y < in.h; ++y) {
        for (int x = 0; x < in.w; ++x) {
            for (int c = 0; c < 4; ++c) {
                double h = 0, v = 0;
                for (int i = -8; i <= 8; ++i) {
                    const int ox = int(std::floor(i * (sh * 0.25 * in.w) / 8 + 0.5));
                    const int oy = int(std::floor(i * (sv * 0.25 * in.h) / 8 + 0.5));
                    h += at(std::clamp(x + ox, 0, in.w - 1), y, c);
                    v += at(x, std::clamp(y + oy, 0, in.h - 1), c);
                }
                out.px[(size_t(y) * in.w + x) * 4 + c] = std::uint8_t(std::lround((h / 17 + v / 17) / 2));
            }
        }
    }
    return out;
}

struct CrossCase {
    const char* name;
    double h, v;
};
class CrossBlurRender : public ::testing::TestWithParam<CrossCase> {};

// At k = 1 (frame 0, no speed), _Ratio 1, no glow and no softening the output is the cross smear.
TEST_P(CrossBlurRender, CrossSmearMatchesTheCpuReference) {
    const CrossCase& c = GetParam();
    const Image in = cat4test::BrightPixelFixture(32, 16, 16, 8);
    const Image want = CrossReference(in, c.h, c.v);
    for (const char* key : {"4_14_0", "4_14_1"}) {
        SCOPED_TRACE(key);
        auto e = cat4test::MakeLoaded(key);
        cat4test::SetDouble(*e, "_IntensityHorizontal", c.h);
        cat4test::SetDouble(*e, "_IntensityVertical", c.v);
        cat4test::SetDouble(*e, "_Intensity", 0);
        cat4test::SetDouble(*e, "_Ratio", 1);
        const Image got = cat4test::RenderRoot(*e, in);
        EXPECT_LE(cat4test::MaxDifference(got, want), 1);
        EXPECT_GT(cat4test::MaxDifference(got, in), 100);  // the bright pixel is spread out
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, CrossBlurRender,
                         ::testing::Values(CrossCase{"Both", 0.5, 0.5}, CrossCase{"HorizontalOnly", 1.0, 0.0},
                                           CrossCase{"VerticalOnly", 0.0, 0.75}),
                         [](const ::testing::TestParamInfo<CrossCase>& info) { return std::string(info.param.name); });

// Plain copies: inverted at frame 0 (k = 0) for both keys, and version 1 without strengths even
// with a glow; version 0 without strengths still draws its glow.
TEST(CrossBlurRender, PlainCopyCases) {
    const Image in = cat4test::BrightPixelFixture(32, 16, 16, 8);
    struct Case {
        const char* key;
        int type;
        double h;
        bool copy;
    };
    for (const Case& c : {Case{"4_14_0", 1, 0.5, true}, Case{"4_14_1", 1, 0.5, true}, Case{"4_14_1", 0, 0.0, true},
                          Case{"4_14_0", 0, 0.0, false}}) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " h " + std::to_string(c.h));
        auto e = cat4test::MakeLoaded(c.key);
        SetClipFrame(*e, 8, 0, 40, cat4test::ConstantKeyFrames(1, 40));
        cat4test::SetInt(*e, "_Type", c.type);
        cat4test::SetDouble(*e, "_IntensityHorizontal", c.h);
        cat4test::SetDouble(*e, "_Intensity", 1);
        cat4test::SetDouble(*e, "_Threshold", 0.1);
        cat4test::SetDouble(*e, "_Radius", 20);
        cat4test::SetDouble(*e, "_Ratio", 1);
        orvik::gpu::DrawRecorder rec;
        const Image got = cat4test::RenderRoot(*e, in);
        if (c.copy) {
            EXPECT_EQ(cat4test::MaxDifference(got, in), 0);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        } else {
            EXPECT_GT(cat4test::MaxDifference(got, in), 0);  // the glow spreads around the pixel
            EXPECT_GT(rec.size(), 1u);
        }
    }
}

// _Feather 0.5 at k = 1 gives the Dual Kawase child _Intensity 100 k f = 50; at k = 0.5
// (phase 0.125 with no speed: t = 0.5) it gives 25. The child's _Mode (0 from 4_14_0, 1 from
// 4_14_1; its shader starts at 0) is written before _Intensity, which the child maps with the row
// of its current _Mode: so the first frame is softened exactly as the next one (written after,
// the first frame of 4_14_1 would map 50 with the _Mode 0 row, 2 instead of 50 / 75).
TEST(CrossBlurRender, FeatherDrivesTheDualKawaseChild) {
    struct Case {
        const char* key;
        double phase;
        float intensity;
        int mode;
    };
    for (const Case& c : {Case{"4_14_0", 0, 50, 0}, Case{"4_14_1", 0, 50, 1}, Case{"4_14_0", 0.125, 25, 0},
                          Case{"4_14_1", 0.125, 25, 1}}) {
        SCOPED_TRACE(std::string(c.key) + " phase " + std::to_string(c.phase));
        auto e = cat4test::MakeLoaded(c.key);
        cat4test::SetDouble(*e, "_IntensityHorizontal", 0.5);
        cat4test::SetDouble(*e, "_Feather", 0.5);
        cat4test::SetDouble(*e, "_Phase", c.phase);
        cat4test::SetDouble(*e, "_Intensity", 0);
        const Image in = cat4test::GradientFixture();
        const Image got = cat4test::RenderRoot(*e, in);
        auto child = e->GetCacheEffect("4_6_8");
        ASSERT_TRUE(child);
        EXPECT_FLOAT_EQ(child->GetMatFloat(ET::ETShaderFactory::P_Intensity), c.intensity);
        EXPECT_EQ(child->GetMatInteger(ET::ETShaderFactory::P_Mode), c.mode);
        EXPECT_GT(cat4test::MaxDifference(got, in), 0);
        const Image second = cat4test::RenderRoot(*e, in);
        EXPECT_EQ(cat4test::MaxDifference(second, got), 0);
    }
}

// A _Ratio small enough to give a zero side works on one pixel: the render succeeds, leaves no
// temporary, and the output is that one pixel scaled up (uniform).
TEST(CrossBlurRender, ZeroSizedRatioUsesOnePixel) {
    for (const char* key : {"4_14_0", "4_14_1"}) {
        for (double ratio : {0.0, 0.01}) {
            SCOPED_TRACE(std::string(key) + " ratio " + std::to_string(ratio));
            auto e = cat4test::MakeLoaded(key);
            cat4test::SetDouble(*e, "_IntensityHorizontal", 0.5);
            cat4test::SetDouble(*e, "_IntensityVertical", 0.5);
            cat4test::SetDouble(*e, "_Ratio", ratio);
            cat4test::SetDouble(*e, "_Intensity", 0);
            orvik::gpu::DrawRecorder rec;
            const Image got = cat4test::RenderRoot(*e, cat4test::GradientFixture());
            for (size_t i = 4; i < got.px.size(); ++i) {
                ASSERT_EQ(got.px[i], got.px[i % 4]) << "texel " << i / 4;
            }
            for (size_t i = 0; i < rec.size(); ++i) {
                if (!rec[i].isCopy() || i + 1 < rec.size()) {
                    EXPECT_TRUE(rec[i].target.width <= 1 && rec[i].target.height <= 1) << "draw " << i;
                }
            }
        }
    }
}

}  // namespace

namespace {

// The glow adds light: on a white 6 x 6 square over black, with the glow at strength 1 above a
// threshold of 0.1 the output holds more light than without it.
TEST(CrossBlurRender, GlowAddsLightAroundBrightParts) {
    const Image in = cat4test::MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        const int v = (x >= 13 && x < 19 && y >= 5 && y < 11) ? 255 : 0;
        return {v, v, v, 255};
    });
    auto light = [](const Image& img) {
        double sum = 0;
        for (size_t i = 0; i < img.px.size(); i += 4) sum += img.px[i] + img.px[i + 1] + img.px[i + 2];
        return sum;
    };
    for (const char* key : {"4_14_0", "4_14_1"}) {
        SCOPED_TRACE(key);
        Image renders[2];
        for (int glow = 0; glow < 2; ++glow) {
            auto e = cat4test::MakeLoaded(key);
            cat4test::SetDouble(*e, "_IntensityHorizontal", 0.25);
            cat4test::SetDouble(*e, "_IntensityVertical", 0.25);
            cat4test::SetDouble(*e, "_Intensity", glow);
            cat4test::SetDouble(*e, "_Threshold", 0.1);
            cat4test::SetDouble(*e, "_Radius", 5);
            cat4test::SetDouble(*e, "_Ratio", 1);
            renders[glow] = cat4test::RenderRoot(*e, in);
        }
        EXPECT_GT(light(renders[1]), light(renders[0]) + 50);
    }
}

}  // namespace

namespace {

// The work size: 4_14_0 takes _Ratio times the smaller of input and output (by pixel count),
// 4_14_1 always the output; the cross pass draws at that size with the strengths times k (k = 0.5
// at phase 0.125 without speed: 0.8 x 0.5 = 0.4, 0.6 x 0.5 = 0.3).
struct WorkSizeCase {
    const char* name;
    const char* key;
    int inW, inH, outW, outH;
    int pass, workW, workH;
};
class CrossBlurWorkSize : public ::testing::TestWithParam<WorkSizeCase> {};

TEST_P(CrossBlurWorkSize, CrossPassDrawsAtTheWorkSizeWithScaledStrengths) {
    const WorkSizeCase& c = GetParam();
    {
        auto e = cat4test::MakeLoaded(c.key);
        cat4test::SetDouble(*e, "_IntensityHorizontal", 0.8);
        cat4test::SetDouble(*e, "_IntensityVertical", 0.6);
        cat4test::SetDouble(*e, "_Phase", 0.125);
        cat4test::SetDouble(*e, "_Intensity", 0);
        orvik::gpu::DrawRecorder rec;
        cat4test::RenderRoot(*e, cat4test::BrightPixelFixture(c.inW, c.inH, c.inW / 2, c.inH / 2), c.outW, c.outH);
        int crossDraws = 0;
        for (size_t i = 0; i < rec.size(); ++i) {
            const auto d = rec.Draws().at(i);
            if (d.isCopy() || d.pass != c.pass) continue;
            ++crossDraws;
            EXPECT_EQ(d.target.width, c.workW);
            EXPECT_EQ(d.target.height, c.workH);
            EXPECT_NEAR(d.Float("_IntensityHorizontal"), 0.4f, 1e-6);
            EXPECT_NEAR(d.Float("_IntensityVertical"), 0.3f, 1e-6);
        }
        EXPECT_EQ(crossDraws, 1);
        EXPECT_EQ(rec.Draws().back().target.width, c.outW);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossBlurWorkSize,
    ::testing::Values(WorkSizeCase{"V0InputLarger", "4_14_0", 32, 16, 16, 8, 0, 8, 4},
                      WorkSizeCase{"V0OutputLarger", "4_14_0", 16, 8, 32, 16, 0, 8, 4},
                      WorkSizeCase{"V1InputLarger", "4_14_1", 32, 16, 16, 8, 2, 8, 4},
                      WorkSizeCase{"V1OutputLarger", "4_14_1", 16, 8, 32, 16, 2, 16, 8}),
    [](const ::testing::TestParamInfo<WorkSizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cross_blur_test
