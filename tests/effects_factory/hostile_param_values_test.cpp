// Every registered key with each of its number parameters set, one at a time, to a value no
// editor gives (NaN, ±1e30, the least int): the render of one small frame either draws or fails
// with an error, never crashes, hangs or asks for a huge texture, and afterwards the effect with
// its own values renders again. A value that is not a finite number is refused naming the effect
// key, the parameter and the value.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "support/RegisteredKeySweep.h"
#include "support/EffectFamilyTestSupport.h"

namespace hostile_param_values_test {
namespace {

using namespace efftest;
using ET::ETParamType;

constexpr int kSize = 16;

std::shared_ptr<orvik::gpu::Texture> InputTexture() {
    return MakeTexture(MakeImage(kSize, kSize, [](int x, int y) -> std::array<int, 4> {
        return {x * 16, y * 16, ((x / 4 + y / 4) % 2) * 200 + 30, 220};
    }));
}

// The message of a failed render, "" for a render that drew.
std::string RenderOnce(ET::ETEffect& e) {
    auto out = MakeTarget(kSize, kSize);
    try {
        AwaitRender(e.Render(nullptr, out));
    } catch (const std::exception& ex) {
        return std::string("failed: ") + ex.what();
    }
    return "";
}

using registered_key_sweep::RegisteredKeys;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// The hostile values of a parameter of the kind, as the host or a package would give them.
std::vector<ET::ETParamValue> HostileValues(ETParamType kind) {
    if (kind == ETParamType::Int) return {kIntMin, std::numeric_limits<std::int32_t>::max()};
    return {kNaN, 1e30, -1e30, static_cast<double>(kIntMin)};
}

// Each category runs in this many parts (every part takes every kSweepParts-th key). One key with
// many number parameters and blurring children (1_39_1) takes about 12 s alone, and several times
// that under the sanitizers; thirty-two parts keep the part that holds it well inside the runner's
// per-test timeout on a small, busy machine, also in the sanitizer tree.
constexpr int kSweepParts = 32;

class EveryNumberParameter : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(EveryNumberParameter, RendersOrFailsAndTheEffectRendersAgain) {
    const auto input = InputTexture();
    const auto [category, part] = GetParam();
    const std::size_t loaded = registered_key_sweep::ForEachPreparedKey(
        category, part, kSweepParts, input, kSize, [](const std::string& key, const std::shared_ptr<ET::ETEffect>& e) {
            const bool drawsWithItsOwnValues = RenderOnce(*e).empty();
            std::vector<std::tuple<std::string, ETParamType, ET::ETParamValue>> numbers;
            for (const auto& p : e->OrgParameters())
                if (p->paramType == ETParamType::Double || p->paramType == ETParamType::Int)
                    numbers.emplace_back(p->paramKey, p->paramType, p->paramValue);
            for (const auto& [param, kind, original] : numbers) {
                for (const ET::ETParamValue& v : HostileValues(kind)) {
                    SCOPED_TRACE(key + " " + param + " = " + ET::ParamValueToString(v));
                    e->UpdateEffectParameterAsync(Param(param, kind, v));
                    const std::string outcome = RenderOnce(*e);
                    if (const double* d = std::get_if<double>(&v); d && std::isnan(*d)) {
                        EXPECT_EQ(outcome, "failed: 效果 key=" + key + " paramKey=" + param +
                                               " paramValue=NaN: the value is not a finite number");
                    }
                    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
                }
                e->UpdateEffectParameterAsync(Param(param, kind, original));
                if (drawsWithItsOwnValues) {
                    SCOPED_TRACE(key + " " + param + " given back its own value");
                    EXPECT_EQ(RenderOnce(*e), "");
                }
            }
        });
    // Every part that holds a built key visits it (a category with fewer built keys than parts
    // leaves the last parts empty).
    EXPECT_EQ(loaded > 0, registered_key_sweep::PartHoldsABuiltKey(category, part, kSweepParts)) << loaded;
}

INSTANTIATE_TEST_SUITE_P(Categories, EveryNumberParameter,
                         ::testing::Combine(::testing::ValuesIn(registered_key_sweep::kSweptCategories),
                                            ::testing::Range(0, kSweepParts)),
                         registered_key_sweep::SweepPartName);

}  // namespace
}  // namespace hostile_param_values_test
