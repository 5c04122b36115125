// High pass 3_23_0 (dual Kawase blur child) and 3_23_1 (Gaussian blur child): schemas, what each
// hands its blur child, the pixels against the high-pass overlay computed here from the input and
// the child's own blur of it, the copy at 0 iterations, and the failure without an input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_23_HCP/ETEffect_3_23_0_HCP.h"
#include "effects/library/cat3_colour/3_23_HCP/ETEffect_3_23_1_HCP.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"

namespace hcp_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

class HighPassSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HighPassSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    HighPass, HighPassSchema,
    ::testing::Values(KeySpec{"3_23_0", &ET::ETEffect_3_23_0_HCP::GetEffectDescription, "<3_23_0>[HCP-高反差保留]",
                              20220916,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Intensity", ETParamType::Double, "8", "强度", Style::Slider, 0, 8},
                               {"_Iterations", ETParamType::Int, "3", "迭代次数", Style::Slider, 0, 8}}},
                      KeySpec{"3_23_1", &ET::ETEffect_3_23_1_HCP::GetEffectDescription, "<3_23_1>[HCP-高反差保留]",
                              20230321,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Intensity", ETParamType::Double, "100", "强度", Style::Slider, 0, 200}}}),
    KeySpecName);

// A 24x20 fixture with hard edges: a bright block with a dark stripe on a mid-grey ground, colours
// differing per channel, alpha opaque on the left half and 200 on the right.
Image EdgeFixture() {
    return MakeImage(24, 20, [](int x, int y) -> std::array<int, 4> {
        const bool block = x >= 6 && x < 18 && y >= 5 && y < 15;
        const bool stripe = x == 11 || x == 12;
        if (block && stripe) return {20, 40, 10, x < 12 ? 255 : 200};
        if (block) return {230, 210, 190, x < 12 ? 255 : 200};
        return {120, 100, 140, x < 12 ? 255 : 200};
    });
}
std::vector<Image> HighPassFixtures() { return {GradientFixture(), EdgeFixture()}; }

// The high pass laid over the input in overlay, per channel from the input x and its blur b:
// h = clamp(x - b + 0.5), then 2 x h for x <= 0.5, else 1 - 2 (1 - x)(1 - h); alpha from x.
Image HighPassReference(const Image& in, const Image& blurred) {
    Image out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 3; ++c) {
                const double v = in.at(x, y, c) / 255.0, b = blurred.at(x, y, c) / 255.0;
                const double h = std::clamp(v - b + 0.5, 0.0, 1.0);
                const double r = v <= 0.5 ? 2 * v * h : 1 - 2 * (1 - v) * (1 - h);
                out.at(x, y, c) = Byte(static_cast<int>(std::lround(std::clamp(r, 0.0, 1.0) * 255.0)));
            }
    return out;
}

// The pool hands a request any free texture less than 10 pixels off the size asked for, so a blur
// level freed by an earlier render could serve as the next render's temporary: every render of
// these comparisons starts from an empty pool.
void EmptyThePool() { ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked); }

// The blur the child makes of `in`: the same child key rendered on its own as a host renders it.
Image DualKawaseOf(const Image& in, double blurSize, int iterations) {
    EmptyThePool();
    auto blur = MakeLoaded("4_6_3");
    SetDouble(*blur, "_BlurSize", blurSize);
    SetInt(*blur, "_Iterations", iterations);
    return RenderRoot(*blur, in);
}
Image GaussOf(const Image& in, double intensity) {
    EmptyThePool();
    auto blur = MakeLoaded("4_0_3");
    SetDouble(*blur, "_Intensity", intensity);
    SetInt(*blur, "_Mode", 2);
    return RenderRoot(*blur, in);
}

TEST(HighPass, DualKawaseVersionMatchesTheHighPassOfItsBlur) {
    struct Case {
        double intensity;
        int iterations;
    };
    for (const Case c : {Case{8, 3}, Case{4, 1}, Case{2.5, 4}, Case{0.5, 2}}) {
        SCOPED_TRACE(std::to_string(c.intensity) + " x " + std::to_string(c.iterations));
        for (const Image& in : HighPassFixtures()) {
            auto e = MakeLoaded("3_23_0");
            SetDouble(*e, "_Intensity", c.intensity);
            SetInt(*e, "_Iterations", c.iterations);
            EmptyThePool();
            const Image got = RenderRoot(*e, in);
            EXPECT_LE(MaxDifference(got, HighPassReference(in, DualKawaseOf(in, c.intensity, c.iterations))), 1);
        }
    }
}

TEST(HighPass, GaussVersionMatchesTheHighPassOfItsBlur) {
    for (const double intensity : {100.0, 30.0, 170.0}) {
        SCOPED_TRACE(intensity);
        for (const Image& in : HighPassFixtures()) {
            auto e = MakeLoaded("3_23_1");
            SetDouble(*e, "_Intensity", intensity);
            EmptyThePool();
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), HighPassReference(in, GaussOf(in, intensity))), 1);
        }
    }
}

// Flat areas are as smooth as their blur: a flat picture comes out unchanged; on hard edges the
// sharpening shows (the bright block's rim brighter, the dark stripe darker than the input).
TEST(HighPass, FlatStaysFlatAndEdgesGainContrast) {
    for (const char* key : {"3_23_0", "3_23_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        const Image flat = Flat(12, 12, {90, 170, 230, 180});
        EXPECT_LE(MaxDifference(RenderRoot(*e, flat), flat), 1);

        const Image in = EdgeFixture();
        const Image out = RenderRoot(*e, in);
        // (6, 10): the block's left rim, next to the mid-grey ground; (11, 10): the stripe.
        for (int c = 0; c < 3; ++c) {
            EXPECT_GT(out.at(6, 10, c), in.at(6, 10, c) + 3) << "channel " << c;
            EXPECT_LT(out.at(11, 10, c), in.at(11, 10, c)) << "channel " << c;
        }
        EXPECT_EQ(out.at(3, 10, 3), 255);
        EXPECT_EQ(out.at(20, 10, 3), 200);
    }
}

// 0 iterations copy the input exactly, whatever _Intensity holds: one plain copy, no blur.
TEST(HighPass, ZeroIterationsCopyTheInput) {
    for (const double intensity : {8.0, 0.0, 3.5}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("3_23_0");
        SetDouble(*e, "_Intensity", intensity);
        SetInt(*e, "_Iterations", 0);
        for (const Image& in : HighPassFixtures()) {
            DrawRecorder rec;
            const Image out = RenderRoot(*e, in);
            EXPECT_EQ(out, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
        }
    }
}

// 3_23_0 hands _Intensity to the blur as _BlurSize and _Iterations as they are: the child's passes
// run with s = b min(W, H) / 480 (b = 8 on a 16x16 input: 0.2667), and its material holds the count.
TEST(HighPass, DualKawaseChildGetsSizeAndCountUnchanged) {
    struct Case {
        double intensity;
        int iterations;
        float passSize;  // b * 16 / 480
    };
    for (const Case c : {Case{8, 3, 8.0f * 16 / 480}, Case{6, 2, 6.0f * 16 / 480}, Case{3, 4, 3.0f * 16 / 480}}) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoadedAs<ET::ETEffect_3_23_0_HCP>("3_23_0");
        SetDouble(*e, "_Intensity", c.intensity);
        SetInt(*e, "_Iterations", c.iterations);
        DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        const auto blurDraws = rec.DrawsOf("ETEffect_4_6_3_dualKawaseBlur");
        ASSERT_FALSE(blurDraws.empty());
        for (const RecordedDraw& d : blurDraws) EXPECT_NEAR(d.Float("_BlurSize"), c.passSize, 1e-5);
        EXPECT_EQ(e->m_dualKawaseEffect()->GetMatInteger(F::P_Iterations), c.iterations);
        // The last draw is the high pass reading the blur's result.
        const RecordedDraw& last = rec.Draws().back();
        EXPECT_EQ(last.shader, "ETEffect_3_23_0_HCP");
        EXPECT_EQ(last.Texture("_InputTexGauss").id, blurDraws.back().target.id);
    }
}

// Free textures of the pool that a request of w x h would reuse: a new request after the render
// makes no new pool item when the effect gave its temporary back.
bool PoolReusesA(int w, int h) {
    auto& pool = ZRTempRTManager::Instance();
    const size_t before = pool.Count();
    auto probe = pool.GetTempRT(orvik::Vector2Int(w, h), "probe", 0, 1, orvik::gpu::RenderTextureFormat::Default);
    const bool reused = pool.Count() == before;
    pool.ReleaseTempRT(probe);
    return reused;
}

// A negative count reaches the blur unchanged, which refuses it; the render fails, nothing is
// drawn and the temporary goes back to the pool.
TEST(HighPass, NegativeIterationsReachTheBlurAndTheTemporaryIsReturned) {
    for (const int iterations : {-1, -3}) {
        SCOPED_TRACE(iterations);
        auto e = MakeLoadedAs<ET::ETEffect_3_23_0_HCP>("3_23_0");
        SetInt(*e, "_Iterations", iterations);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        EXPECT_THROW(e->Render(nullptr, out).GetResult(), std::exception);
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->m_dualKawaseEffect()->GetMatInteger(F::P_Iterations), iterations);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_TRUE(PoolReusesA(16, 16));
    }
}

// 3_23_1 hands its slider to 4_0_3 with _Mode 2; the wrapper maps it onto its engine's passes and
// strength (v <= 50: (5, v / 50); v <= 100: (10, 0.53 + 0.47 (v - 50) / 50); above: n = 15 + 5
// (v - 100) / 100 rounded half to even, (n - 5) / n). At 0 the blur still runs (a copy).
TEST(HighPass, GaussChildGetsModeTwoAndTheIntensity) {
    struct Case {
        double intensity;
        int engineIterations;
        float engineIntensity;
    };
    for (const Case c : {Case{0, 5, 0.0f}, Case{100, 10, 1.0f}, Case{75, 10, 0.765f}, Case{150, 18, 13.0f / 18.0f}}) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoadedAs<ET::ETEffect_3_23_1_HCP>("3_23_1");
        auto wrapper = std::dynamic_pointer_cast<ET::ETEffect_4_0_3_guassBlur>(e->m_gaussBlurEffect());
        ASSERT_TRUE(wrapper);
        wrapper->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);  // so the render must set 2 again
        SetDouble(*e, "_Intensity", c.intensity);
        DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        const auto& engine = wrapper->GetMainEffect();
        EXPECT_EQ(engine->GetMatInteger(F::P_Mode), 2);
        EXPECT_EQ(engine->GetMatInteger(F::P_Iterations), c.engineIterations);
        EXPECT_NEAR(engine->GetMatFloat(F::P_Intensity), c.engineIntensity, 1e-5);
        ASSERT_GE(rec.size(), 2u);
        const RecordedDraw& last = rec.Draws().back();
        EXPECT_EQ(last.shader, "ETEffect_3_23_1_HCP");
        // The high pass reads what the blur wrote last.
        EXPECT_EQ(last.Texture("_InputTexGauss").id, rec[rec.size() - 2].target.id);
    }
}

// Without an input both fail with an error naming the key, draw nothing and take nothing from
// the pool. A host's root effect never given one fails already when its parameters are applied;
// a parent that binds none reaches the effect's own check, on a fresh child or after a frame whose
// end unbound the earlier input.
enum class Without { RootNeverGiven, FreshChild, ChildAfterAFrame };

TEST(HighPass, MissingInputFailsNamingTheKey) {
    for (const char* key : {"3_23_0", "3_23_1"}) {
        for (const Without how : {Without::RootNeverGiven, Without::FreshChild, Without::ChildAfterAFrame}) {
            SCOPED_TRACE(std::string(key) + " case " + std::to_string(static_cast<int>(how)));
            auto e = MakeLoaded(key);
            if (how == Without::ChildAfterAFrame) RenderRoot(*e, Flat(8, 8, {50, 60, 70, 255}));
            auto& pool = ZRTempRTManager::Instance();
            const size_t poolBefore = pool.Count();
            auto out = MakeTarget(8, 8);
            DrawRecorder rec;
            try {
                if (how == Without::RootNeverGiven) e->Render(nullptr, out).GetResult();
                else e->DoBlit(0, 0, out, 0);
                ADD_FAILURE() << "rendered without an input";
            } catch (const ET::ETAssertError& err) {
                EXPECT_NE(how, Without::RootNeverGiven);
                EXPECT_EQ(std::string(err.what()),
                          ET::ETDebug::AssertTag() + "效果 key=" + key + " 没有输入纹理 _InputTex");
            } catch (const std::exception& err) {
                EXPECT_EQ(how, Without::RootNeverGiven) << err.what();
                EXPECT_NE(std::string(err.what()).find(std::string("EffectName=") + key), std::string::npos) << err.what();
            }
            EXPECT_EQ(rec.size(), 0u);
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
            EXPECT_EQ(pool.Count(), poolBefore);
        }
    }
}

}  // namespace
}  // namespace hcp_test
