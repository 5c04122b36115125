// Key spill cleaner 5_34_0: schema, the working size, radius and step, the whole pass sequence
// (targets and textures), the plain copy at intensity 0, and the spill taken out of a green-screen
// fixture in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_34_spillCleaner/ETSpillCleanerEffect.h"
#include "support/ChildStandIn.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/ErrorLogCapture.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "support/EffectFamilyTestSupport.h"

namespace spill_cleaner_test {
namespace {

using namespace efftest;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using ET::ETParamType;

// The schema check reads the texture default back as the text "null", and both parameters are
// sliders.
TEST(SpillCleaner, HasItsSchemaDescriptionAndDate) {
    ExpectKeySpec(KeySpec{"5_34_0", &ET::ETEffect_5_34_0_spillCleaner::GetEffectDescription, "<5_34_0>[键溢出清除器]", 20240611,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
          {"_Intensity", ETParamType::Double, "0.02", "强度", Style::Slider, 0, 2},
          {"_Mode", ETParamType::Int, "1", "模式-0:YCbCr,1:HSL", Style::Slider, 0, 1}}});
}

// ---- 5_34_0: sizes, radius, step and the pass sequence ------------------------------------------

TEST(SpillCleaner, WorkingSizeAndRadiusFollowTheLongerSide) {
    // intensity feeds only the radius; the working size depends on w and h alone.
    struct Case {
        int w, h;
        float intensity;
        int workW, workH, radius;
    };
    // The scale is 480 over the longer side, at most 1: 1920 x 1080 gives 0.25 and so 480 x 270.
    // The radius is the longer working side × 0.05 × intensity, rounded up, so an intensity above
    // 0 gives at least 1, and it stops at 100.
    const Case cases[] = {
        {1920, 1080, 0.02f, 480, 270, 1},   // ceil(480 × 0.05 × 0.02) = 1
        {1080, 1920, 2.0f, 270, 480, 48},   // ceil(480 × 0.05 × 2) = 48
        {400, 300, 0.02f, 400, 300, 1},     // s = 1: no enlargement
        {400, 300, 0.5f, 400, 300, 10},     // 400 × 0.05 × 0.5 = 10
        {1000, 333, 1.0f, 480, 159, 24},    // 0.48 × 333 = 159.84 truncated
        {2000, 500, 5.0f, 480, 120, 100},   // 120 limited to 100
        {1920, 1080, 0.0f, 480, 270, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        ET::ETEffect_5_34_0_spillCleaner::WorkingSize(c.w, c.h, w, h);
        EXPECT_EQ(w, c.workW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.workH) << c.w << "x" << c.h;
        // The radius is worked out from the reduced size just returned, not from the output size.
        // For 1920 x 1080 at 0.02 the full side would give ceil(1.92) = 2 where the table expects
        // 1.
        EXPECT_EQ(ET::ETEffect_5_34_0_spillCleaner::SpillRadius(w, h, c.intensity), c.radius) << c.w << "x" << c.h;
    }
}

// Follows one render draw by draw and ties the passes together by texture id: A is the target of
// the key pass, B the last target of the blur.
TEST(SpillCleaner, DrawsKeyBlurRefineAndRemovalAtTheirSizesWithTheirTextures) {
    struct Case {
        int w, h;
        double intensity;
        int mode;
        int workW, workH, radius;
    };
    // The cases cover both modes, a wide and a tall output, and an output below 480 that keeps its
    // own size.
    const Case cases[] = {
        {1920, 1080, 0.02, 1, 480, 270, 1},
        {1080, 1920, 2.0, 0, 270, 480, 48},
        {400, 300, 0.02, 0, 400, 300, 1},
    };
    const std::string own = "ETEffect_5_34_0_spillCleaner";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " intensity " + std::to_string(c.intensity));
        auto e = MakeLoaded("5_34_0");
        SetDouble(*e, "_Intensity", c.intensity);
        SetInt(*e, "_Mode", c.mode);
        // The input is 64 x 36, a size no case uses for its output or working size, so the size
        // checks below show that the working size follows the output and not the input.
        const auto input = MakeTexture(Flat(64, 36, {30, 200, 40, 255}));
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(c.w, c.h);
        // Created after the set-up and just before the render, because the checks below take
        // rec[0] to be the key pass.
        DrawRecorder rec;
        RenderInto(*e, out);
        std::vector<const RecordedDraw*> mine, blur;
        // Splits the draws by shader name: those of the effect's own shader go to mine, and
        // whatever else was drawn counts as blur. Both lists hold pointers into rec, which lets
        // the order checks compare addresses; they are good only while rec lives.
        for (size_t i = 0; i < rec.size(); ++i) (rec[i].shader == own ? mine : blur).push_back(&rec[i]);
        // These two are assertions that stop the test, since the code below indexes mine[0] to
        // mine[2] and takes the front and back of blur.
        ASSERT_EQ(mine.size(), 3u);
        ASSERT_FALSE(blur.empty());
        // Own draws come first, last, and around the blur: pass 0, the blur, pass 1, pass mode + 2.
        EXPECT_EQ(&rec[0], mine[0]);
        EXPECT_EQ(&rec[rec.size() - 1], mine[2]);
        EXPECT_EQ(&rec[rec.size() - 2], mine[1]);
        const auto& key = *mine[0];
        const auto& refine = *mine[1];
        const auto& removal = *mine[2];
        EXPECT_EQ(key.pass, 0);
        EXPECT_EQ(key.target.width, c.workW);
        EXPECT_EQ(key.target.height, c.workH);
        EXPECT_EQ(key.Texture("_InputTex").id, input.get());
        EXPECT_EQ(key.Int("_Radius"), c.radius);
        // The blur reads A and ends in B, of the working size.
        EXPECT_EQ(blur.front()->textures.count("_InputTex") ? blur.front()->Texture("_InputTex").id : blur.front()->source.id,
                  key.target.id);
        // B has to differ from A because the refine pass reads B while it writes A.
        const auto bTarget = blur.back()->target;
        EXPECT_NE(bTarget.id, key.target.id);
        EXPECT_EQ(bTarget.width, c.workW);
        EXPECT_EQ(bTarget.height, c.workH);
        EXPECT_EQ(refine.pass, 1);
        // Refining overwrites A, so from here on A holds the refined key and B still holds the
        // plain blur. The removal pass below needs both, A as "_InputTex1" and B as "_InputTex2".
        EXPECT_EQ(refine.target.id, key.target.id);
        EXPECT_EQ(refine.Texture("_InputTex").id, bTarget.id);
        EXPECT_EQ(refine.Texture("_InputTex2").id, bTarget.id);
        // The casts repeat the order of rounding: intensity to single precision first, then × 2 +
        // 1 in double, then to single again. Intensity 2 gives 5, and 0.02 gives about 1.04.
        EXPECT_FLOAT_EQ(refine.Float("_StepSize"), static_cast<float>(static_cast<double>(static_cast<float>(c.intensity)) * 2 + 1));
        // Mode 0 (YCbCr) is pass 2 and mode 1 (HSL) is pass 3.
        EXPECT_EQ(removal.pass, c.mode + 2);
        EXPECT_EQ(removal.target.id, out.get());
        EXPECT_EQ(removal.Texture("_InputTex").id, input.get());
        EXPECT_EQ(removal.Texture("_InputTex1").id, key.target.id);
        EXPECT_EQ(removal.Texture("_InputTex2").id, bTarget.id);
    }
}

// Sets no intensity, so the schema default of 0.02 is what reaches the material; the values are
// read back from there after the render.
TEST(SpillCleaner, StepSizeComesFromTheSinglePrecisionIntensity) {
    auto e = MakeLoadedAs<ET::ETEffect_5_34_0_spillCleaner>("5_34_0");
    SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 9, {30, 200, 40, 255})));
    auto out = MakeTarget(1920, 1080);
    RenderInto(*e, out);
    // 0.02 in single precision is 0.0199999995529651641845703125: 2 × that + 1 = 1.0399999991.
    EXPECT_NEAR(static_cast<double>(e->GetMatFloat(ET::ETShaderFactory::P_StepSize)), 1.0399999991, 1e-7);
    // The 1920 x 1080 output works at 480 x 270, and ceil(480 × 0.05 × 0.02) = ceil(0.48) = 1.
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_Radius), 1);
}

TEST(SpillCleaner, IntensityZeroCopiesTheInputExactlyWithNoTemporary) {
    // Red and alpha vary with x and green with y, so an exact match also rules out a flipped
    // picture or a changed alpha. The values stay within 8 bits: red reaches 234, green falls to
    // 105 and alpha reaches 217.
    const Image picture = MakeImage(40, 30, [](int x, int y) -> std::array<int, 4> {
        return {6 * x, 250 - 5 * y, 37, 100 + 3 * x};
    });
    auto e = MakeLoaded("5_34_0");
    SetDouble(*e, "_Intensity", 0.0);
    DrawRecorder rec;
    const Image out = RenderRoot(*e, picture);
    EXPECT_EQ(out, picture);
    ASSERT_EQ(rec.size(), 1u);  // one plain copy, nothing drawn into a temporary
    EXPECT_TRUE(rec[0].isCopy());
}

Image GreenScreenForLog() { return Flat(96, 32, {30, 200, 40, 255}); }

TEST(SpillCleaner, ABlurChildOfAnotherClassIsNoBlurAndIsLoggedOnce) {
    auto log = std::make_shared<childstandin::CallLog>();
    // The binding has to exist before the effect looks its child up, and it is kept in a variable
    // so that it lasts for the whole test.
    const auto binding = childstandin::BindStandIn("4_6_8", "blur", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoadedAs<ET::ETEffect_5_34_0_spillCleaner>("5_34_0");
    EXPECT_EQ(e->BlurEffect(), nullptr);
    SetTexture(*e, "_InputTex", MakeTexture(GreenScreenForLog()));
    // Capturing starts after loading and after the BlurEffect() call above, so the one line
    // counted below comes from the two renders.
    orvik::testing_support::ErrorLogCapture errors;
    for (int i = 0; i < 2; ++i) {
        auto out = MakeTarget(96, 32);
        RenderInto(*e, out);  // still rendered, no temporary left
    }
    int mentions = 0;
    // Adds 1 for each line that names the effect, however often the line names it.
    for (const auto& line : errors.lines) mentions += line.find("Effect=5_34_0") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

// ---- 5_34_0: pixels ---------------------------------------------------------------------------

// Green screen on the left, a grey subject with green spill next to it, a red block further right.
Image GreenScreen() {
    // Columns 0..47 are the screen with a green lead of 200 - 40 = 160, columns 48..71 the subject
    // with a lead of 170 - 140 = 30, and columns 72..95 the red block, where green trails by 140.
    return MakeImage(96, 32, [](int x, int) -> std::array<int, 4> {
        if (x < 48) return {30, 200, 40, 255};
        if (x < 72) return {140, 170, 140, 255};
        return {200, 60, 50, 255};
    });
}

// Green minus the larger of red and blue; the result is negative where another channel leads.
int GreenLead(const Image& img, int x, int y) {
    return int(img.at(x, y, 1)) - std::max(int(img.at(x, y, 0)), int(img.at(x, y, 2)));
}

TEST(SpillCleaner, TakesTheGreenOutOfTheSpilledSubjectAndLeavesOtherColours) {
    const Image src = GreenScreen();
    for (int mode : {0, 1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        auto e = MakeLoaded("5_34_0");
        // At 96 x 32 nothing is scaled down, and the radius is ceil(96 × 0.05 × 0.5) = ceil(2.4) =
        // 3. The unchanged colour is therefore checked from column 76, four columns into the red
        // block.
        SetDouble(*e, "_Intensity", 0.5);
        SetInt(*e, "_Mode", mode);
        const Image out = RenderRoot(*e, src);
        for (int y = 0; y < src.h; ++y) {
            // The spilled subject next to the screen: its green lead of 30 falls at least by half.
            for (int x = 48; x < 52; ++x) EXPECT_LE(GreenLead(out, x, y), 15) << "x " << x;
            // The screen itself loses most of its green lead (160).
            for (int x = 8; x < 40; x += 8) EXPECT_LE(GreenLead(out, x, y), 40) << "x " << x;
            // A colour far from the key hue keeps its value; alpha stays everywhere.
            for (int x = 76; x < 96; ++x)
                for (int i = 0; i < 3; ++i) EXPECT_NEAR(out.at(x, y, i), src.at(x, y, i), 1) << "x " << x;
            for (int x = 0; x < src.w; ++x) EXPECT_EQ(out.at(x, y, 3), 255);
        }
        // Lightness (HSL) or luma (YCbCr) of the spilled subject stays close to the source's.
        const double lumaIn = 0.299 * 140 + 0.587 * 170 + 0.114 * 140;
        // Column 49 lies in the spilled strip checked above. Merely cutting green from 170 to 140
        // would drop luma from 157.61 to 140 and lightness from 155 to 140, so the tolerance of 3
        // demands that the brightness is made up for.
        const double lumaOut = 0.299 * out.at(49, 5, 0) + 0.587 * out.at(49, 5, 1) + 0.114 * out.at(49, 5, 2);
        const double lightIn = (170 + 140) / 2.0;
        const double lightOut = (std::max({out.at(49, 5, 0), out.at(49, 5, 1), out.at(49, 5, 2)}) +
                                 std::min({out.at(49, 5, 0), out.at(49, 5, 1), out.at(49, 5, 2)})) / 2.0;
        // Each mode is held to the measure it works in: luma for mode 0, lightness for mode 1.
        EXPECT_NEAR(mode == 0 ? lumaOut : lightOut, mode == 0 ? lumaIn : lightIn, 3.0);
    }
}

TEST(SpillCleaner, APictureWithoutKeyColourIsLeftAsItIs) {
    // Red leads green by at least 17 (120 against 103 at x 0, y 23) and blue by at least 60, so no
    // pixel has a green lead.
    const Image picture = MakeImage(48, 24, [](int x, int y) -> std::array<int, 4> {
        return {120 + 2 * x, 80 + y, 60 + x, 255};  // red leads everywhere
    });
    for (int mode : {0, 1}) {
        auto e = MakeLoaded("5_34_0");
        SetDouble(*e, "_Intensity", 1.0);
        SetInt(*e, "_Mode", mode);
        // One step of difference is allowed because the picture goes through the shader passes
        // here, unlike the exact copy at intensity 0.
        EXPECT_LE(MaxDifference(RenderRoot(*e, picture), picture), 1) << "mode " << mode;
    }
}

}  // namespace
}  // namespace spill_cleaner_test
