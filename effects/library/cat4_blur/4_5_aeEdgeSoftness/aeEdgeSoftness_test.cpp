// Edge softness 4_5_0 .. 4_5_3: schemas, the stored transition and intensity, the choice of the child
// blur, the circle on a non-square output, the anchors of 4_5_1 and the pixels against a CPU
// reference of the blend: d = |((u - cx) * w / h, v - cy)|, s = clamp((d - r) / t, 0, 1) with
// t = 1 - stored transition, weight s * s * (3 - 2 s) of the blurred layer.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_0_aeEdgeSoftness.h"
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_1_aeEdgeSoftness.h"
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_2_aeEdgeSoftness.h"
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_3_aeEdgeSoftness.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace ae_edge_softness_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Expected schema rows in order. The two anchors take the slot of _Center, so the result has 10
// rows with anchors and 9 without; the rows after that slot are the same for both.
std::vector<ParamSpec> SchemaRows(bool anchors) {
    std::vector<ParamSpec> rows = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                   {"_InputTexGauss", ETParamType::AutoCreateInput, "null", "输入模糊图"}};
    if (anchors) {
        // The range -3 to 3 reaches well beyond the frame, which spans 0 to 1 on each axis, so the
        // centre may lie outside the picture.
        rows.push_back({"_AnchorX", ETParamType::Double, "0.5", "锚点X", Style::Slider, -3, 3});
        rows.push_back({"_AnchorY", ETParamType::Double, "0.5", "锚点Y", Style::Slider, -3, 3});
    } else {
        rows.push_back({"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心位置", Style::Position});
    }
    rows.push_back({"_Radius", ETParamType::Double, "0.5", "开始模糊半径", Style::Slider, 0, 1});
    rows.push_back({"_Transition", ETParamType::Double, "0.5", "过渡距离", Style::Slider, 0, 1});
    rows.push_back({"_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖", Style::List, 0, 0,
                    {{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}});
    rows.push_back({"_Intensity", ETParamType::Double, "1", "模糊强度 0 ～ 1", Style::Slider, 0, 1});
    rows.push_back({"_Iterations", ETParamType::Int, "1", "模糊Blit次数", Style::Slider, 0, 15});
    rows.push_back({"_BlurImageSize", ETParamType::Int, "1", "缩小倍数"});
    return rows;
}

class EdgeSoftnessSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(EdgeSoftnessSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Only 4_5_1 expects the anchor rows. Descriptions and versions are written out here as literals,
// so a change in an effect fails until the expected value is changed with it.
INSTANTIATE_TEST_SUITE_P(
    EdgeSoftness, EdgeSoftnessSchema,
    ::testing::Values(KeySpec{"4_5_0", &ET::ETEffect_4_5_0_aeEdgeSoftness::GetEffectDescription,
                              "<4_5_0>[AE][边缘模糊][正圆]", 20220129, SchemaRows(false)},
                      KeySpec{"4_5_1", &ET::ETEffect_4_5_1_aeEdgeSoftness::GetEffectDescription,
                              "<4_5_1>[AE][边缘模糊拆XY][正圆]", 20220129, SchemaRows(true)},
                      KeySpec{"4_5_2", &ET::ETEffect_4_5_2_aeEdgeSoftness::GetEffectDescription,
                              "<4_5_2>[AE][边缘模糊][正圆]", 20220615, SchemaRows(false)},
                      KeySpec{"4_5_3", &ET::ETEffect_4_5_3_aeEdgeSoftness::GetEffectDescription,
                              "<4_5_3>[AE][边缘模糊][正圆][基于4_5_2修改模糊算法，优化性能]", 20220615,
                              SchemaRows(false)}),
    KeySpecName);

// 4_5_1 is left out because its schema has no _Center.
TEST(EdgeSoftness, CentreIsAPositionOnIndicesZeroAndOne) {
    for (const char* key : {"4_5_0", "4_5_2", "4_5_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // Index 2 is the slot after the two input textures. The name check below catches a
        // reordered schema before the style is examined.
        const auto& centre = *e->OrgParameters().at(2);
        ASSERT_EQ(centre.paramKey, "_Center");
        // The style is dereferenced next, so a null one has to end the test here.
        ASSERT_TRUE(centre.paramStyle);
        EXPECT_EQ(centre.paramStyle->position_X_index, 0);
        EXPECT_EQ(centre.paramStyle->position_Y_index, 1);
    }
}

// The blend's shader name per key (4_5_1 draws with its 4_5_0 child).
std::string BlendShader(const std::string& key) {
    // 4_5_2 uses the passes of 4_5_0, yet its draws are looked up under its own class name; only
    // 4_5_1 needs the name of another key.
    return key == "4_5_1" ? "ETEffect_4_5_0_aeEdgeSoftness" : "ETEffect_" + key + "_aeEdgeSoftness";
}

// The blend draw of one root render (copied out of the recorder).
orvik::gpu::RecordedDraw BlendDraw(ET::ETEffect& e, const std::string& key, const Image& in, int w = 0, int h = 0) {
    // The recorder has to exist before the render, or the draws would not be captured. A width and
    // height of 0 leave the output size to RenderRoot.
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, in, w, h);
    const std::vector<orvik::gpu::RecordedDraw> draws = rec.DrawsOf(BlendShader(key));
    EXPECT_EQ(draws.size(), 1u);
    // A failed EXPECT does not stop the function, and back() on an empty vector is undefined, so a
    // default draw is returned in that case.
    return draws.empty() ? orvik::gpu::RecordedDraw{} : draws.back();
}

TEST(EdgeSoftness, TransitionIsClampedAndStoredAsOneMinusIt) {
    struct Case {
        double value;
        float stored;
    };
    // 1.5 is clamped to 1 and stored as 0, -0.2 is clamped to 0 and stored as 1, and 0.25 lies
    // inside the range and is stored as 0.75.
    const Case cases[] = {{0, 1}, {1, 0}, {1.5, 0}, {-0.2, 1}, {0.25, 0.75}};
    for (const char* key : {"4_5_0", "4_5_1", "4_5_2", "4_5_3"}) {
        auto e = MakeLoaded(key);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.value));
            // The same effect goes through all cases, so each value must fully replace the one
            // before it.
            SetDouble(*e, "_Transition", c.value);
            // Only the recorded uniform is checked, so a small flat image is enough.
            const orvik::gpu::RecordedDraw d = BlendDraw(*e, key, Flat(8, 6, {10, 20, 30, 255}));
            EXPECT_FLOAT_EQ(d.Float("_Transition"), c.stored);
        }
    }
}

TEST(EdgeSoftness, RatioIsOutputWidthOverHeight) {
    for (const char* key : {"4_5_0", "4_5_1", "4_5_2", "4_5_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        EXPECT_FLOAT_EQ(BlendDraw(*e, key, Flat(12, 8, {0, 0, 0, 255})).Float("_RatioWtoH"), 1.5f);
        // The input stays 12 x 8 while the output is 9 x 16. The ratio must follow the output and
        // become 0.5625; taken from the input it would still be 1.5.
        EXPECT_FLOAT_EQ(BlendDraw(*e, key, Flat(12, 8, {0, 0, 0, 255}), 9, 16).Float("_RatioWtoH"), 9.0f / 16.0f);
    }
}

// The blend weight of the blurred layer at the centre of pixel (x, y) of a w x h output; transition
// is the slider value (the transition distance, in units of the output's height).
double Weight(int x, int y, int w, int h, double cx, double cy, double radius, double transition) {
    // Adding one half samples at the pixel centre: in a row of 40 pixels, x = 0 gives u = 0.0125
    // and x = 39 gives 0.9875.
    const double u = (x + 0.5) / w, v = (y + 0.5) / h;
    // Scaling x by w / h measures both axes in output heights, which makes the zone a circle. On
    // 1080 x 1920 a u offset of 0.1 is 108 pixels; 0.1 * 0.5625 = 0.05625 heights is also 108
    // pixels.
    const double px = (u - cx) * (static_cast<double>(w) / h), py = v - cy;
    const double d = std::sqrt(px * px + py * py);
    const double t = std::clamp(transition, 0.0, 1.0);
    // A transition of 0 would divide by zero, so it becomes a hard step in which a distance equal
    // to the radius still counts as sharp. With radius 0.2, transition 0.3 and d = 0.35, s is 0.15
    // / 0.3 = 0.5.
    const double s = t > 0 ? std::clamp((d - radius) / t, 0.0, 1.0) : (d > radius ? 1.0 : 0.0);
    // The smoothstep curve has zero slope at both ends, so no crease shows where the transition
    // starts or stops: s = 0.25 gives 0.0625 * 2.5 = 0.15625, and s = 0.5 gives 0.5.
    return s * s * (3 - 2 * s);
}

// CPU reference of the blend pass. Both images are indexed with the size of sharp, so blurred must
// be at least as large; the callers pass equal sizes.
Image Blend(const Image& sharp, const Image& blurred, double cx, double cy, double radius, double transition) {
    Image out = sharp;
    for (int y = 0; y < sharp.h; ++y)
        for (int x = 0; x < sharp.w; ++x) {
            // One weight serves all four channels. Alpha is mixed like the colours, with no
            // premultiplication, and the result is rounded to the nearest level.
            const double wgt = Weight(x, y, sharp.w, sharp.h, cx, cy, radius, transition);
            for (int c = 0; c < 4; ++c)
                out.at(x, y, c) = Byte(static_cast<int>(std::lround(sharp.at(x, y, c) + wgt * (blurred.at(x, y, c) - sharp.at(x, y, c)))));
        }
    return out;
}

// Until _InputTexGauss is asked for, pass 0 blends with whatever _InputTexGauss holds: here a
// flat blue layer against flat red on a 1080 x 1920 output, with a hard edge (transition 0) at
// radius 0.25 of the height, i.e. 480 pixels in both directions.
TEST(EdgeSoftness, SharpZoneIsACircleOnATallOutput) {
    const int w = 1080, h = 1920;
    const Image red = Flat(w, h, {255, 0, 0, 255}), blue = Flat(w, h, {0, 0, 255, 255});
    for (const char* key : {"4_5_0", "4_5_2", "4_5_3"}) {
        SCOPED_TRACE(key);
        // The effect comes straight from the factory and SetupAutoCreateInputValue is not called,
        // so the blue texture bound below is what the blend reads. No intensity is set either;
        // 4_5_3 depends on an initial _Intensity above 0 here, since otherwise it would copy the
        // red layer.
        auto e = ET::ETEffectFactory::GetEffect(key);
        ASSERT_TRUE(e);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(red), "");
        e->SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, MakeTexture(blue), "");
        e->SetupVector4Value(F::S_Center, F::P_Center, orvik::Vector4(0.5f, 0.5f, 0, 0));
        e->SetupDoubleValue(F::S_Radius, F::P_Radius, 0.25);
        // Slider value 0 is stored as 1, which the shader turns back into a transition distance of
        // 0, the hard edge.
        e->SetupDoubleValue(F::S_Transition, F::P_Transition, 0.0);
        auto out = MakeTarget(w, h);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(rec.CountTargetsExcept(out.get()), 0u);  // no blur without the request
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const Image got = ReadBack(*out);
        // Along the middle row the sharp run is 2 x 480 pixels wide, along the middle column as tall.
        int sharpX = 0, sharpY = 0;
        // Red is 255 in the sharp layer and 0 in the blue one, so a red value above 128 marks a
        // sharp pixel.
        for (int x = 0; x < w; ++x) sharpX += got.at(x, h / 2, 0) > 128;
        for (int y = 0; y < h; ++y) sharpY += got.at(w / 2, y, 0) > 128;
        // 0.25 * 1920 = 480 pixels to each side gives 960. Without the ratio the row would measure
        // only 2 * 0.25 * 1080 = 540 while the column stayed at 960. The tolerance of 2 covers one
        // pixel at each end.
        EXPECT_NEAR(sharpX, 960, 2);
        EXPECT_NEAR(sharpY, 960, 2);
        EXPECT_LE(MaxDifference(got, Blend(red, blue, 0.5, 0.5, 0.25, 0.0)), 1);
    }
}

// Fixtures: a checkerboard, a gradient with alpha and an alpha disc.
std::vector<Image> Fixtures() {
    // The sizes give the ratios 4:3, 3:4 and 1:1, so wide, tall and square outputs are all
    // covered. Other tests rely on this order and on width 48 belonging to the gradient alone.
    return {MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
                // Cells are 4 pixels wide; red and green swap between 0 and 255 from cell to cell,
                // which gives a blur hard edges to soften.
                const int v = ((x / 4 + y / 4) % 2) * 255;
                return {v, 255 - v, 60, 255};
            }),
            MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> { return {x * 5, y * 4, 200 - x * 2, 80 + y * 2}; }),
            MakeImage(40, 40, [](int x, int y) -> std::array<int, 4> {
                const int dx = x - 20, dy = y - 20;
                // 144 is 12 squared: an opaque disc of radius 12 around (20, 20) on fully
                // transparent black, so blurring changes alpha as well as colour.
                return dx * dx + dy * dy < 144 ? std::array<int, 4>{255, 200, 40, 255} : std::array<int, 4>{0, 0, 0, 0};
            })};
}

// The blurred layer as the child makes it: a fresh effect of the child key, given the same values
// the parent gives it and drawn the same way.
struct ChildRecipe {
    // The values below are those the child receives, after the parent's mapping: slider intensity
    // 0.1 of 4_5_3 appears as 20.
    const char* key;
    std::vector<std::pair<const char*, double>> doubles;
    std::vector<std::pair<const char*, std::int32_t>> ints;
    bool zeroFrames;
};

// Uses its own effect instance, so nothing set on the parent or on its cached child can leak into
// the reference.
Image ChildBlur(const ChildRecipe& r, const Image& in) {
    auto child = ET::ETEffectFactory::GetEffect(r.key);
    // ASSERT macros work only in functions returning void, so a missing effect is reported by
    // throwing.
    if (!child) throw std::runtime_error(r.key);
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
    for (const auto& [k, v] : r.ints) child->SetupIntegerValue(k, ET::ETShaderFactory::GetShaderPropertyID(k), v);
    for (const auto& [k, v] : r.doubles) child->SetupDoubleValue(k, ET::ETShaderFactory::GetShaderPropertyID(k), v);
    // The parent blurs into a temporary of its output's size, which equals the input's size in the
    // test that uses this, so the reference does the same.
    auto out = MakeTarget(in.w, in.h);
    EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    return ReadBack(*out);
}

struct PixelCase {
    const char* key;
    double intensity;  // the slider value given to the parent
    // Mode given to the parent. For 4_5_3 it only selects the child and its angle, so it can
    // differ from the _Mode in the recipe.
    std::int32_t mode;
    ChildRecipe child;
};

// Renders the parent, builds the blurred layer separately with ChildBlur, and compares the result
// with the CPU blend of the two.
TEST(EdgeSoftness, PixelsBlendTheLayerIntoTheChildBlurAroundTheCentre) {
    // The Gaussian rows carry mode and intensity over unchanged. The 4_5_3 rows carry the mapped
    // strength, 0.1 * 200 = 20 and 0.5 * 200 = 100, with angle 90 for mode 0 and 0 for mode 1; for
    // mode 2 the child's own _Mode is 0.
    const PixelCase cases[] = {
        {"4_5_0", 1.0, 2, {"4_0_0", {{"_Intensity", 1.0}}, {{"_Mode", 2}, {"_Iterations", 3}, {"_BlurImageSize", 1}}, true}},
        {"4_5_0", 0.5, 0, {"4_0_0", {{"_Intensity", 0.5}}, {{"_Mode", 0}, {"_Iterations", 3}, {"_BlurImageSize", 1}}, true}},
        {"4_5_2", 1.0, 1, {"4_0_2", {{"_Intensity", 1.0}}, {{"_Mode", 1}, {"_Iterations", 3}, {"_BlurImageSize", 1}}, true}},
        {"4_5_3", 0.1, 0, {"4_135_4", {{"_Angle", 90.0}, {"_Intensity", 20.0}}, {}, false}},
        {"4_5_3", 0.1, 1, {"4_135_4", {{"_Angle", 0.0}, {"_Intensity", 20.0}}, {}, false}},
        {"4_5_3", 0.5, 2, {"4_6_5", {{"_Intensity", 100.0}}, {{"_Mode", 0}}, false}},
    };
    // The centre is off the middle and differs per axis, so swapped or mirrored coordinates would
    // show. Blending runs from 0.2 to 0.5 output heights away from it.
    const double cx = 0.3, cy = 0.65, radius = 0.2, transition = 0.3;
    for (const PixelCase& pc : cases) {
        for (const Image& in : Fixtures()) {
            SCOPED_TRACE(std::string(pc.key) + " mode " + std::to_string(pc.mode) + " " + std::to_string(in.w));
            auto e = MakeLoaded(pc.key);
            SetInt(*e, "_Mode", pc.mode);
            // 3 differs from the schema default of 1, so a Gaussian child that was not given the
            // iterations would not match its recipe. 4_5_3 passes them to neither child.
            SetInt(*e, "_Iterations", 3);
            SetDouble(*e, "_Intensity", pc.intensity);
            SetDouble(*e, "_Radius", radius);
            SetDouble(*e, "_Transition", transition);
            e->UpdateEffectParameterAsync(Param("_Center", ETParamType::Vector4, orvik::Vector4(cx, cy, 0, 0)));
            const Image got = RenderRoot(*e, in);
            const Image blurred = ChildBlur(pc.child, in);
            // If the child changed nothing, both layers would be equal and the comparison below
            // would pass for any weight. The gradient is exempt, since a blur can leave a linear
            // ramp almost as it was.
            if (in.w != 48) {
                EXPECT_NE(blurred, in);  // the child blurs the checker and the disc
            }
            // Two levels of tolerance, because the reference starts from a blurred layer already
            // rounded to bytes and rounds once more after mixing.
            EXPECT_LE(MaxDifference(got, Blend(in, blurred, cx, cy, radius, transition)), 2);
        }
    }
}

// 4_5_1 with anchors equals 4_5_0 with that centre, also outside the frame.
TEST(EdgeSoftness, AnchorsEqualTheCentreOfVersionZero) {
    // The last two centres lie outside the frame, and 3 and -3 are the slider limits. From there
    // each pixel is farther away than 0.3 + 0.6 = 0.9 heights, so the output is the blurred layer
    // alone.
    const std::pair<double, double> anchors[] = {{0.3, 0.7}, {0.5, 0.5}, {-1.0, 2.5}, {3.0, -3.0}};
    const Image in = Fixtures()[0];
    for (const auto& [ax, ay] : anchors) {
        SCOPED_TRACE(std::to_string(ax) + "," + std::to_string(ay));
        auto split = MakeLoaded("4_5_1");
        SetDouble(*split, "_AnchorX", ax);
        SetDouble(*split, "_AnchorY", ay);
        SetDouble(*split, "_Radius", 0.3);
        SetDouble(*split, "_Transition", 0.6);
        SetDouble(*split, "_Intensity", 0.8);
        auto whole = MakeLoaded("4_5_0");
        whole->UpdateEffectParameterAsync(Param("_Center", ETParamType::Vector4,
                                                orvik::Vector4(static_cast<float>(ax), static_cast<float>(ay), 0, 0)));
        SetDouble(*whole, "_Radius", 0.3);
        SetDouble(*whole, "_Transition", 0.6);
        SetDouble(*whole, "_Intensity", 0.8);
        orvik::gpu::DrawRecorder rec;
        const Image a = RenderRoot(*split, in);
        EXPECT_TRUE(rec.DrawsOf("ETEffect_4_5_1_aeEdgeSoftness").empty());  // never its own shader
        // Fetched before the other effect renders, because that one draws with the same shader
        // name while the recorder is still active and would raise the count to 2.
        const std::vector<orvik::gpu::RecordedDraw> blends = rec.DrawsOf("ETEffect_4_5_0_aeEdgeSoftness");
        ASSERT_EQ(blends.size(), 1u);
        const orvik::Vector4 c = blends[0].Vector("_Center");
        EXPECT_FLOAT_EQ(c.x, static_cast<float>(ax));
        EXPECT_FLOAT_EQ(c.y, static_cast<float>(ay));
        EXPECT_FLOAT_EQ(c.z, 0.0f);
        EXPECT_FLOAT_EQ(c.w, 0.0f);
        // Exact equality is expected, as both renders run the same blend with identical values.
        EXPECT_EQ(a, RenderRoot(*whole, in));
    }
}

// 4_5_3 chooses its child by the mode, at 200 times the slider intensity.
TEST(EdgeSoftness, VersionThreeChoosesTheChildByMode) {
    struct Case {
        std::int32_t mode;
        const char* shader;     // the child drawn
        const char* other;      // the child not drawn
        float angle;            // directional child only
    };
    // Mode 5 is not offered by the schema; it shows that values above 2 also choose the Dual
    // Kawase child. The angle is not read in the last two rows.
    const Case cases[] = {{0, "ETEffect_4_135_4_directionblur", "ETEffect_4_6_5_dualKawaseBlur", 90},
                          {1, "ETEffect_4_135_4_directionblur", "ETEffect_4_6_5_dualKawaseBlur", 0},
                          {2, "ETEffect_4_6_5_dualKawaseBlur", "ETEffect_4_135_4_directionblur", 0},
                          {5, "ETEffect_4_6_5_dualKawaseBlur", "ETEffect_4_135_4_directionblur", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoaded("4_5_3");
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Intensity", 1.0);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Fixtures()[0]);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Intensity), 200.0f);
        // The parent keeps the mode as given, even where its child is handed 0.
        EXPECT_EQ(e->GetMatInteger(F::P_Mode), c.mode);
        const std::vector<orvik::gpu::RecordedDraw> drawn = rec.DrawsOf(c.shader);
        ASSERT_FALSE(drawn.empty());
        // Only the chosen child may draw; a blur by both would waste passes without changing the
        // final picture.
        EXPECT_TRUE(rec.DrawsOf(c.other).empty());
        if (c.mode < 2) {
            // The directional blur draws a strength derived from its _Intensity: the draw equals
            // that of a fresh directional blur given 200 at the angle.
            EXPECT_FLOAT_EQ(drawn[0].Float("_Angle"), c.angle);
            auto lone = ET::ETEffectFactory::GetEffect("4_135_4");
            ASSERT_TRUE(lone);
            lone->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Fixtures()[0]), "");
            lone->SetupDoubleValue(F::S_Angle, F::P_Angle, c.angle);
            lone->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 200.0);
            // The parent's child used the same shader name, so its draws are removed before the
            // single blur is recorded. The vector drawn is a separate copy and stays valid.
            rec.Clear();
            lone->DoBlit(0, 0, MakeTarget(64, 48), 0);
            const std::vector<orvik::gpu::RecordedDraw> loneDraws = rec.DrawsOf(c.shader);
            ASSERT_FALSE(loneDraws.empty());
            EXPECT_FLOAT_EQ(drawn[0].Float("_Intensity"), loneDraws[0].Float("_Intensity"));
            // The unscaled slider value would draw differently.
            lone->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
            rec.Clear();
            lone->DoBlit(0, 0, MakeTarget(64, 48), 0);
            const std::vector<orvik::gpu::RecordedDraw> unscaled = rec.DrawsOf(c.shader);
            ASSERT_FALSE(unscaled.empty());
            EXPECT_NE(drawn[0].Float("_Intensity"), unscaled[0].Float("_Intensity"));
        } else {
            // This child draws with the strength unchanged, so the mapped value 1.0 * 200 can be
            // compared directly.
            EXPECT_FLOAT_EQ(drawn[0].Float("_Intensity"), 200.0f);
            EXPECT_EQ(drawn[0].Int("_Mode"), 0);
        }
    }
}

TEST(EdgeSoftness, VersionThreeWithoutIntensityCopiesWithoutATemporary) {
    // Zero is the limit itself, and -0.5 is stored as -100; neither is above 0, so both must take
    // the copy path.
    for (const double intensity : {0.0, -0.5}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("4_5_3");
        SetDouble(*e, "_Intensity", intensity);
        const Image in = Fixtures()[1];
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(in.w, in.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // Exactly one draw means that neither a blur nor a blend ran. ASSERT is needed because the
        // first record is read next.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_EQ(rec.CountTargetsExcept(out.get()), 0u);
        EXPECT_EQ(ReadBack(*out), in);
    }
}

// Version 2 leaves its child's _Radius alone: the child keeps its positive initial radius and blurs.
TEST(EdgeSoftness, VersionTwoChildKeepsItsInitialRadius) {
    auto e = MakeLoaded("4_5_2");
    // 0.1 differs from the child's initial 1.0, so a radius passed on by the parent would show in
    // the child's draw.
    SetDouble(*e, "_Radius", 0.1);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Fixtures()[0]);
    const std::vector<orvik::gpu::RecordedDraw> child = rec.DrawsOf("ETEffect_4_0_2_guassBlur");
    ASSERT_FALSE(child.empty());
    EXPECT_FLOAT_EQ(child[0].Float("_Radius"), 1.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Radius), 0.1f);
}

TEST(EdgeSoftness, AutoCreateRequestIsRememberedOnlyForTheBlurredInput) {
    for (const char* key : {"4_5_0", "4_5_2", "4_5_3"}) {
        SCOPED_TRACE(key);
        // IsAutoCreate belongs to the shared base and not to ETEffect, hence the cast. 4_5_1 does
        // not derive from that base and is not in the list.
        auto e = std::dynamic_pointer_cast<ET::ETEdgeSoftnessBase>(ET::ETEffectFactory::GetEffect(key));
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->IsAutoCreate());
        // A request for another texture goes to the base class and must leave the flag alone;
        // otherwise the effect would start blurring without being asked for _InputTexGauss.
        e->SetupAutoCreateInputValue("_InputTexLut", F::P_InputTexLut);
        EXPECT_FALSE(e->IsAutoCreate());
        e->SetupAutoCreateInputValue(F::S_InputTexGauss, F::P_InputTexGauss);
        EXPECT_TRUE(e->IsAutoCreate());
    }
}

TEST(EdgeSoftness, VersionThreeSpareMappings) {
    using E = ET::ETEffect_4_5_3_aeEdgeSoftness;
    struct Case {
        double value;
        E::BlurMapping downsampled, plain;
    };
    // 120 lies above 100 and uses the divisors 12 and 28. 100 is not above the limit, so it uses
    // 11.5 and 26, as 66 does. 44 is below 50 and gives 3 iterations and 44 / 22 = 2 in the plain
    // mapping.
    const Case cases[] = {{120, {4, 10, 1.5}, {4, 120.0 / 28, 1}},
                          {100, {4, 100 / 11.5, 1.5}, {4, 100.0 / 26, 1}},
                          {66, {4, 66 / 11.5, 1.5}, {4, 66.0 / 26, 1}},
                          {44, {4, 44 / 11.5, 1.5}, {3, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const E::BlurMapping a = E::GetIterIntensityAndDownsample(c.value), b = E::GetIterAndIntensity(c.value);
        EXPECT_DOUBLE_EQ(a.iterations, c.downsampled.iterations);
        EXPECT_DOUBLE_EQ(a.intensity, c.downsampled.intensity);
        EXPECT_DOUBLE_EQ(a.downsample, c.downsampled.downsample);
        EXPECT_DOUBLE_EQ(b.iterations, c.plain.iterations);
        EXPECT_DOUBLE_EQ(b.intensity, c.plain.intensity);
        EXPECT_DOUBLE_EQ(b.downsample, c.plain.downsample);
    }
}

}  // namespace
}  // namespace ae_edge_softness_test
