// The flying bricks shared by 8_3_0 and 8_5_0: the cycle angle, scale and swing against hand
// computations of the timing, the brick mesh, and for both keys the assembled end state (model
// matrices against origins computed by hand, the picture against the input), the camera, the
// draws' own "_Position", the mesh rebuild on a changed grid, the empty start and "_Speed" 0.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat8_mesh/8_3_BrokenBrick/ETEffect_8_3_0_BrokenBrick.h"
#include "effects/library/cat8_mesh/8_5_RadialLaser/ETEffect_8_5_0_RadialLaser.h"
#include "effects/library/cat8_mesh/testing/FlyingBricksTestSupport.h"
#include "platform/runtime/Random.h"

namespace flying_bricks_test {
namespace {

using namespace flyingbrickstest;
using Bricks = ET::ETFlyingBricksEffect;
using F = ET::ETShaderFactory;
constexpr double kPi = 3.14159265358979323846;

// ---- timing -------------------------------------------------------------------------------------

struct AngleCase {
    const char* name;
    double speed;
    int style;
    double interval, phase, seconds;
    double A;  // by hand from the timing steps
};

class CycleAngle : public ::testing::TestWithParam<AngleCase> {};
TEST_P(CycleAngle, MatchesTheHandComputation) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(Bricks::CycleAngle(c.speed, c.style, c.interval, c.phase, c.seconds), c.A, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(
    FlyingBricks, CycleAngle,
    ::testing::Values(
        // Once (style 0): rises over the first second and stays assembled.
        AngleCase{"OnceStart", 1, 0, 0, 0, 0.0, 0.0}, AngleCase{"OnceHalf", 1, 0, 0, 0, 0.5, kPi / 4},
        AngleCase{"OnceEnd", 1, 0, 0, 0, 1.0, kPi / 2}, AngleCase{"OnceLater", 1, 0, 0, 0, 7.25, kPi / 2},
        // Twice as fast: the end after half a second.
        AngleCase{"OnceFast", 2, 0, 0, 0, 0.25, kPi / 4}, AngleCase{"OnceFastEnd", 2, 0, 0, 0, 0.6, kPi / 2},
        // Back and forth (style 1): assembles during [0, T], scatters during [T, 2T], again.
        AngleCase{"CycleQuarter", 1, 1, 0, 0, 0.25, kPi / 8}, AngleCase{"CycleScatter", 1, 1, 0, 0, 1.5, kPi / 4},
        AngleCase{"CycleScattered", 1, 1, 0, 0, 2.0, 0.0}, AngleCase{"CycleAgain", 1, 1, 0, 0, 2.5, kPi / 4},
        // Phase 0.5 shifts by one fly-in: assembled at 0, scattering during the first second.
        AngleCase{"PhaseStart", 1, 1, 0, 0.5, 0.0, kPi / 2}, AngleCase{"PhaseHalf", 1, 1, 0, 0.5, 0.5, kPi / 4},
        AngleCase{"PhaseScattered", 1, 1, 0, 0.5, 1.0, 0.0},
        // Once with phase 0.5: t' = 1 + 0.25, m = 1.25, A = pi/2 (1 - 0.25).
        AngleCase{"PhaseOnce", 1, 0, 0, 0.5, 0.25, 3 * kPi / 8},
        // Interval 1 at speed 2 (T = 0.5): fly-in, a hold of T, scatter, a hold of T.
        AngleCase{"IntervalIn", 2, 1, 1, 0, 0.25, kPi / 4}, AngleCase{"IntervalHold", 2, 1, 1, 0, 0.75, kPi / 2},
        AngleCase{"IntervalOut", 2, 1, 1, 0, 1.25, kPi / 4}, AngleCase{"IntervalHoldOut", 2, 1, 1, 0, 1.75, 0.0},
        // Speed 0: no motion, the end state (every brick in place), whatever the style and time.
        AngleCase{"StillOnce", 0, 0, 0, 0, 0.0, kPi / 2}, AngleCase{"StillCycle", 0, 1, 0.5, 0.3, 3.0, kPi / 2}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

TEST(FlyingBricksMotion, ScaleAndSwingFollowTheAngle) {
    // End of the fly-in: (1 - cos pi) x factor; the swing g = amplitude x exp(-pi/2 x rigidity).
    const auto end = Bricks::MotionAt(kPi / 2, 0.5005, 1.0, 3.0);
    EXPECT_FLOAT_EQ(end.s, 1.001f);
    EXPECT_NEAR(end.g, std::exp(-kPi / 2 * 3.0), 1e-7);
    EXPECT_FLOAT_EQ(Bricks::MotionAt(kPi / 2, 0.5, 1.0, 3.0).s, 1.0f);
    // Start: size 0, the full amplitude.
    const auto start = Bricks::MotionAt(0.0, 0.5005, 2.5, 3.0);
    EXPECT_EQ(start.s, 0.0f);
    EXPECT_FLOAT_EQ(start.g, 2.5f);
    // Half way: 1 - cos(pi/2) = 1.
    const auto half = Bricks::MotionAt(kPi / 4, 0.5, 2.0, 1.0);
    EXPECT_NEAR(half.s, 0.5f, 1e-7);
    EXPECT_NEAR(half.g, 2.0 * std::exp(-kPi / 4), 1e-6);
}

TEST(FlyingBricksMesh, BuildMakesTheTwoTriangleQuadOfItsCorners) {
    const auto mesh = Bricks::Build({{-2, -3}, {2, -3}, {-2, 3}, {2, 3}}, 2, 2);
    ASSERT_EQ(mesh->vertices().size(), 4u);
    const std::vector<orvik::Vector3> v = {{-2, -3, 0}, {2, -3, 0}, {-2, 3, 0}, {2, 3, 0}};
    const std::vector<orvik::Vector2> uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh->vertices()[k].x, v[k].x);
        EXPECT_EQ(mesh->vertices()[k].y, v[k].y);
        EXPECT_EQ(mesh->vertices()[k].z, 0.0f);
        EXPECT_EQ(mesh->uv()[k].x, uv[k].x);
        EXPECT_EQ(mesh->uv()[k].y, uv[k].y);
    }
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<std::uint32_t>{1, 2, 0, 1, 3, 2}));
    EXPECT_THROW(Bricks::Build({{0, 0}, {1, 0}, {0, 1}}, 2, 2), std::invalid_argument);
}

// ---- both keys ----------------------------------------------------------------------------------

struct KeyCase {
    const char* key;
    const char* shader;
    float endScale;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.key; }

class BothKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    // "_Style" 1: a parameter of 8_3_0 (written again before each render); 8_5_0 has none, so
    // it is set on its material directly.
    void CycleStyle(Bricks& e) {
        if (std::string(GetParam().key) == "8_3_0")
            SetInt(e, "_Style", 1);
        else
            e.SetupIntegerValue("_Style", F::P_Style, 1);
    }
    std::shared_ptr<Bricks> Make(int rows, int cols) {
        auto e = MakeLoadedAs<Bricks>(GetParam().key);
        SetInt(*e, "_Row", rows);
        SetInt(*e, "_Col", cols);
        return e;
    }
};

// 4 rows, 5 columns on 40 x 24 at the end of the fly-in (frame 45 at 30 fps: 1.5 s, speed 1).
TEST_P(BothKeys, AtTheEndEveryBrickSitsOnItsPlaceAtFullScale) {
    auto e = Make(4, 5);
    AtFrame(*e, 30, 45);
    const Image input = MakeImage(40, 24, [](int x, int y) -> std::array<int, 4> { return {x * 6, y * 10, 90, 255}; });
    const Rendered r = RenderRecorded(*e, GetParam().shader, input);
    ASSERT_EQ(r.draws.size(), 20u);
    // The camera: the front view T(0, 0, -D), D = 12 / tan(23 deg), and P(46, 40/24, 0.001, 10000).
    const double D = 12.0 / std::tan(23.0 * kPi / 180.0);
    const double cot = 1.0 / std::tan(23.0 * kPi / 180.0);
    size_t k = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j, ++k) {
            SCOPED_TRACE("brick " + std::to_string(i) + "," + std::to_string(j));
            const auto& d = r.draws[k];
            // Row first, the draw's own value.
            EXPECT_EQ(d.Vector("_Position").x, float(i));
            EXPECT_EQ(d.Vector("_Position").y, float(j));
            // The origin ((j + 0.5)/5 - 0.5) x 40, ((i + 0.5)/4 - 0.5) x 24: x = 8j - 16, y = 6i - 9.
            EXPECT_NEAR(d.model(0, 3), 8.0 * j - 16.0, 1e-4);
            EXPECT_NEAR(d.model(1, 3), 6.0 * i - 9.0, 1e-4);
            EXPECT_GE(d.model(2, 3), 0.001f);
            EXPECT_LT(d.model(2, 3), 0.01f);
            EXPECT_FLOAT_EQ(d.model(0, 0), GetParam().endScale);
            EXPECT_FLOAT_EQ(d.model(1, 1), GetParam().endScale);
            EXPECT_FLOAT_EQ(d.model(2, 2), 1.0f);
            EXPECT_EQ(d.model(0, 1), 0.0f);
            EXPECT_NEAR(d.view(2, 3), -D, 1e-3);
            EXPECT_EQ(d.view(0, 0), 1.0f);
            EXPECT_NEAR(d.projection(0, 0), cot / (40.0 / 24.0), 1e-5);
            EXPECT_NEAR(d.projection(1, 1), cot, 1e-5);
            EXPECT_EQ(d.projection(3, 2), -1.0f);
            EXPECT_EQ(d.mesh, r.draws[0].mesh);
        }
    // The mesh: one brick of 8 x 6 pixels centred at the origin.
    const auto& verts = r.draws[0].mesh->vertices();
    ASSERT_EQ(verts.size(), 4u);
    EXPECT_FLOAT_EQ(verts[0].x, -4.0f);
    EXPECT_FLOAT_EQ(verts[0].y, -3.0f);
    EXPECT_FLOAT_EQ(verts[3].x, 4.0f);
    EXPECT_FLOAT_EQ(verts[3].y, 3.0f);
    // The records of the render: origin and destination agree at the end.
    ASSERT_EQ(e->MeshPositions().size(), 20u);
    for (const auto& p : e->MeshPositions()) {
        EXPECT_NEAR(p.destinationPosition.x, p.originPosition.x, 1e-4);
        EXPECT_NEAR(p.destinationPosition.y, p.originPosition.y, 1e-4);
        EXPECT_EQ(p.destinationPosition.z, p.originPosition.z);
    }
    // The assembled bricks reproduce the input (each brick shows its own cell).
    EXPECT_LE(MaxDifference(r.picture, input), 2);
}

TEST_P(BothKeys, AssembledPictureReproducesBothFixtures) {
    for (const Image& input : {GradientFixture(), MakeImage(24, 32, [](int x, int y) -> std::array<int, 4> {
                                   return {(x * 37 + y * 11) % 256, (x * y * 3) % 256, 200 - y * 5, 255};
                               })}) {
        auto e = Make(8, 6);
        AtFrame(*e, 30, 30);
        EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 2);
    }
}

TEST_P(BothKeys, AtTheStartTheBricksHaveNoSizeAndThePictureIsEmpty) {
    auto e = Make(4, 4);
    AtFrame(*e, 30, 0);
    const Rendered r = RenderRecorded(*e, GetParam().shader, GradientFixture());
    ASSERT_EQ(r.draws.size(), 16u);
    for (const auto& d : r.draws) EXPECT_EQ(d.model(0, 0), 0.0f);
    EXPECT_EQ(r.picture, Flat(16, 16, {0, 0, 0, 0}));
}

TEST_P(BothKeys, MidFlightTheBricksAreHalfSizeAwayFromTheirPlaces) {
    // 0.5 s at speed 1: A = pi/4, s = factor, g = exp(-3 pi/4).
    auto e = Make(4, 4);
    AtFrame(*e, 30, 15);
    const Image input = GradientFixture();
    const Rendered r = RenderRecorded(*e, GetParam().shader, input);
    ASSERT_EQ(r.draws.size(), 16u);
    for (const auto& d : r.draws) EXPECT_NEAR(d.model(0, 0), GetParam().endScale / 2.0, 1e-6);
    EXPECT_GT(MaxDifference(r.picture, input), 20);
    EXPECT_FALSE(r.picture == Flat(16, 16, {0, 0, 0, 0}));
    // At most 16 quarter-size bricks: at most a quarter of the pixels are covered (plus edges).
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) covered += r.picture.at(x, y, 3) != 0;
    EXPECT_GT(covered, 0);
    EXPECT_LE(covered, 16 * 16 / 4 + 32);
}

TEST_P(BothKeys, SpeedZeroShowsTheAssembledPicture) {
    for (int frame : {0, 7, 100}) {
        auto e = Make(4, 4);
        SetDouble(*e, "_Speed", 0.0);
        AtFrame(*e, 30, frame);
        const Image input = GradientFixture();
        const Rendered r = RenderRecorded(*e, GetParam().shader, input);
        ASSERT_EQ(r.draws.size(), 16u);
        for (const auto& d : r.draws) EXPECT_FLOAT_EQ(d.model(0, 0), GetParam().endScale);
        EXPECT_LE(MaxDifference(r.picture, input), 2) << "frame " << frame;
    }
}

TEST_P(BothKeys, AChangedGridRebuildsTheMeshAndTheSameValueDoesNot) {
    auto e = Make(50, 50);
    AtFrame(*e, 30, 30);
    const Image input = MakeImage(60, 60, [](int x, int y) -> std::array<int, 4> { return {x * 4, y * 4, 0, 255}; });
    RenderRoot(*e, input);
    ASSERT_NE(e->BrickMesh(), nullptr);
    EXPECT_FALSE(e->NeedInitMesh());
    // Bricks of 60/50 = 1.2 pixels: half height 0.6.
    EXPECT_FLOAT_EQ(e->BrickMesh()->vertices()[3].y, 0.6f);

    e->SetupIntegerValue("_Row", F::P_Row, 50);
    EXPECT_FALSE(e->NeedInitMesh());
    EXPECT_NE(e->BrickMesh(), nullptr);
    e->SetupIntegerValue("_Row", F::P_Row, 60);
    EXPECT_TRUE(e->NeedInitMesh());
    EXPECT_EQ(e->BrickMesh(), nullptr);

    SetInt(*e, "_Row", 60);
    {
        orvik::gpu::DrawRecorder recorder;
        RenderRoot(*e, input);
        EXPECT_EQ(recorder.MeshDrawsOf(GetParam().shader).size(), 60u * 50u);
    }
    ASSERT_NE(e->BrickMesh(), nullptr);
    EXPECT_FLOAT_EQ(e->BrickMesh()->vertices()[3].y, 0.5f);  // 60/60 x 0.5
    EXPECT_FLOAT_EQ(e->BrickMesh()->vertices()[3].x, 0.6f);  // columns unchanged
    // The same value again (as the host writes it before each render) keeps the mesh.
    const auto* before = e->BrickMesh();
    e->SetupIntegerValue("_Row", F::P_Row, 60);
    e->SetupIntegerValue("_Col", F::P_Col, 50);
    EXPECT_EQ(e->BrickMesh(), before);
    EXPECT_FALSE(e->NeedInitMesh());
    e->SetupIntegerValue("_Col", F::P_Col, 49);
    EXPECT_TRUE(e->NeedInitMesh());
    // A new output size rebuilds it too, and DoClear releases it.
    RenderRoot(*e, input, 30, 30);
    ASSERT_NE(e->BrickMesh(), nullptr);
    EXPECT_FLOAT_EQ(e->BrickMesh()->vertices()[3].y, 0.25f);
    e->DoClear();
    EXPECT_EQ(e->BrickMesh(), nullptr);
    EXPECT_TRUE(e->NeedInitMesh());
    // Rendered again, then released: the mesh goes with the effect.
    RenderRoot(*e, input);
    ASSERT_NE(e->BrickMesh(), nullptr);
    e->DoRelease();
    EXPECT_EQ(e->BrickMesh(), nullptr);
}

// One depth in [0.001, 0.01) per brick, in drawing order, from the sequence seeded by the frame
// index: a frame gets the same depths whatever was rendered before it.
TEST_P(BothKeys, DepthsAreTheDrawsOfTheFramesOwnSequence) {
    auto e = Make(3, 4);
    const auto expectFrame = [&](std::int64_t frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        AtFrame(*e, 30, frame);
        const Rendered r = RenderRecorded(*e, GetParam().shader, GradientFixture());
        ASSERT_EQ(r.draws.size(), 12u);
        orvik::Random reference(static_cast<std::int32_t>(frame));
        for (size_t k = 0; k < r.draws.size(); ++k) {
            const float z = reference.Range(0.001f, 0.01f);
            EXPECT_EQ(r.draws[k].model(2, 3), z) << "brick " << k;
            EXPECT_EQ(e->MeshPositions()[k].originPosition.z, z);
        }
    };
    expectFrame(30);
    // Draws taken from the process-wide sequence in between change nothing.
    for (int i = 0; i < 7; ++i) orvik::Random::GlobalRange(0.0f, 1.0f);
    expectFrame(12);
    expectFrame(30);
}

TEST_P(BothKeys, GridCountsAreHeldToOneToOneHundred) {
    auto e = Make(1000000, -5);
    AtFrame(*e, 30, 30);
    const Rendered r = RenderRecorded(*e, GetParam().shader, GradientFixture());
    ASSERT_EQ(r.draws.size(), 100u);
    EXPECT_EQ(r.draws.back().Vector("_Position").x, 99.0f);
    EXPECT_EQ(r.draws.back().Vector("_Position").y, 0.0f);
    EXPECT_EQ(r.draws.back().Int("_Row"), 100);
    EXPECT_EQ(r.draws.back().Int("_Col"), 1);
}

TEST_P(BothKeys, CycleStyleScattersAgainAndPhaseStartsAssembled) {
    auto e = Make(2, 2);
    CycleStyle(*e);
    AtFrame(*e, 30, 45);  // 1.5 s: A = pi/4, half size
    auto r = RenderRecorded(*e, GetParam().shader, GradientFixture());
    ASSERT_EQ(r.draws.size(), 4u);
    EXPECT_NEAR(r.draws[0].model(0, 0), GetParam().endScale / 2.0, 1e-6);
    EXPECT_EQ(r.draws[0].Int("_Style"), 1);
    // Phase 0.5: assembled at 0.
    auto p = Make(2, 2);
    CycleStyle(*p);
    SetDouble(*p, "_Phase", 0.5);
    AtFrame(*p, 30, 0);
    r = RenderRecorded(*p, GetParam().shader, GradientFixture());
    EXPECT_FLOAT_EQ(r.draws[0].model(0, 0), GetParam().endScale);
    EXPECT_LE(MaxDifference(r.picture, GradientFixture()), 2);
}

INSTANTIATE_TEST_SUITE_P(FlyingBricks, BothKeys,
                         ::testing::Values(KeyCase{"8_3_0", "ETEffect_8_3_0_BrokenBrick", 1.001f},
                                           KeyCase{"8_5_0", "ETEffect_8_5_0_RadialLaser", 1.0f}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string("k") + info.param.key;
                         });

}  // namespace
}  // namespace flying_bricks_test
