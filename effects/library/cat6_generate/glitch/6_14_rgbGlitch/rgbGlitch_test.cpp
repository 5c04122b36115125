// RGB glitch (6_14_0): schema, the plain copy at a strength not above 0.0001, "_Progress", the
// transparent and mirrored passes, and on text and vector layers the fill and the blend at
// opacity 0 into a temporary before the glitch pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat6_generate/glitch/6_14_rgbGlitch/ETEffect_6_14_0.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "support/EffectFamilyTestSupport.h"

namespace rgb_glitch_test {
namespace {

using efftest::Image;
using ET::ETClipType;
using ET::ETParamType;
using Style = efftest::Style;

constexpr const char* kKey = "6_14_0";
// Name under which the recorder lists the effect's own pass, used to tell it from the fill and
// blend draws.
constexpr const char* kShader = "ETEffect_6_14_0_MX故障RGB";

TEST(RgbGlitchSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    efftest::ExpectKeySpec({kKey, &ET::ETEffect_6_14_0_MX故障RGB::GetEffectDescription, "<6_14_0>[MX][故障RGB]", 20240716,
                            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                             {"_ProgressD", ETParamType::Double, "0.1", "size", Style::Slider, 0, 1.4},
                             {"_ProgressB", ETParamType::Double, "0.5", "strength", Style::Slider, 0, 100},
                             {"_ProgressA", ETParamType::Double, "0", "freq", Style::Slider, 0, 100},
                             {"_Mode", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0, {{"透明", "0"}, {"镜像", "1"}}},
                             {"_Speed", ETParamType::Double, "0.5", "速度", Style::Slider, 0, 100}}});
}

// A frame context at `frame` (fps 10) with the constant speed `speed` on frames 0 .. frame + 4 and
// the host layer kind `layer`.
void AtFrame(ET::ETEffect& e, std::int64_t frame, double speed, ETClipType layer) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    // The phase sums only the frames before the current one, so the entries from `frame` on are
    // spare and must not show up in the expected values.
    auto values = efftest::ConstantKeyFrames(speed, frame + 5);
    Frames ctx;
    ctx.FPS = 10;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.LayerType = layer;
    // Capturing the shared pointer by value keeps the keyframes alive after this function returns,
    // for as long as the context holds the callback.
    ctx.GetAllKeyFramesByParam = [values](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // Only "_Speed" is keyframed; a request for another parameter gets an empty map.
        if (asked == "_Speed")
            for (const auto& [i, v] : *values) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

Image Pattern64() {
    // The moduli keep each channel below 256, and the three formulas differ so that a shift of one
    // channel does not look like a shift of another. Pixel (10, 20) is (130, 200, 15). Alpha is
    // 255 throughout, so a transparent pixel in a result cannot come from the picture itself.
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7 + y * 3) % 251, (x * x + 5 * y) % 241, (y * y * 3 + x) % 239, 255};
    });
}

// Strength, size, freq, mode and speed start at the schema defaults. Frame 6 at speed 0.5 and 10
// fps adds 0.3 to the phase, so a freq of 1.1 is drawn at 1.4. The resource layer takes the direct
// route without the fill.
struct Knobs {
    double strength = 0.5, size = 0.1, freq = 0;
    int mode = 0;
    std::int64_t frame = 6;
    double speed = 0.5;
    ETClipType layer = ETClipType::ResourceLayer;
};

std::shared_ptr<ET::ETEffect> Make(const Knobs& s) {
    auto e = efftest::MakeLoaded(kKey);
    // The speed reaches the effect through the keyframes of the frame context, which is why no
    // "_Speed" setter follows below.
    AtFrame(*e, s.frame, s.speed, s.layer);
    efftest::SetDouble(*e, "_ProgressB", s.strength);
    efftest::SetDouble(*e, "_ProgressD", s.size);
    efftest::SetDouble(*e, "_ProgressA", s.freq);
    efftest::SetInt(*e, "_Mode", s.mode);
    return e;
}

// ---- the strength threshold ----------------------------------------------------------------------

TEST(RgbGlitchStrength, NotAbove0_0001CopiesTheInputAndWritesNoPhase) {
    // 0.0001 is the limit itself and must still copy, which pins the comparison as strictly
    // greater.
    for (double strength : {0.0, 0.0001}) {
        Knobs s;
        s.strength = strength;
        // A nonzero freq makes a wrongly written phase visible: it would be 3 + 0.3 = 3.3 instead
        // of the 0 expected below.
        s.freq = 3;
        auto e = Make(s);
        const Image in = Pattern64();
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(efftest::RenderRoot(*e, in), in) << strength;
        // Without at least one recorded draw the loop below would pass without checking anything.
        ASSERT_GE(rec.size(), 1u);
        for (const auto& d : rec.Draws()) EXPECT_TRUE(d.isCopy()) << strength;
        EXPECT_EQ(e->GetMatFloat(orvik::gpu::Shader::PropertyToID("_Progress")), 0.0f) << "no phase written";
    }
}

TEST(RgbGlitchStrength, Above0_0001DrawsTheGlitchPass) {
    Knobs s;
    // Just over the limit; together with the 0.0001 case above it brackets the threshold from both
    // sides.
    s.strength = 0.00011;
    s.freq = 3;
    auto e = Make(s);
    efftest::SetTexture(*e, "_InputTex", efftest::MakeTexture(Pattern64()));
    // Drawing into a target made here allows its id to be compared and the draws to be counted
    // exactly.
    auto out = efftest::MakeTarget(64, 64);
    orvik::gpu::DrawRecorder rec;
    efftest::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    // 6 frames at 0.5 at 10 fps, plus 3
    EXPECT_NEAR(rec[0].Float("_Progress"), 3.3f, 1e-5);
}

// ---- which passes, by layer and mode -------------------------------------------------------------

struct PathCase {
    const char* name;
    ETClipType layer;
    int mode;
    // True expects three draws in all, false exactly one.
    bool throughFill;  // fill and blend before the own pass
    int pass;          // the own pass
};
class RgbGlitchPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(RgbGlitchPath, DrawsTheDocumentedPasses) {
    const PathCase& c = GetParam();
    Knobs s;
    s.layer = c.layer;
    s.mode = c.mode;
    s.frame = 20;
    s.speed = 1;
    s.freq = 0.25;
    auto e = Make(s);
    auto input = efftest::MakeTexture(Pattern64());
    efftest::SetTexture(*e, "_InputTex", input);
    auto out = efftest::MakeTarget(64, 64);
    orvik::gpu::DrawRecorder rec;
    efftest::RenderInto(*e, out);
    // Looked up by shader and not by position, because the own pass is the first draw on the
    // direct routes and the third after fill and blend.
    const auto own = rec.DrawsOf(kShader);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].pass, c.pass);
    EXPECT_EQ(own[0].target.id, out.get());
    EXPECT_NEAR(own[0].Float("_Progress"), 2.25f, 1e-5);  // 20 frames at 1 at 10 fps, plus 0.25
    if (!c.throughFill) {
        EXPECT_EQ(rec.size(), 1u);
        // On the direct routes the glitch has to read the caller's texture itself, with no copy in
        // between.
        EXPECT_EQ(own[0].Texture("_InputTex").id, input.get());
        return;
    }
    ASSERT_EQ(rec.size(), 3u);
    // The fill comes first and draws into the final target, which only serves as scratch space at
    // this point.
    const auto& fill = rec[0];
    EXPECT_EQ(fill.shader, "ETEffect_3_0_1_fill");
    EXPECT_EQ(fill.pass, 0);
    EXPECT_EQ(fill.target.id, out.get());
    EXPECT_EQ(fill.Texture("_InputTex").id, input.get());
    // White with full alpha is the colour DoBlit hands to the fill child.
    const orvik::Vector4 colour = fill.Vector("_Color");
    EXPECT_EQ(colour.x, 1.0f);
    EXPECT_EQ(colour.y, 1.0f);
    EXPECT_EQ(colour.z, 1.0f);
    EXPECT_EQ(colour.w, 1.0f);
    EXPECT_EQ(fill.Int("_Mode"), 0);
    const auto& blend = rec[1];
    EXPECT_EQ(blend.shader, "ETEffect_2_0_1_normal") << "mode 0 with alpha";
    // The blend reads the output as its top picture, so it must draw somewhere else. Which texture
    // that is gets settled further down, where the glitch has to read the same id.
    EXPECT_NE(blend.target.id, out.get());
    // The temporary takes its size from the output, here 64 by 64.
    EXPECT_EQ(blend.target.width, 64);
    EXPECT_EQ(blend.target.height, 64);
    EXPECT_EQ(blend.Texture("_InputTexTop").id, out.get());
    EXPECT_EQ(blend.Texture("_InputTexBottom").id, input.get());
    EXPECT_EQ(blend.Float("_Opacity"), 0.0f);
    EXPECT_EQ(own[0].Texture("_InputTex").id, blend.target.id) << "the glitch reads the temporary";
    // The own pass must come last, since it replaces the filled picture still lying in the output.
    EXPECT_EQ(rec[2].shader, kShader);
}

// Only mode 0 on a text or vector layer goes through the fill. The two mirrored rows for those
// layers check that the mode is tested before the layer kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, RgbGlitchPath,
    ::testing::Values(PathCase{"PictureTransparent", ETClipType::ResourceLayer, 0, false, 0},
                      PathCase{"PictureMirrored", ETClipType::ResourceLayer, 1, false, 1},
                      PathCase{"TextMirroredDirect", ETClipType::TextLayer, 1, false, 1},
                      PathCase{"VectorMirroredDirect", ETClipType::VectorLayer, 1, false, 1},
                      PathCase{"TextTransparentThroughFill", ETClipType::TextLayer, 0, true, 0},
                      PathCase{"VectorTransparentThroughFill", ETClipType::VectorLayer, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the picture ---------------------------------------------------------------------------------

Image Render(const Image& in, const Knobs& s) {
    auto e = Make(s);
    return efftest::RenderRoot(*e, in);
}

// Counts pixels whose alpha is exactly 0; partly transparent ones are left out.
int TransparentPixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) n += img.at(x, y, 3) == 0;
    return n;
}

TEST(RgbGlitchLook, SplitsTheChannelsOnBothFixturesAndFollowsThePhase) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        Knobs a;
        a.strength = 4;
        // With the 0.3 from the keyframes the two phases compared are 1.4 and, for freq 2.7 below,
        // 3.0.
        a.freq = 1.1;
        const Image first = Render(in, a);
        EXPECT_GE(efftest::MaxDifference(first, in), 10);
        // An empty picture would also differ strongly from the input, so it is ruled out
        // separately.
        EXPECT_FALSE(first == efftest::Flat(in.w, in.h, {0, 0, 0, 0}));
        EXPECT_EQ(Render(in, a), first) << "an equal phase draws the same glitch";
        Knobs b = a;
        b.freq = 2.7;
        EXPECT_GE(efftest::MaxDifference(Render(in, b), first), 10) << "another phase another glitch";
    }
}

TEST(RgbGlitchLook, BeyondTheEdgeIsTransparentOrMirrored) {
    Knobs s;
    // Strength and size are well above their defaults so that some bands read past the layer's
    // edge.
    s.strength = 20;
    s.size = 0.3;
    s.freq = 1.1;
    const Image in = Pattern64();
    EXPECT_GT(TransparentPixels(Render(in, s)), 0) << "transparent edges";
    // Only the mode changes between the two renders, so the missing transparent pixels are due to
    // the edge handling alone.
    s.mode = 1;
    EXPECT_EQ(TransparentPixels(Render(in, s)), 0) << "mirrored edges";
}

// On a flat opaque picture the mirrored glitch changes nothing: every read lands on the colour.
TEST(RgbGlitchLook, AFlatPictureStaysFlatWhenMirrored) {
    const Image flat = efftest::Flat(32, 32, {40, 200, 90, 255});
    Knobs s;
    s.strength = 20;
    s.mode = 1;
    EXPECT_EQ(Render(flat, s), flat);
}

}  // namespace
}  // namespace rgb_glitch_test
