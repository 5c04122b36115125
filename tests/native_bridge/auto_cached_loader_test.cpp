// The auto-cached loaders: load once per key, unload, add directly, the two clean-ups, failing
// loads, and the asynchronous loader's rules for loads that finish after something changed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/loaders/AutoCachedAsyncLoader.h"
#include "native/loaders/AutoCachedLoader.h"
#include "platform/tasks/CompletionSource.h"

namespace auto_cached_loader_test {
namespace {

using ZRCoreRender::Common::AutoCachedAsyncLoader;
using ZRCoreRender::Common::AutoCachedLoader;
using Res = std::shared_ptr<std::string>;

// Counts loads per key and records destroyed resources; "missing" loads as none, "boom" throws.
struct Recorder {
    // Read an untried key with count(), as some tests do: operator[] would add it with a count of
    // zero.
    std::map<std::string, int> loads;
    std::vector<std::string> destroyed;

    // Both lambdas hold this Recorder's address, so it must stay in place and outlive the loader.
    // The tests declare it first, which makes the loader go away before it.
    AutoCachedLoader<std::string, Res> MakeLoader() {
        return AutoCachedLoader<std::string, Res>(
            [this](const std::string& k) -> Res {
                // Counted before the branches below, so a try that gives none or throws is counted
                // too. The number also goes into the text: the second load of "a" gives "a#2",
                // which tells a new resource from a stored one.
                const int n = ++loads[k];
                if (k == "missing") return nullptr;
                if (k == "boom") throw std::runtime_error("cannot load boom");
                return std::make_shared<std::string>(k + "#" + std::to_string(n));
            },
            [this](const Res& r) { destroyed.push_back(*r); });
    }
};

// Copies the resources' texts so that lists compare by content. A null list comes out empty as
// well, so a test that must tell the two apart checks the pointer itself.
std::vector<std::string> Values(const std::vector<Res>* list) {
    std::vector<std::string> out;
    if (list) for (const Res& r : *list) out.push_back(r ? *r : "<none>");
    return out;
}

TEST(AutoCachedLoader, AKeyLoadsOnceAndAnswersTheSameResource) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    const Res first = loader.LoadResource("a");
    const Res again = loader.LoadResource("a");
    ASSERT_NE(first, nullptr);
    // Compares pointers, not texts: a second load would have made another object.
    EXPECT_EQ(first, again);
    EXPECT_EQ(*first, "a#1");
    EXPECT_EQ(rec.loads["a"], 1);
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"a#1"}));
}

// Unloading takes the key out of the dictionary but leaves the list alone, so the list is a
// history of loads rather than the current content.
TEST(AutoCachedLoader, AfterAnUnloadTheKeyLoadsAnewAndTheListKeepsBoth) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    loader.LoadResource("a");
    EXPECT_TRUE(loader.UnLoadResource("a"));
    EXPECT_EQ(rec.destroyed, (std::vector<std::string>{"a#1"}));
    // The answer says whether an entry was removed. Here the key is already gone, and "never" was
    // not stored at all, so neither call may reach the destroy function.
    EXPECT_FALSE(loader.UnLoadResource("a"));
    EXPECT_FALSE(loader.UnLoadResource("never"));
    EXPECT_EQ(rec.destroyed.size(), 1u);
    EXPECT_EQ(*loader.LoadResource("a"), "a#2");
    EXPECT_EQ(rec.loads["a"], 2);
    // a#1 was handed to the destroy function, which here just records it. The list still shares
    // ownership, so its text can be read.
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"a#1", "a#2"}));
}

TEST(AutoCachedLoader, ANoneResultIsNotRemembered) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    EXPECT_EQ(loader.LoadResource("missing"), nullptr);
    EXPECT_EQ(loader.LoadResource("missing"), nullptr);
    // Two calls, two tries: a key without a resource is asked for again each time, so it can
    // succeed later.
    EXPECT_EQ(rec.loads["missing"], 2);
    EXPECT_TRUE(loader.cacheDict()->empty());
    EXPECT_TRUE(loader.AllCachedResource()->empty());
}

TEST(AutoCachedLoader, AFailingLoadReachesTheCallerAndStoresNothing) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    EXPECT_THROW(loader.LoadResource("boom"), std::runtime_error);
    EXPECT_TRUE(loader.cacheDict()->empty());
    EXPECT_TRUE(loader.AllCachedResource()->empty());
    EXPECT_THROW(loader.LoadResource("boom"), std::runtime_error);
    // The failure is not remembered either; the second call ran the load function again.
    EXPECT_EQ(rec.loads["boom"], 2);
}

TEST(AutoCachedLoader, AddingDirectlyKeepsAnAlreadyStoredResource) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    const Res loaded = loader.LoadResource("a");
    // "a" already holds a#1, so the new resource is dropped and the stored one stays.
    loader.AddResourceDirectly("a", std::make_shared<std::string>("other"));
    EXPECT_EQ(loader.LoadResource("a"), loaded);
    EXPECT_TRUE(rec.destroyed.empty());  // the refused one is not destroyed either
    // A new key is stored (and answered without loading) but not listed.
    const Res added = std::make_shared<std::string>("added");
    loader.AddResourceDirectly("b", added);
    EXPECT_EQ(loader.LoadResource("b"), added);
    EXPECT_EQ(rec.loads.count("b"), 0u);
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"a#1"}));
}

// Before the clean-up the dictionary holds a#1, b#2 and c-added, while the list holds b#1, a#1 and
// b#2. The two differ on purpose, so the result shows which of them the clean-up walks.
TEST(AutoCachedLoader, CleanupOfTheCachedObjectsDestroysThemAndKeepsTheLoaderWorking) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    loader.LoadResource("b");
    loader.LoadResource("a");
    loader.AddResourceDirectly("c", std::make_shared<std::string>("c-added"));
    // Answered from the cache, so "a" stays at a#1.
    loader.LoadResource("a");
    EXPECT_TRUE(loader.UnLoadResource("b"));
    loader.LoadResource("b");
    // Forgets the b#1 recorded by the unload, leaving just the clean-up's own calls to compare.
    rec.destroyed.clear();

    // With true the two containers are emptied but kept. Walking the list instead of the
    // dictionary would destroy b#1 a second time and miss c-added.
    loader.Cleanup(true);
    // Every stored resource (added ones too), in key order; the unloaded b#1 was destroyed before.
    EXPECT_EQ(rec.destroyed, (std::vector<std::string>{"a#1", "b#2", "c-added"}));
    ASSERT_NE(loader.cacheDict(), nullptr);
    EXPECT_TRUE(loader.cacheDict()->empty());
    ASSERT_NE(loader.AllCachedResource(), nullptr);
    EXPECT_TRUE(loader.AllCachedResource()->empty());

    // The Recorder's counts outlive the clean-up, so the new load is number 2.
    EXPECT_EQ(*loader.LoadResource("a"), "a#2");
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"a#2"}));
    loader.Cleanup(true);
    EXPECT_EQ(rec.destroyed.back(), "a#2");
}

// With false the containers themselves are given up: both accessors answer null from then on, and
// the loader no longer calls its load function.
TEST(AutoCachedLoader, AFullCleanupLeavesALoaderThatYieldsNone) {
    Recorder rec;
    auto loader = rec.MakeLoader();
    loader.LoadResource("a");
    loader.Cleanup(false);
    EXPECT_EQ(rec.destroyed, (std::vector<std::string>{"a#1"}));
    EXPECT_EQ(loader.AllCachedResource(), nullptr);
    EXPECT_EQ(loader.cacheDict(), nullptr);

    // "a" was loaded before and "z" was not; both give none, and the counts below show that
    // neither was tried.
    EXPECT_EQ(loader.LoadResource("a"), nullptr);
    EXPECT_EQ(loader.LoadResource("z"), nullptr);
    EXPECT_EQ(rec.loads["a"], 1);
    EXPECT_EQ(rec.loads.count("z"), 0u);
    // Adding after a full clean-up is ignored without an error, as the next load shows.
    loader.AddResourceDirectly("a", std::make_shared<std::string>("x"));
    EXPECT_EQ(loader.LoadResource("a"), nullptr);
    EXPECT_FALSE(loader.UnLoadResource("a"));
    // Further clean-ups of either kind must cope with the containers being gone and must not
    // destroy a#1 again.
    loader.Cleanup(true);
    loader.Cleanup(false);
    EXPECT_EQ(rec.destroyed.size(), 1u);
}

// The destroy function may be left out. Unloading then just drops the loader's own reference, and
// a resource lives on while somebody else holds it.
TEST(AutoCachedLoader, WithoutADestroyFunctionUnloadsAndCleanupsOnlyForget) {
    int loads = 0;
    AutoCachedLoader<int, std::shared_ptr<int>> loader([&](const int& k) { ++loads; return std::make_shared<int>(k * 10); },
                                                       nullptr);
    const auto kept = loader.LoadResource(4);
    EXPECT_EQ(*kept, 40);
    EXPECT_TRUE(loader.UnLoadResource(4));
    loader.LoadResource(5);
    loader.Cleanup(true);
    EXPECT_EQ(*kept, 40);
    EXPECT_EQ(*loader.LoadResource(4), 40);
    // Keys 4 and 5, then 4 again because it was forgotten: three loads.
    EXPECT_EQ(loads, 3);
}

// A null pointer or an empty optional counts as no key. It has to be caught before the load
// function runs, because both functions here dereference their key.
TEST(AutoCachedLoader, AKeyThatIsNoneYieldsNoneWithoutLoading) {
    int loads = 0;
    AutoCachedLoader<std::shared_ptr<int>, std::shared_ptr<int>> byPointer(
        [&](const std::shared_ptr<int>& k) { ++loads; return std::make_shared<int>(*k); }, nullptr);
    EXPECT_EQ(byPointer.LoadResource(nullptr), nullptr);
    EXPECT_EQ(*byPointer.LoadResource(std::make_shared<int>(3)), 3);
    AutoCachedLoader<std::optional<int>, std::optional<int>> byOptional(
        [&](const std::optional<int>& k) { ++loads; return std::optional<int>(*k + 1); }, nullptr);
    EXPECT_EQ(byOptional.LoadResource(std::nullopt), std::nullopt);
    EXPECT_EQ(byOptional.LoadResource(1), 2);
    // Both loaders share this counter: one load for the pointer to 3 and one for the optional 1,
    // none for the two empty keys.
    EXPECT_EQ(loads, 2);
    // An empty text is a key like any other.
    Recorder rec;
    auto loader = rec.MakeLoader();
    // The text is the empty key, then "#" and the load number 1.
    EXPECT_EQ(*loader.LoadResource(""), "#1");
}

TEST(AutoCachedLoader, ALoadFunctionMayCleanTheLoaderUp) {
    std::vector<std::string> destroyed;
    // The load function needs the loader's address before the loader exists, so it captures this
    // variable, which is set before the first load.
    AutoCachedLoader<std::string, Res>* self = nullptr;
    AutoCachedLoader<std::string, Res> loader(
        [&](const std::string& k) {
            // Runs in the middle of LoadResource: the cache that was there when the call began is
            // gone when this function returns, so the loader must not store into it.
            if (k == "reset") self->Cleanup(false);
            return std::make_shared<std::string>(k);
        },
        [&](const Res& r) { destroyed.push_back(*r); });
    self = &loader;
    loader.LoadResource("a");
    const Res r = loader.LoadResource("reset");
    ASSERT_NE(r, nullptr);  // answered, but the forgotten cache is not used
    EXPECT_EQ(*r, "reset");
    EXPECT_EQ(loader.cacheDict(), nullptr);
    // Just "a" was stored when the clean-up ran. The "reset" resource was made afterwards and
    // belongs to the caller, so it is not destroyed.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a"}));
}

// ---- asynchronous --------------------------------------------------------------------------

// Loads that wait for the test to finish them, one completion source per started load.
struct PendingLoads {
    // Entries are in the order the loads started, and one key may appear more than once.
    std::vector<std::pair<std::string, orvik::CompletionSource<Res>>> started;
    std::vector<std::string> destroyed;

    AutoCachedAsyncLoader<std::string, Res> MakeLoader() {
        return AutoCachedAsyncLoader<std::string, Res>(
            [this](const std::string& k) {
                orvik::CompletionSource<Res> source;
                // The stored copy and the local source stand for the same pending task, so Finish
                // can complete it long after this lambda has returned.
                started.emplace_back(k, source);
                return source.GetTask();
            },
            [this](const Res& r) { destroyed.push_back(*r); });
    }
    // The index is the start order, not the key, and at() throws if no such load was started. An
    // empty value finishes the load with none. The tests look at the loader right after this call,
    // so they rely on its follow-up work having run by then.
    void Finish(std::size_t i, const std::string& value) {
        started.at(i).second.SetResult(value.empty() ? nullptr : std::make_shared<std::string>(value));
    }
};

TEST(AutoCachedAsyncLoader, AKeyLoadsOnceAndLaterLoadsAnswerTheStoredResourceAtOnce) {
    PendingLoads p;
    auto loader = p.MakeLoader();
    auto first = loader.LoadResource("a");
    EXPECT_FALSE(first.IsCompleted());
    p.Finish(0, "A");
    ASSERT_TRUE(first.IsCompleted());
    auto again = loader.LoadResource("a");
    // A stored resource comes back as a finished task, without starting a load.
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.GetResult(), first.GetResult());
    EXPECT_EQ(p.started.size(), 1u);
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"A"}));
    // Unloading destroys it, and the next load starts anew.
    EXPECT_TRUE(loader.UnLoadResource("a"));
    EXPECT_EQ(p.destroyed, (std::vector<std::string>{"A"}));
    auto third = loader.LoadResource("a");
    p.Finish(1, "A2");
    EXPECT_EQ(*third.GetResult(), "A2");
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"A", "A2"}));
}

// Both loads of "k" start before either is stored. The later one finishes first and is stored; the
// earlier one then finds the key taken, so its resource goes to its caller alone, neither stored
// nor listed.
TEST(AutoCachedAsyncLoader, TheLoadStoredFirstMeanwhileStaysAndTheLaterOneIsOnlyAnswered) {
    PendingLoads p;
    auto loader = p.MakeLoader();
    auto early = loader.LoadResource("k");
    auto late = loader.LoadResource("k");
    ASSERT_EQ(p.started.size(), 2u);  // nothing shares a pending load
    p.Finish(1, "second");
    p.Finish(0, "first");
    EXPECT_EQ(*late.GetResult(), "second");
    EXPECT_EQ(*early.GetResult(), "first");
    EXPECT_EQ(*loader.cacheDict()->at("k"), "second");
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"second"}));
    // The resource that lost is not destroyed, since its caller has just received it.
    EXPECT_TRUE(p.destroyed.empty());
    // Answered from the cache, so still two loads have started and the load of "j" below gets
    // index 2.
    EXPECT_EQ(*loader.LoadResource("k").GetResult(), "second");

    // A resource added directly while a load waits wins the same way.
    auto pending = loader.LoadResource("j");
    loader.AddResourceDirectly("j", std::make_shared<std::string>("direct"));
    p.Finish(2, "loaded");
    EXPECT_EQ(*pending.GetResult(), "loaded");
    EXPECT_EQ(*loader.cacheDict()->at("j"), "direct");
}

TEST(AutoCachedAsyncLoader, FailuresAndNoneResultsStoreNothing) {
    int calls = 0;
    AutoCachedAsyncLoader<std::string, Res> loader(
        [&](const std::string& k) -> orvik::Task<Res> {
            ++calls;
            // Thrown before there is a task. LoadResource must turn it into a faulted task, so
            // that callers see one kind of failure for both keys.
            if (k == "throws") throw std::runtime_error("no loader for throws");
            if (k == "faults") return orvik::Task<Res>::FromException(std::make_exception_ptr(std::runtime_error("faulted")));
            return orvik::Task<Res>::FromResult(nullptr);
        },
        nullptr);
    for (const char* key : {"throws", "faults"}) {
        SCOPED_TRACE(key);
        auto t = loader.LoadResource(key);
        ASSERT_TRUE(t.IsCompleted());
        EXPECT_TRUE(t.IsFaulted());
        EXPECT_THROW(t.GetResult(), std::runtime_error);
    }
    auto none = loader.LoadResource("none");
    EXPECT_EQ(none.GetResult(), nullptr);
    loader.LoadResource("none").GetResult();
    // One call each for "throws" and "faults", and two for "none", which is not remembered.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(loader.cacheDict()->empty());
    EXPECT_TRUE(loader.AllCachedResource()->empty());
}

TEST(AutoCachedAsyncLoader, ALoadFinishingAfterAFullCleanupIsAnsweredAndLeavesTheLoaderAlone) {
    PendingLoads p;
    auto loader = p.MakeLoader();
    auto stored = loader.LoadResource("a");
    p.Finish(0, "A");
    auto waiting = loader.LoadResource("b");
    // "b" is still pending here, so "A" is the single resource there is to destroy.
    loader.Cleanup(false);
    EXPECT_EQ(p.destroyed, (std::vector<std::string>{"A"}));
    p.Finish(1, "B");
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(*waiting.GetResult(), "B");  // the caller's now
    EXPECT_EQ(loader.cacheDict(), nullptr);
    EXPECT_EQ(loader.AllCachedResource(), nullptr);
    // "B" could not be stored, yet it is not destroyed: the caller's task has already answered it.
    EXPECT_EQ(p.destroyed.size(), 1u);
    EXPECT_EQ(loader.LoadResource("b").GetResult(), nullptr);
    EXPECT_EQ(p.started.size(), 2u);
}

// Unlike after a full clean-up, the dictionary still exists when the load finishes, so the
// resource is stored and listed as usual.
TEST(AutoCachedAsyncLoader, ALoadWaitingThroughACleanupOfTheObjectsIsStoredInTheEmptiedCache) {
    PendingLoads p;
    auto loader = p.MakeLoader();
    auto waiting = loader.LoadResource("b");
    loader.Cleanup(true);
    p.Finish(0, "B");
    EXPECT_EQ(*waiting.GetResult(), "B");
    EXPECT_EQ(*loader.cacheDict()->at("b"), "B");
    EXPECT_EQ(Values(loader.AllCachedResource()), (std::vector<std::string>{"B"}));
}

TEST(AutoCachedAsyncLoader, TheLoadFunctionOutlivesAFullCleanupAndTheLoaderWhileItWaits) {
    // A coroutine load function keeps its state in its captures: they must stay alive until its
    // task finishes, although the loader forgets the function (and here goes away) meanwhile.
    orvik::CompletionSource<std::string> gate;
    auto loader = std::make_unique<AutoCachedAsyncLoader<std::string, Res>>(
        [prefix = std::string("loaded from the gate: "), gate](const std::string& k) -> orvik::Task<Res> {
            // Everything after this await reads the captured prefix and the key, which is a
            // reference parameter. Both must therefore still be alive when the gate opens, not
            // just the coroutine's own frame.
            const std::string got = co_await gate.GetTask();
            co_return std::make_shared<std::string>(prefix + k + "=" + got);
        },
        nullptr);
    auto waiting = loader->LoadResource("x");
    loader->Cleanup(false);
    // The loader is gone before the gate opens, so whatever keeps the load function alive must
    // belong to the waiting load and not to the loader.
    loader.reset();
    gate.SetResult("42");
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(*waiting.GetResult(), "loaded from the gate: x=42");
}

}  // namespace
}  // namespace auto_cached_loader_test
