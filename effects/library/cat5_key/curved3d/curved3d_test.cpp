// The curved 3D shapes: schemas, the anti-aliasing draws, "_Size" and silhouettes against a CPU
// ray-sphere / ray-torus reference.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/curved3d/ET3DCurvedShapes.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using ET::ETParamType;

// Vector counterpart of the SetInt and SetDouble helpers used below; the key must name a Vector4
// parameter of the effect.
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

using Items = std::vector<std::pair<std::string, std::string>>;
// The expected lists are written out again here instead of being taken from the effect code, so a
// changed label or value there shows up as a failing schema test.
const Items kTypeFirst = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}};
const Items kTypeLater = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}, {"贴图", "5"}};
const Items kRepeat = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
const Items kOnOff = {{"关", "0"}, {"开", "1"}};
const Items kOnOffSsaa = {{"关", "0"}, {"开", "1"}, {"SSAA", "2"}};

// The sphere's first schema, as documented.
std::vector<ParamSpec> SphereRows() {
    // Values are in the form the finished schema reports, not as typed in the effect's table:
    // "1.0" there is "1" here, and a colour typed as "(1, 1, 1, 1)" is "RGBA(1, 1, 1, 1)".
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
            {"_Scale", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
            {"_ScaleNext", ETParamType::Double, "1", "缩放", Style::Slider, 0, 10},
            {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "模型旋转"},
            {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
            {"_Scale1", ETParamType::Vector4, "(1, 1, 0, 0)", "贴图缩放"},
            {"_Clip", ETParamType::Double, "1", "贴图裁剪", Style::Slider, 0.1, 10},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "贴图偏移"},
            {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
            {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kTypeFirst},
            {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
            {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
            {"_Rotation2", ETParamType::Vector4, "(15, -15, 0, 0)", "光源角度"},
            {"_Length", ETParamType::Double, "5", "光源距离", Style::Slider, 0.1, 10},
            {"_Strength", ETParamType::Double, "1", "光源强度", Style::Slider, 0, 5},
            {"_Mode", ETParamType::Int, "0", "抗锯齿", Style::List, 0, 0, kOnOff},
            {"_Mirror", ETParamType::Double, "20", "镜面反光", Style::Slider, 1, 20},
            {"_Intensity", ETParamType::Double, "0.1", "反光度", Style::Slider, 0, 1},
            {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"}};
}

// `base` reordered to `order`, each key taken from `changed` when it is there.
std::vector<ParamSpec> Reordered(const std::vector<ParamSpec>& base, const std::vector<std::string>& order,
                                 const std::vector<ParamSpec>& changed) {
    // Builds the expected schema separately from the effect's own builder, so a mistake in one is
    // not copied into the other.
    std::vector<ParamSpec> out;
    for (const std::string& k : order) {
        const ParamSpec* found = nullptr;
        // There is no early exit, so with a repeated key in `changed` the last row would win. The
        // base loop below looks only while nothing has been found, which gives `changed` priority.
        for (const ParamSpec& p : changed)
            if (k == p.key) found = &p;
        for (const ParamSpec& p : base)
            if (!found && k == p.key) found = &p;
        // A missing key is reported and skipped, so the result is shorter than `order` and the
        // remaining keys are still looked up.
        if (!found) ADD_FAILURE() << "test table lacks " << k;
        else out.push_back(*found);
    }
    return out;
}

// Used by four expected schemas: 5_71_1, 5_72_1, 5_73_1 and 5_85_0. It copies kRepeat, which must
// therefore be defined above it, since objects in one source file are initialised in order.
const ParamSpec kRepeatRow{"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, kRepeat};
const ParamSpec kMirror1{"_Mirror", ETParamType::Double, "1", "镜面反光", Style::Slider, 1, 20};
const ParamSpec kIntensity0{"_Intensity", ETParamType::Double, "0", "反光度", Style::Slider, 0, 1};

// Expected schema of 5_72_0 and also the base for 5_72_1. It has the sphere's 20 keys with
// "_Height" placed after "_Scale", 21 in all; two of the three changed rows replace sphere rows.
std::vector<ParamSpec> CylinderRows() {
    return Reordered(SphereRows(),
                     {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_ColorA", "_Scale1",
                      "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length",
                      "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                     {{"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                      {"_Height", ETParamType::Double, "1", "长度", Style::Slider, 0.03, 10},
                      {"_Scale1", ETParamType::Vector4, "(1, 1, 1, 0)", "贴图缩放"}});
}
// Expected schema of 5_73_0 and the base for 5_73_1. The order matches the cylinder's with
// "_Radius" in the place of "_Height", but "_Scale1" keeps the sphere's default (1, 1, 0, 0).
std::vector<ParamSpec> TorusRows() {
    return Reordered(SphereRows(),
                     {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA", "_Scale1",
                      "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length",
                      "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                     {{"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                      {"_Radius", ETParamType::Double, "0.4", "宽度", Style::Slider, 0.01, 10}});
}
// Written in full because it shares few rows with the sphere: "_Scale" and "_Scale1" are numbers
// with sliders here, and even the rows with the same key often differ in label or default.
std::vector<ParamSpec> HollowCylinderRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", ""},
            {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
            {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
            {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
            {"_Radius", ETParamType::Double, "1", "宽度", Style::Slider, 0.001, 1},
            {"_Height", ETParamType::Double, "1", "高度", Style::Slider, 0.01, 10},
            {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
            {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1},
            {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
            {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
            {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
            {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            kRepeatRow,
            {"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kTypeLater},
            {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
            {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
            {"_Rotation2", ETParamType::Vector4, "(15, 0, 0, 0)", "角度"},
            {"_Length", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
            {"_Strength", ETParamType::Double, "1", "强度", Style::Slider, 0, 5},
            {"_Mirror", ETParamType::Double, "8", "镜面反光", Style::Slider, 1, 20},
            {"_Intensity", ETParamType::Double, "0.5", "反光度", Style::Slider, 0, 1},
            {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
            {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff},
            {"_Loop", ETParamType::Int, "50", "循环", Style::Slider, 50, 200}};
}

// Parameterised over the table below, so every effect key gets its own test case and a failure
// names the key.
class Curved3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(Curved3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// An entry gives the key, the class's description function, the exact description text, the
// version number and the full expected schema. Changing a default, label, range or key position in
// the effect code means changing its row here too. Later versions are stated as a reordering of
// the first version plus the rows that differ.
INSTANTIATE_TEST_SUITE_P(
    Curved3D, Curved3DSchema,
    ::testing::Values(
        KeySpec{"5_71_0", &ET::ETEffect_5_71_0_3DSphere::GetEffectDescription, "<5_71_0>[3D 球体]", 20230417,
                SphereRows()},
        KeySpec{"5_71_1", &ET::ETEffect_5_71_1_3DSphere::GetEffectDescription, "<5_71_1>[3D 球体]", 20240814,
                Reordered(SphereRows(),
                          {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_ColorA", "_Opacity",
                           "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                           "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                          {kRepeatRow, {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff},
                           kMirror1, kIntensity0})},
        KeySpec{"5_72_0", &ET::ETEffect_5_72_0_3DCylinder::GetEffectDescription, "<5_72_0>[3D 圆柱体]", 20230417,
                CylinderRows()},
        KeySpec{"5_72_1", &ET::ETEffect_5_72_1_3DCylinder::GetEffectDescription, "<5_72_1>[3D 圆柱体][性能优化]",
                20230417,
                Reordered(CylinderRows(),
                          {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_Smooth",
                           "_ColorA", "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB",
                           "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Ratio", "_Mirror",
                           "_Intensity", "_Position"},
                          {{"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1}, kRepeatRow,
                           {"_Mode", ETParamType::Int, "2", "抗锯齿", Style::List, 0, 0, kOnOffSsaa},
                           {"_Ratio", ETParamType::Double, "1.25", "抗锯齿", Style::Slider, 1, 2}, kMirror1,
                           kIntensity0})},
        KeySpec{"5_73_0", &ET::ETEffect_5_73_0_3DTorus::GetEffectDescription, "<5_73_0>[3D 圆环]", 20230419,
                TorusRows()},
        KeySpec{"5_73_1", &ET::ETEffect_5_73_1_3DTorus::GetEffectDescription, "<5_73_1>[3D 圆环]", 20240814,
                Reordered(TorusRows(),
                          {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA",
                           "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
                           "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                          {{"_Scale", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"}, kRepeatRow,
                           {"_Mode", ETParamType::Int, "2", "抗锯齿", Style::List, 0, 0, kOnOff}})},
        KeySpec{"5_85_0", &ET::ETEffect_5_85_0_3DHollowCylinder::GetEffectDescription, "<5_85_0>[3D 空心圆柱]",
                20240808, HollowCylinderRows()}),
    KeySpecName);

// ---- anti-aliasing draws ---------------------------------------------------------------------------

struct Draw {
    int pass;       // -1: a plain copy
    int w, h;       // target size
    // False means the draw goes to a temporary.
    bool intoOutput;
};

// Renders each version once per setting and compares the recorded draws with a list: which pass
// ran, at what size, and whether it went to the output or to a temporary. This pins the choice of
// anti-aliasing step made in each DoBlit.
TEST(Curved3D, EachVersionDrawsItsPassesIntoItsTargets) {
    struct Case {
        const char* key;
        int mode;
        double scaleNext;  // < 0: left at its default
        double ratio;      // < 0: left at its default
        int w, h;
        std::vector<Draw> draws;
    };
    // Odd sizes such as 101 x 75 show that scaled sides are cut off, not rounded: a ratio of 0.5
    // gives 50.5 and 37.5, hence 50 x 37. The ratio 1.0 case shows that a temporary is used even
    // when its size equals the output's. "_Mode" 3 with 5_73_0 shows that any value but 0 turns
    // the post passes on.
    const std::vector<Case> cases = {
        // post passes: pass 0, then 1 into a same-size temporary and 2 back, unless off or scale 0
        {"5_71_0", 0, -1, -1, 20, 12, {{0, 20, 12, true}}},
        {"5_71_0", 1, -1, -1, 20, 12, {{0, 20, 12, true}, {1, 20, 12, false}, {2, 20, 12, true}}},
        {"5_73_0", 1, 0.0, -1, 20, 12, {{0, 20, 12, true}}},
        {"5_73_0", 3, 0.5, -1, 20, 12, {{0, 20, 12, true}, {1, 20, 12, false}, {2, 20, 12, true}}},
        // pass switch
        {"5_72_0", 0, -1, -1, 20, 12, {{0, 20, 12, true}}},
        {"5_72_0", 1, -1, -1, 20, 12, {{3, 20, 12, true}}},
        // ratio supersampling: 1.25 x 1080 = 1350, 1.25 x 1920 = 2400
        {"5_72_1", 1, -1, -1, 1080, 1920, {{0, 1080, 1920, true}}},
        {"5_72_1", 0, -1, -1, 1080, 1920, {{0, 1080, 1920, true}}},
        {"5_72_1", 2, -1, -1, 1080, 1920, {{0, 1350, 2400, false}, {-1, 1080, 1920, true}}},
        {"5_72_1", 2, -1, 1.0, 1080, 1920, {{0, 1080, 1920, false}, {-1, 1080, 1920, true}}},
        {"5_72_1", 2, -1, 0.5, 101, 75, {{0, 50, 37, false}, {-1, 101, 75, true}}},
        // fixed supersampling: 1.25 x 101 = 126.25, 1.25 x 75 = 93.75
        {"5_71_1", 1, -1, -1, 101, 75, {{0, 126, 93, false}, {-1, 101, 75, true}}},
        {"5_71_1", 0, -1, -1, 101, 75, {{0, 101, 75, true}}},
        {"5_73_1", 2, -1, -1, 101, 75, {{0, 126, 93, false}, {-1, 101, 75, true}}},
        {"5_73_1", 0, -1, -1, 101, 75, {{0, 101, 75, true}}},
        {"5_85_0", 1, -1, -1, 101, 75, {{0, 126, 93, false}, {-1, 101, 75, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " " + std::to_string(c.w));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        // Keys are set only when the case asks for them, because not every version has them:
        // "_Ratio", for one, exists only in 5_72_1.
        if (c.scaleNext >= 0) SetDouble(*e, "_ScaleNext", c.scaleNext);
        if (c.ratio >= 0) SetDouble(*e, "_Ratio", c.ratio);
        auto tex = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", tex);
        auto out = MakeTarget(c.w, c.h);
        // Created after the texture and target are set up, so that the record holds the draws of
        // the render and nothing from the preparation.
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);  // status Rendered, no temporary held
        // An ASSERT, because the loop below indexes the expected list by the recorded position and
        // must not run past its end.
        ASSERT_EQ(rec.size(), c.draws.size());
        for (size_t i = 0; i < rec.size(); ++i) {
            SCOPED_TRACE(i);
            const Draw& want = c.draws[i];
            if (want.pass < 0) {
                EXPECT_TRUE(rec[i].isCopy());
                // Reading the entry before this one is valid because no case starts with a copy; a
                // copy comes directly after the supersampled draw it takes its picture from.
                EXPECT_EQ(rec[i].source.id, rec[i - 1].target.id);  // the supersampled picture
            } else {
                EXPECT_FALSE(rec[i].isCopy());
                EXPECT_EQ(rec[i].shader, e->ShaderName());
                EXPECT_EQ(rec[i].pass, want.pass);
                // The shader receives "_Mode" unchanged, also in the passes that run because of
                // it.
                EXPECT_EQ(rec[i].Int("_Mode"), c.mode);
            }
            EXPECT_EQ(rec[i].target.width, want.w);
            EXPECT_EQ(rec[i].target.height, want.h);
            // Compares two truths, so it fails both when a draw meant for a temporary hits the
            // output and when one meant for the output misses it.
            EXPECT_EQ(rec[i].target.id == out.get(), want.intoOutput);
        }
        // Post passes: pass 1 reads the output, pass 2 the temporary; pass 0 reads the layer.
        if (c.draws.size() == 3) {
            EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
            EXPECT_EQ(rec[1].Texture("_InputTex").id, out.get());
            EXPECT_EQ(rec[2].Texture("_InputTex").id, rec[1].target.id);
        }
    }
}

// The post passes point "_InputTex" at the output and then at a temporary. This renders twice and
// checks that the second render's pass 0 reads the layer again, not what the first render left
// bound.
TEST(Curved3D, PostPassesStartAgainFromTheLayerOnTheNextRender) {
    auto e = MakeLoaded("5_71_0");
    SetInt(*e, "_Mode", 1);
    auto tex = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", tex);
    auto out = MakeTarget(16, 16);
    RenderInto(*e, out);
    // Placed between the two renders so that it records the second one only.
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
}

// Checks the numbers that reach the shader in "_Size", for the three-axis form of 5_71_1 and the
// height form of 5_85_0.
TEST(Curved3D, SizeVectorFollowsItsForm) {
    struct Case {
        const char* key;
        const char* scaleKey;
        double s;
        orvik::Vector4 v;
        double height;  // 5_85_0 only
        orvik::Vector4 size;
    };
    // The case with a negative stretch pins the fourth component as the signed minimum: 0.5 times
    // (4, 2, -2) is (2, 1, -1), and the smallest is -1, not the 1 of least magnitude. In the last
    // case the stretch's z is 9, which would show up as 27 if it were read.
    const Case cases[] = {
        // three-axis from "_ScaleNext" and the Vector4 "_Scale": (2, 1, 6, min)
        {"5_71_1", "_Scale", 2, {1, 0.5f, 3, 0}, 0, {2, 1, 6, 1}},
        {"5_71_1", "_Scale", 0.5, {4, 2, -2, 0}, 0, {2, 1, -1, -1}},
        // height form: (s v.x, s h, s v.y, min); v.z not read
        {"5_85_0", "_Stretch", 2, {1, 2, 3, 0}, 0.5, {2, 1, 4, 1}},
        {"5_85_0", "_Stretch", 3, {1, 0.25f, 9, 0}, 2, {3, 6, 0.75f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        // The overall factor sits under different keys: "_ScaleNext" in the sphere, where "_Scale"
        // is the vector, and "_Scale" in the hollow cylinder, where the vector is "_Stretch".
        if (std::string(c.key) == "5_71_1") {
            SetDouble(*e, "_ScaleNext", c.s);
        } else {
            SetDouble(*e, "_Scale", c.s);
            SetDouble(*e, "_Height", c.height);
        }
        SetVector(*e, c.scaleKey, c.v);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(8, 8));
        // Guards the access to rec[0]. By default both versions supersample, so that entry is the
        // shape's own draw and not the copy that follows.
        ASSERT_FALSE(rec.Draws().empty());
        const orvik::Vector4 got = rec[0].Vector("_Size");
        EXPECT_FLOAT_EQ(got.x, c.size.x);
        EXPECT_FLOAT_EQ(got.y, c.size.y);
        EXPECT_FLOAT_EQ(got.z, c.size.z);
        EXPECT_FLOAT_EQ(got.w, c.size.w);
    }
}

// ---- pictures --------------------------------------------------------------------------------------

// The shader's camera: a pinhole at (0, 0, -8) looking along +z, focal length 3 over the half
// height; the pixel centre (x + 0.5, y + 0.5) of a w x h picture (rows bottom-up).
struct CpuRay {
    // Origin and direction; the direction has length 1, which MissDistance depends on.
    double ox, oy, oz, dx, dy, dz;
};
CpuRay PixelRay(int x, int y, int w, int h) {
    // Maps the pixel to -1..1 over the height, and widens u by w / h so that pixels stay square.
    // In a 128 x 128 picture pixel 64 has u = 64.5 / 128 * 2 - 1, about 0.008: half a pixel off
    // the axis, since an even size has no middle pixel.
    const double u = ((x + 0.5) / w * 2 - 1) * w / h, v = (y + 0.5) / h * 2 - 1;
    // The 9 is the focal length 3 squared. Dividing by this length makes `t` along the ray a true
    // distance from the camera.
    const double n = std::sqrt(u * u + v * v + 9);
    return {0, 0, -8, u / n, v / n, 3 / n};
}
// Distance from the origin to the ray's line.
double MissDistance(const CpuRay& r) {
    // The nearest point to the origin lies at minus the dot product of origin and direction, which
    // holds only for a unit direction. Straight ahead from (0, 0, -8) this gives t = 8 and a
    // distance of 0. A ray meets the unit sphere when the distance is below 1.
    const double t = -(r.ox * r.dx + r.oy * r.dy + r.oz * r.dz);
    const double px = r.ox + r.dx * t, py = r.oy + r.dy * t, pz = r.oz + r.dz * t;
    return std::sqrt(px * px + py * py + pz * pz);
}
// Whether the ray hits the torus (centre-line radius R in the xy plane, tube radius r), by
// stepping along it.
bool HitsTorus(const CpuRay& ray, double R, double r) {
    // The torus reaches at most 1.23 from the origin in these tests and the camera is 8 away, so
    // any hit lies between about 6.8 and 9.3, well within 4 to 12. The step of 0.002 is small
    // against a tube radius of about 0.2.
    for (double t = 4; t < 12; t += 0.002) {
        const double x = ray.ox + ray.dx * t, y = ray.oy + ray.dy * t, z = ray.oz + ray.dz * t;
        // Signed distance, within the ring's plane, from the centre line. Together with z it gives
        // the squared distance to that line, compared with the tube's radius squared.
        const double q = std::sqrt(x * x + y * y) - R;
        if (q * q + z * z < r * r) return true;
    }
    return false;
}

// Compares the alpha of every clearly decided pixel with the shape computed on the CPU, using the
// default size, position and rotation.
TEST(Curved3D, SphereAndTorusSilhouettesMatchTheCpuShape) {
    const int w = 128, h = 128;
    struct Case {
        const char* key;
        bool torus;
    };
    for (const Case& c : {Case{"5_71_0", false}, Case{"5_73_1", true}}) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        // Anti-aliasing is off so that the outline comes straight from pass 0, without blending
        // from a scaled copy or post passes.
        SetInt(*e, "_Mode", 0);
        const Image out = RenderRoot(*e, GradientFixture(), w, h);
        int checked = 0, wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const CpuRay r = PixelRay(x, y, w, h);
                bool inside, sure;
                if (c.torus) {  // ring of radius 1, tube 0.2 (width 0.4)
                    inside = HitsTorus(r, 1.0, 0.2);
                    // Counts a pixel only if tubes 0.03 thinner and thicker give the same answer.
                    // Pixels this close to the outline could fall either way in the shader's
                    // arithmetic.
                    sure = inside == HitsTorus(r, 1.0, 0.17) && inside == HitsTorus(r, 1.0, 0.23);
                } else {
                    const double d = MissDistance(r);
                    inside = d < 1.0;
                    // The same margin of 0.03 for the sphere, here as a direct distance from the
                    // outline.
                    sure = std::fabs(d - 1.0) > 0.03;
                }
                if (!sure) continue;
                ++checked;
                // Half of full alpha is the dividing line between covered and not covered.
                if ((out.at(x, y, 3) > 127) != inside) ++wrong;
            }
        // Keeps the test from passing by skipping: at least 12288 of the 16384 pixels must have
        // been compared. The limit would fail if the margin or the shape grew so much that few
        // pixels were left.
        EXPECT_GT(checked, w * h * 3 / 4);
        EXPECT_EQ(wrong, 0);
        if (c.torus) EXPECT_EQ(out.at(w / 2, h / 2, 3), 0);  // the hole
        else EXPECT_EQ(out.at(w / 2, h / 2, 3), 255);
    }
}

TEST(Curved3D, HollowCylinderSeenAlongItsAxisShowsItsHole) {
    // Turned 90 degrees about x, the tube (outer radius 1, half length 1) points at the camera, its
    // wall from radius 0.5 to 1 for the default width 1 (half the radius), 0.8 to 1 for width 0.4.
    // A ray at q of the half height (focal 3) is at radius 7q / 3 at the front rim (z = -1) and
    // 9q / 3 at the back one: it sees through the hole while the back radius is inside the wall's
    // inner radius, meets the inner wall when only the front radius is, and the rim beyond.
    // Pixel 6 (q 0.10: 0.24, 0.31), 12 (q 0.20: 0.46, 0.59), 25 (q 0.40: 0.93), 40 (q 0.63: 1.5).
    struct Case {
        double width;
        int offset;  // pixels right of the centre
        int alpha;
    };
    // For width 0.4 the wall is 0.2 thick and the inner radius 0.8. Offset 12 then has its back
    // radius 0.59 inside the hole and is transparent, although the same pixel hits the wall at
    // width 1. Offset 25, with front radius 0.93, lands on the rim for both widths.
    const Case cases[] = {{1, 0, 0}, {1, 6, 0}, {1, 12, 255}, {1, 25, 255}, {1, 40, 0}, {0.4, 12, 0}, {0.4, 25, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.offset));
        auto e = MakeLoaded("5_85_0");
        SetInt(*e, "_Mode", 0);
        SetDouble(*e, "_Radius", c.width);
        // The lowest value of the slider, so that smoothing moves the edges as little as possible
        // from the radii worked out above.
        SetDouble(*e, "_Smooth", 0.001);
        // Replaces the default rotation (30, 30, 10), which would show the tube at a slant.
        SetVector(*e, "_Rotation", {90, 0, 0, 0});
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        EXPECT_EQ(out.at(64 + c.offset, 64, 3), c.alpha);
        EXPECT_EQ(out.at(64, 64 + c.offset, 3), c.alpha);  // round: the same up the picture
    }
}

TEST(Curved3D, TextureOnlyShowsThePictureAndDepthGrowsWithDistance) {
    // A plain red picture makes the expected colour the same wherever the texture is sampled, so
    // the checks do not depend on the mapping.
    const Image red = MakeImage(16, 16, [](int, int) -> std::array<int, 4> { return {255, 0, 0, 255}; });
    {
        auto e = MakeLoaded("5_71_0");
        // "_Type" 0 is the texture-only entry of the list, so the centre must be exactly the
        // picture's red with no light or model colour mixed in.
        SetInt(*e, "_Type", 0);
        const Image out = RenderRoot(*e, red, 64, 64);
        EXPECT_EQ(out.at(32, 32, 0), 255);
        EXPECT_EQ(out.at(32, 32, 1), 0);
        EXPECT_EQ(out.at(32, 32, 2), 0);
        EXPECT_EQ(out.at(0, 0, 3), 0);
    }
    {
        // Depth: the disc's centre is nearer to the camera (t = 7) than a point near its rim.
        auto e = MakeLoaded("5_71_1");
        // "_Type" 3, the depth entry, exists only in the longer type list or as a shader value; it
        // is set here directly, not through a list choice.
        SetInt(*e, "_Type", 3);
        SetInt(*e, "_Mode", 0);
        const Image out = RenderRoot(*e, red, 128, 128);
        // The rim of the unit sphere is about 24 pixels from the centre in this picture, so 20
        // pixels is close to it but still on the model; the alpha check confirms that.
        const int centre = out.at(64, 64, 0), nearRim = out.at(64 + 20, 64, 0);
        EXPECT_EQ(out.at(64 + 20, 64, 3), 255);
        // The margin of 5 levels makes sure the difference is real depth and not rounding.
        EXPECT_GT(nearRim, centre + 5);
    }
}

TEST(Curved3D, TransparentTilingLeavesNothingBeyondThePicture) {
    // The picture at a fifth of the front face: face coordinate f (0..1) shows the texture at
    // (f - 0.5) / 0.2 + 0.5. The pixel 14 to the right of the centre of a 128 square meets the unit
    // sphere near x = 0.54 (f = 0.77, picture coordinate 1.85): beyond the picture. "_Repeat" 2
    // leaves it transparent; tiling (1) repeats the red picture there.
    const Image red = MakeImage(8, 8, [](int, int) -> std::array<int, 4> { return {255, 0, 0, 255}; });
    // Both values run on the same setup, so the only possible cause of a different result at the
    // outer pixel is "_Repeat".
    for (int repeat : {2, 1}) {
        SCOPED_TRACE(repeat);
        auto e = MakeLoaded("5_71_1");
        SetInt(*e, "_Type", 0);
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Repeat", repeat);
        SetVector(*e, "_Scale1", {0.2f, 0.2f, 0, 0});
        const Image out = RenderRoot(*e, red, 128, 128);
        // The centre lies inside the shrunken picture and has to be opaque red in both modes,
        // which shows that the picture is drawn at all before the outer pixel is judged.
        EXPECT_EQ(out.at(64, 64, 3), 255);
        EXPECT_EQ(out.at(64, 64, 0), 255);
        EXPECT_EQ(out.at(64, 64, 1), 0);
        if (repeat == 2) {
            EXPECT_EQ(out.at(64 + 14, 64, 3), 0);
        } else {
            // The tiled picture is red as well, so the pixel must have both full alpha and the
            // picture's colour; alpha alone could also come from an untextured model.
            EXPECT_EQ(out.at(64 + 14, 64, 3), 255);
            EXPECT_EQ(out.at(64 + 14, 64, 0), 255);
            EXPECT_EQ(out.at(64 + 14, 64, 1), 0);
        }
    }
}

// Renders each key with its default parameters, and so covers the default anti-aliasing route of
// each version, including the scaled temporaries of 5_71_1, 5_72_1, 5_73_1 and 5_85_0. The tori
// are the exception at the centre: their hole is there, so alpha is 0 instead of 255.
TEST(Curved3D, EveryKeyRendersA128Fixture) {
    for (const char* key : {"5_71_0", "5_71_1", "5_72_0", "5_72_1", "5_73_0", "5_73_1", "5_85_0"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        // The model covers the centre and leaves the corners transparent.
        EXPECT_EQ(out.at(64, 64, 3), std::string(key) == "5_73_0" || std::string(key) == "5_73_1" ? 0 : 255);
        // Two opposite corners are enough to notice a model that is far too large or a background
        // that is filled in.
        EXPECT_EQ(out.at(0, 0, 3), 0);
        EXPECT_EQ(out.at(127, 127, 3), 0);
    }
}

}  // namespace
