// The light sweeps 3_7_0, 3_7_1 and 3_7_2: schema, the typed setters (the negated direction, the
// scaled sliders, keys compared as texts), the anchor rewritten with the aspect and the direction
// vector, the blur child's values and "_Position2", the passes, targets and mask formats, the band
// received by the picture against a CPU reference, and the edge that "_EdgeShape" lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_7_aeLightSweep/ETLightSweep.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Color.h"

namespace ae_light_sweep_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;
using orvik::gpu::RecordedTexture;

const char* const kKeys[] = {"3_7_0", "3_7_1", "3_7_2"};

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_aeLightSweep"; }

struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.z, want.z, 1e-5);
    EXPECT_NEAR(got.w, want.w, 1e-5);
}

TEST(LightSweepKeys, SchemaDescriptionAndVersion) {
    using T = ETParamType;
    using ET::ETEffect_3_7_0_aeLightSweep;
    using ET::ETEffect_3_7_1_aeLightSweep;
    using ET::ETEffect_3_7_2_aeLightSweep;
    const std::vector<ParamSpec> schema = {
        {"_InputTex", T::RetainInput, "null", "输入"},
        {"_Anchor", T::Vector4, "(0.5, 0.5, 0, 0)", "中心点", Style::Position},
        {"_Direction", T::Int, "0", "方向", Style::Slider, 0, 360},
        {"_Type", T::Int, "0", "Shape", Style::List, 0, 0, {{"Linear", "0"}, {"Smooth", "1"}, {"Sharp", "2"}}},
        {"_Width", T::Double, "0", "光线宽度", Style::Slider, 0, 200},
        {"_Intensity", T::Double, "0", "扫光强度", Style::Slider, 0, 100},
        {"_EdgeShape", T::Double, "0", "边缘强度", Style::Slider, 0, 100},
        {"_EdgeThin", T::Double, "0", "边缘厚度", Style::Slider, 0, 20},
        {"_Color", T::Color, "RGBA(1, 0, 0, 1)", "起始颜色"},
        {"_Fusion", T::Int, "0", "Light Reception", Style::List, 0, 0,
         {{"Add", "0"}, {"Composite", "1"}, {"Cutout", "2"}}}};
    ExpectKeySpec({"3_7_0", &ETEffect_3_7_0_aeLightSweep::GetEffectDescription, "<3_7_0>[AE][扫光]", 20230208, schema});
    ExpectKeySpec({"3_7_1", &ETEffect_3_7_1_aeLightSweep::GetEffectDescription, "<3_7_1>[AE][扫光]", 20230208, schema});
    ExpectKeySpec({"3_7_2", &ETEffect_3_7_2_aeLightSweep::GetEffectDescription, "<3_7_2>[AE][扫光]", 20230208, schema});
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        const auto& anchor = *e->OrgParameters()[1];
        ASSERT_TRUE(anchor.paramStyle);
        EXPECT_EQ(anchor.paramStyle->position_X_index, 0);
        EXPECT_EQ(anchor.paramStyle->position_Y_index, 1);
    }
}

// A parent sets the values by key through the typed setters: the sliders are scaled by their key's
// text (whatever property id comes with it), "_Direction" is negated, other keys are kept.
TEST(LightSweepSetters, ScaleAndNegateByKeyText) {
    struct DoubleCase {
        const char* key;
        double value;
        float stored;
    };
    const DoubleCase doubles[] = {{"_Intensity", 50, 0.5f}, {"_Width", 30, 0.3f},  {"_EdgeShape", 80, 0.8f},
                                  {"_EdgeThin", 20, 1.0f},  {"_EdgeThin", 7, 0.35f}, {"_Other", 20, 20.0f}};
    for (const char* key : kKeys) {
        auto e = MakeLoaded(key);
        for (const DoubleCase& c : doubles) {
            SCOPED_TRACE(std::string(key) + " " + c.key);
            // The property id is the same for every row: only the key text chooses the scale.
            e->SetupDoubleValue(c.key, F::P_EdgeThin, c.value);
            EXPECT_NEAR(e->GetMatFloat(F::P_EdgeThin), c.stored, 1e-6);
        }
        e->SetupIntegerValue("_Direction", F::P_Direction, 90);
        EXPECT_EQ(e->GetMatInteger(F::P_Direction), -90);
        e->SetupIntegerValue("_Fusion", F::P_Direction, 90);
        EXPECT_EQ(e->GetMatInteger(F::P_Direction), 90);
    }
}

// The anchor each draw sees: (a.x, a.y / (w / h), v) with v = (a.y sin θ, -a.y cos θ), θ the stored
// (negated) direction; (w, h) is the input's size for 3_7_0 and the output's for 3_7_1 and 3_7_2.
struct AnchorCase {
    int direction;
    float ax, ay;
    int inW, inH, outW, outH;
    float yByInput, yByOutput;  // a.y divided by the aspect
    float vx, vy;
};
TEST(LightSweepAnchor, DividedByTheAspectWithTheDirectionVector) {
    const AnchorCase cases[] = {
        {90, 0.5f, 0.5f, 16, 16, 16, 16, 0.5f, 0.5f, -0.5f, 0.0f},
        {0, 0.25f, 0.5f, 32, 18, 32, 18, 0.28125f, 0.28125f, 0.0f, -0.5f},
        {180, 0.5f, 0.8f, 16, 16, 32, 18, 0.8f, 0.45f, 0.0f, 0.8f},
        // sin(-30°) = -0.5, cos(-30°) = 0.8660254
        {30, 0.1f, 0.8f, 20, 40, 16, 16, 1.6f, 0.8f, -0.4f, -0.69282032f},
        {270, 0.7f, 0.3f, 16, 16, 16, 16, 0.3f, 0.3f, 0.3f, 0.0f},
    };
    for (const char* key : kKeys) {
        for (const AnchorCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " direction " + std::to_string(c.direction));
            auto e = MakeLoaded(key);
            SetVector(*e, "_Anchor", orvik::Vector4(c.ax, c.ay, 0, 0));
            SetInt(*e, "_Direction", c.direction);
            SetDouble(*e, "_Width", 20);
            DrawRecorder rec;
            RenderRoot(*e, Flat(c.inW, c.inH, {100, 100, 100, 255}), c.outW, c.outH);
            const std::vector<RecordedDraw> own = rec.DrawsOf(ShaderOf(key));
            ASSERT_FALSE(own.empty());
            const float y = std::string(key) == "3_7_0" ? c.yByInput : c.yByOutput;
            for (const RecordedDraw& d : own) {
                EXPECT_EQ(d.Int("_Direction"), -c.direction);
                ExpectVector(d.Vector("_Anchor"), orvik::Vector4(c.ax, y, c.vx, c.vy));
            }
        }
    }
}

// A blur child that records what its parent sets and where it draws, and copies its input.
struct BlurCall {
    std::string what;
    double value;
    const orvik::gpu::Texture* texture;
};
class RecordingBlur final : public ET::ETEffect {
public:
    explicit RecordingBlur(std::shared_ptr<std::vector<BlurCall>> log) : ET::ETEffect("Test/Solid"), log_(std::move(log)) {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t v) override {
        log_->push_back({"Int " + key, static_cast<double>(v), nullptr});
        ETEffect::SetupIntegerValue(key, id, v);
    }
    void SetupDoubleValue(const std::string& key, std::int32_t id, double v) override {
        log_->push_back({"Double " + key, v, nullptr});
        ETEffect::SetupDoubleValue(key, id, v);
    }
    void SetupUrlInputValue(const std::string& key, std::int32_t id, const TexturePtr& v, const std::string& n) override {
        log_->push_back({"Tex " + key, 0, v.get()});
        ETEffect::SetupUrlInputValue(key, id, v, n);
    }
    ET::ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t pass,
                              const ExtProducer&) override {
        log_->push_back({"Draw", static_cast<double>(pass), output.get()});
        Blit(GetMatTexture(F::P_InputTex), output);
        return ET::ETRenderStatus::Rendered;
    }

private:
    std::shared_ptr<std::vector<BlurCall>> log_;
};

// "_EdgeThin" e (stored times 0.05): the blur child (4_6_4 for 3_7_0, 4_6_7 for the others) is
// given the band, blur size 2 e and 3 iterations through its typed setters, then draws pass 0 into
// the output (3_7_0) or the second mask (3_7_1, 3_7_2); 3_7_1 and 3_7_2 set "_Position2"
// (1 - 0.015 e, 1 - 0.025 e, 0.015 e, 0.025 e) for their final pass.
TEST(LightSweepEdgeThin, SetsTheBlurAndPosition2) {
    struct Case {
        double slider;
        double blurSize;
        orvik::Vector4 position2;
    };
    const Case cases[] = {{20, 2.0, orvik::Vector4(0.985f, 0.975f, 0.015f, 0.025f)},
                          {10, 1.0, orvik::Vector4(0.9925f, 0.9875f, 0.0075f, 0.0125f)},
                          {0, 0.0, orvik::Vector4(1, 1, 0, 0)}};
    for (const char* key : kKeys) {
        const bool first = std::string(key) == "3_7_0";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.slider));
            auto log = std::make_shared<std::vector<BlurCall>>();
            ET::ETEffectFactory::ScopedTestRegistration standIn(
                first ? "4_6_4" : "4_6_7", [log] { return ET::ETEffect::New<RecordingBlur>(log); });
            auto e = MakeLoaded(key);
            SetDouble(*e, "_EdgeThin", c.slider);
            DrawRecorder rec;
            SetTexture(*e, "_InputTex", MakeTexture(Flat(32, 32, {100, 100, 100, 255})));
            auto out = MakeTarget(32, 32);
            RenderInto(*e, out);
            const std::vector<RecordedDraw> own = rec.DrawsOf(ShaderOf(key));
            ASSERT_EQ(own.size(), first ? 4u : 2u);
            ASSERT_EQ(log->size(), 4u);
            const auto* band = first ? own[1].target.id : own[0].target.id;
            const auto* into = first ? out.get() : own[1].Texture("_InputTexMask").id;
            EXPECT_EQ((*log)[0].what, "Tex _InputTex");
            EXPECT_EQ((*log)[0].texture, band);
            EXPECT_EQ((*log)[1].what, "Double _BlurSize");
            EXPECT_NEAR((*log)[1].value, c.blurSize, 1e-6);
            EXPECT_EQ((*log)[2].what, "Int _Iterations");
            EXPECT_EQ((*log)[2].value, 3);
            EXPECT_EQ((*log)[3].what, "Draw");
            EXPECT_EQ((*log)[3].value, 0);
            EXPECT_EQ((*log)[3].texture, into);
            EXPECT_NEAR(own.back().Float("_EdgeThin"), c.blurSize / 2, 1e-6);
            if (!first) ExpectVector(own.back().Vector("_Position2"), c.position2);
        }
    }
}

// 3_7_0: the R8 mask at the input's size (pass 0), the band picture (1), band and edge (2) beside
// the blurred band in the output, the reception (3) into the output; _Type and _Fusion pick no pass.
TEST(LightSweepPasses, Of370) {
    auto e = MakeLoaded("3_7_0");
    SetInt(*e, "_Type", 2);
    SetInt(*e, "_Fusion", 1);
    DrawRecorder rec;
    SetTexture(*e, "_InputTex", MakeTexture(Flat(24, 20, {90, 90, 90, 255})));
    auto out = MakeTarget(30, 16);
    RenderInto(*e, out);
    const std::vector<RecordedDraw> own = rec.DrawsOf(ShaderOf("3_7_0"));
    ASSERT_EQ(own.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(own[static_cast<size_t>(i)].pass, i);
    EXPECT_EQ(own[0].target.format, GraphicsFormat::R8_UNorm);
    EXPECT_EQ(own[0].target.width, 24);
    EXPECT_EQ(own[0].target.height, 20);
    EXPECT_EQ(own[1].Texture("_InputTex").id, own[0].target.id);
    EXPECT_EQ(own[1].target.width, 24);
    EXPECT_EQ(own[1].target.height, 20);
    EXPECT_EQ(own[2].Texture("_InputTexMask").id, out.get());
    EXPECT_EQ(own[2].target.id, own[1].target.id);
    EXPECT_EQ(own[3].Texture("_InputTexMask").id, own[1].target.id);
    EXPECT_EQ(own[3].target.id, out.get());
}

// 3_7_1 and 3_7_2: the shape pass _Type into the mask (output size, or half of it with integer
// division), R8 where the device renders R8 and RGBA8 otherwise, then pass 3 + _Fusion.
TEST(LightSweepPasses, Of371And372) {
    for (const char* key : {"3_7_1", "3_7_2"}) {
        for (const bool r8 : {true, false}) {
            for (int type = 0; type < 3; ++type) {
                const int fusion = (type + 1) % 3;
                SCOPED_TRACE(std::string(key) + (r8 ? " R8 " : " RGBA8 ") + std::to_string(type));
                R8Override force(r8);
                auto e = MakeLoaded(key);
                SetInt(*e, "_Type", type);
                SetInt(*e, "_Fusion", fusion);
                DrawRecorder rec;
                SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 16, {90, 90, 90, 255})));
                auto out = MakeTarget(21, 13);
                RenderInto(*e, out);
                const std::vector<RecordedDraw> own = rec.DrawsOf(ShaderOf(key));
                ASSERT_EQ(own.size(), 2u);
                const GraphicsFormat want = r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm;
                const bool half = std::string(key) == "3_7_2";
                EXPECT_EQ(own[0].pass, type);
                EXPECT_EQ(own[0].target.format, want);
                EXPECT_EQ(own[0].target.width, half ? 10 : 21);
                EXPECT_EQ(own[0].target.height, half ? 6 : 13);
                EXPECT_EQ(own[1].pass, 3 + fusion);
                EXPECT_EQ(own[1].target.id, out.get());
                EXPECT_EQ(own[1].Texture("_InputTex2").id, own[0].target.id);
                const RecordedTexture soft = own[1].Texture("_InputTexMask");
                EXPECT_NE(soft.id, own[0].target.id);
                EXPECT_EQ(soft.format, want);
                EXPECT_EQ(soft.width, own[0].target.width);
                EXPECT_EQ(soft.height, own[0].target.height);
            }
        }
    }
}

// ---- the band received by the picture --------------------------------------------------------

// Band profile at distance ratio t: Linear 1 - t, Smooth 1 - (3t² - 2t³), Sharp 1; 0 from t = 1.
double Profile(double t, int type) {
    if (t >= 1) return 0;
    if (type == 1) return 1 - t * t * (3 - 2 * t);
    if (type == 2) return 1;
    return 1 - t;
}

struct SweepCase {
    const char* key;
    int type, fusion, direction;
    double anchorX, width, intensity;
    orvik::Color color;
};
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.key << " type " << c.type << " fusion " << c.fusion << " direction " << c.direction;
}

// A 48 x 32 picture with an alpha pattern.
Image Picture() {
    return MakeImage(48, 32, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 3, 90 + y * 2, 150 - x, 255 - ((x + y) % 5) * 30};
    });
}

// The band as a byte mask of mw x mh: a vertical band (direction 0) at anchor x, or a horizontal
// one (direction 90) at the middle height, the distance measured in picture widths, half-width
// width / 200.
Image BandMask(const SweepCase& c, int mw, int mh) {
    const double half = c.width / 200.0;
    return MakeImage(mw, mh, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / mw, v = (y + 0.5) / mh;
        const double dist = c.direction == 0 ? std::abs(u - c.anchorX) : std::abs(v - 0.5) * mh / mw;
        const int b = static_cast<int>(std::lround(Profile(dist / half, c.type) * 255));
        return {b, b, b, 255};
    });
}

// The picture c receiving the light k = intensity x band x color.a (the band sampled bilinearly from
// its mask, which is half-size for 3_7_2): Add (c.rgb + color.rgb k, c.a) clamped; Composite the
// colour at coverage min(k, 1) over the picture; Cutout (color.rgb, min(k, 1) c.a).
Image SweepReference(const Image& in, const SweepCase& c) {
    const bool half = std::string(c.key) == "3_7_2";
    const Image mask = BandMask(c, half ? in.w / 2 : in.w, half ? in.h / 2 : in.h);
    const double col[3] = {c.color.r, c.color.g, c.color.b};
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double band = SampleBilinearClamped(mask, (x + 0.5) / in.w, (y + 0.5) / in.h)[0];
        const double k = c.intensity / 100.0 * band * c.color.a;
        const double la = std::min(k, 1.0);
        const double a = in.at(x, y, 3) / 255.0;
        std::array<double, 4> o{};
        for (size_t i = 0; i < 3; ++i) {
            const double s = in.at(x, y, static_cast<int>(i)) / 255.0;
            if (c.fusion == 0) o[i] = std::min(s + col[i] * k, 1.0);
            if (c.fusion == 1) o[i] = (col[i] * la + s * a * (1 - la)) / (la + a * (1 - la));
            if (c.fusion == 2) o[i] = col[i];
        }
        o[3] = c.fusion == 0 ? a : (c.fusion == 1 ? la + a * (1 - la) : la * a);
        std::array<int, 4> r{};
        for (size_t i = 0; i < 4; ++i) r[i] = static_cast<int>(std::lround(o[i] * 255));
        return r;
    });
}

class LightSweepLook : public ::testing::TestWithParam<SweepCase> {};

// With no edge light the picture receives _Intensity times the band in _Color: pixels off the band
// keep the picture (Add, Composite) or vanish (Cutout), the band is lit as its shape says; a second
// frame draws the same picture.
TEST_P(LightSweepLook, LightsTheBand) {
    const SweepCase& c = GetParam();
    auto e = MakeLoaded(c.key);
    SetVector(*e, "_Anchor", orvik::Vector4(static_cast<float>(c.anchorX), 0.5f, 0, 0));
    SetInt(*e, "_Direction", c.direction);
    SetInt(*e, "_Type", c.type);
    SetInt(*e, "_Fusion", c.fusion);
    SetDouble(*e, "_Width", c.width);
    SetDouble(*e, "_Intensity", c.intensity);
    SetDouble(*e, "_EdgeThin", 10);
    SetColor(*e, "_Color", c.color);
    const Image in = Picture();
    const Image out = RenderRoot(*e, in);
    const Image want = SweepReference(in, c);
    EXPECT_LE(MaxDifference(out, want), 2);
    // The band is visibly lit: its centre differs from the picture by a good margin.
    const int cx = c.direction == 0 ? static_cast<int>(c.anchorX * in.w) : in.w / 2;
    const int cy = in.h / 2;
    int change = 0;
    for (int k = 0; k < 4; ++k) change = std::max(change, std::abs(out.at(cx, cy, k) - in.at(cx, cy, k)));
    EXPECT_GE(change, 60);
    // The draw rewrote its own "_Anchor"; the next frame sets the raw anchor again and draws the same.
    EXPECT_EQ(RenderRoot(*e, in), out);
}
INSTANTIATE_TEST_SUITE_P(
    Keys, LightSweepLook,
    ::testing::Values(SweepCase{"3_7_0", 0, 0, 0, 0.5, 40, 60, orvik::Color(1, 0, 0, 1)},
                      SweepCase{"3_7_0", 1, 1, 90, 0.5, 30, 100, orvik::Color(0.2f, 0.9f, 1, 1)},
                      SweepCase{"3_7_0", 2, 2, 0, 0.3, 20, 80, orvik::Color(1, 1, 0.5f, 0.8f)},
                      SweepCase{"3_7_1", 1, 0, 0, 0.5, 40, 70, orvik::Color(0.3f, 0.3f, 1, 1)},
                      SweepCase{"3_7_1", 2, 1, 0, 0.3, 20, 90, orvik::Color(1, 0.5f, 0, 1)},
                      SweepCase{"3_7_1", 0, 2, 90, 0.5, 30, 100, orvik::Color(0, 1, 0, 1)},
                      SweepCase{"3_7_2", 2, 0, 90, 0.5, 30, 80, orvik::Color(1, 1, 1, 1)},
                      SweepCase{"3_7_2", 0, 1, 0, 0.5, 40, 100, orvik::Color(1, 0, 1, 1)},
                      SweepCase{"3_7_2", 1, 2, 0, 0.3, 20, 100, orvik::Color(0.5f, 1, 1, 1)}));

// "_EdgeShape" lights the band's edge: with a hard band and no band light, the columns at the
// band's border brighten, the band's middle and the columns far from it stay nearly the picture.
TEST(LightSweepEdge, EdgeShapeLightsTheBandsBorder) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetVector(*e, "_Anchor", orvik::Vector4(0.5f, 0.5f, 0, 0));
        SetInt(*e, "_Type", 2);
        SetDouble(*e, "_Width", 25);  // half-width 0.125 of 128: columns 48 to 79
        SetDouble(*e, "_EdgeShape", 100);
        SetDouble(*e, "_EdgeThin", 10);
        SetColor(*e, "_Color", orvik::Color(1, 1, 1, 1));
        const Image in = Flat(128, 32, {60, 60, 60, 255});
        const Image out = RenderRoot(*e, in);
        EXPECT_GE(out.at(48, 16, 0), 60 + 40);
        EXPECT_GE(out.at(79, 16, 0), 60 + 40);
        EXPECT_LE(out.at(2, 16, 0), 60 + 4);
        EXPECT_LE(out.at(125, 16, 0), 60 + 4);
        EXPECT_LT(out.at(64, 16, 0), out.at(48, 16, 0));
    }
}

}  // namespace
}  // namespace ae_light_sweep_test
