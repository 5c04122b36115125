// Luma stamper 3_50_0: schema, the stamp by luma range with gamma and invert, the straight draw
// of "透明" (-1) and the blend through 2_999_0 (the mask 60, normal 0, add 20) with the stamp on
// top and the input below, and the status of its last draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat3_colour/3_50_LumaStamper/ETEffect_3_50_0_LumaStamper.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/testing/StatusStandInTestSupport.h"
#include "support/EffectBlendReference.h"

namespace luma_stamper_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETRenderStatus;
using orvik::Color;
namespace ref = orvik::effect_reference;

TEST(LumaStamper, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_50_0", &ET::ETEffect_3_50_0_LumaStamper::GetEffectDescription, "<3_50_0>[亮度打印器]", 20221024,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Color", ETParamType::Color, "RGBA(1, 0.3, 0.4, 1)", "颜色"},
                    {"_Start", ETParamType::Double, "0", "开始", Style::Slider, 0, 1},
                    {"_EndA", ETParamType::Double, "0", "结束", Style::Slider, 0, 1},
                    {"_GammaCorrection", ETParamType::Double, "1", "伽马", Style::Slider, 0.01, 9.99},
                    {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
                    {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                     {{"正常", "0"}, {"遮罩", "60"}, {"透明", "-1"}, {"相加", "20"}, {"叠加", "30"}}}}});
}

struct Stamp {
    double start, end, gamma;
    int invert;
};

// Greys 2, 6, ... 254, opaque; none of them lies on a range end the tests use (after the gamma).
Image LumaRamp() {
    return MakeImage(64, 2, [](int x, int) -> std::array<int, 4> {
        const int v = 4 * x + 2;
        return {v, v, v, 255};
    });
}
Image ColourFixture() {
    return MakeImage(16, 4, [](int x, int y) -> std::array<int, 4> {
        return {x * 16 + 5, 250 - x * 15, (y * 70 + x * 9) % 256, 100 + y * 50};
    });
}

// The stamp of a pixel: the colour where pow(luma, 1 / gamma) is within [start, end] (outside
// when inverted), transparent elsewhere.
Rgba StampOf(const Rgba& p, const Stamp& s, const Color& c) {
    const double y = std::pow(Luma601(p[0], p[1], p[2]), 1 / s.gamma);
    bool inside = y >= std::min(s.start, s.end) && y <= std::max(s.start, s.end);
    if (s.invert) inside = !inside;
    return inside ? Rgba{c.r, c.g, c.b, c.a} : Rgba{0, 0, 0, 0};
}

void SetStamp(ET::ETEffect& e, const Stamp& s, const Color& c, int mode) {
    SetColor(e, "_Color", c);
    SetDouble(e, "_Start", s.start);
    SetDouble(e, "_EndA", s.end);
    SetDouble(e, "_GammaCorrection", s.gamma);
    SetInt(e, "_Invert", s.invert);
    SetInt(e, "_BlendMode", mode);
}

const Stamp kStamps[] = {{0.3, 0.7, 1, 0}, {0.7, 0.3, 1, 0}, {0.3, 0.7, 1, 1}, {0.5, 0.9, 2.2, 0},
                         {0.1, 0.4, 0.45, 0}, {0.2, 0.6, 3, 1}, {0, 0, 1, 0}};

// "透明" (-1): the stamp itself straight into the output; no blend child.
TEST(LumaStamper, TransparentModeDrawsTheStampStraightIntoTheOutput) {
    const Color c(0.2f, 0.9f, 0.5f, 0.8f);
    for (const Stamp& s : kStamps) {
        SCOPED_TRACE(std::to_string(s.start) + ".." + std::to_string(s.end) + " gamma " + std::to_string(s.gamma) +
                     " invert " + std::to_string(s.invert));
        auto e = MakeLoaded("3_50_0");
        SetStamp(*e, s, c, -1);
        for (const Image& in : {LumaRamp(), ColourFixture()}) {
            auto input = MakeTexture(in);
            SetTexture(*e, "_InputTex", input);
            auto out = MakeTarget(in.w, in.h);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, "ETEffect_3_50_0_LumaStamper");
            EXPECT_EQ(rec[0].target.id, out.get());
            EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return StampOf(p, s, c); })), 1);
        }
        EXPECT_FALSE(e->GetCacheEffect("2_999_0"));
    }
}

ref::RGBA ToRef(const Image& img, int x, int y) {
    return {img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0, img.at(x, y, 3) / 255.0};
}

// The stamp (as the 8-bit temporary holds it) on top of the input through the blend reference.
Image Blended(const Image& in, const Stamp& s, const Color& c, ref::RGBA (*blend)(const ref::PixelInputs&)) {
    const Image stamp = MapPixels(in, [&](const Rgba& p) { return StampOf(p, s, c); });
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        ref::PixelInputs px;
        px.top = ToRef(stamp, x, y);
        px.bottom = ToRef(in, x, y);
        px.opacity = 1;
        const ref::RGBA r = blend(px);
        return {int(std::lround(r.r * 255)), int(std::lround(r.g * 255)), int(std::lround(r.b * 255)),
                int(std::lround(r.a * 255))};
    });
}

// A blend mode: the stamp drawn into a temporary of the output's size, then the blend member of
// the mode draws the temporary (top) over the input (bottom) at full opacity into the output.
TEST(LumaStamper, BlendModesPutTheStampOnTopOfTheInput) {
    struct Case {
        int mode;
        const char* member;
        ref::RGBA (*blend)(const ref::PixelInputs&);
    };
    const Case cases[] = {
        {60, "ETEffect_2_60_0_mask", &ref::MaskOf<ref::MaskKind::Alpha>},  // the input cut to the stamp's alpha
        {0, "ETEffect_2_0_1_normal", &ref::NormalAlpha},
        {20, "ETEffect_2_20_1_blendAdd", &ref::AddAlpha},
        {30, "ETEffect_2_30_0_blendOverlay", &ref::SeparableOf<30>},
    };
    const Color c(0.9f, 0.3f, 0.1f, 0.7f);
    for (const Case& k : cases) {
        for (const Stamp& s : {kStamps[0], kStamps[2], kStamps[3]}) {
            SCOPED_TRACE(std::to_string(k.mode) + " " + std::to_string(s.start) + ".." + std::to_string(s.end));
            auto e = MakeLoaded("3_50_0");
            SetStamp(*e, s, c, k.mode);
            for (const Image& in : {LumaRamp(), ColourFixture()}) {
                auto input = MakeTexture(in);
                SetTexture(*e, "_InputTex", input);
                auto out = MakeTarget(in.w, in.h);
                orvik::gpu::DrawRecorder rec;
                RenderInto(*e, out);
                ASSERT_EQ(rec.size(), 2u);
                EXPECT_EQ(rec[0].shader, "ETEffect_3_50_0_LumaStamper");
                EXPECT_NE(rec[0].target.id, out.get());
                EXPECT_EQ(rec[0].target.width, in.w);
                EXPECT_EQ(rec[0].target.height, in.h);
                EXPECT_EQ(rec[1].shader, k.member);
                EXPECT_EQ(rec[1].target.id, out.get());
                EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
                EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, input.get());
                EXPECT_FLOAT_EQ(rec[1].Float("_Opacity"), 1.0f);
                EXPECT_LE(MaxDifference(ReadBack(*out), Blended(in, s, c, k.blend)), 2);
            }
        }
    }
}

// The mask by hand: a grey of luma 0.5 inside 0.3..0.7 keeps its colour and alpha under an opaque
// stamp; a grey of 0.2 outside it becomes fully transparent.
TEST(LumaStamper, MaskModeByHand) {
    auto e = MakeLoaded("3_50_0");
    SetStamp(*e, {0.3, 0.7, 1, 0}, Color(1, 0, 0, 1), 60);
    const Image got = RenderRoot(*e, Flat(4, 4, {128, 128, 128, 200}));
    EXPECT_LE(MaxDifference(got, Flat(4, 4, {128, 128, 128, 200})), 1);
    EXPECT_EQ(RenderRoot(*e, Flat(4, 4, {51, 51, 51, 255})).at(1, 1, 3), 0);
}

// The effect answers the status of its last draw: the blend's, or its own pass's for -1.
TEST(LumaStamper, ReturnsTheStatusOfTheLastDraw) {
    for (const ETRenderStatus status : {ETRenderStatus::RenderingError, ETRenderStatus::UnRender}) {
        const auto reg = BindStatusStandIn("2_60_0", status);
        auto e = MakeLoaded("3_50_0");
        SetStamp(*e, kStamps[0], Color(1, 0, 0, 1), 60);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {100, 100, 100, 255})));
        auto out = MakeTarget(4, 4);
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), status);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        SetInt(*e, "_BlendMode", -1);
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
    }
}

}  // namespace
}  // namespace luma_stamper_test
