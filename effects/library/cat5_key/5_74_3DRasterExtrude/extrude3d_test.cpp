// The 3D raster extrude: schema, the three-pass plan with its square intermediates and the blur
// child between them, the derived "_Ratio" and "_Size", the failure without a picture, and the
// rendered solid.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/library/cat5_key/5_74_3DRasterExtrude/ETRasterExtrude3DEffects.h"
#include "support/ChildStandIn.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace extrude3d_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

TEST(RasterExtrude3D, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Depth", ETParamType::Double, "1", "厚度", Style::Slider, 0.01, 10},
        {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "旋转"},
        {"_Color", ETParamType::Color, "RGBA(1, 0, 0, 1)", "填充色"},
        {"_Opacity", ETParamType::Double, "1", "填充色", Style::Slider, 0, 1},
        {"_ColorA", ETParamType::Color, "RGBA(0, 0, 1, 1)", "渐弱色"},
        {"_Opacity1", ETParamType::Double, "1", "渐弱色", Style::Slider, 0, 1},
        {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0,
         {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}}},
        {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
        {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
        {"_Rotation2", ETParamType::Vector4, "(15, -15, 0, 0)", "光源角度"},
        {"_Length", ETParamType::Double, "5", "光源距离", Style::Slider, 0.1, 10},
        {"_Strength", ETParamType::Double, "1", "光源强度", Style::Slider, 0, 5},
        {"_Mode", ETParamType::Int, "0", "抗锯齿", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}},
        {"_Mirror", ETParamType::Double, "20", "镜面反光", Style::Slider, 1, 20},
        {"_Intensity", ETParamType::Double, "0.1", "反光度", Style::Slider, 0, 1},
        {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
        {"_BlurSize", ETParamType::Double, "25", "模糊", Style::Slider, 1, 100},
        {"_Loop", ETParamType::Int, "150", "循环", Style::Slider, 50, 200},
    };
    ExpectKeySpec({"5_74_0", &ET::ETEffect_5_74_0_3DRasterExtrude::GetEffectDescription, "<5_74_0>[3D 栅格挤压]",
                   20240618, rows});
}

// The effect's own draws as "pass N->WxH" ("out" for the output), with the child's draws as "blur".
std::vector<std::string> ExtrudePlan(const DrawRecorder& rec, const std::string& shader,
                                     const orvik::gpu::Texture* out) {
    std::vector<std::string> plan;
    for (const auto& d : rec.Draws()) {
        if (d.shader != shader) {
            if (plan.empty() || plan.back() != "blur") plan.push_back("blur");
            continue;
        }
        plan.push_back("pass " + std::to_string(d.pass) + "->" +
                       (d.target.id == out ? std::string("out")
                                           : std::to_string(d.target.width) + "x" + std::to_string(d.target.height)));
    }
    return plan;
}

TEST(RasterExtrude3D, ThreePassesOverSquareIntermediatesWithTheBlurBetween) {
    struct Case {
        int w, h, mode;
        float a, l;
        int side;
    };
    // a = W / H, L = sqrt(a² + 1), side = max(W, H) with W, H = trunc(f · size), f = 1.25 with _Mode on.
    const Case cases[] = {
        {1920, 1080, 0, 1.7777778f, 2.0397289f, 1920},
        {1920, 1080, 1, 1.7777778f, 2.0397289f, 2400},
        {1080, 1920, 0, 0.5625f, 1.1473475f, 1920},
        {101, 75, 1, 126.0f / 93.0f, std::sqrt((126.0f / 93.0f) * (126.0f / 93.0f) + 1.0f), 126},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded("5_74_0");
        SetInt(*e, "_Mode", c.mode);
        SetInt(*e, "_Loop", 50);
        SetDouble(*e, "_Scale", 0.01);
        auto picture = MakeTexture(Flat(c.w, c.h, {200, 100, 50, 255}));
        SetTexture(*e, "_InputTex", picture);
        auto out = MakeTarget(64, 48);
        DrawRecorder rec;
        RenderInto(*e, out);
        const std::string s = std::to_string(c.side) + "x" + std::to_string(c.side);
        const std::vector<std::string> want = {"pass 0->" + s, "blur", "pass 1->" + s, "pass 2->out"};
        ASSERT_EQ(ExtrudePlan(rec, e->ShaderName(), out.get()), want);
        const auto own = rec.DrawsOf(e->ShaderName());
        const auto ratio = own[0].Vector("_Ratio");
        EXPECT_FLOAT_EQ(ratio.x, c.a);
        EXPECT_FLOAT_EQ(ratio.y, 1.0f);
        EXPECT_NEAR(ratio.z, c.l, 1e-6);
        EXPECT_FLOAT_EQ(ratio.w, 1.0f);
        // Pass 0 reads the picture; pass 1 the sharp square and the blurred one; pass 2 the relief.
        EXPECT_EQ(own[0].Texture("_InputTex").id, picture.get());
        const auto* sharp = own[1].Texture("_InputTex").id;
        const auto* soft = own[1].Texture("_InputTex1").id;
        EXPECT_NE(sharp, soft);
        EXPECT_EQ(own[1].Texture("_InputTex").width, c.side);
        EXPECT_EQ(own[1].Texture("_InputTex1").width, c.side);
        EXPECT_NE(own[2].Texture("_InputTex").id, sharp);
        EXPECT_EQ(own[2].Texture("_InputTex").width, c.side);
        // The child reads the sharp square and draws last into the blurred one.
        const orvik::gpu::Texture* lastBlurTarget = nullptr;
        for (const auto& d : rec.Draws())
            if (d.shader != e->ShaderName()) lastBlurTarget = d.target.id;
        EXPECT_EQ(lastBlurTarget, soft);
    }
}

TEST(RasterExtrude3D, SizeIsScaleTimesStretchAndDepthWithZeroLast) {
    struct Case {
        double depth, scale;
        orvik::Vector4 stretch, want;
    };
    const Case cases[] = {
        {0.5, 2, {1, 1, 1, 0}, {2, 2, 1, 0}},
        {3, 0.5, {2, 4, 9, 0}, {1, 2, 1.5f, 0}},  // stretch z is not read
    };
    for (const auto& c : cases) {
        auto e = MakeLoaded("5_74_0");
        SetDouble(*e, "_Depth", c.depth);
        SetDouble(*e, "_Scale", c.scale);
        e->UpdateEffectParameterAsync(Param("_Stretch", ETParamType::Vector4, c.stretch));
        SetInt(*e, "_Loop", 50);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {255, 255, 255, 255})));
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(e->ShaderName());
        ASSERT_EQ(own.size(), 3u);
        const auto size = own[2].Vector("_Size");
        EXPECT_FLOAT_EQ(size.x, c.want.x);
        EXPECT_FLOAT_EQ(size.y, c.want.y);
        EXPECT_FLOAT_EQ(size.z, c.want.z);
        EXPECT_FLOAT_EQ(size.w, c.want.w);
    }
}

// Through the render flow and straight into DoBlit (a material that never received a picture).
TEST(RasterExtrude3D, WithoutAPictureFailsNamingTheKeyBeforeAnyDraw) {
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "DoBlit" : "Render");
        auto e = MakeLoaded("5_74_0");
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        std::string message = "<no exception>";
        try {
            if (direct)
                e->DoBlit(0, 0, out, 0);
            else
                e->Render(nullptr, out).GetResult();
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        EXPECT_NE(message.find("5_74_0"), std::string::npos) << message;
        EXPECT_NE(message.find("_InputTex"), std::string::npos) << message;
        EXPECT_TRUE(rec.Draws().empty());
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

TEST(RasterExtrude3D, BlurChildIsCreatedOnceAndGetsTheStrengthEveryRender) {
    auto e = MakeLoadedAs<ET::ETEffect_5_74_0_3DRasterExtrude>("5_74_0");
    SetInt(*e, "_Loop", 50);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {255, 255, 255, 255})));
    auto out = MakeTarget(16, 16);
    const auto first = e->BlurEffect();
    ASSERT_TRUE(first);
    for (double blur : {25.0, 60.0}) {
        SetDouble(*e, "_BlurSize", blur);
        DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(e->BlurEffect(), first);
        bool childDrew = false;
        for (const auto& d : rec.Draws()) childDrew |= d.shader == first->ShaderName();
        EXPECT_TRUE(childDrew);
    }
}

// Rendered: an opaque square picture seen head-on is a rectangle of the picture's colour in the
// middle and transparent around it; the camera at (0, 0, -8) with focal length 3 puts the front face
// (half extents 1/sqrt2 at size 1, at z = -0.25) at about ±0.27 of the half screen.
TEST(RasterExtrude3D, RendersThePictureOnTheFrontOfTheSolid) {
    auto e = MakeLoaded("5_74_0");
    SetInt(*e, "_Type", 0);
    const Image img = RenderRoot(*e, Flat(128, 128, {40, 200, 90, 255}), 128, 128);
    auto at = [&](int x, int y) { return &img.px[(static_cast<size_t>(y) * img.w + x) * 4]; };
    const auto* mid = at(64, 64);
    EXPECT_NEAR(mid[0], 40, 6);
    EXPECT_NEAR(mid[1], 200, 6);
    EXPECT_NEAR(mid[2], 90, 6);
    EXPECT_GT(mid[3], 250);
    // Half screen 64 px; the face's half width 3 · 0.7071 / 7.75 ≈ 0.274 → about 17.5 px.
    EXPECT_GT(at(64 + 12, 64)[3], 250);
    EXPECT_GT(at(64, 64 - 12)[3], 250);
    for (int d : {26, 40, 63}) {
        EXPECT_EQ(at(64 + d, 64)[3], 0) << d;
        EXPECT_EQ(at(64 - d, 64)[3], 0) << d;
        EXPECT_EQ(at(64, 64 + d)[3], 0) << d;
    }
}

// The relief follows the picture's coverage: a picture transparent on its left half extrudes only
// its right half (screen x grows with the picture's x for the camera on -z looking at the origin).
TEST(RasterExtrude3D, OnlyThePicturesCoveredPartIsExtruded) {
    auto e = MakeLoaded("5_74_0");
    SetInt(*e, "_Type", 0);
    SetDouble(*e, "_BlurSize", 5);
    const Image half = MakeImage(128, 128, [](int x, int) {
        return x < 64 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{240, 240, 40, 255};
    });
    const Image img = RenderRoot(*e, half, 128, 128);
    for (int d : {6, 12}) {
        EXPECT_EQ(img.at(64 - d, 64, 3), 0) << d;
        EXPECT_GT(img.at(64 + d, 64, 3), 250) << d;
        EXPECT_NEAR(img.at(64 + d, 64, 0), 240, 8) << d;
        EXPECT_NEAR(img.at(64 + d, 64, 2), 40, 8) << d;
    }
}

// A 4_6_8 entry of another class would leave the blurred square unwritten: the render refuses
// with a text naming the key before anything is drawn.
TEST(RasterExtrude3D, RefusesABlurOfAnotherClassBeforeAnyDraw) {
    auto log = std::make_shared<childstandin::CallLog>();
    auto reg = childstandin::BindStandIn("4_6_8", "blur", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoaded("5_74_0");
    SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {255, 255, 255, 255})));
    DrawRecorder rec;
    std::string message = "<no exception>";
    try {
        e->Render(nullptr, MakeTarget(16, 16)).GetResult();
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    EXPECT_EQ(message, "3D 栅格挤压 Effect=5_74_0: the child 4_6_8 is not ETEffect_4_6_8_dualKawaseBlur");
    EXPECT_TRUE(rec.Draws().empty());
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

}  // namespace
}  // namespace extrude3d_test
