// Tritone 3_11_0: schema, the luma mapping onto three tones against a CPU reference, SetupParams.
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_11_aeTritone/ETEffect_3_11_0_aeTritone.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_tritone_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

TEST(Tritone, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_11_0", &ET::ETEffect_3_11_0_aeTritone::GetEffectDescription, "<3_11_0>[AE][三色调]", 20220129,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Highlight", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光"},
                    {"_Midtone", ETParamType::Color, "RGBA(1, 1, 1, 1)", "中间调"},
                    {"_Shadow", ETParamType::Color, "RGBA(1, 1, 1, 1)", "阴影"},
                    {"_Opacity", ETParamType::Double, "0", "原图混合", Style::Slider, 0, 1}}});
}

struct TritoneValues {
    Color highlight, midtone, shadow;
    double opacity;
};

// The luma l: shadow to midtone over 0..0.5, midtone to highlight over 0.5..1; the original colour
// mixed back by the opacity; alpha kept.
Rgba TritoneReference(const Rgba& p, const TritoneValues& v) {
    const double l = Luma601(p[0], p[1], p[2]);
    const Color& a = l < 0.5 ? v.shadow : v.midtone;
    const Color& b = l < 0.5 ? v.midtone : v.highlight;
    const double t = l < 0.5 ? 2 * l : 2 * l - 1;
    Rgba r{};
    for (int c = 0; c < 3; ++c) {
        const double tone = a[c] + (b[c] - a[c]) * t;
        r[static_cast<size_t>(c)] = tone + (p[static_cast<size_t>(c)] - tone) * v.opacity;
    }
    r[3] = p[3];
    return r;
}

TEST(Tritone, LumaPicksTheToneMixedWithTheOriginal) {
    const TritoneValues cases[] = {
        {Color(1, 1, 0.8f, 1), Color(0.8f, 0.3f, 0.2f, 1), Color(0.05f, 0.1f, 0.3f, 1), 0.0},
        {Color(1, 1, 0.8f, 1), Color(0.8f, 0.3f, 0.2f, 1), Color(0.05f, 0.1f, 0.3f, 1), 0.4},
        {Color(0, 1, 0, 1), Color(1, 0, 1, 1), Color(1, 1, 1, 1), 1.0},
    };
    for (const TritoneValues& v : cases) {
        SCOPED_TRACE(v.opacity);
        auto e = MakeLoaded("3_11_0");
        SetColor(*e, "_Highlight", v.highlight);
        SetColor(*e, "_Midtone", v.midtone);
        SetColor(*e, "_Shadow", v.shadow);
        SetDouble(*e, "_Opacity", v.opacity);
        for (const Image& in : ColourFixtures({128, 128, 128, 255}))
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return TritoneReference(p, v); })), 2);
    }
}

// Black, mid grey and white land exactly on the shadow, the midtone and the highlight.
TEST(Tritone, BlackGreyAndWhiteGiveTheThreeTones) {
    auto e = MakeLoaded("3_11_0");
    SetColor(*e, "_Highlight", Color(1, 0, 0, 1));
    SetColor(*e, "_Midtone", Color(0, 1, 0, 1));
    SetColor(*e, "_Shadow", Color(0, 0, 1, 1));
    SetDouble(*e, "_Opacity", 0);
    const Image in = MakeImage(3, 1, [](int x, int) -> std::array<int, 4> {
        const int v = x == 0 ? 0 : (x == 1 ? 128 : 255);
        return {v, v, v, 255};
    });
    const Image got = RenderRoot(*e, in);
    EXPECT_EQ((std::array<int, 3>{got.at(0, 0, 0), got.at(0, 0, 1), got.at(0, 0, 2)}), (std::array<int, 3>{0, 0, 255}));
    // 128 / 255 is just above 0.5: 2 / 255 of the way from the midtone to the highlight.
    EXPECT_NEAR(got.at(1, 0, 1), 253, 1);
    EXPECT_NEAR(got.at(1, 0, 0), 2, 1);
    EXPECT_EQ((std::array<int, 3>{got.at(2, 0, 0), got.at(2, 0, 1), got.at(2, 0, 2)}), (std::array<int, 3>{255, 0, 0}));
}

// SetupParams binds the input and sets the three colours and the opacity as a parent does; the
// colours it omits are transparent black, so the tones are black.
TEST(Tritone, SetupParamsConfiguresTheChildWithOmittedColoursBlack) {
    const Image in = GradientFixture();
    {
        auto e = MakeLoadedAs<ET::ETEffect_3_11_0_aeTritone>("3_11_0");
        const TritoneValues v{Color(1, 0.9f, 0.5f, 1), Color(0.5f, 0.2f, 0.7f, 1), Color(0, 0.2f, 0.1f, 1), 0.25};
        e->SetupParams(MakeTexture(in), v.highlight, v.midtone, v.shadow, v.opacity);
        auto out = MakeTarget(in.w, in.h);
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return TritoneReference(p, v); })), 2);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_3_11_0_aeTritone>("3_11_0");
        e->SetupParams(MakeTexture(in), Color(1, 1, 1, 1));
        EXPECT_EQ(e->GetMatColor(ET::ETShaderFactory::P_Midtone).a, 0.0f);
        EXPECT_EQ(e->GetMatFloat(ET::ETShaderFactory::P_Opacity), 0.0f);
        auto out = MakeTarget(in.w, in.h);
        e->DoBlit(0, 0, out, 0);
        const TritoneValues v{Color(1, 1, 1, 1), Color(0, 0, 0, 0), Color(0, 0, 0, 0), 0};
        EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return TritoneReference(p, v); })), 2);
    }
}

}  // namespace
}  // namespace ae_tritone_test
