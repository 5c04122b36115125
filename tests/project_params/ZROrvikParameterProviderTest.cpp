#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ParamsTestSupport.h"
#include "project/params/ZROrvikParameterProvider.h"

namespace zr_orvik_parameter_provider_test {

using paramtest::ErrorLog;
using paramtest::V3;
using paramtest::Wire;

namespace {

bool Update(ZROrvikParameterProvider& provider, std::optional<std::vector<OrvikParameter<>>> wires) {
    auto task = provider.UpdateParameters(std::move(wires));
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
}

template <class T>
T ValueIn(const ZRLayerParameters& set, const std::string& name) {
    const auto value = set.GetValue<T>(name);
    if (!value) throw std::logic_error("no " + name + " of the asked type in the set");
    return value->value;
}

}  // namespace

TEST(ZROrvikParameterProvider, ChangeResults) {
    ZROrvikParameterProvider provider;
    EXPECT_FALSE(Update(provider, std::nullopt));
    EXPECT_FALSE(Update(provider, std::vector<OrvikParameter<>>{}));

    const std::vector<OrvikParameter<>> wires = {Wire("Opacity", ZRValueType::Float, "0.5"),
                                                 Wire("Translate", ZRValueType::Vector3, V3(1, 2, 3))};
    EXPECT_TRUE(Update(provider, wires));
    EXPECT_EQ(provider.Count(), 2u);
    // The same texts again change nothing; one new value is a change.
    EXPECT_FALSE(Update(provider, wires));
    EXPECT_TRUE(Update(provider, std::vector{Wire("Opacity", ZRValueType::Float, "0.75")}));
    EXPECT_FLOAT_EQ(provider.GetParameter<float>("Opacity")->wrappedValue.value, 0.75f);
}

TEST(ZROrvikParameterProvider, NewNameCountsAsChangeEvenWhenItFails) {
    ErrorLog log;
    ZROrvikParameterProvider provider;
    // "abc" is no float: the deconstruction logs and the name is left out, yet the result is true.
    EXPECT_TRUE(Update(provider, std::vector{Wire("Broken", ZRValueType::Float, "abc")}));
    EXPECT_EQ(provider.Count(), 0u);
    EXPECT_EQ(provider.GetParameter("Broken"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Entity参数解构发生异常！name:Broken"), std::string::npos);
}

TEST(ZROrvikParameterProvider, TypedLookup) {
    ZROrvikParameterProvider provider;
    Update(provider, std::vector{Wire("Scale", ZRValueType::Vector3, V3(2, 2, 1))});
    EXPECT_NE(provider.GetParameter("Scale"), nullptr);
    EXPECT_NE(provider.GetParameter<orvik::Vector3>("Scale"), nullptr);
    EXPECT_EQ(provider.GetParameter<orvik::Vector2>("Scale"), nullptr);
    EXPECT_EQ(provider.GetParameter<float>("Scale"), nullptr);
    EXPECT_EQ(provider.GetParameter("Missing"), nullptr);
}

TEST(ZROrvikParameterProvider, DuplicateNameIsCreatedThenUpdated) {
    ZROrvikParameterProvider provider;
    EXPECT_TRUE(Update(provider, std::vector{Wire("Level", ZRValueType::Int, "1"), Wire("Level", ZRValueType::Int, "7")}));
    EXPECT_EQ(provider.Count(), 1u);
    EXPECT_EQ(provider.GetParameter<std::int32_t>("Level")->wrappedValue.value, 7);
}

TEST(ZROrvikParameterProvider, TypeMismatchIsRefusedAsNoChange) {
    ErrorLog log;
    ZROrvikParameterProvider provider;
    Update(provider, std::vector{Wire("Opacity", ZRValueType::Float, "0.5")});
    EXPECT_FALSE(Update(provider, std::vector{Wire("Opacity", ZRValueType::Double, "0.9")}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FLOAT_EQ(provider.GetParameter<float>("Opacity")->wrappedValue.value, 0.5f);
}

TEST(ZROrvikParameterProvider, FailingUpdateStopsTheList) {
    ZROrvikParameterProvider provider;
    Update(provider, std::vector{Wire("A", ZRValueType::Float, "1"), Wire("B", ZRValueType::Float, "2"),
                                 Wire("C", ZRValueType::Float, "3")});
    auto task = provider.UpdateParameters(std::vector{Wire("A", ZRValueType::Float, "10"),
                                                      Wire("B", ZRValueType::Float, "not a number"),
                                                      Wire("C", ZRValueType::Float, "30")});
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_ANY_THROW(task.GetResult());
    EXPECT_FLOAT_EQ(provider.GetParameter<float>("A")->wrappedValue.value, 10.0f);  // before: updated
    EXPECT_FLOAT_EQ(provider.GetParameter<float>("C")->wrappedValue.value, 3.0f);   // after: not visited

    auto unnamed = provider.UpdateParameters(std::vector{Wire("", ZRValueType::Float, "1")});
    ASSERT_TRUE(unnamed.IsFaulted());
    EXPECT_THROW(unnamed.GetResult(), std::invalid_argument);
}

TEST(ZROrvikParameterProvider, ManyParametersKeepTheirOrderInTheSet) {
    ZROrvikParameterProvider provider;
    std::vector<OrvikParameter<>> wires;
    for (int i = 0; i < 14; ++i) {
        wires.push_back(Wire("P" + std::to_string(13 - i), ZRValueType::Int, std::to_string(i * 3)));
    }
    Update(provider, wires);
    ASSERT_EQ(provider.Count(), 14u);
    const auto all = provider.AllParameter();
    ASSERT_EQ(all.size(), 14u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(all[i]->name(), "P" + std::to_string(13 - i));

    auto task = provider.ReInterpolationParametersIfNeeded(1.0, 2.0);
    ASSERT_TRUE(task.IsCompleted());
    const auto set = task.GetResult();
    ASSERT_EQ(set->Count(), 14u);
    int i = 0;
    for (const auto& [name, value] : *set) {
        EXPECT_EQ(name, "P" + std::to_string(13 - i));
        EXPECT_EQ(ValueIn<std::int32_t>(*set, name), i * 3);
        ++i;
    }
    // The frame context is left at its initial values.
    EXPECT_EQ(set->renderTime(), 0.0);
    EXPECT_TRUE(set->projectSize().Equals(orvik::Vector2::zero));
}

TEST(ZROrvikParameterProvider, EmptyProviderGivesEmptySet) {
    ZROrvikParameterProvider provider;
    const auto set = provider.ReInterpolationParametersIfNeeded(0.0, 0.0).GetResult();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Count(), 0u);
}

TEST(ZROrvikParameterProvider, CleanupEmptiesAndCleansEveryParameter) {
    ZROrvikParameterProvider provider;
    Update(provider, std::vector{Wire("A", ZRValueType::Float, "1"), Wire("B", ZRValueType::String, "text")});
    const auto held = provider.AllParameter();
    provider.Cleanup();
    EXPECT_EQ(provider.Count(), 0u);
    EXPECT_EQ(provider.GetParameter("A"), nullptr);
    for (const auto& p : held) {
        EXPECT_EQ(p->name(), "");
        EXPECT_EQ(p->valueType(), ZRValueType::Float);
    }
    // It can be filled again.
    EXPECT_TRUE(Update(provider, std::vector{Wire("A", ZRValueType::Float, "4")}));
    EXPECT_FLOAT_EQ(provider.GetParameter<float>("A")->wrappedValue.value, 4.0f);
}

}  // namespace zr_orvik_parameter_provider_test
