// The oriented-offset directional blurs 4_135_4 to 4_135_7: the Gaussian steps along _Angle
// (4_135_4, 4_135_6, 4_135_7) and the box chain (4_135_5). Schedules are checked on recorded
// draws; pixels against a CPU reference of the steps and on striped pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_135_directionblur/ETOrientedDirectionBlur.h"
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_5_directionblur.h"
#include "render/ZRTempRTManager.h"

namespace directionblur_oriented_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using F = ET::ETShaderFactory;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_directionblur"; }

// The pool hands out a free texture within 10 pixels of the size asked for; schedule tests start
// from an empty pool, so the recorded sizes are the sizes the effect asked for.
void EmptyThePool() { ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked); }

// The tests here that draw leave the pool without free textures, as a test run alone finds it, so
// that the tests after them in this binary do not receive textures of these tests' sizes.
template <class P>
class TidyPool : public ::testing::TestWithParam<P> {
protected:
    void TearDown() override { EmptyThePool(); }
};


// ---- schema, description, version ------------------------------------------------------------

std::vector<ParamSpec> GaussParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Angle", ETParamType::Double, "45", "模糊方向0～360", Style::Slider, 0, 360},
            {"_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", Style::Slider, 0, 200}};
}

std::vector<ParamSpec> BoxParams() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Angle", ETParamType::Double, "45", "模糊方向0～360", Style::Slider, 0, 360},
            {"_Intensity", ETParamType::Double, "1", "模糊强度", Style::Slider, 0, 1},
            {"_BlurSize", ETParamType::Int, "7", "模糊半径", Style::Slider, 0, 9},
            {"_Iterations", ETParamType::Int, "7", "迭代次数", Style::Slider, 1, 8},
            {"_Scale", ETParamType::Int, "9", "下采样比例", Style::Slider, 1, 10}};
}

const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"4_135_4", &ET::ETEffect_4_135_4_directionblur::GetEffectDescription,
         "<4_135_4>[方向模糊 逻辑和4_135_6一样，只是高斯核为 5x5]", 20210318, GaussParams()},
        {"4_135_5", &ET::ETEffect_4_135_5_directionblur::GetEffectDescription,
         "<4_135_5>[新方向模糊-基于双重模糊的流程+定向偏移UV的方框模糊-撑大]", 20230111, BoxParams()},
        {"4_135_6", &ET::ETEffect_4_135_6_directionblur::GetEffectDescription,
         "<4_135_6>[新方向模糊-基于4_0_2的算法+定向偏移UV的高斯模糊-撑大]", 20230318, GaussParams()},
        {"4_135_7", &ET::ETEffect_4_135_7_directionblur::GetEffectDescription,
         "<4_135_7>[新方向模糊-基于4_0_7的算法+定向偏移UV的高斯模糊-撑大]", 20230318, GaussParams()},
    };
    return specs;
}

class OrientedDirectionBlurSchema : public TidyPool<KeySpec> {};
TEST_P(OrientedDirectionBlurSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Members, OrientedDirectionBlurSchema, ::testing::ValuesIn(Specs()), KeySpecName);

TEST(OrientedDirectionBlurSlider, UsesTheGaussianSliderMapping) {
    // By hand from the slider table: (5, v/50) up to 50, (10, 0.53 + 0.47 (v-50)/50) up to 100,
    // then n = round-half-even(15 + 5 (v-100)/100) at (n-5)/n.
    const struct { double v; int iterations; double intensity; } cases[] = {
        {0, 5, 0.0}, {50, 5, 1.0}, {75, 10, 0.765}, {100, 10, 1.0}, {110, 16, 0.6875}, {200, 20, 0.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const auto got = ET::ETEffect_4_135_6_directionblur::GetIterAndIntensity(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.intensity, c.intensity, 1e-12);
    }
}

// ---- the Gaussian schedule ---------------------------------------------------------------------

struct GaussCase {
    const char* name;
    const char* key;
    double slider;        // written as a host writes it (mapped by the effect)
    int iterations;       // > 0: written afterwards straight to _Iterations
    int inW, inH, outW, outH;
    int count;            // steps, by hand
    double spread;        // k x I, by hand: the spread of step 1
};
void PrintTo(const GaussCase& c, std::ostream* os) { *os << c.name; }

class OrientedGaussSchedule : public TidyPool<GaussCase> {};

TEST_P(OrientedGaussSchedule, AlternatesBetweenTheOutputAndOneTemporaryOfTheInputsSize) {
    const GaussCase& c = GetParam();
    EmptyThePool();
    auto effect = MakeLoaded(c.key);
    auto input = MakeTexture(Flat(c.inW, c.inH, {40, 80, 120, 255}));
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    if (c.iterations == 0) {  // as a host layer drives it
        SetTexture(*effect, "_InputTex", input);
        SetDouble(*effect, "_Angle", 30);
        SetDouble(*effect, "_Intensity", c.slider);
        RenderInto(*effect, out);
    } else {  // as a parent drives it, _Iterations written after the slider
        effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        effect->SetupDoubleValue(F::S_Angle, F::P_Angle, 30);
        effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, c.slider);
        effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, c.iterations);
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    }

    // Steps j = 1, 2, ... E (E = count rounded down to even): odd into the output, even into the
    // temporary; an odd count adds a step with index E into the output, an even count ends with a
    // copy of the temporary into the output.
    const int even = c.count & ~1;
    std::vector<int> indices;
    for (int j = 1; j <= even; ++j) indices.push_back(j);
    if (c.count % 2 != 0) indices.push_back(even);
    const auto draws = rec.DrawsOf(ShaderOf(c.key));
    ASSERT_EQ(draws.size(), indices.size());
    ASSERT_EQ(rec.size(), draws.size() + (c.count % 2 == 0 ? 1 : 0));
    const orvik::gpu::Texture* temporary = nullptr;
    const orvik::gpu::Texture* previous = input.get();
    for (size_t d = 0; d < draws.size(); ++d) {
        SCOPED_TRACE("step " + std::to_string(d));
        const RecordedDraw& draw = draws[d];
        EXPECT_EQ(draw.pass, 0);
        EXPECT_NEAR(draw.Float("_IntensityTransformation"), c.spread * indices[d], 1e-5 * (1 + indices[d]));
        EXPECT_EQ(draw.Texture("_InputTex").id, previous);
        const bool intoOutput = indices[d] % 2 == 1 || (d + 1 == draws.size() && c.count % 2 == 1);
        if (intoOutput) {
            EXPECT_EQ(draw.target.id, out.get());
        } else {
            if (!temporary) temporary = draw.target.id;
            EXPECT_EQ(draw.target.id, temporary) << "one temporary";
            EXPECT_EQ(draw.target.width, c.inW);
            EXPECT_EQ(draw.target.height, c.inH);
        }
        previous = draw.target.id;
    }
    if (c.count % 2 == 0) {
        const RecordedDraw& copy = rec[rec.size() - 1];
        EXPECT_TRUE(copy.isCopy());
        EXPECT_EQ(copy.source.id, temporary);
        EXPECT_EQ(copy.target.id, out.get());
    }
    EXPECT_EQ(rec.CountTargetsExcept(out.get()), c.count >= 2 ? 1u : 0u);
}

// count = N + trunc((s/480 - 1) N 0.8), k = (s/480)(N/count), s the input's shorter side.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrientedGaussSchedule,
    ::testing::Values(
        // Slider 100: N 10, I 1; 1080 / 480 = 2.25, count 10 + 10 = 20, k = 2.25 x 0.5 = 1.125.
        GaussCase{"Key6_1080", "4_135_6", 100, 0, 1080, 1080, 1080, 1080, 20, 1.125},
        // Slider 50: N 5, I 1 at s = 480: count 5 (odd), k 1; step 5 uses index 4 again.
        GaussCase{"Key4_OddCount5", "4_135_4", 50, 0, 480, 480, 480, 480, 5, 1.0},
        // _Iterations 1 written directly at s = 480: count 1, one step with index 0, no temporary.
        GaussCase{"Key7_Count1", "4_135_7", 100, 1, 480, 600, 480, 600, 1, 1.0},
        // Slider 200 (N 20, I 0.75) on a 64 x 48 input drawn into an 80 x 60 output: s = 48,
        // (0.1 - 1) x 20 x 0.8 = -14.4 -> count 6, k = 0.1 x 20/6; the temporary has the input's size.
        GaussCase{"Key6_SmallInputLargerOutput", "4_135_6", 200, 0, 64, 48, 80, 60, 6, 0.1 * 20.0 / 6.0 * 0.75}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the box chain of 4_135_5 --------------------------------------------------------------------

struct BoxCase {
    const char* name;
    int blurSize, iterations, scale;
    int w, h;
    std::vector<int> c;                          // samples per side of each step, by hand
    std::vector<std::pair<int, int>> temporaries;  // sizes of the steps before the last, by hand
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class OrientedBoxSchedule : public TidyPool<BoxCase> {};

TEST_P(OrientedBoxSchedule, ShrinksThroughTheChainAndDrawsTheLastStepIntoTheOutput) {
    const BoxCase& c = GetParam();
    EmptyThePool();
    auto effect = MakeLoaded("4_135_5");
    auto input = MakeTexture(Flat(16, 16, {40, 80, 120, 255}));
    SetTexture(*effect, "_InputTex", input);
    SetDouble(*effect, "_Intensity", 0.5);
    SetInt(*effect, "_BlurSize", c.blurSize);
    SetInt(*effect, "_Iterations", c.iterations);
    SetInt(*effect, "_Scale", c.scale);
    auto out = MakeTarget(c.w, c.h);
    DrawRecorder rec;
    RenderInto(*effect, out);
    const auto draws = rec.DrawsOf(ShaderOf("4_135_5"));
    ASSERT_EQ(draws.size(), c.c.size());
    ASSERT_EQ(rec.size(), draws.size());
    const orvik::gpu::Texture* previous = input.get();
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const RecordedDraw& d = draws[i];
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.Int("_BlurSize"), c.c[i]);
        EXPECT_NEAR(d.Float("_BlurCore"), 1.0 / (2 * c.c[i] + 1), 1e-7);
        EXPECT_FLOAT_EQ(d.Float("_Intensity"), 0.5f);
        EXPECT_EQ(d.Texture("_InputTex").id, previous);
        if (i + 1 == draws.size()) {
            EXPECT_EQ(d.target.id, out.get());
        } else {
            EXPECT_NE(d.target.id, out.get());
            EXPECT_EQ(d.target.width, c.temporaries[i].first);
            EXPECT_EQ(d.target.height, c.temporaries[i].second);
        }
        previous = d.target.id;
    }
}

// r = ceil(0.7 h); C = trunc(0.6 a + (0.4 a / (r - 1)) i); the size after step i is the output's
// divided by D = ceil((g - 1) / (h' - 2) (i + 1) + 1), h' = h except 2 -> 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrientedBoxSchedule,
    ::testing::Values(
        // The defaults on 1080 x 1920: r 5, C 4.2 + 0.7 i -> 4, 4, 5, 6, 7; D = ceil(1.6 (i+1) + 1)
        // = 3, 5, 6.
        BoxCase{"Defaults_1080x1920", 7, 7, 9, 1080, 1920, {4, 4, 5, 6, 7},
                {{1080, 1920}, {360, 640}, {216, 384}, {180, 320}}},
        // One iteration: one step, C = trunc(0.6 x 7) = 4, straight into the output.
        BoxCase{"Iterations1", 7, 1, 9, 64, 48, {4}, {}},
        // Two iterations: r 2, C 4.2 and 4.2 + 2.8 -> 4, 7; the first temporary has the output's size.
        BoxCase{"Iterations2", 7, 2, 9, 64, 48, {4, 7}, {{64, 48}}},
        // Three iterations: r 3, C 4.2 + 1.4 i -> 4, 5, 7; h' - 2 = 1, so D = g after step 0.
        BoxCase{"Iterations3", 7, 3, 4, 64, 48, {4, 5, 7}, {{64, 48}, {16, 12}}},
        // Scale 1: every temporary keeps the output's size. a = 5, r 5: 3 + 0.5 i -> 3, 3, 4, 4, 5.
        BoxCase{"Scale1", 5, 7, 1, 40, 30, {3, 3, 4, 4, 5}, {{40, 30}, {40, 30}, {40, 30}, {40, 30}}},
        // Scale 0 (below the slider): with three iterations D = ceil(-1 x 1 + 1) = 0, which would
        // divide by zero; a divisor below 1 keeps the output's size.
        BoxCase{"Scale0", 7, 3, 0, 40, 30, {4, 5, 7}, {{40, 30}, {40, 30}}},
        // Eight iterations: r = ceil(5.6) = 6; C = 0.6 x 9 + 0.72 i -> 5, 6, 6, 7, 8, 9;
        // D = ceil(9/6 (i+1) + 1) = 3, 4, 6, 7.
        BoxCase{"Iterations8", 9, 8, 10, 840, 420, {5, 6, 6, 7, 8, 9},
                {{840, 420}, {280, 140}, {210, 105}, {140, 70}, {120, 60}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrientedBoxNoSteps, NoIterationsDrawNothing) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_135_5_directionblur>("4_135_5");
    effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(GradientFixture()), "");
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 0);
    const Image before = Flat(16, 16, {1, 2, 3, 4});
    auto out = TargetHolding(before);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::UnRender);
    EXPECT_EQ(rec.size(), 0u);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_TRUE(ReadBack(*out) == before);
}

// ---- copies ----------------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    const char* key;
    const char* param;
    bool isInt;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class OrientedDirectionBlurCopies : public TidyPool<CopyCase> {};

TEST_P(OrientedDirectionBlurCopies, CopyTheInputBitExactly) {
    const CopyCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    if (c.isInt) SetInt(*effect, c.param, 0);
    else SetDouble(*effect, c.param, 0);
    const Image input = GradientFixture();
    DrawRecorder rec;
    const Image got = RenderRoot(*effect, input);
    EXPECT_TRUE(got == input) << "max difference " << MaxDifference(got, input);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrientedDirectionBlurCopies,
                         ::testing::Values(CopyCase{"Key4_Intensity0", "4_135_4", "_Intensity", false},
                                           CopyCase{"Key6_Intensity0", "4_135_6", "_Intensity", false},
                                           CopyCase{"Key7_Intensity0", "4_135_7", "_Intensity", false},
                                           CopyCase{"Key5_Intensity0", "4_135_5", "_Intensity", false},
                                           CopyCase{"Key5_BlurSize0", "4_135_5", "_BlurSize", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- canvas expansion -------------------------------------------------------------------------

TEST(OrientedDirectionBlurExpand, GrowsTheCanvasByItsOwnSliderRoundedUp) {
    // 4_135_4/6/7: ratio 1 + 1.5 (v / 200): v 100 -> 1.75, v 30 -> 1.225, v 0 -> 1.
    // 4_135_5: ratio 1 + 0.8 (a / 9): a 7 -> 1.6222222 (1080 x 1.62222 = 1752, 1920 x -> 3114.67 -> 3115),
    // a 0 -> 1.
    const struct { const char* key; const char* param; double v; int w, h; } cases[] = {
        {"4_135_6", "_Intensity", 100, 1890, 3360}, {"4_135_4", "_Intensity", 30, 1323, 2352},
        {"4_135_7", "_Intensity", 0, 1080, 1920},   {"4_135_6", "_Intensity", 0, 1080, 1920},
        {"4_135_5", "_BlurSize", 7, 1752, 3115},     {"4_135_5", "_BlurSize", 0, 1080, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.v));
        auto effect = MakeLoaded(c.key);
        if (std::string(c.param) == "_BlurSize") SetInt(*effect, c.param, static_cast<int>(c.v));
        else SetDouble(*effect, c.param, c.v);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        ASSERT_TRUE(expanding);
        Modrel::MdExpandSizeEntity size;
        size.expandedSize = {1080, 1920};
        size.privExpandedSize = {1080, 1920};
        size.oriRenderSize = {1080, 1920};
        size.renderSize = {1080, 1920};
        const orvik::Vector2Int got = expanding->Expand(0, size);
        EXPECT_EQ(got.x, c.w);
        EXPECT_EQ(got.y, c.h);
    }
}

TEST(OrientedDirectionBlurCubic, ReturnsARealRootOfTheCubic) {
    // By hand: x^3 - 6x^2 + 11x - 6 = (x-1)(x-2)(x-3): p = -1, q = 0, negative discriminant, the
    // trigonometric root 2/sqrt(3) cos(pi/6) = 1, plus 2 -> 3. x^3 + x - 2: positive discriminant,
    // the root 1. x^3 - 3x + 2 = (x-1)^2 (x+2): discriminant 0, -2 cbrt(1) = -2. (x-1)^3: p = q = 0 -> 1.
    // 2x^3 - 4x^2 - 22x + 24 = 2(x-1)(x+3)(x-4): negative discriminant, the largest root 4.
    const struct { double a, b, c, d, root; } cases[] = {
        {1, -6, 11, -6, 3}, {1, 0, 1, -2, 1}, {1, 0, -3, 2, -2}, {1, -3, 3, -1, 1}, {2, -4, -22, 24, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.b) + " " + std::to_string(c.c) + " " + std::to_string(c.d));
        const double x = ET::ETEffect_4_135_5_directionblur::shengjinFormula(c.a, c.b, c.c, c.d);
        EXPECT_NEAR(x, c.root, 1e-9);
        EXPECT_NEAR(((c.a * x + c.b) * x + c.c) * x + c.d, 0.0, 1e-9);
    }
}

// ---- pixels ----------------------------------------------------------------------------------

// A picture that varies along both axes without being separable into something flat.
Image Pattern(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        const int a = ((x * 37 + y * 11) % 23) * 10;
        const int b = ((x / 3 + y / 2) % 2) * 180;
        return {a, b, (x * 5 + y * 7) % 256, 255};
    });
}

// The effect's Gaussian steps on the CPU for _Angle 0 (along rows) or 90 (along columns):
// bilinear taps clamped to the edge pixels, every step rounded to 8 bits, as the GPU's targets hold.
Image CpuGaussSteps(const Image& input, bool alongColumns, int taps, int count, double spread) {
    const std::vector<double> w7 = {20.0 / 64, 15.0 / 64, 6.0 / 64, 1.0 / 64};
    const std::vector<double> w5 = {6.0 / 16, 4.0 / 16, 1.0 / 16};
    const std::vector<double>& w = taps == 7 ? w7 : w5;
    const int even = count & ~1;
    std::vector<int> indices;
    for (int j = 1; j <= even; ++j) indices.push_back(j);
    if (count % 2 != 0) indices.push_back(even);
    Image cur = input;
    for (int index : indices) {
        Image next = cur;
        const double s = spread * index;
        const int n = alongColumns ? cur.h : cur.w;
        for (int y = 0; y < cur.h; ++y)
            for (int x = 0; x < cur.w; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    const auto read = [&](double u) {
                        u = std::clamp(u, 0.0, static_cast<double>(n - 1));
                        const int i0 = static_cast<int>(std::floor(u));
                        const int i1 = std::min(i0 + 1, n - 1);
                        const double f = u - i0;
                        const double v0 = alongColumns ? cur.at(x, i0, ch) : cur.at(i0, y, ch);
                        const double v1 = alongColumns ? cur.at(x, i1, ch) : cur.at(i1, y, ch);
                        return v0 + (v1 - v0) * f;
                    };
                    const double at = alongColumns ? y : x;
                    double sum = read(at) * w[0];
                    for (size_t j = 1; j < w.size(); ++j) sum += (read(at + s * j) + read(at - s * j)) * w[j];
                    next.at(x, y, ch) = Byte(static_cast<int>(std::lround(sum)));
                }
        cur = next;
    }
    return cur;
}

struct AxisCase {
    const char* key;
    int taps;
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.key; }

class OrientedGaussPixels : public TidyPool<AxisCase> {};

TEST_P(OrientedGaussPixels, AxisAnglesMatchTheCpuStepsAlongRowsOrColumns) {
    // 96 x 96 at slider 100 (N 10, I 1): s/480 = 0.2, count 10 + trunc(-6.4) = 4, k = 0.2 x 10/4 = 0.5.
    const Image input = Pattern(96, 96);
    const Image rows = CpuGaussSteps(input, false, GetParam().taps, 4, 0.5);
    const Image columns = CpuGaussSteps(input, true, GetParam().taps, 4, 0.5);
    ASSERT_GT(MaxDifference(rows, columns), 60) << "the two directions differ on this picture";
    const struct { double angle; const Image* want; } cases[] = {{0, &rows}, {180, &rows}, {90, &columns}, {270, &columns}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto effect = MakeLoaded(GetParam().key);
        SetDouble(*effect, "_Angle", c.angle);
        SetDouble(*effect, "_Intensity", 100);
        const Image got = RenderRoot(*effect, input);
        EXPECT_LE(MaxDifference(got, *c.want), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OrientedGaussPixels,
                         ::testing::Values(AxisCase{"4_135_4", 5}, AxisCase{"4_135_6", 7}, AxisCase{"4_135_7", 5}),
                         [](const auto& info) { return std::string("k") + info.param.key; });

// Hard stripes of period 64 whose edges run along `degrees` (y up), or across it.
Image Stripes(int n, double degrees, bool along) {
    const double a = degrees * M_PI / 180.0;
    return MakeImage(n, n, [=](int x, int y) -> std::array<int, 4> {
        // along: the value changes only perpendicular to the direction; across: only along it.
        const double t = along ? -std::sin(a) * x + std::cos(a) * y : std::cos(a) * x + std::sin(a) * y;
        const int v = std::fmod(t + 4096.0, 64.0) < 32.0 ? 255 : 0;
        return {v, v, v, 255};
    });
}

// The mean distance of the red channel from its mean, over the central square.
double Contrast(const Image& img) {
    const int lo = img.w / 4, hi = img.w * 3 / 4;
    double mean = 0;
    for (int y = lo; y < hi; ++y)
        for (int x = lo; x < hi; ++x) mean += img.at(x, y, 0);
    mean /= double(hi - lo) * (hi - lo);
    double dev = 0;
    for (int y = lo; y < hi; ++y)
        for (int x = lo; x < hi; ++x) dev += std::abs(img.at(x, y, 0) - mean);
    return dev / (double(hi - lo) * (hi - lo));
}

class OrientedGaussStripes : public TidyPool<double> {};

TEST_P(OrientedGaussStripes, Key6At1080KeepsStripesAlongTheAngleSharpAndBlursStripesAcrossIt) {
    // Slider 100 on 1080 x 1080: 20 steps, spreads 1.125 j; the stripes' contrast is 127.5.
    {
        const double angle = GetParam();
        auto effect = MakeLoaded("4_135_6");
        SetDouble(*effect, "_Angle", angle);
        SetDouble(*effect, "_Intensity", 100);
        const Image along = RenderRoot(*effect, Stripes(1080, angle, true));
        const Image across = RenderRoot(*effect, Stripes(1080, angle, false));
        EXPECT_GT(Contrast(along), 110.0) << "stripes along the angle stay sharp";
        EXPECT_LT(Contrast(across), 15.0) << "stripes across the angle are blurred away";
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, OrientedGaussStripes, ::testing::Values(30.0, 120.0),
                         [](const auto& info) { return "a" + std::to_string(static_cast<int>(info.param)); });

class OrientedBoxLine : public TidyPool<double> {};

TEST_P(OrientedBoxLine, ABoxOfTwoCPlusOneTapsAlongTheAngle) {
    // _Iterations 1: one step, C = trunc(0.6 x 5) = 3, weight 1/7, taps one input pixel apart
    // (_Intensity 1); a one-pixel horizontal line in 33 x 33. Along the line (0, 180) it stays a
    // line, the ends within 3 pixels of the border unchanged too (edge taps repeat the line); across
    // it (90, 270) each of the 7 rows around it holds 255 / 7.
    const int n = 33, c = 16;
    const Image line = MakeImage(n, n, [](int, int y) -> std::array<int, 4> {
        const int v = y == 16 ? 255 : 0;
        return {v, v, v, 255};
    });
    {
        const double angle = GetParam();
        auto effect = MakeLoaded("4_135_5");
        SetDouble(*effect, "_Angle", angle);
        SetDouble(*effect, "_Intensity", 1.0);
        SetInt(*effect, "_BlurSize", 5);
        SetInt(*effect, "_Iterations", 1);
        const Image got = RenderRoot(*effect, line);
        const bool along = angle == 0.0 || angle == 180.0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const int want = along ? line.at(x, y, 0) : (std::abs(y - c) <= 3 ? 36 : 0);  // 255/7 = 36.4
                ASSERT_NEAR(got.at(x, y, 0), want, 1) << x << "," << y;
                ASSERT_EQ(got.at(x, y, 3), 255);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, OrientedBoxLine, ::testing::Values(0.0, 90.0, 180.0, 270.0),
                         [](const auto& info) { return "a" + std::to_string(static_cast<int>(info.param)); });

class OrientedBoxChain : public TidyPool<double> {};

TEST_P(OrientedBoxChain, TheChainReachesFurtherAlongTheAngleThanAcrossIt) {
    // Defaults (a 7, 7 iterations, scale 9) on a 96 x 96 picture with a bright square in the middle:
    // the down-sampled chain softens it both ways, but along the angle far more.
    const int n = 96, c = 48;
    const Image square = MakeImage(n, n, [=](int x, int y) -> std::array<int, 4> {
        const int v = std::abs(x - c) < 6 && std::abs(y - c) < 6 ? 255 : 0;
        return {v, v, v, 255};
    });
    {
        const double angle = GetParam();
        auto effect = MakeLoaded("4_135_5");
        SetDouble(*effect, "_Angle", angle);
        const Image got = RenderRoot(*effect, square);
        // How far from the centre the light reaches (above 8) along x and along y.
        int reachX = 0, reachY = 0;
        for (int d = 0; d < c; ++d) {
            if (got.at(c + d, c, 0) > 8) reachX = d;
            if (got.at(c, c + d, 0) > 8) reachY = d;
        }
        const int alongReach = angle == 0.0 ? reachX : reachY;
        const int acrossReach = angle == 0.0 ? reachY : reachX;
        EXPECT_GT(alongReach, 2 * acrossReach) << "along " << alongReach << " across " << acrossReach;
        EXPECT_GT(alongReach, 20);
        // The down-sampled steps keep the light of the square (144 x 255) up to the 8-bit
        // rounding of the widely spread result.
        EXPECT_NEAR(static_cast<double>(got.Sum(0)), static_cast<double>(square.Sum(0)), square.Sum(0) * 0.15);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, OrientedBoxChain, ::testing::Values(0.0, 90.0),
                         [](const auto& info) { return "a" + std::to_string(static_cast<int>(info.param)); });

class OrientedDirectionBlurPixels : public TidyPool<const char*> {};

TEST_P(OrientedDirectionBlurPixels, AFlatPictureStaysFlat) {
    const Image flat = Flat(40, 40, {90, 160, 30, 200});
    {
        const char* key = GetParam();
        auto effect = MakeLoaded(key);
        SetDouble(*effect, "_Angle", 33);
        const Image got = RenderRoot(*effect, flat);
        EXPECT_LE(MaxDifference(got, flat), 1);
    }
}

TEST_P(OrientedDirectionBlurPixels, ASecondDrawWithoutANewInputReadsTheSameInputAgain) {
    // The steps rebind _InputTex (and 4_135_5 its _BlurSize); a parent that draws twice gets the
    // same picture twice.
    {
        const char* key = GetParam();
        auto effect = MakeLoaded(key);
        auto input = MakeTexture(Pattern(56, 56));
        effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        effect->SetupDoubleValue(F::S_Angle, F::P_Angle, 45);
        effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, std::string(key) == "4_135_5" ? 1.0 : 100.0);
        if (std::string(key) == "4_135_5") {
            effect->SetupIntegerValue(F::S_BlurSize, F::P_BlurSize, 7);
            effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 7);
            effect->SetupIntegerValue(F::S_Scale, F::P_Scale, 9);
        }
        auto first = MakeTarget(56, 56), second = MakeTarget(56, 56);
        DrawRecorder rec;
        EXPECT_EQ(effect->DoBlit(0, 0, first, 0), ET::ETRenderStatus::Rendered);
        const size_t perDraw = rec.size();
        EXPECT_EQ(effect->DoBlit(0, 0, second, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 2 * perDraw);
        EXPECT_EQ(rec[perDraw].Texture("_InputTex").id, input.get());
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
        const Image a = ReadBack(*first);
        EXPECT_TRUE(a == ReadBack(*second));
        EXPECT_GT(MaxDifference(a, Pattern(56, 56)), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OrientedDirectionBlurPixels, ::testing::Values("4_135_4", "4_135_5", "4_135_6", "4_135_7"),
                         [](const auto& info) { return std::string("k") + info.param; });

// ---- every key by key on the fixtures ---------------------------------------------------------

class OrientedDirectionBlurEveryKey : public TidyPool<const char*> {};

TEST_P(OrientedDirectionBlurEveryKey, BlursBothFixturesAsARootEffect) {
    const std::string key = GetParam();
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        auto effect = MakeLoaded(key);
        if (key != "4_135_5") SetDouble(*effect, "_Intensity", 200);
        const Image got = RenderRoot(*effect, input);
        EXPECT_GE(MaxDifference(got, input), 8) << "the output is not a copy";
        for (int ch = 0; ch < 4; ++ch) {
            // Every output is a weighted mean of input pixels: within the input's range.
            int lo = 255, hi = 0;
            for (int y = 0; y < input.h; ++y)
                for (int x = 0; x < input.w; ++x) {
                    lo = std::min<int>(lo, input.at(x, y, ch));
                    hi = std::max<int>(hi, input.at(x, y, ch));
                }
            for (int y = 0; y < got.h; ++y)
                for (int x = 0; x < got.w; ++x) {
                    ASSERT_GE(got.at(x, y, ch) + 1, lo) << x << "," << y << " ch " << ch;
                    ASSERT_LE(got.at(x, y, ch), hi + 1) << x << "," << y << " ch " << ch;
                }
            // The Gaussian steps move light, they do not make it (within the clamped borders). The
            // box chain of 4_135_5 shrinks these pictures to a few pixels, whose clamped borders
            // repeat what lies at them; its light is checked on a larger picture below.
            if (key != "4_135_5" && ch < 3) {
                EXPECT_NEAR(static_cast<double>(got.Sum(ch)), static_cast<double>(input.Sum(ch)), input.Sum(ch) * 0.15 + 64);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OrientedDirectionBlurEveryKey, ::testing::Values("4_135_4", "4_135_5", "4_135_6", "4_135_7"),
                         [](const auto& info) { return std::string("k") + info.param; });

}  // namespace
}  // namespace directionblur_oriented_test
