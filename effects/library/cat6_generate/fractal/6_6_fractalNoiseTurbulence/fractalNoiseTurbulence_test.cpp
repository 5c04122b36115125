// The turbulent fractal noises with integrated evolution (6_6_1, 6_6_2, 6_6_3): schemas, the
// complexity curve, the evolution summed up to and including the frame, the setter order of
// SetupParams, the passes and properties of every draw, and the noise pictures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_1_fractalNoiseTurbulence.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_2_fractalNoiseTurbulence.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_3_fractalNoiseTurbulence.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace fractal_noise_turbulence_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Style = efftest::Style;
using Format = orvik::gpu::RenderTextureFormat;
using GFormat = orvik::gpu::GraphicsFormat;
using SpeedTable = ET::ETTurbulenceSpeedTable;
using T1 = ET::ETEffect_6_6_1_fractalNoiseTurbulence;
using T2 = ET::ETEffect_6_6_2_fractalNoiseTurbulence;
using T3 = ET::ETEffect_6_6_3_fractalNoiseTurbulence;

// ---- schemas ---------------------------------------------------------------------------------

std::vector<efftest::ParamSpec> Schema(const char* key) {
    // The key is copied into a std::string so that == compares characters; on two const char
    // pointers it would compare addresses. One list serves the three versions, with the extra rows
    // slotted in by key.
    const std::string k = key;
    std::vector<efftest::ParamSpec> s = {{"_InputTex", ETParamType::RetainInput, "null", "输入"}};
    if (k == "6_6_2") s.push_back({"_InputTex1", ETParamType::UrlInput, "null", "ET_Noise_S4d.png"});
    s.push_back({"_Invert", ETParamType::Int, "0", "反转"});
    s.push_back({"_Contrast", ETParamType::Double, "1", "对比度", Style::Slider, 0, 4});
    s.push_back({"_Brightness", ETParamType::Double, "0", "亮度", Style::Slider, -1, 1});
    if (k == "6_6_3") s.push_back({"_Brightness0", ETParamType::Double, "0", "亮度0", Style::Slider, -1, 1});
    s.push_back({"_Rotation", ETParamType::Double, "0", "旋转", Style::Slider, 0, 360});
    s.push_back({"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0, 6});
    if (k == "6_6_3") s.push_back({"_ScaleNext", ETParamType::Vector4, "(1, 1, 0, 0)", "缩放XY"});
    s.push_back({"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"});
    s.push_back({"_Mode", ETParamType::Int, "0", "透视", Style::Slider, 0, 1});
    // The slider of 6_6_2 ends at 6 and the other two end at 10, yet the complexity curve tested
    // below gives 6 octaves from 6 upward, so the longer range adds none.
    s.push_back({"_Iterations", ETParamType::Double, "6", "复杂度", Style::Slider, 1, k == "6_6_2" ? 6.0 : 10.0});
    s.push_back({"_Phase", ETParamType::Double, "0", "相位", Style::Slider, 0, 720});
    s.push_back({"_Speed", ETParamType::Double, "0", "速度", Style::Slider, 0, 10});
    if (k == "6_6_3") {
        s.push_back({"_UseAlpha", ETParamType::Int, "1", "原图Alpha（默认1）"});
        // A list has no range, so both limits are 0 and the choices follow as pairs of label and
        // stored value.
        s.push_back({"_Type", ETParamType::Int, "0", "演化方式", Style::List, 0, 0, {{"演化小图：0", "0"}, {"演化大图：1", "1"}}});
    }
    return s;
}

// Takes one KeySpec per version. A new version needs a row in the suite below and its own branches
// in Schema.
class TurbulenceSchema : public ::testing::TestWithParam<efftest::KeySpec> {};
TEST_P(TurbulenceSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { efftest::ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Keys, TurbulenceSchema,
    ::testing::Values(efftest::KeySpec{"6_6_1", &T1::GetEffectDescription, "<6_6_1>[分形杂色湍流][R8速度]", 20230620, Schema("6_6_1")},
                      efftest::KeySpec{"6_6_2", &T2::GetEffectDescription, "<6_6_2>[分形杂色湍流][50.95 帧/s]", 20230427, Schema("6_6_2")},
                      efftest::KeySpec{"6_6_3", &T3::GetEffectDescription, "<6_6_3>[分形杂色湍流][33.46 帧/s]", 20230717, Schema("6_6_3")}),
    efftest::KeySpecName);

// ---- fixtures and drivers ---------------------------------------------------------------------

constexpr std::array<const char*, 3> kKeys = {"6_6_1", "6_6_2", "6_6_3"};

// Forces the device answers for R8 and RG16 while it lives.
struct FormatSupport {
    // An optional holding a value forces that answer; nullopt leaves the question without an
    // override, which lets a test pin one format and ignore the other.
    FormatSupport(std::optional<bool> r8, std::optional<bool> rg16) {
        COMTextureHelper::OverrideSupportsR8TextureForTesting(r8);
        COMTextureHelper::OverrideSupportsRG16TextureForTesting(rg16);
    }
    // The overrides are process-wide and are cleared here, not put back to earlier values. Two
    // instances must therefore not overlap, or the end of the inner one would also undo the outer
    // one.
    ~FormatSupport() {
        COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);
        COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::nullopt);
    }
};

using cat6noise::SetClipFrame;

// The effects refuse a plain texture as _InputTex, as TurbulenceInput checks, so the picture is
// blitted into a render texture. With Format::R8 just the red channel survives. The blit is a draw
// too: a live DrawRecorder sees it.
std::shared_ptr<orvik::gpu::RenderTexture> RenderTextureOf(const Image& img, Format format = Format::Default) {
    auto rt = orvik::gpu::RenderTexture::Make(img.w, img.h, 0, format);
    rt->Create();
    orvik::gpu::Graphics::Blit(efftest::MakeTexture(img), rt);
    return rt;
}

// A grey hashed noise picture standing in for the lattice source of 6_6_2.
Image NoisePicture(int w, int h) {
    // The hash depends on x and y alone, so each run gets the same picture. Unsigned arithmetic
    // wraps without undefined behaviour. Pixel (0, 0) hashes 0 and stays 0 through all the mixing
    // steps, so that corner is black.
    return efftest::MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        // The shifts fold high bits into the low ones before the last byte is taken; without them,
        // neighbouring pixels would follow a visible pattern.
        v ^= v >> 13;
        v *= 0x5bd1e995u;
        v ^= v >> 15;
        const int g = static_cast<int>(v & 255u);
        return {g, g, g, 255};
    });
}

// An opaque colour picture with a varying alpha: the layer input.
Image AlphaGradient(int w, int h) {
    // At width 64 the alpha runs from 40 to 40 + 63 x 200 / 64 = 236. It does not reach 255, so a
    // kept alpha can be told from an opaque one. Red and green are x and y times 4, which fits a
    // byte up to a side of 64.
    return efftest::MakeImage(w, h, [w](int x, int y) -> std::array<int, 4> { return {x * 4, y * 4, 90, 40 + (x * 200) / w}; });
}

// Parent-style set-up of every version with the same values (the keys common to all three).
struct Values {
    // Apart from the speed, these are the schema defaults, so a test has to set just what it is
    // about. brightness0, scaleNext, useAlpha and type reach 6_6_3 alone.
    std::int32_t invert = 0;
    double contrast = 1, brightness = 0, brightness0 = 0, rotation = 0, scale = 1;
    orvik::Vector4 scaleNext{1, 1, 0, 0}, anchor{0.5f, 0.5f, 0, 0};
    std::int32_t mode = 0;
    double iterations = 6, phase = 0;
    // Zero speed for frames 0 to 3, matching the four-frame clip that Draw uses by default; the
    // evolution is then the phase by itself. A longer clip needs a longer table, since a frame
    // without an entry makes the render fail. nullopt selects the keyframes instead.
    std::optional<SpeedTable> speed = SpeedTable{{0, 0.0}, {1, 0.0}, {2, 0.0}, {3, 0.0}};
    std::int32_t useAlpha = 1, type = 0;
};

// SetupParams has a different signature in each version, so the concrete type picks the call. The
// casts also match the Recording subclasses below. The lattice goes to 6_6_2 alone, and its
// default argument builds a new 32 x 32 picture on each call.
void Configure(ET::ETEffect& e, const ET::ETEffect::TexturePtr& input, const Values& v,
           const ET::ETEffect::TexturePtr& lattice = efftest::MakeTexture(NoisePicture(32, 32))) {
    if (auto* a = dynamic_cast<T1*>(&e))
        a->SetupParams(input, v.invert, v.contrast, v.brightness, v.rotation, v.scale, v.anchor, v.mode, v.iterations, v.phase, v.speed);
    else if (auto* b = dynamic_cast<T2*>(&e))
        b->SetupParams(input, lattice, v.invert, v.contrast, v.brightness, v.rotation, v.scale, v.anchor, v.mode, v.iterations,
                       v.phase, v.speed);
    else if (auto* c = dynamic_cast<T3*>(&e))
        c->SetupParams(input, v.invert, v.contrast, v.brightness, v.brightness0, v.rotation, v.scale, v.scaleNext, v.anchor, v.mode,
                       v.iterations, v.phase, v.speed, v.useAlpha, v.type);
    else
        throw std::logic_error("not a turbulence effect");
}

// Sets the effect up as a parent does, draws it once into out at frame `frame` of a clip of
// `total` frames and checks that every temporary went back.
void Draw(ET::ETEffect& e, const ET::ETEffect::TexturePtr& input, const Values& v,
          const std::shared_ptr<orvik::gpu::RenderTexture>& out, std::int64_t frame = 1, std::int64_t total = 4) {
    // The clip frame and the parameters must both be in place before DoBlit, which sums the speed
    // over the clip. The keyframes set here are zero, and a table in v takes precedence over them.
    SetClipFrame(e, 30, frame, total, efftest::ConstantKeyFrames(0, total));
    Configure(e, input, v);
    EXPECT_EQ(e.DoBlit(frame, frame, out, 7), ET::ETRenderStatus::Rendered);
    // A render that keeps a temporary texture would leak one per frame, so each test that goes
    // through Draw checks the count as well.
    EXPECT_EQ(e.HeldTemporaryCount(), 0u);
}

// ---- the complexity curve --------------------------------------------------------------------

TEST(TurbulenceComplexity, TheSliderReachesTheShaderThroughTheCurve) {
    // slider value -> octaves, rounded to two places
    const std::vector<std::pair<double, double>> table = {{1, 1},    {2, 1.51}, {3, 1.95}, {4, 2.52},
                                                          {5, 3.28}, {6, 6},    {7, 6},    {10, 6}};
    // A fraction is a partial last octave: slider 2 gives 1.51, meaning one full octave and a
    // second at 0.51 of its weight. The tolerance of 0.005 is the rounding error of the two-place
    // table.
    for (const char* key : kKeys) {
        auto e = efftest::MakeLoaded(key);
        for (const auto& [slider, octaves] : table) {
            e->SetupDoubleValue("_Iterations", F::P_Iterations, slider);
            EXPECT_NEAR(e->GetMatFloat(F::P_Iterations), octaves, 0.005) << key << " complexity " << slider;
        }
        // Only the property id counts, and every other value passes unchanged.
        e->SetupDoubleValue("any text", F::P_Iterations, 2);
        EXPECT_NEAR(e->GetMatFloat(F::P_Iterations), 1.51, 0.005) << key;
        e->SetupDoubleValue("_Scale", F::P_Scale, 1.5);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Scale), 1.5f) << key;
        // 7 lies above the slider's maximum of 4 and still arrives as 7: the setter does not clamp
        // to the schema range.
        e->SetupDoubleValue("_Contrast", F::P_Contrast, 7);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Contrast), 7.0f) << key;
    }
}

// Here the value comes from the layer's own parameter and not from a direct setter call, so this
// covers the second route to the shader: slider 3 must arrive as 1.95 at the last draw.
TEST(TurbulenceComplexity, TheLayersSliderIsMappedToo) {
    for (const char* key : kKeys) {
        auto e = efftest::MakeLoaded(key);
        efftest::SetDouble(*e, "_Iterations", 3);
        efftest::SetTexture(*e, "_InputTex", RenderTextureOf(efftest::GradientFixture()));
        // The second texture is set for all three keys to keep the loop simple; 6_6_2 is the one
        // whose schema has it.
        efftest::SetTexture(*e, "_InputTex1", efftest::MakeTexture(NoisePicture(16, 16)));
        SetClipFrame(*e, 30, 0, 1, efftest::ConstantKeyFrames(0, 1));
        // The recorder starts after the input textures are made, so their blits are not among the
        // recorded draws.
        orvik::gpu::DrawRecorder rec;
        efftest::RenderInto(*e, efftest::MakeTarget(16, 16));
        ASSERT_FALSE(rec.Draws().empty());
        EXPECT_NEAR(rec.Draws().back().Float("_Iterations"), 1.95, 0.005) << key;
    }
}

// ---- evolution -------------------------------------------------------------------------------

struct EvolutionCase {
    // The name becomes the suffix of the test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::int64_t frame;
    double speed, phase;
    float evolution;  // (speed x (frame + 1)) / 30 + phase
};
class TurbulenceEvolution : public ::testing::TestWithParam<EvolutionCase> {};

// No table is handed over here, so the evolution comes from the keyframes of _Speed. The frame
// itself counts: frame 0 already has one frame's worth of speed.
TEST_P(TurbulenceEvolution, IsTheSpeedUpToAndIncludingTheFramePlusThePhase) {
    const EvolutionCase& c = GetParam();
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = efftest::MakeLoaded(key);
        efftest::SetDouble(*e, "_Phase", c.phase);
        efftest::SetTexture(*e, "_InputTex", RenderTextureOf(efftest::GradientFixture()));
        efftest::SetTexture(*e, "_InputTex1", efftest::MakeTexture(NoisePicture(16, 16)));
        // Thirty frames at 30 frames per second, with the same speed on each, so the sum up to the
        // frame is speed x (frame + 1).
        SetClipFrame(*e, 30, c.frame, 30, efftest::ConstantKeyFrames(c.speed, 30));
        orvik::gpu::DrawRecorder rec;
        efftest::RenderInto(*e, efftest::MakeTarget(16, 16));
        ASSERT_FALSE(rec.Draws().empty());
        // Copies and the brightness child are not draws of the noise shader, so they are skipped.
        // The remaining draws, lattice and final pass included, must agree on one evolution.
        for (const auto& d : rec.Draws())
            if (!d.isCopy() && d.shader != "ETEffect_3_2002_1_brightness") { EXPECT_NEAR(d.Float("_Evolution"), c.evolution, 1e-5); }
    }
}

// Worked through: frame 0 at speed 3 gives 3 x 1 / 30 = 0.1, frame 29 gives 3 x 30 / 30 = 3, and
// frame 14 at 1.5 gives 1.5 x 15 / 30 = 0.75 on top of the phase 2.25.
INSTANTIATE_TEST_SUITE_P(Cases, TurbulenceEvolution,
                         ::testing::Values(EvolutionCase{"Speed3Frame0", 0, 3, 0, 0.1f}, EvolutionCase{"Speed3Frame29", 29, 3, 0, 3.0f},
                                           EvolutionCase{"ZeroSpeedIsThePhase", 17, 0, 250, 250.0f},
                                           EvolutionCase{"PlusPhase", 14, 1.5, 2.25, 2.25f + 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurbulenceEvolutionTable, AHandedOverTableReplacesTheKeyframesAndRebuildsOnlyWhenItChanges) {
    const auto input = RenderTextureOf(efftest::GradientFixture());
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = efftest::MakeLoaded(key);
        SetClipFrame(*e, 10, 0, 4, efftest::ConstantKeyFrames(100, 4));  // keyframes a parent's table overrides
        Values v;
        v.speed = SpeedTable{{0, 1}, {1, 2}, {2, 3}, {3, 4}};
        Configure(*e, input, v);
        // Each call uses a fresh recorder and a new target, then reads the last draw, so a value
        // from an earlier frame cannot slip in. The effect is not configured again, which is what
        // makes the build count below meaningful.
        auto evolutionAt = [&](std::int64_t frame) {
            orvik::gpu::DrawRecorder rec;
            e->DoBlit(frame, frame, efftest::MakeTarget(8, 8), 0);
            return rec.Draws().back().Float("_Evolution");
        };
        EXPECT_NEAR(evolutionAt(2), 0.6f, 1e-5);  // (1 + 2 + 3) / 10
        // Going back to frame 0 must work on the same built table: 1 / 10 = 0.1.
        EXPECT_NEAR(evolutionAt(0), 0.1f, 1e-5);
        // Each class is asked for its table after a cast. SpeedTable() yields a reference, so the
        // pointer stays good while e lives and shows the later builds as well.
        const ET::ETFrameSpeedTable* table = nullptr;
        if (auto* a = dynamic_cast<T1*>(e.get())) table = &a->SpeedTable();
        if (auto* b = dynamic_cast<T2*>(e.get())) table = &b->SpeedTable();
        if (auto* c = dynamic_cast<T3*>(e.get())) table = &c->SpeedTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->BuildCount(), 1u) << "an unchanged table is not rebuilt";
        // One changed entry, 3 to 5, is enough to call for a new build. Frame 3 then sums to (1 +
        // 2 + 5 + 4) / 10 = 1.2.
        v.speed = SpeedTable{{0, 1}, {1, 2}, {2, 5}, {3, 4}};
        Configure(*e, input, v);
        EXPECT_NEAR(evolutionAt(3), 1.2f, 1e-5);
        EXPECT_EQ(table->BuildCount(), 2u);
        v.speed = std::nullopt;  // no table: the keyframes of _Speed
        Configure(*e, input, v);
        // The keyframes hold 100 on each frame, so frames 0 and 1 give (100 + 100) / 10 = 20. The
        // old table must leave no trace once nullopt is passed.
        EXPECT_NEAR(evolutionAt(1), 20.0f, 1e-4);
    }
}

TEST(TurbulenceEvolutionTable, AMissingFrameFailsNamingTheKeyAndTheFrame) {
    const auto input = RenderTextureOf(efftest::GradientFixture());
    for (const char* key : kKeys) {
        auto e = efftest::MakeLoaded(key);
        SetClipFrame(*e, 30, 1, 6, efftest::ConstantKeyFrames(0, 6));
        Values v;
        // Frame 3 is absent while the clip has 6 frames. The frame drawn below is 1, ahead of the
        // gap, so the table has to be complete for the whole clip and not just up to the current
        // frame.
        v.speed = SpeedTable{{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}};
        Configure(*e, input, v);
        // If nothing is thrown, this text stays and both searches fail, so a missing exception
        // shows up in the test output.
        std::string message = "<no exception>";
        try {
            e->DoBlit(1, 1, efftest::MakeTarget(8, 8), 0);
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        EXPECT_NE(message.find(key), std::string::npos) << message;
        EXPECT_NE(message.find("frame=3"), std::string::npos) << message;
    }
}

// ---- SetupParams: every value to its key, in the documented order ---------------------------

// Records the setter calls of a version (key and kind) while passing them on.
template <class Base>
class Recording : public Base {
public:
    // One entry per setter call, made of a letter for the kind (d double, i integer, v vector, t
    // texture) and the key, in call order.
    std::vector<std::string> calls;
    void SetupDoubleValue(const std::string& key, std::int32_t id, double value) override {
        calls.push_back("d" + key);
        // The call must go on to the base class: it is there that the complexity curve is applied
        // and the value stored, and the test reads those values back afterwards.
        Base::SetupDoubleValue(key, id, value);
    }
    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t value) override {
        calls.push_back("i" + key);
        Base::SetupIntegerValue(key, id, value);
    }
    void SetupVector4Value(const std::string& key, std::int32_t id, const orvik::Vector4& value) override {
        calls.push_back("v" + key);
        Base::SetupVector4Value(key, id, value);
    }
    void SetupUrlInputValue(const std::string& key, std::int32_t id, const ET::ETEffect::TexturePtr& value,
                            const std::string& name) override {
        calls.push_back("t" + key);
        Base::SetupUrlInputValue(key, id, value, name);
    }
};
// Real subclasses, not aliases: the shader is registered under the simple class name taken from
// typeid, and an alias would still carry the name of the template instance.
class ETEffect_6_6_1_fractalNoiseTurbulenceRec final : public Recording<T1> {};
class ETEffect_6_6_2_fractalNoiseTurbulenceRec final : public Recording<T2> {};
class ETEffect_6_6_3_fractalNoiseTurbulenceRec final : public Recording<T3> {};

template <class R>
std::shared_ptr<R> MakeRecording(const std::string& shaderOf) {
    // A recorder is a class of its own, so the shader of the version it wraps is registered under
    // the recorder's name first, before the effect is made and loaded.
    ET::ETShaderFactory::RegisterShader(ET::ETString::SimpleClassName(typeid(R)), ET::ETShaderFactory::GetShader(shaderOf));
    auto e = ET::ETEffect::New<R>();
    // GetResult waits for the load to finish; the setters are called after that.
    e->LoadEffectAsync("").GetResult();
    return e;
}

TEST(TurbulenceSetupParams, WritesEveryArgumentToItsKeyInOrder) {
    const auto input = RenderTextureOf(efftest::GradientFixture());
    const auto lattice = efftest::MakeTexture(NoisePicture(8, 8));
    Values v;
    // Every value differs from its default, so an argument that is dropped shows up. The doubles
    // also differ from one another, so two that are swapped show up too.
    v.invert = 1, v.contrast = 2.5, v.brightness = -0.25, v.brightness0 = 0.4, v.rotation = 33, v.scale = 1.75;
    v.scaleNext = {2, 0.5f, 0, 0}, v.anchor = {0.25f, 0.75f, 0.1f, 0.2f}, v.mode = 1, v.iterations = 4, v.phase = 12;
    v.useAlpha = 0, v.type = 1;

    // Covers the keys common to the three versions; what a version has beyond these is checked in
    // its own block. Nothing is rendered here, so the values read back are those left by the
    // setters.
    auto check = [&](ET::ETEffect& e) {
        EXPECT_EQ(e.GetMatTexture(F::P_InputTex), input);
        EXPECT_EQ(e.GetMatInteger(F::P_Invert), 1);
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Contrast), 2.5f);
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Brightness), -0.25f);
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Rotation), 33.0f);
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Scale), 1.75f);
        EXPECT_EQ(e.GetMatVector(F::P_Anchor), orvik::Vector4(0.25f, 0.75f, 0.1f, 0.2f));
        EXPECT_EQ(e.GetMatInteger(F::P_Mode), 1);
        // Complexity 4 is stored as 2.52 octaves, so SetupParams goes through the overridden
        // double setter and not past it.
        EXPECT_NEAR(e.GetMatFloat(F::P_Iterations), 2.52, 0.005);
        EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Phase), 12.0f);
        EXPECT_EQ(e.BoundInputIDs().count(F::P_InputTex), 1u);
    };
    {
        auto e = MakeRecording<ETEffect_6_6_1_fractalNoiseTurbulenceRec>("ETEffect_6_6_1_fractalNoiseTurbulence");
        Configure(*e, input, v);
        check(*e);
        // The speed table has no entry in this list, as it does not arrive through one of the four
        // recorded setters.
        EXPECT_EQ(e->calls, (std::vector<std::string>{"t_InputTex", "i_Invert", "d_Contrast", "d_Brightness", "d_Rotation", "d_Scale",
                                                      "v_Anchor", "i_Mode", "d_Iterations", "d_Phase"}));
    }
    {
        auto e = MakeRecording<ETEffect_6_6_2_fractalNoiseTurbulenceRec>("ETEffect_6_6_2_fractalNoiseTurbulence");
        Configure(*e, input, v, lattice);
        check(*e);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex1), lattice);
        // The lattice picture is written straight after the input and before the first number; the
        // rest is the same sequence as in 6_6_1.
        EXPECT_EQ(e->calls, (std::vector<std::string>{"t_InputTex", "t_InputTex1", "i_Invert", "d_Contrast", "d_Brightness", "d_Rotation",
                                                      "d_Scale", "v_Anchor", "i_Mode", "d_Iterations", "d_Phase"}));
    }
    {
        auto e = MakeRecording<ETEffect_6_6_3_fractalNoiseTurbulenceRec>("ETEffect_6_6_3_fractalNoiseTurbulence");
        Configure(*e, input, v);
        check(*e);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Brightness0), 0.4f);
        EXPECT_EQ(e->GetMatVector(F::P_ScaleNext), orvik::Vector4(2, 0.5f, 0, 0));
        EXPECT_EQ(e->GetMatInteger(F::P_UseAlpha), 0);
        EXPECT_EQ(e->GetMatInteger(F::P_Type), 1);
        // The extra keys stand among the common ones where their arguments stand: _Brightness0
        // after _Brightness, _ScaleNext after _Scale, and the last two after _Phase.
        EXPECT_EQ(e->calls, (std::vector<std::string>{"t_InputTex", "i_Invert", "d_Contrast", "d_Brightness", "d_Brightness0",
                                                      "d_Rotation", "d_Scale", "v_ScaleNext", "v_Anchor", "i_Mode", "d_Iterations",
                                                      "d_Phase", "i_UseAlpha", "i_Type"}));
    }
}

// ---- 6_6_1: one pass ---------------------------------------------------------------------------

struct SinglePassCase {
    // The pass is 2 for an R8 input or 0 for colour, plus 1 with perspective. An R8 input with
    // mode 1 gives 2 + 1 = 3.
    bool r8Input;
    std::int32_t mode;
    int pass;
};
class TurbulenceSinglePass : public ::testing::TestWithParam<SinglePassCase> {};

TEST_P(TurbulenceSinglePass, DrawsThePassOfItsInputFormatAndPerspective) {
    const SinglePassCase& c = GetParam();
    auto e = efftest::MakeLoaded("6_6_1");
    const auto input = RenderTextureOf(efftest::GradientFixture(), c.r8Input ? Format::R8 : Format::Default);
    Values v;
    v.mode = c.mode;
    // The z and w of the anchor are set to values unlike x and y, so a shader value taken from the
    // wrong component would be noticed.
    v.anchor = {0.3f, 0.8f, 0.5f, 0.5f};
    const auto out = efftest::MakeTarget(192, 108);
    orvik::gpu::DrawRecorder rec;
    Draw(*e, input, v, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, c.pass);
    EXPECT_EQ(rec[0].target.id, out.get());
    // The ratio is that of the output, 192 / 108, which equals 1920 / 1080.
    EXPECT_NEAR(rec[0].Float("_RatioWtoH"), 1920.0 / 1080.0, 1e-6);
    EXPECT_FLOAT_EQ(rec[0].Float("_AnchorX"), 0.3f);
    EXPECT_FLOAT_EQ(rec[0].Float("_AnchorY"), 0.8f);
}

// The last row has mode 5, beyond the slider's range: a mode other than 0 counts as perspective,
// so it draws pass 1 and does not run on to pass 5.
INSTANTIATE_TEST_SUITE_P(Cases, TurbulenceSinglePass,
                         ::testing::Values(SinglePassCase{false, 0, 0}, SinglePassCase{false, 1, 1}, SinglePassCase{true, 0, 2},
                                           SinglePassCase{true, 1, 3}, SinglePassCase{false, 5, 1}));

TEST(TurbulenceInput, AnInputThatIsNotARenderTextureFails) {
    for (const char* key : kKeys) {
        auto e = efftest::MakeLoaded(key);
        SetClipFrame(*e, 30, 0, 1, efftest::ConstantKeyFrames(0, 1));
        // Configure stands outside the expectation: set-up accepts the plain texture, and the
        // failure belongs to the render.
        Configure(*e, efftest::MakeTexture(efftest::GradientFixture()), Values{});
        EXPECT_THROW(e->DoBlit(0, 0, efftest::MakeTarget(8, 8), 0), std::exception) << key;
    }
}

// ---- 6_6_2: octaves over the picture lattice ----------------------------------------------------

TEST(TurbulenceOctaves62, SixOctavesHalvingFromTheLayerInput) {
    // R8 is pinned because the passes and formats expected below depend on it. The answer for RG16
    // is left alone.
    FormatSupport support(true, std::nullopt);
    auto e = efftest::MakeLoaded("6_6_2");
    const auto input = RenderTextureOf(AlphaGradient(40, 30));
    // Input 40 x 30 and output 32 x 36 are each smaller in one direction. The octaves are expected
    // at 32 x 30, the smaller of each side, which neither size alone would give.
    const auto out = efftest::MakeTarget(32, 36);
    Values v;
    v.scale = 3;
    v.anchor = {0.2f, 0.6f, 0.7f, 0.9f};
    orvik::gpu::DrawRecorder rec;
    Draw(*e, input, v, out);
    // lattice, the copy of the input, six octaves, the final pass
    ASSERT_EQ(rec.size(), 9u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.width, 32);
    EXPECT_EQ(rec[0].target.height, 32);
    EXPECT_EQ(rec[0].target.format, GFormat::R8_UNorm);
    const orvik::gpu::Texture* lattice = rec[0].target.id;
    ASSERT_TRUE(rec[1].isCopy());
    EXPECT_EQ(rec[1].source.id, input.get());
    // The texture that receives the copy is the first of the pair the octaves alternate between;
    // it is remembered to check whose turn it is.
    const orvik::gpu::Texture* a = rec[1].target.id;
    const double amplitudes[] = {1, 0.5, 0.25, 0.125, 0.0625, 0.03125};
    // The first octave reads the layer input itself and not its copy. From then on each octave
    // reads the target of the one before it, and the final pass reads the sixth.
    const orvik::gpu::Texture* previous = input.get();
    for (int k = 0; k < 6; ++k) {
        const auto& d = rec[2 + k];
        SCOPED_TRACE("octave " + std::to_string(k));
        EXPECT_EQ(d.pass, 2);
        EXPECT_EQ(d.Int("_Type"), k);
        EXPECT_NEAR(d.Float("_Amplitude"), amplitudes[k], 1e-6);  // the curve gives 6 less a few ulps
        // The scale shrinks by 2.12 per octave: 3, then about 1.415, then about 0.668.
        EXPECT_NEAR(d.Float("_Scale"), 3 / std::pow(2.12, k), 1e-5);
        EXPECT_EQ(d.Vector("_Offset"), orvik::Vector4(0.2f, 0.6f, 0.7f, 0.9f)) << "without perspective the offset stays";
        EXPECT_EQ(d.Texture("_InputTex1").id, lattice);
        EXPECT_EQ(d.Texture("_InputTexBottom").id, previous);
        EXPECT_EQ(d.target.width, 32);
        EXPECT_EQ(d.target.height, 30);
        EXPECT_EQ(d.target.format, GFormat::R8_UNorm);
        EXPECT_NEAR(d.Float("_RatioWtoH"), 32.0 / 30.0, 1e-6);
        // the first octave goes into the second texture, then they alternate
        if (k % 2 == 1) EXPECT_EQ(d.target.id, a);
        else EXPECT_NE(d.target.id, a);
        previous = d.target.id;
    }
    EXPECT_EQ(rec[8].pass, 5);
    EXPECT_EQ(rec[8].target.id, out.get());
    EXPECT_EQ(rec[8].Texture("_InputTexBottom").id, previous);
}

TEST(TurbulenceOctaves62, PerspectiveMovesTheOffsetAfterEachOctave) {
    auto e = efftest::MakeLoaded("6_6_2");
    Values v;
    v.mode = 1;
    // All four components are distinct, and z and w must come through unchanged while x and y
    // move.
    v.anchor = {0.2f, 0.6f, 0.7f, 0.9f};
    v.iterations = 4;  // 2.52 octaves: three, the last at 0.52 of its weight
    orvik::gpu::DrawRecorder rec;
    Draw(*e, RenderTextureOf(AlphaGradient(16, 16)), v, efftest::MakeTarget(16, 16));
    // The input is made while the recorder runs, so its blit is recorded as well. Filtering by
    // shader name drops that draw and the copy of the input.
    const auto octaves = rec.DrawsOf("ETEffect_6_6_2_fractalNoiseTurbulence");
    ASSERT_EQ(octaves.size(), 5u);  // lattice, three octaves, final
    // The shift grows by the full weight of each octave, 1 and then 0.5, so x goes 0.2, 1.2, 1.7.
    // The fraction of the last octave affects its amplitude and not the shift.
    const float moved[] = {0, 1, 1.5f};
    for (int k = 0; k < 3; ++k) {
        const orvik::Vector4 o = octaves[1 + k].Vector("_Offset");
        EXPECT_FLOAT_EQ(o.x, 0.2f + moved[k]) << k;
        EXPECT_FLOAT_EQ(o.y, 0.6f + moved[k]) << k;
        EXPECT_FLOAT_EQ(o.z, 0.7f);
        EXPECT_FLOAT_EQ(o.w, 0.9f);
    }
    EXPECT_FLOAT_EQ(octaves[1].Float("_Amplitude"), 1.0f);
    EXPECT_FLOAT_EQ(octaves[2].Float("_Amplitude"), 0.5f);
    // 0.25 x 0.52 = 0.13. The curve value is known to 0.005, which a weight of 0.25 reduces to
    // about 0.00125, within the tolerance.
    EXPECT_NEAR(octaves[3].Float("_Amplitude"), 0.25 * 0.52, 0.002);
}

struct FinalCase62 {
    // The device decides the lattice pass, the octave pass and the octave format together; the
    // final pass also depends on the input.
    bool r8Device, r8Input;
    int latticePass, octavePass, finalPass;
    GFormat octaveFormat;
};
class TurbulenceFormats62 : public ::testing::TestWithParam<FinalCase62> {};

TEST_P(TurbulenceFormats62, PassesFollowTheDeviceAndTheInput) {
    const FinalCase62& c = GetParam();
    FormatSupport support(c.r8Device, std::nullopt);
    auto e = efftest::MakeLoaded("6_6_2");
    Values v;
    // Complexity 1 is exactly one octave, which leaves three draws to look at: lattice, octave,
    // final.
    v.iterations = 1;
    orvik::gpu::DrawRecorder rec;
    Draw(*e, RenderTextureOf(AlphaGradient(16, 16), c.r8Input ? Format::R8 : Format::Default), v, efftest::MakeTarget(16, 16));
    const auto draws = rec.DrawsOf("ETEffect_6_6_2_fractalNoiseTurbulence");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].pass, c.latticePass);
    EXPECT_EQ(draws[1].pass, c.octavePass);
    EXPECT_EQ(draws[1].target.format, c.octaveFormat);
    EXPECT_EQ(draws[2].pass, c.finalPass);
}

// Final pass 4 needs both an R8 device and an R8 input. With the device answer forced to false, an
// R8 input is drawn by pass 5 like a colour one.
INSTANTIATE_TEST_SUITE_P(Cases, TurbulenceFormats62,
                         ::testing::Values(FinalCase62{true, false, 0, 2, 5, GFormat::R8_UNorm},
                                           FinalCase62{true, true, 0, 2, 4, GFormat::R8_UNorm},
                                           FinalCase62{false, false, 1, 3, 5, GFormat::R8G8B8A8_UNorm},
                                           FinalCase62{false, true, 1, 3, 5, GFormat::R8G8B8A8_UNorm}));

TEST(TurbulenceOctaves62, WithoutALatticePictureTheRenderFails) {
    auto e = efftest::MakeLoaded("6_6_2");
    SetClipFrame(*e, 30, 0, 1, efftest::ConstantKeyFrames(0, 1));
    auto* t = dynamic_cast<T2*>(e.get());
    ASSERT_NE(t, nullptr);
    // A null lattice is accepted by SetupParams and makes the render throw. With nullopt for the
    // speed, the constant keyframes set above are used.
    t->SetupParams(RenderTextureOf(AlphaGradient(8, 8)), nullptr, 0, 1, 0, 0, 1, {0.5f, 0.5f, 0, 0}, 0, 6, 0, std::nullopt);
    EXPECT_THROW(t->DoBlit(0, 0, efftest::MakeTarget(8, 8), 0), std::exception);
}

// ---- 6_6_3: octaves over the generated lattice ----------------------------------------------------

TEST(TurbulenceOctaves63, OctaveTransformWithoutPerspective) {
    FormatSupport support(true, true);
    auto e = efftest::MakeLoaded("6_6_3");
    const auto input = RenderTextureOf(AlphaGradient(24, 20));
    // The output is smaller than the 24 x 20 input on purpose: in this version the sum is kept at
    // the size of the input, unlike 6_6_2.
    const auto out = efftest::MakeTarget(16, 16);
    Values v;
    v.scale = 2, v.scaleNext = {0.5f, 1.25f, 0, 0}, v.anchor = {0.3f, 0.7f, 0.9f, 0.9f};
    orvik::gpu::DrawRecorder rec;
    Draw(*e, input, v, out);
    // lattice, black into the accumulation, six octaves, the copy into the spare, the final pass
    ASSERT_EQ(rec.size(), 10u);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.width, 64);
    EXPECT_EQ(rec[0].target.height, 64);
    EXPECT_EQ(rec[0].target.format, GFormat::R8G8_UNorm);
    const orvik::gpu::Texture* lattice = rec[0].target.id;
    ASSERT_TRUE(rec[1].isCopy());
    EXPECT_EQ(rec[1].source.id, orvik::gpu::Texture2D::blackTexture().get()) << "the sum starts from black";
    EXPECT_EQ(rec[1].target.width, 24);
    EXPECT_EQ(rec[1].target.height, 20);
    // Base scales per axis: 3.5 / (2 x 0.5) = 3.5 across and 3.5 / (2 x 1.25) = 1.4 down. A larger
    // scale divides the lattice frequency, and each octave multiplies it by 1.94.
    const double su = 3.5 / (2 * 0.5), sv = 3.5 / (2 * 1.25);
    // offsets without perspective: anchor x 1.94^k + m, m = 3, 3 + 1.94, 3 + 1.94 + 0.5 x 1.94^2
    const double l[] = {1, 1.94, 1.94 * 1.94};
    const double m[] = {3, 4.94, 4.94 + 0.5 * 1.94 * 1.94};
    const double amplitudes[] = {1, 0.5, 0.25, 0.125, 0.0625, 0.03125};
    // The first octave adds to the black texture and not to the layer input; the input comes in at
    // the final pass.
    const orvik::gpu::Texture* previous = rec[1].target.id;
    for (int k = 0; k < 6; ++k) {
        const auto& d = rec[2 + k];
        SCOPED_TRACE("octave " + std::to_string(k));
        EXPECT_EQ(d.pass, 2);
        EXPECT_EQ(d.Int("_Iterations0"), k);
        EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.7f);
        EXPECT_NEAR(d.Float("_Amplitude"), amplitudes[k], 1e-6);  // the curve gives 6 less a few ulps
        EXPECT_EQ(d.Texture("_InputTex1").id, lattice);
        EXPECT_EQ(d.Texture("_InputTexBottom").id, previous);
        EXPECT_EQ(d.target.format, GFormat::R8_UNorm);
        // The anchor was given 0.9 for z and w, and the shader gets 0 there: x and y alone are
        // taken over.
        EXPECT_EQ(d.Vector("_Anchor"), orvik::Vector4(0.3f, 0.7f, 0, 0));
        // The two tables hold three terms, so this guard also keeps the index in range for the
        // later octaves.
        if (k < 3) {
            // For octave 1 this is 0.3 x 1.94 + 4.94 = 5.522 across, and for octave 2 about 0.3 x
            // 3.7636 + 6.8218 = 7.951.
            EXPECT_NEAR(d.Vector("_Offset").x, 0.3 * l[k] + m[k], 1e-4);
            EXPECT_NEAR(d.Vector("_Offset").y, 0.7 * l[k] + m[k], 1e-4);
            EXPECT_NEAR(d.Vector("_ScaleNext").x, su * l[k], 1e-4);
            EXPECT_NEAR(d.Vector("_ScaleNext").y, sv * l[k], 1e-4);
        }
        EXPECT_NEAR(d.Float("_RatioWtoH"), 24.0 / 20.0, 1e-6);
        previous = d.target.id;
    }
    ASSERT_TRUE(rec[8].isCopy()) << "curve brightness 0: the sum is copied";
    EXPECT_EQ(rec[8].source.id, previous);
    EXPECT_EQ(e->GetCacheEffect("3_2002_1"), nullptr) << "no curve child while its brightness is 0";
    EXPECT_EQ(rec[9].pass, 5);
    EXPECT_EQ(rec[9].target.id, out.get());
    // The final pass reads the spare texture whether it was filled by this copy or by the curve
    // child, so both branches end alike.
    EXPECT_EQ(rec[9].Texture("_InputTexBottom").id, rec[8].target.id);
    EXPECT_EQ(rec[9].Texture("_InputTex").id, input.get());
}

TEST(TurbulenceOctaves63, PerspectiveScalesAnchorAndOffsetByTheOctaveWeight) {
    auto e = efftest::MakeLoaded("6_6_3");
    Values v;
    v.mode = 1, v.anchor = {0.4f, 0.8f, 0, 0};
    orvik::gpu::DrawRecorder rec;
    Draw(*e, RenderTextureOf(AlphaGradient(16, 16)), v, efftest::MakeTarget(16, 16));
    const auto draws = rec.DrawsOf("ETEffect_6_6_3_fractalNoiseTurbulence");
    // Lattice, six octaves and final; the copies do not belong to this shader and are not counted.
    ASSERT_EQ(draws.size(), 8u);
    for (int k = 0; k < 6; ++k) {
        // Powers of two are exact in float, so the vectors can be compared for equality. Octave 2
        // has weight 0.25: anchor and offset are both (0.1, 0.2), without the 1.94 steps used when
        // there is no perspective.
        const float o = static_cast<float>(std::pow(0.5, k));
        EXPECT_EQ(draws[1 + k].Vector("_Anchor"), orvik::Vector4(0.4f * o, 0.8f * o, 0, 0)) << k;
        EXPECT_EQ(draws[1 + k].Vector("_Offset"), orvik::Vector4(0.4f * o, 0.8f * o, 0, 0)) << k;
    }
}

TEST(TurbulenceOctaves63, CurveBrightnessRendersOnceThroughItsChild) {
    auto e = efftest::MakeLoaded("6_6_3");
    Values v;
    v.brightness0 = 0.5;
    v.iterations = 2;  // 1.51 octaves: two
    const auto out = efftest::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    Draw(*e, RenderTextureOf(AlphaGradient(16, 16)), v, out);
    const auto curve = rec.DrawsOf("ETEffect_3_2002_1_brightness");
    ASSERT_EQ(curve.size(), 1u);
    const auto own = rec.DrawsOf("ETEffect_6_6_3_fractalNoiseTurbulence");
    ASSERT_EQ(own.size(), 4u);  // lattice, two octaves, final
    EXPECT_FLOAT_EQ(curve[0].Float("_Intensity"), 0.5f);
    // own[0] is the lattice and own[1] the first octave, so own[2] holds the finished sum. The
    // child must read that and write to another texture, as a texture cannot be read and drawn to
    // in the same pass.
    EXPECT_EQ(curve[0].Texture("_InputTex").id, own[2].target.id) << "the last octave";
    EXPECT_NE(curve[0].target.id, own[2].target.id);
    EXPECT_EQ(own[3].Texture("_InputTexBottom").id, curve[0].target.id);
    EXPECT_NE(e->GetCacheEffect("3_2002_1"), nullptr);
    // 0.5 x 0.51 = 0.255; the tolerance covers the rounding of the curve value, 0.5 x 0.005 =
    // 0.0025.
    EXPECT_NEAR(own[2].Float("_Amplitude"), 0.5 * 0.51, 0.003);
}

struct FormatCase63 {
    // Three independent choices: RG16 support sets the lattice pass and format, R8 support sets
    // the octave pass and format, and the input format sets the final pass.
    bool r8Device, rg16Device, r8Input;
    int latticePass;
    GFormat latticeFormat;
    int octavePass;
    GFormat octaveFormat;
    int finalPass;
};
class TurbulenceFormats63 : public ::testing::TestWithParam<FormatCase63> {};

TEST_P(TurbulenceFormats63, PassesFollowTheDeviceAndTheInput) {
    const FormatCase63& c = GetParam();
    FormatSupport support(c.r8Device, c.rg16Device);
    auto e = efftest::MakeLoaded("6_6_3");
    Values v;
    v.iterations = 1;
    orvik::gpu::DrawRecorder rec;
    Draw(*e, RenderTextureOf(AlphaGradient(16, 16), c.r8Input ? Format::R8 : Format::Default), v, efftest::MakeTarget(16, 16));
    const auto draws = rec.DrawsOf("ETEffect_6_6_3_fractalNoiseTurbulence");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].pass, c.latticePass);
    EXPECT_EQ(draws[0].target.format, c.latticeFormat);
    EXPECT_EQ(draws[1].pass, c.octavePass);
    EXPECT_EQ(draws[1].target.format, c.octaveFormat);
    EXPECT_EQ(draws[2].pass, c.finalPass);
}

// Rows three and four switch off one device format at a time to show that the other choice stays
// as it was. In the last row an R8 input keeps pass 4 without device support, which differs from
// 6_6_2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurbulenceFormats63,
    ::testing::Values(FormatCase63{true, true, false, 0, GFormat::R8G8_UNorm, 2, GFormat::R8_UNorm, 5},
                      FormatCase63{true, true, true, 0, GFormat::R8G8_UNorm, 2, GFormat::R8_UNorm, 4},
                      FormatCase63{true, false, false, 1, GFormat::R8G8B8A8_UNorm, 2, GFormat::R8_UNorm, 5},
                      FormatCase63{false, true, false, 0, GFormat::R8G8_UNorm, 3, GFormat::R8G8B8A8_UNorm, 5},
                      FormatCase63{false, false, true, 1, GFormat::R8G8B8A8_UNorm, 3, GFormat::R8G8B8A8_UNorm, 4}));

// ---- the pictures ----------------------------------------------------------------------------

Image RenderNoise(const char* key, const Image& in, const Values& v, Format inputFormat = Format::Default) {
    // A new effect for each picture, so nothing cached by one render can reach the next. The
    // default speed table is zero, so v.phase alone sets the evolution.
    auto e = efftest::MakeLoaded(key);
    const auto out = efftest::MakeTarget(64, 64);
    Draw(*e, RenderTextureOf(in, inputFormat), v, out);
    return efftest::ReadBack(*out);
}

// Population variance of one channel, as the mean of the squares minus the square of the mean. The
// picture must have at least one pixel, since an empty one would divide 0 by 0.
double Variance(const Image& img, int c) {
    double sum = 0, sq = 0;
    const double n = img.w * img.h;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            sum += img.at(x, y, c);
            // The cast makes the product a double. As a measure for the threshold used below: a
            // picture half 0 and half 20 gives 200 - 100 = 100.
            sq += double(img.at(x, y, c)) * img.at(x, y, c);
        }
    return sq / n - (sum / n) * (sum / n);
}

TEST(TurbulencePicture, EachNoiseVariesEvolvesAndRepeats) {
    for (const char* key : kKeys) {
        // Two quite different inputs, so that the variation must come from the noise and not from
        // the layer picture.
        for (const Image& in : {AlphaGradient(64, 64), efftest::BrightPixelFixture(64, 64, 20, 40)}) {
            SCOPED_TRACE(key);
            Values v;
            v.phase = 1.3;
            const Image a = RenderNoise(key, in, v);
            EXPECT_GT(Variance(a, 0), 100.0) << "a noise, not a flat picture";
            // Equal sums of red and green are a cheap check that the noise is grey.
            EXPECT_EQ(a.Sum(0), a.Sum(1));
            EXPECT_EQ(RenderNoise(key, in, v), a) << "an equal evolution draws the same";
            v.phase = 1.8;
            // The phase moves by 0.5; at least one value must change by 20 levels or more, well
            // above rounding.
            EXPECT_GE(efftest::MaxDifference(RenderNoise(key, in, v), a), 20) << "the evolution changes it";
        }
    }
}

TEST(TurbulencePicture, ContrastBrightnessAndInversionShapeTheSum) {
    const Image in = AlphaGradient(64, 64);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        Values v;
        v.phase = 0.6;
        const Image plain = RenderNoise(key, in, v);
        v.invert = 1;
        const Image inverted = RenderNoise(key, in, v);
        int worst = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) worst = std::max(worst, std::abs(255 - plain.at(x, y, 0) - inverted.at(x, y, 0)));
        EXPECT_LE(worst, 1) << "inversion is 1 - v";
        // The inversion is reset first, or it would act on the flat picture too. Contrast 0 leaves
        // 0.5, brightness adds 0.25, and 0.75 x 255 = 191.25 is stored as 191.
        v.invert = 0, v.contrast = 0, v.brightness = 0.25;  // no contrast: mid grey, then brightened
        const Image flat = RenderNoise(key, in, v);
        for (int y = 0; y < 64; y += 7)
            for (int x = 0; x < 64; x += 5) EXPECT_NEAR(flat.at(x, y, 0), 191, 1);
    }
}

TEST(TurbulencePicture, ColourInputsKeepTheirAlphaAndR8InputsAreOpaque) {
    const Image in = AlphaGradient(64, 64);
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        const Image out = RenderNoise(key, in, Values{});
        // The input alpha stays between 40 and 236, so equality here cannot come from an output
        // that is simply opaque.
        for (int x = 0; x < 64; x += 9) EXPECT_EQ(out.at(x, 10, 3), in.at(x, 10, 3));
        // An R8 texture stores no alpha and reads as 1, so the gradient in the source picture is
        // lost before the effect runs.
        const Image grey = RenderNoise(key, in, Values{}, Format::R8);
        for (int x = 0; x < 64; x += 9) EXPECT_EQ(grey.at(x, 10, 3), 255);
    }
    Values v;
    // _UseAlpha exists in 6_6_3 alone, so this last check runs outside the loop: at 0 even a
    // colour input gives an opaque picture.
    v.useAlpha = 0;
    const Image opaque = RenderNoise("6_6_3", in, v);
    for (int x = 0; x < 64; x += 9) EXPECT_EQ(opaque.at(x, 10, 3), 255);
}

TEST(TurbulencePicture, TheFallbackFormatsDrawTheSameNoise) {
    const Image in = AlphaGradient(64, 64);
    // 6_6_1 is left out because it draws a single pass straight into the output and has no
    // intermediate texture whose format could change.
    for (const char* key : {"6_6_2", "6_6_3"}) {
        SCOPED_TRACE(key);
        Values v;
        v.phase = 2.2;
        // This picture must be rendered before the override below begins. The override ends with
        // the loop body, so the next key starts again with the device's own answers.
        const Image native = RenderNoise(key, in, v);
        FormatSupport none(false, false);
        // The wider formats may round a little differently over the octaves, hence two levels of
        // tolerance where equal pictures would give 0.
        EXPECT_LE(efftest::MaxDifference(RenderNoise(key, in, v), native), 2);
    }
}

}  // namespace
}  // namespace fractal_noise_turbulence_test
