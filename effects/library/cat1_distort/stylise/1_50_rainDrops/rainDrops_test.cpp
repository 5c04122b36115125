// Raindrops 1_50_0 and 1_50_1: schemas, the working size and the reduction of 1_50_1 (R8 with
// pass 3, four channels with pass 4), which passes and blur child each "_Type" and "_Amount" run,
// the drops' time (speed x frame), and the pictures: no rain copies, a flat picture stays flat,
// the defaults change the picture.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/library/cat1_distort/stylise/1_50_rainDrops/ETRainDrops.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace rain_drops_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_rainDrops"; }

// Makes SupportsR8Texture answer `supported` while it lives.
struct R8Answer {
    explicit R8Answer(std::optional<bool> supported) { COMTextureHelper::OverrideSupportsR8TextureForTesting(supported); }
    ~R8Answer() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// A frame context at frame n.
void SetFrameIndex(ET::ETEffect& e, std::int64_t n) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = n;
    ctx.RFI = n;
    ctx.TotalFrame = 100;
    e.SetFPSParameter(ctx);
}

// The key loaded; 1_50_0's "_InputTexGauss" holds a black 1 x 1 picture, as a host fills every
// texture parameter (the effect replaces it with its own).
std::shared_ptr<ET::ETEffect> MakeRain(const std::string& key) {
    auto e = MakeLoaded(key);
    if (key == "1_50_0") SetTexture(*e, "_InputTexGauss", MakeTexture(Flat(1, 1, {0, 0, 0, 255})));
    return e;
}

std::vector<ParamSpec> Rows(bool withGauss) {
    std::vector<ParamSpec> rows = {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"}};
    if (withGauss) rows.push_back({"_InputTexGauss", ETParamType::RetainInput, "null", "模糊图"});
    const std::vector<ParamSpec> rest = {
        DoubleSlider("_Speed", "1", "速度", 0, 100),
        DoubleSlider("_Phase", "0", "初始相位", 0, 1),
        {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        DoubleSlider("_Scale", "1.5", "缩放", 0.01, 10),
        DoubleSlider("_Amount", "1", "降雨量", 0, 1),
        {"_Type", ETParamType::Int, "1", "模糊类型", Style::Slider, 0, 1},
        DoubleSlider("_BlurSize", "8", "模糊半径", 0, 8),
        DoubleSlider("_Opacity", "1", "模糊不透明度", 0, 1),
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

class RainDropsSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RainDropsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(RainDrops, RainDropsSchema,
                         ::testing::Values(KeySpec{"1_50_0", &ET::ETEffect_1_50_0_rainDrops::GetEffectDescription,
                                                   "<1_50_0>[雨滴]", 20221009, Rows(true)},
                                           KeySpec{"1_50_1", &ET::ETEffect_1_50_1_rainDrops::GetEffectDescription,
                                                   "<1_50_1>[雨滴][性能优化]", 20230426, Rows(false)}),
                         KeySpecName);

// 1_50_1: the drop layer at min(input, output) per axis, reduced by s = max(1, max(w, h) / 1920 x 2.5)
// into R8 with pass 3, or into RGBA8 with pass 4 without R8; the default "_Type" 1 composites with
// pass 2 reading the drop layer as "_InputTexGauss", and no blur child is made.
TEST(RainDrops, TheTunedVersionReducesTheDropLayerAtItsWorkingSize) {
    struct Case {
        int inW, inH, outW, outH;
        bool r8;
        int w, h;          // working size
        float s;           // reduction
        int mW, mH;        // reduced layer
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080, true, 1920, 1080, 2.5f, 768, 432},
        {1920, 1080, 1920, 1080, false, 1920, 1080, 2.5f, 768, 432},
        // 1500 / 1920 x 2.5 = 1.953125; 1500 / s = 768, 1000 / s = 512.
        {2000, 1000, 1500, 1200, true, 1500, 1000, 1.953125f, 768, 512},
        {64, 48, 64, 48, true, 64, 48, 1.0f, 64, 48},
        {700, 300, 768, 768, false, 700, 300, 1.0f, 700, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " into " + std::to_string(c.outW) + "x" +
                     std::to_string(c.outH) + (c.r8 ? " R8" : " no R8"));
        R8Answer r8(c.r8);
        auto e = MakeLoaded("1_50_1");
        SetFrameIndex(*e, 3);
        auto in = MakeTexture(Flat(c.inW, c.inH, {90, 120, 200, 255}));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 3u);
        for (size_t i = 0; i < rec.size(); ++i) EXPECT_EQ(rec[i].shader, ShaderOf("1_50_1"));
        const auto& drops = rec[0];
        EXPECT_EQ(drops.pass, 0);
        EXPECT_EQ(drops.target.width, c.w);
        EXPECT_EQ(drops.target.height, c.h);
        EXPECT_FLOAT_EQ(drops.Float("_RatioWtoH"), static_cast<float>(double(c.w) / double(c.h)));
        const auto& reduce = rec[1];
        EXPECT_EQ(reduce.pass, c.r8 ? 3 : 4);
        EXPECT_EQ(reduce.target.width, c.mW);
        EXPECT_EQ(reduce.target.height, c.mH);
        EXPECT_EQ(reduce.target.format, c.r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_FLOAT_EQ(reduce.Float("_Ratio"), c.s);
        EXPECT_EQ(reduce.Texture("_InputTex1").id, drops.target.id);
        const auto& final = rec[2];
        EXPECT_EQ(final.pass, 2);
        EXPECT_EQ(final.target.id, out.get());
        EXPECT_EQ(final.Texture("_InputTex").id, in.get());
        EXPECT_EQ(final.Texture("_InputTex1").id, reduce.target.id);
        EXPECT_EQ(final.Texture("_InputTex2").id, drops.target.id);
        EXPECT_EQ(final.Texture("_InputTexGauss").id, drops.target.id);
        EXPECT_FLOAT_EQ(final.Float("_BlurSize"), 8.0f * 0.01f);
        EXPECT_EQ(e->GetCacheEffect("4_6_3"), nullptr);
    }
}

// The reduced layer carries the same coverage in R8 (pass 3) as in four channels (pass 4): the
// final picture does not depend on the device's R8 support, with and without the blur, also where
// the reduction is not 1 (an 800 x 500 picture into a 2000 x 1000 output: s = max(1, 800 / 1920 x
// 2.5) = 1.0416...).
TEST(RainDrops, TheReducedLayerGivesOnePictureWithAndWithoutR8) {
    const Image input = MakeImage(800, 500, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7) % 256, (y * 5) % 256, ((x + y) / 4) % 256, 255};
    });
    for (int type : {0, 1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        Image pictures[2];
        for (int i = 0; i < 2; ++i) {
            R8Answer r8(i == 0);
            auto e = MakeRain("1_50_1");
            SetFrameIndex(*e, 7);
            SetInt(*e, "_Type", type);
            SetDouble(*e, "_Amount", 0.8);
            pictures[i] = RenderRoot(*e, input, 2000, 1000);
        }
        EXPECT_LE(MaxDifference(pictures[0], pictures[1]), 1);
        // An opaque picture stays opaque through the drops and the blur.
        EXPECT_EQ(pictures[0].Sum(3), 255L * 2000 * 1000);
    }
}

// What each version hands as "_InputTexGauss" and "_BlurSize" for "_Type" and "_Amount", and whether
// the blur child draws. The blur size is "_BlurSize" x "_Amount".
TEST(RainDrops, TypeAndAmountChooseTheBlurredPicture) {
    enum class Gauss { CopyOfInput, InputItself, ChildResult };
    struct Case {
        const char* key;
        int type;
        double amount;
        Gauss gauss;
        float blurSizeSent;
        bool childDraws;   // the child draws passes of its own shader
        bool childMade;
    };
    const Case cases[] = {
        {"1_50_0", 1, 1.0, Gauss::CopyOfInput, 0.08f, false, false},
        {"1_50_0", 1, 0.5, Gauss::CopyOfInput, 0.04f, false, false},
        // A blur of size 0 asked of the child: a plain copy.
        {"1_50_0", 0, 0.0, Gauss::CopyOfInput, 0.0f, false, true},
        {"1_50_0", 0, 0.5, Gauss::ChildResult, 0.04f, true, true},
        // 1_50_1 with "_Type" 0: "_BlurSize" keeps its own value.
        {"1_50_1", 0, 0.0, Gauss::InputItself, 8.0f, false, false},
        {"1_50_1", 0, 0.5, Gauss::ChildResult, 8.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " amount " + std::to_string(c.amount));
        auto e = MakeRain(c.key);
        SetFrameIndex(*e, 5);
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Amount", c.amount);
        auto in = MakeTexture(distorttest::Smooth64x48());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(64, 48);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_FALSE(own.empty());
        const auto& final = own.back();
        EXPECT_EQ(final.target.id, out.get());
        EXPECT_EQ(final.pass, std::string(c.key) == "1_50_0" ? 0 : 1);
        EXPECT_FLOAT_EQ(final.Float("_BlurSize"), c.blurSizeSent);
        size_t foreign = 0, copies = 0;
        const orvik::gpu::RecordedDraw* copy = nullptr;
        for (size_t i = 0; i < rec.size(); ++i) {
            if (rec[i].isCopy()) {
                ++copies;
                copy = &rec[i];
            } else if (rec[i].shader != ShaderOf(c.key)) {
                ++foreign;
            }
        }
        EXPECT_EQ(foreign > 0, c.childDraws);
        EXPECT_EQ(e->GetCacheEffect("4_6_3") != nullptr, c.childMade);
        const auto gauss = final.Texture("_InputTexGauss");
        switch (c.gauss) {
            case Gauss::CopyOfInput:
                ASSERT_EQ(copies, 1u);
                EXPECT_EQ(copy->source.id, in.get());
                EXPECT_EQ(gauss.id, copy->target.id);
                EXPECT_EQ(gauss.width, 64);
                EXPECT_EQ(gauss.height, 48);
                break;
            case Gauss::InputItself:
                EXPECT_EQ(gauss.id, in.get());
                break;
            case Gauss::ChildResult: {
                // The last draw before the composite is the child's, into the picture handed on.
                const auto& beforeFinal = rec[rec.size() - 2];
                EXPECT_NE(beforeFinal.shader, ShaderOf(c.key));
                EXPECT_EQ(gauss.id, beforeFinal.target.id);
                EXPECT_NE(gauss.id, in.get());
                EXPECT_EQ(gauss.width, 64);
                EXPECT_EQ(gauss.height, 48);
                break;
            }
        }
    }
}

// The drops' time is speed x frame index, single precision: 0 at frame 0 whatever the speed.
TEST(RainDrops, TheDropsTimeIsSpeedTimesFrame) {
    struct Case {
        std::int64_t frame;
        double speed;
        float sent;
    };
    const Case cases[] = {{0, 7.5, 0.0f}, {0, 1.0, 0.0f}, {12, 2.5, 30.0f}, {3, 0.1, 0.1f * 3.0f}, {40, 0, 0.0f}};
    for (const char* key : {"1_50_0", "1_50_1"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame) + " speed " + std::to_string(c.speed));
            auto e = MakeRain(key);
            SetFrameIndex(*e, c.frame);
            SetDouble(*e, "_Speed", c.speed);
            SetTexture(*e, "_InputTex", MakeTexture(distorttest::Smooth64x48()));
            auto out = MakeTarget(64, 48);
            DrawRecorder rec;
            RenderInto(*e, out);
            const auto own = rec.DrawsOf(ShaderOf(key));
            ASSERT_FALSE(own.empty());
            for (const auto& d : own) EXPECT_FLOAT_EQ(d.Float("_Speed"), c.sent);
        }
    }
}

// No rain ("_Amount" 0, no blur): the picture comes out unchanged.
TEST(RainDrops, NoRainLeavesThePicture) {
    for (const char* key : {"1_50_0", "1_50_1"}) {
        for (const Image& input : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(input.w) + "x" + std::to_string(input.h));
            auto e = MakeRain(key);
            SetFrameIndex(*e, 9);
            SetDouble(*e, "_Amount", 0);
            EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
        }
    }
}

// Drops refract and the blur smooths, but a flat picture has nothing to move or smooth: it stays
// flat whatever the rain ("_Type" 0, so no rim is shaded).
TEST(RainDrops, AFlatPictureStaysFlatUnderBlurredRain) {
    const Image flat = Flat(64, 48, {40, 160, 220, 255});
    for (const char* key : {"1_50_0", "1_50_1"}) {
        for (double amount : {0.5, 1.0}) {
            SCOPED_TRACE(std::string(key) + " amount " + std::to_string(amount));
            auto e = MakeRain(key);
            SetFrameIndex(*e, 4);
            SetInt(*e, "_Type", 0);
            SetDouble(*e, "_Amount", amount);
            SetDouble(*e, "_Opacity", 0.7);
            EXPECT_LE(MaxDifference(RenderRoot(*e, flat), flat), 2);
        }
    }
}

// Every key renders on both fixtures and, at its defaults, changes the picture (the drops) without
// blanking it; the drops move with the frames.
TEST(RainDrops, EveryKeyRendersAndChangesThePictureAtDefaults) {
    for (const char* key : {"1_50_0", "1_50_1"}) {
        for (const Image& input : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(input.w) + "x" + std::to_string(input.h));
            auto e = MakeRain(key);
            SetFrameIndex(*e, 10);
            const Image at10 = RenderRoot(*e, input);
            EXPECT_GT(MaxDifference(at10, input), 8);
            EXPECT_GT(at10.Sum(3), input.Sum(3) / 2);
            SetFrameIndex(*e, 40);
            EXPECT_GT(MaxDifference(RenderRoot(*e, input), at10), 8);
        }
    }
}

}  // namespace
}  // namespace rain_drops_test
