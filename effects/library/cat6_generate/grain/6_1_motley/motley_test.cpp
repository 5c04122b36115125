// Colour grain 6_1_0 to 6_1_4: schemas; the moving phase (frame over clip, still at 0, 0 for a
// clip without frames); the grain against a CPU copy of its hash; 6_1_2 and 6_1_3 scaling by the
// preview through the transform child; 6_1_4's passes, formats, blend, speed integration and
// failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/grain/6_1_motley/ETMotleyEffect.h"
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_4_motley.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Graphics.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace motley_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;

void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, int pw = 480, int ph = 480) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.PreviewSize = orvik::Vector2Int(pw, ph);
    e.SetFPSParameter(ctx);
}

// The layer picture: through the schema's "_InputTex" where it has one (6_1_0), else set as a
// parent sets it.
void BindInput(ET::ETEffect& e, const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& t) {
    if (key == "6_1_0")
        SetTexture(e, "_InputTex", t);
    else
        e.SetupUrlInputValue("_InputTex", orvik::gpu::Shader::PropertyToID("_InputTex"), t, "");
}

const std::vector<ParamSpec> kModeType = {{"_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色"},
                                          {"_Type", ETParamType::Int, "0", "0 运动, 1 静止"}};

TEST(Motley, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    std::vector<ParamSpec> withInput = kModeType;
    withInput.insert(withInput.begin(), ParamSpec{"_InputTex", ETParamType::RetainInput, "null", "输入"});
    ExpectKeySpec(KeySpec{"6_1_0", &ET::ETEffect_6_1_0_motley::GetEffectDescription, "<6_1_0>[杂色]", 20220105, withInput});
    ExpectKeySpec(KeySpec{"6_1_1", &ET::ETEffect_6_1_1_motley::GetEffectDescription, "<6_1_1>[杂色]", 20220501, kModeType});
    ExpectKeySpec(KeySpec{"6_1_2", &ET::ETEffect_6_1_2_motley::GetEffectDescription, "<6_1_2>[杂色]", 20221012, kModeType});
    ExpectKeySpec(KeySpec{"6_1_3", &ET::ETEffect_6_1_3_motley::GetEffectDescription, "<6_1_3>[杂色]", 20221012, kModeType});
}

// "_Intensity" = frame / clip frames while moving, 0 while still, and 0 (not infinity) for a clip
// of no frames; all four versions, one draw of the own shader into the output (preview 480).
TEST(Motley, ThePhaseAdvancesLinearlyOverTheClip) {
    struct Case {
        int type;
        std::int64_t frame, total;
        double phase;
    };
    const std::vector<Case> cases = {{0, 0, 120, 0.0},  {0, 30, 120, 0.25}, {0, 119, 120, 119.0 / 120.0},
                                     {1, 30, 120, 0.0}, {0, 30, 0, 0.0},    {1, 0, 0, 0.0}};
    for (const std::string key : {"6_1_0", "6_1_1", "6_1_2", "6_1_3"})
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << key << " type " << c.type << " frame " << c.frame << "/" << c.total);
            auto e = MakeLoaded(key);
            SetFrame(*e, 30, c.frame, c.total);
            SetInt(*e, "_Type", c.type);
            BindInput(*e, key, MakeTexture(GradientFixture()));
            auto out = MakeTarget(16, 16);
            DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, "ETEffect_" + key + "_motley");
            EXPECT_EQ(rec[0].target.id, out.get());
            EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), static_cast<float>(c.phase));
        }
}

// The grain of pixel (x, y) at phase p: hash(x, y, 3 floor(p * 9973) + k), k = 0 for black and
// white, the channel for colour; laid over the input as c + (g - 0.5) / 2. A new frame draws a
// new grain; a still grain is the same on every frame.
TEST(Motley, TheGrainIsTheHashOfPixelAndPhase) {
    const Image input = GradientFixture();
    for (const std::string key : {"6_1_0", "6_1_1", "6_1_3"})
        for (const int mode : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << key << " mode " << mode);
            auto render = [&](std::int64_t frame, int type) {
                auto e = MakeLoaded(key);
                SetFrame(*e, 30, frame, 90);
                SetInt(*e, "_Mode", mode);
                SetInt(*e, "_Type", type);
                BindInput(*e, key, MakeTexture(input));
                auto out = MakeTarget(16, 16);
                RenderInto(*e, out);
                return ReadBack(*out);
            };
            const Image out = render(45, 0);
            const int z = 3 * static_cast<int>(std::floor(static_cast<float>(45.0 / 90.0) * 9973.0f));
            int worst = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    for (int k = 0; k < 3; ++k) {
                        const double g = LatticeHash(x, y, z + (mode == 1 ? k : 0));
                        worst = std::max(worst, std::abs(ToByte(input.at(x, y, k) / 255.0 + (g - 0.5) * 0.5) - out.at(x, y, k)));
                    }
                    ASSERT_EQ(out.at(x, y, 3), input.at(x, y, 3));
                }
            EXPECT_LE(worst, 1);
            EXPECT_GT(MaxDifference(render(46, 0), out), 40);
            EXPECT_EQ(render(10, 1), render(70, 1));
        }
}

// 6_1_2 and 6_1_3: a preview side of 480 draws directly; otherwise the grain is drawn at the
// output size into a temporary that the transform child scales by min(preview) / 480 into the
// output. 6_1_3 draws its pass _Mode in both paths.
TEST(Motley, ThePreviewScalesTheGrainThroughTheTransformChild) {
    struct Case {
        int pw, ph;
        double scale;  // 0: direct
    };
    const std::vector<Case> cases = {{480, 1000, 0}, {1000, 480, 0}, {720, 1280, 1.5}, {960, 300, 0.625}};
    for (const std::string key : {"6_1_2", "6_1_3"})
        for (const int mode : {0, 1})
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << key << " mode " << mode << " preview " << c.pw << "x" << c.ph);
                auto e = MakeLoaded(key);
                SetFrame(*e, 30, 3, 90, c.pw, c.ph);
                SetInt(*e, "_Mode", mode);
                auto out = MakeTarget(24, 40);
                DrawRecorder rec;
                RenderInto(*e, out);
                const int ownPass = key == "6_1_3" ? mode : 0;
                ASSERT_GE(rec.size(), 1u);
                EXPECT_EQ(rec[0].shader, "ETEffect_" + key + "_motley");
                EXPECT_EQ(rec[0].pass, ownPass);
                if (c.scale == 0) {
                    EXPECT_EQ(rec.size(), 1u);
                    EXPECT_EQ(rec[0].target.id, out.get());
                    EXPECT_EQ(e->GetCacheEffect("1_1_4"), nullptr);
                    continue;
                }
                EXPECT_NE(rec[0].target.id, out.get());
                EXPECT_EQ(rec[0].target.width, 24);
                EXPECT_EQ(rec[0].target.height, 40);
                const auto& last = rec[rec.size() - 1];
                EXPECT_EQ(last.shader, "ETEffect_1_1_0_Transform");
                EXPECT_EQ(last.target.id, out.get());
                EXPECT_EQ(last.Texture("_InputTex").id, rec[0].target.id);
                const orvik::Vector4 s = last.Vector("_Scale");
                EXPECT_FLOAT_EQ(s.x, static_cast<float>(c.scale));
                EXPECT_FLOAT_EQ(s.y, static_cast<float>(c.scale));
                EXPECT_FLOAT_EQ(s.z, 1.0f);
                ASSERT_NE(e->GetCacheEffect("1_1_4"), nullptr);
            }
}

// ---- 6_1_4 ------------------------------------------------------------------------------------

using orvik::gpu::GraphicsFormat;
using orvik::gpu::RenderTextureFormat;
using Speeds = std::map<std::int64_t, double>;

TEST(Motley, TheR8VersionHasItsSchema) {
    std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},   {"变暗", "10"},  {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
        {"变亮", "21"},  {"滤色", "22"},  {"颜色减淡", "24"}, {"线性减淡", "25"}, {"叠加", "30"},
        {"柔光", "31"},  {"强光", "32"},  {"亮光", "34"},     {"线性光", "33"},   {"点光", "35"},
        {"强混合", "36"}, {"差值", "40"}, {"排除", "42"},     {"相减", "43"}};
    ExpectKeySpec(KeySpec{"6_1_4", &ET::ETEffect_6_1_4_motley::GetEffectDescription, "<6_1_4>[杂色][支持R8]", 20230705,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Opacity", ETParamType::Double, "1", "数量", Style::Slider, 0, 1},
                           {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 1, 30},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色"},
                           {"_Type", ETParamType::Int, "0", "0 运动, 1 静止"},
                           {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, modes},
                           {"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 30}}});
}

std::shared_ptr<Speeds> Constant(double v, std::int64_t frames) {
    auto m = std::make_shared<Speeds>();
    for (std::int64_t i = 0; i < frames; ++i) (*m)[i] = v;
    return m;
}

// A render texture of the format holding the image (R8 keeps its red channel).
std::shared_ptr<orvik::gpu::RenderTexture> LayerOf(const Image& img, RenderTextureFormat format) {
    auto rt = orvik::gpu::RenderTexture::Make(img.w, img.h, 0, format);
    rt->Create();
    orvik::gpu::Graphics::Blit(MakeTexture(img), rt);
    return rt;
}

class R8Support {
public:
    explicit R8Support(std::optional<bool> v) { COMTextureHelper::OverrideSupportsR8TextureForTesting(v); }
    ~R8Support() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

// Single channel only for an R8 layer with _Mode 0 on a device that renders R8 (else 8-bit
// RGBA): grain pass 0 / _Mode + 1 into a point-sampled 512 x 512 texture, composite pass 3 / 4
// at the layer's size; an R8 layer's composite is copied into the output, any other blended.
TEST(Motley, TheLayerFormatAndModeChooseThePassesAndTheFinish) {
    struct Case {
        const char* name;
        RenderTextureFormat input;
        int mode;
        bool r8Device;
        int grainPass, compositePass;
        GraphicsFormat working;
        bool copied;
    };
    const std::vector<Case> cases = {
        {"RGBA bw", RenderTextureFormat::ARGB32, 0, true, 1, 4, GraphicsFormat::R8G8B8A8_UNorm, false},
        {"RGBA colour", RenderTextureFormat::ARGB32, 1, true, 2, 4, GraphicsFormat::R8G8B8A8_UNorm, false},
        {"R8 bw", RenderTextureFormat::R8, 0, true, 0, 3, GraphicsFormat::R8_UNorm, true},
        {"R8 colour", RenderTextureFormat::R8, 1, true, 2, 4, GraphicsFormat::R8G8B8A8_UNorm, true},
        {"R8 bw, no R8 device", RenderTextureFormat::R8, 0, false, 1, 4, GraphicsFormat::R8G8B8A8_UNorm, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R8Support support(c.r8Device);
        auto e = MakeLoaded("6_1_4");
        SetClipFrame(*e, 30, 0, 30, nullptr);
        SetInt(*e, "_Mode", c.mode);
        SetInt(*e, "_BlendMode", 22);
        auto layer = LayerOf(GradientFixture(), c.input);
        SetTexture(*e, "_InputTex", layer);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_6_1_4_motley");
        EXPECT_EQ(rec[0].pass, c.grainPass);
        EXPECT_EQ(rec[0].target.width, 512);
        EXPECT_EQ(rec[0].target.height, 512);
        EXPECT_EQ(rec[0].target.format, c.working);
        EXPECT_EQ(rec[1].shader, "ETEffect_6_1_4_motley");
        EXPECT_EQ(rec[1].pass, c.compositePass);
        EXPECT_EQ(rec[1].target.format, c.working);
        EXPECT_EQ(rec[1].Texture("_InputTex").id, layer.get());
        EXPECT_EQ(rec[1].Texture("_InputTex1").id, rec[0].target.id);
        if (c.copied) {
            EXPECT_TRUE(rec[2].isCopy());
            EXPECT_EQ(rec[2].source.id, rec[1].target.id);
            EXPECT_EQ(e->GetCacheEffect("2_999_0"), nullptr);
        } else {
            EXPECT_EQ(rec[2].shader, "ETEffect_2_22_0_blendScreen");
            EXPECT_EQ(rec[2].Texture("_InputTexTop").id, rec[1].target.id);
            EXPECT_EQ(rec[2].Texture("_InputTexBottom").id, layer.get());
        }
        EXPECT_EQ(rec[2].target.id, out.get());
    }
}

// The composite has the smaller of the output's and the layer's sides, with _Ratio = h / 512 and
// _RatioWtoH = w / h; the blend draws it over the whole output with "_Opacity".
TEST(Motley, ASmallerLayerIsCompositedAtItsOwnSize) {
    auto e = MakeLoaded("6_1_4");
    SetClipFrame(*e, 30, 0, 30, nullptr);
    SetDouble(*e, "_Opacity", 0.3);
    auto layer = LayerOf(MakeImage(20, 30, [](int x, int y) -> std::array<int, 4> { return {x * 9, y * 7, 50, 255}; }),
                         RenderTextureFormat::ARGB32);
    SetTexture(*e, "_InputTex", layer);
    auto out = MakeTarget(40, 25);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[1].target.width, 20);
    EXPECT_EQ(rec[1].target.height, 25);
    EXPECT_FLOAT_EQ(rec[1].Float("_Ratio"), 25.0f / 512.0f);
    EXPECT_FLOAT_EQ(rec[1].Float("_RatioWtoH"), 20.0f / 25.0f);
    EXPECT_EQ(rec[2].shader, "ETEffect_2_0_1_normal");
    EXPECT_EQ(rec[2].target.id, out.get());
    EXPECT_EQ(rec[2].target.width, 40);
    EXPECT_FLOAT_EQ(rec[2].Float("_Opacity"), 0.3f);
}

// _Type 0 keeps "_Intensity" at 0 whatever the speed; _Type 1 with a constant speed v gives
// v (f + 1) / FPS at frame f (the frame's own speed included).
TEST(Motley, TheTypeOneGrainMovesByTheSpeedOfFramesUpToTheCurrentOne) {
    struct Case {
        int type;
        double v;
        std::int64_t frame;
        double intensity;
    };
    const std::vector<Case> cases = {{0, 5.0, 0, 0.0},         {0, 5.0, 17, 0.0},         {1, 3.0, 0, 0.1},
                                     {1, 3.0, 29, 3.0},         {1, 0.6, 9, 0.6 * 10 / 30.0}, {1, 0.0, 12, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " v " << c.v << " frame " << c.frame);
        auto e = MakeLoaded("6_1_4");
        SetClipFrame(*e, 30, c.frame, 30, Constant(c.v, 30));
        SetInt(*e, "_Type", c.type);
        SetTexture(*e, "_InputTex", LayerOf(GradientFixture(), RenderTextureFormat::ARGB32));
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_FALSE(rec.Draws().empty());
        EXPECT_NEAR(rec[0].Float("_Intensity"), c.intensity, 1e-6);
    }
}

// Changing one keyframe rebuilds the whole table on the next frame; an unchanged table is looked
// up. The table handed to SetupParams replaces the keyframes.
TEST(Motley, TheDisplacementTableFollowsTheSpeedTable) {
    auto e = MakeLoadedAs<ET::ETEffect_6_1_4_motley>("6_1_4");
    auto speeds = Constant(1.0, 10);
    SetClipFrame(*e, 10, 4, 10, speeds);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 0.5, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(9), 1.0, 1e-12);
    EXPECT_EQ(e->SpeedTable().BuildCount(), 1u);
    (*speeds)[2] = 4.0;
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(9), 1.3, 1e-12);
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(1), 0.2, 1e-12);
    EXPECT_EQ(e->SpeedTable().BuildCount(), 2u);

    const Speeds handed = {{0, 2.0}, {1, 0.5}, {2, 7.0}, {3, 1.0}};
    auto layer = LayerOf(GradientFixture(), RenderTextureFormat::ARGB32);
    SetClipFrame(*e, 10, 2, 4, speeds);
    e->SetupParams(layer, 0.8, 3.0, orvik::Vector4(0.1f, 0.2f, 0, 0), 1, 1, 31, handed);
    EXPECT_EQ(e->GetValue(), handed);
    using F = ET::ETShaderFactory;
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), layer);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.8f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Scale), 3.0f);
    EXPECT_EQ(e->GetMatVector(F::P_Offset), orvik::Vector4(0.1f, 0.2f, 0, 0));
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 1);
    EXPECT_EQ(e->GetMatInteger(F::P_Type), 1);
    EXPECT_EQ(e->GetMatInteger(F::P_BlendMode), 31);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(2, 2, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_NEAR(rec[0].Float("_Intensity"), (2.0 + 0.5 + 7.0) / 10.0, 1e-6);
    EXPECT_EQ(rec[0].pass, 2);
    EXPECT_EQ(rec[2].shader, "ETEffect_2_31_0_blendSoftLight");
    EXPECT_FLOAT_EQ(rec[2].Float("_Opacity"), 0.8f);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

TEST(Motley, NoRenderTextureOrAMissingSpeedFrameFails) {
    {
        auto e = MakeLoaded("6_1_4");
        SetClipFrame(*e, 30, 0, 30, nullptr);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        EXPECT_THROW(e->Render(nullptr, MakeTarget(16, 16)).GetResult(), std::invalid_argument);
    }
    auto e = MakeLoaded("6_1_4");
    auto speeds = Constant(1.0, 30);
    speeds->erase(13);
    SetClipFrame(*e, 30, 20, 30, speeds);
    SetInt(*e, "_Type", 1);
    SetTexture(*e, "_InputTex", LayerOf(GradientFixture(), RenderTextureFormat::ARGB32));
    try {
        e->Render(nullptr, MakeTarget(16, 16)).GetResult();
        FAIL() << "a speed table without frame 13 was accepted";
    } catch (const std::out_of_range& err) {
        const std::string what = err.what();
        EXPECT_NE(what.find("6_1_4"), std::string::npos) << what;
        EXPECT_NE(what.find("13"), std::string::npos) << what;
    }
}

// Pixels: at _Scale s the pixel (x, y) reads grain texel (x / s, y / s) (whole numbers), whose
// value is hash(x', y', 3 floor(I * 100) + k); the layer gets c + (g - 0.5) / 2. An opaque RGBA
// layer blended normally at opacity 1 shows the composite; an R8 layer's red is copied.
TEST(Motley, TheGrainTextureIsLaidOverTheLayerAtItsScale) {
    struct Case {
        RenderTextureFormat format;
        int mode;
        double scale;
    };
    const std::vector<Case> cases = {{RenderTextureFormat::ARGB32, 0, 1}, {RenderTextureFormat::ARGB32, 1, 1},
                                     {RenderTextureFormat::ARGB32, 1, 2}, {RenderTextureFormat::R8, 0, 1},
                                     {RenderTextureFormat::R8, 0, 3}};
    const Image img = MakeImage(24, 24, [](int x, int y) -> std::array<int, 4> { return {x * 10, 255 - y * 9, 90, 255}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "R8 " << (c.format == RenderTextureFormat::R8) << " mode " << c.mode
                                          << " scale " << c.scale);
        auto e = MakeLoaded("6_1_4");
        SetClipFrame(*e, 30, 4, 30, Constant(0.9, 30));
        SetInt(*e, "_Type", 1);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Scale", c.scale);
        SetTexture(*e, "_InputTex", LayerOf(img, c.format));
        auto out = MakeTarget(24, 24);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        const int z = 3 * static_cast<int>(std::floor(static_cast<float>(0.9 * 5 / 30.0) * 100.0f));
        const int channels = c.format == RenderTextureFormat::R8 ? 1 : 3;
        int worst = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const int gx = static_cast<int>(x / c.scale), gy = static_cast<int>(y / c.scale);
                for (int k = 0; k < channels; ++k) {
                    const double g = LatticeHash(gx, gy, z + (c.mode == 1 ? k : 0));
                    worst = std::max(worst, std::abs(ToByte(img.at(x, y, k) / 255.0 + (g - 0.5) * 0.5) - got.at(x, y, k)));
                }
                if (c.format == RenderTextureFormat::R8) { ASSERT_EQ(got.at(x, y, 1), 0); }
            }
        EXPECT_LE(worst, 1);
    }
}

}  // namespace
}  // namespace motley_test
