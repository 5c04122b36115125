// The pixel expansions 3_43_0 and 3_43_1: schema, the palette built from the switches and written
// back compacted, the displacement child's values, passes and temporary, and the palette pass
// against a CPU reference of its dithered quantisation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_43_OminoDiffusion/ETOminoDiffusion.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"

namespace omino_diffusion_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

const char* const kKeys[] = {"3_43_0", "3_43_1"};

std::vector<ParamSpec> Schema() {
    using T = ETParamType;
    const std::vector<std::pair<std::string, std::string>> onOff{{"关", "0"}, {"开", "1"}};
    return {{"_InputTex", T::RetainInput, "null", "输入"},
            {"_Angle", T::Double, "0", "angle", Style::Slider, -360, 360},
            {"_Strength", T::Double, "1", "strength", Style::Slider, 0.01, 1},
            {"_StepSize", T::Double, "35", "steps", Style::Slider, 1, 200},
            {"_Weight", T::Double, "0.75", "errorWeight", Style::Slider, 0, 10},
            {"_Falloff", T::Double, "0", "errorFalloff", Style::Slider, 0, 1},
            {"_IntensityAlpha", T::Double, "1", "alpha", Style::Slider, 0, 200},
            {"_Color1", T::Color, "RGBA(1, 0, 0, 0)", "color1"},
            {"_Enable2", T::Int, "0", "开启颜色2", Style::List, 0, 0, onOff},
            {"_Color2", T::Color, "RGBA(1, 0.333, 0.333, 1)", "color2"},
            {"_Enable3", T::Int, "0", "开启颜色3", Style::List, 0, 0, onOff},
            {"_Color3", T::Color, "RGBA(1, 0.333, 1, 0.333)", "color3"},
            {"_Enable4", T::Int, "0", "开启颜色4", Style::List, 0, 0, onOff},
            {"_Color4", T::Color, "RGBA(1, 0.333, 1, 1)", "color4"},
            {"_Enable5", T::Int, "0", "开启颜色5", Style::List, 0, 0, onOff},
            {"_Color5", T::Color, "RGBA(1, 1, 0.333, 0.333)", "color5"},
            {"_Color6", T::Color, "RGBA(1, 1, 0.333, 1)", "color6"}};
}

TEST(OminoDiffusion, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_43_0", &ET::ETEffect_3_43_0_OminoDiffusion::GetEffectDescription, "<3_43_0>[像素扩展]", 20231209,
                   Schema()});
    ExpectKeySpec({"3_43_1", &ET::ETEffect_3_43_1_OminoDiffusion::GetEffectDescription, "<3_43_1>[像素扩展]", 20240417,
                   Schema()});
}

// Six colours that tell the slots apart.
orvik::Color SlotColour(int i) { return {0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 1.0f}; }

std::string Slot(int i) { return "_Color" + std::to_string(i); }

void ExpectColour(const orvik::Color& got, const orvik::Color& want) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

struct PaletteCase {
    std::array<int, 4> enables;  // _Enable2 … _Enable5
    int palette;                 // the "_Palette" written
    std::vector<int> slots;      // the colours that land in _Color1, _Color2, …
};

// After a render "_Palette" is the palette size + 10 and the chosen colours sit compacted in
// "_Color1" …; the slots after them keep what they held.
TEST(OminoDiffusion, PaletteFromTheSwitchesIsWrittenBackCompacted) {
    const PaletteCase cases[] = {
        {{0, 0, 0, 0}, 12, {1, 6}},
        {{1, 1, 1, 1}, 16, {1, 2, 3, 4, 5, 6}},
        {{0, 0, 1, 0}, 13, {1, 4, 6}},
        {{1, 0, 0, 1}, 14, {1, 2, 5, 6}},
        {{0, 1, 0, 1}, 14, {1, 3, 5, 6}},
        {{0, 0, 0, 1}, 13, {1, 5, 6}},
    };
    for (const char* key : kKeys)
        for (const PaletteCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " switches " + std::to_string(c.enables[0]) + std::to_string(c.enables[1]) +
                         std::to_string(c.enables[2]) + std::to_string(c.enables[3]));
            auto e = MakeLoaded(key);
            for (int i = 1; i <= 6; ++i) SetColor(*e, Slot(i), SlotColour(i));
            for (int i = 0; i < 4; ++i) SetInt(*e, "_Enable" + std::to_string(i + 2), c.enables[static_cast<size_t>(i)]);
            RenderRoot(*e, GradientFixture());
            EXPECT_EQ(e->GetMatInteger(F::P_Palette), c.palette);
            for (size_t i = 0; i < c.slots.size(); ++i) {
                SCOPED_TRACE("slot " + std::to_string(i + 1));
                ExpectColour(e->GetMatColor(orvik::gpu::Shader::PropertyToID(Slot(static_cast<int>(i) + 1))),
                             SlotColour(c.slots[i]));
            }
            for (int i = static_cast<int>(c.slots.size()) + 1; i <= 6; ++i) {
                SCOPED_TRACE("kept slot " + std::to_string(i));
                ExpectColour(e->GetMatColor(orvik::gpu::Shader::PropertyToID(Slot(i))), SlotColour(i));
            }
        }
}

struct DisplaceCase {
    double angle, k;
    int w, h;
    double horizontal, vertical;  // by hand: cos(angle) k and (w / h) sin(angle) k
};

// The child displaces the input by itself (mirrored tiling, R horizontal and G vertical) into a
// temporary of the output's size, which the own pass 0 reads; 3_43_0 runs 1_22_2 (its pass 0 for
// a colour map), 3_43_1 runs 1_22_4 (pass _Mode + 4 _Style = 11).
TEST(OminoDiffusion, DisplacementChildGetsTheAngleAsIntensitiesAndFeedsThePalettePass) {
    const DisplaceCase cases[] = {
        {90, 3, 32, 16, 0.0, 6.0},  // vertical only, scaled by the aspect 2
        {30, 2, 16, 32, 1.7320508, 0.5},
        {-135, 1.5, 24, 24, -1.0606602, -1.0606602},
        {0, 4, 20, 10, 4.0, 0.0},
    };
    struct Child {
        const char* key;
        const char* childShader;
        int childPass;
    };
    const Child children[] = {{"3_43_0", "ETEffect_1_22_2_aeDisplaceMap", 0},
                              {"3_43_1", "ETEffect_1_22_4_aeDisplaceMap", 11}};
    for (const Child& ch : children)
        for (const DisplaceCase& c : cases) {
            SCOPED_TRACE(std::string(ch.key) + " angle " + std::to_string(c.angle));
            auto e = MakeLoaded(ch.key);
            SetDouble(*e, "_Angle", c.angle);
            SetDouble(*e, "_IntensityAlpha", c.k);
            const Image img = MakeImage(c.w, c.h, [](int x, int y) -> std::array<int, 4> { return {x * 9, y * 7, 90, 255}; });
            auto in = MakeTexture(img);
            SetTexture(*e, "_InputTex", in);
            auto out = MakeTarget(c.w, c.h);
            DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 2u);
            const RecordedDraw& child = rec[0];
            const RecordedDraw& own = rec[1];
            EXPECT_EQ(child.shader, ch.childShader);
            EXPECT_EQ(child.pass, ch.childPass);
            EXPECT_NEAR(child.Float("_IntensityHorizontal"), c.horizontal, 1e-5);
            EXPECT_NEAR(child.Float("_IntensityVertical"), c.vertical, 1e-5);
            EXPECT_EQ(child.Int("_Style"), 2);
            EXPECT_EQ(child.Int("_Mode"), 3);
            EXPECT_EQ(child.Texture("_InputTex").id, in.get());
            EXPECT_EQ(child.Texture("_InputTexTransform").id, in.get());
            EXPECT_NE(child.target.id, out.get());
            EXPECT_EQ(child.target.width, c.w);
            EXPECT_EQ(child.target.height, c.h);

            EXPECT_EQ(own.shader, std::string("ETEffect_") + ch.key + "_OminoDiffusion");
            EXPECT_EQ(own.pass, 0);
            EXPECT_EQ(own.target.id, out.get());
            EXPECT_EQ(own.Texture("_InputTex").id, child.target.id);
        }
}

// ---- the palette pass against its formula --------------------------------------------------------

struct PassValues {
    double strength, steps, weight, falloff;
    int colours;  // palette size: 2 … 6
};

// The 4x4 Bayer threshold of pixel (x, y): (B + 0.5) / 16 - 0.5.
double Bayer(int x, int y) {
    static const int m[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return (m[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0 - 0.5;
}

// The palette the pass tests hand over: the first n of black, white, red, green, blue, yellow,
// with the rest of the six switches off.
const std::array<std::array<double, 3>, 6> kPalette{{{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}}};

// The documented pass for pixel (x, y) of colour p, with the floor argument moved by `nudge`; the
// result is empty when the nearest palette colour is not clear (two nearly equal distances).
bool ReferencePixel(const Rgba& p, int x, int y, const PassValues& v, double nudge, Rgba& result) {
    const double luma = Luma601(p[0], p[1], p[2]);
    const double w = v.weight * (1.0 - v.falloff * std::abs(2.0 * luma - 1.0));
    const double t = Bayer(x, y);
    std::array<double, 3> q{};
    for (size_t k = 0; k < 3; ++k)
        q[k] = std::clamp(std::floor(p[k] * v.steps + 0.5 + w * t + nudge) / v.steps, 0.0, 1.0);
    double best = std::numeric_limits<double>::max(), second = best;
    size_t bestIndex = 0;
    for (size_t i = 0; i < static_cast<size_t>(v.colours); ++i) {
        double d = 0;
        for (size_t k = 0; k < 3; ++k) d += (q[k] - kPalette[i][k]) * (q[k] - kPalette[i][k]);
        if (d < best) {
            second = best;
            best = d;
            bestIndex = i;
        } else if (d < second) {
            second = d;
        }
    }
    if (second - best < 1e-4) return false;
    for (size_t k = 0; k < 3; ++k) result[k] = p[k] + (kPalette[bestIndex][k] - p[k]) * v.strength;
    result[3] = p[3];
    return true;
}

// Sets the palette of the first n pass colours: _Color1 = black, _Color6 = the n-th one, the
// switches of the ones between on.
void SetPassPalette(ET::ETEffect& e, int n) {
    auto colour = [](size_t i) {
        return orvik::Color{static_cast<float>(kPalette[i][0]), static_cast<float>(kPalette[i][1]),
                            static_cast<float>(kPalette[i][2]), 1.0f};
    };
    SetColor(e, "_Color1", colour(0));
    for (int slot = 2; slot <= 5; ++slot) {
        const bool on = slot < n;
        SetInt(e, "_Enable" + std::to_string(slot), on ? 1 : 0);
        SetColor(e, Slot(slot), on ? colour(static_cast<size_t>(slot - 1)) : orvik::Color{0.3f, 0.6f, 0.9f, 1.0f});
    }
    SetColor(e, "_Color6", colour(static_cast<size_t>(n - 1)));
}

struct PixelFixture {
    Image image;
    double k;  // _IntensityAlpha: 0 leaves the picture in place, a flat one stays flat anyway
};

// The pass quantises the (displaced) input to _StepSize levels with the Bayer dither of weight
// _Weight (falling off by _Falloff), takes the nearest palette colour and mixes it in by
// _Strength; alpha is kept.
TEST(OminoDiffusion, PalettePassFollowsTheDitheredQuantisation) {
    const PassValues values[] = {
        {1, 200, 0, 0, 6},   {0.6, 5, 0, 0, 6},    {1, 3, 0.75, 0, 6}, {1, 3, 0.75, 0.5, 4},
        {0.3, 3, 2.0, 1, 3}, {1, 35, 0.75, 0, 2},  {0.8, 6, 10, 0.2, 5},
    };
    const PixelFixture fixtures[] = {
        {GradientFixture(), 0},
        {MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> { return {x * 36, 255 - y * 30, (x * y * 9) % 256, 200}; }),
         0},
        {Flat(12, 10, {200, 40, 60, 255}), 5},
        {Flat(12, 10, {90, 140, 100, 160}), 12},
    };
    for (const char* key : kKeys)
        for (const PassValues& v : values)
            for (const PixelFixture& f : fixtures) {
                SCOPED_TRACE(std::string(key) + " steps " + std::to_string(v.steps) + " weight " + std::to_string(v.weight) +
                             " colours " + std::to_string(v.colours) + " k " + std::to_string(f.k));
                auto e = MakeLoaded(key);
                SetDouble(*e, "_Angle", 45);
                SetDouble(*e, "_IntensityAlpha", f.k);
                SetDouble(*e, "_Strength", v.strength);
                SetDouble(*e, "_StepSize", v.steps);
                SetDouble(*e, "_Weight", v.weight);
                SetDouble(*e, "_Falloff", v.falloff);
                SetPassPalette(*e, v.colours);
                const Image got = RenderRoot(*e, f.image);
                int checked = 0;
                for (int y = 0; y < f.image.h; ++y)
                    for (int x = 0; x < f.image.w; ++x) {
                        const Rgba p{f.image.at(x, y, 0) / 255.0, f.image.at(x, y, 1) / 255.0, f.image.at(x, y, 2) / 255.0,
                                     f.image.at(x, y, 3) / 255.0};
                        Rgba lo{}, hi{};
                        if (!ReferencePixel(p, x, y, v, -1e-4, lo) || !ReferencePixel(p, x, y, v, 1e-4, hi) || lo != hi)
                            continue;  // on a step edge or between two palette colours
                        ++checked;
                        for (int c = 0; c < 4; ++c) {
                            const int want = static_cast<int>(std::lround(std::clamp(lo[static_cast<size_t>(c)], 0.0, 1.0) * 255));
                            EXPECT_NEAR(got.at(x, y, c), want, 1) << "pixel " << x << "," << y << " channel " << c;
                        }
                    }
                EXPECT_GE(checked, f.image.w * f.image.h / 2) << "too few pixels away from step edges and ties";
            }
}

}  // namespace
}  // namespace omino_diffusion_test
