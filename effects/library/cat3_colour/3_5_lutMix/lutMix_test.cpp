// LUT mix 3_5_0: schema, and the mixed lookup texel by texel, bound as a host binds it and as a
// parent effect binds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_5_lutMix/ETEffect_3_5_0_lutMix.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace lut_mix_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

TEST(LutMix, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_5_0",
                          &ET::ETEffect_3_5_0_lutMix::GetEffectDescription,
                          "<3_5_0>[Lut线性融合]",
                          20221013,
                          {{"_InputTex", ETParamType::UrlInput, "null", "输入Lut素材"},
                           {"_InputTex1", ETParamType::UrlInput, "null", "输入Lut素材"},
                           {"_Degree", ETParamType::Double, "1", "混合比例"}}});
}

// Two 16x16 lookups that differ in every channel of every texel (the second with some alpha
// below 1, so the alpha channel is mixed too).
Image LookupA() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> { return {x * 17, y * 17, (x * y) % 256, 255}; });
}
Image LookupB() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {255 - y * 13, (x * 29 + y * 7) % 256, 200 - x * 11, 255 - ((x + y) % 3) * 40};
    });
}

// (1 - d) a + d b, channel by channel.
Image Mixed(const Image& a, const Image& b, double d) {
    return MakeImage(a.w, a.h, [&](int x, int y) -> std::array<int, 4> {
        std::array<int, 4> p{};
        for (int k = 0; k < 4; ++k)
            p[size_t(k)] = int(std::lround((1 - d) * a.at(x, y, k) + d * b.at(x, y, k)));
        return p;
    });
}

struct MixCase {
    double degree;
    int tolerance;  // 0: the lookup itself, exactly
};
const MixCase kMixCases[] = {{0.0, 0}, {1.0, 0}, {0.25, 1}, {0.5, 1}, {0.8, 1}};

TEST(LutMix, HostBoundLookupsMixByDegree) {
    const Image a = LookupA(), b = LookupB();
    for (const MixCase& c : kMixCases) {
        SCOPED_TRACE("degree " + std::to_string(c.degree));
        auto e = MakeLoaded("3_5_0");
        e->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(a))));
        e->UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(b))));
        SetDouble(*e, "_Degree", c.degree);
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        EXPECT_LE(MaxDifference(ReadBack(*out), Mixed(a, b, c.degree)), c.tolerance);
    }
}

// A parent sets "_InputTexLut", "_InputTexLut1" and "_Degree" and draws pass 0 with frame
// indices -1; lookups the host pair holds do not get in the way.
TEST(LutMix, ParentBoundLookupsMixByDegree) {
    const Image a = LookupA(), b = LookupB();
    for (const bool hostPairBound : {false, true}) {
        for (const MixCase& c : kMixCases) {
            SCOPED_TRACE("degree " + std::to_string(c.degree) + (hostPairBound ? " host pair bound" : ""));
            auto e = MakeLoaded("3_5_0");
            if (hostPairBound) {
                e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(16, 16, {9, 99, 199, 255})), "");
                e->SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, MakeTexture(Flat(16, 16, {250, 5, 60, 128})), "");
            }
            e->SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, MakeTexture(a), "");
            e->SetupUrlInputValue(F::S_InputTexLut1, F::P_InputTexLut1, MakeTexture(b), "");
            e->SetupDoubleValue(F::S_Degree, F::P_Degree, c.degree);
            auto out = MakeTarget(16, 16);
            EXPECT_EQ(e->DoBlit(-1, -1, out, 0), ET::ETRenderStatus::Rendered);
            EXPECT_LE(MaxDifference(ReadBack(*out), Mixed(a, b, c.degree)), c.tolerance);
        }
    }
}

}  // namespace
}  // namespace lut_mix_test
