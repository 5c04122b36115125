// Echo space 8_4_0: schema, the copy count limit, the copy pass by framebuffer fetch and platform,
// each copy's draw (its own opacity and material, its world matrix against the node chain written
// out by hand), the centre copy, the scale steps, skipped copies, the draw order, the marker dots,
// the cleared mip texture with no copies, pictures on two fixtures and the release of the nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/library/cat8_mesh/8_4_EchoSpace/ETEffect_8_4_0_EchoSpace.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace echo_space_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Effect = ET::ETEffect_8_4_0_EchoSpace;
using Cam = ET::CameraMatrixCOPY;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;

// The recorder is asked for mesh draws under this name, so the counts below leave out draws made
// with other shaders.
const char* const kShader = "ETEffect_8_4_0_EchoSpace";

class EchoSpaceSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(EchoSpaceSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    EchoSpace, EchoSpaceSchema,
    ::testing::Values(KeySpec{
        "8_4_0", &Effect::GetEffectDescription, "<8_4_0>[EchoSpace]", 20240228,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
         {"_Amount", ETParamType::Int, "20", "数量", Style::Slider, 0, 200},
         {"_Anchor2", ETParamType::Vector4, "(0, 0, 0, 0)", "锚点"},
         DoubleSlider("_Angle", "0", "角度", -3600, 3600),
         DoubleSlider("_Size", "1", "大小", 0.1, 10),
         {"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
         DoubleSlider("_Offset_B", "0", "偏移", -10, 10),
         {"_Anchor1", ETParamType::Vector4, "(0, 0, 0, 0)", "锚点"},
         {"_Offset_A", ETParamType::Vector4, "(0, 0, 0, 0)", "位移"},
         DoubleSlider("_ShiftAngle", "0", "角度", -3600, 3600),
         DoubleSlider("_StepSize", "1", "大小", 0.01, 10),
         {"_Scale1", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
         DoubleSlider("_Opacity1", "1", "起始不透明度", 0, 1),
         DoubleSlider("_Opacity2", "1", "结束不透明度", 0, 1),
         {"_Anchor", ETParamType::Vector4, "(0, 0, 0, 0)", "锚点"},
         {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "位移"},
         {"_Angle1", ETParamType::Vector4, "(0, 0, 0, 0)", "角度"},
         DoubleSlider("_ImageSize", "1", "大小", 0.1, 10),
         {"_RandomOffset", ETParamType::Vector4, "(0, 0, 0, 0)", "位移"},
         DoubleSlider("_RandomAngle", "0", "角度", 0, 1),
         DoubleSlider("_RandomSize", "0", "大小", 0, 1),
         DoubleSlider("_RandomOpacity", "0", "不透明度", 0, 1),
         DoubleSlider("_Speed", "0", "速度", 0, 10),
         DoubleSlider("_Phase", "0", "初始值", 0, 10),
         {"_ShowPoint", ETParamType::Int, "1", "显示锚点", Style::List, 0, 0, {{"显示", "1"}, {"隐藏", "0"}}}}}),
    KeySpecName);

// ---- rigs -------------------------------------------------------------------------------------------

// 96 x 64 pixels: the precision factor q is 1000 x 96 / 960 = 100.
constexpr int kW = 96, kH = 64;
// An anchor or offset of 0.1 becomes 10 units in the expected matrices. The value follows from kW,
// so a new picture width needs a new factor.
constexpr float kQ = 100.0f;

// The fourth component is always 0, and z stays 0 for parameters that carry only two numbers, such
// as the stretches.
void Vec(ET::ETEffect& e, const std::string& key, float x, float y, float z = 0) { SetVector(e, key, Vector4(x, y, z, 0)); }

// Only the marker switch varies between tests. The preview size must match kW and kH, because the
// expected matrices and the camera distance are worked out from them.
ET::ETEffect_Ability_FPS_Struct Context(bool dots) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = ET::ETClipType::AdjustmentLayer;
    ctx.PreviewSize = orvik::Vector2Int(kW, kH);
    ctx.ShowUIDots = dots;
    return ctx;
}

std::shared_ptr<Effect> Make(bool dots = false) {
    auto e = MakeLoadedAs<Effect>("8_4_0");
    e->SetFPSParameter(Context(dots));
    return e;
}

// Alpha is 255 throughout, so opaque copies can be compared with the input directly. The moduli
// keep the channels within a byte: pixel (10, 5) gives 40 + 85, 90 + 50 and 200 - 20, that is 125,
// 140 and 180.
Image Photo() {
    return MakeImage(kW, kH, [](int x, int y) {
        return std::array<int, 4>{40 + (x * 7 + y * 3) % 180, 90 + (x * y) % 120, 200 - (x * 2) % 150, 255};
    });
}

// The copy draws of one render, in drawing order.
struct Drawn {
    Image picture;
    std::vector<orvik::gpu::RecordedDraw> copies, dots;
};

// The recorder is built before the render, so the draws fall within its lifetime. The caller gets
// the finished picture together with the draws that made it.
Drawn RenderAndRecord(Effect& e, const Image& input = Photo()) {
    orvik::gpu::DrawRecorder recorder;
    Drawn d;
    d.picture = RenderRoot(e, input);
    // Pass 3 draws the marker dots; a draw with another pass counts as a copy. Order within each
    // list stays the drawing order, on which the index checks below depend.
    for (const auto& draw : recorder.MeshDrawsOf(kShader)) (draw.pass == 3 ? d.dots : d.copies).push_back(draw);
    return d;
}

// Restores the device's own framebuffer-fetch answer and the platform.
struct DeviceGuard {
    // Runs even when an ASSERT leaves the test early, so neither process-wide setting leaks into
    // the next test.
    ~DeviceGuard() {
        orvik::gpu::GpuDevice::Instance().SetFramebufferFetchOverride(std::nullopt);
        orvik::Application::SetPlatform(orvik::RuntimePlatform::LinuxPlayer);
    }
};

// ---- independent reference of the records and the node chain ----------------------------------------

struct Settings {
    // The defaults equal those of the schema, so a test sets only the values it studies and Apply
    // can still write the whole set.
    int amount = 20;
    Vector3 anchor2{0, 0, 0}, anchor1{0, 0, 0}, offsetA{0, 0, 0}, anchor{0, 0, 0}, offset{0, 0, 0}, angle1{0, 0, 0};
    float angle = 0, size = 1, offsetB = 0, shiftAngle = 0, stepSize = 1, opacity1 = 1, opacity2 = 1, imageSize = 1;
    float scale[2] = {1, 1}, scale1[2] = {1, 1};

    // The z of anchor2 and anchor1 is not passed on, which agrees with World, where both anchors
    // lie at z = 0. The random parameters are left at their default of 0, since At assumes no
    // randomness.
    void Apply(Effect& e) const {
        SetInt(e, "_Amount", amount);
        Vec(e, "_Anchor2", anchor2.x, anchor2.y);
        Vec(e, "_Anchor1", anchor1.x, anchor1.y);
        Vec(e, "_Offset_A", offsetA.x, offsetA.y, offsetA.z);
        Vec(e, "_Anchor", anchor.x, anchor.y, anchor.z);
        Vec(e, "_Offset", offset.x, offset.y, offset.z);
        Vec(e, "_Angle1", angle1.x, angle1.y, angle1.z);
        Vec(e, "_Scale", scale[0], scale[1]);
        Vec(e, "_Scale1", scale1[0], scale1[1]);
        SetDouble(e, "_Angle", angle);
        SetDouble(e, "_Size", size);
        SetDouble(e, "_Offset_B", offsetB);
        SetDouble(e, "_ShiftAngle", shiftAngle);
        SetDouble(e, "_StepSize", stepSize);
        SetDouble(e, "_Opacity1", opacity1);
        SetDouble(e, "_Opacity2", opacity2);
        SetDouble(e, "_ImageSize", imageSize);
    }

    // Copy k's values written out from the step rules (no randomness).
    struct Record {
        float turn, ox, oy, oz, sx, sy, opacity;
    };
    // Turn and offset grow linearly with the signed distance d from the centre copy, scale grows
    // as a power of it, and opacity follows the index k alone. With offsetB 1, shiftAngle 20,
    // offsetA.x 0.1 and stepSize 0.8, copy 2 has d = 1, so it turns by 20, moves by 10 and scales
    // by 0.8.
    Record At(int k) const {
        const double d = k - offsetB;
        Record r;
        // fmod keeps the sign of its first argument, so copies before the centre turn the other
        // way: -20 stays -20, while 390 becomes 30.
        r.turn = static_cast<float>(std::fmod(shiftAngle * d, 360.0));
        r.ox = static_cast<float>(offsetA.x * kQ * d);
        r.oy = static_cast<float>(offsetA.y * kQ * d);
        r.oz = static_cast<float>(offsetA.z * kQ * d);
        // A negative d gives the reciprocal: step 0.5 yields scale 2 one copy before the centre
        // and 0.5 one copy after it.
        r.sx = static_cast<float>(std::pow(double(stepSize) * scale1[0], d));
        r.sy = static_cast<float>(std::pow(double(stepSize) * scale1[1], d));
        // A single copy takes the start opacity as it is; the general formula would divide by
        // amount - 1 = 0.
        r.opacity = amount == 1 ? opacity1 : opacity1 + (float(k) / float(amount - 1)) * (opacity2 - opacity1);
        return r;
    }

    // T(P) R1 S(image) T(-anchor q) T(a2 + a1 + o) Rz(-turn) S(sx, sy, 1) T(-a1) Rz(-angle) S(size x scale) T(-a2).
    Matrix4x4 World(int k) const {
        const Record r = At(k);
        const Vector3 a2(anchor2.x * kQ, anchor2.y * kQ, 0), a1(anchor1.x * kQ, anchor1.y * kQ, 0);
        // The anchor is added here and taken off again further right in the product, so without
        // rotation or image scale only the offset remains. Anchor 0.05 and offset 0.01 give 6 - 5
        // = 1 unit.
        const Vector3 P((anchor.x + offset.x) * kQ, (anchor.y + offset.y) * kQ, (anchor.z + offset.z) * kQ);
        // The components are crossed: x of _Angle1 turns about the Y axis and y about the X axis.
        // The Y turn acts first, and swapping factors changes the result once two angles are set.
        const Matrix4x4 R1 = Cam::RotateZ(angle1.z) * Cam::RotateX(angle1.y) * Cam::RotateY(angle1.x);
        // The rightmost factor acts on a mesh point first. Size, stretch and angle work about
        // anchor2, then the copy's own scale and turn about anchor1, and last the image scale and
        // the overall rotation about the anchor.
        return Matrix4x4::Translate(P) * R1 * Matrix4x4::Scale(Vector3(imageSize, imageSize, imageSize)) *
               Matrix4x4::Translate(Vector3(-anchor.x * kQ, -anchor.y * kQ, -anchor.z * kQ)) *
               Matrix4x4::Translate(Vector3(a2.x + a1.x + r.ox, a2.y + a1.y + r.oy, r.oz)) * Cam::RotateZ(-r.turn) *
               Matrix4x4::Scale(Vector3(r.sx, r.sy, 1)) * Matrix4x4::Translate(Vector3(-a1.x, -a1.y, 0)) *
               Cam::RotateZ(-angle) * Matrix4x4::Scale(Vector3(size * scale[0], size * scale[1], 1)) *
               Matrix4x4::Translate(Vector3(-a2.x, -a2.y, 0));
    }
};

// The tolerance is absolute and applies to each of the 16 elements, so it has to suit translations
// of tens of units as well as rotation terms below 1.
void ExpectMatrixNear(const Matrix4x4& got, const Matrix4x4& want, float tol, const std::string& what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " element " << i;
}

// ---- tests --------------------------------------------------------------------------------------------

TEST(EchoSpace, AmountAbove200IsStoredAs200AndDraws200Copies) {
    DeviceGuard guard;
    // Fixing the answer keeps the pass choice, and so the run, independent of the graphics device.
    orvik::gpu::GpuDevice::Instance().SetFramebufferFetchOverride(false);
    auto e = Make();
    // The limit is checked first on the setter alone, with 17 showing that values below it pass
    // unchanged, and afterwards through the parameter key and a full render.
    e->SetupIntegerValue("_Amount", F::P_Amount, 250);
    EXPECT_EQ(e->GetMatInteger(F::P_Amount), 200);
    e->SetupIntegerValue("_Amount", F::P_Amount, 17);
    EXPECT_EQ(e->GetMatInteger(F::P_Amount), 17);
    SetInt(*e, "_Amount", 250);
    const Drawn d = RenderAndRecord(*e);
    EXPECT_EQ(d.copies.size(), 200u);
    EXPECT_EQ(e->GetMatInteger(F::P_Amount), 200);
}

TEST(EchoSpace, CopyPassFollowsFramebufferFetchAndPlatform) {
    DeviceGuard guard;
    struct Case {
        bool fetch;
        orvik::RuntimePlatform platform;
        int pass;
    };
    // Without framebuffer fetch the pass is 2 whatever the platform. With it, Android and iPhone
    // take pass 0 and the Linux player takes pass 1.
    const Case cases[] = {{false, orvik::RuntimePlatform::LinuxPlayer, 2},
                          {true, orvik::RuntimePlatform::LinuxPlayer, 1},
                          {true, orvik::RuntimePlatform::Android, 0},
                          {true, orvik::RuntimePlatform::IPhonePlayer, 0},
                          {false, orvik::RuntimePlatform::Android, 2}};
    for (const Case& c : cases) {
        orvik::gpu::GpuDevice::Instance().SetFramebufferFetchOverride(c.fetch);
        orvik::Application::SetPlatform(c.platform);
        // The effect is made anew after both settings are in place, so no pass choice carries over
        // from the case before.
        auto e = Make();
        SetInt(*e, "_Amount", 2);
        const Drawn d = RenderAndRecord(*e);
        ASSERT_EQ(d.copies.size(), 2u);
        for (const auto& draw : d.copies) EXPECT_EQ(draw.pass, c.pass) << "fetch " << c.fetch;
        EXPECT_EQ(e->CopyPass(), c.pass);
    }
}

// The settings give nearly every factor of the chain a value of its own, so a dropped or swapped
// factor shows up in the matrices. With offsetB 1 the three copies have d = -1, 0 and 1, which
// covers both sides of the centre.
TEST(EchoSpace, EveryCopyKeepsItsOwnOpacityMaterialAndChainMatrix) {
    Settings s;
    s.amount = 3;
    s.anchor2 = {0.1f, 0.05f, 0};
    s.angle = 30;
    s.size = 1.5f;
    s.scale[1] = 0.5f;
    s.offsetB = 1;
    s.anchor1 = {0.02f, -0.03f, 0};
    s.offsetA = {0.1f, 0.2f, 0};
    s.shiftAngle = 20;
    s.stepSize = 0.8f;
    s.scale1[1] = 1.5f;
    s.opacity1 = 0.9f;
    s.opacity2 = 0.3f;
    s.anchor = {0.05f, 0.1f, 0};
    s.offset = {0.01f, 0.02f, 0};
    s.angle1 = {0, 0, 15};
    s.imageSize = 1.2f;
    auto e = Make();
    s.Apply(*e);
    const Drawn d = RenderAndRecord(*e);
    ASSERT_EQ(d.copies.size(), 3u);
    // _Angle1 x is 0: the farthest placement depth (k x 0.5) first, copy 0 last.
    const int order[3] = {2, 1, 0};
    // Half the picture height over the tangent of half the field of view, about 75.4. At this
    // distance the plane z = 0 fills the view exactly from top to bottom.
    const float D = 32.0f / std::tan(23.0f * Cam::kDeg);
    for (int i = 0; i < 3; ++i) {
        const int k = order[i];
        const auto& draw = d.copies[static_cast<size_t>(i)];
        SCOPED_TRACE("copy " + std::to_string(k));
        // Opacity runs from 0.9 to 0.3 in two steps: 0.9, 0.6 and 0.3. A material shared between
        // copies would show one value for several draws.
        EXPECT_NEAR(draw.Float("_Opacity"), 0.9f - 0.3f * float(k), 1e-5f);
        EXPECT_EQ(draw.Vector("_PreviewSize"), Vector4(kW, kH, 0, 0));
        ExpectMatrixNear(draw.model, s.World(k), 2e-3f, "model");
        // The mesh camera: a point of the plane z = 0 lands at depth -D.
        const Vector3 v = draw.view.MultiplyPoint(Vector3(10, 5, 0));
        EXPECT_NEAR(v.x, 10, 1e-3f);
        EXPECT_NEAR(v.y, 5, 1e-3f);
        EXPECT_NEAR(v.z, -D, 1e-2f);
        // The horizontal term is the vertical one, 1 / tan(23 degrees), divided by the aspect
        // ratio 1.5, which is about 1.57.
        EXPECT_NEAR(draw.projection(0, 0), 1.0f / std::tan(23.0f * Cam::kDeg) / (96.0f / 64.0f), 1e-4f);
    }
    // A set of addresses merges shared materials, so a size of 200 shows 200 different ones
    // although only three copies are drawn here.
    std::set<const orvik::gpu::Material*> materials;
    for (const auto& ci : e->Copies()) materials.insert(ci.material.get());
    EXPECT_EQ(materials.size(), 200u) << "every possible copy has a material of its own";
}

TEST(EchoSpace, CentreCopyHasNoOffsetTurnOrScale) {
    // Both centres are whole numbers, so a copy sits exactly on them and has d = 0. With centre 2
    // there are copies on both sides.
    for (const float centre : {0.0f, 2.0f}) {
        Settings s;
        s.amount = 4;
        s.offsetB = centre;
        s.offsetA = {0.1f, -0.05f, 0};
        s.shiftAngle = 30;
        s.stepSize = 0.5f;
        auto e = Make();
        s.Apply(*e);
        const Drawn d = RenderAndRecord(*e);
        const auto& records = e->PrepareMeshInfo(0);
        const auto& M = records[static_cast<size_t>(centre)];
        // Exact comparison is possible because a product with d = 0 is exactly 0 and a power with
        // exponent 0 is exactly 1. Elements 3, 5 and 9 hold turn, x and y offset; 10 and 14 hold
        // the two scales.
        EXPECT_EQ(M[3], 0.0f);
        EXPECT_EQ(M[5], 0.0f);
        EXPECT_EQ(M[9], 0.0f);
        EXPECT_EQ(M[10], 1.0f);
        EXPECT_EQ(M[14], 1.0f);
        // The centre copy is drawn at the identity; in drawing order it is at position 3 - centre.
        ASSERT_EQ(d.copies.size(), 4u);
        ExpectMatrixNear(d.copies[static_cast<size_t>(3 - centre)].model, Matrix4x4::identity, 1e-4f, "centre");
        const auto& first = records[0];
        // With centre 2 copy 0 lies two steps before it: 0.1 x 100 x -2 = -20 units. With centre 0
        // the expected offset is 0.
        EXPECT_NEAR(first[5], 0.1f * kQ * (0 - centre), 1e-3f) << "centre " << centre;
    }
}

TEST(EchoSpace, StepSizeScalesPerCopy) {
    struct Case {
        float step, sy;
        float expected[3];
    };
    // offsetB stays 0, so the exponent is k itself: step 0.5 gives 1, 0.5 and 0.25, and step 2
    // gives 1, 2 and 4.
    const Case cases[] = {{0.5f, 1, {1, 0.5f, 0.25f}}, {1, 1, {1, 1, 1}}, {2, 1, {1, 2, 4}}};
    for (const Case& c : cases) {
        Settings s;
        s.amount = 3;
        s.stepSize = c.step;
        auto e = Make();
        s.Apply(*e);
        const Drawn d = RenderAndRecord(*e);
        ASSERT_EQ(d.copies.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            // Copy 0 is drawn last, so 2 - k turns a copy's index into its place in the list.
            const auto& model = d.copies[static_cast<size_t>(2 - k)].model;
            EXPECT_NEAR(model(0, 0), c.expected[k], 1e-5f) << "step " << c.step << " copy " << k;
            EXPECT_NEAR(model(1, 1), c.expected[k], 1e-5f) << "step " << c.step << " copy " << k;
        }
    }
}

TEST(EchoSpace, CopiesOfZeroOpacityOrSizeAreSkipped) {
    struct Case {
        const char* what;
        float opacity1, size, scaleY;
        size_t drawn;
    };
    // In the first case the opacities are 0, 0.5 and 1, and one copy drops out. A zero size or a
    // zero stretch on one axis flattens all three, so nothing is drawn.
    const Case cases[] = {{"first copy transparent", 0, 1, 1, 2},
                          {"zero size", 1, 0, 1, 0},
                          {"zero stretch", 1, 1, 0, 0}};
    for (const Case& c : cases) {
        Settings s;
        s.amount = 3;
        s.opacity1 = c.opacity1;
        s.size = c.size;
        s.scale[1] = c.scaleY;
        auto e = Make();
        s.Apply(*e);
        const Drawn d = RenderAndRecord(*e);
        EXPECT_EQ(d.copies.size(), c.drawn) << c.what;
        // The count alone would also fit if a visible copy had been dropped in place of the
        // transparent one.
        for (const auto& draw : d.copies) EXPECT_GT(draw.Float("_Opacity"), 0.0f) << c.what;
    }
}

TEST(EchoSpace, ZeroAmountDrawsNothingAndCopiesTheClearedTexture) {
    auto e = Make();
    SetInt(*e, "_Amount", 0);
    SetTexture(*e, "_InputTex", MakeTexture(Photo()));
    // The target starts with a colour, so a fully zero result shows that the cleared texture was
    // written over it rather than the target being left alone.
    auto out = TargetHolding(Flat(kW, kH, {200, 100, 50, 255}));
    orvik::gpu::DrawRecorder recorder;
    RenderInto(*e, out);
    EXPECT_TRUE(recorder.MeshDrawsOf(kShader).empty());
    EXPECT_EQ(MaxDifference(ReadBack(*out), Flat(kW, kH, {0, 0, 0, 0})), 0);
}

TEST(EchoSpace, WithAngleZeroTheLastCopyIsDrawnFirst) {
    Settings s;
    s.amount = 5;
    s.opacity1 = 1;
    s.opacity2 = 0.2f;
    auto e = Make();
    s.Apply(*e);
    const Drawn d = RenderAndRecord(*e);
    ASSERT_EQ(d.copies.size(), 5u);
    // Copy k has opacity 1 - 0.2 k, so list position i must hold copy 4 - i: 0.2 comes first and 1
    // last. Copy 0 thereby ends up on top.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(d.copies[static_cast<size_t>(i)].Float("_Opacity"), 0.2f + 0.2f * i, 1e-5f);
}

TEST(EchoSpace, WithAngleXAt45TheFoldedViewingAnglesAloneOrderTheCopies) {
    Settings s;
    s.amount = 6;
    // Opacity serves as a label here: copy k gets 0.1 + 0.1 k, so each draw can be traced back to
    // its copy after sorting.
    s.opacity1 = 0.1f;
    s.opacity2 = 0.6f;
    s.offsetA = {0.3f, 0, -0.4f};  // depths M13 = -40 d; sideways steps do not enter the sort
    s.angle1 = {45, 0, 0};
    s.anchor2 = {0.2f, 0.1f, 0};
    auto e = Make();
    s.Apply(*e);
    const Drawn d = RenderAndRecord(*e);
    ASSERT_EQ(d.copies.size(), 6u);
    // Reference: the anchor2 node of copy k sits at R1 (a2 + (0, 0, -40 k)) seen from (0, 0, -1272.16),
    // facing R1 (0, 0, 1).
    const Matrix4x4 R1 = Cam::RotateY(45);
    const Vector3 f = R1.MultiplyVector(Vector3(0, 0, 1));
    std::vector<std::pair<float, int>> keyed;
    for (int k = 0; k < 6; ++k) {
        // Anchor1 is 0, so the node lies at anchor2, (20, 10), moved by -40 k in depth, and the 45
        // degree turn then acts on the whole.
        const Vector3 x = R1.MultiplyPoint(Vector3(0.2f * kQ, 0.1f * kQ, -0.4f * kQ * k));
        const Vector3 to(x.x, x.y, x.z + 1272.16f);
        // Rounding can push the cosine slightly past 1, for which acos returns NaN and the sort
        // would lose its order; the clamp prevents that. The last factor converts radians to
        // degrees.
        const float theta = std::acos(std::clamp(Vector3::Dot(f, to) / (f.magnitude() * to.magnitude()), -1.0f, 1.0f)) *
                            57.29578f;
        // The angle is folded into quarters, with the sign flipped in the odd ones: 45 stays 45,
        // while 100 becomes -10 and so sorts ahead of it.
        const float folded = std::fmod(theta, 90.0f) * (int(std::floor(theta / 90.0f)) % 2 == 0 ? 1.0f : -1.0f);
        keyed.emplace_back(folded, k);
    }
    // Smallest folded angle first. The stable sort leaves copies with equal keys in index order.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < 6; ++i) {
        const int k = keyed[i].second;
        EXPECT_NEAR(d.copies[i].Float("_Opacity"), 0.1f + 0.1f * k, 1e-5f) << "list position " << i;
    }
}

// The anchors are chosen so that the three markers land on different points: in units, anchor2 is
// (10, 20), anchor1 is (5, 0) and the anchor is (10, -10).
TEST(EchoSpace, MarkerDotsOnlyWhileTheHostShowsThem) {
    Settings s;
    s.amount = 2;
    s.anchor2 = {0.1f, 0.2f, 0};
    s.anchor1 = {0.05f, 0, 0};
    s.anchor = {0.1f, -0.1f, 0};
    for (const bool dots : {false, true}) {
        // _ShowPoint is left at its default of 1, so the host's flag alone decides whether the
        // markers appear.
        auto e = Make(dots);
        s.Apply(*e);
        const Drawn d = RenderAndRecord(*e);
        EXPECT_EQ(d.copies.size(), 2u);
        EXPECT_EQ(e->showAnchor(), dots);
        if (!dots) {
            EXPECT_TRUE(d.dots.empty());
            continue;
        }
        ASSERT_EQ(d.dots.size(), 3u);
        // The colours identify the markers in drawing order: first the anchor2 node, then the
        // anchor1 node, then the anchor itself. The position checks below rely on that order.
        EXPECT_EQ(d.dots[0].Vector("_Color"), Vector4(0.851f, 0.991f, 0.333f, 1));
        EXPECT_EQ(d.dots[1].Vector("_Color"), Vector4(0, 0, 1, 1));
        EXPECT_EQ(d.dots[2].Vector("_Color"), Vector4(1, 0, 0, 1));
        const float dot = 0.1f * 0.5f * 200.0f;  // ratio 96 / 960
        for (const auto& draw : d.dots) EXPECT_EQ(draw.Vector("_PreviewSize"), Vector4(dot, dot, 0, 0));
        // Copy 0 (d = 0): anchor2 node at the world point P - anchor q + a2 + a1 = a2 + a1 (P = anchor q here);
        // anchor1 node at a2.
        const auto at = [](const Matrix4x4& m) { return Vector3(m(0, 3), m(1, 3), m(2, 3)); };
        // Translation sits in the fourth column. The first marker is expected at (10 + 5, 20 + 0)
        // = (15, 20).
        const Vector3 a = at(d.dots[0].model), b = at(d.dots[1].model), p = at(d.dots[2].model);
        EXPECT_NEAR(a.x, 15, 1e-3f);
        EXPECT_NEAR(a.y, 20, 1e-3f);
        EXPECT_NEAR(b.x, 10, 1e-3f);
        EXPECT_NEAR(b.y, 20, 1e-3f);
        EXPECT_NEAR(p.x, 10, 1e-3f);
        EXPECT_NEAR(p.y, -10, 1e-3f);
        EXPECT_EQ(d.dots[0].model(0, 0), 1.0f) << "no rotation, unit scale";
    }
}

TEST(EchoSpace, DefaultCopiesCoverTheLayerExactly) {
    // Every copy lies on the layer rectangle at the identity: an opaque picture comes out unchanged.
    auto e = Make();
    const Image input = Photo();
    const Drawn d = RenderAndRecord(*e, input);
    EXPECT_EQ(d.copies.size(), 20u);
    // Twenty opaque layers replace one another, so the input must come back; the margin of 2
    // allows for sampling and rounding.
    EXPECT_LE(MaxDifference(d.picture, input), 2);
}

TEST(EchoSpace, OneHalfTransparentCopyOverTheClearedTarget) {
    auto e = Make();
    // With a single copy the start opacity applies alone, so _Opacity2 can stay at 1 without
    // affecting the result.
    SetInt(*e, "_Amount", 1);
    SetDouble(*e, "_Opacity1", 0.5);
    const Image input = Flat(kW, kH, {200, 100, 40, 255});
    const Drawn d = RenderAndRecord(*e, input);
    // Source over transparent black with coverage 0.5: colour 0.5 c, alpha 0.5.
    EXPECT_LE(MaxDifference(d.picture, Flat(kW, kH, {100, 50, 20, 128})), 2);
}

TEST(EchoSpace, RendersOnTwoFixtures) {
    for (const Image& input : {GradientFixture(), Photo()}) {
        auto e = Make();
        Vec(*e, "_Offset_A", 0.01f, 0.005f);
        SetDouble(*e, "_StepSize", 0.9);
        SetDouble(*e, "_Opacity1", 0.4);  // copy 0, drawn last, is shifted and see-through
        // Copy 0 now lies three steps before the centre, so its scale is 0.9 to the power -3,
        // about 1.37, and its offset points backwards. The copies after the third one shrink.
        SetDouble(*e, "_Offset_B", 3);
        SetTexture(*e, "_InputTex", MakeTexture(input));
        auto out = MakeTarget(input.w, input.h);
        EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ET::ETRenderStatus::Rendered);
        // Temporary textures taken during the render must have been given back by the time it
        // completes.
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const Image got = ReadBack(*out);
        // Two comparisons are needed: an empty picture would also differ from the input, and an
        // untouched input would also differ from an empty picture.
        EXPECT_GT(MaxDifference(got, input), 10) << "the copies shift and shrink";
        EXPECT_GT(MaxDifference(got, Flat(input.w, input.h, {0, 0, 0, 0})), 10) << "not empty";
    }
}

TEST(EchoSpace, MipTextureKeepsTheFirstOutputSizeAndReleaseDestroysNodes) {
    auto e = Make();
    ASSERT_TRUE(e->PivotNode());
    // The nodes exist before the first render. Numbering starts at 0, so this is the last of the
    // 200.
    EXPECT_NE(orvik::GameObject::Find("content-199"), nullptr);
    RenderRoot(*e, Photo());
    ASSERT_TRUE(e->MipTexture());
    EXPECT_EQ(e->MipTexture()->mipCount(), orvik::gpu::RenderTexture::MipCountForWidth(kW));
    // Halving 96 down to 1 passes through 96, 48, 24, 12, 6, 3 and 1, which makes seven levels.
    EXPECT_EQ(e->MipTexture()->mipCount(), 7);
    // The second render doubles the output, yet the mip texture keeps its width of 96 and only the
    // returned picture grows.
    const Image bigger = RenderRoot(*e, Photo(), kW * 2, kH * 2);
    EXPECT_EQ(e->MipTexture()->width(), kW);
    EXPECT_EQ(bigger.w, kW * 2);

    // A weak pointer watches the node without keeping it alive; a shared one held here would stop
    // it from ever expiring.
    const std::weak_ptr<orvik::GameObject> pivot = e->PivotNode();
    e->DoRelease();
    EXPECT_TRUE(pivot.expired());
    EXPECT_FALSE(e->MipTexture());
    EXPECT_FALSE(e->CopyMesh());
    EXPECT_TRUE(e->Copies().empty());
}

TEST(EchoSpace, RatioRecordsFallOffLinearlyFromTheCentre) {
    Settings s;
    s.amount = 3;
    s.offsetB = 0.5f;  // centre at 0.5 x (n - 1) = copy 1
    s.shiftAngle = 40;
    s.offsetA = {0.1f, 0.2f, 0.3f};
    s.stepSize = 3;
    s.scale1[0] = 2;
    s.opacity1 = 0.2f;
    auto e = Make();
    s.Apply(*e);
    RenderRoot(*e, Photo());
    // The records are read straight from the method after a render, so this checks the numbers and
    // not the picture.
    const auto& r = e->PrepareMeshInfo_ratio(0);
    // Copy 0: m = |0 - 1| / 2 = 0.5, sign -1; copy 1: m = 0; copy 2: m = 0.5, sign +1.
    struct Want {
        float turn, ox, oy, oz, sx, sy, opacity;
    };
    // Turn, x and z take the sign, while y does not: copy 0 gets +10 in y. Step and stretch are
    // blended from 1 separately and then multiplied: (1 + 0.5 x 2) x (1 + 0.5 x 1) = 3. Opacity
    // goes from 0.2 at the centre towards 1, so m = 0.5 gives 0.6.
    const Want want[3] = {{-20, -5, 10, -15, 3, 2, 0.6f}, {0, 0, 0, 0, 1, 1, 0.2f}, {20, 5, 10, 15, 3, 2, 0.6f}};
    for (int k = 0; k < 3; ++k) {
        const auto& M = r[static_cast<size_t>(k)];
        const Want& w = want[k];
        SCOPED_TRACE("copy " + std::to_string(k));
        EXPECT_NEAR(M[3], w.turn, 1e-4f);
        EXPECT_NEAR(M[5], w.ox, 1e-4f);
        EXPECT_NEAR(M[9], w.oy, 1e-4f);
        EXPECT_NEAR(M[13], w.oz, 1e-4f);
        EXPECT_NEAR(M[10], w.sx, 1e-5f);
        EXPECT_NEAR(M[14], w.sy, 1e-5f);
        EXPECT_NEAR(M[7], w.opacity, 1e-5f);
    }
}

TEST(EchoSpace, RandomExtensionFollowsTheTriangleWave) {
    struct Case {
        float rand, rvalue, offset, input, gray;
        bool clamp, withInput;
        float expected;
    };
    // rand 0.3: floor(30) even, sign +1; u = |0.25 + 0.3| = 0.55, w = |0 - 0.55| = 0.55.
    // rand 0.31: floor(31) odd, sign -1; u = |-0.25 + 0.31| = 0.06, w = 0.06.
    // u = 1.75 (offset 1.45): w = |1 - 0.75| = 0.25.
    const Case cases[] = {{0.3f, 0.5f, 0.25f, 0.2f, 1, false, false, 0.2f + 0.275f},
                          {0.31f, 0.5f, 0.25f, 0.2f, 1, false, false, 0.2f - 0.03f},
                          {0.3f, 1, 1.45f, -2, 1, false, true, -2 + 0.25f * 2},
                          {0.3f, 1, 0.25f, 0.9f, 1, true, false, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Effect::RandomExtension(c.rand, c.rvalue, c.offset, c.input, c.gray, c.clamp, c.withInput),
                    c.expected, 1e-5f);
}

}  // namespace
}  // namespace echo_space_test
