// Deep project trees through the engine's message entry: the host's JSON reader must let through
// every tree the entity model accepts, and the model's own depth limit decides the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityResolver.h"
#include "tests/host_core/HostCoreSupport.h"

namespace deep_tree_load_test {
namespace {

using hostcore::HostEvent;

// `groups` groups nested one in the other around one photo ("<prefix>leaf"), as entity JSON text.
// Every node starts 0.25 s into its parent.
std::string Nested(const std::string& prefix, int groups) {
    std::string s;
    for (int i = 0; i < groups; ++i) {
        s += R"({"guid":")" + prefix + std::to_string(i) +
             R"(","type":0,"enable":true,"start":0.25,"duration":100,"childEntities":[)";
    }
    s += R"({"guid":")" + prefix + R"(leaf","type":1,"enable":true,"start":0.25,"duration":100})";
    for (int i = 0; i < groups; ++i) s += "]}";
    return s;
}

// Node levels of an entity JSON value, walked without recursion.
int Levels(const nlohmann::json& root) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [node, level] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, level);
        if ((*node)["childEntities"].is_array())
            for (const auto& c : (*node)["childEntities"]) stack.push_back({&c, level + 1});
    }
    return deepest;
}

class DeepTreeLoadTest : public hostcore::BootedEngineTest {
protected:
    HostEvent Load(const std::string& tree) {
        return Run("LoadEntity", nlohmann::json{{"preloadAllLayer", false}, {"entityData", tree}}.dump());
    }
    static bool Failed(const HostEvent& e) { return e.args["hasException"].get<bool>(); }
    std::string LastError() const { return ErrorTexts().empty() ? std::string() : ErrorTexts().back(); }
    const ZREntityResolver& Resolver() {
        const auto& r = engine->renderEngine().entityResolver();
        EXPECT_NE(r, nullptr);
        return *r;
    }
};

TEST_F(DeepTreeLoadTest, TwoHundredGroupsLoadThroughTheMessageEntry) {
    const auto done = Load(Nested("g", 200));
    ASSERT_FALSE(Failed(done)) << LastError();
    EXPECT_EQ(done.Text("result"), "");
    ASSERT_TRUE(engine->renderEngine().HasEntityResolver());
    EXPECT_EQ(Resolver().entityLookupTable().size(), 201u);
    // The photo hangs below the 200th group; its start counts through the 199 groups below the
    // root (the root starts at 0): 199 x 0.25 + 0.25 = 50.
    const auto leaf = Resolver().entityLookupTable().Find("gleaf");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->physicalParent.lock(), Resolver().entityLookupTable().Find("g199"));
    EXPECT_DOUBLE_EQ(leaf->timeLineStart, 50.0);
    // The host reads the whole tree back.
    const auto cached = Run("GetEngineCachedEntityData", std::nullopt);
    EXPECT_EQ(Levels(nlohmann::json::parse(cached.Text("result").value())), 201);
    EXPECT_TRUE(ErrorTexts().empty()) << LastError();
}

TEST_F(DeepTreeLoadTest, TheModelsDepthLimitHoldsOnTheMessagePath) {
    constexpr int kLimit = OrvikEntity::kMaxTreeDepth;
    // A tree of exactly kLimit node levels loads.
    const auto atLimit = Load(Nested("m", kLimit - 1));
    ASSERT_FALSE(Failed(atLimit)) << LastError();
    EXPECT_EQ(Resolver().entityLookupTable().size(), static_cast<std::size_t>(kLimit));
    // One level more is refused by the model's own check, not by the reader's JSON cap, and the
    // loaded project stays.
    const auto beyond = Load(Nested("x", kLimit));
    EXPECT_TRUE(Failed(beyond));
    EXPECT_NE(LastError().find("the tree nests deeper than " + std::to_string(kLimit) + " levels"), std::string::npos)
        << LastError();
    EXPECT_EQ(Resolver().LoadedMainEntity()->guid, "m0");
}

TEST_F(DeepTreeLoadTest, AnInsertedSubtreeTwoHundredGroupsDeepIsAccepted) {
    ASSERT_FALSE(Failed(Load(R"({"guid":"root","type":0,"enable":true,"duration":100,"childEntities":[]})")));
    const std::string args = R"([{"parentEntity":"root","entity":)" + Nested("s", 200) +
                             R"(,"insertIndex":0,"isChildEffect":false}])";
    const auto done = Run("InsertEntity", args);
    ASSERT_FALSE(Failed(done)) << LastError();
    EXPECT_EQ(Resolver().entityLookupTable().size(), 202u);
    // Below the root: 200 groups and the photo, each 0.25 s into its parent.
    const auto leaf = Resolver().entityLookupTable().Find("sleaf");
    ASSERT_TRUE(leaf);
    EXPECT_DOUBLE_EQ(leaf->timeLineStart, 50.25);
}

}  // namespace
}  // namespace deep_tree_load_test
