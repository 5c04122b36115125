// The frosted-glass family 1_27_0 and 1_27_1: schemas, the stored slider mappings and the strength
// mapping of both styles, the pixels of both keys on two fixtures against a CPU reference of the
// scatter (frost_glass.glsl), and 1_27_1's warp mapping: drawn once and reused while nothing
// changes, redrawn on a change, a clear or a new output size, and kept per instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETEffect_1_27_0_frostGlass.h"
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETEffect_1_27_1_frostGlass.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/RecordingDebugSink.h"

namespace frost_glass_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::testing_support::ScopedDebugSink;
using F = ET::ETShaderFactory;
using Frost1 = ET::ETEffect_1_27_1_frostGlass;

const std::string kRedraw = "⚠️此次渲染时参数有变化，需要重新生成映射纹理!";

// 40 x 30: every pixel different (colour from its coordinates), alpha patterned.
Image Coordinates() {
    return MakeImage(40, 30, [](int x, int y) -> std::array<int, 4> {
        return {x * 6, y * 8, (x * 7 + y * 13) % 256, 120 + (x + 2 * y) % 136};
    });
}

// ---- CPU reference of the scatter -------------------------------------------------------------------

float PixelHash(float fx, float fy) {
    std::uint32_t h = static_cast<std::uint32_t>(fx) * 73856093u ^ static_cast<std::uint32_t>(fy) * 19349663u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return static_cast<float>(h >> 8u) / 16777216.0f;
}

float ScatterHash(int ax, int ay, int seed, int axis) {
    return PixelHash(static_cast<float>(ax) + static_cast<float>(3571 * axis),
                     static_cast<float>(ay) + static_cast<float>(7919 * seed));
}

// The values as the shader receives them (already mapped by hand).
struct Frost {
    float strength;   // mapped
    float degree;     // mapped (style 1)
    float scale;      // stored: 101 - slider
    int smooth;
    float fusion;     // stored: 11 - slider
    int style;
};

std::array<int, 2> Offset(int ax, int ay, int seed, const Frost& f, float height) {
    if (f.style == 1) {
        const float radius = f.strength * height / 100.0f;
        const float angle = 6.2831853f * ScatterHash(ax, ay, seed, 0);
        const float d = radius * std::pow(std::max(ScatterHash(ax, ay, seed, 1), 1e-6f), std::max(f.degree, 0.0f));
        return {static_cast<int>(std::floor(std::cos(angle) * d + 0.5f)),
                static_cast<int>(std::floor(std::sin(angle) * d + 0.5f))};
    }
    const float radius = f.strength * height;
    auto one = [&](int axis) {
        return static_cast<int>(std::floor((2.0f * ScatterHash(ax, ay, seed, axis) - 1.0f) * radius + 0.5f));
    };
    return {one(0), one(1)};
}

std::array<int, 2> Lattice(int x, int y, float scale) {
    const int s = std::max(static_cast<int>(std::floor(scale + 0.5f)), 1);
    return {x * s / 101, y * s / 101};
}

std::array<double, 4> Texel(const Image& img, int x, int y) {
    x = std::clamp(x, 0, img.w - 1);
    y = std::clamp(y, 0, img.h - 1);
    return {img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0, img.at(x, y, 3) / 255.0};
}

// meanOfReads: 1_27_0 (the mean of the reads); otherwise 1_27_1 (one read at the rounded mean offset).
Image ReferenceFrost(const Image& in, const Frost& f, bool meanOfReads) {
    const int n = std::clamp(f.smooth, 1, 10);
    const double share = 1.0 / std::max(f.fusion, 1.0f);
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const auto a = Lattice(x, y, f.scale);
        std::array<double, 4> frost{};
        if (meanOfReads) {
            for (int j = 0; j < n; ++j) {
                const auto o = Offset(a[0], a[1], j, f, static_cast<float>(in.h));
                const auto t = Texel(in, x + o[0], y + o[1]);
                for (int c = 0; c < 4; ++c) frost[c] += t[c] / n;
            }
        } else {
            int sx = 0, sy = 0;
            for (int j = 0; j < n; ++j) {
                const auto o = Offset(a[0], a[1], j, f, static_cast<float>(in.h));
                sx += o[0];
                sy += o[1];
            }
            const int ox = static_cast<int>(std::floor(static_cast<float>(sx) / n + 0.5f));
            const int oy = static_cast<int>(std::floor(static_cast<float>(sy) / n + 0.5f));
            frost = Texel(in, x + ox, y + oy);
        }
        const auto sharp = Texel(in, x, y);
        std::array<int, 4> out{};
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<int>(std::lround((sharp[c] * (1 - share) + frost[c] * share) * 255));
        return out;
    });
}

// Pixels that differ by more than one level in some channel.
int Mismatches(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a.at(x, y, c) - b.at(x, y, c)) > 1) {
                    ++n;
                    break;
                }
    return n;
}

// Slider values as the host sends them.
struct Sliders {
    double strength, scale;
    int smooth;
    double fusion;
    int style;
};

void SetSliders(ET::ETEffect& e, const Sliders& s) {
    SetDouble(e, "_Strength", s.strength);
    SetDouble(e, "_Scale", s.scale);
    SetInt(e, "_Smooth", s.smooth);
    SetDouble(e, "_Fusion", s.fusion);
    SetInt(e, "_Style", s.style);
}

// ---- schemas --------------------------------------------------------------------------------------

class FrostGlassSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FrostGlassSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入"};
const ParamSpec kStrength{"_Strength", ETParamType::Double, "0", "强度", Style::Slider, 0, 10};
const ParamSpec kScale{"_Scale", ETParamType::Double, "0", "缩放", Style::Slider, 0, 100};
const ParamSpec kSmooth{"_Smooth", ETParamType::Int, "1", "平滑度", Style::Slider, 1, 10};
const ParamSpec kFusion{"_Fusion", ETParamType::Double, "5", "融合度", Style::Slider, 1, 10};
const ParamSpec kStyle{"_Style", ETParamType::Int, "0", "样式", Style::List, 0, 0, {{"样式1", "0"}, {"样式2", "1"}}};

INSTANTIATE_TEST_SUITE_P(
    FrostGlass, FrostGlassSchema,
    ::testing::Values(
        KeySpec{"1_27_0", &ET::ETEffect_1_27_0_frostGlass::GetEffectDescription, "<1_27_0>[FrostGlass][毛玻璃]",
                20221020, {kInput, kStrength, kScale, kSmooth, kFusion, kStyle}},
        KeySpec{"1_27_1", &ET::ETEffect_1_27_1_frostGlass::GetEffectDescription,
                "<1_27_1>[FrostGlass][毛玻璃优化尝试][Depreacted]", 20221020,
                {kInput,
                 {"_InputTex1", ETParamType::AutoCreateInput, "null", "扭曲映射关系纹理"},
                 kStrength, kScale, kSmooth, kFusion, kStyle}}),
    KeySpecName);

// ---- stored values ---------------------------------------------------------------------------------

struct StoredCase {
    const char* name;
    Sliders sliders;
    float strength;  // as drawn
    float degree;    // as drawn (7 = untouched: the material held 7 before)
    float scale, fusion;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class FrostGlassStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(FrostGlassStored, BothKeysDrawWithTheMappedValues) {
    const StoredCase& c = GetParam();
    for (const char* key : {"1_27_0", "1_27_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetSliders(*e, c.sliders);
        SetTexture(*e, "_InputTex", MakeTexture(Coordinates()));
        e->SetupDoubleValue(F::S_Degree, F::P_Degree, 7.0);
        auto out = MakeTarget(40, 30);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto draws = rec.DrawsOf(std::string("ETEffect_") + key + "_frostGlass");
        ASSERT_FALSE(draws.empty());
        const auto& d = draws.back();
        EXPECT_FLOAT_EQ(d.Float("_Strength"), c.strength);
        EXPECT_NEAR(d.Float("_Degree"), c.degree, 1e-5);
        EXPECT_FLOAT_EQ(d.Float("_Scale"), c.scale);
        EXPECT_FLOAT_EQ(d.Float("_Fusion"), c.fusion);
    }
}

// By hand: style 0: 10 x 0.031415 = 0.31415, degree 0.01; style 1: 0 x 0.843 + 1.57 = 1.57 and
// 18.60533808 / 1.57 - 1.85053381 = 10.0000; 10 x 0.843 + 1.57 = 10 and 1.860533808 - 1.85053381 =
// 0.01; style 2: unchanged, degree untouched. Scale 0 -> 101, 100 -> 1; fusion 5 -> 6, 10 -> 1.
INSTANTIATE_TEST_SUITE_P(
    FrostGlass, FrostGlassStored,
    ::testing::Values(StoredCase{"style0", {10, 0, 1, 5, 0}, 0.31415f, 0.01f, 101, 6},
                      StoredCase{"style1Weak", {0, 100, 2, 10, 1}, 1.57f, 10.0f, 1, 1},
                      StoredCase{"style1Strong", {10, 40, 1, 1, 1}, 10.0f, 0.01f, 61, 10},
                      StoredCase{"otherStyle", {3, 0, 1, 5, 2}, 3.0f, 7.0f, 101, 6}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// ---- pixels -------------------------------------------------------------------------------------------

struct PixelCase {
    const char* name;
    Sliders sliders;
    Frost frost;  // the same values as the shader receives them, by hand
    double budget;  // share of pixels allowed off by more than a level (disc reads round sines)
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class FrostGlassPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(FrostGlassPixels, BothKeysMatchTheCpuScatterOnBothFixtures) {
    const PixelCase& c = GetParam();
    for (const char* key : {"1_27_0", "1_27_1"}) {
        for (const Image& in : {Coordinates(), GradientFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w));
            auto e = MakeLoaded(key);
            SetSliders(*e, c.sliders);
            const Image got = RenderRoot(*e, in);  // no temporary left
            const Image want = ReferenceFrost(in, c.frost, std::string(key) == "1_27_0");
            EXPECT_LE(Mismatches(got, want), static_cast<int>(c.budget * in.w * in.h));
            EXPECT_NE(got, in);
        }
    }
}

// style 0, strength 2: 2 x 0.031415 = 0.06283 of the height; scale 50 -> 51 (blocks of about two
// pixels); fusion 8 -> 3 (a third of the scatter). Style 1, strength 6: 6 x 0.843 + 1.57 = 6.628,
// disc radius 6.628 % of the height, degree 18.60533808 / 6.628 - 1.85053381 = 0.9565.
INSTANTIATE_TEST_SUITE_P(
    FrostGlass, FrostGlassPixels,
    ::testing::Values(
        PixelCase{"squareThreeReads", {2, 50, 3, 8, 0}, {2 * 0.031415f, 0.01f, 51, 3, 3, 0}, 0},
        PixelCase{"squareOneReadFull", {1, 0, 1, 10, 0}, {1 * 0.031415f, 0.01f, 101, 1, 1, 0}, 0},
        PixelCase{"discFourReads",
                  {6, 0, 4, 10, 1},
                  {6 * 0.843f + 1.57f, static_cast<float>(18.60533808 / (6 * 0.843f + 1.57f) - 1.85053381), 101, 4, 1,
                   1},
                  0.02}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// ---- 1_27_1: the warp mapping ----------------------------------------------------------------------

int PassCount(const DrawRecorder& rec, int pass) {
    int n = 0;
    for (const auto& d : rec.DrawsOf("ETEffect_1_27_1_frostGlass")) n += d.pass == pass ? 1 : 0;
    return n;
}

int RedrawWarnings(const orvik::testing_support::RecordingDebugSink& sink) {
    int n = 0;
    for (const auto& e : sink.entries) n += (e.type == COMDebug::LogType::Warning && e.text == kRedraw) ? 1 : 0;
    return n;
}

TEST(FrostGlassMapping, UnchangedParametersDrawTheMappingOnceAndAChangeRedrawsItOnce) {
    ScopedDebugSink sink;
    auto e = MakeLoadedAs<Frost1>("1_27_1");
    SetSliders(*e, {2, 50, 1, 8, 0});
    SetTexture(*e, "_InputTex", MakeTexture(Coordinates()));
    auto out = MakeTarget(40, 30);
    DrawRecorder rec;
    RenderInto(*e, out);
    RenderInto(*e, out);
    EXPECT_EQ(RedrawWarnings(*sink), 1);
    EXPECT_EQ(PassCount(rec, 0), 1);
    EXPECT_EQ(PassCount(rec, 1), 2);
    // Pass 0 draws into the mapping, pass 1 reads it.
    const auto draws = rec.DrawsOf("ETEffect_1_27_1_frostGlass");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].target.id, e->WarpMapping().get());
    EXPECT_EQ(draws[2].Texture("_InputTex1").id, e->WarpMapping().get());
    EXPECT_EQ(draws[2].target.id, out.get());

    // "_Smooth" 1 -> 2: one redraw, then none.
    SetInt(*e, "_Smooth", 2);
    RenderInto(*e, out);
    RenderInto(*e, out);
    EXPECT_EQ(RedrawWarnings(*sink), 2);
    EXPECT_EQ(PassCount(rec, 0), 2);

    // "_Scale" set again to its value: nothing to redraw.
    SetDouble(*e, "_Scale", 50);
    RenderInto(*e, out);
    EXPECT_EQ(RedrawWarnings(*sink), 2);
    EXPECT_EQ(PassCount(rec, 0), 2);

    // Every recorded key counts: strength, fusion, style.
    for (const auto& set : std::vector<std::function<void()>>{[&] { SetDouble(*e, "_Strength", 3); },
                                                               [&] { SetDouble(*e, "_Fusion", 7); },
                                                               [&] { SetInt(*e, "_Style", 1); }}) {
        const int before = PassCount(rec, 0);
        set();
        RenderInto(*e, out);
        EXPECT_EQ(PassCount(rec, 0), before + 1);
    }
}

TEST(FrostGlassMapping, AfterAClearOrAReleaseTheNextRenderMakesAndDrawsANewMapping) {
    ScopedDebugSink sink;
    auto e = MakeLoadedAs<Frost1>("1_27_1");
    SetSliders(*e, {2, 50, 1, 8, 0});
    SetTexture(*e, "_InputTex", MakeTexture(Coordinates()));
    auto out = MakeTarget(40, 30);
    RenderInto(*e, out);
    const auto* first = e->WarpMapping().get();
    e->DoClear();
    EXPECT_TRUE(sink->Contains("⚠️DoClear释放纹理"));
    EXPECT_EQ(e->WarpMapping(), nullptr);
    EXPECT_TRUE(e->ParamChanged());
    DrawRecorder rec;
    SetTexture(*e, "_InputTex", MakeTexture(Coordinates()));
    RenderInto(*e, out);
    EXPECT_EQ(PassCount(rec, 0), 1);
    ASSERT_NE(e->WarpMapping(), nullptr);
    (void)first;  // the old texture is freed; only the redraw into the new one is observable
    EXPECT_EQ(RedrawWarnings(*sink), 2);
    EXPECT_EQ(ReadBack(*out), ReferenceFrost(Coordinates(), {2 * 0.031415f, 0.01f, 51, 1, 3, 0}, false));

    e->DoRelease();
    EXPECT_TRUE(sink->Contains("⚠️DoRelease释放纹理"));
    EXPECT_EQ(e->WarpMapping(), nullptr);
}

TEST(FrostGlassMapping, ANewOutputSizeMakesAMappingOfThatSizeAndRedrawsIt) {
    ScopedDebugSink sink;
    auto e = MakeLoadedAs<Frost1>("1_27_1");
    SetSliders(*e, {2, 0, 1, 10, 0});
    const Image small = GradientFixture();  // 16 x 16
    const Image big = Coordinates();        // 40 x 30
    DrawRecorder rec;
    const Image a = RenderRoot(*e, small);
    const Image b = RenderRoot(*e, big);
    EXPECT_EQ(PassCount(rec, 0), 2);
    EXPECT_EQ(RedrawWarnings(*sink), 2);
    ASSERT_NE(e->WarpMapping(), nullptr);
    EXPECT_EQ(e->WarpMapping()->width(), 40);
    EXPECT_EQ(e->WarpMapping()->height(), 30);
    // Each picture is scattered as its own size asks (a mapping of 16 x 16 would cover only a
    // corner of 40 x 30).
    const Frost f{0.031415f * 2, 0.01f, 101, 1, 1, 0};
    EXPECT_LE(Mismatches(a, ReferenceFrost(small, f, false)), 0);
    EXPECT_LE(Mismatches(b, ReferenceFrost(big, f, false)), 0);
}

TEST(FrostGlassMapping, InstancesOfOneTreeKeepTheirOwnMappings) {
    // Two 1_27_1 under one root share its keyed textures: each must keep, redraw and free its own
    // mapping, so that neither renders through the other's scatter or a freed texture.
    ScopedDebugSink sink;
    auto root = MakeLoaded("1_27_0");
    auto a = std::dynamic_pointer_cast<Frost1>(root->GetOrCreateCacheEffect("a", "1_27_1"));
    auto b = std::dynamic_pointer_cast<Frost1>(root->GetOrCreateCacheEffect("b", "1_27_1"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->WarpMappingKey(), b->WarpMappingKey());
    const Image in = Coordinates();
    auto tex = MakeTexture(in);
    auto feed = [&](Frost1& e, double strength, int style) {
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, tex, "");
        e.SetupDoubleValue(F::S_Strength, F::P_Strength, strength);
        e.SetupDoubleValue(F::S_Scale, F::P_Scale, 0);
        e.SetupIntegerValue(F::S_Smooth, F::P_Smooth, 1);
        e.SetupDoubleValue(F::S_Fusion, F::P_Fusion, 10);
        e.SetupIntegerValue(F::S_Style, F::P_Style, style);
    };
    auto outA = MakeTarget(40, 30), outB = MakeTarget(40, 30);
    feed(*a, 2, 0);
    ASSERT_EQ(a->DoBlit(0, 0, outA, 0), ET::ETRenderStatus::Rendered);
    feed(*b, 5, 0);
    ASSERT_EQ(b->DoBlit(0, 0, outB, 0), ET::ETRenderStatus::Rendered);
    EXPECT_NE(a->WarpMapping(), b->WarpMapping());

    // Unchanged, each reuses its own mapping and shows its own scatter.
    const Image wantA = ReferenceFrost(in, {2 * 0.031415f, 0.01f, 101, 1, 1, 0}, false);
    const Image wantB = ReferenceFrost(in, {5 * 0.031415f, 0.01f, 101, 1, 1, 0}, false);
    DrawRecorder rec;
    feed(*a, 2, 0);
    a->DoBlit(0, 0, outA, 0);
    EXPECT_EQ(PassCount(rec, 0), 0);
    EXPECT_EQ(Mismatches(ReadBack(*outA), wantA), 0);

    // Clearing one leaves the other's mapping alive and in use.
    a->DoClear();
    feed(*b, 5, 0);
    b->DoBlit(0, 0, outB, 0);
    EXPECT_EQ(PassCount(rec, 0), 0);
    ASSERT_NE(b->WarpMapping(), nullptr);
    EXPECT_EQ(Mismatches(ReadBack(*outB), wantB), 0);
    EXPECT_NE(wantA, wantB);
}

}  // namespace
}  // namespace frost_glass_test
