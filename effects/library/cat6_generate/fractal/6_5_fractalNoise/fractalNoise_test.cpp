// The fractal cloud and turbulence noises 6_5_0 … 6_5_6: schemas, the complexity curve as the
// shader receives it, the passes and their properties, the integrated evolution, the octave
// loop over the lattice texture, the curve-brightness child and the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_2_fractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_3_fractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_4_fractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_5_fractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_6_fractalNoiseBase.h"
#include "effects/library/cat6_generate/testing/FractalNoiseTestSupport.h"

namespace fractal_noise_test {
namespace {

using namespace fractaltest;
using orvik::Vector4;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using orvik::gpu::RenderTextureFormat;
using F = ET::ETShaderFactory;
using T = ET::ETParamType;

// Loops that must hold for the whole family run over this list; a new noise key belongs here as
// well as in the schema suite below.
const char* const kAllKeys[] = {"6_5_0", "6_5_1", "6_5_2", "6_5_3", "6_5_4", "6_5_5", "6_5_6"};
// The keys driven by a phase plus a summed speed instead of a plain "_Evolution" value. They need
// a clip frame and speed keyframes before they can render.
const char* const kEvolvingKeys[] = {"6_5_3", "6_5_4", "6_5_5", "6_5_6"};

// The result is compared with the shader name of a recorded draw, which is how the tests separate
// an effect's own passes from copies and child effects. 6_5_1 is the one key with the turbulence
// suffix.
std::string ClassOf(const std::string& key) {
    return "ETEffect_" + key + (key == "6_5_1" ? "_fractalNoiseTurbulence" : "_fractalNoiseBase");
}
// For these keys "_InputTex1" has to be set before a render; without the picture the render fails,
// as the last test checks for 6_5_3.
bool TakesPicture(const std::string& key) { return key == "6_5_3" || key == "6_5_5"; }
// This is a text comparison, which works while the keys differ in one final digit: "6_5_4" sorts
// after "6_5_3", but a key such as "6_5_10" would sort before it.
bool IsEvolving(const std::string& key) { return key >= "6_5_3"; }

// Restores the device's R8 answer when a test forced one.
struct R8Override {
    // The override is global to the helper, so the object has to exist before the render under
    // test and outlive it. An empty optional hands the answer back to the device.
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    // Restoring in the destructor also covers an ASSERT that leaves the test early, so a forced
    // answer can't leak into the next test.
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// One render as a host layer drives it: frame `frame` of a 30-frame clip at 30 fps with the
// speed keyframes (constant 0 unless given), the input as a render texture, the noise picture
// for the keys that take one, then `configure`; the draws and the picture.
struct Hosted {
    // Kept alive after the render so a test can still ask it for its name or its cached child
    // effects.
    std::shared_ptr<ET::ETEffect> effect;
    std::vector<RecordedDraw> draws;
    Image out;
    // Keeps the draws made with the effect's own shader, in the order they were recorded. Tests
    // index into this list by position, so the order carries meaning: lattice first, then
    // smoothing and octaves, final pass last. It needs effect to be set.
    std::vector<RecordedDraw> Own() const {
        std::vector<RecordedDraw> own;
        for (const auto& d : draws)
            if (d.shader == ClassOf(effect->EffectName())) own.push_back(d);
        return own;
    }
    // The pass numbers of the own draws in drawing order, for comparing a whole render with an
    // expected sequence in one step.
    std::vector<int> OwnPasses() const {
        std::vector<int> p;
        for (const auto& d : Own()) p.push_back(d.pass);
        return p;
    }
};

// Tests fill this with designated initialisers, which must follow the order of the members, so
// moving a member breaks those calls.
struct HostSetup {
    Image input = GradientFixture();
    RenderTextureFormat inputFormat = RenderTextureFormat::Default;
    // Zero means "take this side from the input", decided for each side separately.
    int outW = 0, outH = 0;
    std::int64_t frame = 0;
    KeyFrames speed = ConstantKeyFrames(0.0, 30);
};

// A new effect is loaded for each call, so nothing carries over between two renders. The callback
// runs after the clip frame, input and picture are set, which lets a test replace any of them as
// well as set parameters.
Hosted HostRender(const std::string& key, const std::function<void(ET::ETEffect&)>& configure,
                  const HostSetup& setup = {}) {
    Hosted h;
    h.effect = MakeLoaded(key);
    SetClipFrame(*h.effect, 30, setup.frame, 30, setup.speed);
    SetTexture(*h.effect, "_InputTex", RenderInput(setup.input, setup.inputFormat));
    if (TakesPicture(key)) SetUrlTexture(*h.effect, "_InputTex1", MakeTexture(NoisePicture()));
    configure(*h.effect);
    // With outW 0 and an input 24 wide the target is 24 wide; with outW 1920 the input's width
    // plays no part.
    auto out = MakeTarget(setup.outW > 0 ? setup.outW : setup.input.w, setup.outH > 0 ? setup.outH : setup.input.h);
    {
        // The recorder lives for the render alone. Input and picture are made before it starts and
        // the read-back comes after it ends, so the draw counts in the tests are those of the
        // effect.
        DrawRecorder rec;
        RenderInto(*h.effect, out);
        h.draws = rec.Draws();
    }
    h.out = ReadBack(*out);
    return h;
}

// ---- schemas ----------------------------------------------------------------------------------------

std::vector<ParamSpec> CloudPlainParams(bool scaleNext) {
    // Defaults are spelled here as plain values, not as in the schema source: 1 for "1.0", (0.5,
    // 0.5, 0, 0) for "0.5,0.5,0,0", and null for a texture. Params654 removes the last row by
    // position, so "_Evolution" has to stay at the end.
    std::vector<ParamSpec> p = {{"_InputTex", T::RetainInput, "null", "输入"},
                                {"_Type", T::Int, "0", "分形类型：基本"},
                                {"_Fade", T::Int, "2", "杂色类型：柔和线性"},
                                {"_Invert", T::Int, "0", "反转"},
                                {"_Contrast", T::Double, "1", "对比度", Style::Slider, 0, 4},
                                {"_Brightness", T::Double, "0", "亮度", Style::Slider, -1, 1},
                                {"_Rotation", T::Double, "0", "旋转", Style::Slider, 0, 360},
                                {"_Scale", T::Double, "1", "缩放", Style::Slider, 0.2, 6}};
    // The optional row comes between "_Scale" and "_Anchor", where the schema function puts it.
    if (scaleNext) p.push_back({"_ScaleNext", T::Vector4, "(1, 1, 0, 0)", "缩放XY"});
    p.push_back({"_Anchor", T::Vector4, "(0.5, 0.5, 0, 0)", "锚点"});
    p.push_back({"_Mode", T::Int, "0", "透视", Style::Slider, 0, 1});
    p.push_back({"_Iterations", T::Double, "6", "复杂度", Style::Slider, 1, 10});
    p.push_back({"_Evolution", T::Double, "0", "演化", Style::Slider, 0, 5});
    return p;
}

std::vector<ParamSpec> TurbulencePlainParams() {
    // The numbers match a turbulence schema asked for with a "_Mode" maximum of 1 and a complexity
    // default of 6.
    return {{"_InputTex", T::RetainInput, "null", "输入"},
            {"_Invert", T::Int, "0", "反转"},
            {"_Contrast", T::Double, "1", "对比度", Style::Slider, 0, 4},
            {"_Brightness", T::Double, "0", "亮度", Style::Slider, -1, 1},
            {"_Rotation", T::Double, "0", "旋转", Style::Slider, 0, 360},
            {"_Scale", T::Double, "1", "缩放", Style::Slider, 0, 6},
            {"_Anchor", T::Vector4, "(0.5, 0.5, 0, 0)", "锚点"},
            {"_Mode", T::Int, "0", "透视", Style::Slider, 0, 1},
            {"_Iterations", T::Double, "6", "复杂度", Style::Slider, 1, 10},
            {"_Evolution", T::Double, "0", "演化", Style::Slider, 0, 720}};
}

std::vector<ParamSpec> PictureLatticeParams(bool useAlpha) {
    // Params656 edits this list by index, so adding or moving a row here means checking the
    // indices there too.
    std::vector<ParamSpec> p = {
        {"_InputTex", T::RetainInput, "null", "输入"},
        {"_InputTex1", T::UrlInput, "null", "噪声图"},
        {"_Fade", T::Int, "2", "杂色类型", Style::List, 0, 0, {{"块", "0"}, {"线性", "1"}, {"柔和线性", "2"}, {"样条", "3"}}},
        {"_Invert", T::Int, "0", "反转"},
        {"_Contrast", T::Double, "1", "对比度", Style::Slider, 0, 4},
        {"_Brightness", T::Double, "0", "亮度", Style::Slider, -1, 1},
        {"_Brightness0", T::Double, "0", "亮度", Style::Slider, -1, 1},
        {"_Rotation", T::Double, "0", "旋转", Style::Slider, 0, 360},
        {"_Scale", T::Double, "1", "缩放", Style::Slider, 0.2, 6},
        {"_ScaleNext", T::Vector4, "(1, 1, 0, 0)", "缩放XY"},
        {"_Anchor", T::Vector4, "(0.5, 0.5, 0, 0)", "锚点"},
        {"_Mode", T::Int, "0", "透视", Style::Slider, 0, 1},
        {"_Iterations", T::Double, "6", "复杂度", Style::Slider, 1, 6},
        {"_Phase", T::Double, "0", "相位", Style::Slider, 0, 720},
        {"_Speed", T::Double, "0", "速度", Style::Slider, 0, 10}};
    // The schema writes this default as "0.0" although the type is Int; the expected value is the
    // whole number 0.
    if (useAlpha) p.push_back({"_UseAlpha", T::Int, "0", "使用输入图alpha"});
    return p;
}

std::vector<ParamSpec> Params654() {
    std::vector<ParamSpec> p = CloudPlainParams(true);
    // Relies on "_Evolution" being the last cloud row. The phase and speed rows then take its
    // place, as the effect sums its evolution itself.
    p.pop_back();  // _Evolution
    p.push_back({"_Phase", T::Double, "0", "相位", Style::Slider, 0, 720});
    p.push_back({"_Speed", T::Double, "0", "速度", Style::Slider, 0, 10});
    return p;
}

std::vector<ParamSpec> Params656() {
    // Starts from the fifteen picture rows and corrects them in place. The erase comes first, and
    // the indices below count the rows after it.
    std::vector<ParamSpec> p = PictureLatticeParams(false);
    p.erase(p.begin() + 1);  // no noise picture
    // Index 1 was the picture and is "_Fade" after the erase. The list style gives way to a plain
    // number.
    p[1] = {"_Fade", T::Int, "2", "杂色类型：柔和线性"};
    // "_Iterations" stood at index 12 before the erase and is at 11 now. Its slider goes up to 10
    // here instead of the 6 of the picture noises.
    p[11].max = 10;  // _Iterations
    // Alpha is used by default here, while the same row of 6_5_5 defaults to 0.
    p.push_back({"_UseAlpha", T::Int, "1", "原图Alpha（默认1）"});
    return p;
}

// One instance per key, so a wrong row is reported under the name of the effect it belongs to.
class FractalNoiseSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FractalNoiseSchema, KeyClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// A changed row, label or version in an effect has to be repeated here. Keys that share a schema
// function share the builder above, so a change to a shared schema shows up in several instances
// at once.
INSTANTIATE_TEST_SUITE_P(
    FractalNoise, FractalNoiseSchema,
    ::testing::Values(
        KeySpec{"6_5_0", &ET::ETEffect_6_5_0_fractalNoiseBase::GetEffectDescription, "<6_5_0>[分形杂色云]", 20220620,
                CloudPlainParams(false)},
        KeySpec{"6_5_1", &ET::ETEffect_6_5_1_fractalNoiseTurbulence::GetEffectDescription, "<6_5_1>[分形杂色湍流]",
                20220620, TurbulencePlainParams()},
        KeySpec{"6_5_2", &ET::ETEffect_6_5_2_fractalNoiseBase::GetEffectDescription, "<6_5_2>[分形杂色云]", 20221026,
                CloudPlainParams(true)},
        KeySpec{"6_5_3", &ET::ETEffect_6_5_3_fractalNoiseBase::GetEffectDescription,
                "<6_5_3>[分形杂色][纹理版，44.08 帧/s]", 20230506, PictureLatticeParams(false)},
        KeySpec{"6_5_4", &ET::ETEffect_6_5_4_fractalNoiseBase::GetEffectDescription, "<6_5_4>[分形杂色云][2+参数]",
                20230518, Params654()},
        KeySpec{"6_5_5", &ET::ETEffect_6_5_5_fractalNoiseBase::GetEffectDescription,
                "<6_5_5>[分形杂色][基于6_5_3，支持不受输入图像alpha通道影响，生成alpha全为1的杂色图]", 20230608,
                PictureLatticeParams(true)},
        KeySpec{"6_5_6", &ET::ETEffect_6_5_6_fractalNoiseBase::GetEffectDescription,
                "<6_5_6>[分形杂色][样条 58.62 帧/s]", 20230710, Params656()}),
    KeySpecName);

// ---- the complexity as the shader receives it -----------------------------------------------------------

TEST(FractalNoise, ComplexityReachesTheShaderThroughTheCurve) {
    // Checks every own draw of a render, not just the first: a one-pass noise has one, while the
    // others also have lattice, octave and final passes, and each must receive the converted
    // complexity. A slider value of 4 arrives as 2.52, for example.
    for (const char* key : kAllKeys) {
        for (const auto& c : kComplexity) {
            SCOPED_TRACE(std::string(key) + " complexity " + std::to_string(c.slider));
            const Hosted h = HostRender(key, [&](ET::ETEffect& e) { SetDouble(e, "_Iterations", c.slider); },
                                        {.input = Flat(16, 16, {90, 90, 90, 255})});
            const auto own = h.Own();
            // An empty list would let the loop below pass without checking anything.
            ASSERT_FALSE(own.empty());
            for (const auto& d : own) EXPECT_NEAR(d.Float("_Iterations"), c.shader, 0.005);
        }
    }
}

// ---- the one-pass noises ------------------------------------------------------------------------------

TEST(FractalNoise, OnePassNoisesDrawTheModesPassWithRatioAndAnchor) {
    // Fields w and h are the output size; anchorComponents says whether the shader gets the anchor
    // as two separate numbers besides the vector.
    struct Case {
        const char* key;
        int mode, pass, w, h;
        bool anchorComponents;
    };
    // Mode 0 draws pass 0, and both 1 and 2 draw pass 1, so any mode other than 0 tried here means
    // perspective. The sizes cover wide, tall and square outputs, for instance 48 / 16 = 3 and 16
    // / 48 = 0.333.
    const Case cases[] = {{"6_5_0", 0, 0, 1920, 1080, true}, {"6_5_0", 1, 1, 48, 16, true},
                          {"6_5_0", 2, 1, 16, 48, true},     {"6_5_1", 0, 0, 32, 18, true},
                          {"6_5_1", 1, 1, 32, 32, true},     {"6_5_2", 0, 0, 40, 10, false},
                          {"6_5_2", 1, 1, 1920, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        const Hosted h = HostRender(c.key,
                                    [&](ET::ETEffect& e) {
                                        SetInt(e, "_Mode", c.mode);
                                        SetVector(e, "_Anchor", Vector4(0.2f, 0.7f, 0.1f, 0.3f));
                                    },
                                    {.input = Flat(8, 8, {0, 0, 0, 255}), .outW = c.w, .outH = c.h});
        // Exactly one draw means that the noise goes straight to the output, without a temporary,
        // a copy or a child effect. It also guards the index on the next line.
        ASSERT_EQ(h.draws.size(), 1u);
        const RecordedDraw& d = h.draws[0];
        EXPECT_EQ(d.shader, ClassOf(c.key));
        EXPECT_EQ(d.pass, c.pass);
        EXPECT_EQ(d.target.width, c.w);
        // The input is 8 x 8 in each case, so a ratio taken from the input instead of the output
        // would be 1 and fail wherever the output isn't square.
        EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), float(double(c.w) / c.h));
        // The anchor reaches the shader as two numbers, or (6_5_2) as the vector only.
        if (c.anchorComponents) {
            EXPECT_FLOAT_EQ(d.Float("_AnchorX"), 0.2f);
            EXPECT_FLOAT_EQ(d.Float("_AnchorY"), 0.7f);
        } else {
            // A count of 0 means the property was not sent at all, which is stricter than finding
            // it at zero.
            EXPECT_EQ(d.floats.count("_AnchorX"), 0u);
            EXPECT_EQ(d.floats.count("_AnchorY"), 0u);
        }
        EXPECT_FLOAT_EQ(d.Vector("_Anchor").y, 0.7f);
    }
    // 1920 x 1080 gives 1.777…
    const Hosted wide = HostRender("6_5_0", [](ET::ETEffect&) {}, {.input = Flat(4, 4, {0, 0, 0, 255}), .outW = 1920, .outH = 1080});
    EXPECT_NEAR(wide.draws.at(0).Float("_RatioWtoH"), 1.7777778, 1e-6);
}

// ---- pictures ---------------------------------------------------------------------------------------------

// At 64 x 64 every version draws a noise with variance, which changes with the evolution (the
// value itself, or the phase where the evolution is integrated) and repeats for equal values.
TEST(FractalNoise, PicturesVaryChangeWithEvolutionAndRepeat) {
    for (const char* key : kAllKeys) {
        SCOPED_TRACE(key);
        // The evolving keys have no "_Evolution" row. With the default speed of 0 the phase alone
        // is the evolution, so the same two numbers serve both groups.
        const std::string evolution = IsEvolving(key) ? "_Phase" : "_Evolution";
        const HostSetup setup{.input = Flat(64, 64, {128, 128, 128, 255})};
        // Each call renders with a newly loaded effect, so the equality below shows that the
        // picture depends on the parameters and not on state left by an earlier render.
        auto draw = [&](double v) {
            return HostRender(key, [&](ET::ETEffect& e) { SetDouble(e, evolution, v); }, setup).out;
        };
        const Image a = draw(0.25), again = draw(0.25), b = draw(1.75);
        // The threshold is in squared levels: a variance of 150 is a standard deviation of about
        // 12 of the 255 levels, well above what rounding could cause in a flat picture.
        EXPECT_GT(Variance(a, 0), 150.0);
        EXPECT_EQ(a, again);
        EXPECT_GT(MeanDifference(a, b, 0), 8.0);
    }
}

// Contrast 0 flattens the noise to mid grey plus the brightness; inversion mirrors it about 128.
TEST(FractalNoise, ContrastBrightnessAndInversionShapeTheNoise) {
    // One key stands for each way the noise is made: in one pass, over a noise picture and over a
    // hashed lattice.
    for (const char* key : {"6_5_0", "6_5_3", "6_5_6"}) {
        SCOPED_TRACE(key);
        const HostSetup setup{.input = Flat(32, 32, {0, 0, 0, 255})};
        const Image flat = HostRender(key, [](ET::ETEffect& e) {
                               SetDouble(e, "_Contrast", 0.0);
                               SetDouble(e, "_Brightness", 0.25);
                           }, setup).out;
        // Mid grey 0.5 plus brightness 0.25 gives 0.75, and 0.75 x 255 = 191.25, stored as 191.
        EXPECT_LE(MaxDifference(flat, Flat(32, 32, {191, 191, 191, 255})), 1);
        const Image plain = HostRender(key, [](ET::ETEffect&) {}, setup).out;
        const Image inverted = HostRender(key, [](ET::ETEffect& e) { SetInt(e, "_Invert", 1); }, setup).out;
        int worst = 0;
        // For each pixel the two renders have to add up to 255, such as 100 and 155. Both are
        // rounded to 8 bits on their own, which is why a difference of 1 is allowed.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) worst = std::max(worst, std::abs(plain.at(x, y, 0) + inverted.at(x, y, 0) - 255));
        EXPECT_LE(worst, 1);
    }
}

// ---- integrated evolution ------------------------------------------------------------------------------

TEST(FractalNoise, EvolutionIsTheSpeedSummedThroughTheFrameItselfPlusThePhase) {
    struct Case {
        double speed;
        std::int64_t frame;
        double evolution;  // phase 0.25 + speed x (frame + 1) / 30
    };
    // The frame itself counts, so frame 0 already has one step: 0.25 + 3 x 1 / 30 = 0.35. Frame 9
    // gives 0.25 + 3 x 10 / 30 = 1.25 and the last frame 0.25 + 3 = 3.25. With speed 0 the phase
    // stays as it is on any frame.
    const Case cases[] = {{3, 0, 0.35}, {3, 29, 3.25}, {3, 9, 1.25}, {0, 0, 0.25}, {0, 17, 0.25}};
    for (const char* key : kEvolvingKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame));
            const Hosted h = HostRender(key, [](ET::ETEffect& e) { SetDouble(e, "_Phase", 0.25); },
                                        {.input = Flat(8, 8, {0, 0, 0, 255}), .frame = c.frame,
                                         .speed = ConstantKeyFrames(c.speed, 30)});
            ASSERT_FALSE(h.Own().empty());
            // The first own draw is enough to see the value, because the evolution already reaches
            // the pass that starts the render.
            EXPECT_NEAR(h.Own().front().Float("_Evolution"), c.evolution, 1e-5);
        }
}

TEST(FractalNoise, TheDisplacementTableIsRebuiltOnlyWhenTheSpeedChanges) {
    // The concrete type is needed for SpeedTable(), and the same effect serves all the renders
    // here, since the count would start again with a new one.
    auto e = MakeLoadedAs<ET::ETEffect_6_5_6_fractalNoiseBase>("6_5_6");
    KeyFrames speed = ConstantKeyFrames(1.5, 30);
    auto out = MakeTarget(8, 8);
    // Passes the same keyframe object each time, so a later edit made in place reaches the effect
    // without a new pointer. The evolution is read back from the effect's material after the
    // render.
    auto renderAt = [&](std::int64_t frame) {
        SetClipFrame(*e, 30, frame, 30, speed);
        SetTexture(*e, "_InputTex", RenderInput(Flat(8, 8, {0, 0, 0, 255})));
        RenderInto(*e, out);
        return e->GetMatFloat(F::P_Evolution);
    };
    // Four frames of speed 1.5 have passed at frame 3: 1.5 x 4 / 30 = 0.2. Frame 4 adds another
    // 0.05.
    EXPECT_NEAR(renderAt(3), 0.2, 1e-6);
    EXPECT_NEAR(renderAt(4), 0.25, 1e-6);
    // Two different frames with equal keyframes share one table, so moving through the clip
    // doesn't rebuild it.
    EXPECT_EQ(e->SpeedTable().BuildCount(), 1u);
    (*speed)[2] = 4.5;  // one keyframe: frames from 2 on gain 3 / 30
    // The edit adds 4.5 - 1.5 = 3 at frame 2, so frame 4 rises from 0.25 to 0.35. A check of the
    // pointer alone would miss this change and return the old value.
    EXPECT_NEAR(renderAt(4), 0.35, 1e-6);
    EXPECT_EQ(e->SpeedTable().BuildCount(), 2u);
    // Frame 1 lies before the edited keyframe and keeps 1.5 x 2 / 30 = 0.1. Going backwards in the
    // clip uses the existing table, so the count stays at 2.
    EXPECT_NEAR(renderAt(1), 0.1, 1e-6);
    EXPECT_EQ(e->SpeedTable().BuildCount(), 2u);
}

// A parent's speed table replaces the keyframes; without one the keyframes are integrated.
TEST(FractalNoise, AParentsSpeedTableReplacesTheKeyframes) {
    auto e = MakeLoadedAs<ET::ETEffect_6_5_6_fractalNoiseBase>("6_5_6");
    // The keyframes hold speed 3 and the table below holds 6, so the resulting evolution tells
    // which of the two was summed.
    SetClipFrame(*e, 30, 5, 30, ConstantKeyFrames(3.0, 30));
    auto input = RenderInput(Flat(8, 8, {0, 0, 0, 255}));
    auto out = MakeTarget(8, 8);
    const Vector4 one(1, 1, 0, 0), mid(0.5f, 0.5f, 0, 0);
    std::map<std::int64_t, double> table;
    for (std::int64_t f = 0; f < 30; ++f) table[f] = 6.0;
    // The phase is 0.5 and the frame is 5, so six steps count: 0.5 + 6 x 6 / 30 = 1.7 with the
    // table.
    e->SetupParams(input, 2, 0, 1, 0, 0, 1, one, mid, 0, 6, 0.5, table, 0, 1);
    EXPECT_EQ(e->DoBlit(5, 5, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_NEAR(e->GetMatFloat(F::P_Evolution), 0.5 + 6.0 * 6 / 30, 1e-5);
    // An empty optional has to clear the table of the previous call. The keyframes then give 0.5 +
    // 3 x 6 / 30 = 1.1; a table left behind would give 1.7 again.
    e->SetupParams(input, 2, 0, 1, 0, 0, 1, one, mid, 0, 6, 0.5, std::nullopt, 0, 1);
    e->DoBlit(5, 5, out, 0);
    EXPECT_NEAR(e->GetMatFloat(F::P_Evolution), 0.5 + 3.0 * 6 / 30, 1e-5);
    // Both renders must have handed back their temporary textures by now.
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

TEST(FractalNoise, ASpeedTableWithoutAFrameFailsTheRenderNamingKeyAndFrame) {
    for (const char* key : kEvolvingKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        KeyFrames speed = ConstantKeyFrames(1.0, 30);
        // The gap is at frame 12 while frame 3 is rendered, so the render has to fail for a hole
        // later in the clip too, not just when it reaches it.
        speed->erase(12);
        SetClipFrame(*e, 30, 3, 30, speed);
        SetTexture(*e, "_InputTex", RenderInput(Flat(8, 8, {0, 0, 0, 255})));
        if (TakesPicture(key)) SetUrlTexture(*e, "_InputTex1", MakeTexture(NoisePicture()));
        // Stays empty if nothing is thrown, and then both searches below fail, so a render that
        // succeeds can't pass this test.
        std::string message;
        try {
            // The failure surfaces when the result is fetched, so GetResult belongs inside the try
            // block.
            e->Render(nullptr, MakeTarget(8, 8)).GetResult();
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        EXPECT_NE(message.find(key), std::string::npos) << message;
        EXPECT_NE(message.find("frame=12"), std::string::npos) << message;
    }
}

// ---- the octave loop over the hashed lattice (6_5_6) ------------------------------------------------------

// Complexity 6 with scale 2, scale XY (1, 0.5), anchor (0.3, 0.6): six octaves of amplitudes
// 1, 0.41, 0.16, 0.0575, 0.0175, 0.003125 with the transform of each octave from k = 2.12^(i-1),
// g = 0.5^(i-1) and u accumulated by g x 2.12^i, between the lattice pass and the final pass.
TEST(FractalNoise, HashedLatticeOctavesCarryTheirWeightsAndTransforms) {
    // Each is 0.5^(i-1) x (1.18 - 0.18 i): octave 2 gives 0.5 x 0.82 = 0.41 and octave 6 gives
    // 0.03125 x 0.1 = 0.003125. Complexity 6 has six whole octaves, so no fraction enters.
    const double amplitudes[] = {1, 0.41, 0.16, 0.0575, 0.0175, 0.003125};
    for (int mode : {0, 1})
        for (bool r8 : {true, false}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (r8 ? " R8" : " no R8"));
            R8Override force(r8);
            const Hosted h = HostRender("6_5_6",
                                        [&](ET::ETEffect& e) {
                                            SetDouble(e, "_Iterations", 6);
                                            SetDouble(e, "_Scale", 2);
                                            SetVector(e, "_ScaleNext", Vector4(1, 0.5f, 0, 0));
                                            SetVector(e, "_Anchor", Vector4(0.3f, 0.6f, 0, 0));
                                            SetInt(e, "_Fade", 1);
                                            SetInt(e, "_Mode", mode);
                                        },
                                        {.input = Flat(24, 20, {0, 0, 0, 255})});
            // One pass per octave, 1 or 5 depending on whether single-channel textures are
            // available. The lattice pass before them changes in the same way, 8 or 9, while the
            // final pass 11 stays, since the input format is the same in both runs.
            const std::vector<int> octavePass(6, r8 ? 1 : 5);
            std::vector<int> want = {r8 ? 8 : 9};
            want.insert(want.end(), octavePass.begin(), octavePass.end());
            want.push_back(11);
            EXPECT_EQ(h.OwnPasses(), want);
            const auto own = h.Own();
            // One lattice pass, six octaves and the final pass. The fixed indices below depend on
            // this count.
            ASSERT_EQ(own.size(), 8u);
            // The lattice has its own size of 128 x 128, independent of the 24 x 20 output, while
            // the octave targets follow the picture.
            EXPECT_EQ(own[0].target.width, 128);
            EXPECT_EQ(own[0].target.height, 128);
            EXPECT_EQ(own[0].target.format, r8 ? orvik::gpu::GraphicsFormat::R8_UNorm
                                                : orvik::gpu::GraphicsFormat::R8G8B8A8_UNorm);
            // Holds the values for the current octave: g is the halving factor, k the frequency
            // and u the shift summed so far. They are updated at the end of the loop body, so
            // octave 1 is checked with 1, 1 and 0.
            double g = 1, k = 1, u = 0;
            for (int i = 1; i <= 6; ++i) {
                SCOPED_TRACE("octave " + std::to_string(i));
                const RecordedDraw& d = own[static_cast<size_t>(i)];
                EXPECT_NEAR(d.Float("_Amplitude"), amplitudes[i - 1], 1e-6);
                // At scale 2 the first octave has 10 / 2 = 5 lattice units along x, and the scale
                // XY of 0.5 doubles that to 10 along y. Each octave multiplies both by 2.12.
                EXPECT_NEAR(d.Vector("_ScaleNext").x, 5 * k, 1e-3);
                EXPECT_NEAR(d.Vector("_ScaleNext").y, 10 * k, 1e-3);
                // Without perspective octave 2 has the offset 0.3 x 2.12 + 2.12 = 2.756 along x.
                // With perspective the shift is left out and the anchor is halved per octave,
                // giving 0.15.
                const double ox = mode ? 0.3 * g : 0.3 * k + u, oy = mode ? 0.6 * g : 0.6 * k + u;
                EXPECT_NEAR(d.Vector("_Offset").x, ox, 1e-4);
                EXPECT_NEAR(d.Vector("_Offset").y, oy, 1e-4);
                EXPECT_NEAR(d.Vector("_Anchor").x, mode ? 0.3 * g : 0.3, 1e-6);
                EXPECT_EQ(d.target.width, 24);
                EXPECT_EQ(d.target.height, 20);
                EXPECT_EQ(d.Texture("_InputTex1").id, own[0].target.id);
                // Each later octave reads the sum the previous one wrote, so the octaves have to
                // run in order. Octave 1 has nothing before it and is left out.
                if (i > 1) { EXPECT_EQ(d.Texture("_InputTexBottom").id, own[static_cast<size_t>(i - 1)].target.id); }
                // Uses g and the power of this octave, so it must come before g is halved: after
                // octave 1, u is 2.12, and after octave 2 it is 2.12 + 0.5 x 4.4944 = 4.3672.
                u += g * std::pow(2.12, i);
                g *= 0.5;
                k *= 2.12;
            }
            // The last octave's result, copied into the spare texture, is what the final pass reads.
            EXPECT_EQ(own[7].Texture("_InputTexBottom").id, own[5].target.id);
        }
}

TEST(FractalNoise, FinalPassFollowsTheInputFormatAndAlphaChoice) {
    struct Case {
        const char* key;
        RenderTextureFormat input;
        bool r8;
        int useAlpha;
        int pass;
    };
    // A single-channel input gets the single-channel pass, 0 for the picture noises if the device
    // supports R8 and 10 for 6_5_6 either way. For other inputs 6_5_5 takes pass 1 when
    // "_UseAlpha" is exactly 1 and pass 16 for 0 or 2. With an R8 input its alpha choice doesn't
    // matter.
    const Case cases[] = {{"6_5_3", RenderTextureFormat::R8, true, 1, 0},
                          {"6_5_3", RenderTextureFormat::Default, true, 1, 1},
                          {"6_5_3", RenderTextureFormat::R8, false, 1, 1},
                          {"6_5_5", RenderTextureFormat::Default, true, 0, 16},
                          {"6_5_5", RenderTextureFormat::Default, true, 1, 1},
                          {"6_5_5", RenderTextureFormat::Default, true, 2, 16},
                          {"6_5_5", RenderTextureFormat::R8, true, 0, 0},
                          {"6_5_6", RenderTextureFormat::R8, true, 1, 10},
                          {"6_5_6", RenderTextureFormat::R8, false, 1, 10},
                          {"6_5_6", RenderTextureFormat::Default, true, 0, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " pass " + std::to_string(c.pass));
        R8Override force(c.r8);
        const Hosted h = HostRender(c.key, [&](ET::ETEffect& e) {
            // 6_5_3 has no "_UseAlpha" row, so the value is left unset for it.
            if (std::string(c.key) != "6_5_3") SetInt(e, "_UseAlpha", c.useAlpha);
        }, {.input = Flat(16, 16, {100, 100, 100, 255}), .inputFormat = c.input});
        ASSERT_FALSE(h.Own().empty());
        EXPECT_EQ(h.Own().back().pass, c.pass);
        // Looks at the last of all draws, not just the own ones, so a copy or child effect after
        // the final pass would be noticed.
        EXPECT_EQ(h.draws.back().shader, ClassOf(c.key));
    }
}

// With the input's alpha the noise keeps the transparent half transparent; without it, opaque.
TEST(FractalNoise, UseAlphaKeepsOrDropsTheInputsAlpha) {
    // Columns 0 to 7 are fully transparent and 8 to 15 opaque, so one render shows both cases.
    const Image halfClear = MakeImage(16, 16, [](int x, int) -> std::array<int, 4> { return {80, 80, 80, x < 8 ? 0 : 255}; });
    for (const char* key : {"6_5_5", "6_5_6"})
        for (int useAlpha : {0, 1}) {
            SCOPED_TRACE(std::string(key) + " use alpha " + std::to_string(useAlpha));
            const Image out = HostRender(key, [&](ET::ETEffect& e) { SetInt(e, "_UseAlpha", useAlpha); },
                                         {.input = halfClear}).out;
            // Pixel (2, 5) lies in the transparent half: its alpha stays 0 if the input's alpha is
            // used and becomes 255 if not. Pixel (12, 5) is opaque either way.
            EXPECT_EQ(out.at(2, 5, 3), useAlpha ? 0 : 255);
            EXPECT_EQ(out.at(12, 5, 3), 255);
        }
}

// ---- the octave loop over the noise picture (6_5_3, 6_5_5) -------------------------------------------------

// Spline noise: the lattice pass of fade 3, five rounds of smoothing with radius 1.5 i, then the
// octaves of complexity 4 (2.52: three, the third of weight 0.52 x 0.25 x 0.64) with the scale
// divided by 2.12 and, in perspective mode, the offset moved by 1 and 0.5.
TEST(FractalNoise, PictureLatticeRunsSmoothingAndOctaves) {
    for (const char* key : {"6_5_3", "6_5_5"})
        for (bool r8 : {true, false}) {
            SCOPED_TRACE(std::string(key) + (r8 ? " R8" : " no R8"));
            R8Override force(r8);
            const Hosted h = HostRender(key,
                                        [](ET::ETEffect& e) {
                                            SetInt(e, "_Fade", 3);
                                            SetInt(e, "_Mode", 1);
                                            SetDouble(e, "_Iterations", 4);
                                            SetDouble(e, "_Scale", 3);
                                            SetVector(e, "_Anchor", Vector4(0.25f, 0.75f, 0.5f, 1));
                                            // Makes 6_5_5 finish in pass 1 like 6_5_3, so both
                                            // keys share one expected sequence.
                                            SetInt(e, "_UseAlpha", 1);
                                        },
                                        {.input = Flat(20, 12, {0, 0, 0, 255})});
            // The sequence has 1 + 10 + 3 + 1 = 15 passes, which puts the lattice at index 0, the
            // smoothing at 1 to 10, the octaves at 11 to 13 and the final pass at 14. Without R8
            // support each pass but the last has another number.
            std::vector<int> want = {r8 ? 7 : 11};
            for (int i = 0; i < 5; ++i) {
                want.push_back(r8 ? 12 : 14);
                want.push_back(r8 ? 13 : 15);
            }
            for (int i = 0; i < 3; ++i) want.push_back(r8 ? 2 : 3);
            want.push_back(1);
            EXPECT_EQ(h.OwnPasses(), want);
            const auto own = h.Own();
            ASSERT_EQ(own.size(), want.size());
            EXPECT_EQ(own[0].target.width, 32);  // the picture's size
            // Two passes share a round, and the integer division maps them to it: indices 1 and 2
            // give radius 1.5, and indices 9 and 10 give 7.5.
            for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(own[static_cast<size_t>(i)].Float("_Radius"), 1.5f * ((i + 1) / 2));
            const double iterations = own[11].Float("_Iterations");
            EXPECT_NEAR(iterations, 2.52, 0.005);
            // The third weight is worked out from the complexity the shader received, not from
            // 2.52. The curve is checked to 0.005 only, which would be too coarse for the 1e-5
            // allowed on the weights.
            const double weights[] = {1, 0.41, (iterations - 2) * 0.25 * 0.64};
            // Running sums of 1 and 0.5, so the third octave is moved by 1.5 in both axes.
            const double offsets[] = {0, 1, 1.5};
            for (int i = 0; i < 3; ++i) {
                const RecordedDraw& d = own[static_cast<size_t>(11 + i)];
                EXPECT_NEAR(d.Float("_Amplitude"), weights[i], 1e-5);
                // The scale shrinks from 3 to about 1.415 and then 0.667, which makes each octave
                // finer.
                EXPECT_NEAR(d.Float("_Scale"), 3 / std::pow(2.12, i), 1e-5);
                EXPECT_NEAR(d.Vector("_Offset").x, 0.25 + offsets[i], 1e-6);
                EXPECT_NEAR(d.Vector("_Offset").y, 0.75 + offsets[i], 1e-6);
                EXPECT_FLOAT_EQ(d.Vector("_Offset").w, 1.0f);
                // The octaves read the texture the lattice pass drew into, so the smoothed result
                // has to end up there again after the five rounds.
                EXPECT_EQ(d.Texture("_InputTex1").id, own[0].target.id);
                EXPECT_EQ(d.target.width, 20);
            }
            // The final pass reads the last octave's target directly here, whereas 6_5_6 reads the
            // spare texture.
            EXPECT_EQ(own.back().Texture("_InputTexBottom").id, own[13].target.id);
        }
}

TEST(FractalNoise, OctaveTexturesAreNeverLargerThanTheOutput) {
    struct Case {
        const char* key;
        RenderTextureFormat input;
        int w, h;  // of the octave textures
    };
    // Input 40 x 30, output 20 x 40.
    const Case cases[] = {{"6_5_3", RenderTextureFormat::Default, 20, 30},
                          {"6_5_5", RenderTextureFormat::Default, 20, 30},
                          {"6_5_5", RenderTextureFormat::R8, 20, 40},
                          {"6_5_6", RenderTextureFormat::Default, 20, 30},
                          {"6_5_6", RenderTextureFormat::R8, 20, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Hosted h = HostRender(c.key, [](ET::ETEffect&) {},
                                    {.input = Flat(40, 30, {0, 0, 0, 255}), .inputFormat = c.input, .outW = 20, .outH = 40});
        const auto own = h.Own();
        // The octave pass comes right before the final one in the own draws, so the second from
        // the end is the last octave.
        const RecordedDraw& octave = own.at(own.size() - 2);
        EXPECT_EQ(octave.target.width, c.w);
        EXPECT_EQ(octave.target.height, c.h);
        // The ratio belongs to the octave texture, not to the output: 20 / 30 = 0.667, while the
        // output would give 0.5.
        EXPECT_FLOAT_EQ(octave.Float("_RatioWtoH"), float(double(c.w) / c.h));
        EXPECT_EQ(own.back().target.width, 20);
        EXPECT_EQ(own.back().target.height, 40);
    }
}

// Block noise of one octave at evolution 0 is the picture's first channel read at the lattice
// point of each pixel: with scale 1 about the centre of an 8 x 8 output, pixel (x, y) reads lattice
// texel (x - 4, y - 4), repeating over the 32 x 32 picture.
TEST(FractalNoise, BlockNoiseOfOneOctaveReadsThePicturesFirstChannel) {
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "no R8");
        R8Override force(r8);
        // The concrete type gives access to its SetupParams and to the count of held temporaries,
        // which is why this test doesn't go through HostRender.
        auto e = MakeLoadedAs<ET::ETEffect_6_5_3_fractalNoiseBase>("6_5_3");
        SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(0.0, 30));
        const Image picture = NoisePicture();
        auto out = MakeTarget(8, 8);
        // Noise type 0, one octave, contrast 1, no brightness and no rotation leave the lattice
        // value unchanged on its way to the output. No speed table is passed, so the zero
        // keyframes and phase 0 give evolution 0.
        e->SetupParams(RenderInput(Flat(8, 8, {0, 0, 0, 255})), MakeTexture(picture), 0, 0, 1, 0, 0, 0, 1,
                       Vector4(1, 1, 0, 0), Vector4(0.5f, 0.5f, 0, 0), 0, 1, 0, std::nullopt);
        {
            DrawRecorder rec;
            EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
            // The first own draw is the lattice pass, whose number depends on both the noise type
            // and the R8 support; spline noise uses 7 or 11 in the same place.
            EXPECT_EQ(rec.DrawsOf("ETEffect_6_5_3_fractalNoiseBase").at(0).pass, r8 ? 4 : 8);
        }
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const Image got = ReadBack(*out);
        int worst = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Adding 32 before the remainder keeps it from being negative: pixel 0 reads
                // column (0 - 4 + 32) % 32 = 28.
                const int want = picture.at((x - 4 + 32) % 32, (y - 4 + 32) % 32, 0);
                worst = std::max(worst, std::abs(int(got.at(x, y, 0)) - want));
            }
        EXPECT_LE(worst, 1);
    }
}

// The lattice hash of lib/fbm.glsl (orvikLatticeHash), written out on the CPU.
double LatticeHash(int x, int y, int z) {
    // The shift by 32768 makes small negative coordinates positive before the conversion. The
    // arithmetic is unsigned on purpose, since the products are meant to wrap at 32 bits.
    const std::uint32_t qx = static_cast<std::uint32_t>(x + 32768), qy = static_cast<std::uint32_t>(y + 32768),
                        qz = static_cast<std::uint32_t>(z + 32768);
    // The steps have to match the shader's in order, width and constants; a change to one side
    // without the other makes the block noise test below fail.
    std::uint32_t h = (qx * 73856093u) ^ (qy * 19349663u) ^ (qz * 83492791u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Keeps the upper 24 bits and divides by 2^24, so the result lies in 0 to just below 1.
    return static_cast<double>(h >> 8) / 16777216.0;
}

// Block noise of one octave over the hashed lattice at a whole evolution (phase 2, no speed) is
// the hash of lattice layer 2: with scale 1.25 the first octave has 10 / 1.25 = 8 lattice texels
// per output height, so pixel (x, y) of an 8 x 8 output reads texel (x - 3, y - 3) (offset 0.5).
TEST(FractalNoise, BlockNoiseOfOneOctaveReadsTheHashedLattice) {
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "no R8");
        R8Override force(r8);
        const Image got = HostRender("6_5_6",
                                     [](ET::ETEffect& e) {
                                         SetInt(e, "_Fade", 0);
                                         SetDouble(e, "_Iterations", 1);
                                         SetDouble(e, "_Scale", 1.25);
                                         // A whole evolution falls exactly on one lattice layer.
                                         // The default speed of 0 adds nothing to it, so a single
                                         // hash per pixel is a complete reference.
                                         SetDouble(e, "_Phase", 2);
                                     },
                                     {.input = Flat(8, 8, {0, 0, 0, 255})})
                              .out;
        int worst = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The lattice repeats after 128 texels, so pixel 0 reads (0 - 3 + 128) % 128 =
                // 125. The hash is rounded to one of the 255 levels like the stored picture.
                const int want = static_cast<int>(std::lround(LatticeHash((x - 3 + 128) % 128, (y - 3 + 128) % 128, 2) * 255));
                worst = std::max(worst, std::abs(int(got.at(x, y, 0)) - want));
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(FractalNoise, OctaveWeightsFollowTheFormula) {
    struct Case {
        int octave;
        double iterations, falloff, weight;
    };
    // Octave 1 weighs 1 even at complexity 0.3. Octave 3 of 2.5 counts half, 0.5 x 0.25 x 0.64 =
    // 0.08, and octave 3 of 3 counts in full, 0.16. Octave 7 would get 1.18 - 1.26 = -0.08 as its
    // factor, which is held at 0 so it can't subtract.
    const Case cases[] = {{1, 6, 1, 1},          {1, 0.3, 1, 1},         {2, 6, 0.5, 0.41},
                          {6, 6, 1.0 / 32, 0.003125}, {7, 7, 1.0 / 64, 0.0}, {3, 2.5, 0.25, 0.08},
                          {3, 3, 0.25, 0.16},     {2, 1.25, 0.5, 0.1025}};
    for (const Case& c : cases)
        EXPECT_NEAR(ET::FractalOctaveAmplitude(c.octave, c.iterations, c.falloff), c.weight, 1e-12)
            << "octave " << c.octave << " of " << c.iterations;
}

// ---- curve brightness ---------------------------------------------------------------------------------------

TEST(FractalNoise, CurveBrightnessChildOnlyWhenItsBrightnessIsNotZero) {
    struct Case {
        const char* key;
        const char* brightnessKey;
    };
    // The key of the curve brightness differs: 6_5_4 has no "_Brightness0" and uses "_Brightness"
    // for it.
    const Case cases[] = {{"6_5_3", "_Brightness0"}, {"6_5_5", "_Brightness0"}, {"6_5_6", "_Brightness0"},
                          {"6_5_4", "_Brightness"}};
    for (const Case& c : cases)
        for (double b : {0.0, 0.5}) {
            SCOPED_TRACE(std::string(c.key) + " brightness " + std::to_string(b));
            const Hosted h = HostRender(c.key, [&](ET::ETEffect& e) { SetDouble(e, c.brightnessKey, b); },
                                        {.input = Flat(16, 16, {0, 0, 0, 255})});
            std::vector<RecordedDraw> child;
            for (const auto& d : h.draws)
                if (d.shader == "ETEffect_3_2002_1_brightness") child.push_back(d);
            if (b == 0.0) {
                EXPECT_TRUE(child.empty());
                // With brightness 0 the child isn't merely skipped in drawing, it is never
                // created. The remaining checks need its draw, so the loop goes on to the next
                // case.
                EXPECT_EQ(h.effect->GetCacheEffect("3_2002_1"), nullptr);
                continue;
            }
            ASSERT_EQ(child.size(), 1u);
            EXPECT_FLOAT_EQ(child[0].Float("_Intensity"), 0.5f);
            const auto own = h.Own();
            if (std::string(c.key) == "6_5_4") {
                // The noise with brightness 0 into a temporary, brightened into the output.
                EXPECT_FLOAT_EQ(own.at(0).Float("_Brightness"), 0.0f);
                EXPECT_EQ(child[0].Texture("_InputTex").id, own[0].target.id);
                EXPECT_EQ(h.draws.back().shader, "ETEffect_3_2002_1_brightness");
            } else {
                // The child brightens the last octave into the spare texture the final pass reads.
                EXPECT_EQ(child[0].Texture("_InputTex").id, own[own.size() - 2].target.id);
                EXPECT_EQ(own.back().Texture("_InputTexBottom").id, child[0].target.id);
            }
        }
}

// The curve brightness changes the picture; 6_5_4 with brightness 0 is a copy of its noise pass.
TEST(FractalNoise, CurveBrightnessBrightensThePicture) {
    for (const char* key : {"6_5_4", "6_5_6"}) {
        SCOPED_TRACE(key);
        const std::string b = std::string(key) == "6_5_4" ? "_Brightness" : "_Brightness0";
        const HostSetup setup{.input = Flat(32, 32, {0, 0, 0, 255})};
        const Image plain = HostRender(key, [](ET::ETEffect&) {}, setup).out;
        const Image bright = HostRender(key, [&](ET::ETEffect& e) { SetDouble(e, b, 0.6); }, setup).out;
        // The added 32 x 32 x 10 asks for a rise of more than ten levels per pixel on average over
        // the first channel.
        EXPECT_GT(bright.Sum(0), plain.Sum(0) + 32 * 32 * 10);
    }
    const Hosted h = HostRender("6_5_4", [](ET::ETEffect&) {}, {.input = Flat(16, 16, {0, 0, 0, 255})});
    // The noise is drawn into a temporary even at brightness 0 and then copied to the output,
    // which makes two draws without a child.
    ASSERT_EQ(h.draws.size(), 2u);
    EXPECT_TRUE(h.draws[1].isCopy());
    EXPECT_EQ(h.draws[1].source.id, h.draws[0].target.id);
}

// ---- SetupParams -----------------------------------------------------------------------------------------

// Distinct values for every argument, so a value sent to the wrong key shows; complexity 4
// passes through the curve (2.52).
TEST(FractalNoise, SetupParamsWritesEachArgumentToItsKey) {
    auto input = RenderInput(Flat(4, 4, {0, 0, 0, 255}));
    auto picture = MakeTexture(NoisePicture());
    const Vector4 scaleNext(1.5f, 0.5f, 0, 0), anchor(0.2f, 0.8f, 0.1f, 0.4f);
    // A frame table with two entries is enough, since nothing is rendered here and the table is
    // only stored and compared.
    std::map<std::int64_t, double> speed = {{0, 2.0}, {1, 4.0}};
    struct Expect {
        const char* key;
        double value;
    };
    // Reads the values back from the material right after SetupParams, without a render. The scale
    // XY and anchor checks are shared because each effect gets the same two vectors. The tolerance
    // of 0.005 is there for the curved complexity.
    auto check = [](ET::ETEffect& e, const std::vector<Expect>& doubles, const std::vector<std::pair<const char*, int>>& ints) {
        for (const auto& d : doubles) EXPECT_NEAR(e.GetMatFloat(orvik::gpu::Shader::PropertyToID(d.key)), d.value, 0.005) << d.key;
        for (const auto& [k, v] : ints) EXPECT_EQ(e.GetMatInteger(orvik::gpu::Shader::PropertyToID(k)), v) << k;
        EXPECT_FLOAT_EQ(e.GetMatVector(F::P_ScaleNext).x, 1.5f);
        EXPECT_FLOAT_EQ(e.GetMatVector(F::P_Anchor).w, 0.4f);
    };
    {
        auto e = MakeLoadedAs<ET::ETEffect_6_5_2_fractalNoiseBase>("6_5_2");
        e->SetupParams(input, 1, 3, 1, 2.5, -0.25, 45, 1.25, scaleNext, anchor, 1, 4, 3.5);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), input);
        check(*e, {{"_Contrast", 2.5}, {"_Brightness", -0.25}, {"_Rotation", 45}, {"_Scale", 1.25}, {"_Iterations", 2.52}, {"_Evolution", 3.5}},
              {{"_Type", 1}, {"_Fade", 3}, {"_Invert", 1}, {"_Mode", 1}});
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_6_5_3_fractalNoiseBase>("6_5_3");
        e->SetupParams(input, picture, 3, 1, 2.5, -0.25, 0.75, 45, 1.25, scaleNext, anchor, 1, 4, 90, speed);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex1), picture);
        check(*e, {{"_Contrast", 2.5}, {"_Brightness", -0.25}, {"_Brightness0", 0.75}, {"_Rotation", 45}, {"_Scale", 1.25}, {"_Iterations", 2.52}, {"_Phase", 90}},
              {{"_Fade", 3}, {"_Invert", 1}, {"_Mode", 1}});
        // The speed table isn't a shader property, so it is compared as the effect keeps it.
        EXPECT_EQ(e->CacheSpeed(), speed);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_6_5_4_fractalNoiseBase>("6_5_4");
        e->SetupParams(input, 1, 3, 1, 2.5, -0.25, 45, 1.25, scaleNext, anchor, 1, 4, 90, speed);
        check(*e, {{"_Contrast", 2.5}, {"_Brightness", -0.25}, {"_Rotation", 45}, {"_Scale", 1.25}, {"_Iterations", 2.52}, {"_Phase", 90}},
              {{"_Type", 1}, {"_Fade", 3}, {"_Invert", 1}, {"_Mode", 1}});
        EXPECT_EQ(e->CacheSpeed(), speed);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_6_5_5_fractalNoiseBase>("6_5_5");
        // The 7 is no meaningful alpha choice; it stands out from the neighbouring values 3, 1 and
        // 2.5, so a swapped argument would show.
        e->SetupParams(input, picture, 3, 1, 7, 2.5, -0.25, 0.75, 45, 1.25, scaleNext, anchor, 1, 4, 90, speed);
        check(*e, {{"_Contrast", 2.5}, {"_Brightness", -0.25}, {"_Brightness0", 0.75}, {"_Rotation", 45}, {"_Scale", 1.25}, {"_Iterations", 2.52}, {"_Phase", 90}},
              {{"_Fade", 3}, {"_Invert", 1}, {"_UseAlpha", 7}, {"_Mode", 1}});
    }
    {
        // 6_5_6: _Brightness0 comes fifth, _Brightness and _UseAlpha last.
        auto e = MakeLoadedAs<ET::ETEffect_6_5_6_fractalNoiseBase>("6_5_6");
        // The value 0.75 is at the place where 6_5_4 takes its "_Brightness", so a caller changing
        // from one effect to the other has to move the arguments, not just add two.
        e->SetupParams(input, 3, 1, 2.5, 0.75, 45, 1.25, scaleNext, anchor, 1, 4, 90, speed, -0.25, 7);
        check(*e, {{"_Contrast", 2.5}, {"_Brightness", -0.25}, {"_Brightness0", 0.75}, {"_Rotation", 45}, {"_Scale", 1.25}, {"_Iterations", 2.52}, {"_Phase", 90}},
              {{"_Fade", 3}, {"_Invert", 1}, {"_UseAlpha", 7}, {"_Mode", 1}});
        EXPECT_EQ(e->CacheSpeed(), speed);
    }
}

// ---- failures -------------------------------------------------------------------------------------------

TEST(FractalNoise, AnInputThatIsNotARenderTextureOrNoPictureFailsTheRender) {
    struct Case {
        const char* key;
        bool picture;
        bool renderInput;
    };
    // The first three cases give an input that isn't a render texture, with the picture present
    // wherever the effect takes one. The last has a proper input but no picture. Each case
    // therefore has one cause of failure.
    const Case cases[] = {{"6_5_3", true, false}, {"6_5_5", true, false}, {"6_5_6", false, false}, {"6_5_3", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.picture ? " with" : " without") + " picture, " +
                     (c.renderInput ? "render-texture input" : "CPU-texture input"));
        auto e = MakeLoaded(c.key);
        SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(0.0, 30));
        const Image in = Flat(8, 8, {0, 0, 0, 255});
        // Input and picture are set by key here instead of through HostRender, which would supply
        // a render texture and a picture by itself.
        if (c.renderInput) e->SetupUrlInputValue("_InputTex", F::P_InputTex, RenderInput(in), "");
        else e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(in), "");
        if (c.picture) e->SetupUrlInputValue("_InputTex1", F::P_InputTex1, MakeTexture(NoisePicture()), "");
        // DoBlit is called directly, so the exception reaches the test as it is thrown and its
        // type can be checked.
        EXPECT_THROW(e->DoBlit(0, 0, MakeTarget(8, 8), 0), std::runtime_error);
    }
}

}  // namespace
}  // namespace fractal_noise_test
