// Displacement maps 1_20_0, 1_20_1 and 1_20_2: schemas, SetupParams, the zone prepared in the
// render, the canvas enlargement with its conditions, and the pixels moved by a constant map.
//
// Offset formula (UV units): (R - 0.5, G - 0.5) x 0.5 x _Intensity, so in pixels of a W x H
// picture dx = (R - 0.5) x 0.5 x _Intensity x W (R as byte / 255). Worked cases: R = 255,
// intensity 0.5, W = 64 -> +8; R = 0, intensity 0.25, W = 48 -> -3; G = 255, intensity 0.25,
// H = 64 -> +4.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_0_displaceMap.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_1_displaceMap.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_2_displaceMap.h"
#include "platform/gpu/Shader.h"

namespace displace_map_test {
namespace {

using namespace displacetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> Rows20(bool style) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                                {"_InputTexTransform", ETParamType::RetainInput, "null", "输入变形图"},
                                {"_Intensity", ETParamType::Double, "0", "强度", Style::Slider, 0, 1}};
    if (style)
        p.push_back({"_Style",
                     ETParamType::Int,
                     "0",
                     "拼贴方式",
                     Style::List,
                     0,
                     0,
                     {{"镜像", "0"}, {"平铺", "1"}, {"无拼贴", "2"}}});
    return p;
}

class DisplaceMapSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(DisplaceMapSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(DisplaceMap, DisplaceMapSchema,
                         ::testing::Values(KeySpec{"1_20_0", &ET::ETEffect_1_20_0_displaceMap::GetEffectDescription,
                                                   "<1_20_0>[置换图]", 20220708, Rows20(false)},
                                           KeySpec{"1_20_1", &ET::ETEffect_1_20_1_displaceMap::GetEffectDescription,
                                                   "<1_20_1>[置换图][R放大]", 20230613, Rows20(false)},
                                           KeySpec{"1_20_2", &ET::ETEffect_1_20_2_displaceMap::GetEffectDescription,
                                                   "<1_20_2>[置换图][1_20_1][拼贴]", 20230719, Rows20(true)}),
                         KeySpecName);

TEST(DisplaceMap, AdapterVersionsAreCanvasEnlargingAndThePlainOneIsNot) {
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded("1_20_1").get()), nullptr);
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded("1_20_2").get()), nullptr);
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(MakeLoaded("1_20_0").get()), nullptr);
}

TEST(DisplaceMap, SetupParamsSetsEveryPropertyFromItsOwnArgument) {
    const auto pic = ConstantMap(4, 4, {10, 20, 30, 255});
    const auto map = ConstantMap(4, 4, {128, 128, 128, 255});
    auto e0 = MakeLoadedAs<ET::ETEffect_1_20_0_displaceMap>("1_20_0");
    e0->SetupParams(pic, map, 0.75);
    EXPECT_EQ(e0->GetMatTexture(F::P_InputTex), pic);
    EXPECT_EQ(e0->GetMatTexture(F::P_InputTexTransform), map);
    EXPECT_EQ(e0->GetMatFloat(F::P_Intensity), 0.75f);
    auto e1 = MakeLoadedAs<ET::ETEffect_1_20_1_displaceMap>("1_20_1");
    e1->SetupParams(map, pic, 0.25);
    EXPECT_EQ(e1->GetMatTexture(F::P_InputTex), map);
    EXPECT_EQ(e1->GetMatTexture(F::P_InputTexTransform), pic);
    EXPECT_EQ(e1->GetMatFloat(F::P_Intensity), 0.25f);
    auto e2 = MakeLoadedAs<ET::ETEffect_1_20_2_displaceMap>("1_20_2");
    e2->SetupParams(pic, map, 0.5, 2);
    EXPECT_EQ(e2->GetMatTexture(F::P_InputTex), pic);
    EXPECT_EQ(e2->GetMatTexture(F::P_InputTexTransform), map);
    EXPECT_EQ(e2->GetMatFloat(F::P_Intensity), 0.5f);
    EXPECT_EQ(e2->GetMatInteger(F::P_Style), 2);
}

// The render prepares the zone: whatever the material held, the draw sees the prepared values
// (a plain layer: the whole canvas, no rotation).
TEST(DisplaceMap, RenderPreparesTheLayerZoneBeforeDrawing) {
    for (const char* key : {"1_20_1", "1_20_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        e->SetupVector4Value("_VREffectZone", F::GetShaderPropertyID("_VREffectZone"), {9, 9, 9, 9});
        e->SetupVector4Value("_VRRotateApply", F::GetShaderPropertyID("_VRRotateApply"), {0, 1, 0, 0});
        SetTexture(*e, "_InputTexTransform", ConstantMap(8, 8, {128, 128, 128, 255}));
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {50, 60, 70, 255}));
        const auto draws = rec.DrawsOf(std::string("ETEffect_") + key + "_displaceMap");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].pass, 0);
        const orvik::Vector4 zone = draws[0].Vector("_VREffectZone");
        EXPECT_EQ(zone, orvik::Vector4(0, 0, 1, 1));
        const orvik::Vector4 apply = draws[0].Vector("_VRRotateApply");
        EXPECT_EQ(apply, orvik::Vector4(1, 0, 0, 0));
        EXPECT_EQ(draws[0].Int("_VRVectorLayer"), 0);
    }
}

// ---- canvas enlargement ----------------------------------------------------------------------

Modrel::MdExpandSizeEntity SizeOf(int w, int h) {
    Modrel::MdExpandSizeEntity s;
    s.oriRenderSize = s.renderSize = s.expandedSize = s.privExpandedSize = {w, h};
    return s;
}

struct ExpandCase {
    const char* key;
    double own;                       // the effect's _Intensity
    std::optional<double> condition;  // a conditions entry for the key, if any
    int w, h;
    int ew, eh;  // ceil(w x (1 + 0.5 x intensity)), by hand
};

TEST(DisplaceMap, ExpandGrowsTheOriginalSizeByHalfTheIntensity) {
    const std::vector<ExpandCase> cases = {
        {"1_20_1", 0.0, std::nullopt, 1080, 1920, 1080, 1920},
        {"1_20_1", 1.0, std::nullopt, 1080, 1920, 1620, 2880},
        {"1_20_1", 0.3, std::nullopt, 101, 33, 117, 38},  // x 1.15: 116.15 -> 117, 37.95 -> 38
        {"1_20_1", 1.0, 0.0, 1080, 1920, 1080, 1920},     // the entry wins over a larger own value
        {"1_20_1", 0.0, 1.0, 1080, 1920, 1620, 2880},
        {"1_20_2", 0.5, std::nullopt, 64, 48, 80, 60},  // x 1.25
        {"1_20_2", 0.9, 0.2, 64, 48, 71, 53},           // x 1.1: 70.4 -> 71, 52.8 -> 53
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " own " + std::to_string(c.own) + " " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Intensity", c.own);
        auto* rv = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
        ASSERT_NE(rv, nullptr);
        Modrel::MdExpandSizeEntity s = SizeOf(c.w, c.h);
        // Another key's entry is not this effect's.
        s.conditions["1_20_9"][F::P_Intensity] = 5.0;
        if (c.condition) s.conditions[c.key][F::P_Intensity] = *c.condition;
        for (bool fill : {false, true}) {
            const orvik::Vector2Int got = rv->ExpandResourceLayer(0, s, fill);
            EXPECT_EQ(got.x, c.ew) << "isFill " << fill;
            EXPECT_EQ(got.y, c.eh) << "isFill " << fill;
        }
        const orvik::Vector2Int viaExpand = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
        EXPECT_EQ(viaExpand.x, c.ew);
        EXPECT_EQ(viaExpand.y, c.eh);
    }
}

// The adapter's own enlargement decides only when it is lower than the factor in pixels: a
// canvas one pixel high (no preview to fit, so the adapter keeps it) caps the factor at 1.
TEST(DisplaceMap, AnAdapterCanvasLowerThanTheFactorCapsIt) {
    for (const char* key : {"1_20_1", "1_20_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Intensity", 1.0);
        auto* rv = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
        ASSERT_NE(rv, nullptr);
        Modrel::MdExpandSizeEntity s = SizeOf(1080, 1920);
        s.privExpandedSize = {4, 1};
        const orvik::Vector2Int base = rv->ETEffectRVAdapter::ExpandResourceLayer(0, s, true);
        ASSERT_EQ(base.y, 1) << "the adapter grew the one-pixel canvas";
        const orvik::Vector2Int got = rv->ExpandResourceLayer(0, s, false);
        EXPECT_EQ(got.x, 1080);
        EXPECT_EQ(got.y, 1920);
    }
}

TEST(DisplaceMap, AConditionsEntryWithoutADoubleIntensityFailsWithTheReadersText) {
    const std::string id = std::to_string(static_cast<std::int32_t>(F::P_Intensity));
    for (const char* key : {"1_20_1", "1_20_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        auto* rv = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
        ASSERT_NE(rv, nullptr);
        Modrel::MdExpandSizeEntity missing = SizeOf(64, 48);
        missing.conditions[key][static_cast<std::int32_t>(F::P_Intensity) + 1] = 1.0;
        try {
            rv->ExpandResourceLayer(0, missing, false);
            ADD_FAILURE() << "no failure for a missing intensity";
        } catch (const std::out_of_range& ex) {
            EXPECT_EQ(std::string(ex.what()), "参数未找到：" + id);
        }
        Modrel::MdExpandSizeEntity wrongType = SizeOf(64, 48);
        wrongType.conditions[key][F::P_Intensity] = std::int32_t{1};
        try {
            rv->ExpandResourceLayer(0, wrongType, true);
            ADD_FAILURE() << "no failure for an integer intensity";
        } catch (const std::invalid_argument& ex) {
            EXPECT_EQ(std::string(ex.what()), "参数类型不匹配：" + id + "，目标类型：Int32");
        }
    }
}

// ---- pixels ----------------------------------------------------------------------------------

struct ShiftCase {
    const char* key;
    std::array<int, 4> map;
    double intensity;
    int style;  // -1: the key has none
    Tiling tiling;
};

// (byte / 255 - 0.5) x 0.5 x intensity x size, which the cases choose to be whole pixels.
int WholePixels(int byte, double intensity, int size) {
    const double px = (byte / 255.0 - 0.5) * 0.5 * intensity * size;
    EXPECT_NEAR(px, std::round(px), 1e-9) << "case is not a whole-pixel shift";
    return static_cast<int>(std::lround(px));
}

TEST(DisplaceMap, ConstantMapShiftsBothFixturesByTheExpectedPixels) {
    const std::vector<ShiftCase> cases = {
        {"1_20_0", {255, 0, 0, 255}, 0.5, -1, Tiling::None},    {"1_20_0", {0, 255, 77, 255}, 0.25, -1, Tiling::None},
        {"1_20_1", {0, 255, 0, 255}, 0.25, -1, Tiling::None},   {"1_20_1", {255, 255, 0, 255}, 0.5, -1, Tiling::None},
        {"1_20_2", {255, 255, 0, 255}, 0.5, 0, Tiling::Mirror}, {"1_20_2", {0, 0, 0, 255}, 0.25, 1, Tiling::Repeat},
        {"1_20_2", {255, 0, 0, 255}, 0.25, 2, Tiling::None},
    };
    for (const ShiftCase& c : cases) {
        for (const Image& pic : {Checkerboard(), GradientWithAlpha()}) {
            const int dx = WholePixels(c.map[0], c.intensity, pic.w), dy = WholePixels(c.map[1], c.intensity, pic.h);
            SCOPED_TRACE(std::string(c.key) + " style " + std::to_string(c.style) + " shift " + std::to_string(dx) +
                         "," + std::to_string(dy) + " on " + std::to_string(pic.w) + "x" + std::to_string(pic.h));
            auto e = MakeLoaded(c.key);
            SetTexture(*e, "_InputTexTransform", ConstantMap(pic.w, pic.h, c.map));
            SetDouble(*e, "_Intensity", c.intensity);
            if (c.style >= 0) SetInt(*e, "_Style", c.style);
            const Image got = RenderRoot(*e, pic);
            EXPECT_LE(MaxDifference(got, Shifted(pic, dx, dy, c.tiling)), 1);
        }
    }
}

// The zone and rotation a parent or the zone preparation hands over, drawn without preparing
// again (the plain draw of the material): the map covers the zone (its edge repeated outside),
// offsets are in units of the zone, and on a vector layer the offset turns with the layer.
struct ZoneCase {
    const char* name;
    orvik::Vector4 zone;
    orvik::Vector4 apply;
    int vectorLayer;
    // output(x, y) = picture(x + sx, y + sy) with (sx, sy) = left where the map's first quarter
    // lands (x < split, or y >= split when byRow), else right
    bool byRow;
    int split;
    std::array<int, 2> left, right;
};

TEST(DisplaceMap, TheMapCoversTheZoneAndTheOffsetTurnsWithAVectorLayer) {
    // A map whose first quarter of columns is (255, 255), the rest (0, 0): intensity 0.5 moves
    // by +-0.125 of the zone, on the 64x48 checkerboard +-8 x zone width, +-6 x zone height px.
    const Image pic = Checkerboard();
    const Image map = MakeImage(64, 48, [](int x, int) -> std::array<int, 4> {
        return x < 16 ? std::array<int, 4>{255, 255, 0, 255} : std::array<int, 4>{0, 0, 0, 255};
    });
    const orvik::Vector4 identity{1, 0, 0, 0};
    const float quarter = static_cast<float>(-M_PI / 2);
    const std::vector<ZoneCase> cases = {
        // Whole canvas: the quarter split stays at x = 16.
        {"whole", {0, 0, 1, 1}, identity, 0, false, 16, {8, 6}, {-8, -6}},
        // Zone x 0.25..0.75: map column 16 lands on x = 16 + 0.5 x 16 = 24; offsets halved.
        {"middle", {0.25f, 0.25f, 0.75f, 0.75f}, identity, 0, false, 24, {4, 3}, {-4, -3}},
        // A vector layer turned by 90 degrees: the fragment (x, y) is read in the layer's frame at
        // (32, 24) + (24 - (y + 0.5), x + 0.5 - 32), so map column 55.5 - y: the first quarter from
        // row 40 on; (cos, sin) = (0, -1) turns the offset (8, 6) px into (6, -8).
        {"turned", {0, 0, 1, 1}, {0, -1, quarter, 90}, 1, true, 40, {6, -8}, {-6, 8}},
        // The same turn is not applied to a layer that is not a vector layer.
        {"notVector", {0, 0, 1, 1}, {0, -1, quarter, 90}, 0, false, 16, {8, 6}, {-8, -6}},
    };
    for (const char* key : {"1_20_1", "1_20_2"})
        for (const ZoneCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.name);
            auto e = MakeLoaded(key);
            e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(pic), "");
            e->SetupUrlInputValue("_InputTexTransform", F::P_InputTexTransform, MakeTexture(map), "");
            e->SetupDoubleValue("_Intensity", F::P_Intensity, 0.5);
            e->SetupIntegerValue("_Style", F::P_Style, 2);  // 1_20_2: transparent outside, as 1_20_1
            auto* rv = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
            ASSERT_NE(rv, nullptr);
            rv->SetupRVParams({0.5f, 0.5f, 0, 0}, {c.apply.x, -c.apply.y, -c.apply.z, -c.apply.w}, c.apply, c.zone,
                              c.vectorLayer != 0);
            auto out = MakeTarget(pic.w, pic.h);
            EXPECT_EQ(e->ETEffect::DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
            const Image got = ReadBack(*out);
            const Image want = MakeImage(pic.w, pic.h, [&](int x, int y) -> std::array<int, 4> {
                const bool first = c.byRow ? y >= c.split : x < c.split;
                const auto& s = first ? c.left : c.right;
                const int sx = x + s[0], sy = y + s[1];
                if (sx < 0 || sy < 0 || sx >= pic.w || sy >= pic.h) return {0, 0, 0, 0};
                return {pic.at(sx, sy, 0), pic.at(sx, sy, 1), pic.at(sx, sy, 2), pic.at(sx, sy, 3)};
            });
            EXPECT_LE(MaxDifference(got, want), 1);
        }
}

// ---- a missing shader ------------------------------------------------------------------------

// In a fresh process (nothing loaded yet) whose shader folders are empty, every key of the
// displacement families fails its creation with the registry's text.
int MissingShaderMismatches() {
    const auto empty = std::filesystem::temp_directory_path() / "orvik_displace_no_shaders";
    std::filesystem::create_directories(empty);
    orvik::gpu::SetShaderRoot(empty.string());
    orvik::gpu::SetEffectShaderRoot(empty.string());
    int mismatches = 0;
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"1_20_0", "ETEffect_1_20_0_displaceMap"},       {"1_20_1", "ETEffect_1_20_1_displaceMap"},
        {"1_20_2", "ETEffect_1_20_2_displaceMap"},       {"1_22_0", "ETEffect_1_22_0_aeDisplaceMap"},
        {"1_22_1", "ETEffect_1_22_1_aeDisplaceMap"},     {"1_22_2", "ETEffect_1_22_2_aeDisplaceMap"},
        {"1_22_3", "ETEffect_1_22_3_aeDisplaceMap"},     {"1_22_4", "ETEffect_1_22_4_aeDisplaceMap"},
        {"1_115_0", "ETEffect_1_115_0_displacementTex"}, {"1_141_0", "ETEffect_1_141_0_psdisplace"},
        {"1_144_0", "ETEffect_1_144_0_displace"}};
    for (const auto& [key, cls] : keys) {
        try {
            ET::ETEffectFactory::GetEffect(key);
            ++mismatches;
        } catch (const std::exception& ex) {
            if (std::string(ex.what()) != "Shader [" + cls + "] does not exists") ++mismatches;
        }
    }
    return mismatches;
}

TEST(DisplaceMapDeathTest, MissingShaderFailsEveryKeyWithTheRegistrysText) {
    // "threadsafe" runs the child as a new process of this binary, so nothing is loaded there yet.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(MissingShaderMismatches()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace displace_map_test
