// Halftones: schemas, the screen rotations and the cell grid the dots and lines send, the blur
// strength and draw order of the nets, the four screen rotations and the passes and blur of the
// CMYK screens, and the printed screens themselves (cell counts, ink and paper colours, line
// directions, square sizes, ink separation). Expected values come from the documented formulas
// worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/testing/ChildStandInTestSupport.h"
#include "effects/library/cat5_key/halftone/ETHalftoneEffects.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using cat5standin::CallLog;
using cat5standin::Sequence;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;

// ---- schemas -----------------------------------------------------------------------------------

std::vector<ParamSpec> ScreenSchema(const char* phase) {
    // Defaults are compared in parsed form, so they differ from the strings in the definitions:
    // "100.0" is expected as 100, a colour as one RGBA(...) text and the empty texture default as
    // null. The order of the rows is that of the AddParamDesc calls.
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Amount", ETParamType::Double, "100", "数量", Style::Slider, 1, 500},
            {"_Radius", ETParamType::Double, "0.5", "强度", Style::Slider, 0, 1},
            {"_Angle", ETParamType::Double, "45", "角度", Style::Slider, 0, 1440},
            {"_Phase", ETParamType::Double, phase, "相位", Style::Slider, -100, 100},
            {"_Shadow", ETParamType::Color, "RGBA(0.0666, 0.2, 0.3333, 1)", "颜色1"},
            {"_Highlight", ETParamType::Color, "RGBA(1, 0.9333, 0.8666, 1)", "颜色2"},
            {"_Limit", ETParamType::Int, "0", "减半隐藏"}};
}

// Runs once for each KeySpec below, so a new halftone key gets its schema check by adding one
// entry to the list.
class HalftoneSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HalftoneSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Each entry holds the key, the description function with its expected text, the version and the
// full parameter list. "_InputTex1" of 5_90_0 is expected as null although its definition names a
// picture file, which is why the CMYK tests hand the texture in themselves.
INSTANTIATE_TEST_SUITE_P(
    Halftone, HalftoneSchema,
    ::testing::Values(
        KeySpec{"5_12_0", &ET::ETEffect_5_12_0_halftoneDots::GetEffectDescription, "<5_12_0>[半色调点]", 20220906,
                ScreenSchema("0.5")},
        KeySpec{"5_12_1", &ET::ETEffect_5_12_1_halftoneDots::GetEffectDescription, "<5_12_1>[半色调点][grayOpt]",
                20231020, ScreenSchema("0.5")},
        KeySpec{"5_13_0", &ET::ETEffect_5_13_0_halftoneLines::GetEffectDescription, "<5_13_0>[半色调线]", 20220906,
                ScreenSchema("0")},
        KeySpec{"5_16_0", &ET::ETEffect_5_16_0_halftoneNets::GetEffectDescription, "<5_16_0>[半色调网格]", 20230703,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "center"},
                 {"_Size", ETParamType::Double, "20", "大小", Style::Slider, 1, 255},
                 {"_BackgroundColor", ETParamType::Color, "RGBA(0, 0, 0, 1)", "background color"},
                 {"_BackgroundFill", ETParamType::Int, "0", "background fill", Style::List, 0, 0,
                  {{"color", "0"}, {"tile", "1"}, {"source\xEF\xBC\x88tinted\xEF\xBC\x89", "2"}, {"knockout", "3"}}},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "squares color"},
                 {"_Fill", ETParamType::Int, "0", "squares fill", Style::List, 0, 0,
                  {{"color", "0"}, {"tile", "1"}, {"none", "2"}, {"knockout", "3"}}},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1}}},
        KeySpec{"5_90_0", &ET::ETEffect_5_90_0_halftoneCMYK::GetEffectDescription, "<5_90_0>[CMYK半色调点]", 20240715,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_InputTex1", ETParamType::UrlInput, "null", "对比度lut"},
                 {"_Amount", ETParamType::Double, "100", "数量", Style::Slider, 1, 500},
                 {"_Radius", ETParamType::Double, "0", "亮度", Style::Slider, -10, 10},
                 {"_Contrast", ETParamType::Double, "0", "对比度", Style::Slider, -1, 1},
                 {"_Feather", ETParamType::Double, "0.5", "羽化", Style::Slider, 0, 1},
                 {"_Angle", ETParamType::Double, "45", "角度", Style::Slider, -3600, 3600},
                 {"_Phase", ETParamType::Double, "0.5", "相位", Style::Slider, -100, 100},
                 {"_Limit", ETParamType::Int, "0", "模式"},
                 {"_Intensity", ETParamType::Double, "0.2", "模糊", Style::Slider, 0, 1}}}),
    KeySpecName);

// ---- helpers -----------------------------------------------------------------------------------

// The contrast curve picture of the resource root, as the host hands it in.
std::shared_ptr<orvik::gpu::Texture2D> ContrastCurveTexture() {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes("ZR_Adjust_Contrast_Film", "png"),
                                          orvik::Resources::ResolvePath("ZR_Adjust_Contrast_Film", "png").string());
    // The flip comes before the upload, so the texture receives the rows in flipped order.
    orvik::FlipRows(img);
    auto t = orvik::gpu::Texture2D::Create(img.width, img.height);
    t->LoadRawTextureData(img.pixels);
    t->Apply();
    return t;
}

// Colours go through UpdateEffectParameterAsync as a typed parameter, the route the tests also use
// for the lookup texture, and not through a direct Setup call.
void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

// The tolerance is absolute and the same for all four components. EXPECT rather than ASSERT lets
// one failure report each wrong component, and the trace adds the name of the vector.
void ExpectVector(const orvik::Vector4& got, std::array<double, 4> want, double tol, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want[0], tol);
    EXPECT_NEAR(got.y, want[1], tol);
    EXPECT_NEAR(got.z, want[2], tol);
    EXPECT_NEAR(got.w, want[3], tol);
}

// The keys that share HalftoneScreenAngle and HalftoneScreenBlit. The tests that loop over them
// hold each class to the same behaviour, so an override that goes its own way in one class shows
// up.
const char* const kScreenKeys[] = {"5_12_0", "5_12_1", "5_13_0"};

// ---- every key ---------------------------------------------------------------------------------

TEST(Halftone, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : {"5_12_0", "5_12_1", "5_13_0", "5_16_0", "5_90_0"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // Only the CMYK screens have a second texture, the contrast lookup, and it has to be in
        // place before the first render.
        if (std::string(key) == "5_90_0")
            e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        // The same effect object draws both pictures in turn, so whatever the first render leaves
        // behind must not upset the second.
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
            const Image out = RenderRoot(*e, fixture);
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_FALSE(out == fixture);  // a printed screen, not the picture
        }
    }
}

// ---- dots and lines: rotations and grid ---------------------------------------------------------

TEST(HalftoneScreen, AngleSendsTheRotationAndItsInverseAndIsNotStored) {
    // Checks the two vectors in the material after a direct SetupDoubleValue, without drawing
    // anything.
    struct Case {
        double angle;
        std::array<double, 4> rotation, rotation1;
    };
    // For 45 the reduced angle is 315, so the first rotation is by -315 degrees and the second by
    // -45. For 400 it is -40, so they are by 40 and -400 degrees. The third component is expected
    // unreduced, 400 and not 40.
    const Case cases[] = {
        {45, {0.70711, 0.70711, 45, 0}, {0.70711, -0.70711, 45, 0}},
        {90, {0, 1, 90, 0}, {0, -1, 90, 0}},
        {400, {0.76604, 0.64279, 400, 0}, {0.76604, -0.64279, 400, 0}},
        {0, {1, 0, 0, 0}, {1, 0, 0, 0}},
        {-30, {0.86603, -0.5, -30, 0}, {0.86603, 0.5, -30, 0}},  // 360 - v = 390, remainder 30
    };
    for (const char* key : kScreenKeys) {
        auto e = MakeLoaded(key);
        // One effect takes all the angles in a row, so each call has to overwrite both vectors
        // completely.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " angle " + std::to_string(c.angle));
            e->SetupDoubleValue(F::S_Angle, F::P_Angle, c.angle);
            ExpectVector(e->GetMatVector(F::P_Rotation), c.rotation, 2e-4, "_Rotation");
            ExpectVector(e->GetMatVector(F::P_Rotation1), c.rotation1, 2e-4, "_Rotation1");
            // Stays at 0 because the override returns without calling the base for this key.
            EXPECT_EQ(e->GetMatFloat(F::P_Angle), 0.0f);
        }
    }
}

// The grid follows the input texture, not the output; any asked pass draws pass 0 and Rendered.
TEST(HalftoneScreen, GridFromTheInputSizeAndAlwaysPassZero) {
    struct Case {
        int w, h;
        double amount;
        std::array<double, 4> tile;
        double ratio;
    };
    // Worked for 64 x 32 with 8 cells: a cell is 64 / 8 = 8 pixels, so the tile is 8 / 64 = 0.125
    // by 8 / 32 = 0.25, and half the picture holds 32 / 8 = 4 by 16 / 8 = 2 cells. The portrait
    // case shows that the width sets the cell size even when the height is larger: 1080 / 100 =
    // 10.8 pixels.
    const Case cases[] = {
        {1920, 1080, 100, {0.01, 0.0177778, 50, 28.125}, 1.7777778},
        {1080, 1920, 100, {0.01, 0.005625, 50, 88.888889}, 0.5625},
        {64, 32, 8, {0.125, 0.25, 4, 2}, 2.0},
    };
    for (const char* key : kScreenKeys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            auto e = MakeLoaded(key);
            e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(c.w, c.h, {128, 128, 128, 255})), "");
            e->SetupDoubleValue(F::S_Amount, F::P_Amount, c.amount);
            // The target has a 4:3 shape that none of the inputs has, so a ratio taken from the
            // output would give 1.333 and fail.
            auto out = MakeTarget(40, 30);
            DrawRecorder rec;
            // Asks for pass 3 on purpose; the recorder below must still see a single draw with
            // pass 0.
            EXPECT_EQ(e->DoBlit(0, 0, out, 3), ETRenderStatus::Rendered);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(rec[0].target.id, out.get());
            // The tolerance grows with the fourth component, the largest or second largest of the
            // vector, so that float rounding of values near 90 does not fail the test.
            ExpectVector(rec[0].vectors.at("_TileSize"), c.tile, 1e-4 * c.tile[3], "_TileSize");
            EXPECT_NEAR(rec[0].floats.at("_RatioWtoH"), c.ratio, 1e-5);
        }
    }
}

TEST(HalftoneScreen, MissingInputFailsNamingTheKey) {
    for (const char* key : kScreenKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        DrawRecorder rec;
        // No "_InputTex" is set on this effect, so DoBlit has to throw at its check, before the
        // size is read and before a draw is recorded.
        try {
            e->DoBlit(0, 0, MakeTarget(8, 8), 0);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& ex) {
            // Compares the whole message, including the assert tag in front, so the text has to
            // name the very key that was loaded.
            EXPECT_EQ(std::string(ex.what()), ET::ETDebug::AssertTag() + "半色调 " + key + " 缺少输入纹理 _InputTex");
        }
        EXPECT_EQ(rec.size(), 0u);
    }
}

// ---- dots and lines: pixels --------------------------------------------------------------------

// Default ink (0.0666, 0.2, 0.3333) and paper (1, 0.9333, 0.8666) in bytes.
constexpr std::array<int, 3> kInk = {17, 51, 85};
// Bytes are the default colours times 255, rounded: 0.9333 gives 238, 0.8666 gives 221, and for
// the ink 0.0666 gives 17.
constexpr std::array<int, 3> kPaper = {255, 238, 221};

// Compares red, green and blue only; alpha is left out, and tests that care about it check it
// separately. The tolerance holds for each channel on its own.
bool Near(const Image& img, int x, int y, std::array<int, 3> c, int tol) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(img.at(x, y, i) - c[i]) > tol) return false;
    return true;
}

// A mid-grey 64 x 32 picture at "_Amount" 8 and phase 0: cells of 8 pixels whose edges fall on
// multiples of 8 (the screen is centred). Dots: radius 0.498 * 0.5 * sqrt 2 = 0.352 cells (linear)
// or sqrt(0.498 / pi) = 0.398 cells (by area), 2.8 / 3.2 pixels: each cell centre is ink, each
// cell corner paper, and the picture repeats every 8 pixels: 8 dots across.
TEST(HalftoneScreen, DotsAtAmountEightShowEightCellsAcross) {
    for (const char* key : {"5_12_0", "5_12_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", 0);
        // The schema's default phase is 0.5, which would put the dots on the cell edges, so it is
        // set to 0 for the positions sampled below.
        SetDouble(*e, "_Phase", 0);
        SetDouble(*e, "_Radius", 0.5);
        const Image out = RenderRoot(*e, Flat(64, 32, {128, 128, 128, 255}));
        int dots = 0;
        for (int cx = 0; cx < 8; ++cx) {
            for (int cy = 0; cy < 4; ++cy) {
                // A cell centre lies on the border between pixels 3 and 4, so this pixel's middle
                // is only 0.7 pixels away from it, well inside both radii. The corner pixel on the
                // next line is 3.5 pixels off in both directions, about 4.95 in all, and so
                // outside both.
                EXPECT_TRUE(Near(out, 8 * cx + 4, 8 * cy + 3, kInk, 3)) << cx << "," << cy;
                EXPECT_TRUE(Near(out, 8 * cx, 8 * cy, kPaper, 3)) << cx << "," << cy;
            }
            // Near gives a bool that adds 1 when ink is found, so this counts the dots along row
            // 4.
            dots += Near(out, 8 * cx + 3, 4, kInk, 3);
        }
        EXPECT_EQ(dots, 8);
        // Stops 8 pixels before the right edge, because each pixel is compared with the one a cell
        // further on. ASSERT ends the test at the first mismatch instead of printing a failure for
        // each pixel.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x + 8 < 64; ++x) ASSERT_EQ(out.at(x, y, 0), out.at(x + 8, y, 0)) << x << "," << y;
        // Ink by area: the area-true dots cover more of the cell at this grey (0.498 of it against
        // pi 0.352^2 = 0.39).
        long ink = 0;
        // 136 is halfway between the red of the ink, 17, and of the paper, 255, so a mixed edge
        // pixel counts as ink when ink makes up more than half of it.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) ink += out.at(x, y, 0) < 136;
        const double share = ink / (64.0 * 32.0);
        // A cell has 64 pixels, so 0.06 allows just under 4 pixels of error for round dots counted
        // on a square grid.
        EXPECT_NEAR(share, std::string(key) == "5_12_0" ? 0.39 : 0.498, 0.06);
    }
}

// Lines 2 * 0.498 * 0.5 = 0.498 cells wide, along the screen's x: rows at angle 0, columns at 90.
TEST(HalftoneScreen, LinesFollowTheScreenAngle) {
    for (double angle : {0.0, 90.0}) {
        SCOPED_TRACE(angle);
        auto e = MakeLoaded("5_13_0");
        // "_Phase" is left alone here: for the lines the schema's default is already 0, so the
        // line centres stay in the middle of their cells.
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", angle);
        const Image out = RenderRoot(*e, Flat(64, 32, {128, 128, 128, 255}));
        // Runs along the line for 32 pixels, the full height of the picture. At 90 degrees this
        // covers the columns of the left half only, as k also stops at 4 cells.
        for (int i = 0; i < 32; ++i) {
            for (int k = 0; k < 4; ++k) {
                // Centre line of cell k (pixels 8k + 3, 8k + 4), and the cell's edge.
                const int ax = angle == 0 ? i : 8 * k + 3, ay = angle == 0 ? 8 * k + 3 : i;
                const int bx = angle == 0 ? i : 8 * k, by = angle == 0 ? 8 * k : i;
                EXPECT_TRUE(Near(out, ax, ay, kInk, 3)) << ax << "," << ay;
                EXPECT_TRUE(Near(out, bx, by, kPaper, 3)) << bx << "," << by;
            }
        }
    }
}

// "_Phase" shifts the screen by that many cells: dots along the screen's x, lines across them. At
// 0.5 on the 64 x 32 mid grey of "_Amount" 8, the cell centres move from x = 8k + 4 to x = 8k
// (dots) and the line centres from y = 8k + 4 to y = 8k (lines); -0.5 moves them the same way.
TEST(HalftoneScreen, PhaseShiftsTheScreen) {
    struct Case {
        const char* key;
        double phase;
        std::array<int, 2> ink, paper;
    };
    // A phase of 1.0 is a whole cell, so ink and paper are back where phase 0 has them: ink at 12
    // = 8 + 4, paper at 8. The two line cases use the same two pixels with the roles swapped. As
    // 0.5 and -0.5 lie one cell apart, these cases do not tell the direction of the shift.
    const Case cases[] = {
        {"5_12_0", 0.5, {8, 3}, {4, 0}},  {"5_12_0", -0.5, {16, 3}, {12, 0}}, {"5_12_0", 1.0, {12, 3}, {8, 0}},
        {"5_12_1", 0.5, {23, 4}, {20, 0}}, {"5_13_0", 0.5, {5, 8}, {5, 4}},   {"5_13_0", 0.0, {5, 4}, {5, 8}},
    };
    for (const Case& c : cases) {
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

// White paper shows no ink; _Limit 1 hides the dots of a light grey (darkness 0.3) and keeps those
// of a dark one (0.7); colours and alpha come from the parameters and the input.
TEST(HalftoneScreen, LimitHidesLightCellsAndColoursComeFromTheParameters) {
    struct Case {
        int grey, limit;
        bool ink;
    };
    // Darkness is 1 - grey / 255, so 179 gives 0.298 and 77 gives 0.698. Grey 179 appears with
    // limit 0 and 1 to show that the limit alone takes its dots away.
    const Case cases[] = {{255, 0, false}, {179, 0, true}, {179, 1, false}, {77, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grey) + " limit " + std::to_string(c.limit));
        auto e = MakeLoaded("5_12_0");
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", 0);
        SetDouble(*e, "_Phase", 0);
        SetInt(*e, "_Limit", c.limit);
        // Pure red and pure blue differ from the defaults and share no channel, so ink and paper
        // cannot be mistaken for each other.
        SetColor(*e, "_Shadow", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_Highlight", orvik::Color(0, 0, 1, 1));
        // The input's alpha is 200 while both colours have alpha 1, so an output alpha of 200 can
        // only come from the input.
        const Image out = RenderRoot(*e, Flat(64, 32, {c.grey, c.grey, c.grey, 200}));
        EXPECT_TRUE(Near(out, 4, 3, c.ink ? std::array<int, 3>{255, 0, 0} : std::array<int, 3>{0, 0, 255}, 2))
            << int(out.at(4, 3, 0)) << " " << int(out.at(4, 3, 1)) << " " << int(out.at(4, 3, 2));
        // The cell corner is paper in all four cases, whether or not the centre has ink.
        EXPECT_TRUE(Near(out, 0, 0, {0, 0, 255}, 2))
            << int(out.at(0, 0, 0)) << " " << int(out.at(0, 0, 1)) << " " << int(out.at(0, 0, 2));
        EXPECT_EQ(out.at(4, 3, 3), 200);
    }
}

// ---- nets --------------------------------------------------------------------------------------

TEST(HalftoneNets, SizeSetsTheBlurStrengthAndTheInputReachesTheChildFirst) {
    struct Case {
        double size, intensity;
    };
    // From 406 s^-0.75 + 3.7: size 1 gives 406 + 3.7, size 20 gives 406 * 0.1057 + 3.7 = 46.63,
    // and size 255 about 6.36 + 3.7. The first and last are the ends of the slider.
    const Case cases[] = {{1, 409.7}, {20, 46.629}, {255, 10.0636}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto log = std::make_shared<CallLog>();
        auto reg = cat5standin::BindStandIn("4_6_5", "blur", log, ETRenderStatus::Rendered);
        auto e = MakeLoaded("5_16_0");
        // Drops what loading may have sent, so the counts below cover only the calls made here.
        log->entries.clear();
        e->SetupDoubleValue(F::S_Size, F::P_Size, c.size);
        ASSERT_EQ(log->entries.size(), 1u);
        const std::string text = log->entries[0].text;
        // rfind with position 0 matches only at the start of the text, which makes it a prefix
        // test. The number after the equals sign is then read back and compared.
        ASSERT_EQ(text.rfind("blur.Double _Intensity=", 0), 0u) << text;
        EXPECT_NEAR(std::stod(text.substr(text.find('=') + 1)), c.intensity, 2e-3);
        // The size has to land in the nets' own material too, as the override passes it on to the
        // base after setting the child.
        EXPECT_EQ(e->GetMatFloat(F::P_Size), static_cast<float>(c.size));
        auto in = MakeTexture(GradientFixture());
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
        ASSERT_EQ(log->entries.size(), 2u);
        EXPECT_EQ(log->entries[1].text, "blur.Tex _InputTex");
        EXPECT_EQ(log->entries[1].texture, in.get());
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), in);
        // Other textures stay with the nets.
        e->SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, in, "");
        EXPECT_EQ(log->entries.size(), 2u);
    }
}

TEST(HalftoneNets, ChildBlursIntoATemporaryThatTheNetsPassReads) {
    auto log = std::make_shared<CallLog>();
    auto reg = cat5standin::BindStandIn("4_6_5", "blur", log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("5_16_0");
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    // Cleared after the input is set, so that only calls made during the render remain.
    log->entries.clear();
    EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    CallLog during;
    // The render may also send settings to the child; this test is about the order of draws, so
    // only the draw entries are kept.
    for (const auto& entry : log->entries)
        if (entry.text.find(".Draw") != std::string::npos) during.entries.push_back(entry);
    // Puts the child's logged draws and the effect's recorded ones into one order. T1 stands for
    // the temporary and out for the target, so the blur has to be drawn before the nets pass.
    EXPECT_EQ(Sequence(during, rec, in.get(), out.get()),
              (std::vector<std::string>{"blur.Draw pass 0=T1", "own pass 0->out"}));
    ASSERT_EQ(rec.size(), 1u);
    // The texture the child drew into has to be the one the nets pass reads as the blurred copy,
    // while "_InputTex" below is still the sharp input.
    EXPECT_EQ(rec[0].textures.at("_InputTexGauss").id, during.entries[0].texture);
    EXPECT_EQ(rec[0].textures.at("_InputTex").id, in.get());
}

// Mid grey (luma 0.502) on 32 x 32, "_Size" 8, anchor at the centre: cells of 8 pixels with edges
// on multiples of 8, squares 4.0 pixels wide about each cell's centre (pixels 2..5 of a cell).
TEST(HalftoneNets, SquaresFollowTheBlurredLumaAndTheFills) {
    struct Case {
        int fill, background;
        std::array<int, 4> inside, outside;
    };
    // Together the four rows use each value of both fills once. A knockout expects alpha 0, a tile
    // the grey of the picture, and the tinted source grey times blue, which leaves 128 in the blue
    // channel only.
    const Case cases[] = {
        {0, 0, {255, 0, 0, 255}, {0, 0, 255, 255}},       // colours
        {1, 3, {128, 128, 128, 255}, {0, 0, 0, 0}},       // tile / knockout
        {2, 2, {0, 0, 128, 255}, {0, 0, 128, 255}},       // none / source tinted by blue
        {3, 1, {0, 0, 0, 0}, {128, 128, 128, 255}},       // knockout / tile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + "/" + std::to_string(c.background));
        auto e = MakeLoaded("5_16_0");
        SetDouble(*e, "_Size", 8);
        SetInt(*e, "_Fill", c.fill);
        SetInt(*e, "_BackgroundFill", c.background);
        SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_BackgroundColor", orvik::Color(0, 0, 1, 1));
        // The picture is one flat grey, and a blur leaves that unchanged, so the expected square
        // size does not depend on the blur strength.
        const Image out = RenderRoot(*e, Flat(32, 32, {128, 128, 128, 255}));
        for (int cell = 0; cell < 4; ++cell) {
            for (int i = 0; i < 4; ++i) {
                // Samples the cells on the diagonal. Pixel 3 lies inside the square, pixel 1 just
                // left of it and pixel 0 in the cell's corner. The loop covers all four channels,
                // since the knockouts show in alpha.
                EXPECT_LE(std::abs(out.at(8 * cell + 3, 8 * cell + 4, i) - c.inside[i]), 2) << cell;
                EXPECT_LE(std::abs(out.at(8 * cell + 1, 8 * cell + 4, i) - c.outside[i]), 2) << cell;
                EXPECT_LE(std::abs(out.at(8 * cell, 8 * cell, i) - c.outside[i]), 2) << cell;
            }
        }
    }
}

TEST(HalftoneNets, OpacityZeroKeepsTheInput) {
    auto e = MakeLoaded("5_16_0");
    SetDouble(*e, "_Opacity", 0);
    const Image in = GradientFixture();
    // One step of difference is allowed for rounding on the way through the shader.
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

// ---- CMYK --------------------------------------------------------------------------------------

TEST(HalftoneCmyk, AngleSendsTheEightScreenVectorsAndIsNotStored) {
    struct Row {
        ET::ETShaderPropertyId id;
        const char* name;
        double degrees;  // the angle R is built from
    };
    // -30 and 400 lie outside a single turn, so they show that the rotation is reduced while the
    // last component is not.
    for (double a : {45.0, -30.0, 400.0}) {
        SCOPED_TRACE(a);
        auto e = MakeLoadedAs<ET::ETEffect_5_90_0_halftoneCMYK>("5_90_0");
        e->SetupDoubleValue(F::S_Angle, F::P_Angle, a);
        const Row rows[] = {{F::P_Rotation, "_Rotation", a},
                            {F::P_Rotation1Next, "_Rotation1Next", 360 - a},
                            {F::P_Rotation2, "_Rotation2", a + 15},
                            {F::P_Rotation2Next, "_Rotation2Next", 360 - (a + 15)},
                            {F::P_Rotation3, "_Rotation3", a + 45},
                            {F::P_RotationX, "_RotationX", 360 - (a + 45)},
                            {F::P_RotationY, "_RotationY", a + 75},
                            {F::P_RotationZ, "_RotationZ", 360 - (a + 75)}};
        for (const Row& r : rows) {
            const double t = std::fmod(r.degrees, 360.0) * 3.14159265358979 / 180.0;
            // Checks the layout (cos, -sin, -t, degrees). With a = 400, "_Rotation2" turns by 55
            // degrees but still carries 415 as its last component.
            ExpectVector(e->GetMatVector(r.id), {std::cos(t), -std::sin(t), -t, r.degrees}, 2e-4, r.name);
        }
        EXPECT_EQ(e->GetMatFloat(F::P_Angle), 0.0f);
    }
    // The worked values.
    auto e = MakeLoaded("5_90_0");
    // These numbers are written out instead of computed, so they would catch a mistake shared by
    // the effect and the formula in the loop above. For 45, "_Rotation1Next" is built from 315
    // degrees and "_RotationZ" from 360 - 120 = 240.
    e->SetupDoubleValue(F::S_Angle, F::P_Angle, 45);
    ExpectVector(e->GetMatVector(F::P_Rotation), {0.7071, -0.7071, -0.7854, 45}, 1e-4, "_Rotation");
    ExpectVector(e->GetMatVector(F::P_Rotation1Next), {0.7071, 0.7071, -5.4978, 315}, 1e-4, "_Rotation1Next");
    ExpectVector(e->GetMatVector(F::P_Rotation3), {0, -1, -1.5708, 90}, 1e-4, "_Rotation3");
    ExpectVector(e->GetMatVector(F::P_RotationZ), {-0.5, 0.8660, -4.1888, 240}, 1e-4, "_RotationZ");
    e->SetupDoubleValue(F::S_Angle, F::P_Angle, -30);
    ExpectVector(e->GetMatVector(F::P_Rotation), {0.8660, 0.5, 0.5236, -30}, 1e-4, "_Rotation");
}

TEST(HalftoneCmyk, IntensityIsKeptInTheFieldOnly) {
    auto e = MakeLoadedAs<ET::ETEffect_5_90_0_halftoneCMYK>("5_90_0");
    // A freshly loaded effect has no blur, although the schema's default for "_Intensity" is 0.2:
    // loading alone does not send that default to the setter.
    EXPECT_EQ(e->Blur(), 0.0);
    e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 0.35);
    EXPECT_EQ(e->Blur(), 0.35);
    EXPECT_EQ(e->GetMatFloat(F::P_Intensity), 0.0f);
}

// Without blur: pass 0 into one temporary, pass 1 from it into the output, no child. With blur:
// pass 0 into the output, pass 1 from it into the temporary, the child blurs that into the output
// with min(20, radius * intensity * 10).
TEST(HalftoneCmyk, PassesAndBlurChildInTheirOrder) {
    struct Case {
        double intensity, radius;
        std::vector<std::string> sequence;
    };
    // The strengths follow radius * intensity * 10: 5 * 0.2 * 10 = 10, while 10 * 1 * 10 = 100 is
    // capped at 20. The last row has radius 0 and still expects the child to run, since only the
    // intensity decides that.
    const Case cases[] = {
        {0, 5, {"own pass 0->T1", "own pass 1->out"}},
        {0.2, 5,
         {"own pass 0->out", "own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _Intensity=10",
          "blur.Int _Mode=0", "blur.Draw pass 0=out"}},
        {1, 10,
         {"own pass 0->out", "own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _Intensity=20",
          "blur.Int _Mode=0", "blur.Draw pass 0=out"}},
        {0.5, 0,
         {"own pass 0->out", "own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _Intensity=0",
          "blur.Int _Mode=0", "blur.Draw pass 0=out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.intensity) + " radius " + std::to_string(c.radius));
        auto log = std::make_shared<CallLog>();
        auto reg = cat5standin::BindStandIn("4_6_8", "blur", log, ETRenderStatus::RenderingError);
        auto e = MakeLoaded("5_90_0");
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        SetDouble(*e, "_Intensity", c.intensity);
        SetDouble(*e, "_Radius", c.radius);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        // The log is not cleared first, as the child is created only when DoBlit needs it. Its
        // settings are compared together with the draws, so their order counts as well.
        EXPECT_EQ(Sequence(*log, rec, in.get(), out.get()), c.sequence);
        // Both branches record two draws by the effect itself; the child's draw shows up in the
        // log only.
        ASSERT_EQ(rec.size(), 2u);
        // Pass 0 reads the layer input, pass 1 what pass 0 drew.
        EXPECT_EQ(rec[0].textures.at("_InputTex").id, in.get());
        EXPECT_EQ(rec[1].textures.at("_InputTex").id, rec[0].target.id);
        // Without a blur the child must not even be created.
        EXPECT_EQ(e->GetCacheEffect("4_6_8") != nullptr, c.intensity > 0);
    }
}

// No ink on white; pink (1, 0.5, 0.5) separates into magenta and yellow only (half each), so red
// stays full everywhere while green and blue show dots and paper; "_Limit" 1 prints grey dots of the black screen only.
TEST(HalftoneCmyk, InksSeparateFromTheColour) {
    struct Case {
        std::array<int, 4> colour;
        int limit;
    };
    const Case cases[] = {{{255, 255, 255, 255}, 0}, {{255, 128, 128, 255}, 0}, {{255, 128, 128, 255}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour[1]) + " limit " + std::to_string(c.limit));
        auto e = MakeLoaded("5_90_0");
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        SetDouble(*e, "_Amount", 6);
        // With intensity 0 DoBlit skips the blur child, so the counts below meet unblurred dots
        // and bare paper.
        SetDouble(*e, "_Intensity", 0);
        SetDouble(*e, "_Feather", 0);
        SetInt(*e, "_Limit", c.limit);
        const Image out = RenderRoot(*e, Flat(48, 48, c.colour));
        int inked = 0, paper = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const int r = out.at(x, y, 0), g = out.at(x, y, 1), b = out.at(x, y, 2);
                if (c.limit == 1) {
                    // The two differences together may be at most 2, so each pixel has to be
                    // practically grey, with no coloured ink.
                    ASSERT_LE(std::abs(r - g) + std::abs(g - b), 2) << x << "," << y;
                } else if (c.colour[1] == 128) {
                    ASSERT_GE(r, 253) << x << "," << y;
                }
                // Green is counted because the pink's ink shows in it. Values from 60 to 200 are
                // edges and count as neither ink nor paper.
                inked += g < 60;
                paper += g > 200;
            }
        }
        if (c.colour[1] == 255) {
            // On white all 2304 pixels must be paper.
            EXPECT_EQ(paper, 48 * 48);
        } else {
            // Integer division gives 230, so both ink and paper have to fill more than a tenth of
            // the picture. The check asks for a visible pattern, not for an exact coverage.
            EXPECT_GT(inked, 48 * 48 / 10);
            EXPECT_GT(paper, 48 * 48 / 10);
        }
    }
}

// The contrast curve stretches mid greys apart: a grey of 0.25 prints more black ink at contrast 1
// (the curve gives 0.25 + 0.5 (0.15625 - 0.25) = 0.203) than at 0, and less at -1 (0.297).
TEST(HalftoneCmyk, ContrastCurveFromTheLookupPicture) {
    long ink[3];
    // The index runs from the lowest to the highest contrast, so ink[0], ink[1] and ink[2] should
    // come out in rising order.
    const double contrasts[] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        auto e = MakeLoaded("5_90_0");
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(ContrastCurveTexture())));
        SetDouble(*e, "_Amount", 6);
        SetDouble(*e, "_Intensity", 0);
        SetDouble(*e, "_Feather", 0);
        // Prints the black screen only, so the ink measured below depends on the grey level alone.
        SetInt(*e, "_Limit", 1);
        SetDouble(*e, "_Contrast", contrasts[i]);
        const Image out = RenderRoot(*e, Flat(48, 48, {64, 64, 64, 255}));
        // Measures ink as the green missing from a fully white picture: 48 * 48 * 255 = 587520
        // minus the sum of the green channel. White paper would give 0, and more or darker ink a
        // larger number.
        ink[i] = 48L * 48L * 255L - out.Sum(1);
    }
    // Only the order is tested. The curve lightens the grey to 0.297 at contrast -1 and darkens it
    // to 0.203 at 1, and a darker grey needs more ink.
    EXPECT_LT(ink[0], ink[1]);
    EXPECT_LT(ink[1], ink[2]);
}

}  // namespace
