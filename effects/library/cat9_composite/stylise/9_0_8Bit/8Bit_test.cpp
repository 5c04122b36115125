// The 8-bit look 9_0_0: schema; the whole child chain in order (six children as stand-ins, the
// unsharp mask real since the look takes it as its class); the pictures of the real chain
// (_Level without influence, _Number 0 skips the pixel cells, the default _Number draws cells of
// several pixels, still and moving grain, repeatable frames); created by key and rendered on two
// fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/library/cat9_composite/stylise/9_0_8Bit/ETEffect_9_0_0_8Bit.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace effect_8_bit_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

constexpr const char* kSharpenShader = "ETEffect_4_2_3_aeUnsharpenMask";

TEST(EightBit, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},     {"变暗", "10"}, {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
        {"变亮", "21"},     {"滤色", "22"}, {"颜色减淡", "24"}, {"线性减淡", "25"}, {"叠加", "30"},
        {"柔光", "31"},     {"强光", "32"}, {"亮光", "34"},     {"线性光", "33"},   {"点光", "35"},
        {"强混合", "36"},   {"差值", "40"}, {"排除", "42"},     {"相减", "43"}};
    ExpectKeySpec(KeySpec{"9_0_0", &ET::ETEffect_9_0_0_8Bit::GetEffectDescription, "<9_0_0>[8Bit]", 20210412,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Type", ETParamType::Int, "0", "静止", Style::List, 0, 0, {{"动", "0"}, {"静止", "1"}}},
                           {"_Mode", ETParamType::Int, "31", "混合模式", Style::List, 0, 0, modes},
                           DoubleSlider("_Number", "0.004", "缩放", 0, 0.05),
                           {"_Radius", ETParamType::Int, "3", "锐化", Style::Slider, 0, 13},
                           {"_Level", ETParamType::Int, "0", "切换锐化", Style::Slider, 0, 1}}});
}

// The stand-ins' calls with the unsharp mask's own draws (what reached it: target, input, radius
// and amount at draw time) at their place; the unsharp mask's blur child draws are left out.
std::vector<std::string> ChainSequence(const childstandin::CallLog& log, const DrawRecorder& rec,
                                       const orvik::gpu::Texture* in, const orvik::gpu::Texture* out) {
    return childstandin::Sequence(
        log, rec, in, out,
        [](const orvik::gpu::RecordedDraw& d, const childstandin::TextureNamer& name) -> std::optional<std::string> {
            if (d.shader != kSharpenShader) return std::nullopt;
            return "sharpen.Draw pass " + std::to_string(d.pass) + "=" + name(d.target.id) +
                   " _InputTex=" + name(d.Texture("_InputTex").id) + " _Radius=" + std::to_string(d.Int("_Radius")) +
                   " _Amount=" + std::to_string(d.Int("_Amount"));
        });
}

struct ChainCase {
    int type, mode;
    double number;
    int radius;
};

TEST(EightBit, ChildrenAreDrivenInTheChainOrderWithTheOutputAndOneTemporaryTakingTurns) {
    for (const ChainCase c : {ChainCase{0, 31, 0.004, 3}, ChainCase{1, 0, 0.05, 13}, ChainCase{1, 22, 0.0, 1}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
        auto log = std::make_shared<childstandin::CallLog>();
        // Stand-ins answer a failure: the look returns Rendered whatever its children return.
        const auto st = ET::ETRenderStatus::RenderingError;
        using childstandin::Setters;
        auto r1 = childstandin::BindStandIn("6_1_3", "grain", log, st, Setters::All);
        auto r2 = childstandin::BindStandIn("1_1_2", "transform", log, st, Setters::All);
        auto r3 = childstandin::BindStandIn("2_999_0", "blend", log, st, Setters::All);
        auto r4 = childstandin::BindStandIn("2_60_0", "mask", log, st, Setters::All);
        auto r5 = childstandin::BindStandIn("5_40_4", "pixelate", log, st, Setters::All);
        auto r7 = childstandin::BindStandIn("3_4_1", "posterise", log, st, Setters::All);
        auto e = MakeLoaded("9_0_0");
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Number", c.number);
        SetInt(*e, "_Radius", c.radius);
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(20, 12);
        DrawRecorder rec;
        RenderInto(*e, out);  // Rendered, and no temporary held afterwards

        const std::string number = childstandin::Num(static_cast<float>(c.number));
        const std::vector<std::string> want = {
            "grain.Tex _InputTex=in",
            "grain.Int _Type=" + std::to_string(c.type),
            "grain.Int _Mode=0",
            "grain.Draw pass 0=out",
            "transform.Tex _InputTex=out",
            "transform.Vector4 _Anchor=0.5,0.5,0,0",
            "transform.Vector4 _Position=0,0,0,0",
            "transform.Vector4 _Scale=" + childstandin::Num(1.16f) + "," + childstandin::Num(1.16f) + "," +
                childstandin::Num(1.16f) + ",1",
            "transform.Double _Rotation=0",
            "transform.Draw pass 0=T1",
            "blend.Int _Mode=" + std::to_string(c.mode),
            "blend.Int _UseAlpha=1",
            "blend.Tex _InputTexTop=T1",
            "blend.Tex _InputTexBottom=in",
            "blend.Double _Opacity=0.1",
            "blend.Draw pass 0=out",
            "mask.Tex _InputTexTop=in",
            "mask.Tex _InputTexBottom=out",
            "mask.Double _Opacity=1",
            "mask.Draw pass 0=T1",
            "pixelate.Tex _InputTex=T1",
            "pixelate.Double _Number=" + number,
            "pixelate.Int _Mode=1",
            "pixelate.Draw pass 0=out",
            "sharpen.Draw pass 0=T1 _InputTex=out _Radius=" + std::to_string(c.radius) + " _Amount=295",
            "posterise.Tex _InputTex=T1",
            "posterise.Double _Level=0.9",
            "posterise.Draw pass 0=out",
        };
        EXPECT_EQ(ChainSequence(*log, rec, in.get(), out.get()), want);
        // T has the output's size.
        const auto sharpen = rec.DrawsOf(kSharpenShader);
        ASSERT_EQ(sharpen.size(), 1u);
        EXPECT_EQ(sharpen[0].target.width, 20);
        EXPECT_EQ(sharpen[0].target.height, 12);
    }
}

TEST(EightBit, AnUnsharpMaskOfAnotherClassFailsTheRenderAndReturnsTheTemporary) {
    auto log = std::make_shared<childstandin::CallLog>();
    auto reg = childstandin::BindStandIn("4_2_3", "sharpen", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoaded("9_0_0");
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    EXPECT_THROW(AwaitRender(e->Render(nullptr, out)), std::bad_cast);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    for (const auto& entry : log->entries) EXPECT_EQ(entry.text.find("sharpen.Draw"), std::string::npos);
}

// ---- pictures of the real chain -----------------------------------------------------------------

void SetFrame(ET::ETEffect& e, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = 30;
    ctx.PreviewSize = orvik::Vector2Int(480, 480);
    e.SetFPSParameter(ctx);
}

// An opaque 32 x 32 picture of mid tones (grain at 0.1 over it shows after sharpening).
Image MidTones() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> { return {90 + 2 * x, 120 + y, 150 - x, 255}; });
}

struct Look {
    int type = 0, mode = 0, radius = 3, level = 0;
    double number = 0.004;
};

Image RenderLook(const Look& l, const Image& input, std::int64_t frame) {
    auto e = MakeLoaded("9_0_0");
    SetInt(*e, "_Type", l.type);
    SetInt(*e, "_Mode", l.mode);
    SetDouble(*e, "_Number", l.number);
    SetInt(*e, "_Radius", l.radius);
    SetInt(*e, "_Level", l.level);
    SetFrame(*e, frame);
    return RenderRoot(*e, input);
}

TEST(EightBit, LevelHasNoInfluenceOnThePicture) {
    const Image input = MidTones();
    for (const Look base : {Look{0, 31, 3, 0, 0.004}, Look{1, 0, 0, 0, 0.02}}) {
        Look one = base;
        one.level = 1;
        const Image a = RenderLook(base, input, 4);
        EXPECT_GT(MaxDifference(a, input), 2);
        EXPECT_TRUE(RenderLook(one, input, 4) == a);
    }
}

TEST(EightBit, NumberZeroPassesThePixelationThroughAndOtherwiseCellsAreDrawn) {
    const Image input = MidTones();
    // The pixelation makes 1 / (3 _Number) cells across: 3 gives 1/9, one cell over the whole picture.
    Look plain{1, 0, 3, 0, 0.0};
    Look cells = plain;
    cells.number = 3.0;

    auto e = MakeLoaded("9_0_0");
    SetInt(*e, "_Type", 1);
    SetInt(*e, "_Mode", 0);
    SetDouble(*e, "_Number", 0.0);
    SetFrame(*e, 2);
    auto in = MakeTexture(input);
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(32, 32);
    {
        DrawRecorder rec;
        RenderInto(*e, out);
        // The pixelation draws no pass of its own: the masked picture is copied into the output,
        // which the unsharp mask then reads.
        EXPECT_TRUE(rec.DrawsOf("ETEffect_5_40_4_pixelation").empty());
        const auto sharpen = rec.DrawsOf(kSharpenShader);
        ASSERT_EQ(sharpen.size(), 1u);
        EXPECT_EQ(sharpen[0].Texture("_InputTex").id, out.get());
        bool copiedIntoOutput = false;
        for (const auto& d : rec.Draws()) {
            if (d.shader == kSharpenShader) break;
            if (d.isCopy() && d.target.id == out.get() && d.source.id == sharpen[0].target.id) copiedIntoOutput = true;
        }
        EXPECT_TRUE(copiedIntoOutput);
    }
    {
        SetDouble(*e, "_Number", 3.0);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto pix = rec.DrawsOf("ETEffect_5_40_4_pixelation");
        ASSERT_EQ(pix.size(), 1u);
        EXPECT_EQ(pix[0].pass, 1);
        EXPECT_EQ(pix[0].target.id, out.get());
    }
    EXPECT_GT(MaxDifference(RenderLook(plain, input, 2), RenderLook(cells, input, 2)), 2);
}

// At the look's default _Number 0.004 the pixelation draws 1 / (3 x 0.004) = 83.3 cells across:
// on 250 x 30 cells of 3 x 3 pixels (83 whole columns and a one-pixel part column, 10 rows). With
// _Radius 0 the unsharp mask copies, and the posterisation works pixel by pixel, so the picture is
// flat within each cell. A one-pixel checker of black and white (which the soft-light grain, the
// mask by the opaque layer, the sharpened cells and the posterisation keep black and white) shows
// it: pixel (x, y) takes the colour of the checker at its cell's centre texel
// (3 (x / 3) + 1, 3 (y / 3) + 1), the part column that of x = 249 (its centre lies past the edge).
TEST(EightBit, TheDefaultNumberDrawsCellsOfSeveralPixels) {
    const Image checker = MakeImage(250, 30, [](int x, int y) -> std::array<int, 4> {
        const int v = (x + y) % 2 == 0 ? 255 : 0;
        return {v, v, v, 255};
    });
    DrawRecorder rec;
    const Image got = RenderLook(Look{0, 31, 0, 0, 0.004}, checker, 3);
    const auto pix = rec.DrawsOf("ETEffect_5_40_4_pixelation");
    ASSERT_EQ(pix.size(), 1u);
    EXPECT_EQ(pix[0].pass, 1);
    EXPECT_NEAR(pix[0].Float("_Number"), 1.0 / (3.0 * 0.004), 1e-3);
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 250; ++x) {
            const bool white = checker.at(std::min(3 * (x / 3) + 1, 249), 3 * (y / 3) + 1, 0) == 255;
            for (int c = 0; c < 3; ++c)
                if (white ? got.at(x, y, c) < 250 : got.at(x, y, c) != 0) ++wrong;
            if (got.at(x, y, 3) != 255) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(EightBit, StillGrainIsTheSameOnEveryFrameAndMovingGrainChanges) {
    const Image input = MidTones();
    for (const int mode : {0, 31}) {
        SCOPED_TRACE(mode);
        const Look still{1, mode, 3, 0, 0.0};
        const Look moving{0, mode, 3, 0, 0.0};
        EXPECT_TRUE(RenderLook(still, input, 3) == RenderLook(still, input, 17));
        EXPECT_GT(MaxDifference(RenderLook(moving, input, 3), RenderLook(moving, input, 17)), 0);
        // The still grain is the moving grain of frame 0 (phase 0).
        EXPECT_TRUE(RenderLook(still, input, 9) == RenderLook(moving, input, 0));
    }
}

TEST(EightBit, OneFrameRendersTheSamePictureTwice) {
    const Image input = MidTones();
    auto e = MakeLoaded("9_0_0");
    SetFrame(*e, 5);
    const Image first = RenderRoot(*e, input);
    EXPECT_TRUE(RenderRoot(*e, input) == first);
    EXPECT_GT(MaxDifference(first, input), 2);
}

TEST(EightBit, CreatedByKeyRendersBothFixtures) {
    {
        auto e = MakeLoadedAs<ET::ETEffect_9_0_0_8Bit>("9_0_0");
        const Image input = GradientFixture();
        const Image got = RenderRoot(*e, input);  // Rendered, no temporary held
        EXPECT_FALSE(got == Flat(input.w, input.h, {0, 0, 0, 0}));
        EXPECT_GT(MaxDifference(got, input), 1);
    }
    {
        // Soft light (the default mode) of any grain keeps black black and white white, and so do
        // the mask by the opaque layer, the sharpening (clamped) and the posterisation: the dot stays.
        auto e = MakeLoadedAs<ET::ETEffect_9_0_0_8Bit>("9_0_0");
        const Image input = BrightPixelFixture(32, 16, 16, 8);
        const Image got = RenderRoot(*e, input);
        for (int c = 0; c < 4; ++c) {
            EXPECT_GE(got.at(16, 8, c), 250) << c;
            EXPECT_EQ(got.at(2, 2, c), c == 3 ? 255 : 0) << c;
            EXPECT_EQ(got.at(29, 13, c), c == 3 ? 255 : 0) << c;
        }
    }
}

}  // namespace
}  // namespace effect_8_bit_test
