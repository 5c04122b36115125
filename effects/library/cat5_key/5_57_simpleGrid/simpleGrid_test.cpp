// Simple grid 5_57_0: schema, the integrated speed and the lines scrolled by it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_57_simpleGrid/ETSimpleGridEffect.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/GridTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace simple_grid_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using gridtest::OpaqueGradient;
using ET::ETParamType;
using F = ET::ETShaderFactory;


// Holds no state of its own; each KeySpec in the list below becomes a separate test, named by
// KeySpecName.
class SimpleGridSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SimpleGridSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are compared in their parsed form, not as the text in GetParameters: "0.0" is expected
// as "0", an empty texture as "null" and a colour as "RGBA(...)". A change to a label, range,
// default or version of the effect has to be repeated here.
INSTANTIATE_TEST_SUITE_P(
    SimpleGrid, SimpleGridSchema,
    ::testing::Values(
        KeySpec{"5_57_0", &ET::ETEffect_5_57_0_simpleGrid::GetEffectDescription, "<5_57_0>[简单网格]", 20240704,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "网格色"},
                 {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 1)", "背景色"},
                 {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                 {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.01, 10},
                 {"_Height", ETParamType::Double, "1", "高度", Style::Slider, 0.01, 10},
                 {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                 {"_Space", ETParamType::Double, "1", "粗细", Style::Slider, 0.01, 10},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                 {"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, -360, 360},
                 {"_Fade", ETParamType::Double, "0", "雾", Style::Slider, 0, 1},
                 {"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 10},
                 {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
                 {"_Mirror", ETParamType::Int, "0", "镜像", Style::Slider, 0, 1},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                 {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                  {{"正常", "0"}, {"透明", "99"}, {"相加", "20"}, {"正片叠底", "11"}, {"叠加", "30"}, {"柔光", "31"}, {"滤色", "22"}}}}}),
    KeySpecName);

TEST(SimpleGrid, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    gridtest::ExpectEveryKeyRendersBothFixtures({"5_57_0"});
}

// ---- animated grids --------------------------------------------------------------------------

TEST(SimpleGrid, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        std::int32_t fps;
        std::int64_t frame;
        double speed, phase, evolution;
    };
    // speed × frame / fps + phase
    const Case cases[] = {{30, 0, 3, 0.5, 0.5}, {30, 30, 3, 0.5, 3.5}, {30, 15, 3, 0, 1.5}, {25, 10, 2, 1, 1.8}};
    // The last case, traced: speed 2 for 10 frames at 25 fps adds 2 × 10 / 25 = 0.8, and the phase
    // 1 makes it 1.8. The frame 0 case has nothing summed yet and leaves the phase alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " " + std::to_string(c.frame));
        auto e = MakeLoaded("5_57_0");
        SetDouble(*e, "_Phase", c.phase);
        // Frame + 1 keyframes cover frames 0 to c.frame, so the frame being drawn has a speed too.
        SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", ConstantKeyFrames(c.speed, c.frame + 1));
        // Created after the set-up and just before the render, so that it holds the draws of this
        // render.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        // An ASSERT, because the lines below index rec[0] and need that draw to exist.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    }
}

TEST(SimpleGrid, LinesOverTheBackgroundScrolledByTheEvolution) {
    // Cells of _Scale × 0.1 = 1 height unit (20 pixels), x pixel-true (× 2 on 40 × 20); lines
    // 0.025 × _Space = 0.1 cell from their centre fully in _Color1, background beyond 0.2 (the
    // anti-aliasing band is 0.1 cell). Rows move by the evolution: q.y = v - 0.5 + evolution.
    struct Case {
        double phase;
        int blendMode;
    };
    // The phase 0.25 shifts the rows by a quarter of a cell, 5 of the 20 pixels, which shows that
    // the evolution really moves them. The third case repeats that shift with the mode that leaves
    // the background clear.
    const Case cases[] = {{0, 0}, {0.25, 0}, {0.25, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + " " + std::to_string(c.blendMode));
        auto e = MakeLoaded("5_57_0");
        SetDouble(*e, "_Scale", 10);
        SetDouble(*e, "_Space", 4);
        SetDouble(*e, "_Phase", c.phase);
        SetInt(*e, "_BlendMode", c.blendMode);
        SetColor(*e, "_Color1", orvik::Color(1, 0.5f, 0, 1));
        SetColor(*e, "_Color2", orvik::Color(0, 0, 1, 1));
        // At frame 0 no speed has been summed, so the 3 adds nothing and the evolution equals the
        // phase. That is why the model below uses c.phase directly.
        SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(3, 1));
        // Pure green is neither of the two grid colours, so a layer showing through would miss the
        // expected values.
        const Image out = RenderRoot(*e, Flat(40, 20, {0, 255, 0, 255}));
        int lines = 0, background = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                // Uses pixel centres, hence the + 0.5. For x = 20, qx = (20.5 / 40 - 0.5) × 2 =
                // 0.025, right beside the line at 0.
                const double qx = ((x + 0.5) / 40 - 0.5) * 2, qy = (y + 0.5) / 20 - 0.5 + c.phase;
                // Distance to the nearest whole number, where the lines have their centres; it
                // runs from 0 on a line to 0.5 midway between two.
                auto dist = [](double q) { return std::abs(q - std::round(q)); };
                const double d = std::min(dist(qx), dist(qy));
                std::array<int, 4> want;
                // 0.09 and the 0.21 below sit just outside the anti-aliasing band of 0.1 to 0.2,
                // so rounding at its borders cannot decide a pixel. Being near a line in one
                // direction is enough here, while background has to be far from both.
                if (d < 0.09) {
                    want = {255, 128, 0, 255};
                    ++lines;
                } else if (std::max(dist(qx), 0.0) > 0.21 && dist(qy) > 0.21) {
                    // -1 marks a channel that is not compared: with mode 99 the background has to
                    // be fully transparent, and its colour is left open.
                    want = c.blendMode == 99 ? std::array<int, 4>{-1, -1, -1, 0} : std::array<int, 4>{0, 0, 255, 255};
                    ++background;
                } else {
                    continue;  // the anti-aliased edge
                }
                for (int k = 0; k < 4; ++k)
                    if (want[static_cast<size_t>(k)] >= 0) {
                        ASSERT_NEAR(out.at(x, y, k), want[static_cast<size_t>(k)], 1) << x << "," << y << " " << k;
                    }
            }
        // Guards against a loop that skips everything and passes. In each case 8 columns and 4
        // rows lie on lines, which makes 288 line pixels, and 24 columns by 12 rows make 288
        // background pixels.
        EXPECT_GT(lines, 20);
        EXPECT_GT(background, 100);
    }
}

}  // namespace
}  // namespace simple_grid_test
