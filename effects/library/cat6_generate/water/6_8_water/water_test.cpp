// Water patterns 6_8_10 … 6_8_71 on the unregistered base 6_8_0: schemas, the base not made by
// key, RemoveParameter, the evolution (speed summed up to and including the frame, plus phase), a
// speed table missing a frame, the pass and the size each member draws at (the reduced draws
// copied up, a zero quality drawing one pixel), and the pixels (variance, evolution,
// repeatability, inversion, the two colours).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_0_waterRipple.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "support/EffectFamilyTestSupport.h"

namespace water_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// Keys that the factory can make. The base is absent, and a new member has to be added here to be
// covered by the evolution and pattern tests.
const char* const kMembers[] = {"6_8_10", "6_8_20", "6_8_30", "6_8_31", "6_8_40",
                                "6_8_50", "6_8_60", "6_8_70", "6_8_71"};
// The members that make exactly one draw. 6_8_31, 6_8_70 and 6_8_71 are left out because they add
// a copy up to the output.
const char* const kFullSize[] = {"6_8_10", "6_8_20", "6_8_30", "6_8_40", "6_8_50", "6_8_60"};

// ---- schemas --------------------------------------------------------------------------------------

std::vector<ParamSpec> WithBase(std::vector<ParamSpec> own) {
    // The expected rows are written out rather than taken from GetParameters, so a change to the
    // schema shows up as a failure. The defaults are in the form the loaded effect reports, not
    // the one the schema is written in: "1.0" reads back as "1", a colour gains the RGBA prefix,
    // and the noise picture's file name appears as "null".
    std::vector<ParamSpec> p = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_ColorA", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色A"},
        {"_ColorB", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色B"},
        {"_Invert", ETParamType::Int, "0", "反相"},
        {"_TileSize", ETParamType::Double, "1", "噪波大小", Style::Slider, 0.1, 10},
        {"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Brightness", ETParamType::Double, "0", "整体亮度", Style::Slider, -1, 1},
        {"_Contrast", ETParamType::Double, "0.4", "对比度", Style::Slider, 0, 4},
        {"_Intensity", ETParamType::Double, "2", "单细胞密集度", Style::Slider, 0, 10},
        {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
        {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 10},
        {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1},
    };
    // The member's rows go after the common ones, which makes the order part of the expectation.
    p.insert(p.end(), own.begin(), own.end());
    return p;
}

// Used for both 6_8_30 and 6_8_31, so the test also holds the two glare members to one schema.
std::vector<ParamSpec> GlareRows() {
    return {{"_Exposure", ETParamType::Double, "1", "单细胞亮度", Style::Slider, 0, 2},
            {"_Divisor", ETParamType::Int, "3", "噪波细分程度", Style::Slider, 1, 10},
            {"_Density", ETParamType::Int, "4", "多层噪波细节", Style::Slider, 1, 20},
            {"_Opacity", ETParamType::Double, "1", "透明度", Style::Slider, 0, 1},
            {"_Size", ETParamType::Double, "1", "元素大小", Style::Slider, 0.3, 3.5}};
}
// Used for both 6_8_70 and 6_8_71; the quality row is expected in each, although 6_8_71 draws the
// same at any quality.
std::vector<ParamSpec> SilkRows() {
    return {{"_Exposure", ETParamType::Double, "1", "单细胞亮度", Style::Slider, 0.2, 10},
            {"_Divisor", ETParamType::Int, "16", "层次", Style::Slider, 5, 32},
            {"_Affect", ETParamType::Double, "8", "破碎程度", Style::Slider, 0, 20},
            {"_Size", ETParamType::Double, "1", "大小调整", Style::Slider, 0.3, 10},
            {"_Ratio", ETParamType::Int, "8", "游丝黑白比例", Style::Slider, 3, 40},
            {"_Quality", ETParamType::Double, "0.5", "下采样", Style::Slider, 0, 1}};
}

TEST(WaterPattern, MembersCreateTheirClassesWithSchemaDescriptionAndVersion) {
    using namespace ET;
    const KeySpec specs[] = {
        {"6_8_10", &ETEffect_6_8_10_waterVoronoi::GetEffectDescription, "<6_8_10>[水纹]", 20231120,
         WithBase({{"_Affect", ETParamType::Double, "0.5", "纯白侵略度", Style::Slider, 0, 10},
                   {"_Exposure", ETParamType::Double, "0", "单细胞亮度", Style::Slider, 0, 1},
                   {"_Divisor", ETParamType::Int, "3", "噪波细分程度", Style::Slider, 1, 10}})},
        {"6_8_20", &ETEffect_6_8_20_waterTileable::GetEffectDescription, "<6_8_20>[波浪纹]", 20231120,
         WithBase({{"_Exposure", ETParamType::Double, "0", "单细胞亮度", Style::Slider, -1, 1},
                   {"_Divisor", ETParamType::Int, "3", "噪波疏密度", Style::Slider, 1, 20}})},
        {"6_8_30", &ETEffect_6_8_30_waterGlare::GetEffectDescription, "<6_8_30>[炫光水纹]", 20231120, WithBase(GlareRows())},
        {"6_8_31", &ETEffect_6_8_31_waterGlare::GetEffectDescription, "<6_8_31>[炫光水纹][Android性能优化]", 20240425,
         WithBase(GlareRows())},
        {"6_8_40", &ETEffect_6_8_40_waterForked::GetEffectDescription, "<6_8_40>[海洋]", 20231120,
         WithBase({{"_Exposure", ETParamType::Double, "1", "单细胞亮度", Style::Slider, 0, 2}})},
        {"6_8_50", &ETEffect_6_8_50_waterRain::GetEffectDescription, "<6_8_50>[涟漪]", 20231120,
         WithBase({{"_Exposure", ETParamType::Double, "1", "单细胞亮度", Style::Slider, 0, 2},
                   {"_Divisor", ETParamType::Int, "3", "噪波细分程度", Style::Slider, 1, 10},
                   {"_Opacity", ETParamType::Double, "1", "透明度", Style::Slider, 0, 1},
                   {"_Size", ETParamType::Double, "4", "元素大小", Style::Slider, 0, 10}})},
        {"6_8_60", &ETEffect_6_8_60_waterSmoke::GetEffectDescription, "<6_8_60>[液态金属]", 20231120,
         WithBase({{"_Exposure", ETParamType::Double, "0.6", "亮度", Style::Slider, 0, 1},
                   {"_Divisor", ETParamType::Int, "4", "细腻程度", Style::Slider, 4, 20},
                   {"_Intensity1", ETParamType::Double, "2", "破碎程度", Style::Slider, 1, 8},
                   {"_Affect", ETParamType::Double, "0.5", "空气折射率", Style::Slider, 0, 1},
                   {"_Offset", ETParamType::Vector4, "(0.15, 0.126, 0, 0)", "方向扰动"},
                   {"_ColorGray3", ETParamType::Double, "0.6", "灰度3", Style::Slider, 0, 1},
                   {"_ColorGray1", ETParamType::Double, "0", "灰度1", Style::Slider, 0, 1},
                   {"_ColorGray2", ETParamType::Double, "0.3", "灰度2", Style::Slider, 0, 1}})},
        {"6_8_70", &ETEffect_6_8_70_waterSilk::GetEffectDescription, "<6_8_70>[丝纹]", 20231120, WithBase(SilkRows())},
        {"6_8_71", &ETEffect_6_8_71_waterSilk::GetEffectDescription, "<6_8_71>[丝纹][Android性能优化]", 20240425,
         WithBase(SilkRows())},
    };
    for (const KeySpec& s : specs) {
        SCOPED_TRACE(s.key);
        ExpectKeySpec(s);
        // Making the effect through its key and casting it to the base shows that the factory
        // returns a member of this series and not just some effect with a matching schema.
        auto e = MakeLoaded(s.key);
        EXPECT_NE(dynamic_cast<ETEffect_6_8_0_waterRipple*>(e.get()), nullptr);
    }
    // The base has no key of its own, so its description and row count are read through the static
    // functions.
    EXPECT_EQ(ETEffect_6_8_0_waterRipple::GetEffectDescription(), "<6_8_0>[水纹系列]");
    EXPECT_EQ(ETEffect_6_8_0_waterRipple::GetParameters().size(), 13u);
}

TEST(WaterPattern, TheBaseIsNotMadeByKey) {
    // The first half looks for the key in the registration table, the second asks the factory for
    // it outright.
    for (const auto& row : ET::ETEffectFactory::TableRows()) EXPECT_NE(std::string(row.key), "6_8_0");
    std::string message;
    try {
        ET::ETEffectFactory::GetEffect("6_8_0");
    } catch (const std::exception& e) {
        message = e.what();
    }
    // The message stays empty when nothing is thrown, so this comparison also fails if the factory
    // does return an effect.
    EXPECT_EQ(message, "没得这种效果 key=6_8_0");
}

// ---- RemoveParameter -------------------------------------------------------------------------------

TEST(WaterPattern, RemoveParameterDropsTheLastEntryOfTheKeyAndLeavesOtherListsAlone) {
    using Base = ET::ETEffect_6_8_0_waterRipple;
    auto make = [](std::vector<std::string> keys) {
        ET::ETEffectParamList list;
        for (const auto& k : keys) ET::ETEffect::AddParamDesc(list, k, ETParamType::Double, "1", k);
        return list;
    };
    struct Case {
        std::vector<std::string> keys;
        const char* remove;
        // Indices refer to the list before the removal.
        std::vector<size_t> kept;  // indices of the entries left, in order
    };
    const Case cases[] = {
        {{"_A", "_B", "_A", "_C"}, "_A", {0, 1, 3}},  // the later of two
        {{"_A", "_B", "_C"}, "_C", {0, 1}},
        {{"_A", "_B", "_C"}, "_A", {1, 2}},
        {{"_A", "_B", "_C"}, "_X", {0, 1, 2}},  // absent: nothing changes
        {{}, "_A", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        ET::ETEffectParamList list = make(c.keys);
        // The copied list holds the same entity pointers, so comparing entries tells the two "_A"
        // rows apart even though their contents are equal.
        const ET::ETEffectParamList before = list;
        Base::RemoveParameter(&list, c.remove);
        // Has to stop the test on a mismatch, because the loop below indexes the list by the
        // expected count.
        ASSERT_EQ(list.size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(list[i], before[c.kept[i]]);
    }
    Base::RemoveParameter(nullptr, "_A");  // no list: nothing to do
}

// ---- evolution --------------------------------------------------------------------------------------

std::shared_ptr<orvik::gpu::Texture2D> NoisePicture() {
    // Builds the 256 x 256 noise texture from the table in ETMath, so the patterns do not depend
    // on loading the picture named in the schema.
    const auto& table = ET::ETMath::ImageData256x256();
    auto t = orvik::gpu::Texture2D::Create(256, 256);
    t->LoadRawTextureData(std::vector<std::uint8_t>(table.begin(), table.end()));
    t->Apply();
    return t;
}

// Puts an effect at one frame of a clip of `total` frames at 30 frames per second, with `speed` as
// the keyframes of "_Speed". It can be called again on the same effect to move to another frame.
void SetClip(ET::ETEffect& e, std::int64_t frame, std::int64_t total, KeyFrames speed) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    // The lambda keeps a copy of the shared pointer, not of the map. The keyframes therefore
    // outlive the caller, and a later edit of the map is seen at the next render without another
    // SetClip.
    ctx.GetAllKeyFramesByParam = [speed](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // Every other parameter gets an empty map, so only the speed is keyframed.
        if (asked == "_Speed")
            for (const auto& [i, v] : *speed) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// Gives a member that is ready to render: an input, a noise texture and a 30-frame clip at frame 0
// with speed 1. Tests that need another clip call SetClip afterwards, which replaces this one.
std::shared_ptr<ET::ETEffect> MakeWater(const std::string& key, const Image& input = GradientFixture()) {
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTex", MakeTexture(input));
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(NoisePicture())));
    SetClip(*e, 0, 30, ConstantKeyFrames(1.0, 30));
    return e;
}

// The "_Evolution" of the draw of the member's own shader.
float EvolutionOf(ET::ETEffect& e, int w = 8, int h = 8) {
    auto out = MakeTarget(w, h);
    DrawRecorder rec;
    RenderInto(e, out);
    // Filtering by the member's shader leaves out the copy that the reduced members make, so one
    // draw is expected for every key.
    const auto own = rec.DrawsOf(e.ShaderName());
    // Throws because gtest's ASSERT macros cannot be used in a function that returns a value.
    if (own.size() != 1) throw std::runtime_error("expected one draw of " + e.ShaderName());
    return own[0].Float("_Evolution");
}

// (speed[0] + ... + speed[n]) / 30 + phase.
TEST(WaterPattern, EvolutionSumsTheSpeedUpToAndIncludingTheFramePlusThePhase) {
    auto stepped = std::make_shared<std::map<std::int64_t, double>>();
    // Frames 0 to 9 run at 2.0 and frames 10 to 29 at 0.5, so a sum that is off by one frame near
    // the step gives a clearly different value.
    for (int i = 0; i < 30; ++i) (*stepped)[i] = i < 10 ? 2.0 : 0.5;
    struct Case {
        KeyFrames speed;
        double phase;
        std::int64_t frame;
        double evolution;
    };
    // For the stepped speed at frame 15, ten frames at 2.0 and six at 0.5 add up to 23; 23 / 30 +
    // 0.25 is about 1.0167. At frame 0 the sum is already 1 / 30, which shows that the current
    // frame counts.
    const Case cases[] = {
        {ConstantKeyFrames(1.0, 30), 0.5, 0, 0.5 + 1.0 / 30},
        {ConstantKeyFrames(1.0, 30), 0.5, 29, 1.5},
        {ConstantKeyFrames(1.0, 30), 0.0, 14, 0.5},
        {stepped, 0.25, 15, (10 * 2.0 + 6 * 0.5) / 30 + 0.25},
        {stepped, 0.0, 9, 10 * 2.0 / 30},
    };
    for (const char* key : kMembers)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame));
            auto e = MakeWater(key);
            SetDouble(*e, "_Phase", c.phase);
            SetClip(*e, c.frame, 30, c.speed);
            // The value is read back from the material as a float, hence a tolerance instead of
            // equality.
            EXPECT_NEAR(EvolutionOf(*e), c.evolution, 1e-6);
        }
}

// The sums are built once per speed table; changed keyframes rebuild them from empty.
TEST(WaterPattern, ChangedSpeedKeyframesRebuildTheSums) {
    // Held in a shared pointer so that the test can edit the keyframes the effect reads.
    auto speed = ConstantKeyFrames(1.0, 30);
    auto e = MakeWater("6_8_40");
    auto* water = dynamic_cast<ET::ETEffect_6_8_0_waterRipple*>(e.get());
    ASSERT_NE(water, nullptr);
    SetClip(*e, 20, 30, speed);
    EXPECT_NEAR(EvolutionOf(*e), 21.0 / 30, 1e-6);
    SetClip(*e, 5, 30, speed);
    EXPECT_NEAR(EvolutionOf(*e), 6.0 / 30, 1e-6);
    // Moving from frame 20 back to frame 5 only looks up another sum, so a single build serves
    // both renders.
    EXPECT_EQ(water->SpeedTable().BuildCount(), 1u);
    // Edited in place, with no new SetClip: the effect has to notice the change from the values
    // alone.
    for (auto& [i, v] : *speed) v = 3.0;
    // The clip is still at frame 5, so six frames at 3.0 give 18 / 30.
    EXPECT_NEAR(EvolutionOf(*e), 18.0 / 30, 1e-6);
    EXPECT_EQ(water->SpeedTable().BuildCount(), 2u);
    // Thirty entries for a thirty-frame clip, not sixty: the second build replaced the first one's
    // sums.
    EXPECT_EQ(water->SpeedTable().Displacements().size(), 30u);
}

// A speed table without an entry of the clip, or a frame outside it, ends the render naming the
// effect key and the frame; nothing is drawn.
TEST(WaterPattern, AMissingFrameFailsNamingTheKeyAndTheFrame) {
    struct Case {
        const char* key;
        // `missing` is the frame the message must name, which need not be the frame being
        // rendered.
        std::int64_t keyframes, total, frame, missing;
    };
    // The sums cover the whole clip, so a gap fails even when it lies after the rendered frame: 20
    // keyframes in a 30-frame clip fail at 20 while frame 3 is drawn. The second case has a full
    // table but asks for frame 30, one past the last frame, 29.
    const Case cases[] = {{"6_8_20", 20, 30, 3, 20}, {"6_8_31", 30, 30, 30, 30}, {"6_8_70", 30, 40, 0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeWater(c.key);
        SetClip(*e, c.frame, c.total, ConstantKeyFrames(1.0, c.keyframes));
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        std::string message;
        try {
            // GetResult is where the exception reaches the test. An exception of a type other than
            // std::out_of_range is not caught below and fails the test.
            e->Render(nullptr, out).GetResult();
        } catch (const std::out_of_range& err) {
            message = err.what();
        }
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
        EXPECT_NE(message.find("frame=" + std::to_string(c.missing)), std::string::npos) << message;
        // The evolution is computed before any draw and before a temporary is requested, so a
        // failure must leave both counts at zero.
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// ---- passes and sizes ----------------------------------------------------------------------------

TEST(WaterPattern, FullSizeMembersDrawPassZeroIntoTheOutput) {
    for (const char* key : kFullSize) {
        SCOPED_TRACE(key);
        auto e = MakeWater(key);
        auto out = MakeTarget(24, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        // Exactly one draw means that no temporary and no copy are involved.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, e->ShaderName());
        EXPECT_EQ(rec[0].pass, 0);
        // Comparing the target's identity rules out a temporary that merely has the output's size.
        EXPECT_EQ(rec[0].target.id, out.get());
    }
}

// The reduced members: their pass into a temporary of the size below, then a copy of it into the
// output. 6_8_31: 0.75 x the output, pass _Density. 6_8_70: _Quality x the output's size when its
// area is below the input's, else x the input's; a quality of 0 draws one pixel. 6_8_71: 0.25.
TEST(WaterPattern, ReducedMembersDrawAtTheirSizeAndCopyItUp) {
    struct Case {
        const char* name;
        const char* key;
        int outW, outH, inW, inH;
        int density;     // 6_8_31 (-1: keep the default 4)
        double quality;  // 6_8_70 and 6_8_71 (-1: keep the default 0.5)
        // The pass and the size expected for the first draw, the one into the temporary.
        int pass, w, h;
    };
    // In "silk equal areas" both have 2304 pixels, so the input's 36 x 64 is taken and a quality
    // of 0.25 gives 9 x 16. In "glare density 7" the sides 75.75 and 42.75 are cut to 75 and 42.
    // The android cases set qualities of 0.9 and 0.0 and still expect a quarter: 40 x 20 gives 10
    // x 5.
    const Case cases[] = {
        {"glare default", "6_8_31", 1080, 1920, 16, 16, -1, -1, 4, 810, 1440},
        {"glare density 7", "6_8_31", 101, 57, 16, 16, 7, -1, 7, 75, 42},
        {"glare density 20", "6_8_31", 40, 40, 16, 16, 20, -1, 20, 30, 30},
        {"silk large input", "6_8_70", 1920, 1080, 3840, 2160, -1, 0.5, 0, 960, 540},
        {"silk small input", "6_8_70", 1920, 1080, 640, 360, -1, 0.5, 0, 320, 180},
        {"silk equal areas", "6_8_70", 64, 36, 36, 64, -1, 0.25, 0, 9, 16},
        {"silk quality 0", "6_8_70", 64, 64, 128, 128, -1, 0.0, 0, 1, 1},
        {"silk quality 1", "6_8_70", 30, 20, 64, 64, -1, 1.0, 0, 30, 20},
        {"android silk", "6_8_71", 1920, 1080, 3840, 2160, -1, 0.9, 0, 480, 270},
        {"android silk small input", "6_8_71", 64, 64, 40, 20, -1, 0.0, 0, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pool hands out any free texture within 10 pixels of the request: start empty.
        ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
        // The input's size matters because the silk members compare its area with the output's.
        auto e = MakeWater(c.key, Flat(c.inW, c.inH, {10, 20, 30, 255}));
        if (c.density >= 0) SetInt(*e, "_Density", c.density);
        if (c.quality >= 0) SetDouble(*e, "_Quality", c.quality);
        // 5 lies inside the slider range of both the glare's "_Divisor" (1 to 10) and the silk's
        // (5 to 32), so one value suits every case.
        SetInt(*e, "_Divisor", 5);
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*e, out);
        // The pattern draw and the copy. Stops here on a mismatch, since both records are indexed
        // below.
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, e->ShaderName());
        EXPECT_EQ(rec[0].pass, c.pass);
        EXPECT_EQ(rec[0].target.width, c.w);
        EXPECT_EQ(rec[0].target.height, c.h);
        EXPECT_TRUE(rec[1].isCopy());
        // The copy must read the very texture the pattern was drawn into and write to the output.
        EXPECT_EQ(rec[1].source.id, rec[0].target.id);
        EXPECT_EQ(rec[1].target.id, out.get());
    }
}

// ---- pixels ---------------------------------------------------------------------------------------

double Variance(const Image& img, int c) {
    // Population variance of channel c in squared byte steps: 50 corresponds to a deviation of
    // about 7 steps. Needs an image with at least one pixel.
    const double n = img.w * img.h, mean = img.Sum(c) / n;
    double s = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) s += (img.at(x, y, c) - mean) * (img.at(x, y, c) - mean);
    return s / n;
}

Image RenderWater(ET::ETEffect& e, int w = 64, int h = 64) {
    // Makes a new target on every call, so two renders that are compared do not share a texture.
    auto out = MakeTarget(w, h);
    RenderInto(e, out);
    return ReadBack(*out);
}

// ---- the glare's layer weights ----------------------------------------------------------------------

// The glare layers of water_pattern.glsl at the pattern point of each pixel (noise size 1, no
// stretch, no offset): _Layer k alone, or (_Layer -1) the glare of _Layers layers. The value goes
// out in two bytes, red the whole 1/255 steps and green the rest, so it reads back to 1/65025.
const char* kGlareProbe = R"(#property _Evolution float 0
#property _Layer int 0
#property _Layers int 1
#property _Intensity float 2
#property _Size float 1
#property _Divisor int 3
#pass 0 blend=off
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, 1.0, vec2(1.0), vec2(0.0));
    int steps = _Divisor + 2;
    float v = _Layer < 0 ? orvikWaterGlare(p, _Layers, _Intensity, _Size, _Evolution, steps)
                         : orvikWaterGlareLayer(p, _Layer, _Intensity, _Size, _Evolution, steps);
    fragColor = vec4(floor(v * 255.0) / 255.0, fract(v * 255.0), 0.0, 1.0);
}
)";

std::shared_ptr<orvik::gpu::Shader> GlareProbeShader() {
    return orvik::gpu::Shader::FromSource(kGlareProbe, "Test/GlareProbe",
                                          orvik::gpu::EffectShaderRoot() + "/cat6_generate/water/6_8_water/GlareProbe.shader");
}

std::vector<double> GlareProbe(const std::shared_ptr<orvik::gpu::Shader>& shader, int layer, int layers, float evolution,
                               int w, int h) {
    // Only three properties are set. The others keep the defaults in the probe's source, intensity
    // 2, size 1 and divisor 3, which equal the schema defaults of 6_8_30; if those change, the
    // probe has to follow.
    orvik::gpu::Material material(shader);
    material.SetInt("_Layer", layer);
    material.SetInt("_Layers", layers);
    material.SetFloat("_Evolution", evolution);
    auto target = MakeTarget(w, h);
    orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), target, material, 0);
    const Image px = ReadBack(*target);
    std::vector<double> v;
    // Undoes the two-byte packing: red counts whole steps and green 1/255 of a step. A value of
    // 0.5 is 127.5 steps, stored as red 127 and green about 128, and reads back as (127 + 128 /
    // 255) / 255, about 0.50001. The values are stored row by row, so pixel (x, y) is at index y *
    // w + x.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back((px.at(x, y, 0) + px.at(x, y, 1) / 255.0) / 255.0);
    return v;
}

// The glare of n layers is the mean of its layers weighted 1, 0.7, 0.49, ... (layer k: 0.7^k),
// drawn by 6_8_30 at its defaults (exposure 1, contrast 0.4: the value itself, white over black).
TEST(WaterPattern, GlareIsTheMeanOfItsLayersWeightedByPowersOfSevenTenths) {
    const int w = 48, h = 32;
    const auto probe = GlareProbeShader();
    // A count of 1 is the plain layer without any weighting, and the larger counts bring in higher
    // powers of the ratio.
    for (int layers : {1, 2, 4, 7}) {
        SCOPED_TRACE(std::to_string(layers) + " layers");
        auto e = MakeWater("6_8_30");
        // Frame 5 at speed 1 gives an evolution of 6 / 30 = 0.2.
        SetClip(*e, 5, 30, ConstantKeyFrames(1.0, 30));
        SetInt(*e, "_Density", layers);
        auto out = MakeTarget(w, h);
        float evolution = 0;
        {
            // The inner scope ends the recorder before the probe draws. The evolution is taken
            // from the recorded draw, so the probe runs with exactly the value the member used.
            DrawRecorder rec;
            RenderInto(*e, out);
            evolution = rec.DrawsOf(e->ShaderName()).at(0).Float("_Evolution");
        }
        const Image drawn = ReadBack(*out);
        std::vector<std::vector<double>> layer;
        // For a layer of 0 or more the probe does not use its layer count, so the 1 passed here
        // has no effect.
        for (int k = 0; k < layers; ++k) layer.push_back(GlareProbe(probe, k, 1, evolution, w, h));
        // Layer -1 makes the probe return the combined glare, computed by the shader itself.
        const std::vector<double> glare = GlareProbe(probe, -1, layers, evolution, w, h);
        // Weighted mean of pixel i over the layers. With ratio 0.7 and two layers it is (L0 + 0.7
        // * L1) / 1.7; dividing by the sum of the weights keeps the result within the range of the
        // layers for any count.
        auto weighted = [&](double ratio, size_t i) {
            double v = 0, total = 0, weight = 1;
            for (int k = 0; k < layers; ++k, weight *= ratio) {
                v += weight * layer[static_cast<size_t>(k)][i];
                total += weight;
            }
            return v / total;
        };
        // All three are the largest difference over the picture, in steps of 1/255.
        double worstMean = 0, worstDrawn = 0, apart = 0;
        for (size_t i = 0; i < glare.size(); ++i) {
            const double want = weighted(0.7, i);
            worstMean = std::max(worstMean, std::abs(glare[i] - want) * 255.0);
            // The index is split into x = i % w and y = i / w, matching the row order of the
            // probe's values.
            worstDrawn = std::max(worstDrawn, std::abs(drawn.at(int(i) % w, int(i) / w, 0) - want * 255.0));
            // Measures how far a ratio of 0.3 would be from 0.7 on the same layers. With one layer
            // both reduce to that layer and the distance is 0.
            apart = std::max(apart, std::abs(want - weighted(0.3, i)) * 255.0);
        }
        // The probe resolves 1/255 of a step, which allows a limit well below one step. The drawn
        // picture is stored in whole steps, so it is given one step of rounding.
        EXPECT_LT(worstMean, 0.05);
        EXPECT_LE(worstDrawn, 1.0);
        // Beyond one layer the fixture tells the weights apart.
        if (layers > 1) {
            EXPECT_GT(apart, 3.0);
        }
    }
}

// Every member at 64 x 64 on two inputs of one size: a pattern with variance, the same for both
// inputs, the same again for an equal evolution and another for another evolution.
TEST(WaterPattern, PatternsVaryMoveWithTheEvolutionAndRepeat) {
    for (const char* key : kMembers) {
        SCOPED_TRACE(key);
        auto a = MakeWater(key, GradientFixture());
        // The two inputs differ in content only. Their sizes must agree, because the silk members
        // derive their draw size from the input.
        auto b = MakeWater(key, BrightPixelFixture(16, 16, 4, 9));
        for (auto* e : {a.get(), b.get()}) {
            SetDouble(*e, "_Contrast", 1.0);
            // Lets 6_8_70 draw at the full reference size instead of half of it.
            SetDouble(*e, "_Quality", 1.0);
        }
        const Image first = RenderWater(*a);
        // Rules out a flat picture, which would pass the equality checks that follow.
        EXPECT_GT(Variance(first, 0), 50.0);
        // The picture must not depend on what the input shows.
        EXPECT_EQ(RenderWater(*b), first);
        EXPECT_EQ(RenderWater(*a), first);
        // Moves the evolution from 1 / 30 to 21 / 30.
        SetClip(*a, 20, 30, ConstantKeyFrames(1.0, 30));
        EXPECT_GT(MaxDifference(RenderWater(*a), first), 30);
        SetClip(*a, 0, 30, ConstantKeyFrames(1.0, 30));
        // Going back to frame 0 must give the first picture exactly, so nothing of the render at
        // frame 20 may carry over.
        EXPECT_EQ(RenderWater(*a), first);
    }
}

// Value 1 is colour A and 0 colour B; _Invert swaps them: with A red and B blue every pixel has
// r + b = 255 and no green, and the inverted picture has r and b exchanged.
TEST(WaterPattern, TheValueRunsFromColourBToColourAAndInvertSwapsThem) {
    for (const char* key : kFullSize) {
        SCOPED_TRACE(key);
        auto e = MakeWater(key);
        SetDouble(*e, "_Contrast", 1.0);
        e->UpdateEffectParameterAsync(Param("_ColorA", ETParamType::Color, orvik::Color(1, 0, 0, 1)));
        e->UpdateEffectParameterAsync(Param("_ColorB", ETParamType::Color, orvik::Color(0, 0, 1, 1)));
        const Image plain = RenderWater(*e, 32, 32);
        // The same effect is rendered again at the same frame with only the inversion changed, so
        // the two pictures can be compared pixel by pixel.
        SetInt(*e, "_Invert", 1);
        const Image inverted = RenderWater(*e, 32, 32);
        int worst = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // A value v gives red 255v and blue 255(1 - v): v = 0.2 gives 51 and 204, together
                // 255. `worst` collects the largest error of all four checks in the loop.
                worst = std::max(worst, std::abs(plain.at(x, y, 0) + plain.at(x, y, 2) - 255));
                worst = std::max(worst, int(plain.at(x, y, 1)));
                worst = std::max(worst, std::abs(inverted.at(x, y, 0) - plain.at(x, y, 2)));
                worst = std::max(worst, std::abs(inverted.at(x, y, 2) - plain.at(x, y, 0)));
            }
        // One step is allowed because red and blue are rounded to bytes separately.
        EXPECT_LE(worst, 1);
        // A picture of one flat colour would satisfy the sums and the swap as well, so the pattern
        // must also vary.
        EXPECT_GT(Variance(plain, 0), 50.0);
    }
}

}  // namespace
}  // namespace water_test
