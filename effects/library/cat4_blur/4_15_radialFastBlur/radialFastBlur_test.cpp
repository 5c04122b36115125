// The radialFastBlur family of category 4 (4_15_0): schema, the values that copy the input, the
// half-size ping-pong schedule (temporaries follow the input, not the output), and one step of
// each mode against a CPU reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_15_radialFastBlur/ETEffect_4_15_0_radialFastBlur.h"
#include "platform/gpu/DrawRecorder.h"
#include "render/ZRTempRTManager.h"

namespace radial_fast_blur_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_15_0";
constexpr const char* kShader = "ETEffect_4_15_0_radialFastBlur";

// Every test starts and ends with an empty temporary pool: the pool hands out any texture within
// its size tolerance, so a texture kept from another test would stand in for a half-size
// temporary here, and the small ones this family leaves would stand in for other tests' ones.
class EmptyPool {
protected:
    static void Empty() { ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay); }
};
template <class P>
class PoolTest : public ::testing::TestWithParam<P>, protected EmptyPool {
protected:
    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }
};

void SetAnchor(ET::ETEffect& e, float x, float y) {
    e.UpdateEffectParameterAsync(cat4test::Param("_Anchor", ETParamType::Vector4, orvik::Vector4{x, y, 0, 0}));
}

TEST(RadialFastBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec({kKey, &ET::ETEffect_4_15_0_radialFastBlur::GetEffectDescription, "<4_15_0>[快速径向模糊]", 20231118,
                             {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                              {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                              {"_Amount", ETParamType::Double, "0.1", "模糊程度", Style::Slider, 0, 4},
                              {"_Iterations", ETParamType::Int, "20", "迭代次数", Style::Slider, 1, 20},
                              {"_Size", ETParamType::Int, "20", "卷积核长度", Style::Slider, 1, 20},
                              {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, {{"标准", "0"}, {"变亮", "1"}, {"变暗", "2"}}},
                              {"_Opacity", ETParamType::Double, "0.3", "权重", Style::Slider, 0, 1}}});
}

// ---- values that copy the input -----------------------------------------------------------------

struct CopyCase {
    const char* name;
    double amount;
    std::int32_t iterations;
};

class RadialFastBlurCopies : public PoolTest<CopyCase> {};

// A zero or negative amount copies; so does an iteration count below 1, where no step is drawn
// and the temporary would hold nothing.
TEST_P(RadialFastBlurCopies, OutputIsTheInputBitForBitAndNoTemporaryIsDrawn) {
    for (const Image& input : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        auto effect = cat4test::MakeLoaded(kKey);
        cat4test::SetDouble(*effect, "_Amount", GetParam().amount);
        cat4test::SetInt(*effect, "_Iterations", GetParam().iterations);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(cat4test::RenderRoot(*effect, input), input);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialFastBlurCopies,
                         ::testing::Values(CopyCase{"ZeroAmount", 0.0, 20}, CopyCase{"NegativeAmount", -1.0, 3},
                                           CopyCase{"ZeroIterations", 2.0, 0}, CopyCase{"NegativeIterations", 2.0, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- schedule -------------------------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    int inW, inH, outW, outH;
    std::int32_t iterations, mode;
    int tempW, tempH;  // expected: half the input's size, at least 1
};

class RadialFastBlurSchedule : public PoolTest<ScheduleCase> {};

TEST_P(RadialFastBlurSchedule, StepsPingPongAtHalfTheInputSizeAndTheLastIsCopiedOut) {
    const ScheduleCase& c = GetParam();
    auto effect = cat4test::MakeLoaded(kKey);
    cat4test::SetDouble(*effect, "_Amount", 1.0);
    cat4test::SetInt(*effect, "_Iterations", c.iterations);
    cat4test::SetInt(*effect, "_Size", 1);
    cat4test::SetInt(*effect, "_Mode", c.mode);
    auto input = orvik::gpu::Texture2D::Create(c.inW, c.inH);
    cat4test::SetTexture(*effect, "_InputTex", input);
    auto out = cat4test::MakeTarget(c.outW, c.outH);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*effect, out);

    ASSERT_EQ(rec.size(), static_cast<size_t>(c.iterations) + 1);
    for (std::int32_t i = 0; i < c.iterations; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const auto& d = rec[static_cast<size_t>(i)];
        ASSERT_FALSE(d.isCopy());
        EXPECT_EQ(d.shader, kShader);
        EXPECT_EQ(d.pass, c.mode);
        EXPECT_EQ(d.target.width, c.tempW);
        EXPECT_EQ(d.target.height, c.tempH);
        EXPECT_NE(d.target.id, out.get());
        // The first step reads the input, every later one the previous step's target.
        const void* expectedSource = i == 0 ? static_cast<const void*>(input.get()) : rec[static_cast<size_t>(i - 1)].target.id;
        EXPECT_EQ(d.Texture("_InputTex").id, expectedSource);
        if (i >= 2) {
            EXPECT_EQ(d.target.id, rec[static_cast<size_t>(i - 2)].target.id);
        }
    }
    EXPECT_EQ(rec.CountTargetsExcept(out.get()), c.iterations >= 2 ? 2u : 1u);
    const auto& last = rec[static_cast<size_t>(c.iterations)];
    EXPECT_TRUE(last.isCopy());
    EXPECT_EQ(last.target.id, out.get());
    EXPECT_EQ(last.source.id, rec[static_cast<size_t>(c.iterations - 1)].target.id);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialFastBlurSchedule,
                         ::testing::Values(ScheduleCase{"PortraitInputSmallOutput", 1080, 1920, 16, 16, 1, 0, 540, 960},
                                           ScheduleCase{"PortraitInputLargerOutput", 1080, 1920, 1440, 2560, 2, 1, 540, 960},
                                           ScheduleCase{"OddWidth", 1081, 64, 32, 32, 3, 2, 540, 32},
                                           ScheduleCase{"DefaultTwentySteps", 32, 16, 32, 16, 20, 0, 16, 8},
                                           ScheduleCase{"OnePixelWide", 1, 8, 1, 8, 2, 0, 1, 4},
                                           ScheduleCase{"OnePixel", 1, 1, 4, 4, 1, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one step against a CPU reference -------------------------------------------------------------

// Bilinear read of the image at UV (u, v), clamped at the edges, channels in 0..1.
std::array<double, 4> Bilinear(const Image& im, double u, double v) {
    const double x = u * im.w - 0.5, y = v * im.h - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto px = [&](int xi, int yi, int c) {
        return im.at(std::clamp(xi, 0, im.w - 1), std::clamp(yi, 0, im.h - 1), c) / 255.0;
    };
    std::array<double, 4> r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (px(x0, y0, c) * (1 - fx) + px(x0 + 1, y0, c) * fx) * (1 - fy) +
                                    (px(x0, y0 + 1, c) * (1 - fx) + px(x0 + 1, y0 + 1, c) * fx) * fy;
    return r;
}

// One step at the half size (w, h) as the shader comment defines it.
Image ReferenceStep(const Image& in, int w, int h, double ax, double ay, double amount, int size, double weight, int mode) {
    const double reach = std::clamp(amount * 0.05, 0.0, 1.0);
    return cat4test::MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / w, v = (y + 0.5) / h;
        std::array<double, 4> b{};
        for (int k = 0; k < size; ++k) {
            const double f = 1.0 - reach * k / size;
            const auto s = Bilinear(in, ax + (u - ax) * f, ay + (v - ay) * f);
            for (size_t c = 0; c < 4; ++c) b[c] += s[c] / size;
        }
        const auto s = Bilinear(in, u, v);
        std::array<int, 4> out{};
        for (size_t c = 0; c < 4; ++c) {
            const double t = mode == 0 ? b[c] : mode == 1 ? std::max(s[c], b[c]) : std::min(s[c], b[c]);
            out[c] = static_cast<int>(std::lround((s[c] + (t - s[c]) * weight) * 255.0));
        }
        return out;
    });
}

class RadialFastBlurStep : public PoolTest<int> {};

// Output at half the input's size, so the final copy is texel for texel and the output shows the
// step itself.
TEST_P(RadialFastBlurStep, OneStepMatchesTheReferenceOfItsMode) {
    const int mode = GetParam();
    const Image input = cat4test::GradientFixture();
    auto effect = cat4test::MakeLoaded(kKey);
    SetAnchor(*effect, 0.25f, 0.75f);
    cat4test::SetDouble(*effect, "_Amount", 4.0);
    cat4test::SetInt(*effect, "_Iterations", 1);
    cat4test::SetInt(*effect, "_Size", 5);
    cat4test::SetInt(*effect, "_Mode", mode);
    cat4test::SetDouble(*effect, "_Opacity", 0.75);
    const Image got = cat4test::RenderRoot(*effect, input, 8, 8);
    const Image want = ReferenceStep(input, 8, 8, 0.25, 0.75, 4.0, 5, 0.75, mode);
    EXPECT_LE(cat4test::MaxDifference(got, want), 2);
    // The step changes the picture: it is not the plain half-size copy.
    EXPECT_GE(cat4test::MaxDifference(got, ReferenceStep(input, 8, 8, 0.25, 0.75, 0.0, 1, 0.0, 0)), 8);
}

INSTANTIATE_TEST_SUITE_P(Modes, RadialFastBlurStep, ::testing::Values(0, 1, 2));

class RadialFastBlurFlat : public PoolTest<int> {};

TEST_P(RadialFastBlurFlat, AFlatPictureStaysFlatThroughTheDefaultTwentySteps) {
    const Image flat = cat4test::Flat(16, 16, {40, 200, 90, 255});
    auto effect = cat4test::MakeLoaded(kKey);
    cat4test::SetDouble(*effect, "_Amount", 4.0);
    cat4test::SetInt(*effect, "_Mode", GetParam());
    EXPECT_LE(cat4test::MaxDifference(cat4test::RenderRoot(*effect, flat), flat), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, RadialFastBlurFlat, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace radial_fast_blur_test
