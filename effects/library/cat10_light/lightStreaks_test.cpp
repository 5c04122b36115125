// What the halo rays (10_2_0) and the speed lines (10_6_0) share: the setters that keep the streak
// values out of the material, the rotation record of _Rotation, RGBtoHSV, the clamp of _Amount to
// the record array, the render of both keys like a host layer renders them (light strongest at
// the light point, nothing held), _Amount 0, and the handle points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat10_light/10_2_haloRay/ETEffect_10_2_0_haloRay.h"
#include "effects/library/cat10_light/10_6_speedLines/ETEffect_10_6_0_speedLines.h"
#include "effects/library/cat10_light/ETLightStreaks.h"
#include "effects/library/cat10_light/testing/LightStreaksTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace light_streaks_test {
namespace {

using namespace efftest;
using namespace lightstreaktest;
using ET::ETLightStreakEffect;
using F = ET::ETShaderFactory;

struct KeyCase {
    const char* key;
    const char* shader;
    std::size_t capacity;
};
const KeyCase kKeys[] = {{"10_2_0", "ETEffect_10_2_0_haloRay", 100}, {"10_6_0", "ETEffect_10_6_0_speedLines", 200}};

std::shared_ptr<ETLightStreakEffect> Make(const char* key) { return MakeLoadedAs<ETLightStreakEffect>(key); }

// ---- setters ----------------------------------------------------------------------------------

struct FieldCase {
    const char* key;
    float ETLightStreakEffect::*field;
};
const FieldCase kFieldOnly[] = {
    {"_Brightness0", &ETLightStreakEffect::_brightness0},   {"_RandomLength", &ETLightStreakEffect::_randLength},
    {"_RandomThickness", &ETLightStreakEffect::_randThink}, {"_RandomBightness", &ETLightStreakEffect::_randBright},
    {"_RandomSpace", &ETLightStreakEffect::_randSpace},     {"_RandomOpacity", &ETLightStreakEffect::_randOpacity},
    {"_RandomOffset", &ETLightStreakEffect::_randOffset},   {"_Random", &ETLightStreakEffect::_rand},
    {"_Width", &ETLightStreakEffect::_length},              {"_OpacityS", &ETLightStreakEffect::_opacity},
    {"_Thickness", &ETLightStreakEffect::_think},           {"_Space", &ETLightStreakEffect::_space},
    {"_Offset_A", &ETLightStreakEffect::_offseto},
};

TEST(LightStreaks, TheThirteenStreakKeysFillTheirFieldOnly) {
    for (const KeyCase& k : kKeys)
        for (const FieldCase& c : kFieldOnly) {
            SCOPED_TRACE(std::string(k.key) + " " + c.key);
            auto e = Make(k.key);
            const int id = ET::ETShaderFactory::GetShaderPropertyID(c.key);
            const float before = e->GetMatFloat(id);
            e->SetupDoubleValue(c.key, id, 0.375);
            EXPECT_FLOAT_EQ((*e).*(c.field), 0.375f);
            EXPECT_EQ(e->GetMatFloat(id), before);
            // Matched by id, not by text: the same key text with another id reaches the material.
            e->SetupDoubleValue(c.key, F::P_Opacity, 0.25);
            EXPECT_FLOAT_EQ((*e).*(c.field), 0.375f);
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.25f);
        }
}

TEST(LightStreaks, BrightnessFillsTheRatioAndReachesTheMaterialSeedStaysInItsField) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto e = Make(k.key);
        e->SetupDoubleValue("_Brightness", F::P_Brightness, 0.625);
        EXPECT_FLOAT_EQ(e->_ratioBright, 0.625f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Brightness), 0.625f);
        const int seedBefore = e->GetMatInteger(F::P_Seed);
        e->SetupIntegerValue("_Seed", F::P_Seed, 417);
        EXPECT_EQ(e->_seed, 417);
        EXPECT_EQ(e->GetMatInteger(F::P_Seed), seedBefore);
        // Other integers reach the material.
        e->SetupIntegerValue("_Style", F::P_Style, 1);
        EXPECT_EQ(e->GetMatInteger(F::P_Style), 1);
    }
}

TEST(LightStreaks, RotationWritesOnlyTheRotationRecord) {
    // (value, a in degrees): a = value mod 360 with the sign of value.
    const double cases[][2] = {{0, 0}, {30, 30}, {400, 40}, {-90, -90}, {725.5, 5.5}};
    for (const KeyCase& k : kKeys)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.key) + " " + std::to_string(c[0]));
            auto e = Make(k.key);
            SetDouble(*e, "_Rotation", c[0]);
            AtFrame(*e, 30, 0);
            const float rotationBefore = e->GetMatFloat(F::P_Rotation);
            const orvik::Matrix4x4 transformBefore = e->GetMatMatrix(F::P_TransformMatrix);
            RenderRoot(*e, DarkGradient());
            const orvik::Vector4 r = e->GetMatVector(F::P_Rotation2);
            const double a = c[1] * 3.14159265358979323846 / 180.0;
            EXPECT_NEAR(r.x, std::cos(a), 1e-5);
            EXPECT_NEAR(r.y, std::sin(-a), 1e-5);
            EXPECT_NEAR(r.z, -a, 1e-5);
            EXPECT_FLOAT_EQ(r.w, static_cast<float>(c[0]));
            EXPECT_EQ(e->GetMatFloat(F::P_Rotation), rotationBefore);
            const orvik::Matrix4x4 transformAfter = e->GetMatMatrix(F::P_TransformMatrix);
            for (int i = 0; i < 16; ++i) EXPECT_EQ(transformAfter[i], transformBefore[i]);
        }
}

// ---- RGBtoHSV -----------------------------------------------------------------------------------

TEST(LightStreaks, RgbToHsv) {
    struct Case {
        orvik::Color c;
        float h, s, v;
    };
    // Hue by the branch of the largest channel: r: (g - b) / d x 60 (+360 when negative),
    // g: ((b - r) / d + 2) x 60, b: ((r - g) / d + 4) x 60.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},
        {{1, 1, 0, 1}, 60, 1, 1},            // r and g both largest: the r branch
        {{0.2f, 0.4f, 0.8f, 1}, 220, 0.75f, 0.8f},
        {{0.5f, 1, 0.25f, 1}, 100, 0.75f, 1},
        {{1, 0, 0.5f, 1}, 330, 1, 1},        // -30 + 360
        {{0, 0, 0, 1}, -1, 0, 0},            // black
    };
    for (const Case& c : cases) {
        const orvik::Vector3 hsv = ETLightStreakEffect::RGBtoHSV(c.c);
        EXPECT_NEAR(hsv.x, c.h, 1e-3) << c.c.r << " " << c.c.g << " " << c.c.b;
        EXPECT_NEAR(hsv.y, c.s, 1e-6);
        EXPECT_NEAR(hsv.z, c.v, 1e-6);
    }
}

TEST(LightStreaks, GreyHasSaturationZeroAndNoHue) {
    for (float g : {0.25f, 0.5f, 1.0f}) {
        const orvik::Vector3 hsv = ETLightStreakEffect::RGBtoHSV({g, g, g, 1});
        EXPECT_TRUE(std::isnan(hsv.x));
        EXPECT_EQ(hsv.y, 0.0f);
        EXPECT_EQ(hsv.z, g);
    }
}

// ---- the count ----------------------------------------------------------------------------------

TEST(LightStreaks, StreakCountIsHeldToTheArray) {
    const int cases[][3] = {{-5, 100, 0}, {0, 100, 0}, {1, 100, 1}, {100, 100, 100}, {101, 100, 100},
                            {150, 100, 100}, {199, 200, 199}, {250, 200, 200}};
    for (const auto& c : cases) EXPECT_EQ(ETLightStreakEffect::StreakCount(c[0], c[1]), c[2]) << c[0];
}

TEST(LightStreaks, AnAmountAboveTheArrayDrawsAFullArray) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto e = Make(k.key);
        const int n = static_cast<int>(k.capacity);
        SetInt(*e, "_Amount", n + 57);
        SetDouble(*e, "_Random", 0);
        AtFrame(*e, 30, 0);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, DarkGradient());
        const auto records = Records(*e);
        ASSERT_EQ(records.size(), k.capacity);
        // Every record is filled, 360 / capacity degrees apart.
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            ExpectRotationRow(records[static_cast<size_t>(i)], -(360.0 / n) * i);
            EXPECT_GT(records[static_cast<size_t>(i)](2, 0), 0.0f);
        }
        int streakPasses = 0;
        for (const auto& d : rec.Draws())
            if (d.shader == k.shader && d.pass == 1) ++streakPasses;
        EXPECT_EQ(streakPasses, 1);
    }
}

// ---- rendering ----------------------------------------------------------------------------------

// The light point at (0.75, 0.5): the axis from the centre along +x (_Angle 90) of length 0.25.
void AimAtRightOfCentre(ET::ETEffect& e) {
    SetDouble(e, "_Angle", 90);
    SetDouble(e, "_Length", 0.25);
    SetDouble(e, "_Brightness", 1);
    SetDouble(e, "_Brightness0", 1);
    SetDouble(e, "_Offset_A", 0);
    SetDouble(e, "_Thickness", 1);
    SetInt(e, "_Amount", 12);
    SetColor(e, "_Color", {1, 0.9f, 0.7f, 1});
}

// The picture premultiplied by its alpha (how much light a transparent result carries).
Image Premultiplied(const Image& img) {
    Image out = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            for (int c = 0; c < 3; ++c) out.at(x, y, c) = Byte(img.at(x, y, c) * img.at(x, y, 3) / 255);
    return out;
}

TEST(LightStreaks, BothKeysRenderBothFixturesStrongestAtTheLightPoint) {
    struct ModeCase {
        const char* key;
        int mode;
        bool lightAlone;  // the output is the light without the layer
    };
    const ModeCase modes[] = {{"10_2_0", 22, false}, {"10_2_0", 0, false}, {"10_2_0", 20, false},
                              {"10_2_0", 99, true},  {"10_6_0", 0, false}, {"10_6_0", 20, false},
                              {"10_6_0", 22, false}};
    for (const ModeCase& m : modes)
        for (const Image& fixture : {DarkGradient(), DimPhoto()}) {
            SCOPED_TRACE(std::string(m.key) + " mode " + std::to_string(m.mode));
            auto e = Make(m.key);
            AimAtRightOfCentre(*e);
            // The speed lines' over-brightness makes their coverage full well along the lines;
            // without it the coverage falls from the start as the halo's light does.
            if (std::string(m.key) == "10_6_0") SetDouble(*e, "_OpacityH", 0);
            SetInt(*e, "_Mode", m.mode);
            AtFrame(*e, 30, 12);
            const Image out = RenderRoot(*e, fixture);  // Rendered, nothing held
            EXPECT_GT(MaxDifference(out, fixture), 60);
            EXPECT_FALSE(out == Flat(64, 64, {0, 0, 0, 0}));
            // The light alone (transparent mode) is measured by what it carries over black.
            const Image reference = m.lightAlone ? Flat(64, 64, {0, 0, 0, 0}) : fixture;
            const Image got = m.lightAlone ? Premultiplied(out) : out;
            // Nothing away from the light point is lit more than it, and it is lit far more than
            // its surroundings on average.
            EXPECT_GE(MaxChangeInRing(reference, got, 0.75, 0.5, 0, 3), MaxChangeInRing(reference, got, 0.75, 0.5, 8, 1e9));
            const double near = MeanChangeInRing(reference, got, 0.75, 0.5, 0, 4);
            const double far = MeanChangeInRing(reference, got, 0.75, 0.5, 10, 20);
            EXPECT_GT(near, 2 * far + 10) << near << " " << far;
        }
}

TEST(LightStreaks, AmountZeroDrawsNoStreaksAndLeavesTheLayer) {
    for (const KeyCase& k : kKeys)
        for (const Image& fixture : {DarkGradient(), DimPhoto()}) {
            SCOPED_TRACE(k.key);
            auto e = Make(k.key);
            SetInt(*e, "_Amount", 0);
            AtFrame(*e, 30, 3);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            for (const auto& d : rec.Draws()) EXPECT_FALSE(d.shader == k.shader && d.pass == 1);
            // Nothing over the layer: the screen of the halo's default mode and the normal blend
            // of the speed lines' pass 2 give the layer back.
            EXPECT_LE(MaxDifference(out, fixture), 1);
        }
}

TEST(LightStreaks, HandlesAreDrawnOnlyWithUiDotsAndShowPoint) {
    struct Case {
        bool dots;
        int showPoint;
        bool drawn;
    };
    const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const KeyCase& k : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.key) + " " + std::to_string(c.dots) + " " + std::to_string(c.showPoint));
            auto e = Make(k.key);
            SetInt(*e, "_ShowPoint", c.showPoint);
            SetDouble(*e, "_Angle", 90);
            SetDouble(*e, "_Length", 0.25);
            AtFrame(*e, 30, 0, c.dots);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, DarkGradient());
            int handlePasses = 0;
            for (const auto& d : rec.Draws())
                if (d.shader == "ETEffect_0_100_0_showPoints") ++handlePasses;
            EXPECT_EQ(handlePasses > 0, c.drawn);
            if (c.drawn) {
                // The axis centre and its far end (0.5 + 0.25 along +x), in the neutral zone.
                const orvik::Vector4 center = e->UIpointsDict->At("center");
                const orvik::Vector4 farEnd = e->UIpointsDict->At("lightSource");
                EXPECT_NEAR(center.x, 0.5, 1e-6);
                EXPECT_NEAR(center.y, 0.5, 1e-6);
                EXPECT_NEAR(farEnd.x, 0.75, 1e-6);
                EXPECT_NEAR(farEnd.y, 0.5, 1e-6);
            }
        }
}

}  // namespace
}  // namespace light_streaks_test
