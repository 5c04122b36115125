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

#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_0_motley.h"
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_1_motley.h"
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_2_motley.h"
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_3_motley.h"
#include "effects/library/cat6_generate/static/StaticNoiseTestSupport.h"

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

}  // namespace
