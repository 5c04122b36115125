// Turbulent displacements 1_41_0 … 1_41_3: schemas, the rotation and strength handed to the
// children, SetupParams, the working size and format of 1_41_1, its canvas enlargement through its
// map child, the noise picture of 1_41_3 used alone, and the pixels on two fixtures.
//
// Hand values: rotation = arctan(w / h whole) x pi / 180: 0 for any portrait picture, arctan(1) x
// pi / 180 = 0.7853981634 x 0.0174532925 = 0.0137077838 from 1:1 to below 2:1, arctan(2) x pi / 180
// = 1.1071487178 x 0.0174532925 = 0.0193233900 from 2:1 to below 3:1. Strength = scale / 0.1 x
// 0.005 x intensity: 2, 0.5 -> 0.05; 10, 1 -> 0.5; 4, 0.25 -> 0.05; 2, 0 -> 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_41_turbulentDisplace/ETTurbulentDisplaceShared.h"
#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Resources.h"

namespace turbulent_displace_test {
namespace {

using namespace displacetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Frames = ET::ETEffect_Ability_FPS_Struct;

constexpr double kRot1 = 0.0137077838;
constexpr double kRot2 = 0.0193233900;

// ---- helpers -------------------------------------------------------------------------------------

// Frame `frame` of a clip of `total` frames at `fps` whose "_Speed" is `speed` on every frame.
void SetClip(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, double speed) {
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.ClipEndIndex = total - 1;
    ctx.GetAllKeyFramesByParam = [total, speed](const ET::ETEffect&, const std::string& key) {
        Frames::KeyFrameMap m;
        if (key == "_Speed")
            for (std::int64_t i = 0; i < total; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(speed);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// The noise picture the effects are given by name.
std::shared_ptr<orvik::gpu::Texture2D> NamedNoise() {
    return COMTextureHelper::LoadTexture2D(orvik::Resources::LoadBytes("ET_Noise_S4d", "png"));
}

// The key loaded, in a 30-frame clip at frame 0, with the picture (a render texture, as a layer
// hands it) and, for 1_41_1, the named noise picture.
std::shared_ptr<ET::ETEffect> Prepared(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& picture) {
    auto e = MakeLoaded(key);
    SetClip(*e, 30, 0, 30, 0.0);
    SetTexture(*e, "_InputTex", picture);
    if (key == "1_41_1") SetTexture(*e, "_InputTex1", NamedNoise());
    return e;
}

std::shared_ptr<orvik::gpu::RenderTexture> PictureOf(int w, int h) {
    return TargetHolding(MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7) % 256, (y * 5) % 256, 120, 255};
    }));
}

const char* NoiseShader(const std::string& key) {
    if (key == "1_41_0") return "ETEffect_6_5_1_fractalNoiseTurbulence";
    if (key == "1_41_2") return "ETEffect_6_6_1_fractalNoiseTurbulence";
    return "ETEffect_6_6_2_fractalNoiseTurbulence";
}
const char* MapShader(const std::string& key) {
    return key == "1_41_1" ? "ETEffect_1_20_1_displaceMap" : "ETEffect_1_20_0_displaceMap";
}

const std::vector<std::string> kKeys = {"1_41_0", "1_41_1", "1_41_2", "1_41_3"};

// ---- schemas -------------------------------------------------------------------------------------

std::vector<ParamSpec> Rows(const std::string& key) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                                DoubleSlider("_Intensity", "0.5", "数量/强度", 0, 1),
                                DoubleSlider("_Scale", "2", "大小", 0.2, 100)};
    const ParamSpec offset{"_Offset", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "偏移"};
    const ParamSpec iterations = DoubleSlider("_Iterations", "2", "复杂度", 1, 10);
    const ParamSpec phase = DoubleSlider("_Phase", "0", "相位", 0, 720);
    const ParamSpec speed = DoubleSlider("_Speed", "0", "速度", 0, 10);
    if (key == "1_41_0") {
        p.push_back(DoubleSlider("_Evolution", "0", "演化", 0, 720));
        p.push_back(offset);
        p.push_back(iterations);
    } else if (key == "1_41_1") {
        for (const ParamSpec& s : {phase, speed, offset, iterations}) p.push_back(s);
        p.push_back({"_InputTex1", ETParamType::RetainInput, "null", "ET_Noise_S4d.png"});
    } else {
        for (const ParamSpec& s : {offset, iterations, phase, speed}) p.push_back(s);
    }
    return p;
}

class TurbulentDisplaceSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(TurbulentDisplaceSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    TurbulentDisplace, TurbulentDisplaceSchema,
    ::testing::Values(KeySpec{"1_41_0", &ET::ETEffect_1_41_0_turbulentDisplace::GetEffectDescription,
                              "<1_41_0>[湍流置换]", 20221116, Rows("1_41_0")},
                      KeySpec{"1_41_1", &ET::ETEffect_1_41_1_turbulentDisplace::GetEffectDescription,
                              "<1_41_1>[湍流置换][性能优化][适配RV]", 20230505, Rows("1_41_1")},
                      KeySpec{"1_41_2", &ET::ETEffect_1_41_2_turbulentDisplace::GetEffectDescription,
                              "<1_41_2>[湍流置换][iOS]", 20221116, Rows("1_41_2")},
                      KeySpec{"1_41_3", &ET::ETEffect_1_41_3_turbulentDisplace::GetEffectDescription,
                              "<1_41_3>[湍流置换][Android性能优化]", 20240424, Rows("1_41_3")}),
    KeySpecName);

TEST(TurbulentDisplace, OnlyTheRvVersionEnlargesTheCanvas) {
    for (const std::string& key : kKeys) {
        SCOPED_TRACE(key);
        const bool expands = dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded(key).get()) != nullptr;
        EXPECT_EQ(expands, key == "1_41_1");
    }
}

// ---- the values handed to the children ----------------------------------------------------------

TEST(TurbulentDisplace, RotationIsTheArctangentOfTheWholeAspectQuotientInDegreesToRadians) {
    struct Case {
        int w, h;
        double rotation;
    };
    for (const Case c : {Case{1080, 1920, 0.0}, Case{1920, 1080, kRot1}, Case{1000, 1000, kRot1},
                         Case{1999, 1000, kRot1}, Case{2000, 1000, kRot2}, Case{48, 64, 0.0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(ET::turbulent_displace::NoiseRotation(c.w, c.h), c.rotation, 1e-7);
    }
}

// Every key hands its noise child the rotation of the picture and its map child the strength.
TEST(TurbulentDisplace, TheChildrenReceiveTheRotationAndTheStrength) {
    struct Case {
        int w, h;
        double scale, intensity;
        double rotation, strength;
    };
    const std::vector<Case> cases = {{64, 48, 2, 0.5, kRot1, 0.05},
                                     {48, 64, 10, 1, 0.0, 0.5},
                                     {40, 40, 4, 0.25, kRot1, 0.05},
                                     {96, 40, 2, 0, kRot2, 0.0}};
    for (const std::string& key : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(key + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " +
                         std::to_string(c.scale) + " intensity " + std::to_string(c.intensity));
            auto e = Prepared(key, PictureOf(c.w, c.h));
            SetDouble(*e, "_Scale", c.scale);
            SetDouble(*e, "_Intensity", c.intensity);
            orvik::gpu::DrawRecorder rec;
            auto out = MakeTarget(c.w, c.h);
            RenderInto(*e, out);
            const auto noise = rec.DrawsOf(NoiseShader(key));
            ASSERT_FALSE(noise.empty());
            EXPECT_NEAR(noise.back().Float("_Rotation"), c.rotation, 1e-6);
            const auto map = rec.DrawsOf(MapShader(key));
            ASSERT_EQ(map.size(), 1u);
            EXPECT_NEAR(map[0].Float("_Intensity"), c.strength, 1e-7);
            EXPECT_EQ(map[0].target.id, out.get());
        }
}

// The evolution of 1_41_0 and the phase of the speed versions reach the noise with the 3 that
// 1_41_0, 1_41_2 and 1_41_3 add (1_41_1 adds none).
TEST(TurbulentDisplace, EvolutionAndPhaseReachTheNoiseWithTheirOffsetOfThree) {
    for (const std::string& key : kKeys) {
        SCOPED_TRACE(key);
        auto e = Prepared(key, PictureOf(32, 24));
        if (key == "1_41_0")
            SetDouble(*e, "_Evolution", 10);
        else
            SetDouble(*e, "_Phase", 10);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(32, 24));
        const auto noise = rec.DrawsOf(NoiseShader(key));
        ASSERT_FALSE(noise.empty());
        // Speed 0 on every frame: the evolution is the phase (plus the offset).
        EXPECT_NEAR(noise.back().Float("_Evolution"), key == "1_41_1" ? 10.0 : 13.0, 1e-5);
    }
}

// ---- SetupParams ---------------------------------------------------------------------------------

TEST(TurbulentDisplace, SetupParamsSetsItsPropertiesAndKeepsTheTable) {
    for (const std::string key : {"1_41_1", "1_41_2", "1_41_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoadedAs<ET::ETTurbulentDisplaceSpeedEffect>(key);
        const auto before = ConstantMap(2, 2, {1, 2, 3, 255});
        e->SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, before, "");
        SetClip(*e, 30, 0, 3, 7.0);  // own keyframes the parent's table replaces
        const auto picture = ConstantMap(4, 4, {10, 20, 30, 255});
        const auto noise = ConstantMap(4, 4, {90, 90, 90, 255});
        const std::map<std::int64_t, double> table = {{0, 0.25}, {1, 0.5}, {2, 0.75}};
        e->SetupParams(picture, noise, 0.75, 3.5, 12.0, table, orvik::Vector4(0.1f, 0.2f, 0.3f, 0.4f), 4.0);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), picture);
        // 1_41_2 draws no noise picture and leaves the property alone.
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex1), std::string(key) == "1_41_2" ? before : noise);
        EXPECT_EQ(e->GetMatFloat(F::P_Intensity), 0.75f);
        EXPECT_EQ(e->GetMatFloat(F::P_Scale), 3.5f);
        EXPECT_EQ(e->GetMatFloat(F::P_Phase), 12.0f);
        EXPECT_EQ(e->GetMatVector(F::P_Offset), orvik::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
        EXPECT_EQ(e->GetMatFloat(F::P_Iterations), 4.0f);
        ASSERT_TRUE(e->CacheSpeed().has_value());
        EXPECT_EQ(e->GetValue(), table);
    }
}

TEST(TurbulentDisplace, WithoutATableTheOwnSpeedKeyframesDriveTheNoise) {
    auto e = MakeLoadedAs<ET::ETTurbulentDisplaceSpeedEffect>("1_41_2");
    SetClip(*e, 30, 0, 3, 7.0);
    EXPECT_FALSE(e->CacheSpeed().has_value());
    EXPECT_EQ(e->GetValue(), (std::map<std::int64_t, double>{{0, 7.0}, {1, 7.0}, {2, 7.0}}));
}

// A parent's table drives the noise's evolution: speed s at 30 fps, frame n, gives the noise
// s x (n + 1) / 30 + phase (+ 3 in 1_41_2 and 1_41_3).
TEST(TurbulentDisplace, AHandedTableIntegratesIntoTheNoiseEvolution) {
    for (const std::string key : {"1_41_1", "1_41_2", "1_41_3"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoadedAs<ET::ETTurbulentDisplaceSpeedEffect>(key);
        SetClip(*e, 30, 4, 10, 100.0);  // own keyframes, replaced
        const auto picture = PictureOf(24, 16);
        std::map<std::int64_t, double> table;
        for (std::int64_t i = 0; i < 10; ++i) table[i] = 3.0;
        e->SetupParams(picture, NamedNoise(), 0.5, 2, 1.0, table, orvik::Vector4(0.5f, 0.5f, 0, 0), 2);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(4, 4, MakeTarget(24, 16), 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const auto noise = rec.DrawsOf(NoiseShader(key));
        ASSERT_FALSE(noise.empty());
        const double expected = 3.0 * 5 / 30 + 1.0 + (std::string(key) == "1_41_1" ? 0.0 : 3.0);
        EXPECT_NEAR(noise.back().Float("_Evolution"), expected, 1e-5);
    }
}

// ---- 1_41_1: working size and format -------------------------------------------------------------

TEST(TurbulentDisplace, RvVersionWorksAtTheSmallerSizeInR8WhereSupported) {
    for (const bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "no R8");
        COMTextureHelper::OverrideSupportsR8TextureForTesting(r8);
        auto e = Prepared("1_41_1", PictureOf(1920, 1080));
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(1280, 720);
        RenderInto(*e, out);
        COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);
        const auto map = rec.DrawsOf("ETEffect_1_20_1_displaceMap");
        ASSERT_EQ(map.size(), 1u);
        const orvik::gpu::RecordedTexture& t = map[0].Texture("_InputTexTransform");
        EXPECT_EQ(t.width, 1280);
        EXPECT_EQ(t.height, 720);
        EXPECT_EQ(t.format, r8 ? orvik::gpu::GraphicsFormat::R8_UNorm : orvik::gpu::GraphicsFormat::R8G8B8A8_UNorm);
        // Every octave of the noise is drawn at the working size.
        for (const auto& d : rec.DrawsOf("ETEffect_6_6_2_fractalNoiseTurbulence"))
            if (d.pass >= 2) {
                EXPECT_EQ(d.target.width, 1280);
                EXPECT_EQ(d.target.height, 720);
            }
        // 1080 / 720 of the landscape picture: quotient 1.
        EXPECT_NEAR(rec.DrawsOf("ETEffect_6_6_2_fractalNoiseTurbulence").back().Float("_Rotation"), kRot1, 1e-6);
    }
}

// ---- 1_41_1: canvas ------------------------------------------------------------------------------

Modrel::MdExpandSizeEntity SizeOf(int w, int h) {
    Modrel::MdExpandSizeEntity s;
    s.oriRenderSize = s.renderSize = s.expandedSize = s.privExpandedSize = {w, h};
    return s;
}

TEST(TurbulentDisplace, ExpandHandsTheMapChildIntensityTimesScaleTimesAFifth) {
    struct Case {
        std::optional<std::pair<double, double>> entry;  // intensity, scale under 1_41_1
        std::optional<double> mapEntry;                   // an entry already under 1_20_1
        int w, h, ew, eh;
    };
    const std::vector<Case> cases = {
        // 1 x 10 x 0.05 = 0.5: factor 1.25.
        {std::make_pair(1.0, 10.0), std::nullopt, 1080, 1920, 1350, 2400},
        // the entry is replaced: 0.5 x 2 x 0.05 = 0.05, factor 1.025: 1107, 1968.
        {std::make_pair(0.5, 2.0), 1.0, 1080, 1920, 1107, 1968},
        // no entry: the map child's own _Intensity (0): the size unchanged.
        {std::nullopt, std::nullopt, 1080, 1920, 1080, 1920},
        // no entry of this key, the map child's own one is read: 0.5 -> factor 1.25.
        {std::nullopt, 0.5, 100, 60, 125, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ew) + "x" + std::to_string(c.eh));
        auto e = MakeLoaded("1_41_1");
        Modrel::MdExpandSizeEntity s = SizeOf(c.w, c.h);
        if (c.entry) {
            s.conditions["1_41_1"][F::P_Intensity] = c.entry->first;
            s.conditions["1_41_1"][F::P_Scale] = c.entry->second;
        }
        if (c.mapEntry) s.conditions["1_20_1"][F::P_Intensity] = *c.mapEntry;
        const orvik::Vector2Int got = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
        EXPECT_EQ(got.x, c.ew);
        EXPECT_EQ(got.y, c.eh);
    }
}

TEST(TurbulentDisplace, ExpandWithAnIncompleteEntryFailsWithTheReadersText) {
    const std::string scaleId = std::to_string(static_cast<std::int32_t>(F::P_Scale));
    const std::string intensityId = std::to_string(static_cast<std::int32_t>(F::P_Intensity));
    auto e = MakeLoaded("1_41_1");
    auto& expanding = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e);
    Modrel::MdExpandSizeEntity missing = SizeOf(64, 48);
    missing.conditions["1_41_1"][F::P_Intensity] = 1.0;
    try {
        expanding.Expand(0, missing);
        ADD_FAILURE() << "no failure for a missing scale";
    } catch (const std::out_of_range& ex) {
        EXPECT_EQ(std::string(ex.what()), "参数未找到：" + scaleId);
    }
    Modrel::MdExpandSizeEntity wrongType = SizeOf(64, 48);
    wrongType.conditions["1_41_1"][F::P_Intensity] = 1.0f;
    wrongType.conditions["1_41_1"][F::P_Scale] = 2.0;
    try {
        expanding.Expand(0, wrongType);
        ADD_FAILURE() << "no failure for a single-precision intensity";
    } catch (const std::invalid_argument& ex) {
        EXPECT_EQ(std::string(ex.what()), "参数类型不匹配：" + intensityId + "，目标类型：Single");
    }
}

// ---- 1_41_3 used alone ---------------------------------------------------------------------------

// Without a parent there is no noise picture in its material (its schema has none): it takes the
// named picture, as 1_41_1 is given by its default, instead of failing on a black one.
TEST(TurbulentDisplace, UsedAloneTheAndroidVersionTakesTheNamedNoisePicture) {
    const auto picture = PictureOf(48, 32);
    auto alone = Prepared("1_41_3", picture);
    orvik::gpu::DrawRecorder rec;
    auto outAlone = MakeTarget(48, 32);
    RenderInto(*alone, outAlone);
    const auto noiseDraws = rec.DrawsOf("ETEffect_6_6_2_fractalNoiseTurbulence");
    ASSERT_FALSE(noiseDraws.empty());
    // The lattice pass reads the 256 x 256 picture.
    EXPECT_EQ(noiseDraws[0].Texture("_InputTex1").width, 256);
    EXPECT_EQ(noiseDraws[0].Texture("_InputTex1").height, 256);
    // A second frame (the render unbinds its inputs in between) still finds it.
    RenderInto(*alone, outAlone);
    const Image first = ReadBack(*outAlone);

    // The same values handed over with the picture by a parent draw the same pixels.
    auto given = MakeLoadedAs<ET::ETEffect_1_41_3_turbulentDisplace>("1_41_3");
    SetClip(*given, 30, 0, 30, 0.0);
    std::map<std::int64_t, double> zeros;
    for (std::int64_t i = 0; i < 30; ++i) zeros[i] = 0.0;
    given->SetupParams(picture, NamedNoise(), 0.5, 2.0, 0.0, zeros, orvik::Vector4(0.5f, 0.5f, 0, 0), 2.0);
    auto outGiven = MakeTarget(48, 32);
    EXPECT_EQ(given->DoBlit(0, 0, outGiven, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(given->HeldTemporaryCount(), 0u);
    EXPECT_EQ(MaxDifference(first, ReadBack(*outGiven)), 0);
}

// ---- pixels --------------------------------------------------------------------------------------

// At the defaults (strength 0.05: at most 0.0125 of a side each way) the picture moves by less
// than a pixel on these fixtures: every inner output pixel lies within the channel range of the
// input's 3 x 3 neighbourhood, and the edges of the squares and the gradient change.
TEST(TurbulentDisplace, DefaultsDisplaceBothFixturesByLessThanAPixel) {
    for (const Image& fixture : {Checkerboard(), GradientWithAlpha()})
        for (const std::string& key : kKeys) {
            SCOPED_TRACE(key + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = Prepared(key, TargetHolding(fixture));
            auto out = MakeTarget(fixture.w, fixture.h);
            RenderInto(*e, out);
            const Image got = ReadBack(*out);
            int outside = 0, changed = 0;
            for (int y = 1; y < fixture.h - 1; ++y)
                for (int x = 1; x < fixture.w - 1; ++x) {
                    bool differs = false;
                    for (int c = 0; c < 4; ++c) {
                        int lo = 255, hi = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                lo = std::min<int>(lo, fixture.at(x + dx, y + dy, c));
                                hi = std::max<int>(hi, fixture.at(x + dx, y + dy, c));
                            }
                        const int v = got.at(x, y, c);
                        if (v < lo - 2 || v > hi + 2) ++outside;
                        if (std::abs(v - fixture.at(x, y, c)) > 2) differs = true;
                    }
                    if (differs) ++changed;
                }
            EXPECT_EQ(outside, 0);
            const int inner = (fixture.w - 2) * (fixture.h - 2);
            EXPECT_GT(changed, inner / 10) << "the picture barely moved";
        }
}

// A strong turbulence (strength 0.5) moves the checkerboard visibly: many pixels take the other
// square's colour, and the colours stay those of the picture (no new colours in square interiors).
TEST(TurbulentDisplace, AStrongTurbulenceMovesTheSquares) {
    const Image board = Checkerboard();
    for (const std::string& key : kKeys) {
        SCOPED_TRACE(key);
        auto e = Prepared(key, TargetHolding(board));
        SetDouble(*e, "_Intensity", 1.0);
        SetDouble(*e, "_Scale", 10.0);
        auto out = MakeTarget(board.w, board.h);
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        int swapped = 0;
        for (int y = 0; y < board.h; ++y)
            for (int x = 0; x < board.w; ++x) {
                const bool wasRed = board.at(x, y, 0) > 150;
                const bool isGreen = got.at(x, y, 1) > 190 && got.at(x, y, 0) < 60;
                const bool isRed = got.at(x, y, 0) > 190 && got.at(x, y, 1) < 70;
                if ((wasRed && isGreen) || (!wasRed && isRed)) ++swapped;
            }
        EXPECT_GT(swapped, board.w * board.h / 20);
    }
}

}  // namespace
}  // namespace turbulent_displace_test
