// Palette mapping 3_53_0: schema; the custom palette compacted into _Color1.._Color<n> with _Count
// and pass 1, the presets on pass 0; the pixels of both passes against a CPU nearest-colour
// reference.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_53_paletteMap/ETEffect_3_53_0.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace palette_map_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::Color;

TEST(PaletteMap, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // The expected defaults are in parsed form, not as GetParameters spells them: the literal
    // "1,0.2,0.2,1" appears here as "RGBA(1, 0.2, 0.2, 1)".
    ExpectKeySpec({"3_53_0", &ET::ETEffect_3_53_0_调色板映射::GetEffectDescription, "<3_53_0>[调色板映射]", 20240820,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Palette", ETParamType::Int, "0", "调色板", Style::Slider, 0, 6},
                    {"_Custom", ETParamType::Int, "0", "自定义", Style::Slider, 0, 1},
                    {"_Alpha", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
                    {"_Shades", ETParamType::Int, "0", "包含阴影", Style::Slider, 0, 1},
                    {"_Color1", ETParamType::Color, "RGBA(1, 0, 0, 0)", "颜色1"},
                    {"_Color2", ETParamType::Color, "RGBA(1, 0.2, 0.2, 1)", "颜色2"},
                    {"_ColorBlack3", ETParamType::Int, "0", "颜色3"},
                    {"_Color3", ETParamType::Color, "RGBA(1, 0.2, 1, 0.2)", "颜色3"},
                    {"_ColorBlack4", ETParamType::Int, "0", "颜色4"},
                    {"_Color4", ETParamType::Color, "RGBA(1, 0.2, 1, 1)", "颜色4"},
                    {"_ColorBlack5", ETParamType::Int, "0", "颜色5"},
                    {"_Color5", ETParamType::Color, "RGBA(1, 1, 0.2, 0.2)", "颜色5"},
                    {"_ColorBlack6", ETParamType::Int, "0", "颜色6"},
                    {"_Color6", ETParamType::Color, "RGBA(1, 1, 0.2, 1)", "颜色6"},
                    {"_ColorBlack7", ETParamType::Int, "0", "颜色7"},
                    {"_Color7", ETParamType::Color, "RGBA(1, 1, 1, 0.2)", "颜色7"},
                    {"_ColorBlack8", ETParamType::Int, "0", "颜色8"},
                    {"_Color8", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色8"}}});
}

// Eight distinct custom colours, well apart.
const std::array<Color, 8> kCustom = {Color(0.05f, 0.05f, 0.1f, 1), Color(0.95f, 0.9f, 0.85f, 1), Color(0.8f, 0.1f, 0.1f, 1),
                                      Color(0.1f, 0.7f, 0.2f, 1),   Color(0.15f, 0.2f, 0.85f, 1), Color(0.9f, 0.8f, 0.1f, 1),
                                      Color(0.6f, 0.2f, 0.7f, 1),   Color(0.4f, 0.45f, 0.45f, 1)};

// Sets all eight colours and then the six switches. switches[0] belongs to _ColorBlack3, hence the
// i + 3, as colours 1 and 2 have no switch. _Custom is left alone, so each test picks the pass
// itself.
void SetCustomColours(ET::ETEffect& e, std::array<int, 6> switches) {
    for (int i = 0; i < 8; ++i) SetColor(e, "_Color" + std::to_string(i + 1), kCustom[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i) SetInt(e, "_ColorBlack" + std::to_string(i + 3), switches[static_cast<size_t>(i)]);
}

// Exact float equality is right here because the colours are only moved between slots, never
// computed with. Alpha has to travel along with its colour as well.
void ExpectColour(const orvik::Vector4& got, const Color& want) {
    EXPECT_EQ(got.x, want.r);
    EXPECT_EQ(got.y, want.g);
    EXPECT_EQ(got.z, want.b);
    EXPECT_EQ(got.w, want.a);
}

// One switch setting with the packed list it must produce. The list is written out by hand, so the
// test does not repeat the selection loop of DoBlit.
struct CompactCase {
    const char* name;
    std::array<int, 6> switches;      // _ColorBlack3 .. _ColorBlack8
    std::vector<int> sent;            // the custom colours (1-based) sent as _Color1, _Color2, ...
};

// Looks at the values handed to the draw instead of pixels, so a wrong slot or count shows up
// directly. Switch values such as 2 and -1 are included because only exactly 1 turns a colour on.
TEST(PaletteMap, CustomPaletteIsCompactedAndDrawnWithPassOne) {
    const CompactCase cases[] = {
        {"only 5 (4 at 2 is off)", {0, 2, 1, 0, 0, 0}, {1, 2, 5}},
        {"none", {0, 0, 0, 0, 0, 0}, {1, 2}},
        {"all", {1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"3, 6 and 8 (7 at -1 is off)", {1, 0, 0, 1, -1, 1}, {1, 2, 3, 6, 8}},
    };
    for (const CompactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new effect for each case: DoBlit writes the packed colours into the effect's own
        // slots, so a reused one would start from the previous case's material.
        auto e = MakeLoaded("3_53_0");
        SetInt(*e, "_Custom", 1);
        SetCustomColours(*e, c.switches);
        // Has to exist before RenderRoot runs in order to catch its draw.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        // Fatal on purpose: the checks below index rec[0], which must exist.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_53_0_调色板映射");
        EXPECT_EQ(rec[0].pass, 1);
        EXPECT_EQ(rec[0].Int("_Count"), static_cast<int>(c.sent.size()));
        // For the sent list 1, 2, 5: slot 3 (i = 2) must hold kCustom[4], which is colour 5, while
        // slot 4 (i = 3) is past the list and must still hold kCustom[3], its own colour.
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE("_Color" + std::to_string(i + 1));
            // the slots past the palette keep the colour the host gave them
            const size_t from = i < c.sent.size() ? static_cast<size_t>(c.sent[i] - 1) : i;
            ExpectColour(rec[0].Vector("_Color" + std::to_string(i + 1)), kCustom[from]);
        }
    }
}

// _Custom other than exactly 1 draws the preset pass and leaves the colours and the count alone.
TEST(PaletteMap, PresetPassUnlessCustomIsOne) {
    for (const int custom : {0, 2, -1}) {
        SCOPED_TRACE(custom);
        auto e = MakeLoaded("3_53_0");
        SetInt(*e, "_Custom", custom);
        // Switches 5 and 8 are on so that an unwanted packing would be visible: _Count would
        // become 4 and _Color3 would hold colour 5 instead of colour 3.
        SetCustomColours(*e, {0, 0, 1, 0, 0, 1});
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].Int("_Count"), 2);  // the shader's own default, never written
        ExpectColour(rec[0].Vector("_Color3"), kCustom[2]);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

using Rgb = std::array<double, 3>;

// Squared distance over red, green and blue, without the root, since the order of distances stays
// the same. Limits compared with it are in squared units too.
double Distance2(const Rgb& a, const Rgb& b) {
    double d = 0;
    for (size_t i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

// Every pixel of `got` is the palette colour nearest to the input pixel, mixed over the input by
// alpha, within 1/255 (the input's alpha kept). Where two colours are nearly equally near, either
// is accepted: the GPU's rounding may pick the other.
void ExpectNearest(const Image& got, const Image& in, const std::vector<Rgb>& palette, double alpha) {
    // Matching sizes are a precondition of the loops, which index both images with the bounds of
    // `in`. A failure leaves only this helper, not the calling test.
    ASSERT_EQ(got.w, in.w);
    ASSERT_EQ(got.h, in.h);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const Rgb p{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0};
            // Two rounds over the palette: the first finds the smallest distance, the second tests
            // every colour that comes close enough to it. The start value is replaced by the first
            // colour, so an empty palette would match nothing.
            double best = std::numeric_limits<double>::max();
            for (const Rgb& c : palette) best = std::min(best, Distance2(p, c));
            bool matched = false;
            for (const Rgb& c : palette) {
                // The slack applies to squared distances: with a best of 0.09 (distance 0.3), a
                // colour up to 0.0901 (about 0.3002) still counts as equally near.
                if (Distance2(p, c) > best + 1e-4) continue;
                bool near = std::abs(int(got.at(x, y, 3)) - int(in.at(x, y, 3))) <= 1;
                for (size_t k = 0; k < 3; ++k) {
                    // Linear mix on the 0..255 scale: input 200, palette 255 and alpha 0.5 give
                    // 227.5. Alpha 1 gives the palette colour itself, alpha 0 the input.
                    const double want = (p[k] + (c[k] - p[k]) * alpha) * 255.0;
                    near = near && std::abs(got.at(x, y, static_cast<int>(k)) - want) <= 1.0;
                }
                // One candidate has to fit in all channels at once; red from one colour and green
                // from another is no match.
                matched = matched || near;
            }
            EXPECT_TRUE(matched) << "pixel " << x << "," << y << " is (" << int(got.at(x, y, 0)) << ", "
                                 << int(got.at(x, y, 1)) << ", " << int(got.at(x, y, 2)) << ")";
        }
}

// Covers many colours with varied alpha. Red runs from 3 to 251, blue falls to 14 and alpha to
// 115, so these stay within a byte unaided; only green needs the modulo.
Image RampFixture() {
    return MakeImage(32, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 8 + 3, (x * 13 + y * 37) % 256, 255 - y * 30 - x, 255 - y * 20};
    });
}

// Turns 1-based colour numbers into the reference palette, hence the i - 1. Alpha is dropped
// because the nearest colour is judged on RGB alone.
std::vector<Rgb> CustomPalette(const std::vector<int>& chosen) {
    std::vector<Rgb> p;
    for (int i : chosen) {
        const Color& c = kCustom[static_cast<size_t>(i - 1)];
        p.push_back({c.r, c.g, c.b});
    }
    return p;
}

TEST(PaletteMap, CustomPassMapsToTheNearestChosenColour) {
    struct Case {
        std::array<int, 6> switches;
        std::vector<int> chosen;
        double alpha;
    };
    // Each row pairs switches with the colours they leave: {0, 1, 0, 1, 0, 1} turns on 4, 6 and 8,
    // which join 1 and 2. The last row also mixes at alpha 0.4, so the input must show through.
    const Case cases[] = {{{0, 0, 0, 0, 0, 0}, {1, 2}, 1},
                          {{1, 0, 1, 0, 0, 0}, {1, 2, 3, 5}, 1},
                          {{1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, 1},
                          {{0, 1, 0, 1, 0, 1}, {1, 2, 4, 6, 8}, 0.4}};
    for (const Case& c : cases) {
        // The palette sizes 2, 4, 8 and 5 all differ, so the size alone identifies the failing
        // case.
        SCOPED_TRACE(c.chosen.size());
        for (const Image& in : {GradientFixture(), RampFixture()}) {
            auto e = MakeLoaded("3_53_0");
            SetInt(*e, "_Custom", 1);
            SetCustomColours(*e, c.switches);
            SetDouble(*e, "_Alpha", c.alpha);
            ExpectNearest(RenderRoot(*e, in), in, CustomPalette(c.chosen), c.alpha);
        }
    }
}

// Hand values: with colours 1 (0.05, 0.05, 0.1) and 2 (0.95, 0.9, 0.85) only, a dark red
// (100, 20, 20) is nearer 1 -> (13, 13, 26) and a pale yellow (220, 220, 120) nearer 2
// -> (242, 230, 217).
TEST(PaletteMap, CustomPassByHand) {
    // The squared distances of the dark red are about 0.12 to colour 1 and 1.58 to colour 2; those
    // of the pale yellow are about 1.46 and 0.15. Neither row is near a tie, so rounding cannot
    // change the choice.
    const Image in = MakeImage(8, 2, [](int, int y) -> std::array<int, 4> {
        return y == 0 ? std::array<int, 4>{100, 20, 20, 255} : std::array<int, 4>{220, 220, 120, 255};
    });
    const Image want = MakeImage(8, 2, [](int, int y) -> std::array<int, 4> {
        return y == 0 ? std::array<int, 4>{13, 13, 26, 255} : std::array<int, 4>{242, 230, 217, 255};
    });
    auto e = MakeLoaded("3_53_0");
    SetInt(*e, "_Custom", 1);
    SetCustomColours(*e, {0, 0, 0, 0, 0, 0});
    // The tolerance of 1 is needed because 0.1 * 255 = 25.5 and 0.9 * 255 = 229.5 lie halfway
    // between two bytes and may round either way.
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
}

// The seven presets as the shader lists them.
std::vector<Rgb> Preset(int p) {
    // Lets a preset be written in 0..255 values and returns it in the 0..1 range that Distance2
    // and ExpectNearest work in.
    auto bytes = [](std::vector<Rgb> v) {
        for (Rgb& c : v)
            for (double& k : c) k /= 255.0;
        return v;
    };
    switch (p) {
        case 0: return {{0, 0, 0}, {1, 1, 1}};
        // Four greys at even thirds, in bytes 0, 85, 170 and 255.
        case 1: return {{0, 0, 0}, {1 / 3.0, 1 / 3.0, 1 / 3.0}, {2 / 3.0, 2 / 3.0, 2 / 3.0}, {1, 1, 1}};
        case 2: return bytes({{15, 56, 15}, {48, 98, 48}, {139, 172, 15}, {155, 188, 15}});
        case 3: return bytes({{38, 20, 10}, {112, 66, 32}, {191, 140, 85}, {242, 220, 180}});
        case 4: return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
        case 5: return bytes({{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}});
        // Stands for preset 6, but any other number lands here as well, negative ones included.
        // Callers must therefore pass a number already clamped to 0..6.
        default:
            return {{0.1, 0.1, 0.2}, {0.2, 0.3, 0.6}, {0.3, 0.7, 0.8}, {0.95, 0.9, 0.7}, {0.9, 0.5, 0.2}, {0.6, 0.15, 0.15}};
    }
}

std::vector<Rgb> WithShades(std::vector<Rgb> p) {
    // The size is taken before the loop because push_back grows the vector; testing p.size()
    // instead would halve the new shades again without end. Black yields a second black, which
    // does not change the nearest colour.
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) p.push_back({p[i][0] * 0.5, p[i][1] * 0.5, p[i][2] * 0.5});
    return p;
}

TEST(PaletteMap, PresetPassMapsToTheNearestPresetColour) {
    // Runs 7 palettes with shades off and on and at two alphas, 28 combinations on two images
    // each. _Custom is not set, so its default 0 keeps the draw on pass 0.
    for (int palette = 0; palette <= 6; ++palette) {
        for (const int shades : {0, 1}) {
            for (const double alpha : {1.0, 0.6}) {
                SCOPED_TRACE(::testing::Message() << "palette " << palette << " shades " << shades << " alpha " << alpha);
                auto e = MakeLoaded("3_53_0");
                SetInt(*e, "_Palette", palette);
                SetInt(*e, "_Shades", shades);
                SetDouble(*e, "_Alpha", alpha);
                const std::vector<Rgb> colours = shades ? WithShades(Preset(palette)) : Preset(palette);
                for (const Image& in : {GradientFixture(), RampFixture()}) ExpectNearest(RenderRoot(*e, in), in, colours, alpha);
            }
        }
    }
}

// A palette number outside 0..6 takes the nearest end.
TEST(PaletteMap, PresetNumberIsClamped) {
    // The first number is given to the effect, the second names the preset expected in its place.
    // The reference has to use the second, since Preset(-3) would return palette 6 and not 0.
    for (const auto& [palette, as] : {std::pair{9, 6}, std::pair{-3, 0}}) {
        SCOPED_TRACE(palette);
        auto e = MakeLoaded("3_53_0");
        SetInt(*e, "_Palette", palette);
        const Image in = RampFixture();
        ExpectNearest(RenderRoot(*e, in), in, Preset(as), 1);
    }
}

// Hand values: the cube corners round each channel at 127.5, (200, 100, 50) -> (255, 0, 0); black
// and white split at a channel sum of 1.5: grey 100 -> black, grey 150 -> white; with shades the
// half white (127.5) is nearest to grey 100; _Alpha 0 keeps the input.
TEST(PaletteMap, PresetsByHand) {
    struct Case {
        int palette, shades;
        double alpha;
        std::array<int, 4> in, want;
    };
    // At alpha 0.5 the input (200, 100, 50) meets (255, 0, 0) halfway: (227.5, 50, 25), written as
    // 228. In palette 1, grey 100 lies 15 from 85 and 70 from 170, so it becomes 85. The row with
    // input alpha 200 shows that alpha passes through unmapped.
    const Case cases[] = {{4, 0, 1, {200, 100, 50, 255}, {255, 0, 0, 255}},
                          {0, 0, 1, {100, 100, 100, 200}, {0, 0, 0, 200}},
                          {0, 0, 1, {150, 150, 150, 255}, {255, 255, 255, 255}},
                          {0, 1, 1, {100, 100, 100, 255}, {128, 128, 128, 255}},
                          {1, 0, 1, {100, 100, 100, 255}, {85, 85, 85, 255}},
                          {4, 0, 0, {200, 100, 50, 255}, {200, 100, 50, 255}},
                          {4, 0, 0.5, {200, 100, 50, 255}, {228, 50, 25, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "palette " << c.palette << " shades " << c.shades << " alpha " << c.alpha);
        auto e = MakeLoaded("3_53_0");
        SetInt(*e, "_Palette", c.palette);
        SetInt(*e, "_Shades", c.shades);
        SetDouble(*e, "_Alpha", c.alpha);
        // A flat image makes every pixel the same case, and the tolerance of 1 absorbs the
        // rounding of halves such as 127.5 and 227.5.
        EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(8, 8, c.in)), Flat(8, 8, c.want)), 1);
    }
}

}  // namespace
}  // namespace palette_map_test
