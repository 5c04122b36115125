// The charged edges 3_30_0 … 3_30_4: schemas, the glow-size adaptation to "_Ratio" (and that a
// render keeps it in locals), the working sizes, the canvas of the expanding versions, the
// values the children receive, and what every key draws on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat3_colour/3_30_saber/ETEffect_3_30_4_saber.h"
#include "effects/library/cat3_colour/3_30_saber/ETSaberShared.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace saber_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using Frames = ET::ETEffect_Ability_FPS_Struct;

constexpr std::array<const char*, 5> kKeys = {"3_30_0", "3_30_1", "3_30_2", "3_30_3", "3_30_4"};

// ---- schemas ----------------------------------------------------------------------------------

std::vector<ParamSpec> ClassicSchema() {
    const Style S = Style::Slider;
    return {
        {"_InputTexBottom", ETParamType::RetainInput, "null", "输入原图"},
        {"_OpacityBottom", ETParamType::Double, "0", "源透明度", S, 0, 1},
        {"_OpacityColor", ETParamType::Double, "1", "Core不透明度", S, 0, 1},
        {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "Core颜色"},
        {"_GlowColors", ETParamType::Color, "RGBA(0, 0.66, 1, 1)", "Glow颜色"},
        {"_Opacity", ETParamType::Double, "1", "Glow不透明度", S, 0, 1},
        {"_Strength", ETParamType::Double, "0", "发光强度", S, -5, 5},
        {"_Transition", ETParamType::Double, "1", "GlowSpread", S, 0.1, 2},
        {"_GammaCorrection", ETParamType::Double, "1.25", "Gamma", S, 0.01, 10},
        {"_Brightness", ETParamType::Double, "1", "亮度", S, 0, 5},
        {"_Saturation", ETParamType::Double, "1", "饱和度", S, 0, 2},
        {"_Size", ETParamType::Int, "0", "边缘宽度", S, -10, 10},
        {"_Distance", ETParamType::Int, "0", "边缘距离", S, -10, 100},
        {"_Iterations", ETParamType::Int, "1", "边缘迭代", S, 1, 10},
        {"_Radius", ETParamType::Double, "2", "GlowBias", S, 1, 5},
        {"_Premultiplied", ETParamType::Double, "1.1", "GlowIntensityMultiplier", S, 0, 2},
        {"_Ratio", ETParamType::Double, "1", "GlowSizeMultiplier", S, 0, 10},
        {"_Pregamma", ETParamType::Double, "1", "GlowPreGamma", S, 0.1, 5},
        {"_InputTex", ETParamType::RetainInput, "null", "输入/模糊0"},
        {"_Iterations0", ETParamType::Int, "4", "迭代0", S, 1, 10},
        {"_RadiusA", ETParamType::Double, "1.74", "半径0", S, 0, 8},
        {"_Intensity", ETParamType::Double, "0.53", "intensity", S, -10, 1},
        {"_InputTex1", ETParamType::RetainInput, "null", "模糊1"},
        {"_Iterations1", ETParamType::Int, "3", "迭代1", S, 1, 10},
        {"_RadiusB", ETParamType::Double, "1.58", "半径1", S, 0, 8},
        {"_Intensity1", ETParamType::Double, "0.03", "intensity1", S, -10, 1},
        {"_InputTex2", ETParamType::RetainInput, "null", "模糊2"},
        {"_Iterations2", ETParamType::Int, "1", "迭代2", S, 1, 10},
        {"_RadiusC", ETParamType::Double, "0.12", "半径2", S, 0, 8},
        {"_Intensity2", ETParamType::Double, "-1.14", "intensity2", S, -10, 1},
        {"_InputTexGlow", ETParamType::RetainInput, "null", "模糊3"},
        {"_Iterations3", ETParamType::Int, "1", "迭代3", S, 1, 10},
        {"_RadiusD", ETParamType::Double, "2.78", "半径3", S, 0, 8},
        {"_Intensity3", ETParamType::Double, "1", "intensity3", S, -10, 1},
        {"_InputTex3", ETParamType::RetainInput, "null", "noiseCore"},
        {"_Amount", ETParamType::Double, "0.042", "扭曲强度", S, -0.2, 0.2},
        {"_Invert", ETParamType::Int, "0", "C反转"},
        {"_Contrast1", ETParamType::Double, "1", "C对比度", S, 0, 4},
        {"_Brightness1", ETParamType::Double, "0", "C亮度", S, -1, 1},
        {"_Rotation1", ETParamType::Double, "0", "C旋转", S, 0, 360},
        {"_Scale1", ETParamType::Double, "0.45", "C缩放", S, 0, 6},
        {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "C锚点"},
        {"_X1", ETParamType::Double, "5", "C复杂度", S, 1, 10},
        {"_Y1", ETParamType::Double, "0", "C演化", S, 0, 720},
        {"_InputTex4", ETParamType::RetainInput, "null", "noiseGlow"},
        {"_Amount1", ETParamType::Double, "0.042", "扭曲强度", S, -0.2, 0.2},
        {"_Type", ETParamType::Int, "0", "G反转"},
        {"_Contrast2", ETParamType::Double, "1", "G对比度", S, 0, 4},
        {"_Brightness2", ETParamType::Double, "0", "G亮度", S, -1, 1},
        {"_Rotation2", ETParamType::Double, "0", "G旋转", S, 0, 360},
        {"_Scale2", ETParamType::Double, "0.45", "G缩放", S, 0, 6},
        {"_AnchorNext", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "G锚点"},
        {"_X2", ETParamType::Double, "5", "G复杂度", S, 1, 10},
        {"_Y2", ETParamType::Double, "0", "G演化", S, 0, 720},
    };
}

// The classic schema without the slots only the render binds (3_30_3).
std::vector<ParamSpec> LeanSchema() {
    const std::set<std::string> slots = {"_InputTexBottom", "_InputTex1", "_InputTex2", "_InputTexGlow", "_InputTex3", "_InputTex4"};
    std::vector<ParamSpec> out;
    for (const ParamSpec& p : ClassicSchema())
        if (!slots.count(p.key)) out.push_back(p);
    return out;
}

// 3_30_4: the input and the noise picture first, real "_Size" and "_Distance", "_Evolution" and
// "_Phase" in place of "_Y1" and "_Y2", "_Speed" last.
std::vector<ParamSpec> ReworkedSchema() {
    std::vector<ParamSpec> out = {{"_InputTex", ETParamType::RetainInput, "null", "输入/模糊0"},
                                  {"_InputTex1", ETParamType::UrlInput, "null", "ET_Noise_S4d.png"}};
    for (ParamSpec p : LeanSchema()) {
        const std::string k = p.key;
        if (k == "_InputTex") continue;
        if (k == "_Size") p = {"_Size", ETParamType::Double, "0", "边缘宽度", Style::Slider, -10, 10};
        if (k == "_Distance") p = {"_Distance", ETParamType::Double, "0", "边缘距离", Style::Slider, -20, 20};
        if (k == "_Y1") p = {"_Evolution", ETParamType::Double, "0", "C相位", Style::Slider, 0, 720};
        if (k == "_Y2") p = {"_Phase", ETParamType::Double, "0", "G相位", Style::Slider, 0, 720};
        out.push_back(p);
    }
    out.push_back({"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 10});
    return out;
}

class SaberSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SaberSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Keys, SaberSchema,
    ::testing::Values(
        KeySpec{"3_30_0", &ET::ETEffect_3_30_0_saber::GetEffectDescription, "<3_30_0>[带电边缘]", 20220706, ClassicSchema()},
        KeySpec{"3_30_1", &ET::ETEffect_3_30_1_saber::GetEffectDescription, "<3_30_1>[带电边缘]", 20220817, ClassicSchema()},
        KeySpec{"3_30_2", &ET::ETEffect_3_30_2_saber::GetEffectDescription, "<3_30_2>[带电边缘][适配多特效(撑大)]", 20221103,
                ClassicSchema()},
        KeySpec{"3_30_3", &ET::ETEffect_3_30_3_saber::GetEffectDescription, "<3_30_3>[带电边缘][内存优化]", 20230215,
                LeanSchema()},
        KeySpec{"3_30_4", &ET::ETEffect_3_30_4_saber::GetEffectDescription, "<3_30_4>[带电边缘][内存优化][参数修改]",
                20230415, ReworkedSchema()}),
    KeySpecName);

// ---- glow-size adaptation ------------------------------------------------------------------------

struct GlowCase {
    double ratio;
    std::array<double, 4> radius;  // from the default radii 1.74, 1.58, 0.12, 2.78 (D at 0.3 of r D)
    std::array<int, 4> count;      // from the default counts 4, 3, 1, 1
};

const GlowCase kGlowCases[] = {
    {1.0, {1.74, 1.58, 0.12, 0.834}, {4, 3, 1, 1}},
    {0.5, {0.87, 0.79, 0.06, 0.417}, {2, 2, 1, 1}},
    {0.0, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {2.0, {3.48, 3.16, 0.24, 1.668}, {4, 3, 1, 1}},
};

TEST(Saber, GlowRadiiAndCountsFollowTheSizeMultiplierInBothPrecisions) {
    for (const GlowCase& c : kGlowCases) {
        SCOPED_TRACE(c.ratio);
        const ET::saber::GlowBlurs d = ET::saber::AdaptGlow(c.ratio, {{1.74, 1.58, 0.12, 2.78}, {4, 3, 1, 1}});
        const ET::saber::GlowBlurs s =
            ET::saber::AdaptGlowSingle(static_cast<float>(c.ratio), {1.74f, 1.58f, 0.12f, 2.78f}, {4, 3, 1, 1});
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(d.radius[i], c.radius[i], 1e-12) << i;
            EXPECT_NEAR(s.radius[i], c.radius[i], 1e-6) << i;
            EXPECT_EQ(d.count[i], c.count[i]) << i;
            EXPECT_EQ(s.count[i], c.count[i]) << i;
        }
    }
}

std::shared_ptr<orvik::gpu::Texture2D> Feed(ET::ETEffect& e, const std::string& key, const Image& input);

// A blur child standing in for the dual Kawase blur: records the size and count of every draw.
struct BlurCall {
    double size;
    int iterations;
};
class BlurRecorder final : public ET::ETEffect {
public:
    explicit BlurRecorder(std::shared_ptr<std::vector<BlurCall>> log) : ET::ETEffect("Test/Solid"), log_(std::move(log)) {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    void SetupDoubleValue(const std::string& key, std::int32_t id, double v) override {
        if (key == "_BlurSize") size_ = v;
        ETEffect::SetupDoubleValue(key, id, v);
    }
    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t v) override {
        if (key == "_Iterations") iterations_ = v;
        ETEffect::SetupIntegerValue(key, id, v);
    }
    ET::ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t, const ExtProducer&) override {
        log_->push_back({size_, iterations_});
        return ET::ETRenderStatus::Rendered;
    }

private:
    std::shared_ptr<std::vector<BlurCall>> log_;
    double size_ = -1;
    int iterations_ = -1;
};

Image Disc(int size, int radius) {
    return MakeImage(size, size, [=](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
        const int v = dx * dx + dy * dy <= radius * radius ? 255 : 0;
        return {v, v, v, 255};
    });
}

// A classic version rendered by a host at "_Ratio" 0.5, then drawn twice more as a parent draws
// it (input bound, no parameters applied): every draw hands the blur child the first blur
// ("_Radius" 2, 1 pass) and the four adapted glow blurs. Adapting in the fields instead halved
// the radii again at every later draw.
class SaberClassicRatio : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};
TEST_P(SaberClassicRatio, HalfSizeMultiplierGivesTheHalvedGlowBlursAtEveryDraw) {
    const auto [key, blurKey] = GetParam();
    auto log = std::make_shared<std::vector<BlurCall>>();
    ET::ETEffectFactory::ScopedTestRegistration standIn(blurKey, [log] { return ET::ETEffect::New<BlurRecorder>(log); });
    auto effect = MakeLoaded(key);
    SetDouble(*effect, "_Ratio", 0.5);
    const auto input = Feed(*effect, key, Disc(32, 8));
    auto out = MakeTarget(32, 32);
    RenderInto(*effect, out);
    for (int i = 0; i < 2; ++i) {
        effect->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, input, "");
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    }
    const std::vector<BlurCall> want = {{2, 1}, {0.87, 2}, {0.79, 2}, {0.06, 1}, {0.417, 1}};
    ASSERT_EQ(log->size(), 3 * want.size());
    for (size_t i = 0; i < log->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR((*log)[i].size, want[i % want.size()].size, 1e-12);
        EXPECT_EQ((*log)[i].iterations, want[i % want.size()].iterations);
    }
}
INSTANTIATE_TEST_SUITE_P(Keys, SaberClassicRatio,
                         ::testing::Values(std::pair{"3_30_0", "4_6_2"}, std::pair{"3_30_1", "4_6_2"},
                                           std::pair{"3_30_2", "4_6_2"}, std::pair{"3_30_3", "4_6_4"}));

// 3_30_4 at "_Ratio" 0.5 runs its blur child (4_6_7, which takes the counts as given for these
// radii) with 1 pass for the first blur and 2, 2, 1, 1 for the glow blurs: the down passes of each
// run of the child's draws.
TEST(Saber, ReworkedVersionRunsTheHalvedGlowCounts) {
    auto effect = MakeLoaded("3_30_4");
    Feed(*effect, "3_30_4", Disc(48, 12));
    SetDouble(*effect, "_Ratio", 0.5);
    auto out = MakeTarget(48, 48);
    DrawRecorder rec;
    RenderInto(*effect, out);
    std::vector<int> downPasses;
    bool up = true;
    for (const auto& d : rec.Draws()) {
        if (d.shader != "ETEffect_4_6_7_dualKawaseBlur") {
            up = true;
            continue;
        }
        const bool down = d.pass == 0 || d.pass == 2;
        if (down && up) downPasses.push_back(0);
        if (down) ++downPasses.back();
        up = !down;
    }
    EXPECT_EQ(downPasses, (std::vector<int>{1, 2, 2, 1, 1}));
}

// The picture of the same: a host's render at "_Ratio" 0.5 and two more draws as a parent makes them
// are one picture, and it is not the picture of "_Ratio" 0.25 (what a second adaptation of the
// adapted radii would have drawn).
TEST(Saber, FirstVersionDrawnAgainWithoutNewParametersGivesTheSamePicture) {
    const Image disc = BrightDisc();
    const auto render = [&](double ratio, int draws) {
        auto effect = MakeLoaded("3_30_0");
        SetDouble(*effect, "_Ratio", ratio);
        SetDouble(*effect, "_OpacityBottom", 1.0);
        const auto input = Feed(*effect, "3_30_0", disc);
        auto out = MakeTarget(disc.w, disc.h);
        RenderInto(*effect, out);
        std::vector<Image> pictures = {ReadBack(*out)};
        for (int i = 1; i < draws; ++i) {
            effect->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, input, "");
            EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
            pictures.push_back(ReadBack(*out));
        }
        return pictures;
    };
    const std::vector<Image> half = render(0.5, 3);
    EXPECT_TRUE(half[1] == half[0]);
    EXPECT_TRUE(half[2] == half[0]);
    const Image quarter = render(0.25, 1)[0];
    EXPECT_GT(MaxDifference(quarter, half[0]), 8);
}

// ---- working sizes and canvas ------------------------------------------------------------------

TEST(Saber, WorkingSizesOfTheLeanAndTheReworkedVersions) {
    struct Halved {
        int w, h, ww, wh;
    };
    for (const Halved c : {Halved{480, 270, 480, 270}, Halved{481, 270, 240, 135}, Halved{1920, 1080, 960, 540}}) {
        const orvik::Vector2Int got = ET::saber::HalvedWorkingSize(c.w, c.h);
        EXPECT_EQ(got.x, c.ww) << c.w;
        EXPECT_EQ(got.y, c.wh) << c.w;
    }
    struct Smooth {
        int w, h;
        double s;
        int ww, wh;
    };
    // 1920 x 1080: k held to 0.5, s = 2/3; 640 x 360: k = 0.75, s = 5/6; 1280 x 720 (the smaller of
    // a 1920 x 1080 input and a 1280 x 720 output): k = 0.375 held to 0.5; 480 x 270: s = 1.
    for (const Smooth c : {Smooth{1920, 1080, 2.0 / 3.0, 1280, 720}, Smooth{640, 360, 5.0 / 6.0, 533, 300},
                           Smooth{1280, 720, 2.0 / 3.0, 853, 480}, Smooth{480, 270, 1.0, 480, 270}}) {
        const ET::saber::SmoothWorkingSize got = ET::saber::SmoothWorking(c.w, c.h);
        EXPECT_NEAR(got.scale, c.s, 1e-12) << c.w;
        EXPECT_EQ(got.size.x, c.ww) << c.w;
        EXPECT_EQ(got.size.y, c.wh) << c.w;
    }
}

// Where the versions draw their own passes: 3_30_0 at the input's size in colour, 3_30_3 at the
// output's size, halved above 480 pixels, single-channel, 3_30_4 at its smooth working size of the
// smaller of input and output; the last pass into the output.
TEST(Saber, OwnPassesDrawAtTheWorkingSizeOfTheVersion) {
    struct Case {
        const char* key;
        int inW, inH, outW, outH, workW, workH;
        orvik::gpu::GraphicsFormat format;
        std::vector<int> passes;
    };
    using G = orvik::gpu::GraphicsFormat;
    const Case cases[] = {
        {"3_30_0", 40, 24, 20, 12, 40, 24, G::R8G8B8A8_UNorm, {0, 1}},
        {"3_30_3", 481, 270, 481, 270, 240, 135, G::R8_UNorm, {2, 0, 1}},
        {"3_30_3", 480, 270, 480, 270, 480, 270, G::R8_UNorm, {2, 0, 1}},
        // 3_30_4 from the smaller of input and output: 1280 x 720 at s = 2/3.
        {"3_30_4", 1920, 1080, 1280, 720, 853, 480, COMTextureHelper::SupportsR8Texture() ? G::R8_UNorm : G::R8G8B8A8_UNorm,
         {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.outW));
        auto effect = MakeLoaded(c.key);
        Feed(*effect, c.key, MakeImage(c.inW, c.inH, [](int x, int) -> std::array<int, 4> {
                 const int v = x % 16 < 8 ? 255 : 0;  // white and black stripes
                 return {v, v, v, 255};
             }));
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*effect, out);
        std::vector<int> passes;
        for (const auto& d : rec.DrawsOf(std::string("ETEffect_") + c.key + "_saber")) {
            passes.push_back(d.pass);
            const bool last = d.pass == 1;
            EXPECT_EQ(d.target.width, last ? c.outW : c.workW) << d.pass;
            EXPECT_EQ(d.target.height, last ? c.outH : c.workH) << d.pass;
            if (!last) {
                EXPECT_EQ(d.target.format, c.format) << d.pass;
            }
        }
        EXPECT_EQ(passes, c.passes);
    }
}

// 3_30_1 hands its composite the output's width / height; 3_30_0 leaves the shader's 1.
TEST(Saber, SecondVersionComposesWithTheOutputsAspectRatio) {
    for (const auto& [key, want] : {std::pair{"3_30_1", 40.0f / 24.0f}, std::pair{"3_30_0", 1.0f}}) {
        auto effect = MakeLoaded(key);
        Feed(*effect, key, Disc(40, 8));
        auto out = MakeTarget(40, 24);
        DrawRecorder rec;
        RenderInto(*effect, out);
        const auto own = rec.DrawsOf(std::string("ETEffect_") + key + "_saber");
        ASSERT_EQ(own.size(), 2u) << key;
        EXPECT_FLOAT_EQ(own[1].Float("_RatioWtoH"), want) << key;
    }
}

TEST(Saber, ExpandingVersionsGrowTheirBaseSizeWithTheFirstGlowCount) {
    struct Case {
        const char* key;
        int iterations0;
        orvik::Vector2Int ori, priv, want;
    };
    const Case cases[] = {
        {"3_30_2", 1, {1080, 1920}, {500, 500}, {1350, 2400}}, {"3_30_3", 1, {1080, 1920}, {500, 500}, {1350, 2400}},
        {"3_30_4", 1, {500, 500}, {1080, 1920}, {1350, 2400}}, {"3_30_2", 4, {1080, 1920}, {500, 500}, {2160, 3840}},
        {"3_30_3", 4, {101, 33}, {500, 500}, {202, 66}},       {"3_30_4", 4, {500, 500}, {101, 33}, {202, 66}},
        {"3_30_4", 3, {500, 500}, {101, 33}, {177, 58}},  // 175 / 100 of 101 x 33 rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.iterations0));
        auto effect = MakeLoaded(c.key);
        SetInt(*effect, "_Iterations0", c.iterations0);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        ASSERT_NE(expanding, nullptr);
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = c.ori;
        size.renderSize = size.expandedSize = {7, 7};
        size.privExpandedSize = c.priv;
        const orvik::Vector2Int got = expanding->Expand(0, size);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
    for (const char* key : {"3_30_0", "3_30_1"}) {
        auto effect = MakeLoaded(key);
        EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get()), nullptr) << key;
    }
}

// ---- frames of the reworked version -------------------------------------------------------------

// A clip of `total` frames at 30 fps at frame `frame` whose "_Speed" is `speed` on every frame.
void SetClipFrame(ET::ETEffect& e, std::int64_t frame, std::int64_t total, double speed) {
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = ctx.RFI = frame;
    ctx.TotalFrame = ctx.ClipEndIndex = total;
    ctx.GetAllKeyFramesByParam = [speed, total](const ET::ETEffect&, const std::string& key) {
        Frames::KeyFrameMap m;
        if (key == "_Speed")
            for (std::int64_t i = 0; i < total; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(speed);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// A grey hashed noise picture standing in for "ET_Noise_S4d.png".
Image NoisePicture() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        v ^= v >> 13;
        v *= 0x5bd1e995u;
        v ^= v >> 15;
        const int g = static_cast<int>(v & 255u);
        return {g, g, g, 255};
    });
}

// Gives a key what a host gives it for one frame: the input in every retained-input slot (as an
// effect-package layer fills them) and, for 3_30_4, the noise picture and a clip context.
std::shared_ptr<orvik::gpu::Texture2D> Feed(ET::ETEffect& e, const std::string& key, const Image& input) {
    const auto texture = MakeTexture(input);
    for (const auto& p : e.OrgParameters())
        if (p->paramType == ETParamType::RetainInput) SetTexture(e, p->paramKey, texture);
    if (key == "3_30_4") {
        SetTexture(e, "_InputTex1", MakeTexture(NoisePicture()));
        SetClipFrame(e, 3, 10, 0.5);
    }
    return texture;
}

// 1_7_5 reaches k s i (i + 1) / 2 pixels to each side over its i iterations of step s with kernel
// radius k, which is k r n (n + 1) / 480 x W / 2 for intensity r, n nominal iterations and W the
// longer side: so r = s i (i + 1) 480 / (n (n + 1) W) from the first step of a run of its draws.
double DilateIntensityOf(const std::vector<orvik::gpu::RecordedDraw>& run) {
    const auto& first = run.front();
    const double s = first.Float("_Intensity");
    const double i = static_cast<double>(run.size()) / 2.0;
    const double n = first.Int("_Iterations");
    const double W = std::max(first.target.width, first.target.height);
    return s * i * (i + 1) * 480.0 / (n * (n + 1) * W);
}

TEST(Saber, ReworkedVersionWorksAtTwoThirdsOfFullHdWithTheScaledDilations) {
    const Image input = MakeImage(1920, 1080, [](int x, int y) -> std::array<int, 4> {
        const double dx = x - 960.0, dy = y - 540.0;
        const int v = dx * dx + dy * dy <= 300.0 * 300.0 ? 255 : 0;
        return {v, v, v, 255};
    });
    auto effect = MakeLoaded("3_30_4");
    Feed(*effect, "3_30_4", input);
    SetDouble(*effect, "_Distance", 8);
    SetDouble(*effect, "_Size", 6);
    auto out = MakeTarget(1920, 1080);
    DrawRecorder rec;
    RenderInto(*effect, out);

    const std::string own = "ETEffect_3_30_4_saber", dilate = "ETEffect_1_7_5_dilateErode";
    std::vector<int> ownPasses;
    std::vector<std::vector<orvik::gpu::RecordedDraw>> dilateRuns;
    bool inRun = false;
    for (const auto& d : rec.Draws()) {
        if (d.shader == own) {
            ownPasses.push_back(d.pass);
            const bool last = d.pass == 1;
            EXPECT_EQ(d.target.width, last ? 1920 : 1280) << "pass " << d.pass;
            EXPECT_EQ(d.target.height, last ? 1080 : 720) << "pass " << d.pass;
        }
        if (d.shader == dilate) {
            if (!inRun) dilateRuns.emplace_back();
            dilateRuns.back().push_back(d);
            EXPECT_EQ(d.target.width, 1280);
            EXPECT_EQ(d.target.height, 720);
            EXPECT_EQ(d.Int("_Radius"), 2);
        }
        inRun = d.shader == dilate;
    }
    EXPECT_EQ(ownPasses, (std::vector<int>{2, 0, 1}));
    ASSERT_EQ(dilateRuns.size(), 2u);
    EXPECT_EQ(dilateRuns[0].front().Int("_Iterations"), 1);
    EXPECT_EQ(dilateRuns[1].front().Int("_Iterations"), 2);
    EXPECT_NEAR(DilateIntensityOf(dilateRuns[0]), 3.0, 1e-5);   // 8 / (2/3 x 4)
    EXPECT_NEAR(DilateIntensityOf(dilateRuns[1]), 0.75, 1e-5);  // 6 / (2/3 x 12)
}

// The noise child is made by key: the core noise gets "_Evolution" and the glow noise "_Phase"
// on top of the speed summed over frames 0 … n at 30 fps (frame n included), from the keyframed
// "_Speed" or from the tables a parent hands over. Read from the evolution every draw of the
// noise child's lattice pass starts a run with.
std::vector<float> NoiseEvolutions(const DrawRecorder& rec) {
    std::vector<float> out;
    for (const auto& d : rec.Draws())
        if (d.shader == "ETEffect_6_6_2_fractalNoiseTurbulence" && (d.pass == 0 || d.pass == 1)) out.push_back(d.Float("_Evolution"));
    return out;
}

TEST(Saber, ReworkedNoisesMoveWithTheSpeedFromTheirPhases) {
    const Image disc = Disc(32, 8);
    {
        SCOPED_TRACE("keyframed _Speed 0.6");
        auto effect = MakeLoaded("3_30_4");
        Feed(*effect, "3_30_4", disc);
        SetClipFrame(*effect, 4, 10, 0.6);
        SetDouble(*effect, "_Evolution", 10);
        SetDouble(*effect, "_Phase", 20);
        auto out = MakeTarget(disc.w, disc.h);
        DrawRecorder rec;
        RenderInto(*effect, out);
        const std::vector<float> got = NoiseEvolutions(rec);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], 10.0 + 0.6 * 5 / 30.0, 1e-5);
        EXPECT_NEAR(got[1], 20.0 + 0.6 * 5 / 30.0, 1e-5);
    }
    {
        SCOPED_TRACE("tables 0.3 and 0.9 from a parent");
        auto effect = MakeLoadedAs<ET::ETEffect_3_30_4_saber>("3_30_4");
        SetClipFrame(*effect, 4, 10, 5.0);  // the keyframes the tables replace
        ET::ETEffect_3_30_4_saber::SpeedTable core, glow;
        for (std::int64_t i = 0; i < 10; ++i) {
            core[i] = 0.3;
            glow[i] = 0.9;
        }
        const orvik::Color white{1, 1, 1, 1}, blue{0, 0.66f, 1, 1};
        const orvik::Vector4 centre{0.5f, 0.5f, 0, 0};
        effect->SetupParams(MakeTexture(disc), MakeTexture(NoisePicture()), white, 1, 1, blue, 1, 0, 1, 1.25, 1, 1, 0, 0, 2, 1, 1.1,
                            1, 1, 4, 1.74, 0.53, 3, 1.58, 0.03, 1, 0.12, -1.14, 1, 2.78, 1, 0.042, 0, 1, 0, 0, 0.45, centre,
                            5, 10, core, 0.042, 0, 1, 0, 0, 0.45, centre, 5, 20, glow);
        auto out = MakeTarget(disc.w, disc.h);
        DrawRecorder rec;
        EXPECT_EQ(effect->DoBlit(4, 4, out, 0), ET::ETRenderStatus::Rendered);
        const std::vector<float> got = NoiseEvolutions(rec);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], 10.0 + 0.3 * 5 / 30.0, 1e-5);
        EXPECT_NEAR(got[1], 20.0 + 0.9 * 5 / 30.0, 1e-5);
    }
}

// ---- pictures ----------------------------------------------------------------------------------

class SaberPictures : public ::testing::TestWithParam<const char*> {};

// With the source shown, a dark picture has no edge: the output is the picture.
TEST_P(SaberPictures, DarkPictureStaysAsItIs) {
    const std::string key = GetParam();
    auto effect = MakeLoaded(key);
    const Image dark = DarkFixture();
    Feed(*effect, key, dark);
    SetDouble(*effect, "_OpacityBottom", 1.0);
    auto out = MakeTarget(dark.w, dark.h);
    RenderInto(*effect, out);
    EXPECT_LE(MaxDifference(ReadBack(*out), dark), 1);
}

// Without the source the dark picture leaves nothing but transparent black.
TEST_P(SaberPictures, DarkPictureAloneGivesNothing) {
    const std::string key = GetParam();
    auto effect = MakeLoaded(key);
    const Image dark = DarkFixture();
    Feed(*effect, key, dark);
    auto out = MakeTarget(dark.w, dark.h);
    RenderInto(*effect, out);
    EXPECT_LE(MaxDifference(ReadBack(*out), Flat(dark.w, dark.h, {0, 0, 0, 0})), 1);
}

// A bright disc gets the charged edge: white inside, lit (the blue-green glow) next to its rim,
// less further out.
TEST_P(SaberPictures, BrightDiscGetsLightAroundIt) {
    const std::string key = GetParam();
    auto effect = MakeLoaded(key);
    const Image disc = BrightDisc();
    Feed(*effect, key, disc);
    SetDouble(*effect, "_OpacityBottom", 1.0);
    auto out = MakeTarget(disc.w, disc.h);
    RenderInto(*effect, out);
    const Image got = ReadBack(*out);
    ExpectHaloAroundDisc(got);
}

// The core is a line along the rim, not a fill: with neither the source nor the glow shown, the
// disc's middle and the black far off stay empty while the rim carries the white core.
TEST_P(SaberPictures, CoreIsALineAlongTheRim) {
    const std::string key = GetParam();
    auto effect = MakeLoaded(key);
    const Image disc = BrightDisc();
    Feed(*effect, key, disc);
    SetDouble(*effect, "_Opacity", 0.0);
    auto out = MakeTarget(disc.w, disc.h);
    RenderInto(*effect, out);
    const Image got = ReadBack(*out);
    const int c = kDiscSize / 2;
    EXPECT_LE(got.at(c, c, 3), 8) << "core inside the disc";
    EXPECT_LE(got.at(c + kDiscRadius + 30, c, 3), 8) << "core far outside the disc";
    int rim = 0;
    for (int x = c + kDiscRadius - 8; x <= c + kDiscRadius + 8; ++x) rim = std::max(rim, static_cast<int>(got.at(x, c, 3)));
    EXPECT_GE(rim, 200) << "no core on the rim";
}

TEST_P(SaberPictures, RenderWithoutAnInputFails) {
    const std::string key = GetParam();
    auto effect = MakeLoaded(key);
    if (key == "3_30_4") SetClipFrame(*effect, 0, 1, 0);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    try {
        effect->DoBlit(0, 0, out, 0);
        ADD_FAILURE() << "rendered without an input";
    } catch (const ET::ETAssertError& err) {
        EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "效果 key=" + key + " 没有输入纹理 _InputTex");
    }
    EXPECT_EQ(rec.size(), 0u);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaberPictures, ::testing::ValuesIn(kKeys));

}  // namespace
}  // namespace saber_test
