// Crop masks 5_51_0 to 5_51_3: schemas and the cut against a CPU reference of the documented mask
// reads, drawn as a key's mask child and as a root.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_51_cutMask/ETCropMaskEffects.h"
#include "effects/library/cat5_key/testing/CropTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace crop_mask_test {
namespace {

using namespace efftest;
using namespace croptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> MaskSchema(bool withType, bool withInvert) {
    std::vector<ParamSpec> s = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                {"_InputTexMask", ETParamType::RetainInput, "null", "裁切蒙版"}};
    if (withType) s.push_back({"_Type", ETParamType::Int, "0", "使用Alpha通道"});
    if (withInvert) s.push_back({"_Invert", ETParamType::Int, "0", "反转", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}});
    return s;
}

class CropMaskKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(CropMaskKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    CropMask, CropMaskKeySchema,
    ::testing::Values(
        KeySpec{"5_51_0", &ET::ETEffect_5_51_0_cutMask::GetEffectDescription, "<5_51_0>[裁切蒙版]", 20211021,
                MaskSchema(true, false)},
        KeySpec{"5_51_1", &ET::ETEffect_5_51_1_cutMask::GetEffectDescription, "<5_51_1>[裁切蒙版]", 20211021,
                MaskSchema(false, false)},
        KeySpec{"5_51_2", &ET::ETEffect_5_51_2_cutMask::GetEffectDescription, "<5_51_2>[裁切蒙版]", 20220525,
                MaskSchema(true, true)},
        KeySpec{"5_51_3", &ET::ETEffect_5_51_3_cutMask::GetEffectDescription, "<5_51_3>[裁切蒙版]", 20220525,
                MaskSchema(true, true)}),
    KeySpecName);

TEST(CropMask, DefaultsKeepThePictureOnBothFixtures) {
    ExpectDefaultsKeepThePictureOnBothFixtures({"5_51_0", "5_51_1", "5_51_2", "5_51_3"});
}

// ---- crop masks ----------------------------------------------------------------------------------

// The picture cut: colours, with an alpha pattern of its own.
Image MaskInput() { return GradientFixture(); }
// The mask: red, luma and alpha all vary and differ from one another.
Image MaskFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 16 + 8, 255 - y * 16, (x * 7 + y * 11) % 256, 40 + ((x + 2 * y) % 8) * 30};
    });
}

enum class MaskRead { Luma, Alpha, Red };

// The documented cut: m from the mask (alpha, luma or red), 1 - m when inverted, m^2 with the
// fringe switch; colour kept, alpha times m.
Image CutByMask(const Image& in, const Image& mask, MaskRead read, bool invert, bool fade) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double r = mask.at(x, y, 0) / 255.0, g = mask.at(x, y, 1) / 255.0, b = mask.at(x, y, 2) / 255.0;
        double m = read == MaskRead::Alpha ? mask.at(x, y, 3) / 255.0
                   : read == MaskRead::Red ? r
                                           : 0.299 * r + 0.587 * g + 0.114 * b;
        if (invert) m = 1 - m;
        if (fade) m = m * m;
        return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2),
                static_cast<int>(std::lround(in.at(x, y, 3) * m))};
    });
}

// As a key draws its mask child: every input forwarded through SetupUrlInputValue, the integers
// through SetupIntegerValue (unset ones keep the shader's defaults), then DoBlit with pass 0.
TEST(CropMask, ParentDrawnMaskCutsTheInputByTheMaskItReads) {
    struct Case {
        const char* key;
        int type, invert, fade;  // -1: not set by the parent
        MaskRead read;
    };
    const Case cases[] = {
        {"5_51_0", 1, -1, -1, MaskRead::Alpha},  // what the keys send: the matte's alpha
        {"5_51_0", 0, -1, -1, MaskRead::Luma},
        {"5_51_0", -1, -1, -1, MaskRead::Luma},  // the shader's default type
        {"5_51_1", -1, -1, -1, MaskRead::Luma},
        {"5_51_1", 1, -1, -1, MaskRead::Alpha},  // not in its schema, but a parent may set it
        {"5_51_2", 1, -1, -1, MaskRead::Alpha},
        {"5_51_2", 1, 1, -1, MaskRead::Alpha},
        {"5_51_2", 1, 0, 1, MaskRead::Alpha},
        {"5_51_2", 0, 1, 1, MaskRead::Luma},
        {"5_51_3", 1, -1, -1, MaskRead::Alpha},
        {"5_51_3", 0, -1, -1, MaskRead::Red},
        {"5_51_3", 1, 1, 1, MaskRead::Alpha},
    };
    const Image in = MaskInput(), mask = MaskFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " invert " + std::to_string(c.invert) +
                     " fade " + std::to_string(c.fade));
        auto e = MakeLoaded(c.key);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
        e->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, MakeTexture(mask), "");
        if (c.type >= 0) e->SetupIntegerValue(F::S_Type, F::P_Type, c.type);
        if (c.invert >= 0) e->SetupIntegerValue(F::S_Invert, F::P_Invert, c.invert);
        if (c.fade >= 0) e->SetupIntegerValue(F::S_Fade, F::P_Fade, c.fade);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, std::string("ETEffect_") + c.key + "_cutMask");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const Image want = CutByMask(in, mask, c.read, c.invert == 1, c.fade == 1);
        EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
    }
}

// As a host layer drives a root: "_Type" and "_Invert" from the schema.
TEST(CropMask, RootRenderTakesTypeAndInvertFromItsParameters) {
    struct Case {
        const char* key;
        int type, invert;
        MaskRead read;
    };
    const Case cases[] = {{"5_51_0", 1, 0, MaskRead::Alpha}, {"5_51_0", 0, 0, MaskRead::Luma},
                          {"5_51_2", 0, 1, MaskRead::Luma},  {"5_51_3", 1, 1, MaskRead::Alpha},
                          {"5_51_3", 0, 0, MaskRead::Red}};
    const Image in = MaskInput(), mask = MaskFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " type " + std::to_string(c.type) + " invert " + std::to_string(c.invert));
        auto e = MakeLoaded(c.key);
        SetTexture(*e, "_InputTexMask", MakeTexture(mask));
        SetInt(*e, "_Type", c.type);
        if (std::string(c.key) != "5_51_0") SetInt(*e, "_Invert", c.invert);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), CutByMask(in, mask, c.read, c.invert == 1, false)), 1);
    }
}

// A matte with solid, empty and soft parts, as a key's refined edge gives it: the solid inside is
// kept exactly, the empty outside is cleared, and the fringe switch only thins the soft band.
TEST(CropMask, SolidMatteKeepsExactlyAndFringeSwitchThinsOnlyTheSoftBand) {
    const Image in = Flat(16, 8, {200, 100, 50, 255});
    const Image matte = MakeImage(16, 8, [](int x, int) -> std::array<int, 4> {
        const int a = x < 4 ? 0 : x < 8 ? (x - 3) * 51 : 255;  // 0 | 51 102 153 204 | 255
        return {0, 255, 0, a};
    });
    for (int fade : {0, 1}) {
        SCOPED_TRACE(fade);
        auto e = MakeLoaded("5_51_2");
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
        e->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, MakeTexture(matte), "");
        e->SetupIntegerValue(F::S_Type, F::P_Type, 1);
        e->SetupIntegerValue(F::S_Fade, F::P_Fade, fade);
        auto out = MakeTarget(16, 8);
        e->DoBlit(0, 0, out, 0);
        const Image got = ReadBack(*out);
        for (int x = 0; x < 16; ++x) {
            const int a = matte.at(x, 3, 3);
            const int want = fade ? static_cast<int>(std::lround(a * a / 255.0)) : a;
            EXPECT_NEAR(got.at(x, 3, 3), want, 1) << x;
            EXPECT_EQ(got.at(x, 3, 0), 200) << x;
        }
        EXPECT_EQ(got.at(2, 3, 3), 0);
        EXPECT_EQ(got.at(12, 3, 3), 255);
    }
}

}  // namespace
}  // namespace crop_mask_test
