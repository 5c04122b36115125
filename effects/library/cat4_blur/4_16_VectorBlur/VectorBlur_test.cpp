// Vector blurs 4_16_0 to 4_16_3: schemas, the working size of the map passes, the map format with
// and without R8 support, the wide-feather route, the length vector of 4_16_3, the copy at amount
// 0, the refused types, and the blur along the map's gradient against a CPU reference on maps of
// luminance, hue, saturation and single channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_0_VectorBlur.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_1_VectorBlur.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_2_VectorBlur.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETEffect_4_16_3_VectorBlur.h"
#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace vector_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::GraphicsFormat;

// Restores the device's own answer when a test ends.
struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

std::vector<ParamSpec> Schema(double smoothMin) {
    return {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Type", ETParamType::Int, "0", "类型", Style::List, 0, 0, {{"自然", "0"}, {"线性", "1"}}},
        {"_Amount", ETParamType::Double, "0", "模糊程度", Style::Slider, -100, 100},
        {"_Rotation", ETParamType::Double, "0", "角度", Style::Slider, 0, 360},
        {"_SmoothIntensity", ETParamType::Double, "1", "平滑度", Style::Slider, smoothMin, 10},
        {"_Channel",
         ETParamType::Int,
         "0",
         "通道",
         Style::List,
         0,
         0,
         {{"亮度", "0"}, {"色相", "1"}, {"饱和度", "2"}, {"R", "3"}, {"G", "4"}, {"B", "5"}, {"A", "6"}}},
        {"_Feather", ETParamType::Double, "4", "羽化", Style::Slider, 4, 100},
    };
}

class VectorBlurSpec : public ::testing::TestWithParam<KeySpec> {};
TEST_P(VectorBlurSpec, SchemaDescriptionVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Keys, VectorBlurSpec,
                         ::testing::Values(KeySpec{"4_16_0", &ET::ETEffect_4_16_0_VectorBlur::GetEffectDescription,
                                                   "<4_16_0>[矢量模糊-预先双重模糊以提升性能]", 20231212, Schema(0)},
                                           KeySpec{"4_16_1", &ET::ETEffect_4_16_1_VectorBlur::GetEffectDescription,
                                                   "<4_16_1>[矢量模糊]", 20231212, Schema(0)},
                                           KeySpec{"4_16_2", &ET::ETEffect_4_16_2_VectorBlur::GetEffectDescription,
                                                   "<4_16_2>[矢量模糊]", 20240116, Schema(0.01)},
                                           KeySpec{"4_16_3", &ET::ETEffect_4_16_3_VectorBlur::GetEffectDescription,
                                                   "<4_16_3>[矢量模糊][性能优化]", 20240428, Schema(0.01)}),
                         KeySpecName);

// ---- fixtures and the CPU reference ------------------------------------------------------------

constexpr int kW = 64, kH = 48;
int Checker(int x, int y) { return ((x / 2 + y / 2) % 2) ? 220 : 30; }

// Maps whose property grows along x (or y for "B"), with a checker the blur visibly smears.
Image MapFixture(int channel) {
    return MakeImage(kW, kH, [channel](int x, int y) -> std::array<int, 4> {
        switch (channel) {
            case 0:
                return {x * 4, x * 4, x * 4, Checker(x, y)};  // luminance ramp
            case 1:
                return {255, x * 4, 0, Checker(x, y)};  // hue 0..60 degrees
            case 2:
                return {255, 252 - x * 4, 252 - x * 4, Checker(x, y)};  // saturation ramp
            case 3:
                return {x * 4, Checker(x, y), 90, 255};  // R ramp
            case 5:
                return {90, Checker(x, y), y * 5, 255};  // B ramp (along y)
            default:
                return {90, Checker(x, y), 40, x * 4 + 3};  // A ramp
        }
    });
}

// The documented blur along the unit texel direction (dx, dy) with n taps, integer offsets:
// natural = tent weights (n + 1 - |i|) / (n + 1)^2 over i = -n..n, linear = mean over i = 0..n
// of offsets i * step * sign.
Image Reference(Image in, int dx, int dy, int n, int step, int type, int sign) {
    Image out = in;
    for (int y = 0; y < in.h; ++y) {
        for (int x = 0; x < in.w; ++x) {
            for (int c = 0; c < 4; ++c) {
                double sum = 0, wsum = 0;
                const int lo = type == 1 ? 0 : -n;
                for (int i = lo; i <= n; ++i) {
                    const double w = type == 1 ? 1.0 : double(n + 1 - std::abs(i));
                    const int sx = std::clamp(x + i * step * sign * dx, 0, in.w - 1);
                    const int sy = std::clamp(y + i * step * sign * dy, 0, in.h - 1);
                    sum += w * in.at(sx, sy, c);
                    wsum += w;
                }
                out.at(x, y, c) = Byte(int(std::lround(sum / wsum)));
            }
        }
    }
    return out;
}

// Largest difference over the pixels at least `margin` from every edge.
int InteriorDifference(Image a, Image b, int margin) {
    int d = 0;
    for (int y = margin; y < a.h - margin; ++y)
        for (int x = margin; x < a.w - margin; ++x)
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.at(x, y, c)) - int(b.at(x, y, c))));
    return d;
}

struct BlurCase {
    const char* key;
    int channel;
    double amount;
    double rotation;
    int type;
    double smooth;
    double feather;
    // expected: direction, taps, step, sign of the linear streak
    int dx, dy, n, step, sign;
    int margin;
};

// Amount 90 on a 64-pixel-wide output is 90 / 1920 x 64 = 3 pixels.
const std::vector<BlurCase> kBlurCases = {
    {"4_16_1", 3, 90, 0, 0, 1, 4, 1, 0, 3, 1, 1, 4},    // R ramp: along x
    {"4_16_1", 5, 90, 0, 0, 1, 4, 0, 1, 3, 1, 1, 4},    // B ramp: along y
    {"4_16_1", 3, 90, 90, 0, 1, 4, 0, 1, 3, 1, 1, 4},   // turned by 90 degrees: along y
    {"4_16_1", 0, 90, 0, 0, 1, 4, 1, 0, 3, 1, 1, 4},    // luminance
    {"4_16_1", 1, 90, 0, 0, 1, 4, 1, 0, 3, 1, 1, 4},    // hue
    {"4_16_1", 2, 90, 0, 0, 1, 4, 1, 0, 3, 1, 1, 4},    // saturation
    {"4_16_1", 6, 90, 0, 0, 1, 4, 1, 0, 3, 1, 1, 4},    // alpha
    {"4_16_1", 3, 90, 0, 1, 1, 4, 1, 0, 3, 1, 1, 4},    // linear: streak towards +x
    {"4_16_1", 3, -90, 0, 1, 1, 4, 1, 0, 3, 1, -1, 4},  // negative amount: towards -x
    {"4_16_1", 3, 30, 0, 0, 1, 4, 1, 0, 1, 1, 1, 4},    // 1 pixel
    {"4_16_0", 3, 90, 0, 0, 1, 4, 1, 0, 3, 1, 1, 6},    // the softened layer keeps the R ramp
    {"4_16_2", 3, 90, 0, 0, 10, 4, 1, 0, 3, 1, 1, 4},  {"4_16_2", 3, -90, 0, 1, 10, 4, 1, 0, 3, 1, -1, 4},
    {"4_16_3", 3, 90, 0, 0, 10, 4, 1, 0, 3, 1, 1, 4},   // _Iterations (3, 1, 0, 0)
    {"4_16_3", 3, 90, 0, 1, 10, 4, 1, 0, 1, 2, 1, 4},   // (3, 2, 0, 0): one tap 2 pixels on
    {"4_16_3", 3, 90, 0, 0, 10, 32, 1, 0, 3, 1, 1, 8},  // wide-feather route
};

TEST(VectorBlur, BlursAlongTheMapGradient) {
    for (bool r8 : {true, false}) {
        R8Override o(r8);
        for (const BlurCase& c : kBlurCases) {
            SCOPED_TRACE(std::string(c.key) + " channel " + std::to_string(c.channel) + " amount " +
                         std::to_string(c.amount) + " type " + std::to_string(c.type) + " rot " +
                         std::to_string(c.rotation) + " feather " + std::to_string(c.feather) + " r8 " +
                         std::to_string(r8));
            auto effect = MakeLoaded(c.key);
            SetInt(*effect, "_Channel", c.channel);
            SetInt(*effect, "_Type", c.type);
            SetDouble(*effect, "_Amount", c.amount);
            SetDouble(*effect, "_Rotation", c.rotation);
            SetDouble(*effect, "_SmoothIntensity", c.smooth);
            SetDouble(*effect, "_Feather", c.feather);
            const Image in = MapFixture(c.channel);
            const Image got = RenderRoot(*effect, in);
            const Image want = Reference(in, c.dx, c.dy, c.n, c.step, c.type, c.sign);
            EXPECT_LE(InteriorDifference(got, want, c.margin), 1);
            // The blur did something: the checker is not left as it was.
            EXPECT_GT(InteriorDifference(got, in, c.margin), 40);
        }
    }
}

TEST(VectorBlur, FlatMapLeavesTheLayer) {
    // A map without gradient gives no direction: every pixel stays.
    auto effect = MakeLoaded("4_16_1");
    SetInt(*effect, "_Channel", 3);
    SetDouble(*effect, "_Amount", 100);
    const Image in = MakeImage(kW, kH, [](int x, int y) -> std::array<int, 4> {
        return {120, Checker(x, y), 10, 255};
    });
    EXPECT_EQ(MaxDifference(RenderRoot(*effect, in), in), 0);
}

TEST(VectorBlur, FeatherWidensTheReachOfTheMap) {
    // An R step at x = 32: the gradient over k = 1 + _SmoothIntensity + (_Feather - 4) / 4 texels
    // sees the step from columns 34..37 only when k reaches past it (k = 2 at feather 4, 6 at 20).
    const Image in = MakeImage(kW, kH, [](int x, int y) -> std::array<int, 4> {
        return {x < 32 ? 0 : 255, Checker(x, y), 90, 255};
    });
    const Image blurred = Reference(in, 1, 0, 3, 1, 0, 1);
    for (double feather : {4.0, 20.0}) {
        SCOPED_TRACE(feather);
        auto effect = MakeLoaded("4_16_1");
        SetInt(*effect, "_Channel", 3);
        SetDouble(*effect, "_Amount", 90);
        SetDouble(*effect, "_Feather", feather);
        Image got = RenderRoot(*effect, in);
        Image want = feather > 4.0 ? blurred : in;
        int d = 0;
        for (int y = 4; y < kH - 4; ++y)
            for (int x = 34; x <= 37; ++x)
                for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(got.at(x, y, c)) - int(want.at(x, y, c))));
        EXPECT_LE(d, 1);
    }
}

// ---- working size, map format, routes ------------------------------------------------------------

TEST(VectorBlur, WorkingSize) {
    struct Case {
        int w, h, wk, hk;
    };
    for (const Case& c : {Case{1920, 1080, 960, 540}, Case{1080, 1920, 540, 960}, Case{1000, 333, 960, 319},
                          Case{500, 500, 960, 960}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto wk = ET::vector_blur::WorkingSize(c.w, c.h);
        EXPECT_EQ(wk.x, c.wk);
        EXPECT_EQ(wk.y, c.hk);
        for (const char* key : {"4_16_2", "4_16_3"}) {
            auto effect = MakeLoaded(key);
            SetDouble(*effect, "_Amount", 10);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*effect, Flat(c.w, c.h, {100, 100, 100, 255}));
            const auto draws = rec.DrawsOf(std::string("ETEffect_") + key + "_VectorBlur");
            ASSERT_GE(draws.size(), 3u);
            EXPECT_EQ(draws[0].pass, 2);
            EXPECT_EQ(draws[0].target.width, c.wk);
            EXPECT_EQ(draws[0].target.height, c.hk);
            EXPECT_EQ(draws.back().target.width, c.w);
            EXPECT_EQ(draws.back().target.height, c.h);
        }
    }
}

TEST(VectorBlur, MapFormatFollowsR8Support) {
    for (bool r8 : {true, false}) {
        R8Override o(r8);
        for (const char* key : {"4_16_2", "4_16_3"}) {
            SCOPED_TRACE(std::string(key) + (r8 ? " r8" : " rgba"));
            auto effect = MakeLoaded(key);
            SetDouble(*effect, "_Amount", 50);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*effect, MapFixture(3));
            const auto draws = rec.DrawsOf(std::string("ETEffect_") + key + "_VectorBlur");
            ASSERT_EQ(draws.size(), 3u);
            EXPECT_EQ(draws[0].pass, 2);
            EXPECT_EQ(draws[0].target.format, r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
            EXPECT_EQ(draws[1].pass, 3);
            EXPECT_EQ(draws[1].target.format, GraphicsFormat::R8G8B8A8_UNorm);
            EXPECT_EQ(draws[1].Texture("_InputTex").format,
                      r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
            EXPECT_EQ(draws[2].pass, 0);
        }
    }
}

TEST(VectorBlur, WideFeatherRoute) {
    // 4_16_3: the feather in working pixels is _Feather x 0.25 / 1920 x 960; 4 or more takes
    // passes 4 and 5, else pass 3.
    struct Case {
        double feather;
        std::vector<int> passes;
    };
    for (const Case& c : {Case{31.9, {2, 3, 1}}, Case{32, {2, 4, 5, 1}}, Case{4, {2, 3, 1}}, Case{100, {2, 4, 5, 1}}}) {
        SCOPED_TRACE(c.feather);
        auto effect = MakeLoaded("4_16_3");
        SetDouble(*effect, "_Amount", 40);
        SetInt(*effect, "_Type", 1);
        SetDouble(*effect, "_Feather", c.feather);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, MapFixture(3));
        const auto draws = rec.DrawsOf("ETEffect_4_16_3_VectorBlur");
        std::vector<int> passes;
        for (const auto& d : draws) passes.push_back(d.pass);
        EXPECT_EQ(passes, c.passes);
        if (c.passes.size() == 4 && draws.size() == 4) {
            EXPECT_EQ(draws[2].Texture("_InputTex").id, draws[1].target.id);  // pass 5 reads pass 4
        }
    }
}

TEST(VectorBlur, LengthVectorOfVersion3) {
    // L = |A| / 1920 x max(output w, h) in [1, 100], S = L / 30 in [1, 3], (L, S (T + 1), 0, 0).
    struct Case {
        int w, h;
        double amount;
        int type;
        float L, S;
    };
    for (const Case& c :
         {Case{1920, 1080, 100, 0, 100, 3}, Case{1920, 1080, 100, 1, 100, 3}, Case{1920, 1080, 30, 0, 30, 1},
          Case{1920, 1080, 30, 1, 30, 1}, Case{1920, 1080, 0.5, 0, 1, 1}, Case{3840, 2160, 100, 0, 100, 3},
          Case{3840, 2160, -100, 1, 100, 3}, Case{1920, 1080, -45, 0, 45, 1.5f}}) {
        SCOPED_TRACE(std::to_string(c.w) + " amount " + std::to_string(c.amount) + " type " + std::to_string(c.type));
        auto effect = MakeLoaded("4_16_3");
        SetDouble(*effect, "_Amount", c.amount);
        SetInt(*effect, "_Type", c.type);
        orvik::gpu::DrawRecorder rec;
        // A flat layer keeps the big final pass cheap (no direction, one read per pixel).
        RenderRoot(*effect, Flat(c.w, c.h, {80, 90, 100, 255}));
        const auto draws = rec.DrawsOf("ETEffect_4_16_3_VectorBlur");
        ASSERT_FALSE(draws.empty());
        const auto last = draws.back();
        EXPECT_EQ(last.pass, c.type);
        const orvik::Vector4 it = last.Vector("_Iterations");
        EXPECT_FLOAT_EQ(it.x, c.L);
        EXPECT_FLOAT_EQ(it.y, c.S * float(c.type + 1));
        EXPECT_EQ(it.z, 0.0f);
        EXPECT_EQ(it.w, 0.0f);
    }
}

// ---- copies and refusals -----------------------------------------------------------------------

TEST(VectorBlur, AmountZeroCopiesTheLayer) {
    for (const char* key : {"4_16_2", "4_16_3"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        SetInt(*effect, "_Channel", 3);
        const Image in = MapFixture(3);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(MaxDifference(RenderRoot(*effect, in), in), 0);
        EXPECT_TRUE(rec.DrawsOf(std::string("ETEffect_") + key + "_VectorBlur").empty());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

TEST(VectorBlur, TypeOutsideTheListIsRefused) {
    // Versions 0 and 1 refuse a type above 1; the later versions, which have passes 2 and up for
    // their maps, refuse it too rather than draw a map pass into the output.
    for (const char* key : {"4_16_0", "4_16_1", "4_16_2", "4_16_3"}) {
        for (int type : {2, -1}) {
            SCOPED_TRACE(std::string(key) + " type " + std::to_string(type));
            auto effect = MakeLoaded(key);
            SetInt(*effect, "_Type", type);
            SetInt(*effect, "_Channel", 3);
            SetDouble(*effect, "_Amount", 60);
            const Image held = Flat(kW, kH, {1, 2, 3, 4});
            SetTexture(*effect, "_InputTex", MakeTexture(MapFixture(3)));
            auto out = TargetHolding(held);
            orvik::gpu::DrawRecorder rec;
            EXPECT_EQ(effect->Render(nullptr, out).GetResult(), ET::ETRenderStatus::RenderingError);
            EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
            EXPECT_EQ(rec.CountDrawsInto(out.get()), 0u);
            EXPECT_EQ(MaxDifference(ReadBack(*out), held), 0);
        }
    }
}

TEST(VectorBlur, ChildrenAndTheirSettings) {
    // 4_16_0 blurs the layer by 4_6_8 at _Feather x 0.85 before its pass; 4_16_2 and 4_16_3 feed
    // the map to 4_6_8 and the guide to 4_6_7 and read the result as _InputTexMask.
    {
        auto effect = MakeLoadedAs<ET::ETEffect_4_16_0_VectorBlur>("4_16_0");
        SetDouble(*effect, "_Amount", 60);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, MapFixture(3));
        EXPECT_TRUE(std::dynamic_pointer_cast<ET::ETEffect_4_6_8_dualKawaseBlur>(effect->m_dualKawaseEffect()));
        EXPECT_FALSE(rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur").empty());
        const auto own = rec.DrawsOf("ETEffect_4_16_0_VectorBlur");
        ASSERT_EQ(own.size(), 1u);
        EXPECT_NE(own[0].Texture("_InputTexMask").id, own[0].Texture("_InputTex").id);
    }
    {
        auto effect = MakeLoadedAs<ET::ETEffect_4_16_1_VectorBlur>("4_16_1");
        SetDouble(*effect, "_Amount", 60);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, MapFixture(3));
        const auto own = rec.DrawsOf("ETEffect_4_16_1_VectorBlur");
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].Texture("_InputTexMask").id, own[0].Texture("_InputTex").id);
        EXPECT_TRUE(rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur").empty());
    }
    for (const char* key : {"4_16_2", "4_16_3"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        SetDouble(*effect, "_Amount", 60);
        SetDouble(*effect, "_Feather", 54);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, MapFixture(3));
        EXPECT_FALSE(rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur").empty());
        const auto child = rec.DrawsOf("ETEffect_4_6_7_dualKawaseBlur");
        ASSERT_FALSE(child.empty());
        // 4 iterations on the child's own material.
        std::shared_ptr<ET::ETEffect_4_6_7_dualKawaseBlur> blurChild;
        if (auto v2 = std::dynamic_pointer_cast<ET::ETEffect_4_16_2_VectorBlur>(effect)) blurChild = v2->blurEffect();
        if (auto v3 = std::dynamic_pointer_cast<ET::ETEffect_4_16_3_VectorBlur>(effect)) blurChild = v3->blurEffect();
        ASSERT_TRUE(blurChild);
        EXPECT_EQ(blurChild->GetMatInteger(ET::ETShaderFactory::P_Iterations), 4);
        const auto own = rec.DrawsOf(std::string("ETEffect_") + key + "_VectorBlur");
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(own.back().Texture("_InputTexMask").id, child.back().target.id);
    }
    // At the smallest feather both children get 0: (4 - 4) x 0.8 and (4 - 4) x 0.01, so they copy
    // and draw no pass of their own.
    for (const char* key : {"4_16_2", "4_16_3"}) {
        SCOPED_TRACE(std::string(key) + " feather 4");
        auto effect = MakeLoaded(key);
        SetDouble(*effect, "_Amount", 60);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, MapFixture(3));
        EXPECT_TRUE(rec.DrawsOf("ETEffect_4_6_7_dualKawaseBlur").empty());
        EXPECT_TRUE(rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur").empty());
        EXPECT_EQ(rec.DrawsOf(std::string("ETEffect_") + key + "_VectorBlur").size(), 3u);
    }
}

TEST(VectorBlur, SetupParamsWritesEveryValue) {
    for (const char* key : {"4_16_2", "4_16_3"}) {
        SCOPED_TRACE(key);
        auto base = MakeLoaded(key);
        const Image in = MapFixture(3);
        auto tex = MakeTexture(in);
        if (auto v2 = std::dynamic_pointer_cast<ET::ETEffect_4_16_2_VectorBlur>(base)) {
            v2->SetupParams(tex, 1, -90, 0, 10, 3, 4);
        }
        if (auto v3 = std::dynamic_pointer_cast<ET::ETEffect_4_16_3_VectorBlur>(base)) {
            v3->SetupParams(tex, 1, -90, 0, 10, 3, 4);
        }
        auto out = MakeTarget(kW, kH);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(base->DoBlit(-1, -1, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(base->HeldTemporaryCount(), 0u);
        const auto own = rec.DrawsOf(std::string("ETEffect_") + key + "_VectorBlur");
        ASSERT_FALSE(own.empty());
        const auto last = own.back();
        EXPECT_EQ(last.pass, 1);
        EXPECT_EQ(last.Int("_Type"), 1);
        EXPECT_EQ(last.Int("_Channel"), 3);
        EXPECT_FLOAT_EQ(last.Float("_Amount"), -90.0f);
        EXPECT_FLOAT_EQ(last.Float("_SmoothIntensity"), 10.0f);
        EXPECT_FLOAT_EQ(last.Float("_Feather"), 4.0f);
        // Linear streak towards -x: v2 over 3 pixels, v3 one tap 2 pixels back.
        const Image want =
            std::string(key) == "4_16_2" ? Reference(in, 1, 0, 3, 1, 1, -1) : Reference(in, 1, 0, 1, 2, 1, -1);
        EXPECT_LE(InteriorDifference(ReadBack(*out), want, 4), 1);
    }
}

}  // namespace
}  // namespace vector_blur_test
