// The unsharp masks 4_2_0 .. 4_2_4: schemas, the pass-through at radius 0, the child's strength
// (three times _Radius), the pixels against a CPU reference of the documented formulas (with the
// blurs made by the same child keys driven on their own), contrast against _Amount, the input
// kinds, the scratch use of the output and the forwarding of the input texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_1_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_0_aeUnsharpenMask.h"
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_1_aeUnsharpenMask.h"
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_2_aeUnsharpenMask.h"
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_3_aeUnsharpenMask.h"
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_4_aeUnsharpenMask.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace ae_unsharpen_mask_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<ParamSpec> FourRows(ETParamType radiusType) {
    return {{"_Radius", radiusType, "0", "半径", Style::Slider, 0, 200},
            {"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
            {"_Threshold", ETParamType::Int, "1", "阈值", Style::Slider, 0, 255},
            {"_Amount", ETParamType::Int, "50", "数量", Style::Slider, 0, 500}};
}

class UnsharpMaskSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(UnsharpMaskSchema, KeyClassDescriptionVersionAndParameters) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    AllKeys, UnsharpMaskSchema,
    ::testing::Values(
        KeySpec{"4_2_0", &ET::ETEffect_4_2_0_aeUnsharpenMask::GetEffectDescription, "<4_2_0>[USM锐化]", 20220129,
                FourRows(ETParamType::Int)},
        KeySpec{"4_2_1", &ET::ETEffect_4_2_1_aeUnsharpenMask::GetEffectDescription, "<4_2_1>[USM锐化]", 20220615,
                FourRows(ETParamType::Int)},
        KeySpec{"4_2_2", &ET::ETEffect_4_2_2_aeUnsharpenMask::GetEffectDescription,
                "<4_2_2>[USM锐化][基于4_2_1进行性能优化]", 20230410, FourRows(ETParamType::Int)},
        KeySpec{"4_2_3", &ET::ETEffect_4_2_3_aeUnsharpenMask::GetEffectDescription,
                "<4_2_3>[USM锐化][阉割掉 Threshold 参数，使得Mask都是0.5]", 20220615,
                {{"_Radius", ETParamType::Int, "0", "半径", Style::Slider, 0, 200},
                 {"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                 {"_Amount", ETParamType::Int, "50", "数量", Style::Slider, 0, 500}}},
        KeySpec{"4_2_4", &ET::ETEffect_4_2_4_aeUnsharpenMask::GetEffectDescription, "<4_2_4>[USM锐化][基于4_2_2]",
                20231122, FourRows(ETParamType::Double)}),
    KeySpecName);

// ---- helpers ------------------------------------------------------------------------------------

struct Version {
    const char* key;
    const char* child;      // the blur child's key
    bool doubleRadius;      // 4_2_4
    bool fixedHalfMask;     // 4_2_3
};
const Version kVersions[] = {{"4_2_0", "4_0_1", false, false},
                             {"4_2_1", "4_0_3", false, false},
                             {"4_2_2", "4_6_5", false, false},
                             {"4_2_3", "4_6_5", false, true},
                             {"4_2_4", "4_0_3", true, false}};

bool IsGaussianChild(const std::string& child) { return child != "4_6_5"; }

void SetRadius(ET::ETEffect& e, const Version& v, double radius) {
    if (v.doubleRadius) SetDouble(e, "_Radius", radius);
    else SetInt(e, "_Radius", static_cast<std::int32_t>(radius));
}

// The child effect the parent renders (created on first use, cached under its key).
std::shared_ptr<ET::ETEffect> ChildOf(ET::ETEffect& e, const std::string& key) {
    if (key == "4_2_0") return dynamic_cast<ET::ETEffect_4_2_0_aeUnsharpenMask&>(e).GetBlurEffect();
    if (key == "4_2_1") return dynamic_cast<ET::ETEffect_4_2_1_aeUnsharpenMask&>(e).GetBlurEffect();
    if (key == "4_2_2") return dynamic_cast<ET::ETEffect_4_2_2_aeUnsharpenMask&>(e).GetDualKawaseBlurEffect();
    if (key == "4_2_3") return dynamic_cast<ET::ETEffect_4_2_3_aeUnsharpenMask&>(e).GetBlurEffect();
    return dynamic_cast<ET::ETEffect_4_2_4_aeUnsharpenMask&>(e).GetBlurEffect();
}

// Where a child keeps its blur settings and input: the engine of a Gaussian wrapper, else itself.
std::shared_ptr<ET::ETEffect> SettingsHolder(const std::shared_ptr<ET::ETEffect>& child) {
    if (auto g1 = std::dynamic_pointer_cast<ET::ETEffect_4_0_1_guassBlur>(child)) return g1->GetMainEffect();
    if (auto g3 = std::dynamic_pointer_cast<ET::ETEffect_4_0_3_guassBlur>(child)) return g3->GetMainEffect();
    return child;
}

// A child of the key driven the way the parents drive theirs: _Mode (2 for the Gaussian blurs,
// with _BlurImageSize 1 before each render; 0 for the dual Kawase blur) and _Intensity s written
// once, then each Blur sets _InputTex and renders into a new target. The same instance blurs
// the layer and then the mask, so whatever the first render leaves on the child's material (the
// dual Kawase blur keeps its scaled pass size) holds for the second, as in the parents.
class DrivenChild {
public:
    DrivenChild(const std::string& key, double strength) : gaussian_(IsGaussianChild(key)), e_(MakeLoaded(key)) {
        e_->SetupIntegerValue(F::S_Mode, F::P_Mode, gaussian_ ? 2 : 0);
        e_->SetupDoubleValue(F::S_Intensity, F::P_Intensity, strength);
    }
    Image Blur(const Image& in) {
        if (gaussian_) {
            e_->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
            e_->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 1);
        }
        e_->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, TargetHolding(in), "");
        auto out = MakeTarget(in.w, in.h);
        e_->DoBlit(0, 0, out, 0);
        return ReadBack(*out);
    }

private:
    bool gaussian_;
    std::shared_ptr<ET::ETEffect> e_;
};

// A soft vertical edge: grey 70 up to x = 43, a ramp to 180 over x = 44 .. 51, 180 beyond; opaque.
Image SoftEdge(int w = 96, int h = 16) {
    return MakeImage(w, h, [](int x, int) -> std::array<int, 4> {
        const int v = x < 44 ? 70 : (x > 51 ? 180 : 70 + (x - 43) * 110 / 9);
        return {v, v, v, 255};
    });
}

// 64 x 48 checkerboard of 8-pixel squares, two colours, with a gradient alpha.
Image Checkerboard() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const bool on = ((x / 8) + (y / 8)) % 2 == 0;
        return on ? std::array<int, 4>{200, 150, 90, 255 - y} : std::array<int, 4>{60, 90, 130, 255 - y};
    });
}

// The threshold mask: 255 where max over rgb |in - gauss| (levels) > threshold, else 0; alpha 255.
Image CpuMask(const Image& in, const Image& gauss, int threshold) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(in.at(x, y, c)) - int(gauss.at(x, y, c))));
        const int m = d > threshold ? 255 : 0;
        return {m, m, m, 255};
    });
}

// The sharpened layer: clamp(x + amount / 100 * w * (x - gauss)) per colour channel, alpha of x;
// w the mask's red channel / 255 (or 0.5 when `mask` is null).
Image CpuSharpen(const Image& in, const Image& gauss, const Image* mask, int amount) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double w = mask ? mask->at(x, y, 0) / 255.0 : 0.5;
        std::array<int, 4> o{};
        for (int c = 0; c < 3; ++c) {
            const double v = in.at(x, y, c) + amount / 100.0 * w * (in.at(x, y, c) - double(gauss.at(x, y, c)));
            o[static_cast<size_t>(c)] = static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
        }
        o[3] = in.at(x, y, 3);
        return o;
    });
}

// The expected output of a version from the formulas, the blurs made by its child key.
Image Reference(const Version& v, const Image& in, double radius, int threshold, int amount) {
    DrivenChild child(v.child, 3.0 * radius);
    const Image gauss = child.Blur(in);
    if (v.fixedHalfMask) return CpuSharpen(in, gauss, nullptr, amount);
    const Image blurredMask = child.Blur(CpuMask(in, gauss, threshold));
    return CpuSharpen(in, gauss, &blurredMask, amount);
}

std::shared_ptr<ET::ETEffect> Configured(const Version& v, double radius, int threshold, int amount) {
    auto e = MakeLoaded(v.key);
    SetRadius(*e, v, radius);
    if (!v.fixedHalfMask) SetInt(*e, "_Threshold", threshold);
    SetInt(*e, "_Amount", amount);
    return e;
}

// Largest spread of channel 0 along row y.
int RowRange(const Image& img, int y) {
    int lo = 255, hi = 0;
    for (int x = 0; x < img.w; ++x) {
        lo = std::min<int>(lo, img.at(x, y, 0));
        hi = std::max<int>(hi, img.at(x, y, 0));
    }
    return hi - lo;
}

class UnsharpMaskVersions : public ::testing::TestWithParam<Version> {};
std::string VersionName(const ::testing::TestParamInfo<Version>& info) { return std::string("k") + info.param.key; }

// ---- radius 0 -----------------------------------------------------------------------------------

TEST_P(UnsharpMaskVersions, RadiusZeroCopiesTheInputWithoutChildOrTemporary) {
    const Version v = GetParam();
    for (const Image& in : {GradientFixture(), Checkerboard()}) {
        auto e = Configured(v, 0, 1, 300);
        DrawRecorder rec;
        auto out = MakeTarget(in.w, in.h);
        SetTexture(*e, "_InputTex", MakeTexture(in));
        RenderInto(*e, out);
        EXPECT_EQ(ReadBack(*out), in);
        EXPECT_EQ(rec.CountTargetsExcept(out.get()), 0u) << "a temporary or child target was drawn";
        for (const RecordedDraw& d : rec.Draws()) {
            EXPECT_NE(d.shader, ET::ETString::SimpleClassName(typeid(*e)));
            EXPECT_TRUE(d.shader.find("guassBlur") == std::string::npos && d.shader.find("Kawase") == std::string::npos)
                << d.shader;
        }
    }
}

// ---- pixels against the formulas ----------------------------------------------------------------

struct PixelCase {
    Image (*fixture)();
    double radius;
    int threshold;
    int amount;
};

TEST_P(UnsharpMaskVersions, PixelsFollowTheMaskAndSharpenFormulas) {
    const Version v = GetParam();
    const PixelCase cases[] = {{[] { return SoftEdge(); }, 20, 1, 150},
                               {&Checkerboard, 10, 10, 50},
                               {&GradientFixture, 50, 0, 500},
                               {&Checkerboard, 100, 3, 300},
                               {&Checkerboard, 30, 200, 100}};
    for (const PixelCase& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + " threshold " + std::to_string(c.threshold) + " amount " +
                     std::to_string(c.amount));
        const Image in = c.fixture();
        const Image want = Reference(v, in, c.radius, c.threshold, c.amount);
        auto e = Configured(v, c.radius, c.threshold, c.amount);
        DrawRecorder rec;
        const Image got = RenderRoot(*e, in);
        EXPECT_LE(MaxDifference(got, want), 1);
        if (c.threshold < 100) {
            EXPECT_GT(MaxDifference(want, in), 0) << "the case does not sharpen";
        }
        EXPECT_FALSE(rec.DrawsOf(ET::ETString::SimpleClassName(typeid(*e))).empty());
        ASSERT_FALSE(rec.Draws().empty());
        EXPECT_EQ(rec.Draws().back().shader, ET::ETString::SimpleClassName(typeid(*e)));
    }
}

// ---- contrast against the amount; flat areas stay flat -------------------------------------------

TEST_P(UnsharpMaskVersions, EdgeContrastRisesWithAmountWhileFlatAreasStayFlat) {
    const Version v = GetParam();
    const Image edge = SoftEdge();
    int previous = -1;
    for (int amount : {0, 100, 500}) {
        auto e = Configured(v, 20, 1, amount);
        const Image got = RenderRoot(*e, edge);
        const int range = RowRange(got, 8);
        if (amount == 0) {
            EXPECT_EQ(got, edge);
        }
        else EXPECT_GT(range, previous) << "amount " << amount;
        previous = range;
        // Far from the edge the picture is flat and unchanged.
        for (int x : {0, 1, 2, 93, 94, 95})
            for (int c = 0; c < 4; ++c) EXPECT_EQ(got.at(x, 8, c), edge.at(x, 8, c)) << "x " << x;
    }
    const Image flat = Flat(40, 24, {90, 120, 150, 200});
    auto e = Configured(v, 20, 0, 500);
    EXPECT_EQ(RenderRoot(*e, flat), flat);
}

// ---- the input as it is ---------------------------------------------------------------------------

// An image input is sharpened exactly like the same picture in a render texture (it does not count
// as no input, which would sharpen black).
TEST_P(UnsharpMaskVersions, ImageInputIsSharpenedLikeARenderTextureInput) {
    const Version v = GetParam();
    const Image in = Checkerboard();
    auto fromImage = Configured(v, 30, 1, 200);
    const Image a = RenderRoot(*fromImage, in);

    auto fromTarget = Configured(v, 30, 1, 200);
    SetTexture(*fromTarget, "_InputTex", TargetHolding(in));
    auto out = MakeTarget(in.w, in.h);
    RenderInto(*fromTarget, out);
    const Image b = ReadBack(*out);
    EXPECT_EQ(a, b);
    EXPECT_LE(MaxDifference(a, Reference(v, in, 30, 1, 200)), 1);
    EXPECT_GT(MaxDifference(a, in), 2) << "not sharpened";
    EXPECT_GT(a.Sum(0), 0);
}

// The output's earlier content never shows (4_2_2 draws its threshold mask into the output first).
TEST_P(UnsharpMaskVersions, EarlierOutputContentNeverShows) {
    const Version v = GetParam();
    const Image in = SoftEdge();
    auto fresh = Configured(v, 20, 1, 150);
    const Image want = RenderRoot(*fresh, in);

    auto e = Configured(v, 20, 1, 150);
    SetTexture(*e, "_InputTex", MakeTexture(in));
    auto out = TargetHolding(Flat(in.w, in.h, {255, 0, 255, 128}));
    RenderInto(*e, out);
    EXPECT_EQ(ReadBack(*out), want);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, UnsharpMaskVersions, ::testing::ValuesIn(kVersions), VersionName);

// ---- the child's strength: three times _Radius -------------------------------------------------------

struct StrengthCase {
    const char* key;
    double radius;
    // Gaussian children: the slider mapping of 3 x radius (v <= 50: (5, v / 50); up to 100:
    // (10, 0.53 + 0.47 (v - 50) / 50)) on the engine. Dual Kawase: _Intensity 3 x radius, _Mode
    // 0 and the iterations of its mode-0 row (4 up to 50, 5 above).
    int iterations;
    double intensity;
};

TEST(UnsharpMaskChild, BlursAtThreeTimesTheRadius) {
    const StrengthCase cases[] = {
        {"4_2_0", 10, 5, 0.6},   {"4_2_0", 25, 10, 0.765}, {"4_2_1", 10, 5, 0.6},  {"4_2_1", 25, 10, 0.765},
        {"4_2_4", 12.5, 5, 0.75}, {"4_2_4", 30, 10, 0.53 + 0.47 * 40 / 50},
        {"4_2_2", 10, 4, 30},    {"4_2_2", 25, 5, 75},     {"4_2_3", 10, 4, 30},   {"4_2_3", 25, 5, 75},
    };
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " radius " + std::to_string(c.radius));
        const Version v = *std::find_if(std::begin(kVersions), std::end(kVersions),
                                        [&](const Version& x) { return std::string(x.key) == c.key; });
        auto e = Configured(v, c.radius, 1, 100);
        DrawRecorder rec;
        RenderRoot(*e, SoftEdge());
        const auto child = ChildOf(*e, c.key);
        const auto holder = SettingsHolder(child);
        EXPECT_EQ(holder->GetMatInteger(F::P_Iterations), c.iterations);
        EXPECT_NEAR(holder->GetMatFloat(F::P_Intensity), c.intensity, 1e-5);
        if (!IsGaussianChild(v.child)) {
            EXPECT_EQ(child->GetMatInteger(F::P_Mode), 0);
        }
        // The field keeps three times the radius.
        if (c.key == std::string("4_2_4")) {
            EXPECT_DOUBLE_EQ(dynamic_cast<ET::ETEffect_4_2_4_aeUnsharpenMask&>(*e).radius, 3 * c.radius);
        }
        if (c.key == std::string("4_2_2")) {
            EXPECT_DOUBLE_EQ(dynamic_cast<ET::ETEffect_4_2_2_aeUnsharpenMask&>(*e).radius, 3 * c.radius);
        }
        // The child drew (its blur of the layer, and of the mask where there is one).
        bool childDrew = false;
        for (const RecordedDraw& d : rec.Draws())
            childDrew = childDrew || d.shader.find(IsGaussianChild(v.child) ? "guassBlur" : "Kawase") != std::string::npos;
        EXPECT_TRUE(childDrew);
    }
}

// ---- forwarding of the input texture -------------------------------------------------------------------

struct ForwardCase {
    const char* key;
    double radius;
    bool forwarded;
};

TEST(UnsharpMaskChild, InputReachesTheChildOnlyAsEachVersionForwardsIt) {
    const ForwardCase cases[] = {{"4_2_0", 0, false}, {"4_2_0", 2, true}, {"4_2_1", 0, false}, {"4_2_1", 2, true},
                                 {"4_2_4", 0, false}, {"4_2_4", 1.5, true}, {"4_2_3", 0, true}, {"4_2_3", 2, true},
                                 {"4_2_2", 0, false}, {"4_2_2", 2, false}};
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " radius " + std::to_string(c.radius));
        auto e = MakeLoaded(c.key);
        if (c.key == std::string("4_2_4")) e->SetupDoubleValue(F::S_Radius, F::P_Radius, c.radius);
        else e->SetupIntegerValue(F::S_Radius, F::P_Radius, static_cast<std::int32_t>(c.radius));
        const auto tex = MakeTexture(GradientFixture());
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, tex, "layer");
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
        const auto holder = SettingsHolder(ChildOf(*e, c.key));
        EXPECT_EQ(holder->GetMatTexture(F::P_InputTex) == tex, c.forwarded);
    }
}

}  // namespace
}  // namespace ae_unsharpen_mask_test
