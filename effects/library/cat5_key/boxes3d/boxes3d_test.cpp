// The box-built 3D shapes: schemas, the hollow box's per-face products, the tunnel's integrated
// evolution, "_Size", the supersampled draws and the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/boxes3d/ET3DBoxShapes.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using ET::ETParamType;

// Wraps the vector in a parameter typed Vector4, the type the schema rows such as "_Stretch" and
// "_Position" declare; all four components go along, w included.
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
// Places the effect on one frame without handing it key frames. CurrentFrame and RFI get the same
// number, so both frame counters agree; tests that need a keyframed "_Speed" call
// SetFrameWithKeyFrames instead.
void SetFrame(ET::ETEffect& e, std::int32_t fps, std::int64_t frame) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    e.SetFPSParameter(ctx);
}
// Compares with EXPECT_FLOAT_EQ because the sent values are products: 3 times 0.2 in floating
// point need not hit 0.6f bit for bit. The checks are non-fatal, so one failing component does not
// hide the others.
void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
    EXPECT_FLOAT_EQ(got.w, want.w);
}

using Items = std::vector<std::pair<std::string, std::string>>;
// Pairs of label and stored value, both text. The order is part of the expected schema, so keep it
// in step with the list the effect declares.
const Items kTypeLater = {{"仅贴图", "0"}, {"点光源", "1"}, {"平行光", "2"}, {"深度", "3"}, {"法线", "4"}, {"贴图", "5"}};
const Items kRepeat = {{"镜像", "0"}, {"平铺", "1"}, {"透明", "2"}};
const Items kOnOff = {{"关", "0"}, {"开", "1"}};
const Items kFaceStyle = {{"正常", "0"}, {"隐藏", "1"}, {"圆形", "2"}, {"圆形空心", "3"}, {"方形空心", "4"}};

// The rows after the texture rows that both box shapes share, up to "_Position".
std::vector<ParamSpec> LightRows() {
    // A list row carries two zeros where a slider row has its bounds, so that the items reach the
    // last field of the ParamSpec. The default "2" picks the third entry of kTypeLater.
    return {{"_Type", ETParamType::Int, "2", "类型", Style::List, 0, 0, kTypeLater},
            {"_ColorB", ETParamType::Color, "RGBA(1, 1, 1, 1)", "光源颜色"},
            {"_ColorC", ETParamType::Color, "RGBA(0.3, 0.3, 0.3, 1)", "环境光颜色"},
            {"_Rotation2", ETParamType::Vector4, "(15, 0, 0, 0)", "角度"},
            {"_Length", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
            {"_Strength", ETParamType::Double, "1", "强度", Style::Slider, 0, 5}};
}
// These five rows stand apart from LightRows because the two shapes append them in different
// orders: the hollow box puts "_Mode" first, the cross puts it after "_Position".
const ParamSpec kMirror{"_Mirror", ETParamType::Double, "8", "镜面反光", Style::Slider, 1, 20};
const ParamSpec kIntensity{"_Intensity", ETParamType::Double, "0.5", "反光度", Style::Slider, 0, 1};
const ParamSpec kPosition{"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"};
// On by default, so a draw test that expects a single draw straight into its target has to set
// "_Mode" to 0 first.
const ParamSpec kMode{"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff};
const ParamSpec kLoop{"_Loop", ETParamType::Int, "50", "循环", Style::Slider, 50, 200};

// Builds the expected rows in schema order: 15 common rows, four for each of the six faces, six
// light rows and five closing rows, 50 in all.
std::vector<ParamSpec> HollowBoxRows() {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
        {"_Thickness", ETParamType::Double, "0.2", "厚度", Style::Slider, 0.01, 10},
        {"_Distance", ETParamType::Double, "1", "外凸", Style::Slider, 0, 2},
        {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.01, 1},
        {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "贴图拉伸"},
        {"_Offset1", ETParamType::Vector4, "(0, 0, 0, 0)", "贴图偏移"},
        {"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, kRepeat},
        {"_Style", ETParamType::Int, "1", "贴图方式", Style::List, 0, 0, {{"单面", "0"}, {"双面", "1"}}},
    };
    // One line per face, A to F. The columns are style, progress, stretch and bulge, the order in
    // which the loop below appends them.
    static const char* const kKeys[6][4] = {{"_ModeA", "_RadiusA", "_StretchA", "_DistanceA"},
                                            {"_ModeB", "_RadiusB", "_StretchB", "_DistanceB"},
                                            {"_ModeC", "_RadiusC", "_StretchC", "_DistanceC"},
                                            {"_ModeD", "_RadiusD", "_StretchD", "_DistanceD"},
                                            {"_ModeE", "_RadiusE", "_StretchE", "_DistanceE"},
                                            {"_ModeF", "_RadiusF", "_StretchF", "_DistanceF"}};
    // Both tables share the face index of kKeys. Index 4 is face E, a hollow circle at progress
    // 0.5, and index 5 is face F, a hollow square at 0.5; the first case of
    // FaceStylesOpenOrCloseTheViewThroughTheCentre repeats these defaults.
    const char* const modes[6] = {"0", "0", "2", "2", "3", "4"};
    const char* const progress[6] = {"1", "0.5", "1", "0.5", "0.5", "0.5"};
    for (int f = 0; f < 6; ++f) {
        rows.push_back({kKeys[f][0], ETParamType::Int, modes[f], "样式", Style::List, 0, 0, kFaceStyle});
        rows.push_back({kKeys[f][1], ETParamType::Double, progress[f], "进度", Style::Slider, 0, 1});
        rows.push_back({kKeys[f][2], ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"});
        rows.push_back({kKeys[f][3], ETParamType::Double, "1", "外凸", Style::Slider, 0, 1});
    }
    // The light rows come after all the face rows; pushing them earlier would give another schema
    // order.
    for (const ParamSpec& r : LightRows()) rows.push_back(r);
    rows.insert(rows.end(), {kMode, kMirror, kIntensity, kPosition, kLoop});
    return rows;
}

// Close to the hollow box's rows but not interchangeable: "_Smooth" starts at 0.001 instead of
// 0.01, the texture offset is "_Offset" instead of "_Offset1", and "_Stretch1" comes before
// "_Scale1".
std::vector<ParamSpec> CrossRows() {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_Number", ETParamType::Int, "1", "数量", Style::Slider, 1, 3},
        {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Height", ETParamType::Double, "1", "长度", Style::Slider, 0.01, 10},
        {"_Rotation", ETParamType::Vector4, "(30, 30, 10, 0)", "旋转"},
        {"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1},
        {"_ColorA", ETParamType::Color, "RGBA(0.8, 0.2, 0.3, 1)", "模型颜色"},
        {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Scale1", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Repeat", ETParamType::Int, "1", "拼贴方式", Style::List, 0, 0, kRepeat},
    };
    for (const ParamSpec& r : LightRows()) rows.push_back(r);
    rows.insert(rows.end(), {kMirror, kIntensity, kPosition, kMode, kLoop});
    return rows;
}

class Boxes3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(Boxes3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Yields one test per key, named by KeySpecName, so a schema mismatch points at its key. The
// tunnel's rows are written out here; "_Evolution" is not among them, since it is computed for the
// draw and is no stored parameter.
INSTANTIATE_TEST_SUITE_P(
    Boxes3D, Boxes3DSchema,
    ::testing::Values(
        KeySpec{"5_79_0", &ET::ETEffect_5_79_0_3DHollowBox::GetEffectDescription, "<5_79_0>[3D 空心箱]", 20240806,
                HollowBoxRows()},
        KeySpec{"5_80_0", &ET::ETEffect_5_80_0_3DTriaxialCross::GetEffectDescription, "<5_80_0>[3D 三轴交点]",
                20240813, CrossRows()},
        KeySpec{"5_86_0", &ET::ETEffect_5_86_0_3DBoxTunnel::GetEffectDescription, "<5_86_0>[3D 柱子隧道]", 20240903,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_ColorA", ETParamType::Color, "RGBA(0.15, 0.56, 0.65, 1)", "模型颜色"},
                 {"_Strength", ETParamType::Double, "1", "亮度", Style::Slider, 0, 2},
                 {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                 {"_Width", ETParamType::Double, "0.05", "宽度", Style::Slider, 0.01, 1},
                 {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 10},
                 {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 1000},
                 {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                 {"_Angle1", ETParamType::Double, "180", "角度（隐藏）", Style::Slider, -360, 360},
                 {"_Fade", ETParamType::Double, "0.3", "雾", Style::Slider, 0, 4},
                 {"_Position", ETParamType::Vector4, "(0, 0, -8, 0)", "相机位置"},
                 {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff}}}),
    KeySpecName);

// The 50 is 15 common rows + 6 faces x 4 + 6 light rows + 5 closing rows. It is checked against
// the loaded effect, independently of HollowBoxRows.
TEST(Boxes3D, SchemaSizes) {
    auto box = MakeLoaded("5_79_0");
    EXPECT_EQ(box->OrgParameters().size(), 50u);
}

// ---- hollow box ------------------------------------------------------------------------------------

TEST(HollowBox, FacesTakeTheBulgeAndThicknessProductsWithoutCompounding) {
    auto e = MakeLoaded("5_79_0");
    // A factor other than 1 is needed here: with the default "_Distance" of 1 the sent bulge would
    // equal the stored one and the product would go untested.
    SetDouble(*e, "_Distance", 2);
    SetDouble(*e, "_Thickness", 0.2);
    SetDouble(*e, "_DistanceC", 0.5);
    SetDouble(*e, "_DistanceF", 0.25);
    SetVector(*e, "_StretchE", {1, 2, 3, 0});
    // The negative z and the w of 7 show that only z is scaled: -1 x 0.2 = -0.2 is sent, while
    // 0.5, 4 and 7 pass unchanged.
    SetVector(*e, "_StretchA", {0.5f, 4, -1, 7});
    SetDouble(*e, "_Scale", 2);
    SetVector(*e, "_Stretch", {1, 0.5f, 3, 0});
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    // Face: stored bulge, stored stretch -> sent bulge 2 b, stretch (x, y, 0.2 z, w).
    struct Face {
        const char* distance;
        const char* stretch;
        double bulge;
        orvik::Vector4 stretchSent;
    };
    // Faces left at their defaults still take the products: B stores bulge 1 and stretch z 1, so 2
    // and 0.2 are sent. F stores 0.25 and sends 0.25 x 2 = 0.5; E stores z 3 and sends 0.6.
    const Face faces[] = {{"_DistanceA", "_StretchA", 2.0, {0.5f, 4, -0.2f, 7}},
                          {"_DistanceB", "_StretchB", 2.0, {1, 1, 0.2f, 0}},
                          {"_DistanceC", "_StretchC", 1.0, {1, 1, 0.2f, 0}},
                          {"_DistanceD", "_StretchD", 2.0, {1, 1, 0.2f, 0}},
                          {"_DistanceE", "_StretchE", 2.0, {1, 2, 0.6f, 0}},
                          {"_DistanceF", "_StretchF", 0.5, {1, 1, 0.2f, 0}}};
    // The second render of the same effect catches products written back over the stored values:
    // face C would go from 0.5 x 2 = 1 to 2, and the z of face A from -0.2 to -0.04.
    for (int render = 0; render < 2; ++render) {
        SCOPED_TRACE(render);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(101, 75));
        // 101 x 1.25 = 126.25 and 75 x 1.25 = 93.75; both lose their fraction. The check is fatal
        // because the lines after it index rec[0] and rec[1].
        ASSERT_EQ(rec.size(), 2u);  // pass 0 into 126 x 93, copied down
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.width, 126);
        EXPECT_EQ(rec[0].target.height, 93);
        EXPECT_TRUE(rec[1].isCopy());
        for (const Face& f : faces) {
            SCOPED_TRACE(f.distance);
            EXPECT_FLOAT_EQ(rec[0].Float(f.distance), static_cast<float>(f.bulge));
            ExpectVector(rec[0].Vector(f.stretch), f.stretchSent);
        }
        // "_Scale" times "_Stretch" gives x, y and z: 2 x (1, 0.5, 3) = (2, 1, 6). The fourth
        // component equals the smallest of the three, here 1, and not the w of "_Stretch".
        ExpectVector(rec[0].Vector("_Size"), {2, 1, 6, 1});
    }
}

TEST(HollowBox, FaceStylesOpenOrCloseTheViewThroughTheCentre) {
    // Unrotated, the camera looks through the front face F (z = -1) and the back face E (z = +1) at
    // the centre; the side faces do not cover it. Hollow styles (3 circle ring, 4 square frame) with
    // progress 0.5 leave the middle half open, a normal face of progress 1 closes it, hidden is gone.
    struct Case {
        int modeF;
        double radiusF;
        int modeE;
        double radiusE;
        int centreAlpha;
    };
    // The last two cases differ only in the style of F: at the same progress 0.5 a disc covers the
    // centre and a ring leaves it open. The first two show that closing F alone is enough to block
    // the view, with E still a ring.
    const Case cases[] = {
        {4, 0.5, 3, 0.5, 0},    // the defaults: through both holes
        {0, 1.0, 3, 0.5, 255},  // a full front plate
        {1, 1.0, 0, 1.0, 255},  // front hidden, full back plate
        {1, 1.0, 1, 1.0, 0},    // both hidden
        {2, 0.5, 1, 1.0, 255},  // a front disc of half the face
        {3, 0.5, 1, 1.0, 0},    // a front ring with its hole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modeF) + " " + std::to_string(c.modeE));
        // A new effect for each case, so no style or progress from the previous case remains. The
        // side faces A to D keep their defaults.
        auto e = MakeLoaded("5_79_0");
        // Without supersampling there is no copy down, so the alpha read at one pixel is not a
        // blend with its neighbours.
        SetInt(*e, "_Mode", 0);
        SetVector(*e, "_Rotation", {0, 0, 0, 0});
        SetInt(*e, "_ModeF", c.modeF);
        SetDouble(*e, "_RadiusF", c.radiusF);
        SetInt(*e, "_ModeE", c.modeE);
        SetDouble(*e, "_RadiusE", c.radiusE);
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        EXPECT_EQ(out.at(64, 64, 3), c.centreAlpha);
        // The corner has to stay empty in each case; a draw that simply filled the picture would
        // satisfy the opaque cases at the centre but fail here.
        EXPECT_EQ(out.at(0, 0, 3), 0);
    }
}

// ---- triaxial cross --------------------------------------------------------------------------------

TEST(TriaxialCross, SizeLeavesTheLengthOutAndModeOffDrawsStraight) {
    auto e = MakeLoaded("5_80_0");
    SetDouble(*e, "_Scale", 0.5);
    // The 7 appears in no expected component, so a length that leaked into "_Size" would show up
    // in the comparison below.
    SetDouble(*e, "_Height", 7);
    SetVector(*e, "_Stretch", {2, 4, 1, 0});
    SetInt(*e, "_Mode", 0);
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    // Kept in a variable so that the recorded target can be compared with it: drawing straight
    // means the shader's own target is this texture, not a temporary.
    auto out = MakeTarget(101, 75);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    // 0.5 x (2, 4, 1) = (1, 2, 0.5), and the last component is again the smallest of the three,
    // 0.5.
    ExpectVector(rec[0].Vector("_Size"), {1, 2, 0.5f, 0.5f});
}

TEST(TriaxialCross, MoreBarsCoverMoreOfThePicture) {
    // Unrotated, one bar lies along x: the pixel above the centre is empty until the y bar comes.
    int covered[3] = {};
    // Each count of bars gets its own effect and fills covered[number - 1], which the comparisons
    // after the loop read.
    for (int number = 1; number <= 3; ++number) {
        auto e = MakeLoaded("5_80_0");
        SetInt(*e, "_Number", number);
        SetInt(*e, "_Mode", 0);
        SetVector(*e, "_Rotation", {0, 0, 0, 0});
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        EXPECT_EQ(out.at(64, 64, 3), 255);
        EXPECT_EQ(out.at(64 + 16, 64, 3), 255);  // x about 0.66 on the x bar
        // With one bar the pixel 16 rows from the centre is empty; from two bars on, the bar along
        // y covers it.
        EXPECT_EQ(out.at(64, 64 + 16, 3), number >= 2 ? 255 : 0);
        // Channel 3 is alpha. The threshold of 127 counts an edge pixel only when it is at least
        // about half opaque.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) covered[number - 1] += out.at(x, y, 3) > 127;
    }
    EXPECT_GT(covered[1], covered[0]);
    // Equality is allowed here, unlike for the second bar, because the third may add no visible
    // pixel in this view.
    EXPECT_GE(covered[2], covered[1]);  // the z bar faces the camera: hidden behind the crossing
}

// ---- box tunnel ------------------------------------------------------------------------------------

TEST(BoxTunnel, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    // The third case separates the two parts of the sum: 30 frames at speed 1 give 30 / 30 = 1,
    // and the phase 5 makes it 6.
    struct Case {
        double phase;
        std::int64_t frame;
        double evolution;
    };
    // Constant speed 1 at 30 fps: frame n gives n / 30, plus the phase.
    const Case cases[] = {{0, 0, 0}, {0, 30, 1}, {5, 30, 6}, {0, 15, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto e = MakeLoaded("5_86_0");
        SetDouble(*e, "_Phase", c.phase);
        // The key frames are built for 40, beyond frame 30, the latest one the cases ask for.
        SetFrameWithKeyFrames(*e, 30, c.frame, "_Speed", ConstantKeyFrames(1.0, 40));
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        // "_Mode" is left at its default of 1, hence two draws; 16 x 1.25 = 20 gives the width of
        // the first.
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].pass, 1);  // pass 1 into the 20 x 20 supersampling temporary
        EXPECT_EQ(rec[0].target.width, 20);
        EXPECT_TRUE(rec[1].isCopy());
        // A tolerance is needed since thirty steps of 1 / 30 need not add up to exactly 1.
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    }
}

TEST(BoxTunnel, AKeyframedSpeedAccumulatesTheEarlierFrames) {
    // Speed i / 15 at frame i (0 to 2 over 30 frames): at frame n the sum of i / 15 / 30, i < n.
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    // A rising speed tells which frames are summed, which a constant one cannot: at frame 10 the
    // frames 0 to 9 give 45 / 15 / 30 = 0.1, whereas including frame 10 itself would give about
    // 0.122.
    for (int i = 0; i <= 30; ++i) (*speeds)[i] = i / 15.0;
    auto e = MakeLoaded("5_86_0");
    SetInt(*e, "_Mode", 0);
    SetDouble(*e, "_Scale", 0.5);
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    // One effect serves all three frames, so a sum left over from frame 10 and added again at
    // frame 20 would break the expected value.
    for (std::int64_t n : {10, 20, 30}) {
        SCOPED_TRACE(n);
        SetFrameWithKeyFrames(*e, 30, n, "_Speed", speeds);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 1);
        // The sum of i for i < n is n(n - 1) / 2: frame 20 gives 190 / 450, about 0.422, and frame
        // 30 gives 435 / 450, about 0.967.
        const double want = static_cast<double>(n) * static_cast<double>(n - 1) / 2.0 / 15.0 / 30.0;
        EXPECT_NEAR(rec[0].Float("_Evolution"), want, 1e-5);
        // The tunnel has no "_Stretch" row, so "_Scale" alone fills all the components.
        ExpectVector(rec[0].Vector("_Size"), {0.5f, 0.5f, 0.5f, 0.5f});
    }
}

TEST(BoxTunnel, FramesMoveWithTheEvolutionOverTheLayer) {
    const Image layer = MakeImage(32, 32, [](int, int) -> std::array<int, 4> { return {0, 0, 255, 255}; });
    // Builds a new effect per call and stays on frame 0, where the integrated speed adds nothing;
    // the phase is then the only difference between the two pictures.
    auto render = [&](double phase) {
        auto e = MakeLoaded("5_86_0");
        SetInt(*e, "_Mode", 0);
        SetDouble(*e, "_Phase", phase);
        SetFrame(*e, 30, 0);
        return RenderRoot(*e, layer, 96, 96);
    };
    const Image a = render(0), b = render(0.5);
    int tunnel = 0, changed = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            // The layer's blue is 255 throughout, while the default pillar colour has a blue of
            // 0.65, about 166.
            tunnel += a.at(x, y, 2) < 250;  // pillar colour over the blue layer
            // Red and green are 0 in the layer, so a difference in either comes from the pillars
            // having moved.
            changed += a.at(x, y, 0) != b.at(x, y, 0) || a.at(x, y, 1) != b.at(x, y, 1);
        }
    // The bounds are integer divisions: 9216 / 50 = 184 pillar pixels and 9216 / 100 = 92 changed
    // ones, low enough not to pin the exact picture.
    EXPECT_GT(tunnel, 96 * 96 / 50);
    EXPECT_GT(changed, 96 * 96 / 100);
    // The layer shows where no pillar is: the centre looks down the tunnel.
    EXPECT_EQ(a.at(48, 48, 2), 255);
    EXPECT_EQ(a.at(48, 48, 0), 0);
}

TEST(Boxes3D, EveryKeyRendersA128Fixture) {
    for (const char* key : {"5_79_0", "5_80_0", "5_86_0"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // All three keys go through the same call, although only the tunnel has a "_Speed" row in
        // its schema.
        SetFrameWithKeyFrames(*e, 30, 3, "_Speed", ConstantKeyFrames(1.0, 4));
        const Image out = RenderRoot(*e, GradientFixture(), 128, 128);
        int opaque = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) opaque += out.at(x, y, 3) > 127;
        // 512 of the 16384 pixels, about 3 percent: enough to tell a drawn shape from an empty
        // picture.
        EXPECT_GT(opaque, 128 * 4);
        // The tunnel is left out because its layer shows between the pillars, so its corner need
        // not be transparent.
        if (std::string(key) != "5_86_0") {
            EXPECT_EQ(out.at(0, 0, 3), 0);
        }
    }
}

}  // namespace
