/*
 * Checks two kinds of shared object. For Singleton, the first Instance call creates the object and
 * starts its Init without waiting for it, and Release runs Cleanup and lets go of the object only
 * if that succeeds. Service makes these steps visible with static counters and steers them with
 * static gates and failure flags, which have to be set before the call that reads them. For
 * SceneSingleton, Instance finds a woken component or creates one on a new game object, and that
 * fixture resets the runtime around each test so that root objects can be counted.
 */
#include "common/SceneSingleton.h"
#include "common/Singleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"
#include "support/UnobservedExceptions.h"

namespace singleton_test {
namespace {

using orvik::CompletionSource;
using orvik::GameObject;
using orvik::Task;

// One service type per test (the shared instance is per type), with its own counters.
template <int N>
class Service : public Singleton<Service<N>> {
public:
    // The counters belong to the type and outlive each instance, so tests read them first and
    // compare differences, which also holds when a test is repeated in one process.
    static inline int constructed = 0;
    static inline int inits = 0;
    static inline int cleanups = 0;
    static inline bool failCleanup = false;
    // While a gate is set, the matching coroutine suspends on it until the test calls SetResult;
    // with a null gate it runs straight through.
    static inline std::shared_ptr<CompletionSource<void>> cleanupGate;
    static inline std::shared_ptr<CompletionSource<void>> initGate;
    static inline bool failInit = false;

    // Numbers the objects of one type from 1, so a test can tell how many were created between two
    // of them.
    const int serial;
    Service() : serial(++constructed) {}

    // The count goes up before the gate, so inits counts starts, not completions. The failure flag
    // is read after the gate, which lets a test delay the failure until Instance has long
    // returned.
    Task<void> Init() override {
        ++inits;
        if (initGate) co_await initGate->GetTask();
        if (failInit) throw std::runtime_error("init failed");
    }
    // An exception thrown here does not leave the call; it is stored in the returned task, and
    // Release hands it on through its own task.
    Task<void> Cleanup() override {
        ++cleanups;
        if (cleanupGate) co_await cleanupGate->GetTask();
        if (failCleanup) throw std::runtime_error("cleanup failed");
    }
};

// A service that keeps the base Init.
class PlainService : public Singleton<PlainService> {
public:
    Task<void> Cleanup() override { return Task<void>::CompletedTask(); }
};

TEST(Singleton, ReleaseWithoutInstanceCompletesAtOnce) {
    using S = Service<1>;
    const int constructed = S::constructed;
    Task<void> first = S::Release();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_NO_THROW(first.GetResult());
    Task<void> second = S::Release();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.IsFaulted());
    // No test creates a Service<1>, so this count can be compared with zero instead of a starting
    // value.
    EXPECT_EQ(S::cleanups, 0);
    EXPECT_EQ(S::constructed, constructed) << "Release must not create an instance";
}

TEST(Singleton, InstanceIsSharedAndInitStartsOnce) {
    using S = Service<2>;
    const int constructed = S::constructed, inits = S::inits;
    auto a = S::Instance();
    auto b = S::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(S::constructed, constructed + 1);
    EXPECT_EQ(S::inits, inits + 1);
    // Leaves no instance behind; the constructed + 1 check above needs to start without one.
    S::Release().GetResult();
}

TEST(Singleton, InstanceAfterReleaseIsANewObjectWithItsInitStarted) {
    using S = Service<3>;
    const int cleanups = S::cleanups, inits = S::inits;
    auto old = S::Instance();
    Task<void> release = S::Release();
    ASSERT_TRUE(release.IsCompleted());
    release.GetResult();
    EXPECT_EQ(S::cleanups, cleanups + 1);
    EXPECT_FALSE(S::HasInstance());
    auto fresh = S::Instance();
    // old still owns the first object, so the new one cannot reuse its address and the comparison
    // is meaningful.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->serial, old->serial + 1);
    // One Init belongs to old and one to fresh.
    EXPECT_EQ(S::inits, inits + 2);
    // The cycle repeats without limit.
    S::Release().GetResult();
    EXPECT_EQ(S::Instance()->serial, old->serial + 2);
    S::Release().GetResult();
}

TEST(Singleton, FailedCleanupKeepsTheInstance) {
    using S = Service<4>;
    const int inits = S::inits;
    auto current = S::Instance();
    S::failCleanup = true;
    Task<void> release = S::Release();
    ASSERT_TRUE(release.IsCompleted());
    EXPECT_TRUE(release.IsFaulted());
    // Release itself returned normally above; the failure only surfaces when the result of its
    // task is read.
    EXPECT_THROW(release.GetResult(), std::runtime_error);
    EXPECT_EQ(S::Instance(), current);
    EXPECT_EQ(S::inits, inits + 1) << "the kept instance is not initialised again";
    S::failCleanup = false;
    // A failed release can be tried again: with the flag cleared, Cleanup runs a second time on
    // the kept instance and now lets it go.
    S::Release().GetResult();
    EXPECT_FALSE(S::HasInstance());
}

TEST(Singleton, ReleaseWaitsForAnAsynchronousCleanup) {
    using S = Service<5>;
    auto current = S::Instance();
    // Must be set before Release, because Cleanup starts inside that call and looks at the gate at
    // once.
    S::cleanupGate = std::make_shared<CompletionSource<void>>();
    Task<void> release = S::Release();
    EXPECT_FALSE(release.IsCompleted());
    EXPECT_EQ(S::Instance(), current) << "the instance stays until its cleanup completes";
    S::cleanupGate->SetResult();
    // Nothing waits between these lines, so SetResult has to carry both Cleanup and Release to
    // their end before it returns.
    EXPECT_TRUE(release.IsCompleted());
    release.GetResult();
    EXPECT_FALSE(S::HasInstance());
    S::cleanupGate.reset();
}

TEST(Singleton, InitRunsOnByItselfAndItsFailureIsNotTheCallers) {
    using S = Service<6>;
    // Held in an optional so that recording can be ended at a chosen point, before the remaining
    // checks and the final Release.
    std::optional<orvik::testing_support::UnobservedExceptionRecorder> recorder(std::in_place);
    // The gate and the flag must be in place before Instance, which starts Init. The gate holds
    // Init back, so the caller gets the object first and the failure comes later.
    S::initGate = std::make_shared<CompletionSource<void>>();
    S::failInit = true;
    std::shared_ptr<S> instance;
    EXPECT_NO_THROW(instance = S::Instance());
    ASSERT_NE(instance, nullptr) << "usable before Init has finished";
    // Init is still suspended at its gate, so there is no failure to record yet.
    EXPECT_TRUE(recorder->Take().empty());
    S::initGate->SetResult();  // Init now fails on its own
    const std::vector<std::string> unobserved = recorder->Take();
    recorder.reset();
    EXPECT_EQ(unobserved, std::vector<std::string>{"init failed"});
    // Unlike a successful Cleanup, a failed Init does not remove the instance.
    EXPECT_EQ(S::Instance(), instance);
    // These are static and would otherwise steer the Init of the next Service<6> in this process.
    S::initGate.reset();
    S::failInit = false;
    S::Release().GetResult();
}

TEST(Singleton, BaseInitCompletesAtOnce) {
    auto instance = PlainService::Instance();
    // The qualified name bypasses virtual dispatch, so the base version runs even if PlainService
    // gains an override.
    Task<void> init = instance->Singleton<PlainService>::Init();
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.IsFaulted());
    PlainService::Release().GetResult();
}

// ---- SceneSingleton ------------------------------------------------------------------------------

class SceneService : public SceneSingleton<SceneService> {
public:
    int inits = 0;
    // Static because the component is already destroyed when a test reads it; inits is per object,
    // so two components can be told apart.
    static inline int disposed = 0;

protected:
    void Init() override { ++inits; }
    void Dispose() override { ++disposed; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    // Root objects and the disposed count are shared by the whole process, so leftovers of another
    // test would break the exact counts below.
    void SetUp() override {
        orvik::Runtime::ResetForTests();
        SceneService::disposed = 0;
    }
    void TearDown() override { orvik::Runtime::ResetForTests(); }
};

TEST_F(SceneSingletonTest, WithoutBootTheNewObjectIsAtTheRoot) {
    SceneService* s = SceneService::Instance();
    ASSERT_NE(s, nullptr);
    // The object takes the class name without the enclosing namespaces.
    EXPECT_EQ(s->gameObject().name(), "SceneService");
    EXPECT_EQ(s->gameObject().parent(), nullptr);
    const auto roots = GameObject::RootObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), &s->gameObject()), roots.end());
    EXPECT_EQ(s->inits, 1) << "adding the component woke it";
    EXPECT_EQ(SceneService::Instance(), s);
    EXPECT_EQ(GameObject::RootObjects().size(), 1u) << "a second Instance creates nothing";
}

TEST_F(SceneSingletonTest, NewObjectHangsUnderBoot) {
    // Boot has to exist before the first Instance call, since the parent is set when the new
    // object is made.
    GameObject* boot = GameObject::Create("Boot");
    SceneService* s = SceneService::Instance();
    EXPECT_EQ(s->gameObject().parent(), boot);
    ASSERT_EQ(boot->childCount(), 1);
    EXPECT_EQ(boot->GetChild(0), &s->gameObject());
}

TEST_F(SceneSingletonTest, ExistingComponentIsReturnedAndNothingIsCreated) {
    GameObject* holder = GameObject::Create("Holder");
    SceneService* existing = holder->AddComponent<SceneService>();
    const size_t roots = GameObject::RootObjects().size();
    EXPECT_EQ(SceneService::Instance(), existing);
    EXPECT_EQ(GameObject::RootObjects().size(), roots);
}

TEST_F(SceneSingletonTest, FirstToWakeIsTheInstanceAndEveryComponentInits) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    SceneService* first = a->AddComponent<SceneService>();
    // A second component is neither refused nor destroyed: it runs its own Init, but Instance
    // keeps returning the first.
    SceneService* second = b->AddComponent<SceneService>();
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 1);
    EXPECT_EQ(SceneService::Instance(), first);
}

TEST_F(SceneSingletonTest, AComponentOfAnInactiveObjectWakesWhenActivated) {
    GameObject* sleeping = GameObject::Create("Sleeping");
    // Deactivating comes before AddComponent, because a component added to an active object wakes
    // immediately and its Init would already have run.
    sleeping->SetActive(false);
    SceneService* s = sleeping->AddComponent<SceneService>();
    EXPECT_EQ(s->inits, 0);
    sleeping->SetActive(true);
    EXPECT_EQ(s->inits, 1);
    EXPECT_EQ(SceneService::Instance(), s);
}

TEST_F(SceneSingletonTest, DestroySelfDisposesForgetsAndDestroys) {
    SceneService* s = SceneService::Instance();
    // The weak pointer watches the object without keeping it alive. After DestroySelf, s dangles
    // and must not be used.
    std::weak_ptr<GameObject> object = s->gameObject().weak_from_this();
    s->DestroySelf();
    EXPECT_EQ(SceneService::disposed, 1);
    EXPECT_TRUE(object.expired()) << "outside a frame the object is destroyed at once";
    SceneService* fresh = SceneService::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->inits, 1);
    // The old object is gone and the new one took its place, so the count is one and not two.
    EXPECT_EQ(GameObject::RootObjects().size(), 1u);
}

TEST_F(SceneSingletonTest, DestroyedInstanceCountsAsAbsentAndASurvivorIsFound) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Added first, so this component is the instance; destroying its object forces Instance to
    // notice that and look for another.
    a->AddComponent<SceneService>();
    SceneService* survivor = b->AddComponent<SceneService>();
    GameObject::Destroy(a);  // destroyed some other way than DestroySelf
    // Counted after the destruction, so that the comparison below only shows what Instance does.
    const size_t roots = GameObject::RootObjects().size();
    EXPECT_EQ(SceneService::Instance(), survivor);
    EXPECT_EQ(GameObject::RootObjects().size(), roots);
    EXPECT_EQ(SceneService::disposed, 0) << "only DestroySelf disposes";
}

TEST(SceneSingletonName, ClassNameWithoutNamespace) {
    EXPECT_EQ(orvik::detail::UnqualifiedTypeName(typeid(SceneService)), "SceneService");
    EXPECT_EQ(orvik::detail::UnqualifiedTypeName(typeid(orvik::GameObject)), "GameObject");
    // Template arguments stay in the name while the namespaces in front of it are dropped.
    EXPECT_EQ(orvik::detail::UnqualifiedTypeName(typeid(Service<2>)), "Service<2>");
}

}  // namespace
}  // namespace singleton_test
