// Crops: schemas, the crop masks (drawn as a key's mask child and as a root), the edge crops and
// their single-channel pass, the aspect-ratio window and its pass choice, the simple cut's canvas
// and slices, and the photo crop by a rectangle. Expected pixels come from CPU references of the
// documented crops.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/crop/ETCropEffects.h"
#include "support/EffectFamilyTestSupport.h"

namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// ---- schemas -----------------------------------------------------------------------------------

std::vector<ParamSpec> EdgeCropSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Left", ETParamType::Double, "0", "裁剪框 left", Style::Slider, 0, 1},
            {"_Top", ETParamType::Double, "0", "裁剪框 top", Style::Slider, 0, 1},
            {"_Right", ETParamType::Double, "0", "裁剪框 right", Style::Slider, 0, 1},
            {"_Bottom", ETParamType::Double, "0", "裁剪框 bottom", Style::Slider, 0, 1}};
}
std::vector<ParamSpec> RectCropSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Rect", ETParamType::Vector4, "(0, 0, 1, 1)", "裁剪框 x,y,width,height"}};
}
std::vector<ParamSpec> MaskSchema(bool withType, bool withInvert) {
    std::vector<ParamSpec> s = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                {"_InputTexMask", ETParamType::RetainInput, "null", "裁切蒙版"}};
    if (withType) s.push_back({"_Type", ETParamType::Int, "0", "使用Alpha通道"});
    if (withInvert) s.push_back({"_Invert", ETParamType::Int, "0", "反转", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}});
    return s;
}

class CropSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(CropSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Crop, CropSchema,
    ::testing::Values(
        KeySpec{"5_10_0", &ET::ETEffect_5_10_0_cut::GetEffectDescription, "<5_10_0>[裁剪]", 20220525, EdgeCropSchema()},
        KeySpec{"5_10_1", &ET::ETEffect_5_10_1_cut::GetEffectDescription, "<5_10_1>[裁剪]", 20220525, EdgeCropSchema()},
        KeySpec{"5_11_0", &ET::ETEffect_5_11_0_cutScale::GetEffectDescription, "<5_11_0>[裁剪]", 20220615,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心", Style::Position},
                 {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0, 10},
                 {"_RatioHtoW", ETParamType::Vector4, "(1, 1, 0, 0)", "W ：H", Style::Position}}},
        KeySpec{"5_45_0", &ET::ETEffect_5_45_0_simpleCut::GetEffectDescription, "<5_45_0>[简单裁剪]", 20240905,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Strength", ETParamType::Double, "0", "强度", Style::Slider, 0, 1},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                 {"_Amount", ETParamType::Double, "2", "频率", Style::Slider, 1, 100}}},
        KeySpec{"5_50_0", &ET::ETEffect_5_50_0_cut::GetEffectDescription, "<5_50_0>[裁剪照片]", 20211021, RectCropSchema()},
        KeySpec{"5_50_1", &ET::ETEffect_5_50_1_cut::GetEffectDescription, "<5_50_1>[裁剪照片2.0]", 20211021,
                RectCropSchema()},
        KeySpec{"5_51_0", &ET::ETEffect_5_51_0_cutMask::GetEffectDescription, "<5_51_0>[裁切蒙版]", 20211021,
                MaskSchema(true, false)},
        KeySpec{"5_51_1", &ET::ETEffect_5_51_1_cutMask::GetEffectDescription, "<5_51_1>[裁切蒙版]", 20211021,
                MaskSchema(false, false)},
        KeySpec{"5_51_2", &ET::ETEffect_5_51_2_cutMask::GetEffectDescription, "<5_51_2>[裁切蒙版]", 20220525,
                MaskSchema(true, true)},
        KeySpec{"5_51_3", &ET::ETEffect_5_51_3_cutMask::GetEffectDescription, "<5_51_3>[裁切蒙版]", 20220525,
                MaskSchema(true, true)}),
    KeySpecName);

TEST(Crop, PositionHandlesDriveComponentsZeroAndOne) {
    auto e = MakeLoaded("5_11_0");
    for (const char* key : {"_Center", "_RatioHtoW"}) {
        SCOPED_TRACE(key);
        const auto p = e->LoadedParameter(key);
        ASSERT_TRUE(p && p->paramStyle);
        EXPECT_EQ(p->paramStyle->position_X_index, 0);
        EXPECT_EQ(p->paramStyle->position_Y_index, 1);
    }
    auto cut = MakeLoaded("5_45_0");
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(cut.get()), nullptr);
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

namespace {

using namespace efftest;
using F = ET::ETShaderFactory;

// ---- edge crops ------------------------------------------------------------------------------------

// The kept box of a 16 x 16 picture (rows bottom-up: the top edge is row 15), by hand: a pixel
// stays when its centre is inside [left, 1 - right] x [bottom, 1 - top].
struct EdgeCase {
    double left, top, right, bottom;
    int x0, x1, y0, y1;  // kept columns and rows, inclusive (x0 > x1: nothing kept)
};
const EdgeCase kEdgeCases[] = {
    {0, 0, 0, 0, 0, 15, 0, 15},           // the defaults keep everything
    {0.25, 0, 0, 0, 4, 15, 0, 15},        // a quarter of 16 columns off the left
    {0, 0.25, 0, 0, 0, 15, 0, 11},        // the top four rows
    {0, 0, 0.5, 0, 0, 7, 0, 15},          // the right half
    {0, 0, 0, 0.125, 0, 15, 2, 15},       // the bottom two rows
    {0.1, 0.2, 0.3, 0.4, 2, 10, 6, 12},   // 1.6 / 3.2 / 4.8 / 6.4 pixels: centres 2.5 .. 10.5, 6.5 .. 12.5
    {0.6, 0, 0.6, 0, 1, 0, 0, 15},        // the sides overlap: nothing left
};

Image KeepBox(const Image& in, const EdgeCase& c) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        if (x < c.x0 || x > c.x1 || y < c.y0 || y > c.y1) return {0, 0, 0, 0};
        return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
    });
}

std::string EdgeName(const EdgeCase& c) {
    return std::to_string(c.left) + " " + std::to_string(c.top) + " " + std::to_string(c.right) + " " +
           std::to_string(c.bottom);
}

TEST(EdgeCrop, RootRenderRemovesTheFractionsAtEachSide) {
    const Image in = GradientFixture();
    for (const char* key : {"5_10_0", "5_10_1"})
        for (const EdgeCase& c : kEdgeCases) {
            SCOPED_TRACE(std::string(key) + " " + EdgeName(c));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Left", c.left);
            SetDouble(*e, "_Top", c.top);
            SetDouble(*e, "_Right", c.right);
            SetDouble(*e, "_Bottom", c.bottom);
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(got, KeepBox(in, c));  // kept pixels are copied bit for bit
        }
}

// SetupParams (texture, left, top, right, bottom) as a composite calls it, then its own DoBlit:
// each value reaches its own property, and the texture is one of the inputs cleared after a
// render.
template <class Cut>
void ExpectSetupParamsCrops(const char* key) {
    SCOPED_TRACE(key);
    const Image in = GradientFixture();
    const EdgeCase& c = kEdgeCases[5];
    auto e = MakeLoadedAs<Cut>(key);
    auto tex = MakeTexture(in);
    e->SetupParams(tex, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(e->BoundInputIDs().count(F::P_InputTex), 1u);
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_Left"), 0.1f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Top"), 0.2f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Right"), 0.3f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Bottom"), 0.4f);
    EXPECT_EQ(ReadBack(*out), KeepBox(in, c));
}
TEST(EdgeCrop, SetupParamsSetsTheTextureAndTheFourSidesInOrder) {
    ExpectSetupParamsCrops<ET::ETEffect_5_10_0_cut>("5_10_0");
    ExpectSetupParamsCrops<ET::ETEffect_5_10_1_cut>("5_10_1");
}

// The single-channel pass: an R8 target gets pass 1, whatever pass the caller asks for, and holds
// the input's first channel inside the box and 0 outside; other formats get pass 0.
TEST(EdgeCrop, SingleChannelTargetDrawsPassOneWithTheSameBox) {
    using orvik::gpu::RenderTextureFormat;
    struct Case {
        RenderTextureFormat format;
        int askedPass, pass;
    };
    const Image in = GradientFixture();
    const EdgeCase& box = kEdgeCases[5];
    for (const Case& c : {Case{RenderTextureFormat::R8, 0, 1}, Case{RenderTextureFormat::R8, 3, 1},
                          Case{RenderTextureFormat::ARGB32, 1, 0}, Case{RenderTextureFormat::Default, 0, 0},
                          Case{RenderTextureFormat::ARGBHalf, 1, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " asked " + std::to_string(c.askedPass));
        auto e = MakeLoadedAs<ET::ETEffect_5_10_1_cut>("5_10_1");
        e->SetupParams(MakeTexture(in), box.left, box.top, box.right, box.bottom);
        auto out = orvik::gpu::RenderTexture::Make(16, 16, 0, c.format);
        out->Create();
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, c.askedPass), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, c.pass);
        if (c.format != RenderTextureFormat::R8) {
            if (c.format != RenderTextureFormat::ARGBHalf) EXPECT_EQ(ReadBack(*out), KeepBox(in, box));
            continue;
        }
        const std::vector<std::uint8_t> red = orvik::gpu::ReadPixelsBlocking(*out);
        ASSERT_EQ(red.size(), 16u * 16u);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool kept = x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
                EXPECT_EQ(red[static_cast<size_t>(y * 16 + x)], kept ? in.at(x, y, 0) : 0) << x << ", " << y;
            }
    }
}

// The pass depends on the target's format: without a render texture to look at, the draw fails
// naming the effect instead of reading through a null target.
TEST(EdgeCrop, MissingRenderTextureOutputFailsNamingTheKey) {
    auto e = MakeLoadedAs<ET::ETEffect_5_10_1_cut>("5_10_1");
    e->SetupParams(MakeTexture(GradientFixture()), 0, 0, 0, 0);
    orvik::gpu::DrawRecorder rec;
    try {
        e->DoBlit(0, 0, nullptr, 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& ex) {
        EXPECT_EQ(std::string(ex.what()), ET::ETDebug::AssertTag() + "裁剪 5_10_1 的输出 output 不是 RenderTexture");
    }
    EXPECT_EQ(rec.size(), 0u);
}

// ---- aspect-ratio crop ---------------------------------------------------------------------------

// "_Ratio" = x / y in single precision, "_RatioWtoH" = width / height in double, pass 0 only for
// a shape wider than the output.
TEST(RatioCrop, PassFollowsTheShapeAgainstTheOutput) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y;
        int w, h;
        int pass;
        float ratio;  // what reaches the material
        double outputRatio;
    };
    const Case cases[] = {
        {16, 9, 1920, 1080, 0, 1.7777777910232544f, 1920.0 / 1080.0},  // single 16/9 is above the double
        {4, 3, 1440, 1080, 0, 1.3333333730697632f, 1440.0 / 1080.0},
        {9, 16, 1080, 1920, 1, 0.5625f, 0.5625},                          // equal: the narrower pass
        {1, 1, 64, 64, 1, 1.0f, 1.0},
        {3, 1, 64, 32, 0, 3.0f, 2.0},
        {1, 2, 64, 32, 1, 0.5f, 2.0},
        {5, 0, 64, 32, 0, inf, 2.0},                                      // infinite: wider than anything
        {0, 0, 64, 32, 1, std::numeric_limits<float>::quiet_NaN(), 2.0},  // not a number: pass 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ":" + std::to_string(c.y) + " on " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        auto e = MakeLoaded("5_11_0");
        e->UpdateEffectParameterAsync(Param("_RatioHtoW", ET::ETParamType::Vector4, orvik::Vector4(c.x, c.y, 0, 0)));
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = MakeTarget(c.w, c.h);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_11_0_cutScale");
        EXPECT_EQ(rec[0].pass, c.pass);
        if (std::isnan(c.ratio))
            EXPECT_TRUE(std::isnan(rec[0].Float("_Ratio")));
        else
            EXPECT_EQ(rec[0].Float("_Ratio"), c.ratio);
        EXPECT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(c.outputRatio));
    }
}

// The window of the shape fitted into a 32 x 16 output, scaled by "_Scale" and centred on
// "_Center", keeps its pixels bit for bit; the rest is transparent. Kept ranges by hand.
TEST(RatioCrop, WindowOfTheShapeAboutTheCentreIsKept) {
    struct Case {
        float rx, ry, scale, cx, cy;
        int x0, x1, y0, y1;
    };
    const Case cases[] = {
        {1, 1, 1, 0.5f, 0.5f, 8, 23, 0, 15},       // square: half the width, about the middle
        {1, 1, 0.5f, 0.5f, 0.5f, 12, 19, 4, 11},   // zoomed down to a quarter width, half height
        {1, 1, 1, 0.25f, 0.5f, 0, 15, 0, 15},      // moved left
        {4, 1, 1, 0.5f, 0.5f, 0, 31, 4, 11},       // wider than 2:1: full width, half the height
        {4, 1, 1, 0.5f, 0.25f, 0, 31, 0, 7},       // and moved down
        {2, 1, 1, 0.5f, 0.5f, 0, 31, 0, 15},       // the output's own shape keeps everything
    };
    const Image in = MakeImage(32, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 8, y * 16, 255 - x * 4, 200 + (x + y) % 50};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + ":" + std::to_string(c.ry) + " scale " + std::to_string(c.scale) +
                     " centre " + std::to_string(c.cx) + "," + std::to_string(c.cy));
        auto e = MakeLoaded("5_11_0");
        e->UpdateEffectParameterAsync(Param("_RatioHtoW", ET::ETParamType::Vector4, orvik::Vector4(c.rx, c.ry, 0, 0)));
        e->UpdateEffectParameterAsync(Param("_Center", ET::ETParamType::Vector4, orvik::Vector4(c.cx, c.cy, 0, 0)));
        SetDouble(*e, "_Scale", c.scale);
        const Image want = MakeImage(32, 16, [&](int x, int y) -> std::array<int, 4> {
            if (x < c.x0 || x > c.x1 || y < c.y0 || y > c.y1) return {0, 0, 0, 0};
            return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
        });
        EXPECT_EQ(RenderRoot(*e, in), want);
    }
}

// ---- simple cut ------------------------------------------------------------------------------------

TEST(SimpleCut, ExpandDoublesTheLayersOwnRenderSizeAtEveryFrame) {
    struct Case {
        orvik::Vector2Int own, sofar;
        double strength;
        std::int64_t frame;
        orvik::Vector2Int result;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0, 0, {2160, 3840}},
        {{1080, 1920}, {1080, 1920}, 0, 250, {2160, 3840}},
        {{1080, 1920}, {1080, 1920}, 1, 7, {2160, 3840}},
        {{1080, 1920}, {3000, 3000}, 0.5, 3, {2160, 3840}},  // an earlier effect's growth does not count
        {{5, 7}, {5, 7}, 0, 0, {10, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own.x) + "x" + std::to_string(c.own.y) + " frame " + std::to_string(c.frame));
        auto e = MakeLoadedAs<ET::ETEffect_5_45_0_simpleCut>("5_45_0");
        SetDouble(*e, "_Strength", c.strength);
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = c.own;
        size.renderSize = size.expandedSize = size.privExpandedSize = c.sofar;
        const orvik::Vector2Int got = e->Expand(c.frame, size);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

// CPU reference of the cut: the input centred at its own size; a canvas point q (about the centre,
// in shorter sides of the input) lies in slice floor(q . across x amount); even slices read from
// q + s/2 along, odd ones from q - s/2 along; transparent outside the input.
Image SimpleCutReference(const Image& in, int w, int h, double strength, double angle, double amount) {
    const double unit = std::min(in.w, in.h);
    const double a = angle * 0.017453292;
    const double ax = std::cos(a), ay = std::sin(a);
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const double qx = (x + 0.5 - w / 2.0) / unit, qy = (y + 0.5 - h / 2.0) / unit;
        const double slice = std::floor((-ay * qx + ax * qy) * amount);
        const double side = std::fmod(std::abs(slice), 2.0) < 0.5 ? -1.0 : 1.0;
        const double sx = qx - side * 0.5 * strength * ax, sy = qy - side * 0.5 * strength * ay;
        const double u = sx * unit / in.w + 0.5, v = sy * unit / in.h + 0.5;
        if (u < 0 || v < 0 || u > 1 || v > 1) return {0, 0, 0, 0};
        const auto s = SampleBilinearClamped(in, u, v);
        return {static_cast<int>(std::lround(s[0] * 255)), static_cast<int>(std::lround(s[1] * 255)),
                static_cast<int>(std::lround(s[2] * 255)), static_cast<int>(std::lround(s[3] * 255))};
    });
}

TEST(SimpleCut, SlicesSlideApartAlongTheAngleOnTheDoubledCanvas) {
    struct Case {
        double strength, angle, amount;
    };
    const Image in = GradientFixture();  // 16 x 16 on a 32 x 32 canvas
    for (const Case& c : {Case{0, 0, 2}, Case{0.5, 0, 2}, Case{0.5, 90, 2}, Case{0.25, 0, 4}, Case{1, 30, 3},
                          Case{0.3, -120, 1}}) {
        SCOPED_TRACE(std::to_string(c.strength) + " " + std::to_string(c.angle) + " " + std::to_string(c.amount));
        auto e = MakeLoaded("5_45_0");
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Amount", c.amount);
        const Image got = RenderRoot(*e, in, 32, 32);
        // Pixels next to a slice border may fall either side of it in single precision.
        const Image want = SimpleCutReference(in, 32, 32, c.strength, c.angle, c.amount);
        int misses = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool same = true;
                for (int k = 0; k < 4; ++k) same = same && std::abs(got.at(x, y, k) - want.at(x, y, k)) <= 1;
                if (!same) ++misses;
            }
        EXPECT_LE(misses, c.angle == 0 || c.angle == 90 ? 0 : 4);
    }
    // By hand, strength 0.5, angle 0, two slices: the lower half of the picture slides 4 pixels
    // right, the upper half 4 pixels left.
    auto e = MakeLoaded("5_45_0");
    SetDouble(*e, "_Strength", 0.5);
    const Image got = RenderRoot(*e, in, 32, 32);
    for (int x = 0; x < 32; ++x) {
        const int lowSource = x - 12, highSource = x - 4;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got.at(x, 10, k), lowSource >= 0 && lowSource < 16 ? in.at(lowSource, 2, k) : 0) << x;
            EXPECT_EQ(got.at(x, 20, k), highSource >= 0 && highSource < 16 ? in.at(highSource, 12, k) : 0) << x;
        }
    }
}

// ---- photo crop -----------------------------------------------------------------------------------

TEST(RectCrop, RectangleFillsTheOutput) {
    const Image in = GradientFixture();
    // (0.25, 0.5, 0.5, 0.5) on an 8 x 8 output: output pixel (x, y) reads the centre of texel
    // (x + 4, y + 8); both versions.
    for (const char* key : {"5_50_0", "5_50_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        const Image whole = RenderRoot(*e, in);
        EXPECT_EQ(whole, in);  // the default rectangle keeps the picture
        e->UpdateEffectParameterAsync(Param("_Rect", ET::ETParamType::Vector4, orvik::Vector4(0.25f, 0.5f, 0.5f, 0.5f)));
        const Image part = RenderRoot(*e, in, 8, 8);
        EXPECT_EQ(part, MakeImage(8, 8, [&](int x, int y) -> std::array<int, 4> {
                      return {in.at(x + 4, y + 8, 0), in.at(x + 4, y + 8, 1), in.at(x + 4, y + 8, 2),
                              in.at(x + 4, y + 8, 3)};
                  }));
    }
}

// A rectangle reaching a quarter beyond the left edge: texel x - 4 for x >= 4; before that 5_50_0
// repeats the edge column, 5_50_1 is transparent.
TEST(RectCrop, BeyondThePictureTheVersionsDiffer) {
    const Image in = GradientFixture();
    for (const char* key : {"5_50_0", "5_50_1"}) {
        SCOPED_TRACE(key);
        const bool edge = std::string(key) == "5_50_0";
        auto e = MakeLoaded(key);
        e->UpdateEffectParameterAsync(Param("_Rect", ET::ETParamType::Vector4, orvik::Vector4(-0.25f, 0, 1, 1)));
        const Image want = MakeImage(16, 16, [&](int x, int y) -> std::array<int, 4> {
            if (x < 4 && !edge) return {0, 0, 0, 0};
            const int sx = std::max(x - 4, 0);
            return {in.at(sx, y, 0), in.at(sx, y, 1), in.at(sx, y, 2), in.at(sx, y, 3)};
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

}  // namespace
