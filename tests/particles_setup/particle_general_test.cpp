// The keyframed keys applied before every simulation step: the random-hue start colour, gravity
// by strength and direction, the emitter offset in layer units, the random spreads, the shape
// record of each stepped frame, the time base of the keyframes, and a gravity that changes sign
// during the clip bending the particles' paths at that time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "particles/ZRParticleNames.h"
#include "tests/particles_setup/SetupFixture.h"

namespace particle_general_test {
namespace {

using namespace setup_test;
using N = ZRParticleNames;
using orvik::Color;
using orvik::Vector3;
using orvik::testing_support::Await;
namespace ps = orvik::particles;

constexpr float kEps = 1e-4f;

class ParticleGeneralTest : public ::testing::Test {
protected:
    void TearDown() override { Await(ZRParticleImageARCLoader::Release()); }
};

// Reference hue (0..1) of a colour: the standard hexcone formula.
float HueOf(const Color& c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    if (d == 0.0f) return 0.0f;
    float h = 0.0f;
    if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
    return h < 0.0f ? h + 1.0f : h;
}

void ExpectColor(const Color& c, float r, float g, float b) {
    EXPECT_NEAR(c.r, r, kEps);
    EXPECT_NEAR(c.g, g, kEps);
    EXPECT_NEAR(c.b, b, kEps);
}

// A spread of several turns: the hue counts by its whole turns off. Hue 0.9 spread by +-7 turns
// (colorRandom 14) starts at 0.9 - 7 = -6.1, that is hue 0.9 again; it had fallen through to the
// last sector (a wrong colour), and a spread that is not finite converted an infinite or NaN hue
// to an integer.
TEST(ParticleRandomHue, SpreadOfSeveralTurnsOrNotFiniteKeepsAHue) {
    const auto g = Wrapper::RandomHue(Color(0.5f, 0.25f, 0.4f, 1), 14.0f, 0.8f, 0.5f);
    ASSERT_EQ(g.colorKeys().size(), 7u);
    EXPECT_NEAR(HueOf(g.colorKeys()[0].color), 0.9f, 1e-3f);
    EXPECT_NEAR(HueOf(g.colorKeys()[6].color), 0.9f, 1e-3f);
    for (const float spread : {std::numeric_limits<float>::infinity(), -1e30f, std::nanf("")}) {
        const auto h = Wrapper::RandomHue(Color(0.5f, 0.25f, 0.4f, 1), spread, 0.8f, 0.5f);
        EXPECT_EQ(h.colorKeys().size(), 7u) << spread;
    }
}

TEST(ParticleRandomHue, HueSpreadsAroundTheColourAndWrapsSaturationAndValueRise) {
    // (0.5, 0.25, 0.4) is hue 0.9, saturation 0.5, value 0.5.
    const auto g = Wrapper::RandomHue(Color(0.5f, 0.25f, 0.4f, 1), 0.4f, 0.8f, 0.5f);
    const float times[] = {0.0f, 0.16666f, 0.33333f, 0.5f, 0.66666f, 0.83333f, 1.0f};
    const float hues[] = {0.7f, 0.76667f, 0.83333f, 0.9f, 0.96667f, 0.03333f, 0.1f};
    const float rises[] = {0.0f, 0.4f * 0.1666f, 0.4f * 0.3333f, 0.2f, 0.4f * 0.6666f, 0.4f * 0.8333f, 0.4f};
    ASSERT_EQ(g.colorKeys().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const auto& k = g.colorKeys()[i];
        EXPECT_NEAR(k.time, times[i], 1e-6f) << i;
        EXPECT_NEAR(HueOf(k.color), hues[i], kEps) << i;
        const float mx = std::max({k.color.r, k.color.g, k.color.b});
        const float mn = std::min({k.color.r, k.color.g, k.color.b});
        EXPECT_NEAR(mx, 0.5f + rises[i], kEps) << i;             // value
        EXPECT_NEAR((mx - mn) / mx, 0.5f + rises[i], kEps) << i;  // saturation
    }
    // By hand: hue 0.7, S = V = 0.5 is (0.3, 0.25, 0.5); hue 0.1, S = V = 0.9 is (0.9, 0.576, 0.09).
    ExpectColor(g.colorKeys()[0].color, 0.3f, 0.25f, 0.5f);
    ExpectColor(g.colorKeys()[6].color, 0.9f, 0.576f, 0.09f);
    // Alpha spreads over +-0.5 x 0.8, the upper end limited to 1.
    ASSERT_EQ(g.alphaKeys().size(), 2u);
    EXPECT_NEAR(g.alphaKeys()[0].alpha, 0.4f, 1e-6f);
    EXPECT_EQ(g.alphaKeys()[0].time, 0.0f);
    EXPECT_EQ(g.alphaKeys()[1].alpha, 1.0f);
    EXPECT_EQ(g.alphaKeys()[1].time, 1.0f);
    EXPECT_EQ(g.mode(), ps::GradientMode::Blend);
}

TEST(ParticleRandomHue, NoRandomnessGivesTheColourItselfAndBrightColoursAreNotClamped) {
    const auto same = Wrapper::RandomHue(Color(0.5f, 0.25f, 0.4f, 1), 0.0f, 0.6f, 0.0f);
    for (const auto& k : same.colorKeys()) ExpectColor(k.color, 0.5f, 0.25f, 0.4f);
    EXPECT_NEAR(same.alphaKeys()[0].alpha, 0.6f, 1e-6f);
    EXPECT_NEAR(same.alphaKeys()[1].alpha, 0.6f, 1e-6f);
    // White with a spread of 1: the last key is hue 0.5 at saturation 1 and value 2: (0, 2, 2).
    const auto bright = Wrapper::RandomHue(Color(1, 1, 1, 1), 1.0f, 1.0f, 0.0f);
    ExpectColor(bright.colorKeys()[6].color, 0.0f, 2.0f, 2.0f);
    ExpectColor(bright.colorKeys()[0].color, 1.0f, 1.0f, 1.0f);  // saturation 0: grey at value 1
    // A full spread around hue 0.9 ends at hue 1.4, wrapped to 0.4 (saturation and value 1.5).
    const auto wide = Wrapper::RandomHue(Color(0.5f, 0.25f, 0.4f, 1), 1.0f, 1.0f, 0.0f);
    EXPECT_NEAR(HueOf(wide.colorKeys()[6].color), 0.4f, kEps);
    ExpectColor(wide.colorKeys()[6].color, -0.75f, 1.5f, 0.15f);
}

// ---- one step's settings ---------------------------------------------------------------------

TEST_F(ParticleGeneralTest, GravityPointsAlongItsDirectionInTheXYPlane) {
    struct Case {
        std::vector<Param> keys;
        float x, y;
    };
    const Case cases[] = {
        {{Float(N::PARTICLE_FORCE_GRAVITY, 1), Float(N::PARTICLE_FORCE_DIRECTION, 270)}, 0.0f, -0.032f},
        {{Float(N::PARTICLE_FORCE_GRAVITY, 1)}, 0.032f, 0.0f},
        {{Float(N::PARTICLE_FORCE_GRAVITY, 2), Float(N::PARTICLE_FORCE_DIRECTION, 90)}, 0.0f, 0.064f},
        {{Float(N::PARTICLE_FORCE_GRAVITY, -1), Float(N::PARTICLE_FORCE_DIRECTION, 180)}, 0.032f, 0.0f},
    };
    for (const auto& c : cases) {
        auto w = MakeWrapper({});
        w->SetupGeneralParameters(GeneralSetOf(c.keys), 0.0f);
        EXPECT_EQ(w->particleForceField->directionX.mode, ps::MinMaxCurveMode::Constant);
        EXPECT_NEAR(w->particleForceField->directionX.constant, c.x, 1e-6f);
        EXPECT_NEAR(w->particleForceField->directionY.constant, c.y, 1e-6f);
    }
    // Without a gravity key the direction alone changes nothing.
    auto w = MakeWrapper({});
    w->SetupGeneralParameters(GeneralSetOf({Float(N::PARTICLE_FORCE_DIRECTION, 90)}), 0.0f);
    EXPECT_EQ(w->particleForceField->directionY, ps::MinMaxCurve(0.0f));
}

TEST_F(ParticleGeneralTest, ShapePositionIsInLayerUnitsWithDepthReversedAndRecordedPerFrame) {
    auto w = MakeWrapper({});
    ZRParticleInfo info = Info({});
    info.curLocalToWorldMatrix = orvik::Matrix4x4::Scale(Vector3(2, 2, 2));
    w->ReloadParticleInfo(info);
    ASSERT_EQ(w->defaultParticleScale, 5.0f);
    // 0.1 s at 30 fps is frame 3.
    w->SetupGeneralParameters(GeneralSetOf({Vec3(N::PARTICLE_SHAPE_POSITION, 100, 0, 50),
                                            Vec3(N::PARTICLE_SHAPE_ROTATION, 10, 20, 30),
                                            Float(N::PARTICLE_SHAPE_ANGLE, 40), Float(N::PARTICLE_SHAPE_RADIUS, 2)}),
                              0.1f);
    EXPECT_NEAR(w->shapeModule->position.x, 10.0f, 1e-5f);
    EXPECT_NEAR(w->shapeModule->position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(w->shapeModule->position.z, -5.0f, 1e-5f);
    ASSERT_EQ(w->shapeTrans.count(3), 1u);
    const auto& r = w->shapeTrans.at(3);
    EXPECT_NEAR(r.position.z, -5.0f, 1e-5f);
    EXPECT_EQ(r.rotation, Vector3(10, 20, 30));
    EXPECT_EQ(r.angle, 40.0f);
    EXPECT_EQ(r.radius, 2.0f);
    EXPECT_EQ(r.thickness, 1.0f);
    EXPECT_EQ(r.scale, Vector3(1, 1, 1));

    // A later step of the same frame without shape keys replaces the record with the defaults,
    // while the module keeps its last position.
    w->SetupGeneralParameters(GeneralSetOf({}), 0.1f);
    const auto& d = w->shapeTrans.at(3);
    EXPECT_EQ(d.position, Vector3(0, 0, 0));
    EXPECT_EQ(d.angle, 0.0f);
    EXPECT_EQ(d.radius, 1.0f);
    EXPECT_NEAR(w->shapeModule->position.x, 10.0f, 1e-5f);
}

TEST_F(ParticleGeneralTest, RandomSpreadsAreClampedAndSpeedsConverted) {
    struct Case {
        float random;
        float yMin, yMax;
    };
    const Case cases[] = {{0.25f, 50.0f, 150.0f}, {3.0f, -100.0f, 300.0f}, {-1.0f, 100.0f, 100.0f}};
    for (const auto& c : cases) {
        auto w = MakeWrapper({});
        w->SetupGeneralParameters(GeneralSetOf({Vec3(N::PARTICLE_VELOCITY_LINEAR, 0, 100, 0),
                                                Float(N::PARTICLE_VELOCITY_LINEAR_RANDOM, c.random)}),
                                  0.0f);
        const auto& v = *w->velocityOverLifetimeModule;
        EXPECT_EQ(v.y.mode, ps::MinMaxCurveMode::TwoConstants);
        EXPECT_NEAR(v.y.constantMin, c.yMin, 1e-4f) << c.random;
        EXPECT_NEAR(v.y.constantMax, c.yMax, 1e-4f) << c.random;
        EXPECT_EQ(v.x.constantMin, 0.0f);
        EXPECT_EQ(v.x.constantMax, 0.0f);
    }
    auto w = MakeWrapper({});
    w->SetupGeneralParameters(GeneralSetOf({Vec3(N::PARTICLE_SELFROT_SPEED, 0, 0, 90),
                                            Vec3(N::PARTICLE_VELOCITY_LINEAR, 1, 2, 3), Float(N::PARTICLE_VELOCITY_DAMPEN, 0.5f),
                                            Float(N::PARTICLE_NOISE_STRENGTH, 2), Int(N::PARTICLE_MAX_COUNT, 12)}),
                              0.0f);
    EXPECT_TRUE(w->rotationOverLifetimeModule->separateAxes);
    EXPECT_NEAR(w->rotationOverLifetimeModule->z.constant, 1.5707963f, 1e-5f);
    EXPECT_EQ(w->velocityOverLifetimeModule->z, ps::MinMaxCurve(3.0f));
    EXPECT_TRUE(w->limitVelocityOverLifetimeModule->enabled);
    EXPECT_EQ(w->limitVelocityOverLifetimeModule->dampen, 0.5f);
    EXPECT_EQ(w->noiseModule->strength, ps::MinMaxCurve(2.0f));
    EXPECT_EQ(w->mainModule->maxParticles, 12);
}

TEST_F(ParticleGeneralTest, StartColourIsARandomPointOfTheHueGradient) {
    auto w = MakeWrapper({});
    w->SetupGeneralParameters(GeneralSetOf({ColorParam(N::PARTICLE_COLOR_START, 1, 0, 0, 1),
                                            Float(N::PARTICLE_OPACITY_START, 0.5f)}),
                              0.0f);
    const auto& c = w->mainModule->startColor;
    ASSERT_EQ(c.mode, ps::MinMaxGradientMode::RandomColor);
    ASSERT_EQ(c.gradient.colorKeys().size(), 7u);
    for (const auto& k : c.gradient.colorKeys()) ExpectColor(k.color, 1, 0, 0);
    for (const auto& k : c.gradient.alphaKeys()) EXPECT_NEAR(k.alpha, 0.5f, 1e-6f);
    // Without an opacity key the particles start transparent.
    w->SetupGeneralParameters(GeneralSetOf({ColorParam(N::PARTICLE_COLOR_START, 1, 0, 0, 1)}), 0.0f);
    for (const auto& k : w->mainModule->startColor.gradient.alphaKeys()) EXPECT_EQ(k.alpha, 0.0f);
}

TEST_F(ParticleGeneralTest, KeyframesAreReadOnTheLayerTimeAxisExceptTheEmissionKind) {
    // Straight from 0 at 0 s to 1 at 1 s.
    const std::string ramp = "[" + HostKey(0, 0, -0.25f, -0.25f, 0.25f, 0.25f) + "," +
                             HostKey(1, 1, 0.75f, 0.75f, 1.25f, 1.25f) + "]";
    auto w = MakeWrapper({});
    w->curParticleInfo.realStart = -0.5f;
    const auto set = GeneralSetOf({{"PARTICLE_SHAPE_RADIUS", ZRValueType::Float, "0", ramp}});
    const auto [found, atLayerTime] = w->GetGeneralValue<float>(set, "PARTICLE_SHAPE_RADIUS", 0.75f);
    EXPECT_TRUE(found);
    EXPECT_NEAR(atLayerTime, 0.25f, 1e-4f);
    float own = -1.0f;
    EXPECT_TRUE(w->GetGeneralValueRef<float>(set, "PARTICLE_SHAPE_RADIUS", 0.75f, own));
    EXPECT_NEAR(own, 0.75f, 1e-4f);
    // Absent keys: the type's default, or the caller's value kept.
    const auto [absent, colour] = w->GetGeneralValue<Color>(set, "PARTICLE_COLOR_START", 0.0f);
    EXPECT_FALSE(absent);
    EXPECT_EQ(colour, Color(0, 0, 0, 1));
    std::int32_t kind = -1;
    EXPECT_FALSE(w->GetGeneralValueRef<std::int32_t>(set, "PARTICLE_EMIT_TYPE", 0.0f, kind));
    EXPECT_EQ(kind, -1);
    // A value of another type fails.
    EXPECT_ANY_THROW((void)w->GetGeneralValue<std::int32_t>(set, "PARTICLE_SHAPE_RADIUS", 0.0f));
}

TEST_F(ParticleGeneralTest, AGravityChangingSignBendsThePathsAtThatTime) {
    // Gravity 100 upwards until 1.01 s of the layer's time, then downwards from 1.03 s.
    const std::string flip = "[" + FlatKey(0, 100) + "," + FlatKey(1.01f, 100) + "," + FlatKey(1.03f, -100) + "," +
                             FlatKey(5, -100) + "]";
    const std::vector<Param> base = {Int(N::PARTICLE_EMIT_TYPE, 0), Constant(N::PARTICLE_EMIT_RATE, 20),
                                     Float(N::PARTICLE_FORCE_DIRECTION, 90)};
    struct Case {
        float realStart;
        int lastSameFrame;  // last frame whose steps all read +100
        int bentFrame;      // a frame well after the change
    };
    const Case cases[] = {{0.0f, 30, 40}, {-0.5f, 45, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realStart);
        auto steady = MakeWrapper(Join(base, {Float(N::PARTICLE_FORCE_GRAVITY, 100)}));
        auto flipping = MakeWrapper(Join(base, {{std::string(N::PARTICLE_FORCE_GRAVITY), ZRValueType::Float, "100", flip}}));
        steady->curParticleInfo.realStart = c.realStart;
        flipping->curParticleInfo.realStart = c.realStart;
        for (int frame : {c.lastSameFrame - 10, c.lastSameFrame}) {
            const float t = static_cast<float>(frame) / 30.0f;
            EXPECT_LT(MaxVertexDistance(Copy(*steady->Goto(t)), Copy(*flipping->Goto(t))), 1e-3f) << frame;
        }
        const float t = static_cast<float>(c.bentFrame) / 30.0f;
        const MeshCopy up = Copy(*steady->Goto(t));
        const MeshCopy bent = Copy(*flipping->Goto(t));
        ASSERT_EQ(up.vertices.size(), bent.vertices.size());
        EXPECT_GT(MaxVertexDistance(up, bent), 0.05f);
        // The bent paths end lower: no particle's quad is above its steady twin.
        for (std::size_t i = 0; i < up.vertices.size(); ++i) EXPECT_LE(bent.vertices[i].y, up.vertices[i].y) << i;
    }
}

}  // namespace
}  // namespace particle_general_test
