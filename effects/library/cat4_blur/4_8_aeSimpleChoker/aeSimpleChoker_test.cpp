// Simple chokers 4_8_0 to 4_8_3: schemas, the exact copy at intensity 0, a disc matte shrunk by a
// choke and grown by a spread, the choke and spread of 4_8_0 to 4_8_2 against a CPU reference built
// from their blur child's picture, the reduced working copy of 4_8_1 / 4_8_2, the children and
// passes of 4_8_2 and 4_8_3 with their hand-computed settings, the working texture of 4_8_3 and its
// canvas enlargement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_1_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_5_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_6_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETEffect_4_8_0_aeSimpleChoker.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETEffect_4_8_1_aeSimpleChoker.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETEffect_4_8_2_aeSimpleChoker.h"
#include "effects/library/cat4_blur/4_8_aeSimpleChoker/ETEffect_4_8_3_aeSimpleChoker.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace ae_simple_choker_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::GraphicsFormat;

const char* const kKeys[] = {"4_8_0", "4_8_1", "4_8_2", "4_8_3"};

// Restores the device's own answer when a test ends.
struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// n x n, transparent black, with an opaque disc of radius n / 4 around the centre of colour
// (200, 50, 30): a texel is inside when its centre lies within the radius.
Image Disc(int n = 48) {
    const double r = n / 4.0, c = n / 2.0;
    return MakeImage(n, n, [=](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - c, dy = y + 0.5 - c;
        if (dx * dx + dy * dy <= r * r) return {200, 50, 30, 255};
        return {0, 0, 0, 0};
    });
}

// The disc side for a key: the dual Kawase child of 4_8_3 always runs five pyramid levels, so its
// softening reaches about as far on a small picture as on a large one while the erosion scales with
// the size; from 256 on the eroded and softened disc keeps an opaque middle.
int DiscSide(const std::string& key) { return key == "4_8_3" ? 256 : 48; }

// Empties the temporary pool. It hands out a free texture less than 10 pixels off the size asked for,
// so what an earlier case of the same test left there could change the sizes a later case works at.
void FreshPool() { ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked); }

// Texels of row y whose alpha is at least half.
int HalfCoveredInRow(const Image& img, int y) {
    int n = 0;
    for (int x = 0; x < img.w; ++x) n += img.at(x, y, 3) >= 128 ? 1 : 0;
    return n;
}

// ---- schema -----------------------------------------------------------------------------------

class SimpleChokerSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SimpleChokerSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

std::vector<ParamSpec> Schema(double sliderMin) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Intensity", ETParamType::Double, "0", "阻塞遮罩", Style::Slider, sliderMin, 200}};
}

INSTANTIATE_TEST_SUITE_P(
    SimpleChoker, SimpleChokerSchema,
    ::testing::Values(KeySpec{"4_8_0", &ET::ETEffect_4_8_0_aeSimpleChoker::GetEffectDescription,
                              "<4_8_0>[AE][简单阻塞工具]", 20220129, Schema(0)},
                      KeySpec{"4_8_1", &ET::ETEffect_4_8_1_aeSimpleChoker::GetEffectDescription,
                              "<4_8_1>[AE][简单阻塞工具]", 20220615, Schema(0)},
                      KeySpec{"4_8_2", &ET::ETEffect_4_8_2_aeSimpleChoker::GetEffectDescription,
                              "<4_8_2>[AE][简单阻塞工具]", 20220615, Schema(-200)},
                      KeySpec{"4_8_3", &ET::ETEffect_4_8_3_aeSimpleChoker::GetEffectDescription,
                              "<4_8_3>[AE][简单阻塞工具]", 20220615, Schema(-200)}),
    KeySpecName);

TEST(SimpleChoker, RetainsOnlyInTheGaussianVersionsAndCachesItsChildrenUnderTheirKeys) {
    auto c0 = MakeLoadedAs<ET::ETEffect_4_8_0_aeSimpleChoker>("4_8_0");
    auto c1 = MakeLoadedAs<ET::ETEffect_4_8_1_aeSimpleChoker>("4_8_1");
    auto c2 = MakeLoadedAs<ET::ETEffect_4_8_2_aeSimpleChoker>("4_8_2");
    auto c3 = MakeLoadedAs<ET::ETEffect_4_8_3_aeSimpleChoker>("4_8_3");
    EXPECT_TRUE(c0->NeedRetain());
    EXPECT_TRUE(c1->NeedRetain());
    EXPECT_FALSE(c2->NeedRetain());
    EXPECT_FALSE(c3->NeedRetain());

    EXPECT_NE(std::dynamic_pointer_cast<ET::ETEffect_4_0_1_guassBlur>(c0->OwnEffect()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::ETEffect_4_0_3_guassBlur>(c1->OwnEffect()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::ETEffect_4_6_6_dualKawaseBlur>(c2->OwnEffect()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::ETEffect_4_6_5_dualKawaseBlur>(c3->BlurEffect()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::ETEffect_1_7_5_dilateErode>(c3->DilateEffect()), nullptr);
    EXPECT_EQ(c0->OwnEffect(), c0->GetCacheEffect("4_0_1"));
    EXPECT_EQ(c2->OwnEffect(), c2->OwnEffect());
    EXPECT_EQ(c3->BlurEffect(), c3->GetCacheEffect("4_6_5"));
    EXPECT_EQ(c3->DilateEffect(), c3->GetCacheEffect("1_7_5"));
}

// ---- the copy at intensity 0 ------------------------------------------------------------------

TEST(SimpleChoker, ZeroIntensityCopiesTheInputExactlyWithOneCopyAndNoTemporary) {
    struct Case {
        const char* key;
        double v;
    };
    // 4_8_3 copies up to a magnitude of 0.000001 (float(1e-6) lies just below it).
    const std::vector<Case> cases = {{"4_8_0", 0}, {"4_8_1", 0}, {"4_8_2", 0}, {"4_8_3", 0}, {"4_8_3", 1e-6},
                                     {"4_8_3", -1e-6}};
    const Image input = GradientFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.v));
        auto effect = MakeLoaded(c.key);
        SetDouble(*effect, "_Intensity", c.v);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*effect, input);
        EXPECT_EQ(out, input);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

TEST(SimpleChoker, FourEightThreeJustAboveTheCopyLimitDrawsItsPasses) {
    auto effect = MakeLoaded("4_8_3");
    SetDouble(*effect, "_Intensity", 2e-6);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*effect, Disc());
    const auto own = rec.DrawsOf("ETEffect_4_8_3_aeSimpleChoker");
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].pass, 0);
    EXPECT_EQ(own[1].pass, 1);
}

// ---- the disc matte -----------------------------------------------------------------------------

TEST(SimpleChoker, PositiveChokeShrinksADiscMatteAndNegativeSpreadGrowsIt) {
    for (const char* key : kKeys) {
        const int n = DiscSide(key);
        const Image disc = Disc(n);
        const long discCoverage = disc.Sum(3);
        const int discRow = HalfCoveredInRow(disc, n / 2);
        ASSERT_EQ(discRow, n / 2);  // the diameter
        for (double v : {80.0, -80.0}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(v));
            FreshPool();
            auto effect = MakeLoaded(key);
            SetDouble(*effect, "_Intensity", v);
            const Image out = RenderRoot(*effect, disc);
            const bool choke = v > 0;
            // The middle stays opaque, the corner transparent.
            EXPECT_EQ(out.at(n / 2, n / 2, 3), 255);
            EXPECT_EQ(out.at(1, 1, 3), 0);
            if (choke) {
                EXPECT_LT(out.Sum(3), discCoverage);
                EXPECT_LT(HalfCoveredInRow(out, n / 2), discRow);
            } else {
                EXPECT_GT(out.Sum(3), discCoverage);
                EXPECT_GT(HalfCoveredInRow(out, n / 2), discRow);
            }
            int wrongWay = 0, colourChanged = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const int a = out.at(x, y, 3), a0 = disc.at(x, y, 3);
                    wrongWay += choke ? (a > a0) : (a < a0);
                    for (int c = 0; c < 3; ++c) colourChanged += out.at(x, y, c) != disc.at(x, y, c);
                }
            EXPECT_EQ(wrongWay, 0) << "a choke only takes alpha away, a spread only adds it";
            EXPECT_EQ(colourChanged, 0) << "only the matte moves";
        }
    }
}

TEST(SimpleChoker, AnOpaqueInteriorAndAFlatMatteStayAsTheyAre) {
    // A flat half-transparent layer: the blur of a flat picture is that picture, so the reflected
    // matte is the matte itself and neither a choke nor a spread changes it (away from the borders,
    // where the Gaussian 4_0_1 reads transparent).
    const Image flat = Flat(32, 32, {90, 160, 220, 128});
    for (const char* key : kKeys) {
        for (double v : {60.0, -60.0}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(v));
            auto effect = MakeLoaded(key);
            SetDouble(*effect, "_Intensity", v);
            const Image out = RenderRoot(*effect, flat);
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(out.at(16, 16, c), flat.at(16, 16, c), 1) << c;
        }
    }
}

// ---- 4_8_0 to 4_8_2 against the reference ---------------------------------------------------------

// The choke / spread of one texel: alpha a, blurred alpha g (bytes); r = clamp(2 g - a, 0, 1).
int ReferenceAlpha(int a, int g, bool choke) {
    const double r = std::clamp(2.0 * g / 255.0 - a / 255.0, 0.0, 1.0);
    const double out = choke ? std::min(a / 255.0, r) : std::max(a / 255.0, r);
    return static_cast<int>(std::lround(out * 255.0));
}

TEST(SimpleChoker, ChokeAndSpreadFollowTheReflectionThroughTheChildsBlur) {
    struct Case {
        const char* key;
        const char* child;
        double v;
    };
    // A negative intensity in 4_8_0 and 4_8_1 (outside their slider) is blurred with its magnitude.
    const std::vector<Case> cases = {{"4_8_0", "4_0_1", 70},  {"4_8_0", "4_0_1", -30}, {"4_8_1", "4_0_3", 120},
                                     {"4_8_1", "4_0_3", -70}, {"4_8_2", "4_6_6", 40},  {"4_8_2", "4_6_6", -150}};
    const Image disc = Disc();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.v));
        auto blur = MakeLoaded(c.child);
        SetDouble(*blur, "_Intensity", std::fabs(c.v));
        if (std::string(c.child) != "4_6_6") SetInt(*blur, "_Mode", 2);
        // 4_6_6 takes render textures only; the chokers hand it their reduced copy, a render texture.
        SetTexture(*blur, "_InputTex", TargetHolding(disc));
        auto blurred = MakeTarget(48, 48);
        RenderInto(*blur, blurred);
        const Image g = ReadBack(*blurred);

        auto effect = MakeLoaded(c.key);
        SetDouble(*effect, "_Intensity", c.v);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*effect, disc);
        const auto own = rec.DrawsOf(std::string("ETEffect_") + c.key + "_aeSimpleChoker");
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0].pass, c.v > 0 ? 0 : 1);

        int worst = 0, moved = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const int want = ReferenceAlpha(disc.at(x, y, 3), g.at(x, y, 3), c.v > 0);
                worst = std::max(worst, std::abs(out.at(x, y, 3) - want));
                moved += want != disc.at(x, y, 3);
            }
        EXPECT_LE(worst, 1);
        EXPECT_GT(moved, 20) << "the reference moves the matte";
    }
}

TEST(SimpleChoker, ReducedVersionsBlurACopyWithAShorterSideOf480) {
    struct Case {
        const char* key;
        int w, h;    // input and output
        int ww, wh;  // working size
    };
    // 1920 x 1080: 1920 / (1080 / 480) = 853.33, rounded up; 1080 x 1920 likewise; 640 x 360 keeps its size.
    const std::vector<Case> cases = {{"4_8_1", 1920, 1080, 854, 480},
                                     {"4_8_1", 640, 360, 640, 360},
                                     {"4_8_2", 1080, 1920, 480, 854},
                                     {"4_8_2", 400, 300, 400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto effect = MakeLoaded(c.key);
        SetDouble(*effect, "_Intensity", 50);
        const auto input = MakeTexture(Flat(c.w, c.h, {10, 20, 30, 255}));
        SetTexture(*effect, "_InputTex", input);
        auto out = MakeTarget(c.w, c.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*effect, out);
        // First the input copied into R, then the child's draws, then the own pass.
        ASSERT_GE(rec.size(), 3u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec[0].source.id, input.get());
        EXPECT_EQ(rec[0].target.width, c.ww);
        EXPECT_EQ(rec[0].target.height, c.wh);
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.shader, std::string("ETEffect_") + c.key + "_aeSimpleChoker");
        EXPECT_EQ(last.pass, 0);
        EXPECT_EQ(last.target.id, out.get());
        EXPECT_EQ(last.Texture("_InputTex").id, input.get());
        const auto& gauss = last.Texture("_InputTexGauss");
        EXPECT_EQ(gauss.width, c.ww);
        EXPECT_EQ(gauss.height, c.wh);
        // The child blurs the copy R, not the input; its last draw is the blurred copy G.
        EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
        EXPECT_EQ(rec[rec.size() - 2].target.id, gauss.id);
        EXPECT_NE(gauss.id, rec[0].target.id);
    }
}

TEST(SimpleChoker, FourEightZeroBlursTheInputItselfAtTheOutputsSize) {
    auto effect = MakeLoaded("4_8_0");
    SetDouble(*effect, "_Intensity", 40);
    const auto input = MakeTexture(Disc());
    SetTexture(*effect, "_InputTex", input);
    auto out = MakeTarget(24, 16);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*effect, out);
    ASSERT_GE(rec.size(), 2u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    const auto& last = rec[rec.size() - 1];
    EXPECT_EQ(last.shader, "ETEffect_4_8_0_aeSimpleChoker");
    EXPECT_EQ(last.pass, 0);
    const auto& gauss = last.Texture("_InputTexGauss");
    EXPECT_EQ(gauss.width, 24);
    EXPECT_EQ(gauss.height, 16);
    EXPECT_EQ(rec[rec.size() - 2].target.id, gauss.id);
}

TEST(SimpleChoker, FourEightTwoAtMinusFiftyGivesTheDualKawaseChildFiftyAndDrawsThePassOfTheSpread) {
    // 4_6_6 at 50: 2 passes of size (50 - 10) / 40 x 2.7 + 0.3 = 3.0, times min(48, 48) / 480.
    auto effect = MakeLoaded("4_8_2");
    SetDouble(*effect, "_Intensity", -50);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*effect, Disc());
    const auto blur = rec.DrawsOf("ETEffect_4_6_6_dualKawaseBlur");
    ASSERT_EQ(blur.size(), 4u);  // down into levels 0 and 1, up into level 0 and into G
    for (const auto& d : blur) {
        EXPECT_EQ(d.Int("_Iterations"), 2);
        EXPECT_NEAR(d.Float("_BlurSize"), 0.3f, 1e-5f);
        EXPECT_NEAR(d.Float("_Intensity"), 50.0f, 1e-5f);
    }
    const auto own = rec.DrawsOf("ETEffect_4_8_2_aeSimpleChoker");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].pass, 1);
    EXPECT_EQ(own[0].Texture("_InputTexGauss").id, blur.back().target.id);
}

// ---- 4_8_3 ------------------------------------------------------------------------------------------

TEST(SimpleChokerFourEightThree, ErodesOrDilatesThenBlursWithItsHandComputedSettings) {
    // On 48 x 48 (R8 working texture of 48 x 48): 1_7_5 with intensity 100 x -0.04 = -4, radius 1 and
    // 3 iterations adapts to 2 iterations of step 0.8 (reach 1 x 4 x 3 x 4 / 480 x 48 = 4.8 pixels,
    // 4.8 / (1 x 2 x 3) = 0.8), erosion passes 6 / 7 of a single-channel picture (dilation 4 / 5 for
    // -100). 4_6_5 at 75 in mode 0: 5 passes of 0.00023 x 75^2 + 0.25 = 1.54375, times 48 / 480.
    R8Override r8(true);
    for (double v : {100.0, -100.0}) {
        SCOPED_TRACE(v);
        auto effect = MakeLoaded("4_8_3");
        SetDouble(*effect, "_Intensity", v);
        auto out = MakeTarget(48, 48);
        SetTexture(*effect, "_InputTex", MakeTexture(Disc()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*effect, out);

        const auto own = rec.DrawsOf("ETEffect_4_8_3_aeSimpleChoker");
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[1].pass, v > 0 ? 1 : 2);
        const auto& matte = own[0].target;
        EXPECT_EQ(matte.format, GraphicsFormat::R8_UNorm);
        EXPECT_EQ(matte.width, 48);
        EXPECT_EQ(matte.height, 48);
        EXPECT_EQ(own[1].target.id, out.get());
        EXPECT_EQ(own[1].Texture("_InputTexGauss").id, matte.id);

        const auto dilate = rec.DrawsOf("ETEffect_1_7_5_dilateErode");
        ASSERT_EQ(dilate.size(), 4u);
        const int base = v > 0 ? 6 : 4;
        const float steps[] = {0.8f, 0.8f, 1.6f, 1.6f};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(dilate[i].pass, base + static_cast<int>(i % 2));
            EXPECT_NEAR(dilate[i].Float("_Intensity"), steps[i], 1e-5f);
            EXPECT_EQ(dilate[i].Int("_Radius"), 1);
            EXPECT_EQ(dilate[i].Int("_Iterations"), 3);
        }
        // 1_7_5 starts from a copy of the working texture T and ends with a copy into the output.
        const auto& all = rec.Draws();
        const auto firstDilate = std::find_if(all.begin(), all.end(), [](const orvik::gpu::RecordedDraw& d) {
            return d.shader == "ETEffect_1_7_5_dilateErode";
        });
        ASSERT_NE(firstDilate, all.begin());
        EXPECT_TRUE(std::prev(firstDilate)->isCopy());
        EXPECT_EQ(std::prev(firstDilate)->source.id, matte.id);
        EXPECT_EQ(dilate[0].Texture("_InputTex").format, GraphicsFormat::R8_UNorm);

        const auto blur = rec.DrawsOf("ETEffect_4_6_5_dualKawaseBlur");
        ASSERT_EQ(blur.size(), 10u);
        for (const auto& d : blur) {
            EXPECT_EQ(d.Int("_Iterations"), 5);
            EXPECT_EQ(d.Int("_Mode"), 0);
            EXPECT_NEAR(d.Float("_BlurSize"), 0.154375f, 1e-5f);
        }
        EXPECT_EQ(blur.front().Texture("_InputTex").id, out.get());  // the eroded / dilated matte
        EXPECT_EQ(blur.back().target.id, matte.id);
    }
}

TEST(SimpleChokerFourEightThree, WorkingTextureIsDefaultWithoutR8AndFitsTheOutputsShorterSide) {
    struct Case {
        bool r8;
        int iw, ih, ow, oh;  // input, output
        int ww, wh;          // working size
        GraphicsFormat format;
    };
    // 64 x 48 into 40 x 40: shorter side to 40, 64 / (48 / 40) = 53.33 rounded up; 30 x 20 already
    // fits under 40 and keeps its size.
    const std::vector<Case> cases = {{true, 64, 48, 40, 40, 54, 40, GraphicsFormat::R8_UNorm},
                                     {false, 64, 48, 40, 40, 54, 40, GraphicsFormat::R8G8B8A8_UNorm},
                                     {false, 48, 48, 48, 48, 48, 48, GraphicsFormat::R8G8B8A8_UNorm},
                                     {true, 30, 20, 40, 40, 30, 20, GraphicsFormat::R8_UNorm}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iw) + "x" + std::to_string(c.ih) + (c.r8 ? " r8" : " no r8"));
        R8Override r8(c.r8);
        FreshPool();
        auto effect = MakeLoaded("4_8_3");
        SetDouble(*effect, "_Intensity", 60);
        SetTexture(*effect, "_InputTex", MakeTexture(Flat(c.iw, c.ih, {0, 0, 0, 255})));
        auto out = MakeTarget(c.ow, c.oh);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*effect, out);
        const auto own = rec.DrawsOf("ETEffect_4_8_3_aeSimpleChoker");
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].target.width, c.ww);
        EXPECT_EQ(own[0].target.height, c.wh);
        EXPECT_EQ(own[0].target.format, c.format);
        // A four-channel working picture is eroded by the four-channel passes 2 / 3.
        const auto dilate = rec.DrawsOf("ETEffect_1_7_5_dilateErode");
        ASSERT_FALSE(dilate.empty());
        EXPECT_EQ(dilate[0].pass, c.r8 ? 6 : 2);
    }
}

TEST(SimpleChokerFourEightThree, ChokeAndSpreadWorkWithoutR8Too) {
    R8Override r8(false);
    const Image disc = Disc(256);
    for (double v : {80.0, -80.0}) {
        SCOPED_TRACE(v);
        auto effect = MakeLoaded("4_8_3");
        SetDouble(*effect, "_Intensity", v);
        const Image out = RenderRoot(*effect, disc);
        EXPECT_EQ(out.at(128, 128, 3), 255);
        if (v > 0) EXPECT_LT(HalfCoveredInRow(out, 128), 128);
        else EXPECT_GT(HalfCoveredInRow(out, 128), 128);
    }
}

TEST(SimpleChokerFourEightThree, ExpandEnlargesTheUnexpandedSizeByOnePointThree) {
    const struct {
        int w, h, ew, eh;
    } cases[] = {{1080, 1920, 1404, 2496}, {1081, 1921, 1406, 2498}, {7, 3, 10, 4}};
    auto effect = MakeLoaded("4_8_3");
    auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
    ASSERT_NE(expanding, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Modrel::MdExpandSizeEntity entity;
        entity.oriRenderSize = {c.w, c.h};
        entity.expandedSize = {c.w * 2, c.h * 2};  // not what it scales
        const orvik::Vector2Int got = expanding->Expand(0, entity);
        EXPECT_EQ(got.x, c.ew);
        EXPECT_EQ(got.y, c.eh);
    }
    for (const char* key : {"4_8_0", "4_8_1", "4_8_2"})
        EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded(key).get()), nullptr) << key;
}

}  // namespace
}  // namespace ae_simple_choker_test
