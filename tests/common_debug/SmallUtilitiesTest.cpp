// Chunking, per-item tasks, digests, path forms, keywords, destruction and clones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/debug/CommonUtilities.h"
#include "common/debug/SmallUtilities.h"
#include "platform/gpu/Shader.h"
#include "platform/runtime/GameObject.h"
#include "platform/tasks/CompletionSource.h"
#include "platform_tasks/TaskTestSupport.h"

namespace small_utilities_test {
namespace {

// Splits the numbers 0 to items - 1 and returns the chunk sizes. Since each value equals its
// position, one running counter proves order and completeness: 10 items in 3 lists give 0-3, 4-7
// and 8-9, and next ends at 10.
std::vector<std::size_t> ChunkLengths(std::size_t items, int lists) {
    std::vector<int> source(items);
    for (std::size_t i = 0; i < items; ++i) source[i] = static_cast<int>(i);
    const auto chunks = ListExtension::SplitList(source, lists);
    std::vector<std::size_t> lengths;
    int next = 0;
    for (const auto& chunk : chunks) {
        lengths.push_back(chunk.size());
        for (int v : chunk) EXPECT_EQ(v, next++) << "chunks keep the source order";
    }
    EXPECT_EQ(next, static_cast<int>(items)) << "every item lands in one chunk";
    return lengths;
}

TEST(ListExtension, SplitListTable) {
    struct Case {
        std::size_t items;
        int lists;
        std::vector<std::size_t> lengths;
    };
    // The chunk size is items / lists rounded up, and the last chunk takes the rest. The list
    // count is therefore an upper limit: 9 items in 4 lists have size 3 and fill only three
    // chunks. No items give no chunks, even with a list count of 0.
    const std::vector<Case> cases = {{10, 3, {4, 4, 2}}, {9, 4, {3, 3, 3}}, {0, 3, {}},  {3, 5, {1, 1, 1}},
                                     {7, 1, {7}},        {6, 3, {2, 2, 2}}, {1, 1, {1}}, {0, 0, {}}};
    for (const auto& c : cases) EXPECT_EQ(ChunkLengths(c.items, c.lists), c.lengths) << c.items << " in " << c.lists;
}

TEST(ListExtension, SplitListRejectsNoListsForItems) {
    // A list count of zero or less is refused as soon as there are items to place; the table above
    // accepts 0 lists for 0 items.
    EXPECT_THROW(ListExtension::SplitList(std::vector<int>{1}, 0), std::invalid_argument);
    EXPECT_THROW(ListExtension::SplitList(std::vector<int>{1, 2}, -2), std::invalid_argument);
}

using ListExtensionTasks = orvik::testing::MainThreadTest;

TEST_F(ListExtensionTasks, ToTasksStartsEveryTaskInOrderWithoutAwaiting) {
    std::vector<int> started;
    orvik::CompletionSource<int> gate;
    // The coroutine reads started and gate through this closure and item through a reference, so
    // the closure, the captured locals and the items must all outlive the tasks.
    const auto op = [&](const int& item) -> orvik::Task<int> {
        // Recorded before the first co_await, so the list shows which calls were made while the
        // gate is still closed.
        started.push_back(item);
        const int add = co_await gate.GetTask();
        co_return item + add;
    };
    const std::vector<int> items = {3, 1, 2};  // outlives the tasks, which hold references to its items
    std::vector<orvik::Task<int>> tasks = ListExtension::ToTasks(items, op);
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(started, (std::vector<int>{3, 1, 2}));
    for (const auto& t : tasks) EXPECT_FALSE(t.IsCompleted());
    // One result releases all waiting tasks, and each adds it to its own item: 3 + 10 = 13 and 2 +
    // 10 = 12.
    gate.SetResult(10);
    EXPECT_EQ(tasks[0].GetResult(), 13);
    EXPECT_EQ(tasks[2].GetResult(), 12);

    int calls = 0;
    const auto counting = [&](const int&) -> orvik::Task<int> {
        ++calls;
        co_return 0;
    };
    // With no items the operation is not called at all.
    EXPECT_TRUE(ListExtension::ToTasks(std::vector<int>{}, counting).empty());
    EXPECT_EQ(calls, 0);
}

TEST(Cryptogram, Md5OfKnownTexts) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"}};
    // The digest is expected as 32 lower-case hex digits.
    for (const auto& [text, digest] : cases) EXPECT_EQ(Cryptogram::MD5(text), digest) << text;
    // 55 and 56 bytes straddle the padding boundary of a block.
    EXPECT_EQ(Cryptogram::MD5(std::string(55, 'x')).size(), 32u);
    // Padding adds one marker byte and an 8-byte length: 55 + 9 = 64 fills one block exactly,
    // while 56 + 9 = 65 needs a second.
    EXPECT_NE(Cryptogram::MD5(std::string(55, 'x')), Cryptogram::MD5(std::string(56, 'x')));
    // Absent text is an error, unlike empty text, which has a digest of its own.
    EXPECT_THROW(Cryptogram::MD5(std::nullopt), std::invalid_argument);
}

TEST(PathExtension, Forms) {
    // The scheme is put in front of the absolute path, whose own slash makes the third one.
    EXPECT_EQ(PathExtension::AdaptWebRequest("/a/b.mp4"), "file:///a/b.mp4");
    EXPECT_EQ(PathExtension::AdaptFileIO("/a/b.mp4"), "/a/b.mp4");
}

TEST(MaterialExtension, SetKeywordEnableSwitchesTheKeyword) {
    auto material = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find("Test/TwoPassKeyword"));
    MaterialExtension::SetKeywordEnable(material, "_INVERT_ON", true);
    EXPECT_TRUE(material->IsKeywordEnabled("_INVERT_ON"));
    // The helper takes a reference as well as a shared_ptr; only the pointer form can be null, and
    // then it throws.
    MaterialExtension::SetKeywordEnable(*material, "_INVERT_ON", false);
    EXPECT_FALSE(material->IsKeywordEnabled("_INVERT_ON"));
    EXPECT_THROW(MaterialExtension::SetKeywordEnable(std::shared_ptr<orvik::gpu::Material>(), "_X", true),
                 std::invalid_argument);
}

using EngineObjects = orvik::testing::MainThreadTest;

TEST_F(EngineObjects, DestroyAndDestroyImmediate) {
    orvik::GameObject* a = orvik::GameObject::Create("a");
    // The weak pointer is taken while the object is alive, as the raw pointer must not be used
    // once the object is destroyed.
    std::weak_ptr<orvik::GameObject> weakA = a->weak_from_this();
    EngineObjectExtension::DestroyImmediate(a);
    EXPECT_TRUE(weakA.expired());
    orvik::GameObject* b = orvik::GameObject::Create("b");
    std::weak_ptr<orvik::GameObject> weakB = b->weak_from_this();
    EngineObjectExtension::Destory(b);  // outside a frame: at once
    // Either outcome counts as destroyed: the memory is gone, or someone still holds the object
    // but it is marked. The expired test comes first so that lock() is not dereferenced when null.
    EXPECT_TRUE(weakB.expired() || weakB.lock()->IsDestroyed());
    EXPECT_NO_THROW(EngineObjectExtension::DestroyImmediate(nullptr));
}

TEST(SenceCommom, DesktopBuildsUseOffsetModeZero) { EXPECT_EQ(SenceCommom::GLOffsetMode(), 0); }

// Clone multiplies by ten, so a result made by plain copying can be told from one made by calling
// Clone.
struct Item {
    int v;
    Item Clone() const { return Item{v * 10}; }
};

TEST(CommonUtilities, ClonesListsArraysAndDictionaries) {
    const std::vector<Item> list = {{1}, {2}};
    const auto l = CommonUtilities::CloneList(list);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].v, 20);
    const Item array[] = {{3}, {4}, {5}};
    const auto a = CommonUtilities::CloneArray(std::span<const Item>(array));
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a[2].v, 50);
    // The second entry has an empty list; its key must survive cloning with an empty list under
    // it.
    const std::unordered_map<std::int32_t, std::vector<Item>> dic = {{7, {{1}}}, {-1, {}}};
    const auto d = CommonUtilities::CloneDic(dic);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at(7)[0].v, 10);
    EXPECT_TRUE(d.at(-1).empty());
}

TEST(CommonUtilities, NullItemsFailWithTheirIndex) {
    struct Ref {
        std::shared_ptr<Ref> Clone() const { return std::make_shared<Ref>(); }
    };
    // The null comes second, so the reported index has to be 1, counted from zero, and cannot be a
    // constant 0.
    const std::vector<std::shared_ptr<Ref>> refs = {std::make_shared<Ref>(), nullptr};
    try {
        CommonUtilities::CloneList(refs);
        FAIL() << "a null item must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("item 1"), std::string::npos) << e.what();
    }
}

TEST(JsonIgnore, MarksWrappedMembers) {
    struct Record {
        int written = 1;
        JsonIgnored<int> runtimeOnly = 5;
    };
    Record r;
    EXPECT_TRUE(IsJsonIgnored<decltype(r.runtimeOnly)>);
    EXPECT_FALSE(IsJsonIgnored<decltype(r.written)>);
    // The wrapper converts implicitly to a reference to its value, so code that reads the member
    // needs no change.
    const int& value = r.runtimeOnly;
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace small_utilities_test
