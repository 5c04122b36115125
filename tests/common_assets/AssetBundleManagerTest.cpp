// Bundles loaded by path, cached per path and unloaded by path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/assets/AssetBundleManager.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "platform_tasks/TaskTestSupport.h"
#include "support/ScratchFolder.h"

namespace asset_bundle_manager_test {

namespace fs = std::filesystem;

namespace {

// Gives each test its own manager and a scratch folder to write bundles into. The base set-up runs
// before the manager is fetched. The base tear-down destroys the manager, so the pointer is dead
// from then on.
class AssetBundleManagerTest : public orvik::testing::MainThreadTest {
protected:
    void SetUp() override {
        MainThreadTest::SetUp();
        manager = AssetBundleManager::Instance();
    }
    void TearDown() override {
        MainThreadTest::TearDown();  // destroys the scene, and the manager with it
    }

    // A bundle folder with the given index text and files.
    std::string MakeBundle(const std::string& folder, const std::string& index,
                           const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path dir = root_ / folder;
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the index is on disk before
        // a load reads it.
        std::ofstream(dir / "bundle.json") << index;
        for (const auto& [name, content] : files) {
            // A name may contain folders, as scripts/main.lua does, and an ofstream creates none,
            // so the parent is made first.
            fs::create_directories((dir / name).parent_path());
            std::ofstream(dir / name) << content;
        }
        return dir.string();
    }
    // Builds a bundle with one resource, where the name asked for (main.lua) differs from the
    // file's place (scripts/main.lua). The name goes into the JSON unescaped, so it must hold no
    // quotes or backslashes.
    std::string ScriptBundle(const std::string& folder, const std::string& name, const std::string& script) {
        return MakeBundle(folder, R"({"name":")" + name + R"(","resources":{"main.lua":"scripts/main.lua"}})",
                          {{"scripts/main.lua", script}});
    }

    // Runs the routine to its end, frame by frame.
    void RunToEnd(orvik::Task<void> task) {
        // A failed ASSERT leaves only this helper: on a timeout the result is not fetched, but the
        // calling test goes on to its own checks.
        ASSERT_TRUE(orvik::FrameLoop::RunUntil([&] { return task.IsCompleted(); }, 10.0));
        task.GetResult();
    }

    // root_ is initialised from scratch_, and members are initialised in declaration order, so
    // scratch_ has to stay first.
    orvik::testing_support::ScratchFolder scratch_{"bundles"};
    const fs::path& root_ = scratch_.path();
    AssetBundleManager* manager = nullptr;
};

// Counts the answers of one load and keeps the last content. The callback captures this object's
// address, so an Answer must stay in place and outlive the load it was given to.
struct Answer {
    int calls = 0;
    std::shared_ptr<AssetBundleContent> content;
    AssetBundleManager::CompletedCallBack Callback() {
        return [this](std::shared_ptr<AssetBundleContent> c) {
            ++calls;
            content = std::move(c);
        };
    }
};

// Covers a first load with caching on: one answer, in a later frame, with the content filled in
// and an entry stored under the bundle's path.
TEST_F(AssetBundleManagerTest, LoadsTheTextResourceAndCachesIt) {
    const std::string path = ScriptBundle("fx", "effects", "return 42");
    Answer answer;
    orvik::Task<void> load = manager->LoadAssetBundleAsync(path, "main.lua", answer.Callback(), true);
    EXPECT_EQ(answer.calls, 0) << "a load completes in a later frame";
    RunToEnd(load);
    ASSERT_EQ(answer.calls, 1);
    ASSERT_NE(answer.content, nullptr);
    EXPECT_EQ(answer.content->AssetBundleName, std::optional<std::string>("effects"));
    EXPECT_EQ(answer.content->LuaContent, std::optional<std::string>("return 42"));
    EXPECT_EQ(answer.content->LuaFileName, "main.lua");
    EXPECT_EQ(answer.content->Path, std::optional<std::string>(path));
    ASSERT_NE(answer.content->Bundle, nullptr);
    EXPECT_EQ(manager->cache().count(path), 1u);
}

TEST_F(AssetBundleManagerTest, SecondLoadAnswersFromTheCacheAtOnceWithoutTheFile) {
    const std::string path = ScriptBundle("fx", "effects", "v1");
    Answer first;
    RunToEnd(manager->LoadAssetBundleAsync(path, "main.lua", first.Callback(), true));
    fs::remove_all(path);  // the cache must not need the file any more
    Answer second;
    orvik::Task<void> again = manager->LoadAssetBundleAsync(path, "main.lua", second.Callback(), true);
    // On a cache hit the callback runs inside the call itself, before the task is returned, so a
    // caller must be ready for the answer before it holds the task.
    EXPECT_EQ(second.calls, 1) << "answered in the first step";
    // Compares pointers: both callers share one object, not two equal copies, so disposing it
    // affects both.
    EXPECT_EQ(second.content, first.content);
    EXPECT_FALSE(again.IsCompleted()) << "the routine still waits one frame";
    // Runs the last frame while the Answer that the callback points to is still alive.
    RunToEnd(again);
}

// With the last argument false the content is still delivered, but no entry is stored, so a later
// load of the path finds nothing in the cache.
TEST_F(AssetBundleManagerTest, WithoutCacheNothingIsKept) {
    const std::string path = ScriptBundle("fx", "effects", "x");
    Answer answer;
    RunToEnd(manager->LoadAssetBundleAsync(path, "main.lua", answer.Callback(), false));
    ASSERT_NE(answer.content, nullptr);
    EXPECT_TRUE(manager->cache().empty());
}

// Each index breaks one rule: unparsable text, no name, a name that is no string, no resources, a
// file that is no string, a path leading out of the folder, an absolute path, a file that does not
// exist, and a root that is no object. Each gives one null answer instead of an exception.
TEST_F(AssetBundleManagerTest, InvalidBundlesAnswerNull) {
    const std::vector<std::pair<std::string, std::string>> indexes = {
        {"notjson", "{name:"},
        {"noname", R"({"resources":{}})"},
        {"badname", R"({"name":3,"resources":{}})"},
        {"nores", R"({"name":"n"})"},
        {"badfile", R"({"name":"n","resources":{"main.lua":7}})"},
        {"escape", R"({"name":"n","resources":{"main.lua":"../outside.lua"}})"},
        {"absolute", R"({"name":"n","resources":{"main.lua":"/etc/hostname"}})"},
        {"missing", R"({"name":"n","resources":{"main.lua":"nothere.lua"}})"},
        {"array", R"([1,2,3])"}};
    // The file that the "escape" index points to does exist (root/escape/../outside.lua), so its
    // null answer cannot come from a missing file.
    std::ofstream(root_ / "outside.lua") << "secret";
    for (const auto& [folder, index] : indexes) {
        const std::string path = MakeBundle(folder, index, {});
        Answer answer;
        // Caching is asked for here, which gives the closing check its meaning: a failed load must
        // leave no entry behind.
        RunToEnd(manager->LoadAssetBundleAsync(path, "main.lua", answer.Callback(), true));
        EXPECT_EQ(answer.calls, 1) << folder;
        EXPECT_EQ(answer.content, nullptr) << folder;
    }
    Answer nothing;
    RunToEnd(manager->LoadAssetBundleAsync((root_ / "no-such-folder").string(), "main.lua", nothing.Callback(), true));
    EXPECT_EQ(nothing.calls, 1);
    EXPECT_EQ(nothing.content, nullptr);
    EXPECT_TRUE(manager->cache().empty());
}

// The bundle itself is valid and only the requested resource name is unknown, so this failure
// comes later than the ones for a bad index. It must still leave no cache entry.
TEST_F(AssetBundleManagerTest, MissingTextResourceUnloadsAndAnswersNull) {
    const std::string path = ScriptBundle("fx", "effects", "x");
    Answer answer;
    RunToEnd(manager->LoadAssetBundleAsync(path, "other.lua", answer.Callback(), true));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.content, nullptr);
    EXPECT_TRUE(manager->cache().empty());
}

// The callback throws only when it gets content, so the second call, with null, returns normally.
// A consumer must therefore expect a null answer after its own failure.
TEST_F(AssetBundleManagerTest, AFailingCallbackIsAnsweredAgainWithNullAndTheEntryIsDropped) {
    const std::string path = ScriptBundle("fx", "effects", "x");
    std::vector<std::shared_ptr<AssetBundleContent>> seen;
    auto callback = [&](std::shared_ptr<AssetBundleContent> c) {
        seen.push_back(c);
        if (c) throw std::runtime_error("consumer failed");
    };
    RunToEnd(manager->LoadAssetBundleAsync(path, "main.lua", callback, true));
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[1], nullptr);
    EXPECT_TRUE(manager->cache().empty());
    // Disposal clears the fields of the shared object in place, so everyone still holding the
    // pointer sees an empty content, not a stale one.
    EXPECT_EQ(seen[0]->Bundle, nullptr) << "the cached content was disposed";
    EXPECT_EQ(seen[0]->Path, std::nullopt);
}

// The match runs from key to argument: an entry is selected when its key occurs inside the given
// path. A file path below a bundle therefore unloads that bundle, and the return value tells
// whether anything was selected.
TEST_F(AssetBundleManagerTest, UnloadWithPathSelectsKeysInsideThePath) {
    const std::string a = ScriptBundle("a", "A", "a");
    const std::string b = ScriptBundle("b", "B", "b");
    Answer ra, rb;
    RunToEnd(manager->LoadAssetBundleAsync(a, "main.lua", ra.Callback(), true));
    RunToEnd(manager->LoadAssetBundleAsync(b, "main.lua", rb.Callback(), true));
    ASSERT_EQ(manager->cache().size(), 2u);
    // Keeps its own reference, because unloading resets the content's Bundle and the loaded state
    // could not be checked through it.
    const std::shared_ptr<AssetBundle> bundleA = ra.content->Bundle;

    EXPECT_FALSE(manager->UnloadAssetBundleWithPath((root_ / "elsewhere").string()));
    EXPECT_EQ(manager->cache().size(), 2u);

    EXPECT_TRUE(manager->UnloadAssetBundleWithPath(a + "/scripts/main.lua"));  // the key occurs inside it
    EXPECT_EQ(manager->cache().count(a), 0u);
    EXPECT_EQ(manager->cache().count(b), 1u);
    EXPECT_FALSE(bundleA->IsLoaded());
    EXPECT_EQ(ra.content->LuaContent, std::nullopt);

    // An empty path selects every entry, here the remaining b. The same call on an empty cache
    // returns false.
    EXPECT_TRUE(manager->UnloadAssetBundleWithPath(""));
    EXPECT_TRUE(manager->cache().empty());
    EXPECT_FALSE(manager->UnloadAssetBundleWithPath("")) << "nothing left to select";
}

TEST_F(AssetBundleManagerTest, DestroyCachedContentAndAll) {
    const std::string a = ScriptBundle("a", "A", "a");
    const std::string b = ScriptBundle("b", "B", "b");
    Answer ra, rb;
    RunToEnd(manager->LoadAssetBundleAsync(a, "main.lua", ra.Callback(), true));
    RunToEnd(manager->LoadAssetBundleAsync(b, "main.lua", rb.Callback(), true));
    // Null is accepted and changes nothing: of the two entries, only a is removed by the next
    // call.
    manager->DestoryCachedBundleContent(nullptr);
    manager->DestoryCachedBundleContent(ra.content);
    EXPECT_EQ(manager->cache().size(), 1u);
    // The entry is found through the content's Path, which disposal has reset, so a second call
    // must not remove b's entry by mistake.
    manager->DestoryCachedBundleContent(ra.content);  // already disposed: its path is gone
    EXPECT_EQ(manager->cache().size(), 1u);
    manager->DestoryAllCachedBundleContent();
    EXPECT_TRUE(manager->cache().empty());
    EXPECT_EQ(rb.content->Bundle, nullptr);
    EXPECT_EQ(AssetBundleManager::ConvertToValidPath("/x/y"), "/x/y");
}

TEST_F(AssetBundleManagerTest, DestroyingTheManagerDisposesEverything) {
    const std::string a = ScriptBundle("a", "A", "a");
    Answer ra;
    RunToEnd(manager->LoadAssetBundleAsync(a, "main.lua", ra.Callback(), true));
    // Held separately, since the content drops its Bundle when the manager goes.
    const std::shared_ptr<AssetBundle> bundle = ra.content->Bundle;
    manager->DestroySelf();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(ra.content->Path, std::nullopt);
}

// The manager goes away after the load has started but before its answer. The task must still
// finish and answer once, with null, so that no caller waits for ever.
TEST_F(AssetBundleManagerTest, ManagerDestroyedDuringALoadAnswersNull) {
    const std::string a = ScriptBundle("a", "A", "a");
    Answer answer;
    orvik::Task<void> load = manager->LoadAssetBundleAsync(a, "main.lua", answer.Callback(), true);
    manager->DestroySelf();
    RunToEnd(load);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.content, nullptr);
}

// The index lists b before a, yet the names come back sorted. The text file begins with the
// three-byte UTF-8 byte order mark, which the text loader drops, leaving "text".
TEST_F(AssetBundleManagerTest, BundleResourcesByName) {
    const std::string path = MakeBundle("multi", R"({"name":"m","resources":{"b":"x/b.txt","a":"a.bin"}})",
                                        {{"x/b.txt", "\xEF\xBB\xBFtext"}, {"a.bin", "bin"}});
    const auto bundle = AssetBundle::LoadFromFile(path);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(bundle->LoadTextAsset("b"), "text");
    EXPECT_EQ(bundle->LoadBytesAsset("a").size(), 3u);
    EXPECT_THROW(bundle->LoadTextAsset("c"), std::out_of_range);
    // After unloading, even the known name "a" throws, and no longer as an unknown name does.
    bundle->Unload(true);
    EXPECT_THROW(bundle->LoadTextAsset("a"), std::logic_error);
}

}  // namespace
}  // namespace asset_bundle_manager_test
