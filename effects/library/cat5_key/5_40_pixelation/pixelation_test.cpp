// Pixelations 5_40_0 .. 5_40_4: schemas, the cells of the plain and the sharpened mode against a
// CPU reference, the cell counts of the reciprocal versions by hand, the ratio and the size each
// version sends, the copies at the untouched end, the wrapper's routing of its setters to its child
// and the pass that each version draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat5_key/5_40_pixelation/ETPixelationEffects.h"
#include "support/EffectFamilyTestSupport.h"

namespace pixelation_test {
namespace {

using namespace efftest;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;

std::string PixelationShader(const std::string& key) { return "ETEffect_" + key + "_pixelation"; }

// 64 x 64, every channel varying, no pixel transparent.
Image PixelationPicture() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {(x * 37 + y * 11) % 256, (y * 29 + x * x) % 256, (x * y * 3) % 256, 100 + (x + 2 * y) % 150};
    });
}

// The cells of `cols` x `rows` over an image of the picture's size: every pixel shows the texel
// under its cell's centre; sharpened, rgb = clamp(2 c - mean of the four neighbouring cells'
// texels), alpha kept.
Image CpuCells(const Image& in, double cols, double rows, bool sharpen) {
    const int w = in.w, h = in.h;
    auto texel = [&](double u, double v, int ch) {
        const int x = std::clamp(static_cast<int>(std::floor(u * w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>(std::floor(v * h)), 0, h - 1);
        return static_cast<double>(in.px[(static_cast<size_t>(y) * w + x) * 4 + ch]);
    };
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const double cu = (std::floor((x + 0.5) / w * cols) + 0.5) / cols;
        const double cv = (std::floor((y + 0.5) / h * rows) + 0.5) / rows;
        std::array<int, 4> px{};
        for (int ch = 0; ch < 4; ++ch) {
            double c = texel(cu, cv, ch);
            if (sharpen && ch < 3) {
                const double mean = 0.25 * (texel(cu + 1 / cols, cv, ch) + texel(cu - 1 / cols, cv, ch) +
                                            texel(cu, cv + 1 / rows, ch) + texel(cu, cv - 1 / rows, ch));
                c = std::clamp(2 * c - mean, 0.0, 255.0);
            }
            px[ch] = static_cast<int>(std::lround(c));
        }
        return px;
    });
}

TEST(Pixelation, EveryKeyHasItsSchemaDescriptionAndDate) {
    const ParamSpec input{"_InputTex", ET::ETParamType::RetainInput, "null", "输入"};
    const ParamSpec mode{"_Mode", ET::ETParamType::Int, "0", "0 不变, 1 锐化"};
    auto numbered = [&](const char* def, double lo, double hi) {
        return std::vector<ParamSpec>{input, {"_Number", ET::ETParamType::Double, def, "大小", Style::Slider, lo, hi}, mode};
    };
    const KeySpec specs[] = {
        {"5_40_0", &ET::ETEffect_5_40_0_pixelation::GetEffectDescription, "<5_40_0>[马赛克]", 20211021,
         {input,
          {"_NumPixelsH", ET::ETParamType::Double, "10", "横向像素数量"},
          {"_NumPixelsV", ET::ETParamType::Double, "10", "竖向像素数量"},
          mode}},
        {"5_40_1", &ET::ETEffect_5_40_1_pixelation::GetEffectDescription, "<5_40_1>[马赛克]", 20220129, numbered("10", 1, 100)},
        {"5_40_2", &ET::ETEffect_5_40_2_pixelation::GetEffectDescription, "<5_40_2>[马赛克]", 20220501, numbered("0", 0, 1)},
        {"5_40_3", &ET::ETEffect_5_40_3_pixelation::GetEffectDescription, "<5_40_3>[马赛克]", 20220525, numbered("10", 0, 1)},
        {"5_40_4", &ET::ETEffect_5_40_4_pixelation::GetEffectDescription, "<5_40_4>[马赛克][针对_Mode=1优化]", 20220525,
         numbered("10", 0, 1)},
    };
    for (const auto& s : specs) ExpectKeySpec(s);
}

// Each version's cells on the picture and on a flat image (which stays flat in both modes). The
// sizes are chosen so that the cells fall on whole pixels of the 64 x 64 target:
//   5_40_0 "_NumPixelsH" x "_NumPixelsV"; 5_40_1 "_Number" across, rows by the ratio;
//   5_40_2 size s -> 5_40_1 with s x 64 x 0.25; 5_40_3 / 5_40_4 size s -> 1 / (3 s) across
//   (fractional counts too: 0.026 -> 12.8 cells of 4.99 px, 0.12 -> 2.78 cells of 23.04 px; sizes
//   whose cell edges and centres keep clear of the pixel centres and texel edges).
TEST(Pixelation, CellsMatchTheCpuReference) {
    struct CellCase {
        const char* key;
        double h, v;  // 5_40_0's counts, or the size ("_Number") in h
        int mode;
        double cols, rows;
    };
    const double size16 = 1.0 / 48.0;  // 16 cells across in 5_40_3 / 5_40_4
    const CellCase cases[] = {
        {"5_40_0", 8, 4, 0, 8, 4},        {"5_40_0", 8, 4, 1, 8, 4},      {"5_40_0", 2, 16, 1, 2, 16},
        {"5_40_1", 8, 0, 0, 8, 8},        {"5_40_1", 4, 0, 1, 4, 4},      {"5_40_2", 0.5, 0, 0, 8, 8},
        {"5_40_2", 0.25, 0, 1, 4, 4},     {"5_40_2", 0, 0, 0, 1, 1},      {"5_40_3", size16, 0, 0, 16, 16},
        {"5_40_3", size16, 0, 1, 16, 16}, {"5_40_4", size16, 0, 0, 16, 16}, {"5_40_4", size16, 0, 1, 16, 16},
        {"5_40_3", 0.026, 0, 0, 1 / 0.078, 1 / 0.078}, {"5_40_4", 0.12, 0, 1, 1 / 0.36, 1 / 0.36},
    };
    const Image fixtures[] = {PixelationPicture(), Flat(64, 64, {90, 160, 30, 200})};
    for (const auto& c : cases) {
        for (const Image& in : fixtures) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.h) + " mode " + std::to_string(c.mode));
            auto e = MakeLoaded(c.key);
            if (std::string(c.key) == "5_40_0") {
                SetDouble(*e, "_NumPixelsH", c.h);
                SetDouble(*e, "_NumPixelsV", c.v);
            } else {
                SetDouble(*e, "_Number", c.h);
            }
            SetInt(*e, "_Mode", c.mode);
            const Image got = RenderRoot(*e, in);
            EXPECT_LE(MaxDifference(got, CpuCells(in, c.cols, c.rows, c.mode == 1)), 1);
        }
    }
}

// What reaches the shader: "_RatioWtoH" = width / height; "_Number" of 5_40_2's child = size x
// reference side x 0.25 (the height when width / height, as an integer, is 2 or more);
// 5_40_3 / 5_40_4 send 1 / (3 size). `pass` is the pass drawn; a copy where the size leaves the
// image untouched.
TEST(Pixelation, EachVersionSendsItsRatioAndSize) {
    struct SentCase {
        const char* key;
        int w, h;
        double size;
        int mode;
        bool copies;
        double number;
        int pass;
    };
    const SentCase cases[] = {
        {"5_40_1", 1920, 1080, 25, 0, false, 25, 0},
        {"5_40_2", 1920, 1080, 0.5, 0, false, 240, 0},
        {"5_40_2", 2160, 1080, 0.5, 0, false, 135, 0},
        {"5_40_2", 1080, 1920, 0.5, 0, false, 135, 0},
        {"5_40_2", 1920, 1080, 0.999, 0, false, 0.999f * 1920.0f * 0.25f, 0},
        {"5_40_2", 1920, 1080, 0, 1, false, 0, 0},
        {"5_40_2", 1920, 1080, 1, 0, true, 0, 0},
        {"5_40_3", 64, 32, 1, 0, false, 1.0 / 3.0, 0},
        {"5_40_3", 64, 32, 0.1, 1, false, 10.0 / 3.0, 0},
        {"5_40_3", 64, 32, -0.5, 0, false, -2.0 / 3.0, 0},
        {"5_40_3", 64, 32, 0, 0, true, 0, 0},
        {"5_40_4", 64, 32, 1, 0, false, 1.0 / 3.0, 0},
        {"5_40_4", 64, 32, 0.1, 1, false, 10.0 / 3.0, 1},
        {"5_40_4", 64, 32, 0, 1, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " size " +
                     std::to_string(c.size));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Number", c.size);
        SetInt(*e, "_Mode", c.mode);
        auto in = MakeTexture(PixelationPicture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.w, c.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        if (c.copies) {
            EXPECT_TRUE(rec[0].isCopy());
            EXPECT_EQ(rec[0].source.id, in.get());
            continue;
        }
        const std::string shader = std::string(c.key) == "5_40_2" ? PixelationShader("5_40_1") : PixelationShader(c.key);
        ASSERT_EQ(rec[0].shader, shader);
        EXPECT_EQ(rec[0].pass, c.pass);
        EXPECT_NEAR(rec[0].Float("_Number"), c.number, 1e-4 * std::max(1.0, std::abs(c.number)));
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(c.w) / static_cast<float>(c.h));
        EXPECT_EQ(rec[0].Int("_Mode"), c.mode);
        EXPECT_EQ(rec[0].Texture("_InputTex").id, in.get());
    }
}

// "_Number" = 1 / (3 size) is the count of square cells across, also a fractional one (the last
// column and row then part cells), rows by width / height. Each pixel shows the texel under its
// cell's centre, worked out by hand per column and row range (edge texel past the picture):
//   size 0.1 on 50 x 30: 3.33 cells of 15 px across, 2 rows;
//     columns [0,15) -> 7, [15,30) -> 22, [30,45) -> 37, [45,50) centre 1.05 x 50 -> 49;
//     rows    [0,15) -> 7, [15,30) -> 22.
//   size 0.125 on 40 x 20: 2.67 cells of 15 px across, 1.33 rows;
//     columns [0,15) -> 7, [15,30) -> 22, [30,40) centre 0.9375 x 40 -> 37;
//     rows    [0,15) -> 7, [15,20) centre 1.125 x 20 -> 19.
TEST(Pixelation, TheReciprocalVersionsDrawTheirNumberOfCellsAcross) {
    struct Range {
        int from, to, texel;
    };
    struct CountCase {
        double size;
        int w, h;
        std::vector<Range> cols, rows;
    };
    const CountCase cases[] = {
        {0.1, 50, 30, {{0, 15, 7}, {15, 30, 22}, {30, 45, 37}, {45, 50, 49}}, {{0, 15, 7}, {15, 30, 22}}},
        {0.125, 40, 20, {{0, 15, 7}, {15, 30, 22}, {30, 40, 37}}, {{0, 15, 7}, {15, 20, 19}}},
    };
    for (const char* key : {"5_40_3", "5_40_4"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " size " + std::to_string(c.size));
            // Every pixel its own colour: red by column, green by row.
            const Image in = MakeImage(c.w, c.h, [](int x, int y) -> std::array<int, 4> { return {5 * x, 8 * y, 77, 255}; });
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Number", c.size);
            SetInt(*e, "_Mode", 0);
            const Image got = RenderRoot(*e, in);
            int wrong = 0;
            for (const Range& row : c.rows)
                for (int y = row.from; y < row.to; ++y)
                    for (const Range& col : c.cols)
                        for (int x = col.from; x < col.to; ++x)
                            for (int ch = 0; ch < 4; ++ch)
                                if (got.at(x, y, ch) != in.at(col.texel, row.texel, ch)) ++wrong;
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A count of 1 or less is one whole cell: size 1 (1/3 cell), a negative size (-2/3) and a huge one
// draw the whole 64 x 64 picture in the colour of its centre texel (32, 32) = (0, 160, 0, 196).
TEST(Pixelation, ACountOfOneOrLessIsOneWholeCell) {
    const Image in = PixelationPicture();
    const Image centre = Flat(64, 64, {0, 160, 0, 196});
    for (const char* key : {"5_40_3", "5_40_4"}) {
        for (const double size : {1.0, -0.5, 1e30}) {
            SCOPED_TRACE(std::string(key) + " size " + std::to_string(size));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Number", size);
            SetInt(*e, "_Mode", 0);
            EXPECT_EQ(MaxDifference(RenderRoot(*e, in), centre), 0);
        }
    }
}

// The size copy at 1 is a bit-exact copy of the input; 5_40_3 and 5_40_4 at size 0 too.
TEST(Pixelation, TheUntouchedEndIsAnExactCopy) {
    const std::pair<const char*, double> cases[] = {{"5_40_2", 1.0}, {"5_40_3", 0.0}, {"5_40_4", 0.0}};
    const Image in = PixelationPicture();
    for (const auto& [key, size] : cases) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Number", size);
        EXPECT_EQ(MaxDifference(RenderRoot(*e, in), in), 0);
    }
}

// 5_40_1 draws pass 0 whatever pass its caller asks for.
TEST(Pixelation, TheSquareVersionIgnoresThePassItIsAskedFor) {
    for (int asked : {0, 1, 5}) {
        auto e = MakeLoaded("5_40_1");
        auto in = MakeTexture(PixelationPicture());
        e->SetupUrlInputValue("_InputTex", F::P_InputTex, in, "");
        e->SetupDoubleValue("_Number", F::P_Number, 8);
        auto out = MakeTarget(48, 16);
        DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, asked), ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 3.0f);
    }
}

// 5_40_2 routes its setters: textures to the child and itself, integers and doubles other than
// the size to the child only, the size nowhere until the draw; two draws send the same size.
TEST(Pixelation, TheWrapperRoutesItsSettersToItsChild) {
    auto log = std::make_shared<childstandin::CallLog>();
    const auto binding = childstandin::BindStandIn("5_40_1", "child", log, ETRenderStatus::Rendered);
    auto e = MakeLoadedAs<ET::ETEffect_5_40_2_pixelation>("5_40_2");
    auto in = MakeTexture(Flat(8, 8, {1, 2, 3, 255}));
    auto out = MakeTarget(1920, 1080);
    DrawRecorder rec;
    e->SetupUrlInputValue("_InputTex", F::P_InputTex, in, "");
    e->SetupIntegerValue("_Mode", F::P_Mode, 1);
    e->SetupDoubleValue("_Number", F::P_Number, 0.5);
    e->SetupDoubleValue("_Other", F::P_Amount, 3);
    EXPECT_EQ(e->DoBlit(0, 0, out, 4), ETRenderStatus::Rendered);
    EXPECT_EQ(e->DoBlit(0, 0, out, 4), ETRenderStatus::Rendered);
    const std::vector<std::string> want = {
        "child.Tex _InputTex=in", "child.Int _Mode=1",        "child.Double _Other=3",
        "child.Double _Number=240", "child.Draw pass 0=out", "child.Double _Number=240",
        "child.Draw pass 0=out",
    };
    EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), want);
    EXPECT_FLOAT_EQ(e->inputNum, 0.5f);
    // Its own material holds the texture (for the copy) and neither the mode nor the size.
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex).get(), in.get());
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 0);
}

}  // namespace
}  // namespace pixelation_test
