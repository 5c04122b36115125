// Every drawing member of category 2, created by key and fed like a host layer feeds it, renders
// its CPU reference within 2/255 on two fixture pairs; the typed setters that parent effects call
// feed the members the same way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"

namespace blend_reference_test {
namespace {

using namespace cat2test;
using effectshadertest::BottomFixture;
using effectshadertest::Compare;
using effectshadertest::MakeTexture;
using effectshadertest::TopFixture;

constexpr int kTolerance = 2;

// One row serves effects of every input shape; a test sends only the values that the effect's case
// says it reads.
struct Strength {
    double strength;       // "_Opacity" / "_Intensity" (2_1_0: its integer coefficient)
    double opacityBottom;  // "_OpacityBottom"
    ref::RGBA color;       // "_Color" of the adds
};

// Rows are picked by index, and both case builders loop to a literal 3, so a new row needs those
// loops changed too. The last row puts the strength at 2.0, above the 0 to 1 range that the labels
// and sliders give.
const Strength kStrengths[] = {
    {1.0, 1.0, {0, 0, 0, 0}},
    {0.4, 0.7, {0.1, 0.0, 0.25, 0.0}},
    {2.0, 0.5, {0.0, 0.2, 0.0, 1.0}},
};

// The strength is an index into kStrengths, not the value itself. The effect pointer is not owned,
// so the reference table must outlive the tests.
struct RenderCase {
    const ref::EffectBlendCase* effect;
    int strength;
    bool swapped;  // second fixture pair: the bottom fixture on top
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RenderCase.
void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.effect->key << " strength " << kStrengths[c.strength].strength << (c.swapped ? " swapped" : "");
}

std::vector<RenderCase> Cases() {
    std::vector<RenderCase> out;
    for (const auto& c : ref::EffectBlendCases()) {
        if (std::string(c.key) == "2_7_0") continue;  // its opacity comes from its clip: see the fade tests
        // ReferenceImage calls the function pointer for each pixel, so a null one must not get
        // through.
        if (!c.reference) continue;                    // the dissolve: see the tally below
        // Three strengths times two fixture orders give six cases for each effect.
        for (int s = 0; s < 3; ++s)
            for (bool swapped : {false, true}) out.push_back({&c, s, swapped});
    }
    return out;
}

class Cat2RenderTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(Cat2RenderTest, MatchesTheCpuReference) {
    const RenderCase& rc = GetParam();
    const ref::EffectBlendCase& c = *rc.effect;
    const Strength& s = kStrengths[rc.strength];
    // The pixels are swapped before the textures are made, so the effect and the reference see the
    // same order.
    const Pixels topPx = rc.swapped ? BottomFixture() : TopFixture();
    const Pixels bottomPx = rc.swapped ? TopFixture() : BottomFixture();
    auto top = MakeTexture(topPx), bottom = MakeTexture(bottomPx);

    auto effect = MakeLoaded(c.key);
    switch (c.shape) {
        case ref::InputShape::TopBottom:
        case ref::InputShape::Lerp:
            effect->UpdateEffectParameterAsync(Texture("_InputTexTop", top));
            effect->UpdateEffectParameterAsync(Texture("_InputTexBottom", bottom));
            effect->UpdateEffectParameterAsync(
                Double(c.shape == ref::InputShape::Lerp ? "_Intensity" : "_Opacity", s.strength));
            break;
        case ref::InputShape::ColorPlus:
            effect->UpdateEffectParameterAsync(Texture("_InputTex1", top));
            effect->UpdateEffectParameterAsync(Texture("_InputTex2", bottom));
            // The cast cuts towards zero: 1.0, 0.4 and 2.0 are sent as 1, 0 and 2. The reference
            // is given the uncut double, so it has to allow for this to match.
            effect->UpdateEffectParameterAsync(Int("_Opacity", static_cast<std::int32_t>(s.strength)));
            break;
        case ref::InputShape::Single:
            effect->UpdateEffectParameterAsync(Texture("_InputTex", top));
            effect->UpdateEffectParameterAsync(Double("_Opacity", s.strength));
            break;
        // No strength is sent for this shape, so its three strength rows render from the same
        // texture input.
        case ref::InputShape::SingleOnly:
            effect->UpdateEffectParameterAsync(Texture("_InputTex", top));
            break;
    }
    // Sent only to effects that read it, whereas the reference is given the value in every case.
    if (c.readsOpacityBottom) effect->UpdateEffectParameterAsync(Double("_OpacityBottom", s.opacityBottom));
    if (c.readsColor)
        effect->UpdateEffectParameterAsync(Param("_Color", ET::ETParamType::Color,
                                                 orvik::Color(float(s.color.r), float(s.color.g), float(s.color.b),
                                                              float(s.color.a))));

    // RenderOnce also expects the Rendered status and no temporaries still held, so a leak fails
    // here even when the pixels match. It has to run before the texture check below, which looks
    // at the state left after drawing.
    const Pixels got = RenderOnce(*effect);
    const Pixels want = ReferenceImage(c.reference, topPx, bottomPx, s.strength, s.opacityBottom, s.color);
    const auto d = Compare(got, want);
    EXPECT_LE(d.max, kTolerance) << d.where;
    // Every input bound for the render reads black afterwards.
    EXPECT_EQ(effect->GetMatTexture(orvik::gpu::Shader::PropertyToID(
                  c.shape == ref::InputShape::ColorPlus ? "_InputTex1"
                  : (c.shape == ref::InputShape::Single || c.shape == ref::InputShape::SingleOnly) ? "_InputTex"
                                                                                                  : "_InputTexTop")),
              orvik::gpu::Texture2D::blackTexture());
}

INSTANTIATE_TEST_SUITE_P(Category2, Cat2RenderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // strength appears as its index, not as 0.4. Key 2_1_0 with index 1
                             // and swapped inputs gives k2_1_0_s1_swapped.
                             return std::string("k") + info.param.effect->key + "_s" +
                                    std::to_string(info.param.strength) + (info.param.swapped ? "_swapped" : "");
                         });

// The dissolve on the same fixture pairs and strengths: every pixel is the opaque top or the
// bottom as the top's coverage allows, and the top shows at the share its coverage gives.
class Cat2DissolveTest : public ::testing::TestWithParam<RenderCase> {};

// Which pixels show the top is not compared with a fixed image. The tally checks each pixel by
// itself and then the number of top pixels as a whole.
TEST_P(Cat2DissolveTest, KeepsWholeTopPixelsAtTheShareOfTheirCoverage) {
    const RenderCase& rc = GetParam();
    const Strength& s = kStrengths[rc.strength];
    const Pixels topPx = rc.swapped ? BottomFixture() : TopFixture();
    const Pixels bottomPx = rc.swapped ? TopFixture() : BottomFixture();
    auto effect = MakeLoaded("2_5_0");
    effect->UpdateEffectParameterAsync(Texture("_InputTexTop", MakeTexture(topPx)));
    effect->UpdateEffectParameterAsync(Texture("_InputTexBottom", MakeTexture(bottomPx)));
    effect->UpdateEffectParameterAsync(Double("_Opacity", s.strength));
    const ref::DissolveTally t = ref::TallyDissolve(RenderOnce(*effect), topPx, bottomPx, s.strength, kTolerance);
    // Must be exactly zero: a single pixel outside the allowed outcomes fails, whatever the
    // overall share is.
    EXPECT_EQ(t.wrong, 0) << "first at pixel " << t.firstWrong;
    // The share is checked with a margin around the expected count, and the message prints the
    // figures needed to judge a miss.
    EXPECT_TRUE(t.CountWithin(4.0)) << t.top << " (+" << t.undecided << " undecided) of " << t.pixels
                                    << " show the top, expected " << t.expected << " +- " << t.sigma;
}

// Gives six cases. The test loads its key directly, but the effect pointer must still be set
// because PrintTo reads the key through it.
std::vector<RenderCase> DissolveCases() {
    std::vector<RenderCase> out;
    for (int s = 0; s < 3; ++s)
        for (bool swapped : {false, true}) out.push_back({&CaseOf("2_5_0"), s, swapped});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Category2, Cat2DissolveTest, ::testing::ValuesIn(DissolveCases()),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                             // The key is left out since this suite covers one effect; index 2
                             // swapped becomes s2_swapped.
                             return "s" + std::to_string(info.param.strength) + (info.param.swapped ? "_swapped" : "");
                         });

}  // namespace
}  // namespace blend_reference_test
