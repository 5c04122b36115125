// The radialBlur family of category 4 (4_1_0 … 4_1_5): schemas, the amounts and iteration counts
// that copy, the anchor adapters against the versions they wrap, the entries other effects call,
// and pixel checks that rotation blurs along circles about the anchor and zoom along the rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TextureExtension.h"
#include "effect_shaders/EffectShaderTestSupport.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_1_radialBlur.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_3_radialBlur.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_4_radialBlur.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_5_radialBlur.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRTManager.h"

namespace radial_blur_4_1_test {
namespace {

using effectshadertest::Pixels;
using F = ET::ETShaderFactory;
using ET::ETParamType;

// ---- images -------------------------------------------------------------------------------------

using cat4test::Image;

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

template <class Fn>  // Fn(x, y) -> {r, g, b, a} in 0..1
Image Make(int w, int h, Fn f) {
    Image im{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = f(x, y);
            for (int i = 0; i < 4; ++i) im.px[static_cast<size_t>((y * w + x) * 4 + i)] = Byte(c[i]);
        }
    return im;
}

// The two fixtures every key renders: the shared 16x16 gradient (colour ramps, alpha pattern)
// and a 32x16 transparent image with one bright opaque pixel.
Image Gradient() { return {effectshadertest::kW, effectshadertest::kH, effectshadertest::TopFixture()}; }
Image BrightPixel(int w = 32, int h = 16, int bx = 23, int by = 5) {
    return Make(w, h, [&](int x, int y) {
        return x == bx && y == by ? std::array<double, 4>{1, 1, 1, 1} : std::array<double, 4>{0, 0, 0, 0};
    });
}

int At(const Image& im, int x, int y, int channel) { return im.at(x, y, channel); }

// The UV of the centre of pixel (x, y).
orvik::Vector4 CentreOf(int x, int y, int w, int h) {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(w), (static_cast<float>(y) + 0.5f) / static_cast<float>(h), 0, 0};
}

// Bilinear, clamped.
std::shared_ptr<orvik::gpu::Texture2D> Upload(const Image& im) { return cat4test::MakeTexture(im); }

int MaxDiff(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return 256;
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

// ---- effects created by key and fed as a host layer feeds them ---------------------------------

struct Value {
    const char* key;
    ETParamType type;
    ET::ETParamValue value;
};
using Values = std::vector<Value>;

Value Int(const char* k, std::int32_t v) { return {k, ETParamType::Int, v}; }
Value Dbl(const char* k, double v) { return {k, ETParamType::Double, v}; }
Value Vec(const char* k, orvik::Vector4 v) { return {k, ETParamType::Vector4, v}; }

using cat4test::MakeLoaded;
template <class T>
std::shared_ptr<T> MakeAs(const std::string& key) {
    return cat4test::MakeLoadedAs<T>(key);
}

void Apply(ET::ETEffect& effect, const Values& values) {
    for (const auto& v : values)
        effect.UpdateEffectParameterAsync(cat4test::Param(v.key, v.type, v.value));
}

int HeldEffectTemporariesInPool() {
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int held = 0;
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1))
        if (listing.compare(at, 19, "Effect_Temp-Release") != 0) ++held;
    return held;
}

// A target pre-filled with a colour no test input holds, so an unwritten output shows.
std::shared_ptr<orvik::gpu::RenderTexture> MarkedTarget(int w, int h) {
    auto out = effectshadertest::MakeTarget(w, h);
    TextureExtension::Clear(out, false, orvik::Color(1.0f, 0.0f, 1.0f, 0.5f));
    return out;
}

// One render of the root effect with its input into a w x h target (the input's size by
// default); every temporary is given back afterwards.
Pixels RenderRoot(ET::ETEffect& effect, const Image& input, const Values& values, int w = 0, int h = 0) {
    auto tex = Upload(input);
    Apply(effect, values);
    Apply(effect, {{"_InputTex", ETParamType::RetainInput, ET::ETTexturePtr(tex)}});
    auto out = MarkedTarget(w ? w : input.w, h ? h : input.h);
    EXPECT_EQ(effect.Render(nullptr, out).GetResult(), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect.HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    return orvik::gpu::ReadPixelsBlocking(*out);
}

Pixels RenderKey(const std::string& key, const Image& input, const Values& values, int w = 0, int h = 0) {
    auto effect = MakeLoaded(key);
    return RenderRoot(*effect, input, values, w, h);
}

// ---- schema, description and version ------------------------------------------------------------

using cat4test::KeySpec;
using cat4test::ParamSpec;
using Style = cat4test::Style;

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"};
const ParamSpec kMode{"_Mode", ETParamType::Int, "0", "模式 0=旋转 1=缩放", Style::List, 0, 0, {{"旋转", "0"}, {"缩放", "1"}}};
const ParamSpec kAmountInt{"_Amount", ETParamType::Int, "0", "数量"};
const ParamSpec kAmountSlider{"_Amount", ETParamType::Double, "0", "数量", Style::Slider, 0, 100};
const ParamSpec kAnchorX{"_AnchorX", ETParamType::Double, "0.5", "锚点 X"};
const ParamSpec kAnchorY{"_AnchorY", ETParamType::Double, "0.5", "锚点 Y"};
const ParamSpec kAnchor{"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"};
const ParamSpec kIterations{"_Iterations", ETParamType::Int, "4", "迭代次数", Style::Slider, 1, 20};

const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"4_1_0", &ET::ETEffect_4_1_0_radialBlur::GetEffectDescription, "<4_1_0>[径向模糊]", 20211021,
         {kInput, {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"}, kAmountInt, kMode}},
        {"4_1_1", &ET::ETEffect_4_1_1_radialBlur::GetEffectDescription, "<4_1_1>[径向模糊]", 20211021,
         {kInput, kAnchorX, kAnchorY, kAmountInt, kMode}},
        {"4_1_2", &ET::ETEffect_4_1_2_radialBlur::GetEffectDescription, "<4_1_2>[径向模糊]", 20220129,
         {kInput, kAnchorX, kAnchorY, kAmountSlider, kMode}},
        {"4_1_3", &ET::ETEffect_4_1_3_radialBlur::GetEffectDescription, "<4_1_3>[径向模糊][合XY]", 20220501,
         {kInput, kAnchor, kAmountSlider, kMode}},
        {"4_1_4", &ET::ETEffect_4_1_4_radialBlur::GetEffectDescription, "<4_1_4>[径向模糊][采样15x15][固化模式：旋转]", 20220501,
         {kInput, kAnchor, kAmountSlider, kMode,
          {"_StepSize", ETParamType::Double, "0.0075", "步长", Style::Slider, 0.0001, 0.01}, kIterations}},
        {"4_1_5", &ET::ETEffect_4_1_5_radialBlur::GetEffectDescription, "<4_1_5>[径向模糊][采样15x15][固化模式：缩放]", 20220501,
         {kInput, kAnchor, kAmountSlider, kMode,
          {"_StepSize", ETParamType::Double, "0.00012", "步长", Style::Slider, 0.00001, 0.001}, kIterations}},
    };
    return specs;
}

class RadialBlurSchema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(RadialBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const KeySpec& s = GetParam();
    cat4test::ExpectKeySpec(s);
    auto effect = MakeLoaded(s.key);
    EXPECT_EQ(effect->ShaderName(), std::string("ETEffect_") + s.key + "_radialBlur");
    EXPECT_FALSE(effect->NeedRetain());
    for (const auto& p : effect->OrgParameters()) EXPECT_EQ(p->shaderPropertyID, orvik::gpu::Shader::PropertyToID(p->paramKey));
}

INSTANTIATE_TEST_SUITE_P(Members, RadialBlurSchema, ::testing::ValuesIn(Specs()), cat4test::KeySpecName);

// ---- values that copy the input ------------------------------------------------------------------

struct CopyCase {
    const char* name;
    const char* key;
    Values values;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<CopyCase>& CopyCases() {
    static const std::vector<CopyCase> cases = {
        {"v0_DefaultAmount", "4_1_0", {}},
        {"v0_NegativeAmountZoom", "4_1_0", {Int("_Amount", -3), Int("_Mode", 1)}},
        {"v1_DefaultAmountOtherAnchor", "4_1_1", {Dbl("_AnchorX", 0.2), Dbl("_AnchorY", 0.7)}},
        {"v1_NegativeAmount", "4_1_1", {Int("_Amount", -1)}},
        {"v2_DefaultAmount", "4_1_2", {}},
        {"v2_NegativeAmount", "4_1_2", {Dbl("_Amount", -5.0), Int("_Mode", 1)}},
        {"v3_DefaultAmount", "4_1_3", {Vec("_Anchor", {0.2f, 0.3f, 0, 0})}},
        {"v3_NegativeAmount", "4_1_3", {Dbl("_Amount", -0.5)}},
        {"v4_DefaultAmount", "4_1_4", {}},
        {"v4_NegativeAmount", "4_1_4", {Dbl("_Amount", -10.0)}},
        // Below one iteration nothing is drawn, so there is nothing to un-multiply: the input is
        // passed on instead of an unwritten temporary.
        {"v4_ZeroIterations", "4_1_4", {Dbl("_Amount", 50.0), Int("_Iterations", 0)}},
        {"v4_NegativeIterations", "4_1_4", {Dbl("_Amount", 50.0), Int("_Iterations", -2)}},
        {"v5_DefaultAmount", "4_1_5", {}},
        {"v5_NegativeAmount", "4_1_5", {Dbl("_Amount", -1.0)}},
        {"v5_ZeroIterationsThroughT", "4_1_5", {Dbl("_Amount", 50.0), Int("_Iterations", 0), Dbl("_StepSize", 0.001)}},
    };
    return cases;
}

class RadialBlurCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(RadialBlurCopies, OutputIsTheInputBitForBitOnBothFixtures) {
    for (const Image& input : {Gradient(), BrightPixel()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        EXPECT_EQ(RenderKey(GetParam().key, input, GetParam().values), input.px);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialBlurCopies, ::testing::ValuesIn(CopyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An amount that is not a number draws nothing: the engine refuses every parameter value that is
// not finite, naming the key, the parameter and the value.
TEST(RadialBlurNaNAmount, IsRefusedNamingItAndDrawsNothing) {
    auto effect = cat4test::MakeLoaded("4_1_2");
    cat4test::SetDouble(*effect, "_Amount", kNaN);
    cat4test::SetTexture(*effect, "_InputTex", cat4test::MakeTexture(Gradient()));
    auto out = cat4test::MakeTarget(Gradient().w, Gradient().h);
    orvik::gpu::DrawRecorder rec;
    try {
        effect->Render(nullptr, out).GetResult();
        ADD_FAILURE() << "rendered";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "效果 key=4_1_2 paramKey=_Amount paramValue=NaN: the value is not a finite number");
    }
    EXPECT_EQ(rec.size(), 0u);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

// ---- every key blurs where it is given an amount --------------------------------------------------

struct BlurCase {
    const char* key;
    Values values;
};
void PrintTo(const BlurCase& c, std::ostream* os) { *os << c.key; }

class RadialBlurEveryKey : public ::testing::TestWithParam<BlurCase> {};

TEST_P(RadialBlurEveryKey, CreatedByKeyItChangesBothFixtures) {
    for (const Image& input : {Gradient(), BrightPixel()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        const Pixels got = RenderKey(GetParam().key, input, GetParam().values);
        EXPECT_GE(MaxDiff(got, input.px), 16);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RadialBlurEveryKey,
                         ::testing::Values(BlurCase{"4_1_0", {Int("_Amount", 60)}},
                                           BlurCase{"4_1_1", {Int("_Amount", 60), Int("_Mode", 1)}},
                                           BlurCase{"4_1_2", {Dbl("_Amount", 60.0)}},
                                           BlurCase{"4_1_3", {Dbl("_Amount", 60.0), Int("_Mode", 1)}},
                                           BlurCase{"4_1_4", {Dbl("_Amount", 100.0)}},
                                           BlurCase{"4_1_5", {Dbl("_Amount", 100.0)}}),
                         [](const auto& info) { return std::string("k") + info.param.key; });

// ---- the anchor adapters render exactly as the versions they wrap -------------------------------

struct AdapterCase {
    const char* name;
    const char* adapter;
    Values adapterValues;
    const char* base;
    Values baseValues;
};
void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.name; }

class RadialBlurAdapters : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(RadialBlurAdapters, RendersBitExactlyAsTheWrappedVersion) {
    const AdapterCase& c = GetParam();
    for (const Image& input : {Gradient(), BrightPixel()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        const Pixels adapter = RenderKey(c.adapter, input, c.adapterValues);
        EXPECT_EQ(adapter, RenderKey(c.base, input, c.baseValues));
        EXPECT_GE(MaxDiff(adapter, input.px), 16) << "the case must blur to show anything";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadialBlurAdapters,
    ::testing::Values(
        AdapterCase{"v1_Rotation", "4_1_1", {Dbl("_AnchorX", 0.2), Dbl("_AnchorY", 0.7), Int("_Amount", 40)},
                    "4_1_0", {Vec("_Center", {0.2f, 0.7f, 0, 0}), Int("_Amount", 40)}},
        AdapterCase{"v1_Zoom", "4_1_1", {Dbl("_AnchorX", 0.2), Dbl("_AnchorY", 0.7), Int("_Amount", 40), Int("_Mode", 1)},
                    "4_1_0", {Vec("_Center", {0.2f, 0.7f, 0, 0}), Int("_Amount", 40), Int("_Mode", 1)}},
        AdapterCase{"v3_Rotation", "4_1_3", {Vec("_Anchor", {0.3f, 0.6f, 0.9f, 0.1f}), Dbl("_Amount", 40.0)},
                    "4_1_2", {Dbl("_AnchorX", 0.3), Dbl("_AnchorY", 0.6), Dbl("_Amount", 40.0)}},
        AdapterCase{"v3_Zoom", "4_1_3", {Vec("_Anchor", {0.3f, 0.6f, 0, 0}), Dbl("_Amount", 40.0), Int("_Mode", 1)},
                    "4_1_2", {Dbl("_AnchorX", 0.3), Dbl("_AnchorY", 0.6), Dbl("_Amount", 40.0), Int("_Mode", 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The adapter's anchor replaces the child's "_Center" on every render, not only the first.
TEST(RadialBlurAdapter, AnAnchorChangedBetweenRendersReachesTheChild) {
    const Image input = Gradient();
    auto adapter = MakeLoaded("4_1_1");
    const Pixels first = RenderRoot(*adapter, input, {Dbl("_AnchorX", 0.2), Dbl("_AnchorY", 0.7), Int("_Amount", 40)});
    const Pixels second = RenderRoot(*adapter, input, {Dbl("_AnchorX", 0.8), Dbl("_AnchorY", 0.3)});
    EXPECT_EQ(second, RenderKey("4_1_0", input, {Vec("_Center", {0.8f, 0.3f, 0, 0}), Int("_Amount", 40)}));
    EXPECT_GE(MaxDiff(first, second), 16);
}

// SetupParams of 4_1_3 puts the texture, the amount and the mode on its child and the vector into
// its anchor; no material receives the vector, under whatever key it is given.
TEST(RadialBlurAdapter, V3SetupParamsAndVectorsOfAnyKey) {
    const Image input = Gradient();
    auto tex = Upload(input);
    auto e = MakeAs<ET::ETEffect_4_1_3_radialBlur>("4_1_3");
    const orvik::Vector4 anchor{0.3f, 0.6f, 0.9f, 0.1f};
    e->SetupParams(tex, anchor, 40.0, 1);
    auto child = e->Effect_4_1_2();
    ASSERT_TRUE(child);
    EXPECT_EQ(child.get(), e->GetCacheEffect("4_1_2").get());
    EXPECT_EQ(child->GetMatTexture(F::P_InputTex), tex);
    EXPECT_EQ(child->GetMatFloat(F::P_Amount), 40.0f);
    EXPECT_EQ(child->GetMatInteger(F::P_Mode), 1);
    EXPECT_EQ(e->Anchor().x, 0.3f);
    EXPECT_EQ(e->Anchor().y, 0.6f);
    EXPECT_EQ(e->Anchor().z, 0.9f);
    EXPECT_EQ(e->Anchor().w, 0.1f);
    EXPECT_NE(e->GetMatTexture(F::P_InputTex), tex);
    for (int id : {int(F::P_Amount), int(F::P_Mode)}) EXPECT_FALSE(e->GetMaterial()->HasProperty(id));

    auto out = MarkedTarget(input.w, input.h);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*out),
              RenderKey("4_1_2", input, {Dbl("_AnchorX", 0.3), Dbl("_AnchorY", 0.6), Dbl("_Amount", 40.0), Int("_Mode", 1)}));

    const orvik::Vector4 other{0.1f, 0.2f, 0.3f, 0.4f};
    for (const char* key : {"_Center", "_Anchor", "_SomethingElse"}) {
        SCOPED_TRACE(key);
        const int id = orvik::gpu::Shader::PropertyToID(key);
        e->SetupVector4Value(key, id, other);
        EXPECT_EQ(e->Anchor().x, 0.1f);
        EXPECT_EQ(e->Anchor().w, 0.4f);
        EXPECT_FALSE(e->GetMaterial()->HasProperty(id));
        EXPECT_FALSE(child->GetMaterial()->HasProperty(id));
        e->SetupVector4Value(key, id, anchor);
    }
}

// SetupParams of 4_1_5 sets all six values on its own material; drawn, it equals the root
// render given the same values.
TEST(RadialBlurSetupParams, V5SetsItsOwnMaterial) {
    const Image input = Gradient();
    auto tex = Upload(input);
    auto e = MakeAs<ET::ETEffect_4_1_5_radialBlur>("4_1_5");
    const orvik::Vector4 anchor = CentreOf(5, 9, input.w, input.h);
    e->SetupParams(tex, anchor, 80.0, 1, 0.0004, 3);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    EXPECT_EQ(e->GetMatVector(F::P_Anchor).x, anchor.x);
    EXPECT_EQ(e->GetMatVector(F::P_Anchor).y, anchor.y);
    EXPECT_EQ(e->GetMatFloat(F::P_Amount), 80.0f);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 1);
    EXPECT_EQ(e->GetMatFloat(F::P_StepSize), 0.0004f);
    EXPECT_EQ(e->GetMatInteger(F::P_Iterations), 3);

    auto out = MarkedTarget(input.w, input.h);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*out),
              RenderKey("4_1_5", input,
                        {Vec("_Anchor", anchor), Dbl("_Amount", 80.0), Int("_Mode", 1), Dbl("_StepSize", 0.0004),
                         Int("_Iterations", 3)}));
}

// Versions 4 and 5 fix their mode in the shader: "_Mode" changes nothing.
TEST(RadialBlurFixedMode, V4AndV5IgnoreTheMode) {
    const Image input = BrightPixel();
    for (const char* key : {"4_1_4", "4_1_5"}) {
        SCOPED_TRACE(key);
        const Values base = {Dbl("_Amount", 100.0), Dbl("_StepSize", 0.001), Int("_Iterations", 3)};
        Values zoom = base, rotation = base;
        zoom.push_back(Int("_Mode", 1));
        rotation.push_back(Int("_Mode", 0));
        EXPECT_EQ(RenderKey(key, input, zoom), RenderKey(key, input, rotation));
    }
}

// ---- pixels: circles about the anchor, rays from it ------------------------------------------------

// The un-multiply that 4_1_4 finishes with (its child's documented formula): the brightest
// channel m becomes the coverage, colour / m at alpha m times alpha.
std::array<double, 4> UnMultiplied(std::array<double, 4> c) {
    const double m = std::max({c[0], c[1], c[2]});
    if (m <= 0) return {0, 0, 0, 0};
    return {c[0] / m, c[1] / m, c[2] / m, m * c[3]};
}

struct PixelCase {
    const char* name;
    const char* key;
    Values values;
    bool unMultiplied;  // 4_1_4's output passes through the un-multiply
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

const std::vector<PixelCase>& RotationCases() {
    static const std::vector<PixelCase> cases = {
        {"v0", "4_1_0", {Int("_Amount", 180)}, false},
        {"v2", "4_1_2", {Dbl("_Amount", 100.0)}, false},
        {"v4", "4_1_4", {Dbl("_Amount", 100.0), Dbl("_StepSize", 0.008), Int("_Iterations", 2)}, true},
    };
    return cases;
}
const std::vector<PixelCase>& ZoomCases() {
    static const std::vector<PixelCase> cases = {
        {"v0", "4_1_0", {Int("_Amount", 30), Int("_Mode", 1)}, false},
        {"v2", "4_1_2", {Dbl("_Amount", 30.0), Int("_Mode", 1)}, false},
        {"v5", "4_1_5", {Dbl("_Amount", 100.0), Dbl("_StepSize", 0.0005), Int("_Iterations", 2)}, false},
    };
    return cases;
}

// An image size with the anchor at the centre of one pixel. Rotation is checked on a 2:1 image,
// where a circle in UV is no circle in pixels, so the aspect correction is needed; zoom on a
// square one large enough that its outward samples stay inside.
struct Geometry {
    int w, h, ax, ay;
    double R(int x, int y) const { return std::hypot(x - ax, y - ay); }
    double Theta(int x, int y) const { return std::atan2(y - ay, x - ax); }
};
constexpr Geometry kWide{32, 16, 16, 8};
constexpr Geometry kSquare{32, 32, 16, 16};

// The values of a case with the anchor at the centre of pixel (ax, ay) of a w x h image, in the
// form the key takes.
Values WithAnchor(const PixelCase& c, int ax, int ay, int w, int h) {
    const orvik::Vector4 a = CentreOf(ax, ay, w, h);
    Values v = c.values;
    const std::string key = c.key;
    if (key == "4_1_0") v.push_back(Vec("_Center", a));
    else if (key == "4_1_1" || key == "4_1_2") {
        v.push_back(Dbl("_AnchorX", a.x));
        v.push_back(Dbl("_AnchorY", a.y));
    } else v.push_back(Vec("_Anchor", a));
    return v;
}
Values WithAnchor(const PixelCase& c, const Geometry& g) { return WithAnchor(c, g.ax, g.ay, g.w, g.h); }

// Colour depending only on the distance from the anchor, in pixels: a soft light ring of radius 5
// on opaque dark grey (never black, so that the un-multiply of 4_1_4 has a colour everywhere).
Image Ring(const Geometry& g) {
    return Make(g.w, g.h, [&](int x, int y) {
        const double d = g.R(x, y) - 5.0;
        const double v = 0.25 + 0.75 * std::exp(-d * d / 12.5);
        return std::array<double, 4>{v, v, v, 1};
    });
}
// Colour depending only on the direction from the anchor, with the given number of lobes.
Image Rays(const Geometry& g, int lobes) {
    return Make(g.w, g.h, [&](int x, int y) {
        const double v = 0.5 + 0.5 * std::cos(lobes * g.Theta(x, y));
        return std::array<double, 4>{v, 1.0 - v, 0.5, 1};
    });
}

// The largest difference from the input (un-multiplied for 4_1_4) over the pixels whose distance
// from the anchor lies in [rMin, rMax].
int MaxDiffFrom(const Pixels& got, const Image& input, const Geometry& g, const PixelCase& c, double rMin, double rMax) {
    int d = 0;
    for (int y = 0; y < input.h; ++y)
        for (int x = 0; x < input.w; ++x) {
            const double r = g.R(x, y);
            if (r < rMin || r > rMax) continue;
            std::array<double, 4> want;
            for (int i = 0; i < 4; ++i) want[i] = At(input, x, y, i) / 255.0;
            if (c.unMultiplied) want = UnMultiplied(want);
            for (int i = 0; i < 4; ++i)
                d = std::max(d, std::abs(int(got[static_cast<size_t>((y * input.w + x) * 4 + i)]) - int(Byte(want[i]))));
        }
    return d;
}

class RadialBlurRotation : public ::testing::TestWithParam<PixelCase> {};

// Rotation samples the circle through each pixel: a ring about the anchor stays that ring, while
// a pattern of rays is blurred.
TEST_P(RadialBlurRotation, KeepsARingAndBlursRays) {
    const PixelCase& c = GetParam();
    const Values v = WithAnchor(c, kWide);
    const Image ring = Ring(kWide), rays = Rays(kWide, 3);
    EXPECT_LE(MaxDiffFrom(RenderKey(c.key, ring, v), ring, kWide, c, 0, 7), 8);
    EXPECT_GE(MaxDiffFrom(RenderKey(c.key, rays, v), rays, kWide, c, 2, 7), 24);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialBlurRotation, ::testing::ValuesIn(RotationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class RadialBlurZoom : public ::testing::TestWithParam<PixelCase> {};

// Zoom samples the ray from the anchor through each pixel: a pattern of rays stays (away from the
// anchor, where directions change fast between pixels), while a ring is blurred.
TEST_P(RadialBlurZoom, KeepsRaysAndBlursARing) {
    const PixelCase& c = GetParam();
    const Values v = WithAnchor(c, kSquare);
    const Image ring = Ring(kSquare), rays = Rays(kSquare, 1);
    EXPECT_LE(MaxDiffFrom(RenderKey(c.key, rays, v), rays, kSquare, c, 4, 8), 6);
    EXPECT_GE(MaxDiffFrom(RenderKey(c.key, ring, v), ring, kSquare, c, 0, 8), 24);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialBlurZoom, ::testing::ValuesIn(ZoomCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every sample of the pixel at the anchor is the anchor itself, in either mode.
TEST(RadialBlurAnchor, ThePixelAtTheAnchorStays) {
    const Image input = Gradient();
    std::vector<PixelCase> cases = RotationCases();
    cases.insert(cases.end(), ZoomCases().begin(), ZoomCases().end());
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.name);
        const Pixels got = RenderKey(c.key, input, WithAnchor(c, 5, 9, input.w, input.h));
        std::array<double, 4> want;
        for (int i = 0; i < 4; ++i) want[i] = At(input, 5, 9, i) / 255.0;
        if (c.unMultiplied) want = UnMultiplied(want);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[static_cast<size_t>((9 * input.w + 5) * 4 + i)], Byte(want[i]), 1) << i;
        EXPECT_GE(MaxDiff(got, input.px), 16) << "the rest of the image is blurred";
    }
}

// A flat image stays flat in both modes (4_1_4's un-multiply gives the flat colour's own).
TEST(RadialBlurFlat, AFlatImageStaysFlat) {
    const std::array<double, 4> colour{200 / 255.0, 150 / 255.0, 50 / 255.0, 1};
    const Image flat = Make(32, 16, [&](int, int) { return colour; });
    std::vector<PixelCase> cases = RotationCases();
    cases.insert(cases.end(), ZoomCases().begin(), ZoomCases().end());
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.name);
        const auto want = c.unMultiplied ? UnMultiplied(colour) : colour;
        const Image expected = Make(32, 16, [&](int, int) { return want; });
        EXPECT_LE(MaxDiff(RenderKey(c.key, flat, c.values), expected.px), 1);
    }
}

// One bright pixel spreads along its circle under rotation and along its ray under zoom; a pixel
// on neither stays transparent black.
TEST(RadialBlurSpread, OneBrightPixelFollowsTheCircleOrTheRay) {
    // Anchor (16, 8); the bright pixel 6 to its right, at (22, 8).
    const Image input = BrightPixel(32, 16, 22, 8);
    // The largest channel: 4_1_4's un-multiply keeps the colour of faint light but squares its
    // coverage.
    auto light = [](const Pixels& px, int x, int y) {
        const size_t i = static_cast<size_t>((y * 32 + x) * 4);
        return int(std::max({px[i], px[i + 1], px[i + 2], px[i + 3]}));
    };
    for (const PixelCase& c : RotationCases()) {
        SCOPED_TRACE(std::string("rotation ") + c.name);
        const Pixels got = RenderKey(c.key, input, WithAnchor(c, kWide));
        EXPECT_GT(light(got, 21, 10), 0) << "on the circle, 2 rows up";
        EXPECT_GT(light(got, 21, 6), 0) << "on the circle, 2 rows down";
        EXPECT_NEAR(light(got, 21, 10), light(got, 21, 6), 2) << "symmetric about the ray";
        EXPECT_EQ(light(got, 25, 8), 0) << "further out on the ray";
        EXPECT_EQ(light(got, 19, 8), 0) << "further in on the ray";
    }
    for (const PixelCase& c : ZoomCases()) {
        SCOPED_TRACE(std::string("zoom ") + c.name);
        const Pixels got = RenderKey(c.key, input, WithAnchor(c, kWide));
        EXPECT_GT(light(got, 24, 8), 0) << "further out on the ray";
        EXPECT_EQ(light(got, 21, 11), 0) << "on the circle, 3 rows up";
        EXPECT_EQ(light(got, 21, 5), 0) << "on the circle, 3 rows down";
    }
}

// ---- orchestration: which draw, from what, into what ------------------------------------------

// The draws of one root render, each written "<what>:<read>><target>": <what> is "copy" or the
// drawing shader's key and pass ("4_1_4/0", "2_3_0/0"); <read> is the copy's source or the pass's
// _InputTex; textures are "I" (the layer image), "O" (the output) and "A", "B", ... for the other
// textures in order of first use.
struct Recording {
    std::vector<std::string> steps;
    std::vector<orvik::gpu::RecordedDraw> draws;
    std::vector<orvik::gpu::RecordedTexture> others;  // "A", "B", ...
};

Recording Record(const std::string& key, const Values& values, int inW, int inH, int outW, int outH) {
    auto effect = MakeLoaded(key);
    const Image input = Make(inW, inH, [](int x, int y) { return std::array<double, 4>{x / 16.0, y / 16.0, 0.5, 1}; });
    auto tex = Upload(input);
    Apply(*effect, values);
    Apply(*effect, {{"_InputTex", ETParamType::RetainInput, ET::ETTexturePtr(tex)}});
    auto out = MarkedTarget(outW, outH);
    Recording r;
    {
        orvik::gpu::DrawRecorder recorder;
        EXPECT_EQ(effect->Render(nullptr, out).GetResult(), ET::ETRenderStatus::Rendered);
        r.draws = recorder.Draws();
    }
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    auto name = [&](const orvik::gpu::RecordedTexture& t) -> std::string {
        if (t.id == tex.get()) return "I";
        if (t.id == out.get()) return "O";
        for (size_t i = 0; i < r.others.size(); ++i)
            if (r.others[i].id == t.id) return std::string(1, static_cast<char>('A' + i));
        r.others.push_back(t);
        return std::string(1, static_cast<char>('A' + r.others.size() - 1));
    };
    for (const auto& d : r.draws) {
        std::string what = "copy";
        std::string read;
        if (d.isCopy()) {
            read = name(d.source);
        } else {
            what = d.shader.substr(std::string("ETEffect_").size(), 5) + "/" + std::to_string(d.pass);
            read = name(d.Texture("_InputTex"));
        }
        r.steps.push_back(what + ":" + read + ">" + name(d.target));
    }
    return r;
}

struct OrchestrationCase {
    const char* name;
    const char* key;
    Values values;
    std::vector<std::string> steps;
};
void PrintTo(const OrchestrationCase& c, std::ostream* os) { *os << c.name; }

const std::vector<OrchestrationCase>& OrchestrationCases() {
    using S = std::vector<std::string>;
    static const std::vector<OrchestrationCase> cases = {
        // One pass, chosen by the mode.
        {"v0_Rotation", "4_1_0", {Int("_Amount", 5)}, S{"4_1_0/0:I>O"}},
        {"v0_Zoom", "4_1_0", {Int("_Amount", 5), Int("_Mode", 1)}, S{"4_1_0/1:I>O"}},
        {"v0_ZeroAmount", "4_1_0", {Int("_Mode", 1)}, S{"copy:I>O"}},
        {"v1_Zoom", "4_1_1", {Int("_Amount", 5), Int("_Mode", 1)}, S{"4_1_0/1:I>O"}},
        {"v2_Rotation", "4_1_2", {Dbl("_Amount", 0.5)}, S{"4_1_2/0:I>O"}},
        {"v2_Zoom", "4_1_2", {Dbl("_Amount", 0.5), Int("_Mode", 1)}, S{"4_1_2/1:I>O"}},
        {"v2_NegativeAmount", "4_1_2", {Dbl("_Amount", -0.5)}, S{"copy:I>O"}},
        {"v3_Zoom", "4_1_3", {Dbl("_Amount", 0.5), Int("_Mode", 1)}, S{"4_1_2/1:I>O"}},
        // Ping-pong between two temporaries, finished by the un-multiply of the last one.
        {"v4_OneIteration", "4_1_4", {Dbl("_Amount", 10.0), Int("_Iterations", 1)}, S{"4_1_4/0:I>A", "2_3_0/0:A>O"}},
        {"v4_TwoIterations", "4_1_4", {Dbl("_Amount", 10.0), Int("_Iterations", 2)},
         S{"4_1_4/0:I>A", "4_1_4/0:A>B", "2_3_0/0:B>O"}},
        {"v4_ThreeIterationsZoomMode", "4_1_4", {Dbl("_Amount", 10.0), Int("_Iterations", 3), Int("_Mode", 1)},
         S{"4_1_4/0:I>A", "4_1_4/0:A>B", "4_1_4/0:B>A", "2_3_0/0:A>O"}},
        {"v4_ZeroIterations", "4_1_4", {Dbl("_Amount", 10.0), Int("_Iterations", 0)}, S{"copy:I>O"}},
        {"v4_ZeroAmount", "4_1_4", {Int("_Iterations", 2)}, S{"copy:I>O"}},
        // Ping-pong between the output and one temporary T (A here) holding a copy of the input.
        {"v5_OneIteration", "4_1_5", {Dbl("_Amount", 10.0), Int("_Iterations", 1)}, S{"copy:I>A", "4_1_5/0:I>O"}},
        {"v5_TwoIterations", "4_1_5", {Dbl("_Amount", 10.0), Int("_Iterations", 2)},
         S{"copy:I>A", "4_1_5/0:I>O", "4_1_5/0:O>A", "copy:A>O"}},
        {"v5_ThreeIterationsRotationMode", "4_1_5", {Dbl("_Amount", 10.0), Int("_Iterations", 3), Int("_Mode", 0)},
         S{"copy:I>A", "4_1_5/0:I>O", "4_1_5/0:O>A", "4_1_5/0:A>O"}},
        {"v5_ZeroIterations", "4_1_5", {Dbl("_Amount", 10.0), Int("_Iterations", 0)}, S{"copy:I>A", "copy:A>O"}},
        {"v5_ZeroAmount", "4_1_5", {Int("_Iterations", 2)}, S{"copy:I>O"}},
    };
    return cases;
}

class RadialBlurOrchestration : public ::testing::TestWithParam<OrchestrationCase> {};

// A 16x16 input into a 32x16 output: the temporaries take the output's size and every pass of
// the family's shaders gets _RatioWtoH = 32 / 16 = 2 from the output, not 1 from the input.
TEST_P(RadialBlurOrchestration, DrawsTheStepsWithTheOutputsSizeAndRatio) {
    const OrchestrationCase& c = GetParam();
    const Recording r = Record(c.key, c.values, 16, 16, 32, 16);
    EXPECT_EQ(r.steps, c.steps);
    for (const auto& t : r.others) {
        EXPECT_EQ(t.width, 32);
        EXPECT_EQ(t.height, 16);
    }
    for (const auto& d : r.draws) {
        if (!d.isCopy() && d.shader.rfind("ETEffect_4_1_", 0) == 0) {
            EXPECT_EQ(d.Float("_RatioWtoH"), 2.0f) << d.shader;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialBlurOrchestration, ::testing::ValuesIn(OrchestrationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The adapters' anchors reach the child's pass in the child's form.
TEST(RadialBlurOrchestrationAnchors, TheChildsPassGetsTheAnchorInItsForm) {
    const Recording v1 = Record("4_1_1", {Dbl("_AnchorX", 0.2), Dbl("_AnchorY", 0.7), Int("_Amount", 5)}, 16, 16, 16, 16);
    ASSERT_EQ(v1.draws.size(), 1u);
    const orvik::Vector4 centre = v1.draws[0].Vector("_Center");
    EXPECT_EQ(centre.x, 0.2f);
    EXPECT_EQ(centre.y, 0.7f);
    EXPECT_EQ(centre.z, 0.0f);
    EXPECT_EQ(centre.w, 0.0f);
    EXPECT_EQ(v1.draws[0].Int("_Amount"), 5);

    const Recording v3 = Record("4_1_3", {Vec("_Anchor", {0.3f, 0.6f, 0.9f, 0.1f}), Dbl("_Amount", 7.0)}, 16, 16, 16, 16);
    ASSERT_EQ(v3.draws.size(), 1u);
    EXPECT_EQ(v3.draws[0].Float("_AnchorX"), 0.3f);
    EXPECT_EQ(v3.draws[0].Float("_AnchorY"), 0.6f);
    EXPECT_EQ(v3.draws[0].Float("_Amount"), 7.0f);
}

}  // namespace
}  // namespace radial_blur_4_1_test
