// Levels 3_2207_0: schema; the measured and fixed ranges as a pure CPU function on hand-computed
// cases; the vectors written by the setter and by the render; the read-back size; the pixels
// against a CPU reference of the shader's formula; the failure without an input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2207_ZR_Adjust_level/ETEffect_3_2207_0_ZR_Adjust_level.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace zr_adjust_level_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using Levels = ET::ETEffect_3_2207_0_ZR_Adjust_level;
using LevelRange = Levels::LevelRange;

TEST(AdjustLevel, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2207_0", &Levels::GetEffectDescription, "<3_2207_0>[层次]", 20220726,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "程度", Style::Slider, -1, 1}}});
}

// Two colours, `half` pixels each (RGBA bytes).
std::vector<std::uint8_t> TwoColours(std::array<int, 3> a, std::array<int, 3> b, int half = 200) {
    std::vector<std::uint8_t> px;
    for (const auto& c : {a, b})
        for (int i = 0; i < half; ++i)
            for (int v : {c[0], c[1], c[2], 255}) px.push_back(static_cast<std::uint8_t>(v));
    return px;
}

// MinR, MaxR, MinG, MaxG, MinB, MaxB, MinA, MaxA, then the same eight of the fixed levels.
using Fields16 = std::array<int, 16>;
Fields16 Fields(const LevelRange& r) {
    return {r.MinR,    r.MaxR,    r.MinG,    r.MaxG,    r.MinB,    r.MaxB,    r.MinA,    r.MaxA,
            r.FixMinR, r.FixMaxR, r.FixMinG, r.FixMaxG, r.FixMinB, r.FixMaxB, r.FixMinA, r.FixMaxA};
}

struct RangeCase {
    const char* what;
    std::array<int, 3> a, b;  // 200 pixels of each
    Fields16 want;
};

TEST(AdjustLevel, MeasuredAndFixedRangesMatchHandComputation) {
    const RangeCase cases[] = {
        // Every channel 128..128 is reset; luma 128 is in neither walk: everything 0..255.
        {"all 128", {128, 128, 128}, {128, 128, 128},
         {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}},
        // Red 40..200, green and blue 0..255; lo 0, span 255; lumas 8 and 243.
        {"red 40..200", {40, 0, 0}, {200, 255, 255},
         {40, 200, 0, 255, 0, 255, 8, 243, 40, 200, 0, 255, 0, 255, 0, 255}},
        // lo 30, span 190: red 0..255, green 2550/190 = 13 .. 43350/190 = 228, blue 5100/190 = 26 ..
        // 45900/190 = 241 (quotients truncated); lumas 38 and 204.
        {"three ranges", {30, 40, 50}, {220, 200, 210},
         {30, 220, 40, 200, 50, 210, 38, 204, 0, 255, 13, 228, 26, 241, 0, 255}},
        // lo 60, span 180: red 0 .. 30600/180 = 170, green 7650/180 = 42 .. 22950/180 = 127, blue
        // 15300/180 = 85 .. 255; lumas 85 and 162.
        {"lo from red", {60, 90, 120}, {180, 150, 240},
         {60, 180, 90, 150, 120, 240, 85, 162, 0, 170, 42, 127, 85, 255, 0, 255}},
        // Red 100..109 is reset, green 100..110 stays; blue (all 0) 0..255; lo 0, span 255.
        {"narrow ranges", {100, 100, 0}, {109, 110, 0},
         {0, 255, 100, 110, 0, 255, 92, 255, 0, 255, 100, 110, 0, 255, 0, 255}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(Levels::LevelRangeOfPixels(TwoColours(c.a, c.b))), c.want);
    }
    EXPECT_EQ(Fields(LevelRange{}), (Fields16{0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255}));
}

void ExpectColour(const orvik::Color& got, const std::array<float, 4>& want) {
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], want[static_cast<size_t>(k)]) << k;
}

TEST(AdjustLevel, RecordColoursDivideTheirFieldsBy255) {
    const LevelRange r = Levels::LevelRangeOfPixels(TwoColours({40, 0, 0}, {200, 255, 255}));
    ExpectColour(r.MinRGBA(), {40 / 255.0f, 0, 0, 8 / 255.0f});
    ExpectColour(r.MaxRGBA(), {200 / 255.0f, 1, 1, 243 / 255.0f});
    ExpectColour(r.FixMinRGBA(), {40 / 255.0f, 0, 0, 0});
    ExpectColour(r.FixMaxRGBA(), {200 / 255.0f, 1, 1, 1});
}

// 20 x 20: the lower half a, the upper half b.
Image Halves(std::array<int, 3> a, std::array<int, 3> b) {
    return MakeImage(20, 20, [=](int, int y) -> std::array<int, 4> {
        const auto& c = y < 10 ? a : b;
        return {c[0], c[1], c[2], 255};
    });
}

void ExpectVector(const orvik::Vector4& got, const std::array<float, 4>& want) {
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], want[static_cast<size_t>(k)]) << k;
}

struct VectorCase {
    const char* what;
    std::array<int, 3> a, b;
    std::array<float, 4> min, max;
};
const VectorCase kVectorCases[] = {
    {"all 128", {128, 128, 128}, {128, 128, 128}, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {"red 40..200", {40, 0, 0}, {200, 255, 255}, {40 / 255.0f, 0, 0, 0}, {200 / 255.0f, 1, 1, 1}},
    {"three ranges", {30, 40, 50}, {220, 200, 210}, {0, 13 / 255.0f, 26 / 255.0f, 0}, {1, 228 / 255.0f, 241 / 255.0f, 1}},
};

// A caller's vector is replaced by the measured fixed range: the maximum for "_LevelRangeMax", the
// minimum for the other.
TEST(AdjustLevel, SettingAVectorWritesTheMeasuredFixedRange) {
    for (const VectorCase& c : kVectorCases) {
        SCOPED_TRACE(c.what);
        auto e = MakeLoaded("3_2207_0");
        e->SetupUrlInputValue("_InputTex", ETShaderFactory::P_InputTex, TargetHolding(Halves(c.a, c.b)), "");
        const orvik::Vector4 callers(0.3f, 0.6f, 0.9f, 0.5f);
        e->SetupVector4Value("_LevelRangeMin", ETShaderFactory::P_LevelRangeMin, callers);
        e->SetupVector4Value("_LevelRangeMax", ETShaderFactory::P_LevelRangeMax, callers);
        ExpectVector(e->GetMatVector(ETShaderFactory::P_LevelRangeMin), c.min);
        ExpectVector(e->GetMatVector(ETShaderFactory::P_LevelRangeMax), c.max);
    }
}

// A root effect measures its input on every render and the pass sees the fixed range.
TEST(AdjustLevel, RenderMeasuresEachFrame) {
    auto e = MakeLoaded("3_2207_0");
    for (const VectorCase& c : kVectorCases) {
        SCOPED_TRACE(c.what);
        DrawRecorder rec;
        RenderRoot(*e, Halves(c.a, c.b));
        ASSERT_EQ(rec.size(), 2u);  // the copy for the read-back, then pass 0
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[1].shader, "ETEffect_3_2207_0_ZR_Adjust_level");
        EXPECT_EQ(rec[1].pass, 0);
        ExpectVector(rec[1].Vector("_LevelRangeMin"), c.min);
        ExpectVector(rec[1].Vector("_LevelRangeMax"), c.max);
    }
}

// A side that would truncate to 0 (1000 x 2: 300 x 0.6) is read as one pixel.
TEST(AdjustLevel, CopyForTheReadBackHasTheLongerSideAtMost300) {
    const std::array<int, 4> sizes[] = {
        {200, 100, 200, 100}, {30, 20, 30, 20}, {1920, 1080, 300, 168}, {100, 400, 75, 300}, {1000, 2, 300, 1}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        auto e = MakeLoaded("3_2207_0");
        e->SetupUrlInputValue("_InputTex", ETShaderFactory::P_InputTex, MakeTexture(Flat(s[0], s[1], {90, 90, 90, 255})), "");
        DrawRecorder rec;
        e->SetupVector4Value("_LevelRangeMin", ETShaderFactory::P_LevelRangeMin, orvik::Vector4());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].target.width, s[2]);
        EXPECT_EQ(rec[0].target.height, s[3]);
    }
}

// The shader, with lo / hi the fixed range and t = clamp(intensity, -1, 1): t >= 0 mixes towards
// S = clamp((c - lo) / (hi - lo)), t < 0 towards C = lo + c (hi - lo), by |t|; alpha kept.
Rgba LevelsReference(const Rgba& c, const std::array<int, 3>& fixMin, const std::array<int, 3>& fixMax, double intensity) {
    const double t = std::clamp(intensity, -1.0, 1.0);
    Rgba out = c;
    for (size_t k = 0; k < 3; ++k) {
        const double lo = fixMin[k] / 255.0, hi = fixMax[k] / 255.0;
        const double target = t >= 0 ? std::clamp((c[k] - lo) / std::max(hi - lo, 1.0 / 255.0), 0.0, 1.0) : lo + c[k] * (hi - lo);
        out[k] = c[k] + std::abs(t) * (target - c[k]);
    }
    return out;
}

// 16 x 16: red by column 30 .. 220, green by row 40 .. 200, blue 50 or 210 in a checker, alpha
// varying; the measured ranges are those of "three ranges" above (fixed 0..255, 13..228, 26..241).
Image ChannelRangesFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {30 + 190 * x / 15, 40 + 160 * y / 15, 50 + 160 * ((x + y) % 2), 255 - 7 * y};
    });
}
// 8 x 8, four quadrants of 16 pixels: red 60..180, green 50..160, blue 70..200; lo 50, span 150:
// red 2550/150 = 17 .. 33150/150 = 221, green 0 .. 28050/150 = 187, blue 5100/150 = 34 .. 255.
Image QuadrantFixture() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        const int q = (x / 4) + 2 * (y / 4);
        const std::array<std::array<int, 4>, 4> c{{{60, 90, 120, 255}, {100, 140, 70, 200}, {180, 50, 200, 255}, {140, 160, 90, 128}}};
        return c[static_cast<size_t>(q)];
    });
}

TEST(AdjustLevel, PixelsFollowTheLevelsFormula) {
    struct FixtureCase {
        const char* name;
        Image image;
        std::array<int, 3> fixMin, fixMax;
    };
    const FixtureCase fixtures[] = {{"channel ranges", ChannelRangesFixture(), {0, 13, 26}, {255, 228, 241}},
                                    {"quadrants", QuadrantFixture(), {17, 0, 34}, {221, 187, 255}}};
    for (const FixtureCase& f : fixtures) {
        for (double intensity : {0.0, 1.0, 0.5, -0.5, -1.0}) {
            SCOPED_TRACE(std::string(f.name) + " intensity " + std::to_string(intensity));
            auto e = MakeLoaded("3_2207_0");
            SetDouble(*e, "_Intensity", intensity);
            const Image got = RenderRoot(*e, f.image);
            const Image want = MapPixels(f.image, [&](const Rgba& c) { return LevelsReference(c, f.fixMin, f.fixMax, intensity); });
            EXPECT_LE(MaxDifference(got, want), intensity == 0.0 ? 1 : 2);
            if (intensity != 0.0) {
                EXPECT_GT(MaxDifference(got, f.image), 4);  // not a copy
            }
        }
    }
}

// Without an input the setter and the render fail naming the key; nothing is written, drawn or
// held. A root never given an input already fails when its parameters are applied.
enum class Without { RootNeverGiven, RenderAfterAFrame, SetterOnAFreshEffect, SetterAfterAFrame };

TEST(AdjustLevel, MissingInputFailsNamingTheKey) {
    for (const Without how :
         {Without::RootNeverGiven, Without::RenderAfterAFrame, Without::SetterOnAFreshEffect, Without::SetterAfterAFrame}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto e = MakeLoaded("3_2207_0");
        if (how == Without::RenderAfterAFrame || how == Without::SetterAfterAFrame)
            RenderRoot(*e, Flat(8, 8, {50, 60, 70, 255}));
        const orvik::Vector4 before = e->GetMatVector(ETShaderFactory::P_LevelRangeMax);
        auto& pool = ZRTempRTManager::Instance();
        const size_t poolBefore = pool.Count();
        const size_t gpuPoolBefore = orvik::gpu::RenderTexture::TemporaryPoolSize();
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        try {
            if (how == Without::RootNeverGiven) e->Render(nullptr, out).GetResult();
            else if (how == Without::RenderAfterAFrame) e->DoBlit(0, 0, out, 0);
            else e->SetupVector4Value("_LevelRangeMax", ETShaderFactory::P_LevelRangeMax, orvik::Vector4(0.5f, 0.5f, 0.5f, 0.5f));
            ADD_FAILURE() << "went on without an input";
        } catch (const ET::ETAssertError& err) {
            EXPECT_NE(how, Without::RootNeverGiven);
            EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "效果 key=3_2207_0 没有输入纹理 _InputTex");
        } catch (const std::exception& err) {
            EXPECT_EQ(how, Without::RootNeverGiven) << err.what();
            EXPECT_NE(std::string(err.what()).find("EffectName=3_2207_0"), std::string::npos) << err.what();
        }
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_EQ(pool.Count(), poolBefore);
        EXPECT_EQ(orvik::gpu::RenderTexture::TemporaryPoolSize(), gpuPoolBefore);
        EXPECT_EQ(e->GetMatVector(ETShaderFactory::P_LevelRangeMax), before);
    }
}

// The shared black texture bound this frame is an input like any other: the render measures it
// (one pixel, below every clip count: the full ranges) and draws.
TEST(AdjustLevel, BlackTextureBoundThisFrameIsAnInput) {
    auto e = MakeLoaded("3_2207_0");
    SetTexture(*e, "_InputTex", orvik::gpu::Texture2D::blackTexture());
    SetDouble(*e, "_Intensity", 1);
    auto out = MakeTarget(4, 4);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_GE(rec.size(), 1u);
    EXPECT_EQ(rec[rec.size() - 1].shader, "ETEffect_3_2207_0_ZR_Adjust_level");
    EXPECT_EQ(rec[rec.size() - 1].Vector("_LevelRangeMin"), orvik::Vector4(0, 0, 0, 0));
    EXPECT_EQ(rec[rec.size() - 1].Vector("_LevelRangeMax"), orvik::Vector4(1, 1, 1, 1));
    EXPECT_EQ(ReadBack(*out), Flat(4, 4, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace zr_adjust_level_test
