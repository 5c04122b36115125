// Channel blurs 4_133_5 and 4_133_6: schemas; every key rendered on fixtures on both map formats
// with no temporary left; each channel blurred by its own radius (against the blur child rendered on
// its own, channel by channel, and the assembly formula worked out here); the draw order of the
// single-channel and RGBA paths; the colour-write masks of 4_133_6 and its unchanged colour when only
// alpha is blurred; all radii 0 as one plain copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_5_channelblur.h"
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_6_channelblur.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/DrawRecorder.h"

namespace channelblur_extract_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;

// Makes SupportsR8Texture answer `r8` until the test ends.
struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// Opaque, with a different pattern per colour channel, each varying along both axes: red 8-pixel
// checks, green 6-pixel checks, blue 5-pixel diagonal stripes.
Image Patterns() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {((x / 8 + y / 8) % 2) ? 230 : 20, ((x / 6 + y / 6) % 2) ? 200 : 40, ((x + y) / 5) % 2 ? 180 : 60, 255};
    });
}

Image GradientWithAlpha() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> { return {x * 5, y * 4, 120, y * 4}; });
}

// 48 x 48: colour everywhere (also where transparent), alpha 255 inside the disc of radius 12 around
// the centre, 0 outside.
Image Disc() {
    return MakeImage(48, 48, [](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - 24.0, dy = y + 0.5 - 24.0;
        return {x * 5, 255 - y * 5, (x * y) % 256, dx * dx + dy * dy <= 144.0 ? 255 : 0};
    });
}

void SetRadii(ET::ETEffect& e, const std::array<double, 4>& r) {
    SetDouble(e, "_RadiusR", r[0]);
    SetDouble(e, "_RadiusG", r[1]);
    SetDouble(e, "_RadiusB", r[2]);
    SetDouble(e, "_RadiusA", r[3]);
}

// The blur the effects use for one channel, rendered on its own over the whole input: the Gaussian
// 4_0_8 in direction `mode` (0, 1), the dual Kawase 4_6_5 in its own mode 0 for mode 2.
Image ChildBlur(const Image& input, int mode, double radius) {
    auto child = MakeLoaded(mode == 2 ? "4_6_5" : "4_0_8");
    SetInt(*child, "_Mode", mode == 2 ? 0 : mode);
    SetDouble(*child, "_Intensity", radius);
    return RenderRoot(*child, input);
}

int MaxChannelDifference(const Image& a, const Image& b, int c) {
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) worst = std::max(worst, std::abs(a.at(x, y, c) - b.at(x, y, c)));
    return worst;
}

// ---- schemas ----------------------------------------------------------------------------------

class ChannelBlurExtractSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ChannelBlurExtractSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

std::vector<ParamSpec> Schema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_RadiusR", ETParamType::Double, "50", "R通道模糊半径", Style::Slider, 0, 200},
            {"_RadiusG", ETParamType::Double, "50", "G通道模糊半径", Style::Slider, 0, 200},
            {"_RadiusB", ETParamType::Double, "50", "B通道模糊半径", Style::Slider, 0, 200},
            {"_RadiusA", ETParamType::Double, "50", "A通道模糊半径", Style::Slider, 0, 200},
            {"_Mode", ETParamType::Int, "2", "模糊方向 0-水平 1-垂直 2-平衡", Style::List, 0, 0,
             {{"水平", "0"}, {"垂直", "1"}, {"平衡", "2"}}}};
}

INSTANTIATE_TEST_SUITE_P(
    ChannelBlurExtract, ChannelBlurExtractSchema,
    ::testing::Values(KeySpec{"4_133_5", &ET::ETEffect_4_133_5_channelblur::GetEffectDescription,
                              "<4_133_5>[AE][通道模糊][使用双重模糊]", 20220615, Schema()},
                      KeySpec{"4_133_6", &ET::ETEffect_4_133_6_channelblur::GetEffectDescription,
                              "<4_133_6>[AE][通道模糊][使用双重模糊]", 20220615, Schema()}),
    KeySpecName);

// ---- rendering --------------------------------------------------------------------------------

TEST(ChannelBlurExtractRender, EveryKeyRendersTheFixturesOnBothMapFormatsWithNoTemporaryLeft) {
    for (const char* key : {"4_133_5", "4_133_6"}) {
        for (bool r8 : {true, false}) {
            R8Override o(r8);
            for (const Image& input : {Patterns(), GradientWithAlpha(), Disc()}) {
                SCOPED_TRACE(std::string(key) + (r8 ? " R8 " : " RGBA ") + std::to_string(input.w) + "x" +
                             std::to_string(input.h));
                auto effect = MakeLoaded(key);  // default radii 50, _Mode 2
                const Image out = RenderRoot(*effect, input);  // checks the status and the temporaries
                // Radius 50 everywhere: the red checks and green stripes of the patterns are smoothed.
                if (input.w == 64) {
                    EXPECT_GT(MaxChannelDifference(out, input, 0), 40);
                    EXPECT_GT(MaxChannelDifference(out, input, 1), 40);
                    EXPECT_EQ(out.at(10, 10, 3), 255);
                }
            }
        }
    }
}

struct RadiiCase {
    const char* key;
    bool r8;  // the device answer (4_133_6 draws the same either way)
    int mode;
    std::array<double, 4> radii;
    int tolerance;  // single-channel levels are rounded like RGBA8 ones; 1 for the dual Kawase R8 levels
};

TEST(ChannelBlurExtractRender, EachChannelIsBlurredByItsOwnRadius) {
    const std::vector<RadiiCase> cases = {
        {"4_133_5", true, 0, {0, 30, 80, 0}, 1},    {"4_133_5", false, 0, {0, 30, 80, 0}, 0},
        {"4_133_5", true, 1, {60, 0, 20, 0}, 1},    {"4_133_5", false, 1, {60, 0, 20, 0}, 0},
        {"4_133_5", true, 2, {10, 100, 0, 0}, 1},   {"4_133_5", false, 2, {10, 100, 0, 0}, 0},
        {"4_133_6", true, 0, {0, 30, 80, 0}, 0},    {"4_133_6", false, 1, {60, 0, 20, 0}, 0},
        {"4_133_6", true, 2, {10, 100, 0, 0}, 0},   {"4_133_6", false, 2, {150, 40, 25, 0}, 0},
    };
    const Image input = Patterns();
    for (const RadiiCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.r8 ? " R8" : " RGBA") + " mode " + std::to_string(c.mode));
        R8Override o(c.r8);
        auto effect = MakeLoaded(c.key);
        SetInt(*effect, "_Mode", c.mode);
        SetRadii(*effect, c.radii);
        const Image out = RenderRoot(*effect, input);
        for (int ch = 0; ch < 3; ++ch) {
            SCOPED_TRACE("channel " + std::to_string(ch));
            if (c.radii[ch] == 0) {
                EXPECT_EQ(MaxChannelDifference(out, input, ch), 0);
                continue;
            }
            const Image want = ChildBlur(input, c.mode, c.radii[ch]);
            EXPECT_GT(MaxChannelDifference(want, input, ch), 10);  // the blur shows at this radius
            EXPECT_LE(MaxChannelDifference(out, want, ch), c.tolerance);
        }
        EXPECT_EQ(MaxChannelDifference(out, input, 3), 0);  // opaque stays opaque
    }
}

// Only alpha blurred. 4_133_6 and the RGBA path keep the colour bytes; the single-channel path
// rebuilds straight colour from the premultiplied extraction: e = round(c a / 255), then
// round(255 min(e / A, 1)) with A the blurred alpha (transparent black where A = 0).
TEST(ChannelBlurExtractRender, OnlyAlphaBlurredKeepsTheColourOrRebuildsItFromThePremultipliedChannels) {
    struct Case { const char* key; bool r8; int mode; };
    const Case cases[] = {{"4_133_6", true, 2}, {"4_133_6", false, 0}, {"4_133_6", true, 1},
                          {"4_133_5", false, 2}, {"4_133_5", false, 1}, {"4_133_5", true, 2}, {"4_133_5", true, 0}};
    const Image input = Disc();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.r8 ? " R8" : " RGBA") + " mode " + std::to_string(c.mode));
        R8Override o(c.r8);
        auto effect = MakeLoaded(c.key);
        SetInt(*effect, "_Mode", c.mode);
        SetRadii(*effect, {0, 0, 0, 40});
        const Image out = RenderRoot(*effect, input);
        const Image want = ChildBlur(input, c.mode, 40);
        EXPECT_GT(MaxChannelDifference(want, input, 3), 20);  // the disc edge is softened
        EXPECT_LE(MaxChannelDifference(out, want, 3), c.r8 && std::string(c.key) == "4_133_5" ? 1 : 0);
        const bool rebuilt = c.r8 && std::string(c.key) == "4_133_5";
        int worst = 0;
        for (int y = 0; y < input.h; ++y) {
            for (int x = 0; x < input.w; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    int expected = input.at(x, y, ch);
                    if (rebuilt) {
                        const int A = out.at(x, y, 3);
                        const double e = std::round(input.at(x, y, ch) * input.at(x, y, 3) / 255.0);
                        expected = A == 0 ? 0 : static_cast<int>(std::round(255.0 * std::min(e / A, 1.0)));
                    }
                    worst = std::max(worst, std::abs(out.at(x, y, ch) - expected));
                }
            }
        }
        EXPECT_LE(worst, rebuilt ? 1 : 0);
    }
}

TEST(ChannelBlurExtractRender, AllRadiiZeroIsOnePlainCopyWithNoTemporary) {
    for (const char* key : {"4_133_5", "4_133_6"}) {
        for (bool r8 : {true, false}) {
            SCOPED_TRACE(std::string(key) + (r8 ? " R8" : " RGBA"));
            R8Override o(r8);
            auto effect = MakeLoaded(key);
            SetRadii(*effect, {0, 0, 0, 0});
            const Image input = GradientWithAlpha();
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*effect, input);
            EXPECT_EQ(out, input);
            size_t copies = 0, passes = 0;
            for (const RecordedDraw& d : rec.Draws()) {
                if (d.isCopy()) ++copies;
                else ++passes;
            }
            EXPECT_EQ(passes, 0u);
            EXPECT_GE(copies, 1u);
            EXPECT_EQ(rec.CountTargetsExcept(nullptr), 1u);  // the output only: no temporary drawn into
        }
    }
}

// ---- draw order ---------------------------------------------------------------------------------

TEST(ChannelBlurExtractPaths, SingleChannelPathExtractsIntoFiveR8TexturesAndAssemblesInPassZero) {
    R8Override o(true);
    auto effect = MakeLoaded("4_133_5");
    SetInt(*effect, "_Mode", 0);
    SetRadii(*effect, {20, 30, 0, 40});
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*effect, Patterns(), 48, 40);
    const std::vector<RecordedDraw> extracts = rec.DrawsOf("ETEffect_3_8_1_extractColor");
    ASSERT_EQ(extracts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(extracts[i].Int("_Mode"), i);
        EXPECT_EQ(extracts[i].target.format, GraphicsFormat::R8_UNorm);
        EXPECT_EQ(extracts[i].target.width, 48);
        EXPECT_EQ(extracts[i].target.height, 40);
    }
    // Blurred channels go through the scratch texture, the blue one straight into its texture.
    EXPECT_EQ(extracts[0].target.id, extracts[1].target.id);
    EXPECT_EQ(extracts[0].target.id, extracts[3].target.id);
    EXPECT_NE(extracts[2].target.id, extracts[0].target.id);
    const std::vector<RecordedDraw> own = rec.DrawsOf("ETEffect_4_133_5_channelblur");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].pass, 0);
    EXPECT_EQ(own[0].Texture("_InputTexB").id, extracts[2].target.id);
    const std::array<const char*, 4> names = {"_InputTexR", "_InputTexG", "_InputTexB", "_InputTexA"};
    for (const char* n : names) EXPECT_EQ(own[0].Texture(n).format, GraphicsFormat::R8_UNorm) << n;
    // Five distinct textures besides the output.
    EXPECT_EQ(rec.CountTargetsExcept(own[0].target.id) >= 5u, true);
    // The Gaussian engine blurs horizontally (its pass 0), and its last draw of each channel lands in
    // that channel's texture: red, green, alpha, never blue.
    std::vector<const orvik::gpu::Texture*> blurTargets;
    for (const RecordedDraw& d : rec.Draws()) {
        if (!d.isCopy() && d.shader == "ETEffect_4_0_7_guassBlur") {
            EXPECT_EQ(d.pass, 0);
            blurTargets.push_back(d.target.id);
        }
    }
    ASSERT_GE(blurTargets.size(), 3u);
    EXPECT_EQ(blurTargets.back(), own[0].Texture("_InputTexA").id);
    EXPECT_NE(std::find(blurTargets.begin(), blurTargets.end(), own[0].Texture("_InputTexR").id), blurTargets.end());
    EXPECT_NE(std::find(blurTargets.begin(), blurTargets.end(), own[0].Texture("_InputTexG").id), blurTargets.end());
    EXPECT_EQ(std::find(blurTargets.begin(), blurTargets.end(), own[0].Texture("_InputTexB").id), blurTargets.end());
}

TEST(ChannelBlurExtractPaths, RgbaPathTakesOneChannelPerPassBetweenTwoTemporaries) {
    R8Override o(false);
    auto effect = MakeLoaded("4_133_5");
    SetInt(*effect, "_Mode", 1);
    SetRadii(*effect, {20, 30, 0, 40});
    const Image input = Patterns();
    const auto inputTex = MakeTexture(input);
    SetTexture(*effect, "_InputTex", inputTex);
    auto out = MakeTarget(64, 48);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*effect, out);
    const std::vector<RecordedDraw> own = rec.DrawsOf("ETEffect_4_133_5_channelblur");
    ASSERT_EQ(own.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(own[i].pass, i + 1);
    const auto* M = own[0].target.id;
    EXPECT_NE(M, out.get());
    EXPECT_EQ(own[0].target.format, GraphicsFormat::R8G8B8A8_UNorm);
    EXPECT_EQ(own[0].Texture("_InputTex").id, inputTex.get());
    EXPECT_EQ(own[1].Texture("_InputTex").id, M);
    EXPECT_EQ(own[1].target.id, out.get());
    EXPECT_EQ(own[2].Texture("_InputTex").id, out.get());
    EXPECT_EQ(own[2].target.id, M);
    EXPECT_EQ(own[3].Texture("_InputTex").id, M);
    EXPECT_EQ(own[3].target.id, out.get());
    // One blurred copy serves red, green and alpha; blue comes from the input itself.
    const auto* Q = own[0].Texture("_InputTexR").id;
    EXPECT_NE(Q, inputTex.get());
    EXPECT_EQ(own[1].Texture("_InputTexG").id, Q);
    EXPECT_EQ(own[2].Texture("_InputTexB").id, inputTex.get());
    EXPECT_EQ(own[3].Texture("_InputTexA").id, Q);
}

TEST(ChannelBlurExtractPaths, MaskedBlurWritesEachChannelStraightIntoTheOutput) {
    struct Case { int mode; const char* engine; int childMode; };
    const Case cases[] = {{0, "ETEffect_4_0_7_guassBlur", -1}, {1, "ETEffect_4_0_7_guassBlur", -1},
                          {2, "ETEffect_4_6_5_dualKawaseBlur", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        auto effect = MakeLoadedAs<ET::ETEffect_4_133_6_channelblur>("4_133_6");
        SetInt(*effect, "_Mode", c.mode);
        SetRadii(*effect, {20, 0, 30, 40});
        const auto inputTex = MakeTexture(Patterns());
        SetTexture(*effect, "_InputTex", inputTex);
        auto out = MakeTarget(64, 48);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*effect, out);
        EXPECT_TRUE(rec.DrawsOf("ETEffect_4_133_6_channelblur").empty());
        ASSERT_GE(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].target.id, out.get());
        // The draws into the output after the copy: one per blurred channel, masks 8, 2, 1.
        std::vector<int> masks;
        for (size_t i = 1; i < rec.size(); ++i) {
            if (rec[i].target.id == out.get()) {
                EXPECT_EQ(rec[i].shader, c.engine);
                masks.push_back(rec[i].Int("_ColorMask"));
                if (c.childMode >= 0) {
                    EXPECT_EQ(rec[i].Int("_Mode"), c.childMode);
                }
            }
        }
        EXPECT_EQ(masks, (std::vector<int>{8, 2, 1}));
        ASSERT_NE(effect->blurEffect, nullptr);
        EXPECT_EQ(effect->blurEffect->EffectName(), c.mode == 2 ? "4_6_5" : "4_0_8");
    }
}

// The dual Kawase child under a colour-write mask: only the masked channel of the target changes,
// and it becomes that channel of the full blur.
TEST(ChannelBlurExtractPaths, DualKawaseChildWritesOnlyTheMaskedChannel) {
    using F = ET::ETShaderFactory;
    const Image input = Patterns();
    const Image full = ChildBlur(input, 2, 60);
    const Image before = Flat(64, 48, {11, 22, 33, 44});
    for (int mask : {8, 4, 2, 1}) {
        SCOPED_TRACE("mask " + std::to_string(mask));
        const int ch = mask == 8 ? 0 : mask == 4 ? 1 : mask == 2 ? 2 : 3;
        auto child = MakeLoaded("4_6_5");
        SetInt(*child, "_Mode", 0);
        SetDouble(*child, "_Intensity", 60);
        SetTexture(*child, "_InputTex", MakeTexture(input));
        child->SetupIntegerValue(F::S_ColorMask, F::P_ColorMask, mask);
        auto out = TargetHolding(before);
        RenderInto(*child, out);
        const Image got = ReadBack(*out);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE("channel " + std::to_string(c));
            EXPECT_EQ(MaxChannelDifference(got, c == ch ? full : before, c), 0);
        }
    }
}

// The two extraction paths of 4_133_6, which its DoBlit does not take, give what those of 4_133_5 give.
TEST(ChannelBlurExtractPaths, VersionSixExtractionPathsMatchVersionFive) {
    const Image input = Disc();
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "RGBA");
        R8Override o(r8);
        auto five = MakeLoaded("4_133_5");
        SetInt(*five, "_Mode", 1);
        SetRadii(*five, {30, 0, 60, 20});
        const Image want = RenderRoot(*five, input);

        auto six = MakeLoadedAs<ET::ETEffect_4_133_6_channelblur>("4_133_6");
        SetInt(*six, "_Mode", 1);
        SetRadii(*six, {30, 0, 60, 20});
        RenderRoot(*six, input);  // applies the parameters and chooses the blur child
        // The end of a frame unbinds the inputs: bind the picture again, as a caller would.
        six->SetupUrlInputValue(ET::ETShaderFactory::S_InputTex, ET::ETShaderFactory::P_InputTex, MakeTexture(input), "");
        auto out = MakeTarget(input.w, input.h);
        const auto status = r8 ? six->DoBlit_R8(0, 0, out, 0) : six->DoBlit_RGBA(0, 0, out, 0);
        EXPECT_EQ(status, ET::ETRenderStatus::Rendered);
        EXPECT_EQ(six->HeldTemporaryCount(), 0u);
        EXPECT_EQ(MaxDifference(ReadBack(*out), want), 0);
    }
}

}  // namespace
}  // namespace channelblur_extract_test
