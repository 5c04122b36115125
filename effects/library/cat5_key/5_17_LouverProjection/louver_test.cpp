// Louver projection 5_17_0 / 5_17_1: schemas, the signed rotation, the transform and its inverse,
// the children and what each is told, in order, and the lit layer against a CPU reference of the
// strips.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat5_key/5_17_LouverProjection/ETLouverEffects.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "support/EffectFamilyTestSupport.h"

namespace louver_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Both keys are checked against these same rows, in schema order, with the defaults in parsed
// form: "2,1,0,0" is expected as "(2, 1, 0, 0)".
std::vector<ParamSpec> LouverRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Direction", ETParamType::Vector4, "(0, 0, 0, 0)", "方向"},
            {"_Size", ETParamType::Double, "0.5", "大小", Style::Slider, 0, 1},
            {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
            {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
            {"_Amount", ETParamType::Vector4, "(2, 1, 0, 0)", "数量"},
            {"_Distance", ETParamType::Vector4, "(0.5, 0, 0, 0)", "距离"},
            {"_Roundness", ETParamType::Double, "0", "圆度", Style::Slider, 0, 1},
            {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, 0, 360},
            {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            {"_Brightness", ETParamType::Double, "0.3", "亮度", Style::Slider, 0, 1},
            {"_Intensity", ETParamType::Double, "0", "置换", Style::Slider, -100, 100},
            {"_BlurSize", ETParamType::Double, "20", "模糊", Style::Slider, 0, 200},
            {"_Shadow", ETParamType::Double, "1", "阴影", Style::Slider, 0, 1},
            {"_Strength", ETParamType::Double, "0", "RGB分离", Style::Slider, 0, 1},
            {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, 0, 360}};
}

class LouverSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LouverSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The two specs differ only in key and description; version and rows are shared.
INSTANTIATE_TEST_SUITE_P(Louver, LouverSchema,
                         ::testing::Values(KeySpec{"5_17_0", &ET::ETEffect_5_17_0_LouverProjection::GetEffectDescription,
                                                   "<5_17_0>[百叶窗投影]", 20231016, LouverRows()},
                                           KeySpec{"5_17_1", &ET::ETEffect_5_17_1_LouverProjection::GetEffectDescription,
                                                   "<5_17_1>[百叶窗投影]", 20231016, LouverRows()}),
                         KeySpecName);

// The channels change at different rates along x and y, so swapped axes or channels would show. At
// 48 x 24, the size checked pixel by pixel below, they stay within a byte: red reaches 248, green
// 178, and blue falls to 59. Alpha is full throughout.
Image OpaqueGradient(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {60 + x * 4, 40 + y * 6, 200 - x * 3, 255}; });
}

// Sends the value through the effect's parameter update by key, not through a setter with a shader
// ID.
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// Runs both versions on both fixtures, each with a fresh effect, so nothing cached in one run can
// carry over to the next.
TEST(Louver, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : {"5_17_0", "5_17_1"})
        for (const Image& fixture : {GradientFixture(), OpaqueGradient(24, 10)}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            const Image out = RenderRoot(*e, fixture);  // status Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            // With the default shadow of 1 and brightness of 0.3 the layer must change visibly, so
            // a pass that merely copied its input would fail here.
            EXPECT_GT(MaxDifference(out, fixture), 10) << "the strips light or shade the layer";
        }
}

TEST(Louver, RotationIsStoredInRadiansWithTheVersionsSign) {
    struct Case {
        const char* key;
        double degrees;
        float stored;
    };
    // The stored value is degrees / 57.29578 with the version's sign, so 180 gives -3.1415927 for
    // 5_17_0 and -45 gives -0.78539816 for 5_17_1. Zero divided by the negative divisor is -0.0,
    // which compares equal to 0.
    const Case cases[] = {{"5_17_0", 90, -1.5707963f}, {"5_17_1", 90, 1.5707963f}, {"5_17_0", 0, 0.0f},
                          {"5_17_1", 0, 0.0f},         {"5_17_0", 180, -3.1415927f}, {"5_17_1", -45, -0.78539816f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.degrees));
        auto e = MakeLoaded(c.key);
        e->SetupDoubleValue(F::S_Rotation, F::P_Rotation, c.degrees);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation), c.stored);
        e->SetupDoubleValue(F::S_Angle, F::P_Angle, c.degrees);  // other keys unchanged
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), static_cast<float>(c.degrees));
    }
}

// The children are told, in order: the displacement (the strips bent by the layer, intensity
// scaled by the shorter side over 1080), the split (its SetupParams and style 1, drawn into the
// output), the blur (the 0..200 strength, mode 0); the transform and its inverse are sent.
TEST(Louver, TransformAndChildrenFollowTheGeometryAndTheOutputSize) {
    struct Case {
        const char* key;
        int w, h;
        orvik::Vector4 position, direction;
        double intensity, strength, angle, blur;
        std::array<float, 12> m;  // rows 0..2 of the expected transform (hand computed)
        double k;                 // the displacement intensity both directions receive
    };
    // In the first case 0.5 x 1920 = 960 and 0.25 x 1080 = 270, and the 7 in the fourth component
    // must leave no trace. In the second, a direction of 90 about Z turns by -90, so (1,0,0) goes
    // to (0,-1,0), the first column of the matrix. The third combines two rotations, which exposes
    // a wrong order, with a translation of 0.1 x 100 = 10 and 0.5 x 60 = 30.
    const Case cases[] = {
        {"5_17_0", 1920, 1080, {0.5f, 0.25f, 2, 7}, {0, 0, 0, 0}, 10, 0.2, 30, 15,
         {1, 0, 0, 960, 0, 1, 0, 270, 0, 0, 1, 2}, 10},
        {"5_17_1", 960, 540, {0, 0, 0, 0}, {0, 0, 90, 0}, 10, 0, 0, 0, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0}, 5},
        // Z first, then X: (1,0,0) -> (0,-1,0) -> (0,0,1); (0,1,0) -> (1,0,0); (0,0,1) -> (0,1,0).
        {"5_17_0", 100, 60, {0.1f, 0.5f, -3, 0}, {90, 0, 90, 0}, -40, 0.5, 90, 200,
         {0, 1, 0, 10, 0, 0, 1, 30, 1, 0, 0, -3}, static_cast<double>(60.0f / 1080.0f) * -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto log = std::make_shared<childstandin::CallLog>();
        // Just the displacement and the blur are replaced. The split stays real, because the
        // effect casts that child to its own class and would skip the split for a child of another
        // class.
        auto bindDisp = childstandin::BindStandIn("1_22_2", "disp", log, ET::ETRenderStatus::Rendered);
        auto bindBlur = childstandin::BindStandIn("4_6_8", "blur", log, ET::ETRenderStatus::Rendered);
        // The cast gives access to rgbSplitEffect(), which the plain effect type does not have.
        auto e = std::dynamic_pointer_cast<ET::ETLouverProjectionBase>(MakeLoaded(c.key));
        ASSERT_TRUE(e);
        SetVector(*e, "_Position", c.position);
        SetVector(*e, "_Direction", c.direction);
        SetDouble(*e, "_Intensity", c.intensity);
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_BlurSize", c.blur);
        auto in = MakeTexture(OpaqueGradient(c.w, c.h));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.w, c.h);
        // Created just before the render, so that the draw counts below start from this frame.
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);

        const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_TransformMatrix);
        const orvik::Matrix4x4 inv = e->GetMatMatrix(F::P_TransformMatrixInverse);
        // Checks the three rows that carry rotation and translation; the fourth is covered by the
        // product with the inverse, which is compared in full.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) EXPECT_NEAR(m(r, col), c.m[r * 4 + col], 1e-4) << r << "," << col;
        const orvik::Matrix4x4 prod = m * inv;
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col) EXPECT_NEAR(prod(r, col), r == col ? 1 : 0, 1e-4);

        const std::string k = childstandin::Num(c.k);
        std::vector<std::string> childCalls;
        // The log needs no clearing after loading, because this effect's setters forward nothing
        // to the children; the first calls come from the render itself.
        for (const auto& entry : log->entries) childCalls.push_back(entry.text);
        const std::vector<std::string> want = {"disp.Tex _InputTex", "disp.Tex _InputTexTransform",
                                               "disp.Double _IntensityHorizontal=" + k,
                                               "disp.Double _IntensityVertical=" + k, "disp.Int _Mode=3",
                                               "disp.Int _Style=3", "disp.Draw pass 0", "blur.Tex _InputTex",
                                               "blur.Double _Intensity=" + childstandin::Num(c.blur), "blur.Int _Mode=0",
                                               "blur.Draw pass 0"};
        // This must be an ASSERT, since the lines below index the log by position: 0 to 6 are the
        // displacement's calls and 7 to 10 the blur's.
        ASSERT_EQ(childCalls, want);
        const auto& E = log->entries;
        // The target of the displacement's draw is the temporary, which the later checks follow
        // through the chain.
        const orvik::gpu::Texture* rt = E[6].texture;
        EXPECT_EQ(E[0].texture, out.get());  // the strips drawn into the output are displaced
        EXPECT_EQ(E[1].texture, in.get());   // by the layer
        EXPECT_NE(rt, out.get());
        EXPECT_EQ(E[7].texture, out.get());  // the split output is blurred
        EXPECT_EQ(E[10].texture, rt);        // back into the temporary

        // Looks the draws up by the effect's own shader name, because 5_17_1 draws with the
        // program of 5_17_0.
        const auto own = rec.DrawsOf(e->ShaderName());
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.id, out.get());
        EXPECT_EQ(own[1].pass, 1);
        // Both own passes end in the output, but only the second one's result remains, as the
        // strips of the first are overwritten along the way.
        EXPECT_EQ(own[1].target.id, out.get());
        EXPECT_EQ(own[1].Texture("_InputTex1").id, rt);
        EXPECT_EQ(E[0].drawsBefore, 1u);  // after pass 0
        // The split runs (even at strength 0) between the displacement and the blur, from the
        // temporary into the output.
        const auto split = rec.DrawsOf("ETEffect_3_40_2_RGBSplit");
        // The split may take more than one draw, so its first is checked for what it reads and its
        // last for where it ends.
        ASSERT_FALSE(split.empty());
        EXPECT_EQ(split.back().target.id, out.get());
        EXPECT_EQ(E[7].drawsBefore, 1u + split.size());
        // Returns the cached child that has just drawn, so its material still holds the values
        // used.
        auto splitChild = e->rgbSplitEffect();
        ASSERT_TRUE(splitChild);
        EXPECT_EQ(split.front().Texture("_InputTex").id, rt);
        EXPECT_FLOAT_EQ(splitChild->GetMatFloat(F::P_Strength), static_cast<float>(c.strength));
        EXPECT_FLOAT_EQ(splitChild->GetMatFloat(F::P_Angle), static_cast<float>(c.angle));
        // Type 1 and mode 0 differ on purpose here: had the two been exchanged on their way to
        // SetupParams, both checks would fail.
        EXPECT_EQ(splitChild->GetMatInteger(F::P_Type), 1);
        EXPECT_EQ(splitChild->GetMatInteger(F::P_Mode), 0);
        EXPECT_EQ(splitChild->GetMatInteger(F::P_Style), 1);
    }
}

// With no displacement, no split and no blur the layer is lit by the strips: cells _Amount.x
// across and _Amount.y down per picture height (each stretched), one strip of _Size of the cell
// width and 1 - _Distance.x of its height; inside c + colour x brightness, outside c x (1 - shadow).
TEST(Louver, TheLayerIsLitByTheStrips) {
    struct Case {
        orvik::Vector4 amount, stretch, distance;
        double size, shadow, brightness;
        orvik::Color color;
    };
    // At a height of 24 the first case has cells 12 pixels wide and 24 high, with strips of 6 x
    // 12. In the third, a stretch of 2 turns 3 cells per height into 1.5, so cells are 16 pixels
    // wide, and a distance of 0 makes the strips fill the full cell height.
    const Case cases[] = {{{2, 1, 0, 0}, {1, 1, 0, 0}, {0.5f, 0, 0, 0}, 0.5, 1.0, 0.3, {1, 1, 1, 1}},
                          {{4, 2, 0, 0}, {1, 1, 0, 0}, {0.25f, 0, 0, 0}, 0.6, 0.5, 0.2, {1, 0.5f, 0, 1}},
                          {{3, 1, 0, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}, 0.3, 0.25, 0.0, {1, 1, 1, 1}}};
    const int W = 48, H = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The rotation stays at its default of 0, so the sign that separates the two versions
        // plays no part.
        auto e = MakeLoaded("5_17_1");
        SetVector(*e, "_Amount", c.amount);
        SetVector(*e, "_Stretch", c.stretch);
        SetVector(*e, "_Distance", c.distance);
        SetDouble(*e, "_Size", c.size);
        SetDouble(*e, "_Shadow", c.shadow);
        SetDouble(*e, "_Brightness", c.brightness);
        // The blur defaults to 20 and has to be switched off, whereas displacement and split
        // already default to 0.
        SetDouble(*e, "_BlurSize", 0);
        e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, c.color));
        const Image in = OpaqueGradient(W, H);
        const Image out = RenderRoot(*e, in);
        int lit = 0, shaded = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Both axes are divided by the height, which keeps the cells' proportions on a
                // wide picture: across the 48 pixels sx runs from 0 to 2, so an amount of 2 gives
                // four cells.
                const double sx = (x + 0.5) / H, sy = (y + 0.5) / H;
                const double cx = sx * c.amount.x / c.stretch.x, cy = sy * c.amount.y / c.stretch.y;
                // Takes the position within the cell, measured from its centre, so it runs from
                // -0.5 to 0.5 and one comparison of the absolute value covers both edges.
                const double fx = cx - std::floor(cx) - 0.5, fy = cy - std::floor(cy) - 0.5;
                const double hx = 0.5 * c.size, hy = 0.5 * (1 - c.distance.x);
                // Half a pixel in cell units along each axis (the anti-aliasing ramp); skip the
                // pixels on it.
                const double px = 0.55 * c.amount.x / c.stretch.x / H, py = 0.55 * c.amount.y / c.stretch.y / H;
                if (std::abs(std::abs(fx) - hx) < px || std::abs(std::abs(fy) - hy) < py) continue;
                const bool inside = std::abs(fx) < hx && std::abs(fy) < hy;
                inside ? ++lit : ++shaded;
                const double col[3] = {c.color.r, c.color.g, c.color.b};
                for (int ch = 0; ch < 3; ++ch) {
                    const double b = in.at(x, y, ch) / 255.0;
                    // The lit value is capped at 1, as the target cannot hold more: a red of 248
                    // with brightness 0.3 ends at 255. With a shadow of 1 everything outside the
                    // strips is black; with 0.5 it keeps half its value.
                    const double want = inside ? std::min(b + col[ch] * c.brightness, 1.0) : b * (1 - c.shadow);
                    ASSERT_NEAR(out.at(x, y, ch), want * 255, 2.0) << x << ", " << y << " ch " << ch;
                }
                // Neither lighting nor shadow may touch the alpha of an opaque layer.
                ASSERT_EQ(out.at(x, y, 3), 255);
            }
        // Guards against an empty check: if the skipping or the geometry left hardly a pixel on
        // one side, the loop above would pass without having tested it.
        EXPECT_GT(lit, 20);
        EXPECT_GT(shaded, 20);
    }
}

}  // namespace
}  // namespace louver_test
