// The reference-counted asynchronous loader: merged loads, counts, forced unload, failures, clean-up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/CompletionSource.h"
#include "common/ARCCLoader.h"

namespace arcc_loader_test {
namespace {

using Value = std::shared_ptr<std::string>;

// Loads finish when the test resolves them; every call is recorded.
class ManualPolicy : public ARCCLoaderPolicy<std::string, Value> {
public:
    // The open loads of each key, oldest first. Finish and Fail take the front one, so the key
    // must have a load waiting when they are called.
    std::map<std::string, std::vector<orvik::CompletionSource<Value>>> pending;
    // Counts the calls that reach the policy, not those made to the loader; the difference between
    // the two shows a merge or a cache hit.
    std::map<std::string, int> loads;
    std::vector<std::string> unloaded;

    // The list keeps a copy of the source. Both copies act on the same task, which is how a later
    // Finish or Fail completes what was returned here.
    orvik::Task<Value> Load(const std::string& key, bool) override {
        ++loads[key];
        orvik::CompletionSource<Value> source;
        pending[key].push_back(source);
        return source.GetTask();
    }
    // Null is ruled out before the text is read. The text "invalid" lets a test finish a load
    // without an exception and still have its value rejected.
    bool LoadedValueIsValid(const Value& v) override { return v && *v != "invalid"; }
    orvik::Task<void> Unload(Value v) override {
        unloaded.push_back(*v);
        return orvik::Task<void>::CompletedTask();
    }
    // The source leaves the list before it is resolved, because SetResult can run waiting code at
    // once, and a new Load of the same key would change that list.
    void Finish(const std::string& key, const std::string& text) {
        auto source = pending[key].front();
        pending[key].erase(pending[key].begin());
        source.SetResult(std::make_shared<std::string>(text));
    }
    void Fail(const std::string& key) {
        auto source = pending[key].front();
        pending[key].erase(pending[key].begin());
        source.SetException(std::make_exception_ptr(std::runtime_error("disk gone: " + key)));
    }
};

class ArccLoaderTest : public ::testing::Test {
protected:
    // Must be declared before the loader, which is built from it; members initialise in
    // declaration order. The test keeps its own pointer to read the records.
    std::shared_ptr<ManualPolicy> policy = std::make_shared<ManualPolicy>();
    ARCCLoader<std::string, Value> loader{policy};
};

}  // namespace

TEST_F(ArccLoaderTest, TwoConcurrentLoadsMergeIntoOnePolicyLoadWithCountTwo) {
    auto first = loader.Load("a", true);
    auto second = loader.Load("a", true);
    EXPECT_FALSE(loader.IsLoaded("a"));  // pending is not loaded
    EXPECT_TRUE(loader.IsLoading("a"));
    // One Finish is enough for both callers, since the second Load joined the first and left a
    // single source in the list.
    policy->Finish("a", "A");
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(policy->loads["a"], 1);
    // Compares pointers, so both callers must hold the same object, not just equal text.
    EXPECT_EQ(first.GetResult(), second.GetResult());
    EXPECT_EQ(loader.RefCount("a"), 2);

    // The count goes from 2 to 1 and the policy is not called; only the next unload, from 1 to 0,
    // hands the value over.
    loader.Unload("a", false).GetResult();
    EXPECT_EQ(loader.RefCount("a"), 1);
    EXPECT_TRUE(policy->unloaded.empty());
    loader.Unload("a", false).GetResult();
    EXPECT_FALSE(loader.IsLoaded("a"));
    EXPECT_EQ(policy->unloaded, std::vector<std::string>{"A"});

    // A cached key answers at once; an unloaded key loads anew.
    auto again = loader.Load("a", true);
    policy->Finish("a", "A2");
    EXPECT_EQ(*again.GetResult(), "A2");
    EXPECT_EQ(*loader.Load("a", true).GetResult(), "A2");
    EXPECT_EQ(policy->loads["a"], 2);
    // The count started again after the release: two loads since then, not four in all.
    EXPECT_EQ(loader.RefCount("a"), 2);
}

TEST_F(ArccLoaderTest, ForcedUnloadReleasesWhateverTheCount) {
    auto t = loader.Load("k", true);
    policy->Finish("k", "K");
    loader.Load("k", true).GetResult();
    loader.Load("k", true).GetResult();
    // One load went through the policy and two came from the cache, and each added one.
    ASSERT_EQ(loader.RefCount("k"), 3);
    loader.Unload("k", true).GetResult();
    EXPECT_FALSE(loader.IsLoaded("k"));
    EXPECT_EQ(policy->unloaded.size(), 1u);
    loader.Unload("k", false).GetResult();  // not found: warning only
    EXPECT_EQ(policy->unloaded.size(), 1u);
    // By value: a value the cache does not hold, and none, do nothing.
    loader.UnloadValue(std::make_shared<std::string>("K"), true).GetResult();
    loader.UnloadValue(nullptr, true).GetResult();
    EXPECT_EQ(policy->unloaded.size(), 1u);
}

TEST_F(ArccLoaderTest, UnloadByValueFindsTheKey) {
    auto t = loader.Load("v", true);
    policy->Finish("v", "V");
    // No key is passed; the loader finds it from the pointer that Load returned.
    loader.UnloadValue(t.GetResult(), false).GetResult();
    EXPECT_FALSE(loader.IsLoaded("v"));
    EXPECT_EQ(policy->unloaded, std::vector<std::string>{"V"});
}

TEST_F(ArccLoaderTest, UnloadDuringAPendingLoadWaitsForIt) {
    auto load = loader.Load("p", true);
    auto unload = loader.Unload("p", false);
    EXPECT_FALSE(unload.IsCompleted());
    policy->Finish("p", "P");
    // Finishing the load also lets the waiting unload run, within the same call, and takes the
    // count from 1 to 0.
    ASSERT_TRUE(unload.IsCompleted());
    unload.GetResult();
    EXPECT_FALSE(loader.IsLoaded("p"));
    EXPECT_EQ(policy->unloaded, std::vector<std::string>{"P"});
}

TEST_F(ArccLoaderTest, FailingOrUnusableLoadsAreNotCached) {
    auto first = loader.Load("f", true);
    auto joined = loader.Load("f", true);
    policy->Fail("f");
    EXPECT_THROW(first.GetResult(), std::runtime_error);
    EXPECT_THROW(joined.GetResult(), std::runtime_error);
    EXPECT_FALSE(loader.IsLoaded("f"));
    // The pending entry has to go too, or the retry below would join the failed load instead of
    // reaching the policy.
    EXPECT_FALSE(loader.IsLoading("f"));

    auto retry = loader.Load("f", true);
    EXPECT_EQ(policy->loads["f"], 2);
    policy->Finish("f", "invalid");
    // A rejected value reaches the caller as null, without an exception.
    EXPECT_EQ(retry.GetResult(), nullptr);
    EXPECT_FALSE(loader.IsLoaded("f"));
    EXPECT_TRUE(policy->unloaded.empty());  // an unusable value is dropped, not unloaded
}

TEST_F(ArccLoaderTest, CleanupWaitsForPendingLoadsThenUnloadsEveryValueOnce) {
    auto a = loader.Load("a", true);
    policy->Finish("a", "A");
    loader.Load("a", true).GetResult();
    auto b = loader.Load("b", true);
    auto cleanup = loader.Cleanup();
    EXPECT_FALSE(cleanup.IsCompleted());
    policy->Finish("b", "B");
    cleanup.GetResult();
    // "A" was held twice and "B" was still loading when the cleanup began, yet each is unloaded
    // once.
    EXPECT_EQ(policy->unloaded.size(), 2u);
    EXPECT_EQ(loader.LoadedCount(), 0u);
    EXPECT_EQ(loader.PendingCount(), 0u);
    // Still usable afterwards.
    auto c = loader.Load("a", true);
    policy->Finish("a", "A3");
    EXPECT_EQ(*c.GetResult(), "A3");
}

TEST(ArccLoaderConstruction, NullPolicyIsAnArgumentError) {
    try {
        ARCCLoader<std::string, Value> loader(nullptr, "ZRImageARCCLoader");
        FAIL() << "accepted a null policy";
    } catch (const std::invalid_argument& e) {
        // The name given to the constructor becomes the start of the message.
        EXPECT_STREQ(e.what(), "ZRImageARCCLoader初始化失败！生成规则实体为空！");
    }
}

}  // namespace arcc_loader_test
