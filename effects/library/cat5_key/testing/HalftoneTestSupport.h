#pragma once
// Tests of the halftones (5_12, 5_13, 5_16, 5_90): the schema of the printed screens, the default
// ink and paper, and the checks of what every key of the dots and lines shares (the screen
// rotations, the cell grid from the input, the missing input, the phase shift), run per family.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace halftonetest {

using namespace efftest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;

inline std::vector<ParamSpec> ScreenSchema(const char* phase) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Amount", ETParamType::Double, "100", "数量", Style::Slider, 1, 500},
            {"_Radius", ETParamType::Double, "0.5", "强度", Style::Slider, 0, 1},
            {"_Angle", ETParamType::Double, "45", "角度", Style::Slider, 0, 1440},
            {"_Phase", ETParamType::Double, phase, "相位", Style::Slider, -100, 100},
            {"_Shadow", ETParamType::Color, "RGBA(0.0666, 0.2, 0.3333, 1)", "颜色1"},
            {"_Highlight", ETParamType::Color, "RGBA(1, 0.9333, 0.8666, 1)", "颜色2"},
            {"_Limit", ETParamType::Int, "0", "减半隐藏"}};
}

inline void ExpectVector(const orvik::Vector4& got, std::array<double, 4> want, double tol, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want[0], tol);
    EXPECT_NEAR(got.y, want[1], tol);
    EXPECT_NEAR(got.z, want[2], tol);
    EXPECT_NEAR(got.w, want[3], tol);
}

// Loaded with its defaults, the key prints a screen on the gradient and the bright-pixel fixtures
// at the input's size.
inline void ExpectPrintsAScreenOnBothFixtures(ET::ETEffect& e) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        const Image out = RenderRoot(e, fixture);
        EXPECT_EQ(out.w, fixture.w);
        EXPECT_FALSE(out == fixture);  // a printed screen, not the picture
    }
}

// "_Angle" sends the screen rotation and its inverse and is not stored.
inline void ExpectAngleSendsTheRotationAndItsInverse(std::initializer_list<const char*> keys) {
    struct Case {
        double angle;
        std::array<double, 4> rotation, rotation1;
    };
    const Case cases[] = {
        {45, {0.70711, 0.70711, 45, 0}, {0.70711, -0.70711, 45, 0}},
        {90, {0, 1, 90, 0}, {0, -1, 90, 0}},
        {400, {0.76604, 0.64279, 400, 0}, {0.76604, -0.64279, 400, 0}},
        {0, {1, 0, 0, 0}, {1, 0, 0, 0}},
        {-30, {0.86603, -0.5, -30, 0}, {0.86603, 0.5, -30, 0}},  // 360 - v = 390, remainder 30
    };
    for (const char* key : keys) {
        auto e = MakeLoaded(key);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " angle " + std::to_string(c.angle));
            e->SetupDoubleValue(F::S_Angle, F::P_Angle, c.angle);
            ExpectVector(e->GetMatVector(F::P_Rotation), c.rotation, 2e-4, "_Rotation");
            ExpectVector(e->GetMatVector(F::P_Rotation1), c.rotation1, 2e-4, "_Rotation1");
            EXPECT_EQ(e->GetMatFloat(F::P_Angle), 0.0f);
        }
    }
}

// The grid follows the input texture, not the output; any asked pass draws pass 0 and Rendered.
inline void ExpectGridFromTheInputSizeAndAlwaysPassZero(std::initializer_list<const char*> keys) {
    struct Case {
        int w, h;
        double amount;
        std::array<double, 4> tile;
        double ratio;
    };
    const Case cases[] = {
        {1920, 1080, 100, {0.01, 0.0177778, 50, 28.125}, 1.7777778},
        {1080, 1920, 100, {0.01, 0.005625, 50, 88.888889}, 0.5625},
        {64, 32, 8, {0.125, 0.25, 4, 2}, 2.0},
    };
    for (const char* key : keys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            auto e = MakeLoaded(key);
            e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(c.w, c.h, {128, 128, 128, 255})), "");
            e->SetupDoubleValue(F::S_Amount, F::P_Amount, c.amount);
            auto out = MakeTarget(40, 30);
            DrawRecorder rec;
            EXPECT_EQ(e->DoBlit(0, 0, out, 3), ETRenderStatus::Rendered);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(rec[0].target.id, out.get());
            ExpectVector(rec[0].vectors.at("_TileSize"), c.tile, 1e-4 * c.tile[3], "_TileSize");
            EXPECT_NEAR(rec[0].floats.at("_RatioWtoH"), c.ratio, 1e-5);
        }
    }
}

inline void ExpectMissingInputFailsNamingTheKey(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        DrawRecorder rec;
        try {
            e->DoBlit(0, 0, MakeTarget(8, 8), 0);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& ex) {
            EXPECT_EQ(std::string(ex.what()), ET::ETDebug::AssertTag() + "半色调 " + key + " 缺少输入纹理 _InputTex");
        }
        EXPECT_EQ(rec.size(), 0u);
    }
}

// Default ink (0.0666, 0.2, 0.3333) and paper (1, 0.9333, 0.8666) in bytes.
inline constexpr std::array<int, 3> kInk = {17, 51, 85};
inline constexpr std::array<int, 3> kPaper = {255, 238, 221};

inline bool Near(const Image& img, int x, int y, std::array<int, 3> c, int tol) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(img.at(x, y, i) - c[i]) > tol) return false;
    return true;
}

// "_Phase" shifts the screen by that many cells (see the families' cases): at "_Amount" 8 and angle
// 0 on a 64 x 32 mid grey, the pixel `ink` shows the ink and `paper` the paper.
struct PhaseCase {
    const char* key;
    double phase;
    std::array<int, 2> ink, paper;
};
inline void ExpectPhaseShiftsTheScreen(std::initializer_list<PhaseCase> cases) {
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " phase " + std::to_string(c.phase));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", 0);
        SetDouble(*e, "_Phase", c.phase);
        const Image out = RenderRoot(*e, Flat(64, 32, {128, 128, 128, 255}));
        EXPECT_TRUE(Near(out, c.ink[0], c.ink[1], kInk, 3));
        EXPECT_TRUE(Near(out, c.paper[0], c.paper[1], kPaper, 3));
    }
}

}  // namespace halftonetest
