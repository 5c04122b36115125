// The advanced chroma key 3_45_0: schema, keyed colours removed or kept per slot mode on a small
// fixture (by hand), the matte view, and the feathered key against a CPU reference.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat3_colour/3_45_AdChromaKey/ETEffect_3_45_0_AdChromaKey.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/math/Color.h"

namespace ad_chroma_key_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

const char* const kModes[4] = {"_ModeR", "_ModeG", "_ModeB", "_ModeA"};
const char* const kColours[4] = {"_Color1", "_Color2", "_Color3", "_Color4"};
const char* const kThresholds[4] = {"_Threshold", "_Threshold2", "_Threshold3", "_Threshold4"};
const char* const kFeathers[4] = {"_Feather", "_Feather2", "_Feather3", "_Feather4"};
const char* const kLumas[4] = {"_Luma", "_Luma2", "_Luma3", "_Luma4"};

TEST(AdChromaKey, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    using T = ETParamType;
    const std::vector<std::pair<std::string, std::string>> modes{{"扣除", "0"}, {"保留", "1"}, {"关闭", "2"}};
    std::vector<ParamSpec> schema{{"_InputTex", T::RetainInput, "null", ""}};
    for (int i = 0; i < 4; ++i) {
        schema.push_back({kModes[i], T::Int, "0", "模式", Style::List, 0, 0, modes});
        schema.push_back({kColours[i], T::Color, "RGBA(1, 0, 1, 1)", "颜色"});
        schema.push_back({kThresholds[i], T::Double, "0.1", "阈值", Style::Slider, 0, 1});
        schema.push_back({kFeathers[i], T::Double, "0.05", "羽化", Style::Slider, 0, 0.75});
        schema.push_back({kLumas[i], T::Double, "0.25", "亮度灵敏度", Style::Slider, 0.01, 2});
    }
    schema.push_back({"_ColorMask", T::Int, "0", "显示遮罩", Style::List, 0, 0, {{"不显示", "0"}, {"显示", "1"}}});
    ExpectKeySpec({"3_45_0", &ET::ETEffect_3_45_0_AdChromaKey::GetEffectDescription, "<3_45_0>[高级颜色键]", 20240619,
                   schema});
}

// Columns: magenta, green, white, grey, magenta at half coverage, blue, orange, cyan; two rows.
const std::array<std::array<int, 4>, 8> kSwatches{{{255, 0, 255, 255},
                                                   {0, 255, 0, 255},
                                                   {255, 255, 255, 255},
                                                   {128, 128, 128, 255},
                                                   {255, 0, 255, 128},
                                                   {0, 0, 255, 255},
                                                   {255, 128, 0, 255},
                                                   {0, 255, 255, 255}}};
Image Swatches() {
    return MakeImage(8, 2, [](int x, int) { return kSwatches[static_cast<size_t>(x)]; });
}

// The slots as a host sets them: mode and colour per slot (threshold, feather and luma at their defaults).
void SetSlots(ET::ETEffect& e, const std::array<int, 4>& modes, const std::array<orvik::Color, 4>& colours) {
    for (size_t i = 0; i < 4; ++i) {
        SetInt(e, kModes[i], modes[i]);
        SetColor(e, kColours[i], colours[i]);
    }
}

const orvik::Color kMagenta{1, 0, 1, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

struct HandCase {
    const char* name;
    std::array<int, 4> modes;
    std::array<orvik::Color, 4> colours;
    std::array<int, 8> alpha;  // expected output alpha per swatch
};

// Exact matches are at distance 0 (fully keyed); every other swatch lies at least 0.5 from each
// key colour used here (by hand in YCbCr with the default luma weight 0.25: grey and cyan to
// blue and green are the nearest, about 0.51), far outside threshold + feather 0.15, so each
// pixel is either fully removed or fully kept.
TEST(AdChromaKey, KeyedColoursAreRemovedOrKeptPerMode) {
    const HandCase cases[] = {
        {"defaults: four slots removing magenta", {0, 0, 0, 0}, {kMagenta, kMagenta, kMagenta, kMagenta},
         {0, 255, 255, 255, 0, 255, 255, 255}},
        {"all slots off", {2, 2, 2, 2}, {kMagenta, kGreen, kBlue, kMagenta}, {255, 255, 255, 255, 128, 255, 255, 255}},
        {"keep magenta only", {1, 2, 2, 2}, {kMagenta, kGreen, kBlue, kMagenta}, {255, 0, 0, 0, 128, 0, 0, 0}},
        {"remove green and blue", {2, 0, 0, 2}, {kMagenta, kGreen, kBlue, kMagenta}, {255, 0, 255, 255, 128, 0, 255, 255}},
        {"keep magenta and green, remove magenta again", {1, 1, 2, 0}, {kMagenta, kGreen, kBlue, kMagenta},
         {0, 255, 0, 0, 0, 0, 0, 0}},
        {"keep blue in the last slot", {2, 2, 2, 1}, {kMagenta, kGreen, kMagenta, kBlue}, {0, 0, 0, 0, 0, 255, 0, 0}},
    };
    const Image in = Swatches();
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_45_0");
        SetSlots(*e, c.modes, c.colours);
        const Image got = RenderRoot(*e, in);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) {
                SCOPED_TRACE("swatch " + std::to_string(x));
                for (int k = 0; k < 3; ++k) EXPECT_EQ(got.at(x, y, k), in.at(x, y, k));  // colour untouched
                EXPECT_NEAR(got.at(x, y, 3), c.alpha[static_cast<size_t>(x)], 1);
            }

        // The matte view draws coverage x matte as an opaque grey.
        SetInt(*e, "_ColorMask", 1);
        const Image matte = RenderRoot(*e, in);
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE("matte swatch " + std::to_string(x));
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(matte.at(x, 0, k), c.alpha[static_cast<size_t>(x)], 1);
            EXPECT_EQ(matte.at(x, 0, 3), 255);
        }
    }
}

// ---- the feathered key against its formula -------------------------------------------------------

std::array<double, 3> Yuv(double r, double g, double b) {
    const double y = Luma601(r, g, b);
    return {y, 0.5 + (b - y) * (0.5 / 0.886), 0.5 + (r - y) * (0.5 / 0.701)};
}

struct SlotValues {
    int mode;
    orvik::Color colour;
    double threshold, feather, luma;
};

// The documented matte: d = |((y - Ky) L, u - Ku, v - Kv)|, m = clamp((T + F - d) / F, 0, 1),
// removing slots multiply by 1 - m, keeping slots contribute their largest m.
double Matte(const Rgba& p, const std::array<SlotValues, 4>& slots) {
    const auto q = Yuv(p[0], p[1], p[2]);
    double removed = 1, kept = 0;
    bool keeps = false;
    for (const SlotValues& s : slots) {
        const auto k = Yuv(s.colour.r, s.colour.g, s.colour.b);
        const double d = std::sqrt(std::pow((q[0] - k[0]) * s.luma, 2) + std::pow(q[1] - k[1], 2) + std::pow(q[2] - k[2], 2));
        const double m = std::clamp((s.threshold + s.feather - d) / std::max(s.feather, 1e-5), 0.0, 1.0);
        if (s.mode == 0) removed *= 1 - m;
        if (s.mode == 1) {
            keeps = true;
            kept = std::max(kept, m);
        }
    }
    return p[3] * removed * (keeps ? kept : 1);
}

// A fixture whose colours run through and around the key colours, so many pixels fall into the
// feather bands.
Image NearKeyFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {255 - x * 6, y * 5 + (x % 3) * 8, 230 + (x + y) % 26, 255 - (y % 4) * 40};
    });
}

TEST(AdChromaKey, FeatheredKeyFollowsTheMatteFormula) {
    const std::array<SlotValues, 4> cases[] = {
        {{{0, {1, 0, 1, 1}, 0.1, 0.05, 0.25}, {2, {0, 1, 0, 1}, 0.1, 0.05, 0.25}, {2, {0, 0, 1, 1}, 0.1, 0.05, 0.25},
          {2, {1, 0, 1, 1}, 0.1, 0.05, 0.25}}},
        {{{0, {0.9f, 0.1f, 0.95f, 1}, 0.05, 0.2, 1.5}, {0, {0.8f, 0.3f, 1, 1}, 0.02, 0.1, 0.01},
          {2, {0, 0, 1, 1}, 0.1, 0.05, 0.25}, {2, {1, 0, 1, 1}, 0.1, 0.05, 0.25}}},
        {{{1, {0.95f, 0.2f, 1, 1}, 0.08, 0.3, 2}, {2, {0, 1, 0, 1}, 0.1, 0.05, 0.25}, {1, {0.7f, 0.05f, 0.9f, 1}, 0, 0.15, 0.5},
          {0, {1, 0.3f, 0.95f, 1}, 0.03, 0.04, 1}}},
        {{{2, {1, 0, 1, 1}, 0.1, 0.05, 0.25}, {2, {0, 1, 0, 1}, 0.1, 0.05, 0.25}, {2, {0, 0, 1, 1}, 0.1, 0.05, 0.25},
          {0, {0.85f, 0.2f, 0.98f, 1}, 0.1, 0.75, 0.6}}},
    };
    const Image in = NearKeyFixture();
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        const auto& slots = cases[n];
        auto e = MakeLoaded("3_45_0");
        for (size_t i = 0; i < 4; ++i) {
            SetInt(*e, kModes[i], slots[i].mode);
            SetColor(*e, kColours[i], slots[i].colour);
            SetDouble(*e, kThresholds[i], slots[i].threshold);
            SetDouble(*e, kFeathers[i], slots[i].feather);
            SetDouble(*e, kLumas[i], slots[i].luma);
        }
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) {
                      return Rgba{p[0], p[1], p[2], Matte(p, slots)};
                  })),
                  1);
        SetInt(*e, "_ColorMask", 1);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) {
                      const double m = Matte(p, slots);
                      return Rgba{m, m, m, 1};
                  })),
                  1);
    }
}

}  // namespace
}  // namespace ad_chroma_key_test
