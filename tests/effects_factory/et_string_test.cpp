#include <gtest/gtest.h>

#include <string>

#include "effects/framework/shaders/ETString.h"

namespace ET {
// Classes only their names matter for: the generic forms read them.
class ETEffect_4_6_8_nameProbe {};  // not an effect class: no real class may share its name
namespace nested {
class ETEffect_10_11_0_namespaced {};
}  // namespace nested
}  // namespace ET
class ETEffectRVAdapterProbe {};

namespace et_string_test {
namespace {

struct MatchCase {
    const char* text;
    const char* expected;
};

TEST(ETString, MatchEffectNameFindsTheFirstKeyRun) {
    const MatchCase cases[] = {
        {"ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing", "0_9_0"},
        {"ETEffect_2_999_0_blend", "2_999_0"},
        {"ETEffect_3_2000_0_x", "3_2000_0"},
        {"ETEffect_10_0_1_lightBase", "10_0_1"},
        {"ETEffectRVAdapter", ""},
        {"", ""},
        {"ETEffect_1_2", ""},            // two numbers only
        {"ETEffect_1_2_x_3_4_5", "3_4_5"},  // the first complete run, not the first digits
        {"a12_34_567b", "12_34_567"},    // whole digit runs
        {"1_2_3_4", "1_2_3"},            // leftmost match stops after the third number
        {"x1__2_3", ""},
        {"7_8_9", "7_8_9"},
    };
    for (const auto& c : cases) EXPECT_EQ(ET::ETString::MatchEffectName(c.text), c.expected) << c.text;
}

TEST(ETString, GenericFormsUseTheSimpleClassName) {
    EXPECT_EQ(ET::ETString::SimpleClassName<ET::ETEffect_4_6_8_nameProbe>(), "ETEffect_4_6_8_nameProbe");
    EXPECT_EQ(ET::ETString::MatchEffectName<ET::ETEffect_4_6_8_nameProbe>(), "4_6_8");
    EXPECT_EQ(ET::ETString::MatchEffectName<ET::nested::ETEffect_10_11_0_namespaced>(), "10_11_0");
    EXPECT_EQ(ET::ETString::MatchEffectName<ETEffectRVAdapterProbe>(), "");
}

TEST(ETString, MatchShaderNameKeepsCaseAndStopsAtTheFirstDot) {
    const MatchCase cases[] = {
        {"assets/shaders/eteffect_2_3_0_unmult.shader", "eteffect_2_3_0_unmult"},
        {"ETEFFECT_2_3_0_unMult.shader", "ETEFFECT_2_3_0_unMult"},
        {"ETEffect_4_6_8_dualKawaseBlur", "ETEffect_4_6_8_dualKawaseBlur"},
        {"dir/EtEfFeCt_1_1_0_a/b.c.shader", "EtEfFeCt_1_1_0_a/b"},
        {"ETEffect_1_1.shader", ""},       // no complete key
        {"ETEffect1_1_1_x.shader", ""},    // the underscore after the prefix is required
        {"Layer/LayerOutputProcess.shader", ""},
        {"ETEffect_x_ETEffect_5_6_7_y.shader", "ETEffect_5_6_7_y"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ET::ETString::MatchShaderName(c.text), c.expected) << c.text;
}

TEST(ETString, GetFileNameReplacesColonsAndSlashes) {
    EXPECT_EQ(ET::ETString::GetFileName("a:b/c:/d.png"), "a_b_c__d.png");
    EXPECT_EQ(ET::ETString::GetFileName("plain.txt"), "plain.txt");
    EXPECT_EQ(ET::ETString::GetFileName(""), "");
}

}  // namespace
}  // namespace et_string_test
