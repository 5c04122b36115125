// Median blurs 4_17_0 to 4_17_3: schema, the range check of "_BlurSigma", the pass schedule of
// each radius (own passes or the child's), the window scales from "_Stretch", and the pixels
// against a CPU median written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_0_medianBlur.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_1_medianBlur.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_2_medianBlur.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_3_medianBlur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace median_blur_test {
namespace {

using cat4test::Image;
using F = ET::ETShaderFactory;
using ET::ETParamType;

const char* const kShader0 = "ETEffect_4_17_0_medianBlur";
const char* const kShader2 = "ETEffect_4_17_2_medianBlur";
const char* const kShader3 = "ETEffect_4_17_3_medianBlur";

// ---- CPU reference ------------------------------------------------------------------------------

// Window half-width of radius r at scale k: round(r * min(|k|, 1)).
int HalfWidth(int r, float k) { return static_cast<int>(std::floor(float(r) * std::min(std::fabs(k), 1.0f) + 0.5f)); }

// Per channel, the median of the 2m + 1 pixels along one axis, edge pixels repeated outside.
Image MedianLine(const Image& in, int m, bool vertical) {
    Image out = in;
    std::vector<int> v;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 4; ++c) {
                v.clear();
                for (int d = -m; d <= m; ++d) {
                    const int sx = vertical ? x : std::clamp(x + d, 0, in.w - 1);
                    const int sy = vertical ? std::clamp(y + d, 0, in.h - 1) : y;
                    v.push_back(in.at(sx, sy, c));
                }
                std::nth_element(v.begin(), v.begin() + m, v.end());
                out.at(x, y, c) = static_cast<std::uint8_t>(v[static_cast<size_t>(m)]);
            }
    return out;
}

// One median step of radius r with stretch s: (ScaleX, ScaleY) = (1, 1 - (s - 1)) for s > 1,
// else (s, 1); horizontal first, then vertical.
Image MedianStep(const Image& in, int r, float s) {
    const float sx = s > 1.0f ? 1.0f : s;
    const float sy = s > 1.0f ? 1.0f - (s - 1.0f) : 1.0f;
    return MedianLine(MedianLine(in, HalfWidth(r, sx), false), HalfWidth(r, sy), true);
}

// What a key draws: one step, or for 4_17_1 a second step of the result with stretch 0.
Image Reference(const std::string& key, const Image& in, int r, float s) {
    const Image once = MedianStep(in, r, s);
    return key == "4_17_1" ? MedianStep(once, r, 0.0f) : once;
}

// Every image and target of these tests is kW x kH. The temporary pool hands out a free texture
// up to 9 pixels off the asked size, so this size is kept 10 pixels away (on one axis at least)
// from the sizes the other tests of the category use: no temporary is passed between them.
constexpr int kW = 60;
constexpr int kH = 62;

// kW x kH pixels of pseudo-random values: no two neighbours follow a pattern.
Image NoiseFixture() {
    return cat4test::MakeImage(kW, kH, [](int x, int y) -> std::array<int, 4> {
        auto h = [&](int k) {
            return int(((unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ (unsigned(k) * 83492791u)) % 251u);
        };
        return {h(1), h(2), h(3), 128 + h(4) / 2};
    });
}

// kW x kH: colour gradients under a 2 x 2 checker, alpha in stripes.
Image CheckerFixture() {
    return cat4test::MakeImage(kW, kH, [](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 2 + y / 2) % 2) * 60;
        return {x * 3 + checker, y * 3 + 60 - checker, 128 + checker, 255 - ((x * 5 + y * 3) % 7) * 20};
    });
}

std::shared_ptr<ET::ETEffect> MakeWith(const std::string& key, int r, double s) {
    auto e = cat4test::MakeLoaded(key);
    cat4test::SetInt(*e, "_BlurSigma", r);
    cat4test::SetDouble(*e, "_Stretch", s);
    return e;
}

// ---- schema -------------------------------------------------------------------------------------

using cat4test::KeySpec;
using cat4test::ParamSpec;
using cat4test::Style;

std::vector<ParamSpec> Rows(double maxRadius, const char* stretch, double smin, double smax) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_BlurSigma", ETParamType::Int, "1", "模糊半径", Style::Slider, 0, maxRadius},
            {"_Stretch", ETParamType::Double, stretch, "拉伸", Style::Slider, smin, smax}};
}

std::vector<KeySpec> Specs() {
    return {
        {"4_17_0", &ET::ETEffect_4_17_0_medianBlur::GetEffectDescription,
         "<4_17_0>[AE][中值模糊][横一次竖一次优化][半径到15]", 20231218, Rows(15, "1", 0, 2)},
        {"4_17_1", &ET::ETEffect_4_17_1_medianBlur::GetEffectDescription, "<4_17_1>[AE][中值模糊][使用2个<4_17_2>]",
         20231221, Rows(25, "0", -0.01, 0.01)},
        {"4_17_2", &ET::ETEffect_4_17_2_medianBlur::GetEffectDescription,
         "<4_17_2>[AE][中值模糊][横一次竖一次优化][半径到25]", 20231221, Rows(25, "1", 0, 2)},
        {"4_17_3", &ET::ETEffect_4_17_3_medianBlur::GetEffectDescription,
         "<4_17_3>[AE][中值模糊][横一次竖一次优化][半径到35]", 20231221, Rows(35, "1", 0, 2)},
    };
}

class MedianBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MedianBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { cat4test::ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Members, MedianBlurSchema, ::testing::ValuesIn(Specs()), cat4test::KeySpecName);

// ---- range check of _BlurSigma ------------------------------------------------------------------

struct RangeCase {
    const char* key;
    int value;
    const char* message;  // empty: accepted
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.key << " r=" << c.value; }

class MedianBlurRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(MedianBlurRange, OutOfRangeThrowsAndKeepsTheOldValue) {
    const RangeCase& c = GetParam();
    auto e = cat4test::MakeLoaded(c.key);
    e->SetupIntegerValue(F::S_BlurSigma, F::P_BlurSigma, 7);
    if (std::string(c.message).empty()) {
        EXPECT_NO_THROW(e->SetupIntegerValue(F::S_BlurSigma, F::P_BlurSigma, c.value));
        EXPECT_EQ(e->GetMatInteger(F::P_BlurSigma), c.value);
        return;
    }
    try {
        e->SetupIntegerValue(F::S_BlurSigma, F::P_BlurSigma, c.value);
        ADD_FAILURE() << "no exception";
    } catch (const ET::ETAssertError& err) {
        EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + c.message);
    }
    EXPECT_EQ(e->GetMatInteger(F::P_BlurSigma), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MedianBlurRange,
    ::testing::Values(RangeCase{"4_17_0", 16, "[外部设置参数错误] _BlurSigma 不能小于0, 大于15，现在它的值是：16"},
                      RangeCase{"4_17_0", -1, "[外部设置参数错误] _BlurSigma 不能小于0, 大于15，现在它的值是：-1"},
                      RangeCase{"4_17_2", 26, "[外部设置参数错误] _BlurSigma 不能小于0, 大于25，现在它的值是：26"},
                      RangeCase{"4_17_2", -1, "[外部设置参数错误] _BlurSigma 不能小于0, 大于25，现在它的值是：-1"},
                      RangeCase{"4_17_3", 36, "[外部设置参数错误] _BlurSigma 不能小于0, 大于35，现在它的值是：36"},
                      RangeCase{"4_17_3", -1, "[外部设置参数错误] _BlurSigma 不能小于0, 大于35，现在它的值是：-1"},
                      RangeCase{"4_17_0", 15, ""}, RangeCase{"4_17_0", 0, ""}, RangeCase{"4_17_2", 25, ""},
                      RangeCase{"4_17_3", 35, ""}));

TEST(MedianBlurChecks, OtherIntegerKeysAreWrittenUnchecked) {
    auto e = cat4test::MakeLoaded("4_17_0");
    EXPECT_NO_THROW(e->SetupIntegerValue(F::S_Mode, F::P_Mode, 99));
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 99);
}

// The twice-applied version has no check of its own: its child rejects r = 26 while it renders,
// and the temporary of the first step is not left held.
TEST(MedianBlurChecks, TwiceVersionPassesTheChildsFailureOnAndReleasesItsTemporary) {
    auto e = cat4test::MakeLoaded("4_17_1");
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, cat4test::MakeTexture(CheckerFixture()), "");
    e->SetupIntegerValue(F::S_BlurSigma, F::P_BlurSigma, 26);
    auto out = cat4test::MakeTarget(kW, kH);
    try {
        e->DoBlit(-1, -1, out, 0);
        ADD_FAILURE() << "no exception";
    } catch (const ET::ETAssertError& err) {
        EXPECT_EQ(std::string(err.what()),
                  ET::ETDebug::AssertTag() + "[外部设置参数错误] _BlurSigma 不能小于0, 大于25，现在它的值是：26");
    }
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// ---- schedule: which shader and passes a radius draws -------------------------------------------

struct ScheduleCase {
    const char* key;
    int r;
    const char* shader;  // the shader that draws the pass pair
    int horizontalPass;
};
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.key << " r=" << c.r; }

class MedianBlurSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(MedianBlurSchedule, DrawsTheRadiusPassPairThroughATemporaryOfTheOutputsSize) {
    const ScheduleCase& c = GetParam();
    auto e = MakeWith(c.key, c.r, 1.0);
    auto input = cat4test::MakeTexture(NoiseFixture());
    cat4test::SetTexture(*e, "_InputTex", input);
    auto out = cat4test::MakeTarget(kW, kH);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 2u);
    const auto& h = rec[0];
    const auto& v = rec[1];
    EXPECT_EQ(h.shader, c.shader);
    EXPECT_EQ(v.shader, c.shader);
    EXPECT_EQ(h.pass, c.horizontalPass);
    EXPECT_EQ(v.pass, c.horizontalPass + 1);
    EXPECT_EQ(h.Texture("_InputTex").id, input.get());
    EXPECT_NE(h.target.id, out.get());
    EXPECT_EQ(h.target.width, kW);
    EXPECT_EQ(h.target.height, kH);
    EXPECT_EQ(v.Texture("_InputTex").id, h.target.id);
    EXPECT_EQ(v.target.id, out.get());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MedianBlurSchedule,
    ::testing::Values(ScheduleCase{"4_17_0", 1, kShader0, 0}, ScheduleCase{"4_17_0", 3, kShader0, 4},
                      ScheduleCase{"4_17_0", 15, kShader0, 28}, ScheduleCase{"4_17_2", 15, kShader0, 28},
                      ScheduleCase{"4_17_2", 16, kShader2, 0}, ScheduleCase{"4_17_2", 25, kShader2, 18},
                      ScheduleCase{"4_17_3", 10, kShader0, 18}, ScheduleCase{"4_17_3", 20, kShader2, 8},
                      ScheduleCase{"4_17_3", 26, kShader3, 0}, ScheduleCase{"4_17_3", 30, kShader3, 8},
                      ScheduleCase{"4_17_3", 35, kShader3, 18}));

// 4_17_1 with r = 20: its child 4_17_2 draws its passes 8 and 9 twice, the second time on the
// first result with stretch 0 (ScaleX 0, ScaleY 1).
TEST(MedianBlurChecks, TwiceVersionRunsTheChildTwiceTheSecondTimeVerticalOnly) {
    auto e = MakeWith("4_17_1", 20, 0.005);
    auto input = cat4test::MakeTexture(NoiseFixture());
    cat4test::SetTexture(*e, "_InputTex", input);
    auto out = cat4test::MakeTarget(kW, kH);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 4u);
    const std::array<int, 4> passes{8, 9, 8, 9};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rec[i].shader, kShader2);
        EXPECT_EQ(rec[i].pass, passes[i]);
        EXPECT_EQ(rec[i].target.width, kW);
        EXPECT_EQ(rec[i].target.height, kH);
    }
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_ScaleX"), 0.005f);
    EXPECT_FLOAT_EQ(rec[0].Float("_ScaleY"), 1.0f);
    const auto* firstResult = rec[1].target.id;
    EXPECT_NE(firstResult, out.get());
    EXPECT_EQ(rec[2].Texture("_InputTex").id, firstResult);
    EXPECT_EQ(rec[2].Float("_ScaleX"), 0.0f);
    EXPECT_EQ(rec[2].Float("_ScaleY"), 1.0f);
    EXPECT_EQ(rec[3].target.id, out.get());
}

// ---- stretch ------------------------------------------------------------------------------------

struct StretchCase {
    double s;
    float scaleX, scaleY;
};
void PrintTo(const StretchCase& c, std::ostream* os) { *os << "s=" << c.s; }

class MedianBlurStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(MedianBlurStretch, GivesTheWindowScalesOfBothPasses) {
    const StretchCase& c = GetParam();
    for (const char* key : {"4_17_0", "4_17_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeWith(key, key == std::string("4_17_0") ? 4 : 28, c.s);
        cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(NoiseFixture()));
        orvik::gpu::DrawRecorder rec;
        cat4test::RenderInto(*e, cat4test::MakeTarget(kW, kH));
        ASSERT_EQ(rec.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(rec[i].Float("_ScaleX"), c.scaleX);
            EXPECT_FLOAT_EQ(rec[i].Float("_ScaleY"), c.scaleY);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MedianBlurStretch,
                         ::testing::Values(StretchCase{1.5, 1.0f, 0.5f}, StretchCase{0.25, 0.25f, 1.0f},
                                           StretchCase{2.0, 1.0f, 0.0f}, StretchCase{1.0, 1.0f, 1.0f},
                                           StretchCase{0.0, 0.0f, 1.0f}));

// ---- pixels -------------------------------------------------------------------------------------

// Radius 0 copies the input bit for bit (4_17_2 and 4_17_3 through their children, 4_17_1 twice),
// with a single plain copy.
TEST(MedianBlurChecks, RadiusZeroCopiesExactly) {
    const Image in = NoiseFixture();
    for (const char* key : {"4_17_0", "4_17_1", "4_17_2", "4_17_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeWith(key, 0, 1.0);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(cat4test::RenderRoot(*e, in), in);
        for (const auto& d : rec.Draws()) EXPECT_TRUE(d.isCopy());
    }
}

struct PixelCase {
    const char* key;
    int r;
    double s;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.key << " r=" << c.r << " s=" << c.s; }

class MedianBlurPixelsVsCpu : public ::testing::TestWithParam<PixelCase> {};

// Every key created by key and rendered as a host layer renders it, on the noise and the
// gradient-with-checker fixtures, agrees exactly with the CPU median (a median picks one of the
// input values, so there is no rounding).
TEST_P(MedianBlurPixelsVsCpu, MatchesTheCpuMedianExactly) {
    const PixelCase& c = GetParam();
    for (const Image& in : {NoiseFixture(), CheckerFixture()}) {
        auto e = MakeWith(c.key, c.r, c.s);
        const Image got = cat4test::RenderRoot(*e, in);
        const Image want = Reference(c.key, in, c.r, static_cast<float>(c.s));
        ASSERT_NE(want, in);  // the case changes the image
        EXPECT_EQ(cat4test::MaxDifference(got, want), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MedianBlurPixelsVsCpu,
                         ::testing::Values(PixelCase{"4_17_0", 1, 1.0}, PixelCase{"4_17_0", 3, 1.0},
                                           PixelCase{"4_17_0", 4, 0.5},  // horizontal window 2
                                           PixelCase{"4_17_0", 4, 1.5},  // vertical window 2
                                           PixelCase{"4_17_0", 6, 2.0},  // horizontal only
                                           PixelCase{"4_17_0", 15, 1.0}, PixelCase{"4_17_1", 1, 0.0},
                                           PixelCase{"4_17_1", 20, 0.01}, PixelCase{"4_17_2", 16, 1.0},
                                           PixelCase{"4_17_2", 25, 0.6}, PixelCase{"4_17_3", 30, 1.0},
                                           PixelCase{"4_17_3", 35, 1.2}));

// What a median is for: isolated impulses vanish while a step edge keeps its sharpness (a mean
// blur would smear both). Hand-made expectation: the step image without the impulses.
TEST(MedianBlurChecks, ImpulsesVanishAndAStepEdgeStaysSharp) {
    auto step = [](int x, int) -> std::array<int, 4> {
        const int v = x < 29 ? 30 : 220;
        return {v, v, v, 255};
    };
    const Image clean = cat4test::MakeImage(kW, kH, step);
    Image noisy = clean;
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{3, 4}, {5, 41}, {14, 2}, {24, 60}, {35, 9}, {44, 30}, {58, 60}, {52, 0}})
        for (int ch = 0; ch < 3; ++ch) noisy.at(x, y, ch) = clean.at(x, y, ch) > 100 ? 0 : 255;
    for (const char* key : {"4_17_0", "4_17_2", "4_17_3"}) {
        for (int r : {1, 2}) {
            SCOPED_TRACE(std::string(key) + " r=" + std::to_string(r));
            auto e = MakeWith(key, r, 1.0);
            EXPECT_EQ(cat4test::RenderRoot(*e, noisy), clean);
        }
    }
}

// The defaults of every key remove a single bright pixel (4_17_1 by its vertical second step).
TEST(MedianBlurChecks, EveryKeyAtItsDefaultsRemovesASingleBrightPixel) {
    const Image in = cat4test::BrightPixelFixture(kW, kH, kW / 2, kH / 2);
    const Image black = cat4test::Flat(in.w, in.h, {0, 0, 0, 255});
    for (const char* key : {"4_17_0", "4_17_1", "4_17_2", "4_17_3"}) {
        SCOPED_TRACE(key);
        auto e = cat4test::MakeLoaded(key);
        EXPECT_EQ(cat4test::RenderRoot(*e, in), black);
    }
}

}  // namespace
}  // namespace median_blur_test
