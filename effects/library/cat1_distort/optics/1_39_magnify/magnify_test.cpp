// The magnifiers 1_39_0 and 1_39_1: schemas, the Dual Kawase settings of renderSmoothBlur, the
// working and reduced sizes, the blur children by type, the values handed to the transform and
// bulge children, the blend mode reaching the blend child before its pictures, and the pixels of
// both keys on two fixtures against a CPU reference of the lens (the picture enlarged about the
// centre and then read through the pinch-bulge formula, cut out by the lens mask, and for 1_39_1 laid over the
// picture unblurred and unfaded).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_39_magnify/ETEffect_1_39_0_magnify.h"
#include "effects/library/cat1_distort/optics/1_39_magnify/ETEffect_1_39_1_magnify.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace magnify_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using F = ET::ETShaderFactory;
using Magnify1 = ET::ETEffect_1_39_1_magnify;

// ---- fixtures -----------------------------------------------------------------------------------

// 48 x 48 opaque checker of 6-pixel squares with ramps on it.
Image Tiles() {
    return MakeImage(48, 48, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 6) + (y / 6)) % 2 == 0;
        return a ? std::array<int, 4>{220, 40 + x * 2, 70, 255} : std::array<int, 4>{20, 190, 100 + y * 2, 255};
    });
}

// 64 x 40 opaque smooth ramps.
Image Ramps() {
    return MakeImage(64, 40, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 3, 30 + y * 5, 230 - x * 2 - y, 255};
    });
}

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// ---- CPU reference ----------------------------------------------------------------------------------

using Rgba = std::array<double, 4>;

Rgba Sample(const Image& img, double u, double v) { return SampleBilinearClamped(img, u, v); }

struct Lens {
    double radius, range, intensity;  // centre (0.5, 0.5)
};

// The picture enlarged by range about the centre: each pixel reads 0.5 + (p - 0.5) / range
// (transparent outside the picture), as the transform child draws it into its temporary.
Image Enlarged(const Image& in, double range) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double su = 0.5 + ((x + 0.5) / in.w - 0.5) / range, sv = 0.5 + ((y + 0.5) / in.h - 0.5) / range;
        if (su < 0 || sv < 0 || su > 1 || sv > 1) return {0, 0, 0, 0};
        const Rgba s = Sample(in, su, sv);
        return {static_cast<int>(std::lround(s[0] * 255)), static_cast<int>(std::lround(s[1] * 255)),
                static_cast<int>(std::lround(s[2] * 255)), static_cast<int>(std::lround(s[3] * 255))};
    });
}

// The lens content at uv: the enlarged picture read through the pinch-bulge (a = intensity x 0.04,
// cone radius 5: reads from d (1 - 25 a (1 - t^2)^(1 + 5 / 4)) at t = |d| / r < 1,
// d = (u - 0.5, (v - 0.5) / ratio)).
Rgba LensContent(const Image& enlarged, const Lens& l, double u, double v) {
    const double ratio = static_cast<double>(enlarged.w) / enlarged.h;
    double dx = u - 0.5, dy = (v - 0.5) / ratio;
    const double t = std::hypot(dx, dy) / l.radius;
    const double a = l.intensity * 0.04;
    if (t < 1 && a != 0) {
        const double f = std::pow(1 - t * t, 1 + 0.25 * 5);
        dx *= 1 - 25 * a * f;
        dy *= 1 - 25 * a * f;
    }
    return Sample(enlarged, 0.5 + dx, 0.5 + dy * ratio);
}

// Lens pixels (inside the radius by more than 1.5 pixels) and background pixels (outside by more
// than 1.5 pixels); the ring between them is left out.
enum class Zone { Lens, Ring, Outside };
Zone ZoneOf(const Image& in, double radius, int x, int y) {
    const double ratio = static_cast<double>(in.w) / in.h;
    const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
    const double d = std::hypot(u - 0.5, (v - 0.5) / ratio) * in.w;  // in pixels
    if (d < radius * in.w - 1.5) return Zone::Lens;
    if (d > radius * in.w + 1.5) return Zone::Outside;
    return Zone::Ring;
}

// ---- schemas ----------------------------------------------------------------------------------------

class MagnifySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MagnifySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入原图"};
const ParamSpec kCenter{"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"};

INSTANTIATE_TEST_SUITE_P(
    Magnify, MagnifySchema,
    ::testing::Values(
        KeySpec{"1_39_0", &ET::ETEffect_1_39_0_magnify::GetEffectDescription, "<1_39_0>[放大镜]", 20220708,
                {kInput,
                 {"_Radius", ETParamType::Double, "1", "半径", Style::Slider, 0, 1},
                 {"_Range", ETParamType::Double, "1", "放大百分比", Style::Slider, 1, 5},
                 {"_Intensity", ETParamType::Double, "0", "扭曲强度", Style::Slider, 0, 1},
                 kCenter,
                 {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1}}},
        KeySpec{"1_39_1", &ET::ETEffect_1_39_1_magnify::GetEffectDescription, "<1_39_1>[放大镜]", 20210410,
                {kInput,
                 {"_Radius", ETParamType::Double, "0.18", "半径", Style::Slider, 0, 1},
                 {"_Range", ETParamType::Double, "1.5", "放大百分比", Style::Slider, 1, 5},
                 {"_Intensity", ETParamType::Double, "0.6", "扭曲强度", Style::Slider, 0, 1},
                 kCenter,
                 {"_Feather", ETParamType::Double, "0.075", "羽化", Style::Slider, 0, 1},
                 {"_Strength", ETParamType::Double, "50", "模糊程度", Style::Slider, 0, 200},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                 {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                  {{"正常", "0"}, {"变暗", "10"}, {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
                   {"变亮", "21"}, {"滤色", "22"}, {"颜色减淡", "24"}, {"线性减淡", "25"}, {"叠加", "30"},
                   {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"线性光", "33"}, {"点光", "35"},
                   {"强混合", "36"}, {"差值", "40"}, {"排除", "42"}, {"相减", "43"}}},
                 {"_Top", ETParamType::Int, "1", "模糊类型", Style::List, 0, 0,
                  {{"高斯模糊", "0"}, {"双重模糊", "1"}, {"快速高斯模糊", "2"}}}}}),
    KeySpecName);

// ---- renderSmoothBlur ------------------------------------------------------------------------------

TEST(MagnifySmoothBlur, DualKawaseSettingsOfTheWorkedValues) {
    struct Case {
        double v;
        int iterations;
        double blurSize;
    };
    const Case cases[] = {{0, 1, 0},          {0.01, 1, 0.8953},  {0.05, 2, 1.3575}, {0.075, 2, 1.8597},
                          {0.1, 3, 1.3991},   {0.15, 4, 0.8792},  {0.25, 4, 1.3164}, {0.5, 4, 2.8125},
                          {1, 4, 7}};
    for (const Case& c : cases) {
        const auto s = Magnify1::SmoothBlurSettings(c.v);
        EXPECT_EQ(s.iterations, c.iterations) << c.v;
        EXPECT_NEAR(s.blurSize, c.blurSize, 5e-5) << c.v;
    }
}

TEST(MagnifySmoothBlur, TheKawaseChildGetsTheStrengthOrTheFeatherSettings) {
    // isBg 1 reads "_Strength" / 200 (50 -> 0.25: 4, 1.3164); isBg 0 reads "_Feather" (0.075: 2, 1.8597).
    auto e = MakeLoadedAs<Magnify1>("1_39_1");
    e->SetupDoubleValue(F::S_Strength, F::P_Strength, 50);
    e->SetupDoubleValue(F::S_Feather, F::P_Feather, 0.075);
    // The child scales its blur size by the shorter side / 480, so a 480-pixel picture keeps it.
    auto in = MakeTexture(Flat(480, 480, {90, 120, 150, 255}));
    auto out = MakeTarget(480, 480);
    for (const int isBg : {1, 0}) {
        e->renderSmoothBlur(isBg, in, out);
        auto kawase = e->GetCacheEffect("4_6_2");
        ASSERT_TRUE(kawase);
        EXPECT_EQ(kawase->GetMatInteger(F::P_Iterations), isBg == 1 ? 4 : 2);
        EXPECT_NEAR(kawase->GetMatFloat(F::P_BlurSize), isBg == 1 ? 1.3164 : 1.8597, 5e-5);
        EXPECT_EQ(kawase->GetMatInteger(F::P_Scale), 1);
    }
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// ---- sizes ----------------------------------------------------------------------------------------------

const RecordedDraw* FirstDrawOf(const DrawRecorder& rec, const std::string& shader, int pass = -2) {
    for (const auto& d : rec.Draws())
        if (d.shader == shader && (pass == -2 || d.pass == pass)) return &d;
    return nullptr;
}

TEST(MagnifySizes, ASmallerOutputIsTheWorkingSizeAndAStrongBlurShrinksTheBackground) {
    struct Case {
        int inW, inH, outW, outH;
        double strength;
        int gw, gh, bw, bh;
    };
    // s = ((strength / 200) / -3 + 1) / 2 + 1 / 2: 200 -> 5/6 (540 -> 450, 960 -> 800); 50 ->
    // 0.9583333 (540 -> 517.5 -> 517, 960 -> 920); 0 -> 1. Equal pixel counts keep the input, and
    // so does a larger output (300 x 200 at 5/6: 250 x 166.7 -> 166).
    const Case cases[] = {{1080, 1920, 540, 960, 200, 540, 960, 450, 800},
                          {1080, 1920, 540, 960, 50, 540, 960, 517, 920},
                          {40, 30, 30, 40, 0, 40, 30, 40, 30},
                          {300, 200, 600, 400, 200, 300, 200, 250, 166}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " s " + std::to_string(c.strength));
        auto e = MakeLoaded("1_39_1");
        SetDouble(*e, "_Strength", c.strength);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.inW, c.inH, {90, 120, 150, 255})));
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*e, out);
        // The reduced copy of the input, the mask (pass 0), the faded background, the lens (pass 1).
        ASSERT_FALSE(rec.Draws().empty());
        const RecordedDraw* copy = &rec[0];
        EXPECT_EQ(copy->target.width, c.bw);
        EXPECT_EQ(copy->target.height, c.bh);
        const RecordedDraw* mask = FirstDrawOf(rec, "ETEffect_1_39_1_magnify", 0);
        const RecordedDraw* lens = FirstDrawOf(rec, "ETEffect_1_39_1_magnify", 1);
        const RecordedDraw* fade = FirstDrawOf(rec, "ETEffect_2_6_0_opacity");
        ASSERT_TRUE(mask && lens && fade);
        EXPECT_EQ(mask->target.width, c.bw);
        EXPECT_EQ(mask->target.height, c.bh);
        EXPECT_FLOAT_EQ(mask->Float("_RatioWtoH"), static_cast<float>(c.gw) / static_cast<float>(c.gh));
        EXPECT_EQ(fade->target.width, c.bw);
        EXPECT_EQ(fade->target.height, c.bh);
        EXPECT_EQ(lens->target.width, c.gw);
        EXPECT_EQ(lens->target.height, c.gh);
    }
}

// ---- children ----------------------------------------------------------------------------------------------

TEST(MagnifyChildren, TheBlurTypeChoosesTheBackgroundAndMaskBlurs) {
    struct Case {
        int top;
        const char* used;     // the child that must draw
        const char* unused1;  // children that must not
        const char* unused2;
    };
    const Case cases[] = {{0, "4_0_3", "4_0_7", "4_6_2"}, {5, "4_0_3", "4_0_7", "4_6_2"},
                          {1, "4_6_2", "4_0_3", "4_0_7"}, {2, "4_0_7", "4_0_3", "4_6_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        auto e = MakeLoadedAs<Magnify1>("1_39_1");
        SetInt(*e, "_Top", c.top);
        SetDouble(*e, "_Feather", 0.2);
        SetTexture(*e, "_InputTex", MakeTexture(Tiles()));
        auto out = MakeTarget(48, 48);
        RenderInto(*e, out);
        EXPECT_TRUE(e->GetCacheEffect(c.used));
        EXPECT_FALSE(e->GetCacheEffect(c.unused1));
        EXPECT_FALSE(e->GetCacheEffect(c.unused2));
    }
}

TEST(MagnifyChildren, TheGaussianChildGetsTheFeatherTimesTwoHundred) {
    // 1_39_0: feather 0 -> the slider 0 -> the engine's intensity 0 (a copy); feather 0.1 -> 20 ->
    // (5 iterations, 20 / 50 = 0.4).
    for (const double feather : {0.0, 0.1}) {
        auto e = MakeLoaded("1_39_0");
        SetDouble(*e, "_Feather", feather);
        SetDouble(*e, "_Radius", 0.3);
        SetTexture(*e, "_InputTex", MakeTexture(Tiles()));
        auto out = MakeTarget(48, 48);
        RenderInto(*e, out);
        auto gauss = std::dynamic_pointer_cast<ET::ETEffect_4_0_3_guassBlur>(e->GetCacheEffect("4_0_3"));
        ASSERT_TRUE(gauss);
        EXPECT_FLOAT_EQ(gauss->GetMainEffect()->GetMatFloat(F::P_Intensity), feather == 0 ? 0.0f : 0.4f);
        EXPECT_EQ(gauss->GetMainEffect()->GetMatInteger(F::P_Mode), 2);
    }
}

TEST(MagnifyChildren, TransformAndBulgeReceiveTheCentreRangeAndScaledIntensity) {
    for (const char* key : {"1_39_0", "1_39_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetVector(*e, "_Center", {0.3f, 0.6f, 0, 0});
        SetDouble(*e, "_Range", 1);
        SetDouble(*e, "_Intensity", 0.5);
        SetDouble(*e, "_Radius", 0.2);
        SetTexture(*e, "_InputTex", MakeTexture(Ramps()));
        auto out = MakeTarget(64, 40);
        DrawRecorder rec;
        RenderInto(*e, out);
        const RecordedDraw* transform = FirstDrawOf(rec, "ETEffect_1_1_0_Transform");
        const RecordedDraw* bulge = FirstDrawOf(rec, "ETEffect_1_11_2_pinBulge");
        const RecordedDraw* lens = FirstDrawOf(rec, std::string("ETEffect_") + key + "_magnify", 1);
        ASSERT_TRUE(transform && bulge && lens);
        const orvik::Vector4 scale = transform->Vector("_Scale");
        EXPECT_EQ(scale.x, 1.0f);
        EXPECT_EQ(scale.y, 1.0f);
        EXPECT_EQ(scale.z, 1.0f);
        EXPECT_EQ(scale.w, 1.0f);
        EXPECT_FLOAT_EQ(transform->Vector("_Anchor").x, 0.3f);
        EXPECT_FLOAT_EQ(transform->Vector("_Anchor").y, 0.4f);  // 1 - 0.6: measured from the top
        EXPECT_FLOAT_EQ(bulge->Float("_Intensity"), 0.02f);
        EXPECT_FLOAT_EQ(bulge->Float("_Radius"), 0.2f);
        EXPECT_FLOAT_EQ(bulge->Float("_ConeRadius"), 5.0f);
        EXPECT_FLOAT_EQ(bulge->Float("_PositionX"), 0.3f);
        EXPECT_FLOAT_EQ(bulge->Float("_PositionY"), 0.6f);
        // The bulge reads the enlarged picture; the lens pass reads the bulged one.
        EXPECT_EQ(bulge->Texture("_InputTex").id, transform->target.id);
        EXPECT_EQ(lens->Texture("_InputTex").id, bulge->target.id);
    }
}

TEST(MagnifyChildren, ScreenModeReachesTheBlendChildBeforeItsPictures) {
    auto e = MakeLoadedAs<Magnify1>("1_39_1");
    SetInt(*e, "_BlendMode", 22);
    SetTexture(*e, "_InputTex", MakeTexture(Tiles()));
    auto out = MakeTarget(48, 48);
    DrawRecorder rec;
    RenderInto(*e, out);
    const RecordedDraw& last = rec.Draws().back();
    const RecordedDraw* lens = FirstDrawOf(rec, "ETEffect_1_39_1_magnify", 1);
    const RecordedDraw* fade = FirstDrawOf(rec, "ETEffect_2_6_0_opacity");
    ASSERT_TRUE(lens && fade);
    EXPECT_EQ(last.shader, "ETEffect_2_22_0_blendScreen");
    EXPECT_EQ(last.target.id, out.get());
    EXPECT_EQ(last.Texture("_InputTexTop").id, lens->target.id);
    EXPECT_EQ(last.Texture("_InputTexBottom").id, fade->target.id);
}

TEST(MagnifyChildren, NoTemporaryOutlivesEitherDoBlit) {
    for (const char* key : {"1_39_0", "1_39_1"}) {
        auto e = MakeLoaded(key);
        auto in = MakeTexture(Tiles());
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
        e->SetupDoubleValue(F::S_Radius, F::P_Radius, 0.3);
        e->SetupDoubleValue(F::S_Range, F::P_Range, 2);
        e->SetupDoubleValue(F::S_Feather, F::P_Feather, 0.1);
        e->SetupDoubleValue(F::S_Strength, F::P_Strength, 80);
        e->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1);
        auto out = MakeTarget(48, 48);
        ASSERT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered) << key;
        EXPECT_EQ(e->HeldTemporaryCount(), 0u) << key;
    }
}

// ---- pixels ---------------------------------------------------------------------------------------------------

struct PixelCase {
    const char* name;
    const char* key;
    Lens lens;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class MagnifyPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(MagnifyPixels, TheLensMatchesTheCpuReferenceOnBothFixtures) {
    // Feather 0 leaves the mask hard; 1_39_1 with the Dual Kawase type, strength 0 and opacity 1
    // lays the lens (normal blend) over the picture itself.
    const PixelCase& c = GetParam();
    const bool second = std::string(c.key) == "1_39_1";
    for (const Image& in : {Tiles(), Ramps()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Radius", c.lens.radius);
        SetDouble(*e, "_Range", c.lens.range);
        SetDouble(*e, "_Intensity", c.lens.intensity);
        SetDouble(*e, "_Feather", 0);
        if (second) {
            SetInt(*e, "_Top", 1);
            SetDouble(*e, "_Strength", 0);
            SetDouble(*e, "_Opacity", 1);
            SetInt(*e, "_BlendMode", 0);
        }
        const Image got = RenderRoot(*e, in);
        const Image enlarged = Enlarged(in, c.lens.range);
        int lensPixels = 0, outsidePixels = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const Zone z = ZoneOf(in, c.lens.radius, x, y);
                if (z == Zone::Ring) continue;
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                if (z == Zone::Lens) {
                    ++lensPixels;
                    const Rgba want = LensContent(enlarged, c.lens, (x + 0.5) / in.w, (y + 0.5) / in.h);
                    for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(got.at(x, y, ch), want[ch] * 255, 3);
                } else {
                    ++outsidePixels;
                    if (second) {
                        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(got.at(x, y, ch), in.at(x, y, ch));
                    } else {
                        EXPECT_EQ(got.at(x, y, 3), 0);
                    }
                }
            }
        EXPECT_GT(lensPixels, 100);
        EXPECT_GT(outsidePixels, 100);
    }
}

// An off-centre lens enlarges the picture about its own centre: the pixel at the lens centre
// keeps the input's colour (neither the enlargement nor the bulge moves the centre). Were the
// transform's pivot at the mirrored height, the centre of a lens at y 0.3 would show the input
// from 8 rows away on the 40-row ramps (green 5 levels a row).
TEST(MagnifyOffCentre, TheLensKeepsItsCentrePixel) {
    for (const char* key : {"1_39_0", "1_39_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetVector(*e, "_Center", {0.5f, 0.3f, 0, 0});
        SetDouble(*e, "_Radius", 0.15);
        SetDouble(*e, "_Range", 2);
        SetDouble(*e, "_Intensity", 0);
        SetDouble(*e, "_Feather", 0);
        if (std::string(key) == "1_39_1") {
            SetInt(*e, "_Top", 1);
            SetDouble(*e, "_Strength", 0);
            SetDouble(*e, "_Opacity", 1);
            SetInt(*e, "_BlendMode", 0);
        }
        const Image in = Ramps();
        const Image got = RenderRoot(*e, in);
        // The lens rows: where the output differs from the input (1_39_1) or is opaque (1_39_0).
        double rows = 0, weight = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const bool inLens = std::string(key) == "1_39_0" ? got.at(x, y, 3) > 0
                                                                : std::max(std::abs(got.at(x, y, 0) - in.at(x, y, 0)),
                                                                           std::abs(got.at(x, y, 1) - in.at(x, y, 1))) > 2;
                if (inLens) rows += y, weight += 1;
            }
        ASSERT_GT(weight, 20);
        const int cy = static_cast<int>(std::lround(rows / weight)), cx = in.w / 2;
        EXPECT_TRUE(cy == 11 || cy == 12 || cy == 27 || cy == 28) << "lens centred on row " << cy;
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(got.at(cx, cy, ch), in.at(cx, cy, ch), 6) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Magnify, MagnifyPixels,
                         ::testing::Values(PixelCase{"k0Enlarged", "1_39_0", {0.3, 2, 0}},
                                           PixelCase{"k0EnlargedBulged", "1_39_0", {0.3, 1.5, 0.5}},
                                           PixelCase{"k1Enlarged", "1_39_1", {0.3, 2, 0}},
                                           PixelCase{"k1EnlargedBulged", "1_39_1", {0.25, 1.5, 1}}),
                         [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace magnify_test
