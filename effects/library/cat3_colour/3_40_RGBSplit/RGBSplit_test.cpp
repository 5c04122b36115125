// RGB split 3_40_0 to 3_40_6: schemas, the canvas enlargement by the strength (own value or the
// size record's conditions), the strength rescaled onto an enlarged canvas, the passes and
// temporaries of each look, and the pixels of every look against a CPU reference.
//
// Reference (rgb_split.glsl): with d = strength x (cos a, sin a) in texture units, the centre
// channel c = _Type stays, k1 = c + 1 (mod 3) is read at uv - d, k2 = c + 2 at uv + d; reads
// outside the image are transparent. Premultiplied reads P0 (undisplaced), R_i (source of channel
// i): normal q_i = R_i[i], alpha max; dark q_i = min(P0[i], R_i[i]), alpha P0.a; mask = the
// normal colour with alpha P0.a; brightness q_i = max(P0[i], R_i[i]), alpha max. The masked
// versions keep the input where luma601(mask) x mask alpha < threshold, a single-channel mask
// where its red channel < threshold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"
#include "effects/library/cat3_colour/3_40_RGBSplit/ETEffect_3_40_3_RGBSplit.h"
#include "effects/library/cat3_colour/3_40_RGBSplit/ETEffect_3_40_6_RGBSplit.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Texture.h"

namespace rgb_split_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// ---- schemas --------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> kChannels = {{"R", "0"}, {"G", "1"}, {"B", "2"}};
const std::vector<std::pair<std::string, std::string>> kLooks = {{"正常", "0"}, {"暗", "1"}, {"遮罩", "2"}, {"亮度", "3"}};

std::vector<ParamSpec> SplitSchema(bool mask, bool blur) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入"}};
    if (mask) p.push_back({"_InputTexMask", ETParamType::RetainInput, "null", "蒙版"});
    p.push_back({"_Strength", ETParamType::Double, "1", "强度", Style::Slider, -1, 1});
    p.push_back({"_Angle", ETParamType::Double, "0", "角度", Style::Slider, 0, 360});
    if (mask) p.push_back({"_Threshold", ETParamType::Double, "0.5", "阈值", Style::Slider, 0, 1});
    if (blur) p.push_back({"_IntensityBlur", ETParamType::Double, "50", "模糊程度", Style::Slider, 0, 200});
    p.push_back({"_Type", ETParamType::Int, "0", "中心通道", Style::List, 0, 0, kChannels});
    p.push_back({"_Mode", ETParamType::Int, "1", "模式", Style::List, 0, 0, kLooks});
    return p;
}

class RGBSplitSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RGBSplitSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    RGBSplit, RGBSplitSchema,
    ::testing::Values(
        KeySpec{"3_40_0", &ET::ETEffect_3_40_0_RGBSplit::GetEffectDescription, "<3_40_0>[MX][RGB分割]", 20221024,
                SplitSchema(false, false)},
        KeySpec{"3_40_1", &ET::ETEffect_3_40_1_RGBSplit::GetEffectDescription, "<3_40_1>[MX][RGB分割][支持蒙版]", 20221024,
                SplitSchema(true, false)},
        KeySpec{"3_40_2", &ET::ETEffect_3_40_2_RGBSplit::GetEffectDescription, "<3_40_2>[MX][RGB分割][支持蒙版]", 20221024,
                SplitSchema(true, false)},
        KeySpec{"3_40_3", &ET::ETEffect_3_40_3_RGBSplit::GetEffectDescription, "<3_40_3>[MX][RGB分割][强度分离]", 20231121,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_InputTexMask", ETParamType::RetainInput, "null", "蒙版"},
                 {"_Position1", ETParamType::Vector4, "(0, 0, 0, 0)", "左"},
                 {"_Position2", ETParamType::Vector4, "(0, 0, 0, 0)", "中"},
                 {"_Position3", ETParamType::Vector4, "(0, 0, 0, 0)", "右"},
                 {"_Threshold", ETParamType::Double, "0", "阈值", Style::Slider, 0, 1},
                 {"_Type", ETParamType::Int, "0", "中心通道", Style::List, 0, 0, kChannels},
                 {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, kLooks}}},
        // 3_40_4 carries 3_40_2's tag in its description.
        KeySpec{"3_40_4", &ET::ETEffect_3_40_4_RGBSplit::GetEffectDescription, "<3_40_2>[MX][RGB分割][支持蒙版]", 20221024,
                SplitSchema(true, false)},
        KeySpec{"3_40_5", &ET::ETEffect_3_40_5_RGBSplit::GetEffectDescription, "<3_40_5>[MX][RGB分割]", 20221024,
                SplitSchema(false, false)},
        KeySpec{"3_40_6", &ET::ETEffect_3_40_6_RGBSplit::GetEffectDescription,
                "<3_40_6>[RGB分割][基于3_40_0扩展，提供模糊非中心通道像素的功能]", 20221024, SplitSchema(false, true)}),
    KeySpecName);

// A host binds every texture parameter: the masked versions get a white mask (split everywhere)
// where a test has no mask of its own.
void BindWhiteMaskIfAny(ET::ETEffect& e) {
    for (const auto& p : e.OrgParameters())
        if (p->paramKey == "_InputTexMask") SetTexture(e, "_InputTexMask", MakeTexture(Flat(4, 4, {255, 255, 255, 255})));
}

// ---- canvas enlargement -----------------------------------------------------------------------

Modrel::MdExpandSizeEntity Sizes(orvik::Vector2Int ori, orvik::Vector2Int expanded) {
    Modrel::MdExpandSizeEntity s;
    s.oriRenderSize = s.renderSize = ori;
    s.expandedSize = s.privExpandedSize = expanded;
    return s;
}

Modrel::IMdExpandSizeEffect& Expanding(ET::ETEffect& e) { return dynamic_cast<Modrel::IMdExpandSizeEffect&>(e); }

struct ExpandCase {
    const char* key;
    double own;                       // the effect's _Strength as a host sets it
    std::optional<double> condition;  // a conditions entry under the key, if any
    orvik::Vector2Int ori;
    orvik::Vector2Int want;  // ceil(ori x float(|s| x 2 + 1)), by hand
};

TEST(RGBSplit, ExpandGrowsTheOriginalSizeByTwiceTheStrengthPlusOne) {
    const std::vector<ExpandCase> cases = {
        {"3_40_0", 1.0, std::nullopt, {1080, 1920}, {3240, 5760}},
        {"3_40_0", -0.5, std::nullopt, {1080, 1920}, {2160, 3840}},  // the absolute value
        {"3_40_0", 1.0, 0.0, {1080, 1920}, {1080, 1920}},            // the entry wins
        {"3_40_0", 0.0, -0.5, {1080, 1920}, {2160, 3840}},
        {"3_40_5", 0.25, std::nullopt, {1080, 1920}, {1620, 2880}},
        {"3_40_5", 0.0, 1.0, {64, 48}, {192, 144}},
        {"3_40_6", 0.3, std::nullopt, {101, 33}, {162, 53}},  // x 1.6: 161.6 -> 162, 52.8 -> 53
        {"3_40_6", 1.0, 0.25, {64, 48}, {96, 72}},
        // These three never look in the conditions.
        {"3_40_1", 0.5, 0.0, {1080, 1920}, {2160, 3840}},
        {"3_40_2", 1.0, 0.0, {1080, 1920}, {3240, 5760}},
        {"3_40_4", 0.0, 1.0, {1080, 1920}, {1080, 1920}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " own " + std::to_string(c.own));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Strength", c.own);
        // Earlier effects have enlarged the canvas already: the base stays oriRenderSize.
        Modrel::MdExpandSizeEntity s = Sizes(c.ori, {c.ori.x * 2 + 10, c.ori.y + 4});
        s.conditions["3_40_9"][F::P_Strength] = 5.0;  // another key's entry
        if (c.condition) s.conditions[c.key][F::P_Strength] = *c.condition;
        const orvik::Vector2Int got = Expanding(*e).Expand(0, s);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

TEST(RGBSplit, PlacedChannelsNeverEnlargeTheCanvas) {
    auto e = MakeLoaded("3_40_3");
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(e.get()), nullptr);
}

// A child asked without an entry uses its own parameter, the schema default 1, not the strength
// its parent gave through SetupParams.
TEST(RGBSplit, AChildExpandsByItsOwnParameterNotBySetupParams) {
    auto parent = MakeLoaded("3_40_5");
    auto child = std::dynamic_pointer_cast<ET::ETEffect_3_40_0_RGBSplit>(parent->GetOrCreateCacheEffect("3_40_0"));
    ASSERT_NE(child, nullptr);
    child->SetupParams(MakeTexture(Flat(4, 4, {0, 0, 0, 255})), 0.0, 0.0, 0, 1);
    const orvik::Vector2Int got = child->Expand(0, Sizes({100, 60}, {100, 60}));
    EXPECT_EQ(got.x, 300);
    EXPECT_EQ(got.y, 180);
}

TEST(RGBSplit, AConditionsEntryWithoutADoubleStrengthFailsWithTheReadersText) {
    const std::string id = std::to_string(static_cast<std::int32_t>(F::P_Strength));
    for (const char* key : {"3_40_0", "3_40_5", "3_40_6"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        Modrel::MdExpandSizeEntity wrongType = Sizes({64, 48}, {64, 48});
        wrongType.conditions[key][F::P_Strength] = std::int32_t{1};
        try {
            Expanding(*e).Expand(0, wrongType);
            ADD_FAILURE() << "no failure for an integer strength";
        } catch (const std::invalid_argument& ex) {
            EXPECT_EQ(std::string(ex.what()), "参数类型不匹配：" + id + "，目标类型：Int32");
        }
        Modrel::MdExpandSizeEntity missing = Sizes({64, 48}, {64, 48});
        missing.conditions[key][static_cast<std::int32_t>(F::P_Strength) + 1] = 1.0;
        try {
            Expanding(*e).Expand(0, missing);
            ADD_FAILURE() << "no failure for a missing strength";
        } catch (const std::out_of_range& ex) {
            EXPECT_EQ(std::string(ex.what()), "参数未找到：" + id);
        }
    }
    // 3_40_1 does not read the entry, so a wrong one does not matter.
    auto own = MakeLoaded("3_40_1");
    Modrel::MdExpandSizeEntity s = Sizes({64, 48}, {64, 48});
    s.conditions["3_40_1"][F::P_Strength] = std::string("x");
    const orvik::Vector2Int got = Expanding(*own).Expand(0, s);
    EXPECT_EQ(got.x, 192);
    EXPECT_EQ(got.y, 144);
}

// ---- the strength rescaled onto the enlarged canvas -------------------------------------------

struct RescaleCase {
    const char* key;
    double strength;
    orvik::Vector2Int ori, expanded;
    bool ownExpand;  // the instance's own Expand ran before the render
    float want;      // the _Strength the draw sees: 0.5 - 0.5 / (expanded.x / ori.x), signed, by hand
};

TEST(RGBSplit, RenderRescalesTheStrengthToTheEnlargedCanvas) {
    const float third = 1.0f / 3.0f;
    const std::vector<RescaleCase> cases = {
        {"3_40_0", 1.0, {1080, 1920}, {3240, 5760}, true, third},
        {"3_40_0", -1.0, {1080, 1920}, {3240, 5760}, true, -third},
        {"3_40_0", 0.0, {1080, 1920}, {3240, 5760}, false, 0.0f},
        {"3_40_0", 0.7, {1080, 1920}, {1080, 1920}, true, 0.7f},    // not enlarged: unchanged
        {"3_40_0", 0.4, {100, 100}, {100, 300}, false, 0.0f},      // only the widths enter
        {"3_40_0", 0.4, {100, 100}, {300, 100}, false, third},
        {"3_40_1", 0.5, {64, 48}, {128, 96}, false, 0.25f},         // enlarged by another effect
        {"3_40_5", -0.2, {64, 48}, {128, 96}, false, -0.25f},
        {"3_40_6", 0.9, {64, 48}, {256, 192}, false, 0.375f},
        {"3_40_2", 0.5, {64, 48}, {128, 96}, false, 0.5f},          // without its own Expand: kept
        {"3_40_2", -0.5, {64, 48}, {128, 96}, true, -0.25f},
        {"3_40_4", 0.5, {64, 48}, {128, 96}, false, 0.5f},
        {"3_40_4", 0.5, {64, 48}, {128, 96}, true, 0.25f},
    };
    for (const RescaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " strength " + std::to_string(c.strength) + " ownExpand " +
                     std::to_string(c.ownExpand) + " expanded " + std::to_string(c.expanded.x));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Strength", c.strength);
        SetInt(*e, "_Mode", 1);
        BindWhiteMaskIfAny(*e);
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>(Sizes(c.ori, c.expanded));
        if (c.ownExpand) Expanding(*e).Expand(0, *sizes);
        e->ExpandSize(sizes);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
        const std::vector<orvik::gpu::RecordedDraw> draws = rec.DrawsOf(std::string("ETEffect_") + c.key + "_RGBSplit");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_FLOAT_EQ(draws[0].Float("_Strength"), c.want);
    }
}

// 3_40_2 run by a parent without its own Expand keeps the strength its parent set, on the
// parent's enlarged canvas; 3_40_0 in the same place rescales.
TEST(RGBSplit, AMaskedChildWithoutItsOwnExpandKeepsItsStrength) {
    for (const auto& [key, want] : std::vector<std::pair<std::string, float>>{{"3_40_2", 0.6f}, {"3_40_0", 0.25f}}) {
        SCOPED_TRACE(key);
        auto parent = MakeLoaded("3_40_5");
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>(Sizes({64, 48}, {128, 96}));
        parent->ExpandSize(sizes);
        auto child = std::dynamic_pointer_cast<ET::ETRGBSplitBase>(parent->GetOrCreateCacheEffect(key));
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(child->ExpandSize(), sizes);  // the root's record
        child->SetupParams(MakeTexture(Flat(8, 8, {10, 20, 30, 255})), 0.6, 0.0, 0, 2);
        if (key == "3_40_2") {
            EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Threshold), 0.5f);  // the shader's own, untouched
        }
        auto out = MakeTarget(8, 8);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 2);
        EXPECT_FLOAT_EQ(rec[0].Float("_Strength"), want);
    }
}

// ---- passes and temporaries ---------------------------------------------------------------------

struct PassCase {
    const char* key;
    int mode;
    std::vector<int> passes;  // the passes of the own shader, in order
};

// Input 64 x 48 into an 80 x 60 output: the normal look's two temporaries have the input's size.
TEST(RGBSplit, EachLookDrawsItsPassesOverInputSizedTemporaries) {
    const std::vector<PassCase> cases = {
        {"3_40_0", 0, {4, 5, 6}}, {"3_40_0", 1, {1}}, {"3_40_0", 2, {2}}, {"3_40_0", 3, {3}}, {"3_40_0", 5, {5}},
        {"3_40_1", 0, {4, 5, 6}}, {"3_40_2", 0, {4, 5, 6}}, {"3_40_2", 3, {3}},
        {"3_40_3", 0, {0}},       {"3_40_3", 2, {2}},
        {"3_40_4", 0, {8}},       {"3_40_4", 1, {1}},
        {"3_40_5", 0, {7}},       {"3_40_5", 3, {3}},
        {"3_40_6", 0, {4, 5, 6}}, {"3_40_6", 2, {2}},
    };
    const Image input = Flat(64, 48, {200, 100, 50, 255});
    for (const PassCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        BindWhiteMaskIfAny(*e);
        auto tex = MakeTexture(input);
        SetTexture(*e, "_InputTex", tex);
        auto out = MakeTarget(80, 60);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const std::vector<orvik::gpu::RecordedDraw> draws = rec.DrawsOf(std::string("ETEffect_") + c.key + "_RGBSplit");
        ASSERT_EQ(draws.size(), c.passes.size());
        for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i].pass, c.passes[i]) << "draw " << i;
        EXPECT_EQ(draws.back().target.id, out.get());
        if (c.passes.size() == 3) {
            EXPECT_EQ(draws[0].Texture("_InputTex1").id, tex.get());
            for (size_t i = 0; i < 2; ++i) {
                EXPECT_NE(draws[i].target.id, out.get());
                EXPECT_EQ(draws[i].target.width, 64);
                EXPECT_EQ(draws[i].target.height, 48);
                EXPECT_EQ(draws[i + 1].Texture("_InputTex1").id, draws[i].target.id);
            }
            EXPECT_NE(draws[0].target.id, draws[1].target.id);
        }
    }
}

// The blur child runs even at _IntensityBlur 0 (and copies then) into a temporary of the
// output's size, which the split reads as _InputTexGauss.
TEST(RGBSplit, BlurredVersionRunsItsBlurChildIntoAnOutputSizedTemporary) {
    for (const double intensity : {0.0, 40.0}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoadedAs<ET::ETEffect_3_40_6_RGBSplit>("3_40_6");
        SetDouble(*e, "_IntensityBlur", intensity);
        SetInt(*e, "_Mode", 0);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(64, 48, {200, 100, 50, 255})));
        auto out = MakeTarget(80, 60);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const std::vector<orvik::gpu::RecordedDraw> draws = rec.DrawsOf("ETEffect_3_40_6_RGBSplit");
        ASSERT_EQ(draws.size(), 3u);
        const orvik::gpu::RecordedTexture gauss = draws[0].Texture("_InputTexGauss");
        EXPECT_EQ(gauss.width, 80);
        EXPECT_EQ(gauss.height, 60);
        ASSERT_GE(rec.CountDrawsInto(gauss.id), 1u);
        // What wrote the blur target came before the split.
        EXPECT_TRUE(rec[0].target.id == gauss.id) << "the first draw is not the blur child's";
        EXPECT_EQ(e->blurEft(), e->GetOrCreateCacheEffect("4_0_9"));  // the cached child
        const std::vector<orvik::gpu::RecordedDraw> blurDraws = rec.DrawsOf("ETEffect_4_0_9_guassBlur");
        if (intensity == 0.0) {
            EXPECT_TRUE(blurDraws.empty());
            EXPECT_TRUE(rec[0].isCopy());
        } else {
            EXPECT_FALSE(blurDraws.empty());
        }
    }
}

// ---- pixels ------------------------------------------------------------------------------------

// Premultiplied pixel in 0..1.
using P4 = std::array<double, 4>;

P4 ReadPremul(const Image& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.w || y >= img.h) return {0, 0, 0, 0};
    const double a = img.at(x, y, 3) / 255.0;
    return {img.at(x, y, 0) / 255.0 * a, img.at(x, y, 1) / 255.0 * a, img.at(x, y, 2) / 255.0 * a, a};
}

Rgba Straight(const P4& q) {
    if (q[3] <= 0) return {0, 0, 0, 0};
    return {std::min(q[0] / q[3], 1.0), std::min(q[1] / q[3], 1.0), std::min(q[2] / q[3], 1.0), q[3]};
}

Rgba Look(int look, const P4& p0, const std::array<P4, 3>& src) {
    P4 q{0, 0, 0, 0};
    double amax = p0[3];
    for (int i = 0; i < 3; ++i) {
        q[i] = src[i][i];
        amax = std::max(amax, src[i][3]);
    }
    if (look == 1) return Straight({std::min(p0[0], q[0]), std::min(p0[1], q[1]), std::min(p0[2], q[2]), p0[3]});
    if (look == 3) return Straight({std::max(p0[0], q[0]), std::max(p0[1], q[1]), std::max(p0[2], q[2]), amax});
    q[3] = amax;
    Rgba n = Straight(q);
    if (look == 2) {
        if (p0[3] <= 0) return {0, 0, 0, 0};
        n[3] = p0[3];
    }
    return n;
}

struct Offset {
    int dx, dy;  // pixels
};

// The split of `in`: channel i drawn moved by offsets[i] (read at x - dx, y - dy), displaced
// reads from `side`; kept as `in` where the mask is below the threshold.
Image SplitReference(const Image& in, const Image& side, int look, int centre, const std::array<Offset, 3>& offsets,
                     const Image* mask = nullptr, double threshold = 0) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        if (mask) {
            const double m = Luma601(mask->at(x, y, 0) / 255.0, mask->at(x, y, 1) / 255.0, mask->at(x, y, 2) / 255.0) *
                             mask->at(x, y, 3) / 255.0;
            if (m < threshold) return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
        }
        const P4 p0 = ReadPremul(in, x, y);
        std::array<P4, 3> src{};
        for (int i = 0; i < 3; ++i) {
            const Image& from = i == centre ? in : side;
            src[static_cast<size_t>(i)] = ReadPremul(from, x - offsets[static_cast<size_t>(i)].dx, y - offsets[static_cast<size_t>(i)].dy);
        }
        const Rgba r = Look(look, p0, src);
        std::array<int, 4> o{};
        for (size_t k = 0; k < 4; ++k) o[k] = static_cast<int>(std::lround(std::clamp(r[k], 0.0, 1.0) * 255.0));
        return o;
    });
}

// The offsets of the split by angle: k1 = c + 1 moved by +d, k2 = c + 2 by -d.
std::array<Offset, 3> ByAngle(int centre, Offset d) {
    std::array<Offset, 3> o{};
    o[static_cast<size_t>((centre + 1) % 3)] = d;
    o[static_cast<size_t>((centre + 2) % 3)] = {-d.dx, -d.dy};
    return o;
}

// 64 x 48 opaque colours with an 8 x 8 checker in blue.
Image Checker() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {x * 4, 40 + y * 4, ((x / 8 + y / 8) % 2) ? 230 : 20, 255};
    });
}
// 48 x 64: an opaque disc of colour gradients with a soft edge, transparent outside.
Image AlphaDisc() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        const double r = std::hypot(x + 0.5 - 24, y + 0.5 - 32);
        const int a = static_cast<int>(std::clamp(255.0 - (r - 14.0) * 40.0, 0.0, 255.0));
        return {a ? 60 + x * 4 : 0, a ? 250 - y * 3 : 0, a ? 128 : 0, a};
    });
}

// The largest difference of premultiplied channels and of alpha (the normal look keeps
// premultiplied 8-bit intermediates, so straight colours at low alpha may differ more).
int MaxPremulDifference(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return 255;
    int d = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int k = 0; k < 4; ++k) {
                const double va = k == 3 ? a.at(x, y, 3) : a.at(x, y, k) * a.at(x, y, 3) / 255.0;
                const double vb = k == 3 ? b.at(x, y, 3) : b.at(x, y, k) * b.at(x, y, 3) / 255.0;
                d = std::max(d, static_cast<int>(std::lround(std::abs(va - vb))));
            }
    return d;
}

struct PixelCase {
    const char* key;
    int mode, type;
    double strength, angle;
    bool disc;  // the alpha disc, else the checker
};

// strength 0.125 is 8 pixels of 64 or 6 of 48, along x at angle 0 / 180 and along y at 90 / 270.
Offset PixelOffset(const Image& in, double strength, double angle) {
    const double a = angle * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(strength * std::cos(a) * in.w)),
            static_cast<int>(std::lround(strength * std::sin(a) * in.h))};
}

TEST(RGBSplit, EveryLookMatchesTheReference) {
    const std::vector<PixelCase> cases = {
        {"3_40_0", 0, 0, 0.125, 0, false},   {"3_40_0", 0, 1, 0.125, 90, true},  {"3_40_0", 1, 2, 0.125, 180, false},
        {"3_40_0", 2, 0, 0.125, 0, true},    {"3_40_0", 3, 1, -0.125, 270, true}, {"3_40_0", 3, 2, 0.125, 90, false},
        {"3_40_0", 1, 0, 0.125, 90, true},   {"3_40_5", 0, 2, 0.125, 0, true},   {"3_40_5", 2, 1, 0.125, 180, false},
        {"3_40_1", 0, 1, 0.125, 0, true},    {"3_40_2", 1, 0, 0.125, 90, false}, {"3_40_4", 0, 2, 0.125, 180, true},
        {"3_40_4", 3, 0, 0.125, 0, false},   {"3_40_0", 0, 0, 0.0, 0, false},    // strength 0 keeps the input
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " type " + std::to_string(c.type) +
                     " angle " + std::to_string(c.angle) + (c.disc ? " disc" : " checker"));
        const Image in = c.disc ? AlphaDisc() : Checker();
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_Angle", c.angle);
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Mode", c.mode);
        BindWhiteMaskIfAny(*e);
        const Image want = SplitReference(in, in, c.mode, c.type, ByAngle(c.type, PixelOffset(in, c.strength, c.angle)));
        const Image got = RenderRoot(*e, in);
        EXPECT_LE(MaxPremulDifference(got, want), 1);
        if (!c.disc) {
            EXPECT_LE(MaxDifference(got, want), 1);
        }
        if (c.strength == 0.0) {
            EXPECT_LE(MaxDifference(got, in), 1);
        }
    }
}

// The masked versions split where luma601(mask) x its alpha reaches the threshold: a mask of
// white, grey 100 (luma 0.392) and black thirds.
TEST(RGBSplit, MaskedVersionsSplitOnlyWhereTheMaskReachesTheThreshold) {
    const Image mask = MakeImage(64, 48, [](int x, int) -> std::array<int, 4> {
        const int v = x < 21 ? 255 : (x < 42 ? 100 : 0);
        return {v, v, v, 255};
    });
    struct MaskCase {
        const char* key;
        int mode;
        double threshold;
    };
    const std::vector<MaskCase> cases = {{"3_40_1", 0, 0.5}, {"3_40_1", 1, 0.25}, {"3_40_2", 0, 0.25},
                                         {"3_40_2", 3, 0.0}, {"3_40_4", 0, 0.5},  {"3_40_4", 2, 0.9}};
    const Image in = Checker();
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " threshold " + std::to_string(c.threshold));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Strength", 0.125);
        SetDouble(*e, "_Angle", 0);
        SetInt(*e, "_Type", 1);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Threshold", c.threshold);
        SetTexture(*e, "_InputTexMask", MakeTexture(mask));
        const Image want = SplitReference(in, in, c.mode, 1, ByAngle(1, {8, 0}), &mask, c.threshold);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

// A single-channel (R8) mask samples as (r, 0, 0, 1): its value is its red channel. The mask's
// left half (x < 32) holds 153 (0.6), its right half 102 (0.4); at threshold 0.5 the split shows
// on the left only, as it does for an RGBA grey mask of the same values (luma 0.6 and 0.4). Read
// as luma x alpha, the R8 mask would measure 0.299 x 0.6 = 0.18 and never show the split.
std::shared_ptr<orvik::gpu::Texture2D> R8Mask(int w, int h, int left, int right) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = static_cast<std::uint8_t>(x < w / 2 ? left : right);
    return orvik::gpu::Texture2D::Create(w, h, orvik::gpu::TextureFormat::R8, "", std::move(px));
}

TEST(RGBSplit, SingleChannelMaskIsMeasuredByItsRedChannel) {
    const Image in = Checker();
    const Image greyMask = MakeImage(64, 48, [](int x, int) -> std::array<int, 4> {
        const int v = x < 32 ? 153 : 102;
        return {v, v, v, 255};
    });
    struct Case {
        const char* key;
        int mode;
    };
    // 3_40_1 mode 0 draws the three-pass normal look (masked in its last pass), 3_40_4 mode 0 its
    // pass 8, 3_40_3 its placed channels.
    const std::vector<Case> cases = {{"3_40_1", 0}, {"3_40_2", 1}, {"3_40_4", 0}, {"3_40_4", 3}, {"3_40_3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        const bool placed = std::string(c.key) == "3_40_3";
        std::array<Offset, 3> offsets = ByAngle(1, {8, 0});
        const auto setUp = [&](ET::ETEffect& e) {
            SetInt(e, "_Type", 1);
            SetInt(e, "_Mode", c.mode);
            SetDouble(e, "_Threshold", 0.5);
            if (placed) {
                // Channel 2 (after the centre 1) moved right by 8 pixels, channel 0 left by 8.
                SetVector(e, "_Position3", orvik::Vector4(8.0f / 64.0f, 0, 0, 0));
                SetVector(e, "_Position1", orvik::Vector4(-8.0f / 64.0f, 0, 0, 0));
            } else {
                SetDouble(e, "_Strength", 0.125);
                SetDouble(e, "_Angle", 0);
            }
        };
        // The split everywhere, and what the mask keeps of it: the split on the left, the input on the right.
        const Image split = SplitReference(in, in, c.mode, 1, offsets);
        const Image want = MakeImage(64, 48, [&](int x, int y) -> std::array<int, 4> {
            const Image& from = x < 32 ? split : in;
            return {from.at(x, y, 0), from.at(x, y, 1), from.at(x, y, 2), from.at(x, y, 3)};
        });
        ASSERT_GT(MaxDifference(want, in), 20) << "the fixture shows no split on the left";

        auto e = MakeLoaded(c.key);
        setUp(*e);
        SetTexture(*e, "_InputTexMask", R8Mask(64, 48, 153, 102));
        const Image r8 = RenderRoot(*e, in);
        EXPECT_LE(MaxDifference(r8, want), 1);

        auto grey = MakeLoaded(c.key);
        setUp(*grey);
        SetTexture(*grey, "_InputTexMask", MakeTexture(greyMask));
        EXPECT_EQ(MaxDifference(RenderRoot(*grey, in), r8), 0) << "R8 and RGBA grey masks of one value differ";

        // 0.4 everywhere hides the split.
        auto low = MakeLoaded(c.key);
        setUp(*low);
        SetTexture(*low, "_InputTexMask", R8Mask(64, 48, 102, 102));
        EXPECT_EQ(MaxDifference(RenderRoot(*low, in), in), 0);

        // The same instance given an RGBA mask of red 153 again measures luma x alpha: 0.299 x 0.6
        // = 0.18 < 0.5 keeps the input everywhere.
        SetTexture(*e, "_InputTexMask", MakeTexture(Flat(64, 48, {153, 0, 0, 255})));
        EXPECT_EQ(MaxDifference(RenderRoot(*e, in), in), 0);
    }
}

// 3_40_3 moves each channel by its own position: _Position1 ("左") the channel after next,
// _Position2 ("中") the centre channel, _Position3 ("右") the next channel.
TEST(RGBSplit, PlacedChannelsMoveByTheirOwnPositions) {
    struct PlacedCase {
        int mode, type;
        bool disc;
        double threshold;
    };
    const std::vector<PlacedCase> cases = {{0, 0, false, 0}, {0, 2, true, 0}, {1, 1, false, 0},
                                           {2, 0, true, 0},  {3, 1, true, 0}, {0, 1, false, 0.5}};
    const Image mask = MakeImage(64, 48, [](int, int y) -> std::array<int, 4> {
        const int v = y < 24 ? 255 : 0;
        return {v, v, v, 255};
    });
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " type " + std::to_string(c.type) + (c.disc ? " disc" : ""));
        const Image in = c.disc ? AlphaDisc() : Checker();
        const Offset left{-4, 2}, middle{0, 3}, right{8, -6};
        auto e = MakeLoadedAs<ET::ETEffect_3_40_3_RGBSplit>("3_40_3");
        const auto uvOf = [&](Offset o) {
            return orvik::Vector4(static_cast<float>(o.dx) / static_cast<float>(in.w),
                                  static_cast<float>(o.dy) / static_cast<float>(in.h), 0, 0);
        };
        SetVector(*e, "_Position1", uvOf(left));
        SetVector(*e, "_Position2", uvOf(middle));
        SetVector(*e, "_Position3", uvOf(right));
        SetInt(*e, "_Type", c.type);
        SetInt(*e, "_Mode", c.mode);
        const bool masked = c.threshold > 0;
        BindWhiteMaskIfAny(*e);
        if (masked) {
            SetDouble(*e, "_Threshold", c.threshold);
            SetTexture(*e, "_InputTexMask", MakeTexture(mask));
        }
        std::array<Offset, 3> o{};
        o[static_cast<size_t>(c.type)] = middle;
        o[static_cast<size_t>((c.type + 1) % 3)] = right;
        o[static_cast<size_t>((c.type + 2) % 3)] = left;
        const Image want = SplitReference(in, in, c.mode, c.type, o, masked ? &mask : nullptr, c.threshold);
        EXPECT_LE(MaxPremulDifference(RenderRoot(*e, in), want), 1);
    }
}

// Through SetupParams (as a parent sets it) in its documented order.
TEST(RGBSplit, PlacedSetupParamsWritesInputTypeModeAndPositions) {
    auto e = MakeLoadedAs<ET::ETEffect_3_40_3_RGBSplit>("3_40_3");
    auto tex = MakeTexture(Flat(4, 4, {1, 2, 3, 255}));
    e->SetupParams(tex, 2, 3, {0.1f, 0.2f, 0, 0}, {0.3f, 0.4f, 0, 0}, {0.5f, 0.6f, 0, 0});
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex).get(), tex.get());
    EXPECT_EQ(e->GetMatInteger(F::P_Type), 2);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 3);
    EXPECT_FLOAT_EQ(e->GetMatVector(F::P_Position1).y, 0.2f);
    EXPECT_FLOAT_EQ(e->GetMatVector(F::P_Position2).x, 0.3f);
    EXPECT_FLOAT_EQ(e->GetMatVector(F::P_Position3).y, 0.6f);
}

// 3_40_6: the centre channel from the input, the displaced ones from the blurred input. At
// _IntensityBlur 0 the blur copies, so the result is 3_40_0's; otherwise the displaced channels
// are those of the Gaussian 4_0_9 run alone with the same amount.
TEST(RGBSplit, BlurredVersionDisplacesTheBlurredChannels) {
    const Image in = Checker();
    for (const double intensity : {0.0, 30.0}) {
        for (const int mode : {0, 3}) {
            SCOPED_TRACE("intensity " + std::to_string(intensity) + " mode " + std::to_string(mode));
            auto blur = MakeLoaded("4_0_9");
            SetDouble(*blur, "_Intensity", intensity);
            SetInt(*blur, "_Style", 2);
            SetInt(*blur, "_Repeat", 0);
            const Image blurred = RenderRoot(*blur, in);
            if (intensity > 0) {
                EXPECT_GT(MaxDifference(blurred, in), 20) << "the blur left the checker";
            }
            auto e = MakeLoaded("3_40_6");
            SetDouble(*e, "_Strength", 0.125);
            SetDouble(*e, "_Angle", 0);
            SetDouble(*e, "_IntensityBlur", intensity);
            SetInt(*e, "_Type", 2);
            SetInt(*e, "_Mode", mode);
            const Image want = SplitReference(in, blurred, mode, 2, ByAngle(2, {8, 0}));
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

}  // namespace
}  // namespace rgb_split_test
