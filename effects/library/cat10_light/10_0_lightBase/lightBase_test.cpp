// The two light bases: 10_0_0 (schema, angle and rotation conversion, the light axis, the zone
// mapping of the handles, the canvas growth, DoBlit and its compositing pass by mode) and the
// unregistered 10_0_1 (schema, conversions, dynamic triggering, the handle table and the output
// steps by mode of its members, through a small member drawn with the 10_0_0 shader).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_0_showPoints.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_1_showPoints.h"
#include "effects/library/cat10_light/10_0_lightBase/ETLightSourceParam.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"
#include "effects/library/cat2_blend/2_60_mask/ETEffect_2_60_0_mask.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_0_lightBase.h"
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_1_lightBase.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "support/EffectBlendReference.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace light_base_test {
namespace {

using namespace efftest;
using cat10test::ExpectVector;
using cat10test::FirstBaseRows;
using cat10test::LightBaseComposite;
using cat10test::SecondBaseRows;
using cat10test::SetFrame;
using ET::ETParamType;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Base0 = ET::ETEffect_10_0_0_lightBase;
using Base1 = ET::ETEffect_10_0_1_lightBase;
namespace ref = orvik::effect_reference;

constexpr double kPi = std::numbers::pi;

// A member of the second base as the later light elements are: its DoBlit reads the layer and
// the centre, computes the axis and ends with the output steps by mode. It is drawn with the
// first base's shader, whose pass 0 (with _InputTex1 = glow) stands for the member's on-black pass.
class Member : public Base1 {
public:
    // The shader name is passed explicitly because the default would follow the class name, and
    // this helper class borrows a shader that belongs to another effect.
    Member() : Base1("ETEffect_10_0_0_lightBase") {}

    TexturePtr light;           // the member's rendered light L
    TexturePtr glow;            // what pass 0 lays over the layer in mode 0
    bool giveOnBlack = false;   // hand OutputByMode a temporary for pass 0
    bool sizedHandles = false;  // the handles through 0_100_1
    // These two pointers are kept only to be compared with the ids in the recorded draws. The
    // temporaries behind them go back at the end of DoBlit, so they must not be followed
    // afterwards. onBlackSeen stays null when no temporary is handed over.
    const orvik::gpu::Texture* onBlackSeen = nullptr;
    const orvik::gpu::Texture* handleCopySeen = nullptr;

    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t,
                              const ExtProducer& = {}) override {
        const TexturePtr layer = GetMatTexture(F::P_InputTex);
        const Vector4 center = GetMatVector(F::P_Anchor);
        // Has to come before the far end is read below: this call is what writes _Anchor2, and
        // without it the handles would be placed from whatever the material held before.
        calculateLightSource(center);
        // Pass 0 of the borrowed shader takes its light from _InputTex1. Without a glow the
        // parameter is left alone, which matters only in mode 0, the one mode that draws this
        // pass.
        if (glow) SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, glow, "");
        LightOutput steps;
        steps.layer = layer;
        steps.light = light;
        steps.center = center;
        steps.farEnd = GetMatVector(F::P_Anchor2);
        steps.sizedHandles = sizedHandles;
        // Taken on every render, even when no handle will be drawn, since OutputByMode decides
        // that later and expects the copy target to be there. It has the size of the layer.
        steps.handleCopy = GetTemporary(layer->width(), layer->height());
        handleCopySeen = steps.handleCopy.get();
        if (giveOnBlack) {
            steps.onBlack = GetTemporary(layer->width(), layer->height());
            onBlackSeen = steps.onBlack.get();
        }
        OutputByMode(rfi, nrfi, output, steps);
        // Both temporaries are returned by the code that took them. OutputByMode releases only one
        // it took for itself, so leaving this out would keep the texture held after the render.
        if (steps.onBlack) ReleaseTemporary(steps.onBlack);
        ReleaseTemporary(steps.handleCopy);
        return ET::ETRenderStatus::Rendered;
    }

    using Base1::EffectBlend;
    using Base1::EffectMask;
    using Base1::EffectShowPoints;
    using Base1::EffectShowPoints1;
    using Base1::EffectUnMult;
};

// Built directly by type, since there is no key to create it by. A load failure throws instead of
// using ASSERT_TRUE, because the fatal assertion macros return without a value and cannot stand in
// a function that returns one.
std::shared_ptr<Member> MakeMember() {
    auto m = ET::ETEffect::New<Member>();
    if (!m->LoadEffectAsync("").GetResult()) throw std::runtime_error("the member did not load");
    return m;
}

// The rotation about z by `degrees`: rows (cos, -sin), (sin, cos), the rest the identity.
void ExpectRotationZ(const orvik::Matrix4x4& m, double degrees) {
    // The expected matrix is worked out in double precision, while the code under test rounds to
    // singles, hence a tolerance of 2e-6 and not equality. All sixteen elements are compared, so a
    // stray translation or scale would show as well.
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    const double want[4][4] = {{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(m(r, k), want[r][k], 2e-6) << "row " << r << " col " << k;
}

// Brings 8-bit channels to the 0 to 1 range the reference formulas work in: 51 becomes 0.2 and 255
// becomes 1.
ref::RGBA Px(const Image& img, int x, int y) {
    return {img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0, img.at(x, y, 3) / 255.0};
}

// Every pixel of `got` within `tol` 8-bit steps of want(x, y).
void ExpectPixels(const Image& got, const std::function<ref::RGBA(int, int)>& want, int tol = 2) {
    // Counts every channel that is out of tolerance but prints only the first six. The increment
    // sits behind the && and so runs only for a bad channel; the closing check fails on the total
    // even when most of the messages were held back.
    int bad = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            const ref::RGBA w = want(x, y);
            const double c[4] = {w.r, w.g, w.b, w.a};
            for (int k = 0; k < 4; ++k)
                if (std::abs(got.at(x, y, k) - c[k] * 255.0) > tol && bad++ < 6)
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": " << int(got.at(x, y, k))
                                  << " want " << c[k] * 255.0;
        }
    EXPECT_EQ(bad, 0);
}

// ---- schemas ----------------------------------------------------------------------------------

TEST(LightBase, FirstBaseKeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"10_0_0", &Base0::GetEffectDescription, "<10_0_0>[lightBase]", 20230815, FirstBaseRows()});
}

// Checks the absence twice: creation by key has to throw, and the factory's table must not list
// the key.
TEST(LightBase, SecondBaseIsNotRegistered) {
    try {
        MakeLoaded("10_0_1");
        // FAIL records the failure and returns from the test. It throws nothing by default, so the
        // catch below does not swallow it; reaching this line means the key was accepted.
        FAIL() << "10_0_1 was created by key";
    } catch (const std::exception& e) {
        // Searches for the message as a substring, so the exception may carry more text around it,
        // but the wording and the key must both appear.
        EXPECT_NE(std::string(e.what()).find("没得这种效果 key=10_0_1"), std::string::npos) << e.what();
    }
    for (const auto& row : ET::ETEffectFactory::TableRows()) EXPECT_NE(std::string(row.key), "10_0_1");
}

// Member declares no schema, description or version of its own, so whatever it reports comes from
// the base. The rows are checked both on the static list and on a loaded instance.
TEST(LightBase, SecondBaseSchemaDescriptionAndVersionReachItsMembers) {
    ExpectSchemaRows(Base1::GetParameters(), SecondBaseRows(), "10_0_1");
    EXPECT_EQ(Base1::GetEffectDescription(), "<10_0_1>[lightBase][基类]");
    auto member = MakeMember();
    EXPECT_EQ(member->GetVersion(), 20230906);
    ExpectSchemaRows(member->OrgParameters(), SecondBaseRows(), "member");
    // The handle table exists from construction and stays empty until calculateUIpoints first
    // fills it.
    EXPECT_TRUE(member->UIpointsDict && member->UIpointsDict->empty());
}


// The sixteen fields in their declared order (a designated initializer compiles only in that
// order), copied by value.
TEST(LightBase, LightElementRecordHoldsSixteenFieldsByValue) {
    ET::LightSourceParam p{.Color = {0.1f, 0.2f, 0.3f, 0.4f},
                           .GlowColors = {1, 0.5f, 0.25f, 1},
                           .Brightness = 0.8,
                           .Brightness0 = 2.5,
                           .Offset = {0.01f, 0.02f, 0, 0},
                           .Type = 1,
                           .Angle = -30,
                           .Length = 0.4,
                           .Density = 3,
                           .Phase = -12,
                           .Distance = 0.25,
                           .ShowPoint = 1,
                           .Anchor = {0.5f, 0.6f, 0, 0},
                           .Stretch = {1, 2, 0, 0},
                           .Mode = 2,
                           .Scale = 1.5};
    ET::LightSourceParam copy = p;
    // The source is changed after the copy was taken. The copy must still show -30 and 0.5, which
    // would fail if the record shared its fields.
    p.Angle = 90;
    p.Anchor.x = 0;
    EXPECT_EQ(copy.Angle, -30);
    EXPECT_FLOAT_EQ(copy.Anchor.x, 0.5f);
    EXPECT_EQ(copy.Type, 1);
    EXPECT_EQ(copy.Mode, 2);
    EXPECT_DOUBLE_EQ(copy.Scale, 1.5);
    EXPECT_FLOAT_EQ(copy.GlowColors.g, 0.5f);
}

// The cached children: each key once, of its class, the same instance on every request.
TEST(LightBase, ChildrenAreCachedUnderTheirKeys) {
    auto member = MakeMember();
    struct Case {
        const char* key;
        // The five accessors return pointers to five different classes. Wrapping each in a
        // function that returns the common base pointer lets a single loop check them all.
        std::function<std::shared_ptr<ET::ETEffect>()> get;
    };
    const Case cases[] = {{"2_999_0", [&] { return std::shared_ptr<ET::ETEffect>(member->EffectBlend()); }},
                          {"2_60_0", [&] { return std::shared_ptr<ET::ETEffect>(member->EffectMask()); }},
                          {"2_3_0", [&] { return std::shared_ptr<ET::ETEffect>(member->EffectUnMult()); }},
                          {"0_100_0", [&] { return std::shared_ptr<ET::ETEffect>(member->EffectShowPoints()); }},
                          {"0_100_1", [&] { return std::shared_ptr<ET::ETEffect>(member->EffectShowPoints1()); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto child = c.get();
        ASSERT_TRUE(child);
        EXPECT_EQ(child->EffectName(), c.key);
        // This lookup comes after the accessor has run, so the child already exists. The same
        // pointer has to come from the cache by key, and again from a second call of the accessor.
        EXPECT_EQ(child, member->GetCacheEffect(c.key));
        EXPECT_EQ(child, c.get());
    }
    auto first = MakeLoadedAs<Base0>("10_0_0");
    const auto overlay = first->GetEffect_2_2_0();
    ASSERT_TRUE(overlay);
    // typeid applied to a reference to a polymorphic object gives its dynamic class. That proves
    // which effect the key created, although the accessor returns only the base pointer.
    const ET::ETEffect& made = *overlay;
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(made)), "ETEffect_2_2_0_blendAlphaOverlay");
    EXPECT_EQ(overlay->EffectName(), "2_2_0");
    EXPECT_EQ(overlay, first->GetCacheEffect("2_2_0"));
    EXPECT_EQ(overlay, first->GetEffect_2_2_0());
}

// ---- angle and rotation ------------------------------------------------------------------------

// The stored angle: value x (-pi) / 180 + pi/2.
TEST(LightBase, AngleIsStoredAsTheAxisDirectionInRadiansByBothBases) {
    struct Case {
        double degrees, stored;
    };
    // Worked for -45: 45 degrees plus the quarter turn is 135, which is 3 pi / 4. The last case
    // shows that angles are not wrapped into one turn: 360 gives -2 pi + pi/2 = -1.5 pi.
    const Case cases[] = {{0, kPi / 2}, {90, 0}, {-45, 3 * kPi / 4}, {180, -kPi / 2}, {360, -1.5 * kPi}};
    auto first = MakeLoadedAs<Base0>("10_0_0");
    auto second = MakeMember();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        first->SetupDoubleValue(F::S_Angle, F::P_Angle, c.degrees);
        second->SetupDoubleValue(F::S_Angle, F::P_Angle, c.degrees);
        EXPECT_FLOAT_EQ(first->GetMatFloat(F::P_Angle), static_cast<float>(c.stored));
        EXPECT_FLOAT_EQ(second->GetMatFloat(F::P_Angle), static_cast<float>(c.stored));
    }
}

TEST(LightBase, FirstBaseRotationWritesTheMatrixAndStoresTheConvertedAngle) {
    const double cases[] = {0, 90, 30, 225};
    // One effect serves all the angles, so each setting must replace the earlier matrix completely
    // and not turn it further.
    auto e = MakeLoadedAs<Base0>("10_0_0");
    for (double degrees : cases) {
        SCOPED_TRACE(degrees);
        e->SetupDoubleValue(F::S_Rotation, F::P_Rotation, degrees);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation), static_cast<float>(degrees * -kPi / 180 + kPi / 2));
        ExpectRotationZ(e->GetMatMatrix(F::P_TransformMatrix), degrees);
    }
    // Zero comes after 225 on purpose: the earlier rotation has to vanish. The sine of 0 is
    // exactly 0 and its cosine exactly 1, so the matrix can be compared for equality without a
    // tolerance.
    e->SetupDoubleValue(F::S_Rotation, F::P_Rotation, 0);
    EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrix), orvik::Matrix4x4::identity);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation), 1.5707964f);
    // Other keys pass unchanged.
    e->SetupDoubleValue(F::S_Length, F::P_Length, 0.3);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Length), 0.3f);
}

TEST(LightBase, SecondBaseKeepsRotationInDegreesAndNegatesRotation1InRadians) {
    auto e = MakeMember();
    // The matrix is put to the identity first, so that a rotation written by the setter below
    // would be visible. This base leaves _TransformMatrix to its triggering methods and only
    // stores the 90.
    e->SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, orvik::Matrix4x4::identity);
    e->SetupDoubleValue(F::S_Rotation, F::P_Rotation, 90);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation), 90.0f);
    EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrix), orvik::Matrix4x4::identity);
    // Unlike _Angle, this conversion has no quarter-turn offset: 0 stays 0, 90 becomes -pi/2 and
    // -180 becomes +pi.
    const double cases[][2] = {{90, -kPi / 2}, {-180, kPi}, {0, 0}, {45, -kPi / 4}};
    for (const auto& c : cases) {
        e->SetupDoubleValue(F::S_Rotation1, F::P_Rotation1, c[0]);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Rotation1), static_cast<float>(c[1])) << c[0];
    }
}

// ---- the light axis ----------------------------------------------------------------------------

struct AxisCase {
    const char* name;
    // The angle is in degrees, as a caller gives it; the setter converts it before the axis is
    // computed. farEnd is what _Anchor2 must hold, lightPoint what _Anchor1 must hold.
    double angle, length, distance;
    Vector4 offset, center;
    Vector4 farEnd, lightPoint;
};

// By hand: theta = pi/2 - angle; far end = centre + L (cos, sin); light point = offset + centre
// + L (1 - d) (cos, sin), z and w centre + offset.
const AxisCase kAxisCases[] = {
    {"angle 0 points along +y", 0, 0.5, 0, {}, {0.5f, 0.5f, 0, 0}, {0.5f, 1.0f, 0, 0}, {0.5f, 1.0f, 0, 0}},
    {"angle 90 points along +x", 90, 0.5, 0, {}, {0.5f, 0.5f, 0, 0}, {1.0f, 0.5f, 0, 0}, {1.0f, 0.5f, 0, 0}},
    {"negative length, opposite side", 0, -0.5, 0, {}, {0.5f, 0.5f, 0, 0}, {0.5f, 0.0f, 0, 0}, {0.5f, 0.0f, 0, 0}},
    {"negative length at 90", 90, -0.25, 0, {}, {0.5f, 0.5f, 0, 0}, {0.25f, 0.5f, 0, 0}, {0.25f, 0.5f, 0, 0}},
    {"distance 1: centre plus offset", 90, 0.4, 1, {0.1f, -0.2f, 0.3f, 0.4f}, {0.5f, 0.5f, 0.25f, 0.5f},
     {0.9f, 0.5f, 0, 0}, {0.6f, 0.3f, 0.55f, 0.9f}},
    {"distance 0: far end plus offset", 0, 0.4, 0, {0.1f, -0.2f, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.5f, 0.9f, 0, 0},
     {0.6f, 0.7f, 0, 0}},
    {"distance 0.5 at 180", 180, 0.25, 0.5, {}, {0.5f, 0.5f, 0, 0}, {0.5f, 0.25f, 0, 0}, {0.5f, 0.375f, 0, 0}},
    {"angle -45", -45, 0.5, 0, {}, {0.5f, 0.5f, 0, 0}, {0.5f - 0.35355339f, 0.5f + 0.35355339f, 0, 0},
     {0.5f - 0.35355339f, 0.5f + 0.35355339f, 0, 0}},
    {"length 0 keeps both on the centre", 30, 0, 0.3, {0.05f, 0.05f, 0, 0}, {0.2f, 0.7f, 1, 2}, {0.2f, 0.7f, 0, 0},
     {0.25f, 0.75f, 1, 2}},
};

// A template, because each base declares its own calculateLightSource and the method is not
// virtual, so the two cannot be driven through a common pointer.
template <class E>
void RunAxisCases(E& e) {
    for (const AxisCase& c : kAxisCases) {
        SCOPED_TRACE(c.name);
        // All four inputs are set in each case, so that nothing carries over from the case before
        // on the shared effect.
        e.SetupDoubleValue(F::S_Angle, F::P_Angle, c.angle);
        e.SetupDoubleValue(F::S_Length, F::P_Length, c.length);
        e.SetupDoubleValue(F::S_Distance, F::P_Distance, c.distance);
        e.SetupVector4Value(F::S_Offset, F::P_Offset, c.offset);
        const Vector4 got = e.calculateLightSource(c.center);
        // The light point is checked as the return value and again as stored in _Anchor1. The far
        // end is not returned and can be read only from _Anchor2.
        ExpectVector(got, c.lightPoint);
        ExpectVector(e.GetMatVector(F::P_Anchor1), c.lightPoint);
        ExpectVector(e.GetMatVector(F::P_Anchor2), c.farEnd);
    }
}

TEST(LightBase, FirstBaseLightSourceFollowsTheAxis) {
    auto e = MakeLoadedAs<Base0>("10_0_0");
    RunAxisCases(*e);
}

TEST(LightBase, SecondBaseLightSourceFollowsTheAxis) {
    auto e = MakeMember();
    RunAxisCases(*e);
}

// ---- handles in the effect zone ----------------------------------------------------------------

TEST(LightBase, UIpointsAreMappedIntoTheEffectZone) {
    struct Case {
        Vector4 zone, center, light, wantCenter, wantLight;
    };
    // Worked for the last zone (0.1, 0.2, 0.5, 0.6): the point (1, 0) maps to x = 0.1 + 1 x 0.4 =
    // 0.5 and y = 0.2 + 0 x 0.4 = 0.2. The first case carries nonzero z and w, which must come
    // through unmapped.
    const Case cases[] = {
        {{0.25f, 0, 0.75f, 1}, {0.5f, 0.3f, 0.1f, 0.2f}, {0, 1, 3, 4}, {0.5f, 0.3f, 0.1f, 0.2f}, {0.25f, 1, 3, 4}},
        {{0, 0, 1, 1}, {0.3f, 0.6f, 0, 0}, {0.9f, 0.1f, 0, 0}, {0.3f, 0.6f, 0, 0}, {0.9f, 0.1f, 0, 0}},
        {{0.1f, 0.2f, 0.5f, 0.6f}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {0.3f, 0.4f, 0, 0}, {0.5f, 0.2f, 0, 0}},
    };
    auto first = MakeLoadedAs<Base0>("10_0_0");
    auto second = MakeMember();
    for (const Case& c : cases) {
        first->SetupRVParams({0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, c.zone, false);
        second->SetupRVParams({0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, c.zone, false);
        // A marker value unlike any mapped point here: if the first base stored its result in
        // _Anchor1, the check after the call would see the change.
        first->SetupVector4Value(F::S_Anchor1, F::P_Anchor1, {0.7f, 0.7f, 0, 0});
        const auto [mc, ml] = first->calculateUIpoints(c.center, c.light);
        ExpectVector(mc, c.wantCenter);
        ExpectVector(ml, c.wantLight);
        ExpectVector(first->GetMatVector(F::P_Anchor1), {0.7f, 0.7f, 0, 0});  // nothing written

        second->calculateUIpoints(c.center, c.light);
        // The size stays at two through all the cases, because a repeated call replaces the
        // entries under the same two keys and adds none.
        ASSERT_EQ(second->UIpointsDict->size(), 2u);
        ASSERT_TRUE(second->UIpointsDict->Contains("center"));
        ASSERT_TRUE(second->UIpointsDict->Contains("lightSource"));
        ExpectVector(second->UIpointsDict->At("center"), c.wantCenter);
        ExpectVector(second->UIpointsDict->At("lightSource"), c.wantLight);
    }
}

// ---- dynamic triggering ------------------------------------------------------------------------

// A point at distance d from the frame centre (direction fixed, z and w not read).
Vector4 AtDistance(double d) { return {static_cast<float>(0.5 + 0.6 * d), static_cast<float>(0.5 - 0.8 * d), 5, 7}; }

// The direction used by AtDistance, (0.6, -0.8), has length one, so its argument is the true
// distance from the centre. Its z and w are 5 and 7, which would disturb the result if they were
// ever read.
TEST(LightBase, TriggeringStrengthByOptionsAndRange) {
    struct Case {
        int options;
        double range, distance, strength;
    };
    // m = r for "中心", 1 - r for "边缘"; q = d / (tan(m pi/2) / 2), min(q, 1); 1 - c for "中心".
    const double t675 = std::tan(0.75 * kPi / 2), t225 = std::tan(0.25 * kPi / 2);
    // Worked for options 0 and range 0.25: m = 0.75, the radius is tan(67.5 degrees) / 2, about
    // 1.207, and 0.3 / 1.207 gives about 0.249. With options 1 the same range gives a radius of
    // about 0.207, and distance 0.1 yields 1 - 0.483 = 0.517. Range 0 gives strength 0 and range 1
    // gives strength 1 under either option.
    const Case cases[] = {
        {0, 0.5, 0, 0},        {0, 0.5, 0.1, 0.2},   {0, 0.5, 0.3, 0.6},     {0, 0.5, 0.5, 1},
        {0, 0.5, 0.7, 1},      {1, 0.5, 0, 1},       {1, 0.5, 0.3, 0.4},     {1, 0.5, 0.5, 0},
        {1, 0.5, 0.6, 0},      {0, 0, 0, 0},         {0, 0, 0.3, 0},         {0, 1, 0, 1},
        {0, 1, 0.3, 1},        {1, 0, 0, 0},         {1, 0, 0.3, 0},         {1, 1, 0, 1},
        {1, 1, 0.6, 1},        {0, 0.25, 0.3, 0.3 / (t675 * 0.5)},           {1, 0.25, 0.1, 1 - 0.1 / (t225 * 0.5)},
        {1, 1.5, 0.3, 1},      {0, -0.5, 0.3, 0},  // outside the slider: the tangent is negative, c = 0
    };
    // A single member is enough for the whole table: the strength depends on the point, _Options
    // and _Range, and each case sets both parameters before asking.
    auto e = MakeMember();
    for (const Case& c : cases) {
        SCOPED_TRACE("options " + std::to_string(c.options) + " range " + std::to_string(c.range) + " distance " +
                     std::to_string(c.distance));
        e->SetupIntegerValue(F::S_Options, F::P_Options, c.options);
        e->SetupDoubleValue(F::S_Range, F::P_Range, c.range);
        EXPECT_NEAR(e->dynamicTriggering(AtDistance(c.distance)), c.strength, 2e-6);
    }
}

// Strength 0.6 at AtDistance(0.3) with "边缘" and range 0.5; 0 at the centre.
std::shared_ptr<Member> TriggeringMember() {
    // Both shaping parameters are written out here, so the expected numbers of the tests below do
    // not depend on the defaults in the schema.
    auto e = MakeMember();
    e->SetupIntegerValue(F::S_Options, F::P_Options, 0);
    e->SetupDoubleValue(F::S_Range, F::P_Range, 0.5);
    return e;
}

TEST(LightBase, TriggeredNumbersScaleRotateOrAdd) {
    struct Case {
        const char* outKey;
        int outID;
        double strength;  // the triggering strength at the point
        int amountID;
        double amount, value, want;
        double rotationDegrees;  // the matrix written, or NaN for none
    };
    // NaN marks the cases where no matrix may be written, since every ordinary number would be a
    // possible angle. It must be tested with isnan, because NaN does not compare equal even to
    // itself.
    const double none = std::nan("");
    // These are the single-precision pi and pi/2 written out as doubles, the same values the
    // triggered conversion uses.
    const double halfPiF = 1.5707963705062866, piF = 3.1415927410125732;
    // Worked at strength 0.6: an amount of 0.25 is 0.15 turns or 54 degrees, so 30 becomes 84; an
    // amount of -0.5 is -108 degrees, so 200 becomes 92. A scale of 2 is multiplied by 1 + 0.3,
    // and a brightness of 0.25 has 0.3 added. At strength 0 the value stays as it was, but a
    // rotation is still converted and its matrix still written.
    const Case cases[] = {
        {"_Scale2", F::P_Scale2, 0, F::P_Scale3, 0.5, 1.7, 1.7, none},
        {"_Scale2", F::P_Scale2, 0.6, F::P_Scale3, 0.5, 2.0, 1.3 * 2.0, none},
        {"_Rotation2", F::P_Rotation2, 0, F::P_Rotation3, 0.25, 30, halfPiF - 30 * piF / 180, 30},
        {"_Rotation2", F::P_Rotation2, 0.6, F::P_Rotation3, 0.25, 30, 84 * -piF / 180 + halfPiF, 84},
        {"_Rotation", F::P_Rotation, 0.6, F::P_Rotation3, -0.5, 200, 92 * -piF / 180 + halfPiF, 92},
        {"_Brightness0", F::P_Brightness0, 0.6, F::P_Brightness3, 0.5, 0.25, 0.55, none},
        {"_Brightness0", F::P_Brightness0, 0, F::P_Brightness3, 0.5, 0.25, 0.25, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outKey) + " strength " + std::to_string(c.strength));
        auto e = TriggeringMember();
        e->SetupDoubleValue("", c.amountID, c.amount);
        // The zero matrix is a marker that no rotation can produce, since a rotation about z keeps
        // a 1 in its third row. If it is still there after the call, the method did not write the
        // matrix.
        e->SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, orvik::Matrix4x4::zero);
        const Vector4 point = c.strength == 0 ? Vector4(0.5f, 0.5f, 0, 0) : AtDistance(0.3);
        // Stops the case at once if the strength is not the one the expected numbers were derived
        // from, so that an error there is not mistaken for one in the rule being tested.
        ASSERT_NEAR(e->dynamicTriggering(point), c.strength, 1e-6);
        e->calculateDynamicTriggeringDouble(point, c.value, c.amountID, c.outKey, c.outID);
        EXPECT_NEAR(e->GetMatFloat(c.outID), c.want, 2e-6);
        if (std::isnan(c.rotationDegrees)) {
            EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrix), orvik::Matrix4x4::zero);
        } else {
            ExpectRotationZ(e->GetMatMatrix(F::P_TransformMatrix), c.rotationDegrees);
        }
    }
}

TEST(LightBase, TriggeredVectorAddsTheScaledAmountToXAndY) {
    // At strength 0.6 x becomes 0.2 + 0.6 x 0.5 = 0.5 and y becomes 0.4 - 0.6 = -0.2. The nines in
    // the amount must have no effect, because z and w are taken from the value.
    auto e = TriggeringMember();
    e->SetupVector4Value(F::S_Stretch3, F::P_Stretch3, {0.5f, -1, 9, 9});
    e->calculateDynamicTriggeringVector(AtDistance(0.3), {0.2f, 0.4f, 0.3f, 0.7f}, F::P_Stretch3, F::S_Stretch2,
                                        F::P_Stretch2);
    ExpectVector(e->GetMatVector(F::P_Stretch2), {0.5f, -0.2f, 0.3f, 0.7f});
    // At the centre the strength is 0. The result is the plain value again, although _Stretch2
    // still held the sum from the first call: the method builds on its argument, not on what is
    // stored.
    e->calculateDynamicTriggeringVector({0.5f, 0.5f, 0, 0}, {0.2f, 0.4f, 0.3f, 0.7f}, F::P_Stretch3, F::S_Stretch2,
                                        F::P_Stretch2);
    ExpectVector(e->GetMatVector(F::P_Stretch2), {0.2f, 0.4f, 0.3f, 0.7f});
}

// Worked for the second case: brightness 0.4 + 0.6 x 0.5 = 0.7; scale 3.07 x (1 - 0.3); rotation
// 30 + 0.6 x 90 = 84 degrees; stretch x 0.19 x 1.6 = 0.304 and y 0.19 x 0.7 = 0.133. The sevens
// must not reach z and w.
TEST(LightBase, TriggeringAppliesToBrightnessScaleRotationAndStretch) {
    struct Case {
        const char* name;
        double brightness3, scale3, rotation3;
        Vector4 stretch3;
        double brightness0, scale, rotationDegrees;
        Vector4 stretch;
    };
    // Start: _Brightness0 0.4, _Scale 3.07, _Rotation 30 (degrees), _Stretch (0.19, 0.19, 0.3, 0.4);
    // strength 0.6.
    const Case cases[] = {
        {"all amounts 0", 0, 0, 0, {0, 0, 0, 0}, 0.4, 3.07, 30, {0.19f, 0.19f, 0.3f, 0.4f}},
        {"amounts set", 0.5, -0.5, 0.25, {1, -0.5f, 7, 7}, 0.7, 3.07 * 0.7, 84, {0.304f, 0.133f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh member for each case, because the call overwrites its own inputs and leaves
        // _Rotation in radians. Start values left from an earlier case would not be the ones
        // assumed.
        auto e = TriggeringMember();
        e->SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, 0.4);
        e->SetupDoubleValue(F::S_Scale, F::P_Scale, 3.07);
        e->SetupDoubleValue(F::S_Rotation, F::P_Rotation, 30);
        e->SetupVector4Value(F::S_Stretch, F::P_Stretch, {0.19f, 0.19f, 0.3f, 0.4f});
        e->SetupDoubleValue(F::S_Brightness3, F::P_Brightness3, c.brightness3);
        e->SetupDoubleValue(F::S_Scale3, F::P_Scale3, c.scale3);
        e->SetupDoubleValue(F::S_Rotation3, F::P_Rotation3, c.rotation3);
        e->SetupVector4Value(F::S_Stretch3, F::P_Stretch3, c.stretch3);
        e->calculateDynamicTriggering(AtDistance(0.3));
        EXPECT_NEAR(e->GetMatFloat(F::P_Brightness0), c.brightness0, 2e-6);
        EXPECT_NEAR(e->GetMatFloat(F::P_Scale), c.scale, 4e-6);
        // Even with all amounts at 0 the stored rotation changes form, from 30 degrees to the
        // converted angle, and the matrix is written for 30 degrees.
        EXPECT_NEAR(e->GetMatFloat(F::P_Rotation), c.rotationDegrees * -kPi / 180 + kPi / 2, 2e-6);
        ExpectRotationZ(e->GetMatMatrix(F::P_TransformMatrix), c.rotationDegrees);
        ExpectVector(e->GetMatVector(F::P_Stretch), c.stretch, 2e-6);
    }
}

// ---- canvas growth -----------------------------------------------------------------------------

TEST(LightBase, BothBasesGrowTheCanvasUntilItFillsThePreview) {
    Modrel::MdExpandSizeEntity size;
    size.privExpandedSize = {100, 50};
    // Preview 300 x 100: the ratios 3 and 2; filling takes 3, fitting would take 2.
    auto first = MakeLoadedAs<Base0>("10_0_0");
    auto second = MakeMember();
    // The casts give both pointers one type, which the braced list needs, and the calls then go
    // through the shared adapter. This shows that the override is reached virtually.
    for (ET::ETEffectRVAdapter* e : {static_cast<ET::ETEffectRVAdapter*>(first.get()),
                                     static_cast<ET::ETEffectRVAdapter*>(second.get())}) {
        SetFrame(*e, false, 300, 100);
        EXPECT_EQ(e->ExpandResourceLayer(0, size), orvik::Vector2Int(300, 150));
        EXPECT_EQ(e->Expand(0, size), orvik::Vector2Int(300, 150));
        // The qualified calls skip the override and pass the flag by hand. With true they must
        // agree with it; with false they give the smaller fitted size, which proves that the two
        // choices differ for these dimensions.
        EXPECT_EQ(e->ExpandResourceLayer(0, size), e->ETEffectRVAdapter::ExpandResourceLayer(0, size, true));
        EXPECT_EQ(e->ETEffectRVAdapter::ExpandResourceLayer(0, size, false), orvik::Vector2Int(200, 100));
    }
}

// ---- 10_0_0 rendered by key --------------------------------------------------------------------

// A smooth light blob around (10, 6) on black.
Image LightImage() {
    // The brightness falls in a straight line to zero seven pixels from the blob's middle. At the
    // middle the colour is (255, 204, 127); the channels differ, so a swap of channels would be
    // noticed.
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        const double d = std::hypot(x - 10.0, y - 6.0);
        const int v = static_cast<int>(std::lround(255.0 * std::max(0.0, 1.0 - d / 7.0)));
        return {v, v * 4 / 5, v / 2, 255};
    });
}

// A photo-like picture: smooth colour ramps, opaque.
Image PhotoFixture() {
    // Over the 16 x 16 pixels red runs from 40 to 175, green from 90 to 180 and blue from 160 down
    // to 85. No channel reaches 0 or 255, so the input itself is never clipped.
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 9, 90 + y * 6, 160 - x * 3 - y * 2, 255};
    });
}

TEST(LightBase, FirstBaseComposesTheLightByModeOnBothFixtures) {
    const Image light = LightImage();
    const ref::RGBA glow{1, 0.8, 0.6, 1};
    for (const Image& fixture : {GradientFixture(), PhotoFixture()})
        for (int mode : {0, 1, 2}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (fixture == PhotoFixture() ? " photo" : " gradient"));
            auto e = MakeLoadedAs<Base0>("10_0_0");
            SetFrame(*e, false, 320, 180);
            SetInt(*e, "_Mode", mode);
            // The handles are switched off because their dots would cover pixels that the
            // reference formula knows nothing about.
            SetInt(*e, "_ShowPoint", 0);
            SetColor(*e, "_GlowColors", {1, 0.8f, 0.6f, 1});
            SetDouble(*e, "_Brightness", 0.9);
            SetDouble(*e, "_Opacity", 0.8);
            e->SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, MakeTexture(light), "");
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            // Exactly one draw is allowed: the first base composites in pass 0 of its own shader
            // and calls no child for it.
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, "ETEffect_10_0_0_lightBase");
            EXPECT_EQ(rec[0].pass, 0);
            ExpectVector(rec[0].Vector("_PreviewSize"), {0, 0, 320, 180});
            // This check and the next guard against an output that is only the untouched layer, or
            // plain black, before the pixels are compared one by one.
            EXPECT_NE(out, fixture);
            EXPECT_GT(out.Sum(0), 0);
            ExpectPixels(out, [&](int x, int y) {
                return LightBaseComposite(mode, Px(fixture, x, y), Px(light, x, y), glow, 0.9, 0.8);
            });
        }
}

TEST(LightBase, FirstBaseDoBlitWritesPreviewSizeAndReportsRendered) {
    auto e = MakeLoadedAs<Base0>("10_0_0");
    SetFrame(*e, false, 640, 360);
    // Given a value other than the frame centre, so that the check at the end can show that DoBlit
    // leaves the axis alone.
    e->SetupVector4Value(F::S_Anchor, F::P_Anchor, {0.1f, 0.2f, 0, 0});
    SetTexture(*e, "_InputTex", MakeTexture(PhotoFixture()));
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    // Calls DoBlit directly, without the host's render path, so the texture is set beforehand.
    // _PreviewSize is then checked twice: in the material, and as the draw actually received it.
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ExpectVector(e->GetMatVector(F::P_PreviewSize), {0, 0, 640, 360});
    ASSERT_EQ(rec.size(), 1u);
    ExpectVector(rec[0].Vector("_PreviewSize"), {0, 0, 640, 360});
    ExpectVector(e->GetMatVector(F::P_Anchor), {0.1f, 0.2f, 0, 0});
}

// The marks: a white dot on each handle point (mapped into the zone), nothing elsewhere.
TEST(LightBase, FirstBaseMarksBothAnchorsOnlyWhenShown) {
    struct Case {
        int showPoint;
        Vector4 zone;
        std::vector<std::pair<int, int>> marked;  // pixels left of and below each mapped point
    };
    // _Anchor (0.25, 0.25), _Anchor1 (0.75, 0.5) on 32 x 32: points at (8, 8) and (24, 16); in
    // the zone (0.5, 0, 1, 1) at (20, 8) and (28, 16).
    const Case cases[] = {{1, {0, 0, 1, 1}, {{7, 7}, {8, 8}, {23, 15}, {24, 16}}},
                          {1, {0.5f, 0, 1, 1}, {{19, 7}, {20, 8}, {27, 15}, {28, 16}}},
                          {0, {0, 0, 1, 1}, {}}};
    // Layer and light are both black, so the composite is black too and each pixel with red above
    // 0 belongs to a mark.
    const Image black = Flat(32, 32, {0, 0, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE("show " + std::to_string(c.showPoint) + " zone x0 " + std::to_string(c.zone.x));
        auto e = MakeLoadedAs<Base0>("10_0_0");
        SetInt(*e, "_Mode", 1);
        SetInt(*e, "_ShowPoint", c.showPoint);
        SetVector(*e, "_Anchor", {0.25f, 0.25f, 0, 0});
        e->SetupVector4Value(F::S_Anchor1, F::P_Anchor1, {0.75f, 0.5f, 0, 0});
        e->SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, MakeTexture(black), "");
        e->SetupRVParams({0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, c.zone, false);
        const Image out = RenderRoot(*e, black);
        long lit = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) lit += out.at(x, y, 0) > 0;
        if (c.marked.empty()) {
            EXPECT_EQ(lit, 0);
        }
        for (auto [x, y] : c.marked) {
            EXPECT_EQ(out.at(x, y, 0), 255) << x << "," << y;
            EXPECT_EQ(out.at(x, y, 3), 255) << x << "," << y;
        }
        if (!c.marked.empty()) {
            // 3.5 pixels left of each point, between the dot and the ring: untouched.
            for (size_t i = 0; i < c.marked.size(); i += 2) {
                // The list holds two pixels for each point, and the second is the one whose corner
                // lies on the point. That is why the loop steps by two and reads the odd entry.
                const auto [x, y] = c.marked[i + 1];
                EXPECT_EQ(out.at(x - 4, y, 0), 0) << x - 4 << "," << y;
            }
            // Limits the lit area to under half of the frame, so a pass that painted everything
            // white would not slip through on the checks of single pixels.
            EXPECT_LT(lit, 32 * 32 / 2);
        }
    }
}


// Values a host layer gives arrive through the same setters before the render.
TEST(LightBase, HostValuesArriveConvertedAtRender) {
    auto first = MakeLoadedAs<Base0>("10_0_0");
    SetDouble(*first, "_Angle", 90);
    SetDouble(*first, "_Rotation", 90);
    RenderRoot(*first, PhotoFixture());
    // Read only after the render. Had the host's 90 reached the material unconverted, 90 would
    // stand here and not 0.
    EXPECT_NEAR(first->GetMatFloat(F::P_Angle), 0.0, 1e-6);
    EXPECT_NEAR(first->GetMatFloat(F::P_Rotation), 0.0, 1e-6);
    ExpectRotationZ(first->GetMatMatrix(F::P_TransformMatrix), 90);

    auto member = MakeMember();
    // OutputByMode hands this texture to its blend child, so the member needs a light before it is
    // rendered.
    member->light = MakeTexture(LightImage());
    SetDouble(*member, "_Angle", 90);
    SetDouble(*member, "_Rotation", 90);
    SetDouble(*member, "_Rotation1", 90);
    RenderRoot(*member, PhotoFixture());
    EXPECT_NEAR(member->GetMatFloat(F::P_Angle), 0.0, 1e-6);
    // The same host value ends differently in the two bases: the first converts _Rotation to 0,
    // while this one keeps 90 until a triggering method converts it.
    EXPECT_FLOAT_EQ(member->GetMatFloat(F::P_Rotation), 90.0f);
    EXPECT_FLOAT_EQ(member->GetMatFloat(F::P_Rotation1), static_cast<float>(-kPi / 2));
    // The axis of the render: angle 90 from the default centre, length 0.5.
    ExpectVector(member->GetMatVector(F::P_Anchor2), {1.0f, 0.5f, 0, 0});
}

// Every setter of SetupParams, in the order called.
class SetterOrder : public Base0 {
public:
    SetterOrder() : Base0("ETEffect_10_0_0_lightBase") {}
    std::vector<std::string> calls;
    // Each override notes the call and then forwards it, so the material is still filled and the
    // test can check the stored values as well as the order.
    void SetupUrlInputValue(const std::string& key, std::int32_t id, const TexturePtr& v,
                            const std::string& n) override {
        calls.push_back("texture " + key + " " + n);
        Base0::SetupUrlInputValue(key, id, v, n);
    }
    void SetupColorValue(const std::string& key, std::int32_t id, const orvik::Color& v) override {
        calls.push_back("color " + key);
        Base0::SetupColorValue(key, id, v);
    }
    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t v) override {
        calls.push_back("int " + key + " " + std::to_string(v));
        Base0::SetupIntegerValue(key, id, v);
    }
    void SetupVector4Value(const std::string& key, std::int32_t id, const Vector4& v) override {
        calls.push_back("vector " + key);
        Base0::SetupVector4Value(key, id, v);
    }
};

TEST(LightBase, SetupParamsGoesThroughTheSettersInOrder) {
    auto e = ET::ETEffect::New<SetterOrder>();
    ASSERT_TRUE(e->LoadEffectAsync("").GetResult());
    const auto layer = MakeTexture(PhotoFixture());
    const auto light = MakeTexture(LightImage());
    e->SetupParams(layer, light, {1, 0.5f, 0.25f, 1}, 2, 0, {0.3f, 0.4f, 0, 0}, {0.7f, 0.2f, 0, 0});
    // The list is not cleared after loading, so equality also requires that loading called none of
    // the four recorded setters. The texture entries end in a space because SetupParams passes an
    // empty name.
    const std::vector<std::string> want = {"texture _InputTex ", "texture _InputTex1 ", "color _GlowColors",
                                           "int _Mode 2",        "int _ShowPoint 0",    "vector _Anchor",
                                           "vector _Anchor1"};
    EXPECT_EQ(e->calls, want);
    // Compares the pointers: the material must hold the very textures that were passed in, with
    // layer and light not swapped.
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), layer);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex1), light);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 2);
    EXPECT_EQ(e->GetMatInteger(F::P_ShowPoint), 0);
    ExpectVector(e->GetMatVector(F::P_Anchor), {0.3f, 0.4f, 0, 0});
    ExpectVector(e->GetMatVector(F::P_Anchor1), {0.7f, 0.2f, 0, 0});
    const orvik::Color glow = e->GetMatColor(F::P_GlowColors);
    EXPECT_FLOAT_EQ(glow.g, 0.5f);
    EXPECT_FLOAT_EQ(glow.b, 0.25f);
}

// As the light sources use it: a child under "10_0_0", SetupParams, the parent's zone, pass 0.
TEST(LightBase, FirstBaseAsACompositingChild) {
    auto parent = MakeMember();
    // The child is created through the parent's cache and comes back as the general effect type.
    // The cast also proves that the key gives the first base's class.
    auto child = std::dynamic_pointer_cast<Base0>(parent->GetOrCreateCacheEffect("10_0_0"));
    ASSERT_TRUE(child);
    const Image layer = GradientFixture(), light = LightImage();
    const ref::RGBA glow{0.5, 1, 1, 1};
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        child->SetupParams(MakeTexture(layer), MakeTexture(light), {0.5f, 1, 1, 1}, mode, 0, {0.5f, 0.5f, 0, 0},
                           {0.8f, 0.5f, 0, 0});
        // A zone smaller than the frame is set on purpose. With the handles hidden it must not
        // affect the composite, which is still expected to cover the whole layer.
        child->SetupRVParams({0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0.1f, 0.1f, 0.9f, 0.9f}, false);
        auto out = MakeTarget(layer.w, layer.h);
        EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        // The shader's own defaults for the brightness and the opacity: 1.
        ExpectPixels(ReadBack(*out), [&](int x, int y) {
            return LightBaseComposite(mode, Px(layer, x, y), Px(light, x, y), glow, 1, 1);
        });
    }
    // After three composites through the child, the parent must not be left holding any temporary
    // texture.
    EXPECT_EQ(parent->HeldTemporaryCount(), 0u);
}

// ---- output by mode ----------------------------------------------------------------------------

constexpr int kS = 16;
const std::array<int, 4> kLayerColour = {51, 102, 153, 255};  // (0.2, 0.4, 0.6, 1)

// The light: black (opaque) on the left half, (0.8, 0.2, 0, ~0.5) on the right.
Image MemberLight() {
    return MakeImage(kS, kS, [](int x, int) -> std::array<int, 4> {
        return x < kS / 2 ? std::array<int, 4>{0, 0, 0, 255} : std::array<int, 4>{204, 51, 0, 128};
    });
}

// Everything a test needs after the render has finished. The two ids are compared as identities
// and never followed, because the struct does not own those textures. The member is kept alive so
// that its handle table and recorded pointers can still be read.
struct MemberRun {
    Image out;
    Image layerAfter;
    std::vector<orvik::gpu::RecordedDraw> draws;
    const orvik::gpu::Texture* layerId = nullptr;
    const orvik::gpu::Texture* outputId = nullptr;
    std::shared_ptr<Member> member;
};

MemberRun RunMember(int mode, double opacity, bool showUIDots, int showPoint, bool giveOnBlack = false,
                    Vector4 zone = {0, 0, 1, 1}) {
    MemberRun r;
    r.member = MakeMember();
    Member& e = *r.member;
    SetFrame(e, showUIDots, kS, kS);
    e.light = MakeTexture(MemberLight());
    e.glow = MakeTexture(Flat(kS, kS, {128, 128, 128, 255}));
    e.giveOnBlack = giveOnBlack;
    // The layer is made as a render target, so it could be drawn into. That gives weight to the
    // later checks that no draw targets it and that its pixels are unchanged.
    auto layer = TargetHolding(Flat(kS, kS, kLayerColour));
    SetTexture(e, "_InputTex", layer);
    SetInt(e, "_Mode", mode);
    SetInt(e, "_ShowPoint", showPoint);
    SetDouble(e, "_Opacity", opacity);
    e.SetupRVParams({0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, zone, false);
    auto out = MakeTarget(kS, kS);
    // The recorder starts once the textures are prepared, so that their own draws are not counted.
    // The list is copied out before the read-backs, which keeps those out of it too.
    orvik::gpu::DrawRecorder rec;
    RenderInto(e, out);
    r.draws = rec.Draws();
    r.out = ReadBack(*out);
    r.layerAfter = ReadBack(*layer);
    r.layerId = layer.get();
    r.outputId = out.get();
    return r;
}

// Counts by target identity and not by shader, so a write into the texture is found whichever
// effect made it.
size_t DrawsInto(const MemberRun& r, const orvik::gpu::Texture* t) {
    return static_cast<size_t>(
        std::count_if(r.draws.begin(), r.draws.end(), [t](const auto& d) { return d.target.id == t; }));
}
// Keeps the order in which the draws were made; the handle tests rely on it to tell the centre
// from the far end.
std::vector<orvik::gpu::RecordedDraw> DrawsOf(const MemberRun& r, const std::string& shader) {
    std::vector<orvik::gpu::RecordedDraw> v;
    for (const auto& d : r.draws)
        if (d.shader == shader) v.push_back(d);
    return v;
}

const ref::RGBA kLayer{0.2, 0.4, 0.6, 1};
// Has to match MemberLight pixel for pixel: 204 / 255 is 0.8 and 51 / 255 is 0.2, and the alpha is
// written as 128 / 255 because 0.5 would not be exact.
ref::RGBA LightAt(int x) { return x < kS / 2 ? ref::RGBA{0, 0, 0, 1} : ref::RGBA{0.8, 0.2, 0, 128 / 255.0}; }

TEST(LightBase, OnBlackModeBlendsOverPassZeroWithoutWritingTheLayer) {
    // Runs both ways of getting the target for pass 0, supplied by the member or taken inside
    // OutputByMode. The picture has to be the same in either case.
    for (bool given : {false, true}) {
        SCOPED_TRACE(given ? "temporary given" : "temporary taken");
        const MemberRun r = RunMember(0, 0.75, false, 0, given);
        // Pass 0 of the member's shader: the glow (0.5 x brightness 0.5 x opacity 0.75) screened over
        // the layer; then the light over it with normal blending with alpha at opacity 0.75.
        const ref::RGBA glowTint{1, 1, 1, 1};
        const ref::RGBA grey{128 / 255.0, 128 / 255.0, 128 / 255.0, 1};
        const ref::RGBA pass0 = LightBaseComposite(0, kLayer, grey, glowTint, 0.5, 0.75);
        ExpectPixels(r.out, [&](int x, int) {
            ref::PixelInputs in;
            in.top = LightAt(x);
            in.bottom = pass0;
            in.opacity = 0.75;
            return ref::NormalAlpha(in);
        });
        EXPECT_EQ(r.layerAfter, Flat(kS, kS, kLayerColour));
        // Checked besides the pixel comparison, since a draw that happened to write the same
        // colours would leave the image equal.
        EXPECT_EQ(DrawsInto(r, r.layerId), 0u);
        const auto pass = DrawsOf(r, "ETEffect_10_0_0_lightBase");
        ASSERT_EQ(pass.size(), 1u);
        EXPECT_EQ(pass[0].pass, 0);
        EXPECT_EQ(pass[0].Texture("_InputTex").id, r.layerId);
        if (given) {
            EXPECT_EQ(pass[0].target.id, r.member->onBlackSeen);
        }
        const auto blend = DrawsOf(r, "ETEffect_2_0_1_normal");
        ASSERT_EQ(blend.size(), 1u);
        // Ties the two steps together: what pass 0 drew into is exactly what the blend reads as
        // its bottom, so the picture on black is used and not the raw layer.
        EXPECT_EQ(blend[0].Texture("_InputTexBottom").id, pass[0].target.id);
        EXPECT_EQ(blend[0].target.id, r.outputId);
    }
}

TEST(LightBase, TransparentModeIsTheLightUnmultipliedAndLeavesTheLayerAlone) {
    const MemberRun r = RunMember(99, 0.75, false, 0);
    // The reference gets the light alone. The opacity of 0.75 set for this run is left out
    // deliberately, because mode 99 does not hand _Opacity to the unmultiply child.
    ExpectPixels(r.out, [&](int x, int) {
        ref::PixelInputs in;
        in.top = LightAt(x);
        return ref::UnMult(in);
    });
    // Black became transparent.
    EXPECT_EQ(r.out.at(0, 0, 3), 0);
    EXPECT_EQ(r.layerAfter, Flat(kS, kS, kLayerColour));
    EXPECT_EQ(DrawsInto(r, r.layerId), 0u);
    // A glow is set in this run as well, yet pass 0 must not be drawn: that step belongs to mode
    // 0.
    EXPECT_TRUE(DrawsOf(r, "ETEffect_10_0_0_lightBase").empty());
    for (const auto& d : r.draws)
        for (const auto& [name, tex] : d.textures) EXPECT_NE(tex.id, r.layerId) << d.shader << " " << name;
}

TEST(LightBase, BlendModesAddAndScreenTheLightOverTheLayer) {
    struct Case {
        int mode;
        const char* shader;
        ref::RGBA (*formula)(const ref::PixelInputs&);
    };
    const Case cases[] = {{20, "ETEffect_2_20_1_blendAdd", &ref::AddAlpha},
                          {22, "ETEffect_2_22_0_blendScreen", &ref::SeparableOf<22>}};
    for (const Case& c : cases)
        for (double opacity : {1.0, 0.5}) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " opacity " + std::to_string(opacity));
            // _ShowPoint is 1 here while the UI dots are off. The formula check and the last
            // expectation of the loop show that the parameter alone does not bring up the handles.
            const MemberRun r = RunMember(c.mode, opacity, false, 1);
            ExpectPixels(r.out, [&](int x, int) {
                ref::PixelInputs in;
                in.top = LightAt(x);
                in.bottom = kLayer;
                in.opacity = opacity;
                return c.formula(in);
            });
            const auto blend = DrawsOf(r, c.shader);
            ASSERT_EQ(blend.size(), 1u);
            // In these modes the blend reads the layer's own texture directly, with no copy in
            // between.
            EXPECT_EQ(blend[0].Texture("_InputTexBottom").id, r.layerId);
            EXPECT_FLOAT_EQ(blend[0].Float("_Opacity"), static_cast<float>(opacity));
            EXPECT_EQ(r.layerAfter, Flat(kS, kS, kLayerColour));
            EXPECT_TRUE(DrawsOf(r, "ETEffect_0_100_0_showPoints").empty());  // no UI dots asked for
        }
}

TEST(LightBase, HandlesAreDrawnOnlyWithUIDotsAndShowPoint) {
    struct Case {
        bool showUIDots;
        int showPoint;
        bool drawn;
    };
    const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {false, 0, false}};
    // Default axis: _Angle -45, _Length 0.5 from (0.5, 0.5): E = (0.5 - 0.35355, 0.5 + 0.35355);
    // in the zone (0.25, 0, 0.75, 1) C = (0.5, 0.5), E = (0.32322, 0.85355).
    const Vector4 zone{0.25f, 0, 0.75f, 1};
    // Worked for the far end: x is 0.5 - 0.35355339 = 0.14644661, halved by the zone's width and
    // shifted by 0.25, about 0.32322. The zone spans the full height, so y stays 0.85355339.
    const Vector4 wantC{0.5f, 0.5f, 0, 0}, wantE{0.25f + 0.5f * 0.14644661f, 0.85355339f, 0, 0};
    // The same render without handles, as the picture to compare with. Hidden handles must
    // reproduce it exactly; drawn ones must change it.
    const Image plain = RunMember(22, 1, false, 0, false, zone).out;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("UI dots ") + (c.showUIDots ? "on" : "off") + " show " + std::to_string(c.showPoint));
        const MemberRun r = RunMember(22, 1, c.showUIDots, c.showPoint, false, zone);
        const auto points = DrawsOf(r, "ETEffect_0_100_0_showPoints");
        if (!c.drawn) {
            EXPECT_TRUE(points.empty());
            EXPECT_EQ(r.out, plain);
            continue;
        }
        // One draw for each handle, the centre first and the far end second.
        ASSERT_EQ(points.size(), 2u);
        ExpectVector(points[0].Vector("_Anchor"), wantC);
        ExpectVector(points[1].Vector("_Anchor"), wantE);
        ASSERT_EQ(r.member->UIpointsDict->size(), 2u);
        ExpectVector(r.member->UIpointsDict->At("center"), wantC);
        ExpectVector(r.member->UIpointsDict->At("lightSource"), wantE);
        // The output was copied into the member's handle temporary, which the points start from.
        bool copied = false;
        // Looks for a plain copy with the output as its source and the member's temporary as its
        // target. It may stand anywhere in the list, so the check does not depend on how many
        // draws come before it.
        for (const auto& d : r.draws)
            copied |= d.isCopy() && d.source.id == r.outputId && d.target.id == r.member->handleCopySeen;
        EXPECT_TRUE(copied);
        EXPECT_NE(r.out, plain);
    }
}


TEST(LightBase, SizedHandlesGoThroughTheSizedShowPointsWithTheLayerSize) {
    auto member = MakeMember();
    Member& e = *member;
    // Turns the UI dots on. _ShowPoint is not set in this test, so the handles appear through its
    // default of 1 in the schema.
    SetFrame(e, true, kS, kS);
    e.light = MakeTexture(MemberLight());
    e.sizedHandles = true;
    SetTexture(e, "_InputTex", TargetHolding(Flat(kS, kS, kLayerColour)));
    SetInt(e, "_Mode", 22);
    auto out = MakeTarget(kS, kS);
    orvik::gpu::DrawRecorder rec;
    RenderInto(e, out);
    EXPECT_TRUE(rec.DrawsOf("ETEffect_0_100_0_showPoints").empty());
    const auto points = rec.DrawsOf("ETEffect_0_100_1_showPoints");
    ASSERT_EQ(points.size(), 2u);
    // The size passed on is that of the layer, 16 x 16 here.
    ExpectVector(points[0].Vector("_Size"), {0, 0, kS, kS});
    ExpectVector(points[0].Vector("_Anchor"), {0.5f, 0.5f, 0, 0});
    // No zone is set in this test, and the points are expected at their plain axis positions, as
    // with a zone covering the whole frame.
    ExpectVector(points[1].Vector("_Anchor"), {0.5f - 0.35355339f, 0.5f + 0.35355339f, 0, 0});
}

}  // namespace
}  // namespace light_base_test
