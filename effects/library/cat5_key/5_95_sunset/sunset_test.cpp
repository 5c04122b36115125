// Sunset 5_95_0: schema; the evolution, the camera offset and focal length from "_Position" and
// the camera vector from the distance and view angle; the sky against a CPU model of the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "effects/library/cat5_key/5_95_sunset/ETEffect_5_95_0_sunset.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace sunset_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using cat5test::SetSpeeds;
using cat5test::SetVector;

// The name that a recorded draw of this effect has to carry.
constexpr const char* kShader = "ETEffect_5_95_0_sunset";

// Compares the schema by parsed values: the default "1.0" of "_Speed" is expected as "1", and the
// colours in their RGBA form.
TEST(Sunset, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_95_0",
                          &ET::ETEffect_5_95_0_sunset::GetEffectDescription,
                          "<5_95_0>[日落]",
                          20240906,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(1, 0.6, 0, 1)", "太阳"},
                           {"_Color1", ETParamType::Color, "RGBA(0.8, 0.5, 0.4, 1)", "雾"},
                           {"_Color2", ETParamType::Color, "RGBA(0.78, 0.6, 1, 1)", "海"},
                           DoubleSlider("_Progress", "0.75", "日落", -1, 5),
                           DoubleSlider("_Speed", "1", "速度", 0, 10),
                           DoubleSlider("_Phase", "1", "初始值", 0, 10),
                           DoubleSlider("_Height", "1.2", "起伏", 0, 10),
                           DoubleSlider("_Strength", "2", "光晕", 1, 100),
                           DoubleSlider("_Brightness", "1", "亮度", 0, 2),
                           {"_Position", ETParamType::Vector4, "(0, 0, 1, 0)", "位置"},
                           {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "相机旋转"},
                           DoubleSlider("_Distance", "2", "焦距", 0.1, 30),
                           DoubleSlider("_FOV", "0", "视角", -2, 2)}});
}

TEST(Sunset, CameraValuesComeFromPositionDistanceAndViewAngle) {
    struct Case {
        orvik::Vector4 position;
        double distance, fov;
        int fps;
        std::int64_t frame;
        double speed, phase;
        orvik::Vector4 offset;
        float scale;
        orvik::Vector4 position1;
        double evolution;
    };
    // The third case sets w to 9 to show that it reaches neither the offset nor the scale. Its
    // evolution is one second at speed 2 plus phase 3, so 5; in the last, 10 frames at 30 fps and
    // speed 6 give 2, plus 0.5.
    const Case cases[] = {
        {{0, 0, 1, 0}, 2, 0, 25, 0, 1, 1, {0, 0, 0, 0}, 1, {0, 0.2f, -2, 0}, 1},
        {{0, 0, 1, 0}, 2, 0, 25, 25, 2, 0, {0, 0, 0, 0}, 1, {0, 0.2f, -2, 0}, 2},
        {{0.3f, -0.2f, 2.5f, 9}, 7.5, -1.25, 25, 25, 2, 3, {0.3f, -0.2f, 0, 0}, 2.5f, {-1.25f, 0.2f, -7.5f, 0}, 5},
        {{-4, 5, 0.25f, -1}, 0.1, 2, 30, 10, 6, 0.5, {-4, 5, 0, 0}, 0.25f, {2, 0.2f, -0.1f, 0}, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.frame);
        auto e = MakeLoaded("5_95_0");
        SetVector(*e, "_Position", c.position);
        SetDouble(*e, "_Distance", c.distance);
        SetDouble(*e, "_FOV", c.fov);
        SetDouble(*e, "_Phase", c.phase);
        SetSpeeds(*e, c.fps, c.frame, c.speed, 0);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        // Ends the test on a wrong count before rec[0] is read.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        const orvik::Vector4 off = rec[0].Vector("_Offset"), p1 = rec[0].Vector("_Position1");
        EXPECT_FLOAT_EQ(off.x, c.offset.x);
        EXPECT_FLOAT_EQ(off.y, c.offset.y);
        EXPECT_FLOAT_EQ(off.z, 0);
        EXPECT_FLOAT_EQ(off.w, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_Scale"), c.scale);
        EXPECT_FLOAT_EQ(p1.x, c.position1.x);
        EXPECT_FLOAT_EQ(p1.y, c.position1.y);
        EXPECT_FLOAT_EQ(p1.z, c.position1.z);
        EXPECT_FLOAT_EQ(p1.w, c.position1.w);
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    }
}

using V3 = std::array<double, 3>;
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Needs a vector that is not zero, or it divides 0 by 0. Both uses below keep z above zero.
V3 Normalised(const V3& v) {
    const double l = std::sqrt(Dot(v, v));
    return {v[0] / l, v[1] / l, v[2] / l};
}
// v turned about z, then x, then y by the angles in degrees (Ry Rx Rz v).
V3 Turned(V3 v, const V3& deg) {
    // The angles are stored as x, y, z but applied z first; another order gives other rays as soon
    // as two angles are set. A turn of -15 degrees about x takes (0, 0, 1) to y = 0.26, so
    // negative x angles look up.
    const double z = deg[2] * M_PI / 180, x = deg[0] * M_PI / 180, y = deg[1] * M_PI / 180;
    // The right side is built in full before it is assigned, so both rows still use the old
    // components.
    v = {std::cos(z) * v[0] - std::sin(z) * v[1], std::sin(z) * v[0] + std::cos(z) * v[1], v[2]};
    v = {v[0], std::cos(x) * v[1] - std::sin(x) * v[2], std::sin(x) * v[1] + std::cos(x) * v[2]};
    return {std::cos(y) * v[0] + std::sin(y) * v[2], v[1], -std::sin(y) * v[0] + std::cos(y) * v[2]};
}

// A pixel whose ray rises: the fog colour darkening to 0.35 of it at rd.y = 0.75, plus the sun's
// colour times the halo exp(-(1 - cos) 400 / strength) and, within 0.02 radians, the disc; times
// the brightness, clamped.
TEST(Sunset, SkyFollowsTheCameraModel) {
    struct Case {
        double fov, progress, strength, brightness;
        orvik::Vector4 position, rotation;
    };
    // The later cases tilt the camera up, which brings more sky into view, and vary the view
    // angle, sun height, halo and brightness. The offset of the second case, (0.5, 0.3), is
    // missing from the model below on purpose: it must not move the sky.
    const Case cases[] = {
        {0, 0.75, 2, 1, {0, 0, 1, 0}, {0, 0, 0, 0}},
        {0.8, -1, 20, 0.8, {0.5, 0.3, 0.7f, 0}, {-15, 10, 0, 0}},
        {-1, 2, 60, 1.5, {0, 0, 1.6f, 0}, {-25, -20, 12, 0}},
    };
    // These are the defaults of "_Color" and "_Color1", which the test does not set, so they have
    // to change along with the schema.
    const V3 sunColour = {1, 0.6, 0}, fog = {0.8, 0.5, 0.4};
    const int w = 40, h = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        auto e = MakeLoaded("5_95_0");
        SetDouble(*e, "_FOV", c.fov);
        SetDouble(*e, "_Progress", c.progress);
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_Brightness", c.brightness);
        SetVector(*e, "_Position", c.position);
        SetVector(*e, "_Rotation", c.rotation);
        SetSpeeds(*e, 25, 0, 1, 0);
        const Image got = RenderRoot(*e, Flat(w, h, {0, 0, 0, 255}));
        // A larger progress lowers the sun: 0.75 gives a y of 0.175 before normalising, and 2.5
        // would put it level with the horizon.
        const V3 sun = Normalised({0, 0.25 - 0.1 * c.progress, 1});
        int sky = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // View angle 0 leaves the frame as it is, 0.8 widens it by 1.49 and -1 narrows it
                // to 0.61.
                const double widen = std::exp(0.5 * c.fov);
                // The z of "_Position" acts as the focal length, so a larger one narrows the view.
                // The floor of 0.05 keeps the ray pointing forward for a zero or negative z.
                const V3 rd = Turned(Normalised({((x + 0.5) / w - 0.5) * w / h * widen, ((y + 0.5) / h - 0.5) * widen,
                                                 std::max<double>(c.position.z, 0.05)}),
                                     {c.rotation.x, c.rotation.y, c.rotation.z});
                // Rays that fall, or barely rise, meet the sea or its edge, which this model does
                // not cover.
                if (rd[1] < 0.02) continue;
                const double cosine = Dot(rd, sun);
                // Rounding can lift the cosine of two unit vectors just above 1, where acos gives
                // NaN; the min prevents that. Angles between 0.01 and 0.03 radians are skipped, as
                // a smoothed rim differs from the hard step below.
                if (std::abs(std::acos(std::min(cosine, 1.0)) - 0.02) < 0.01) continue;  // the disc's rim
                const double disc = cosine > std::cos(0.02) ? 1 : 0;
                // At 0.1 radians from the sun 1 - cos is 0.005, so strength 2 leaves exp(-1) =
                // 0.37 of the halo and strength 20 leaves 0.90.
                const double halo = std::exp(-(1 - cosine) * 400 / c.strength);
                const double t = std::clamp(rd[1] / 0.75, 0.0, 1.0);
                for (int ch = 0; ch < 3; ++ch) {
                    // Halfway up, at rd.y = 0.375, red is the mean of 0.8 and 0.28, which is 0.54.
                    const double base = fog[ch] + (0.35 * fog[ch] - fog[ch]) * t;
                    // The brightness multiplies before the clamp, so a bright sun stays saturated
                    // when dimmed a little: red 2.8 times 0.8 is still 1.
                    const double want = std::clamp((base + sunColour[ch] * (disc + halo)) * c.brightness, 0.0, 1.0);
                    EXPECT_NEAR(got.at(x, y, ch), want * 255, 2.5) << x << "," << y << " channel " << ch;
                }
                EXPECT_EQ(got.at(x, y, 3), 255);
                ++sky;
            }
        }
        // Makes sure that the model was compared at enough pixels, since a camera looking down
        // would skip them all.
        EXPECT_GT(sky, 100);
    }
}

TEST(Sunset, RendersBothFixturesAnOpaqueSceneThatTheWavesMove) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_95_0");
        // High waves make the motion large enough to measure.
        SetDouble(*e, "_Height", 8);
        SetSpeeds(*e, 25, 0, 1, 0);
        const Image first = RenderRoot(*e, fixture);  // checks that no temporary is left
        for (int y = 0; y < first.h; ++y)
            for (int x = 0; x < first.w; ++x) ASSERT_EQ(first.at(x, y, 3), 255);
        // Frame 20 at 25 fps adds 0.8 to the evolution, the only value that differs from the first
        // render.
        SetSpeeds(*e, 25, 20, 1, 0);
        EXPECT_GT(MaxDifference(RenderRoot(*e, fixture), first), 3);  // the sea rolls
        // Zero brightness must blacken sun, fog and sea alike but leave the alpha at 255, so the
        // result is the same for both fixtures.
        SetDouble(*e, "_Brightness", 0);
        const Image dark = RenderRoot(*e, fixture);
        EXPECT_EQ(MaxDifference(dark, Flat(fixture.w, fixture.h, {0, 0, 0, 255})), 0);
    }
}

}  // namespace
}  // namespace sunset_test
