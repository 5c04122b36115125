// The resolver: tree index, working root, every edit with its re-index and frame-cache flush.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ZRLogger.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityMessageHandlers.h"
#include "project/entity/ZREntityResolver.h"

namespace entity_resolver_test {
namespace {

// A frame policy that makes empty, valid frames and counts them, so flushes can be observed.
class CountingFramePolicy : public ZRFrameCachePolicyBase {
public:
    int loads = 0;
    std::vector<std::weak_ptr<ZRPreloadedFrameRenderData>> made;
    // The coroutine finishes without waiting on anything, so a test can call GetResult straight
    // away. The key and the flag are ignored, so each call produces a new frame.
    orvik::Task<ZRPreloadedFrameRenderDataPtr> Load(const PreloadFrameRenderDataIdentifier&, bool) override {
        ++loads;
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(10);
        // Stored as a weak pointer so that this record does not prolong the life of a frame the
        // cache has dropped.
        made.push_back(frame);
        co_return frame;
    }
};

// Collects the engine's error logs.
class ErrorLog {
public:
    // The handler captures this, so the object has to stay at its address while registered. Errors
    // logged before construction are not collected, which is why tests create it just ahead of the
    // step they watch.
    ErrorLog() : id_(ZRLogger::OnErrorAction.Add([this](const std::string& t) { texts.push_back(t); })) {}
    // Removing the handler is required: the logger outlives this object and would otherwise push
    // into a destroyed vector.
    ~ErrorLog() { ZRLogger::OnErrorAction.Remove(id_); }
    // Matches a part of any collected text, so callers need not spell out the whole message.
    bool Contains(const std::string& part) const {
        for (const auto& t : texts) {
            if (t.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> texts;

private:
    // Declared after texts, so the vector is already built when the handler is registered in the
    // initializer of this member.
    ZRLogger::ErrorAction::HandlerId id_;
};

// root(0) -> [ photo(start 1), group(Root, start 2) -> [ inner(start 0.5) -> [fx effect] ], text bound to photo ]
const char* kProject = R"({"guid":"root","type":0,"enable":true,"duration":10,"childEntities":[
  {"guid":"photo","type":1,"enable":true,"start":1,"duration":4},
  {"guid":"group","type":0,"enable":true,"start":2,"duration":6,"childEntities":[
     {"guid":"inner","type":1,"enable":true,"start":0.5,"duration":2,
      "childEffects":[{"guid":"fx","type":103,"enable":true}]}]},
  {"guid":"text","type":6,"enable":true,"start":3,"duration":1,"bind":"photo"}]})";

class ResolverTest : public ::testing::Test {
protected:
    // The host is installed before the resolver is built. The resolver indexes the tree in its
    // constructor, so a test can look nodes up at once.
    void SetUp() override {
        host_ = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host_);
        policy_ = std::make_shared<CountingFramePolicy>();
        root_ = OrvikEntity::FromJsonText(kProject);
        resolver_ = std::make_shared<ZREntityResolver>(root_, policy_);
    }
    void TearDown() override {
        // Cleanup runs while the host is still installed, and GetResult waits for it to finish;
        // only then is the environment reset.
        resolver_->Cleanup().GetResult();
        orvik::host::HostEnvironment::Reset();
    }
    // Yields null for a guid that is not in the index, which the tests use to show that a node is
    // gone.
    OrvikEntityPtr Node(const std::string& guid) const { return resolver_->GetEntity(guid).GetResult(); }
    // Puts a frame in the preloader's cache under a key made from the current root_. The caller
    // holds the returned pointer, so it can still inspect the frame after a flush and see through
    // HasCollections whether its contents were released.
    ZRPreloadedFrameRenderDataPtr CacheOneFrame() {
        PreloadFrameRenderDataIdentifier id(0.0, 30.0, {64, 64}, {64, 64}, root_, nullptr);
        return resolver_->layerPreloader()->Load(id, true).GetResult();
    }
    static OrvikEntityPtr Copy(const std::string& json) { return OrvikEntity::FromJsonText(json); }

    std::shared_ptr<orvik::host::RecordingHost> host_;
    std::shared_ptr<CountingFramePolicy> policy_;
    OrvikEntityPtr root_;
    std::shared_ptr<ZREntityResolver> resolver_;
};

}  // namespace

TEST_F(ResolverTest, IndexesTheTreeWithLinksAndTimelineStarts) {
    const auto& table = resolver_->entityLookupTable();
    // The effect fx is indexed beside the five layer nodes, so guids of effects and layers share
    // one table.
    EXPECT_EQ(table.size(), 6u);
    EXPECT_EQ(Node("inner")->physicalParent.lock(), Node("group"));
    EXPECT_EQ(Node("fx")->effectParent.lock(), Node("inner"));
    // An effect hangs on its owner through effectParent alone. Code that walks physicalParent
    // upward from an effect finds no parent.
    EXPECT_TRUE(Node("fx")->physicalParent.expired());
    EXPECT_EQ(Node("text")->bindParent.lock(), Node("photo"));
    // Timeline starts add up along the tree: group starts at 2 and inner at 0.5 within it, giving
    // 2.5.
    EXPECT_DOUBLE_EQ(Node("inner")->timeLineStart, 2.5);
    // The text node is bound to photo, which starts at 1, and still keeps 3.0, because a bind does
    // not shift time.
    EXPECT_DOUBLE_EQ(Node("text")->timeLineStart, 3.0);
    EXPECT_TRUE(root_->entityForWork);
    // Children are visited last first: the index order follows the walk.
    std::vector<std::string> order;
    for (const auto& n : table.Snapshot()) order.push_back(n->guid);
    // The walk goes depth first: group's own subtree, inner and then fx, is finished before photo
    // is reached.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "text", "group", "inner", "fx", "photo"}));
}

TEST_F(ResolverTest, WorkingRootSwitch) {
    EXPECT_FALSE(resolver_->UpdateRootEntityForWork("photo").GetResult());  // not a Root node
    EXPECT_FALSE(resolver_->UpdateRootEntityForWork("nope").GetResult());
    EXPECT_EQ(resolver_->CurrentWorkingEntity(), root_);
    // A refused switch must not cost the cached frames.
    EXPECT_EQ(resolver_->FlushCount(), 0u);

    auto frame = CacheOneFrame();
    ASSERT_TRUE(resolver_->UpdateRootEntityForWork("group").GetResult());
    EXPECT_EQ(resolver_->CurrentWorkingEntity(), Node("group"));
    EXPECT_TRUE(Node("group")->entityForWork);
    EXPECT_FALSE(root_->entityForWork);
    // Inside the group the timeline counts from the group; outside from the loaded root.
    EXPECT_DOUBLE_EQ(Node("group")->timeLineStart, 0.0);
    // The group's own start of 2 no longer counts, so inner lands at 0 + 0.5, whereas it was at
    // 2.5 under the loaded root.
    EXPECT_DOUBLE_EQ(Node("inner")->timeLineStart, 0.5);
    EXPECT_DOUBLE_EQ(Node("photo")->timeLineStart, 1.0);
    EXPECT_EQ(resolver_->FlushCount(), 1u);
    // The test still owns the frame, so the flush is seen as the frame losing its contents, not as
    // the pointer going away.
    EXPECT_FALSE(frame->HasCollections());
    EXPECT_EQ(resolver_->layerPreloader()->LoadedCount(), 0u);
}

TEST_F(ResolverTest, UpdateAppliesEachFlagWithItsReindexAndOneFlush) {
    using U = OrvikEntityUpdateType;
    struct Case {
        U flags;
        int reindexes;
    };
    // Each structural or timing flag runs its own re-index, so Time together with Bind counts two.
    // A parameter change touches neither links nor times and needs none.
    const Case cases[] = {{U::Time, 1}, {U::Enable, 1}, {U::Parameter, 0}, {U::Bind, 1}, {U::Enable3D, 1},
                          {U::Time | U::Bind, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        // The copy differs from the loaded photo in every field that a flag covers, so a field
        // copied without its flag shows up in the checks below.
        auto copy = Copy(R"({"guid":"photo","type":1,"enable":false,"enable3D":true,"bind":"group","start":7,
                             "duration":9,"parameters":[{"name":"Opacity","valueType":0,"value":"0.5"}]})");
        // A fresh project per case, so each flag is seen alone.
        resolver_->Cleanup().GetResult();
        root_ = OrvikEntity::FromJsonText(kProject);
        resolver_ = std::make_shared<ZREntityResolver>(root_, policy_);
        auto frame = CacheOneFrame();
        // Taken as a baseline because building the resolver indexes the tree too. The flush count
        // needs no baseline, since this resolver is new in each round.
        const auto reindexBefore = resolver_->ReIndexCount();

        resolver_->UpdateEntity(copy, c.flags, false).GetResult();
        auto photo = Node("photo");
        EXPECT_EQ(resolver_->ReIndexCount() - reindexBefore, static_cast<std::uint64_t>(c.reindexes));
        // One flush per updated node, even when two flags are combined.
        EXPECT_EQ(resolver_->FlushCount(), 1u);
        EXPECT_FALSE(frame->HasCollections());
        // Each of these checks compares the observed change with the flag, so it demands the
        // change when the flag is set and its absence when it is not.
        EXPECT_EQ(photo->start == 7 && photo->duration == 9, HasFlag(c.flags, U::Time));
        EXPECT_EQ(!photo->enable, HasFlag(c.flags, U::Enable));
        EXPECT_EQ(photo->parameters == copy->parameters, HasFlag(c.flags, U::Parameter));
        EXPECT_EQ(photo->bindParent.lock() == Node("group"), HasFlag(c.flags, U::Bind));
        EXPECT_EQ(photo->enable3D, HasFlag(c.flags, U::Enable3D));
        // Moving photo from 1 to 7 leaves the node bound to it in place.
        if (HasFlag(c.flags, U::Time)) { EXPECT_DOUBLE_EQ(Node("text")->timeLineStart, 3.0); }
    }
}

TEST_F(ResolverTest, UpdateOfAMissingNodeStillUpdatesTheKnownChildren) {
    ErrorLog errors;
    auto copy = Copy(R"({"guid":"ghost","type":0,"childEntities":[{"guid":"photo","type":1,"start":4,"duration":1}],
                         "childEffects":[{"guid":"fx","type":103,"start":0.25}]})");
    // The last argument turns on recursion into the copy's children and effects. The unknown ghost
    // is logged and the walk goes on, so photo and fx, which live in quite different places in the
    // loaded tree, are still found by guid.
    resolver_->UpdateEntity(copy, OrvikEntityUpdateType::Time, true).GetResult();
    EXPECT_TRUE(errors.Contains("尝试更新不存在的Entity:ghost"));
    EXPECT_DOUBLE_EQ(Node("photo")->start, 4.0);
    EXPECT_DOUBLE_EQ(Node("fx")->start, 0.25);
    EXPECT_EQ(resolver_->FlushCount(), 2u);  // one per node found
    // Without recursion the children of the host's copy are left alone.
    resolver_->UpdateEntity(Copy(R"({"guid":"ghost","type":0,"childEntities":[{"guid":"photo","type":1,"start":8}]})"),
                            OrvikEntityUpdateType::Time, false)
        .GetResult();
    // Still the 4.0 from the first call: the 8 in the copy was not applied.
    EXPECT_DOUBLE_EQ(Node("photo")->start, 4.0);
}

TEST_F(ResolverTest, BindUpdateThatWouldLoopIsRefusedAndChangesNothing) {
    const std::string before = root_->ToJsonText();
    // group binding to its own child, and photo binding to text (which is bound to photo).
    for (const char* json : {R"({"guid":"group","type":0,"bind":"inner"})", R"({"guid":"photo","type":1,"bind":"text"})",
                             R"({"guid":"photo","type":1,"bind":"photo"})"}) {
        // The error is carried by the task and surfaces from GetResult, so that call has to be
        // inside the macro. The group case loops through mixed links: group binds to inner, whose
        // tree parent is group.
        EXPECT_THROW(resolver_->UpdateEntity(Copy(json), OrvikEntityUpdateType::Bind, true).GetResult(),
                     std::invalid_argument)
            << json;
    }
    EXPECT_EQ(root_->ToJsonText(), before);
    EXPECT_EQ(resolver_->FlushCount(), 0u);
    // A sound bind goes through.
    resolver_->UpdateEntity(Copy(R"({"guid":"photo","type":1,"bind":"inner"})"), OrvikEntityUpdateType::Bind, true)
        .GetResult();
    // From inner the way up leads to group and root and does not return to photo, so no loop
    // arises.
    EXPECT_EQ(Node("photo")->bindParent.lock(), Node("inner"));
}

TEST_F(ResolverTest, InsertChildEntityAndChildEffect) {
    auto frame = CacheOneFrame();
    // The group has one child here, so index 1 is the count itself and appends.
    resolver_->InsertEntity("group", Copy(R"({"guid":"new","type":7,"start":1})"), 1, false).GetResult();
    auto group = Node("group");
    ASSERT_EQ(group->childEntities->size(), 2u);
    EXPECT_EQ((*group->childEntities)[1]->guid, "new");
    EXPECT_EQ(Node("new")->physicalParent.lock(), group);
    // The new node starts at 1 inside a group that starts at 2, which gives 3.0 and shows that the
    // insert re-indexed the tree.
    EXPECT_DOUBLE_EQ(Node("new")->timeLineStart, 3.0);
    EXPECT_FALSE(frame->HasCollections());
    EXPECT_EQ(resolver_->FlushCount(), 1u);

    // A child effect on a node that had no effect list gets a new list.
    resolver_->InsertEntity("photo", Copy(R"({"guid":"blur","type":103})"), 0, true).GetResult();
    ASSERT_TRUE(Node("photo")->childEffects.has_value());
    EXPECT_EQ(Node("blur")->effectParent.lock(), Node("photo"));
    EXPECT_EQ(resolver_->FlushCount(), 2u);

    // Refusals change nothing and flush nothing: a bad index and an unknown parent fail the
    // insert, a duplicate guid is logged as an error.
    struct Refused {
        const char* parent;
        std::int32_t index;
        bool effect;
        // The valid range is 0 to the current count, both included. The group now holds inner and
        // new, hence 0..2, and text has no effect list, hence 0..0. The largest 32-bit index
        // guards against arithmetic that would overflow in the range check.
        const char* says;
    } refused[] = {{"group", 3, false, "insertIndex 3 for \"late\" is outside 0..2 (the child entities of \"group\")"},
                   {"group", -1, false, "insertIndex -1 for \"late\" is outside 0..2"},
                   {"group", 2147483647, false, "insertIndex 2147483647 for \"late\" is outside 0..2"},
                   {"text", 1, true, "is outside 0..0 (the child effects of \"text\")"},
                   {"missing", 0, false, "there is no entity \"missing\" to insert \"late\" under"}};
    for (const auto& r : refused) {
        try {
            resolver_->InsertEntity(r.parent, Copy(R"({"guid":"late","type":7})"), r.index, r.effect).GetResult();
            // Reached only when the insert did not throw.
            ADD_FAILURE() << "accepted " << r.parent << " " << r.index;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(Node("text")->childEffects.has_value()) << "a refused insert makes no list";
    ErrorLog errors;
    resolver_->InsertEntity("group", Copy(R"({"guid":"photo","type":7})"), 0, false).GetResult();
    // The guid late is free, but its child effect reuses fx. The whole inserted subtree is
    // checked, so one taken guid inside it refuses all of it and late does not enter the index.
    resolver_->InsertEntity("group", Copy(R"({"guid":"late","type":7,"childEffects":[{"guid":"fx","type":103}]})"), 0,
                            false)
        .GetResult();
    EXPECT_TRUE(errors.Contains("失败，重复的guid:photo"));
    EXPECT_TRUE(errors.Contains("失败，重复的guid:fx"));
    EXPECT_FALSE(Node("late"));
    EXPECT_EQ(group->childEntities->size(), 2u);
    // Still the two flushes of the accepted inserts: neither the thrown nor the logged refusals
    // added one.
    EXPECT_EQ(resolver_->FlushCount(), 2u);

    // An index equal to the count appends; an insert that would bring a bind loop is refused.
    resolver_->InsertEntity("group", Copy(R"({"guid":"end","type":7})"), 2, false).GetResult();
    EXPECT_EQ(group->childEntities->back()->guid, "end");
    // A bind to a guid that is not in the tree is kept (with no bind parent); inserting that guid
    // below the bound node would close a loop and is refused.
    resolver_->UpdateEntity(Copy(R"({"guid":"text","type":6,"bind":"later"})"), OrvikEntityUpdateType::Bind, false)
        .GetResult();
    EXPECT_TRUE(Node("text")->bindParent.expired());
    const auto flushes = resolver_->FlushCount();
    // The loop would run from later to its tree parent text, and from text through its kept bind
    // back to later.
    EXPECT_THROW(resolver_->InsertEntity("text", Copy(R"({"guid":"later","type":7})"), 0, false).GetResult(),
                 std::invalid_argument);
    EXPECT_FALSE(Node("later"));
    // Unlike the index refusals above, this one leaves the node with a list, and it has to be
    // empty again.
    EXPECT_TRUE(Node("text")->childEntities->empty());
    EXPECT_EQ(resolver_->FlushCount(), flushes);
}

TEST_F(ResolverTest, DeleteRemovesSubtreesAndLogsMissingGuids) {
    ErrorLog errors;
    auto frame = CacheOneFrame();
    resolver_->DeleteEntity({"nothing"}).GetResult();
    EXPECT_TRUE(errors.Contains("尝试删除不存在的Entity:nothing"));
    EXPECT_EQ(resolver_->FlushCount(), 0u);
    // A delete that finds none of its guids leaves the cache alone.
    EXPECT_TRUE(frame->HasCollections());

    // An unknown guid in the list is logged and does not stop the others from being deleted.
    resolver_->DeleteEntity({"group", "absent"}).GetResult();
    EXPECT_TRUE(errors.Contains("尝试删除不存在的Entity:absent"));
    for (const char* gone : {"group", "inner", "fx"}) EXPECT_FALSE(Node(gone)) << gone;
    EXPECT_EQ(root_->childEntities->size(), 2u);
    // Three of the six entries go with the group: itself, inner and the effect fx. Left are root,
    // photo and text.
    EXPECT_EQ(resolver_->entityLookupTable().size(), 3u);
    EXPECT_EQ(resolver_->FlushCount(), 1u);
    EXPECT_FALSE(frame->HasCollections());

    // Deleting the bind target leaves the bound node without a bind parent after the re-index.
    resolver_->DeleteEntity({"photo"}).GetResult();
    EXPECT_TRUE(Node("text")->bindParent.expired());
}

TEST_F(ResolverTest, CachedEntityDataFollowsTheEdits) {
    resolver_->InsertEntity("root", Copy(R"({"guid":"z","type":7})"), 0, false).GetResult();
    resolver_->DeleteEntity({"group"}).GetResult();
    // Parsed as ordered_json because the plain json type sorts its keys, which would hide a wrong
    // key order from the check below.
    const auto json = nlohmann::ordered_json::parse(ZREntityMessageHandlers::GetEngineCachedEntityData(resolver_.get()));
    std::vector<std::string> guids;
    for (const auto& c : json["childEntities"]) guids.push_back(c["guid"]);
    // The insert at index 0 puts z ahead of photo, group and text; deleting the group then closes
    // the gap.
    EXPECT_EQ(guids, (std::vector<std::string>{"z", "photo", "text"}));
    const std::vector<std::string> keys = {"guid", "type", "enable", "enable3D", "bind", "start", "duration",
                                           "parameters", "childEntities", "childEffects"};
    // Nodes are visited through an explicit stack of pointers into json, which stay valid because
    // json is not changed during the walk.
    std::vector<const nlohmann::ordered_json*> stack{&json};
    while (!stack.empty()) {
        const auto* node = stack.back();
        stack.pop_back();
        std::vector<std::string> seen;
        for (auto it = node->begin(); it != node->end(); ++it) seen.push_back(it.key());
        EXPECT_EQ(seen, keys);
        for (const char* list : {"childEntities", "childEffects"}) {
            // A list may be null, for a node that has none, and is then skipped.
            if ((*node)[list].is_array()) {
                for (const auto& c : (*node)[list]) stack.push_back(&c);
            }
        }
    }
}

TEST_F(ResolverTest, ParentWalkStopsAtMaxIterationsWithAnErrorLog) {
    // Asks whether the node with the given guid may be placed under the given parent, by walking
    // up from that parent. From inner the walk passes group and root without meeting photo, so it
    // is valid; in the next two calls it meets the guid itself.
    EXPECT_TRUE(resolver_->CheckUpcomingParentIsValid("photo", Node("inner")));
    EXPECT_FALSE(resolver_->CheckUpcomingParentIsValid("group", Node("inner")));
    EXPECT_FALSE(resolver_->CheckUpcomingParentIsValid("inner", Node("inner")));
    // Links that loop (made by hand: the resolver never builds them) end in the bounded error.
    auto a = Node("photo");
    auto b = Node("text");
    a->bindParent = b;
    b->bindParent = a;
    ErrorLog errors;
    // The walk follows a bind link ahead of the tree link, so it swings between photo and text and
    // does not reach root. The iteration limit ends it, and the answer is false.
    EXPECT_FALSE(resolver_->CheckUpcomingParentIsValid("root", a));
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0], "CheckUpcomingParentIsValid： root=>photo，父级有效性检查发生异常！！ 操作最大迭代次数！");
    // Re-indexing derives the bind links again from the bind guids, which undoes the loop made by
    // hand before TearDown cleans up.
    resolver_->ReBuildEntityLookupTableWithCurrentLoadedMainEntity();
}

TEST(ResolverLoad, LoadEntityReplacesTheProjectAndCleansTheOldOne) {
    auto host = std::make_shared<orvik::host::RecordingHost>();
    orvik::host::HostEnvironment::InstallAll(host);
    std::shared_ptr<ZREntityResolver> slot;
    // The render engine's load of a tree it has read.
    ZREntityMessageHandlers::LoadEntity(slot, OrvikEntity::FromJsonText(kProject), true).GetResult();
    // A second owner of the old resolver, so that its state can be inspected after the slot has
    // been given a new one.
    auto first = slot;
    // One request for each of the six nodes, the effect fx included.
    EXPECT_EQ(host->CountOf("getRenderLayerJsonData"), 6u);
    EXPECT_TRUE(first->layerFactory()->RenderLayerIsLoaded(first->GetEntity("fx").GetResult()));
    // A kind without a layer class (text) loads as an empty layer.
    EXPECT_EQ(first->GetLayerTypeIfLayerLoaded(std::string("text")).GetResult(), ZRRenderLayerType::Empty);
    // A guid that is not in the project gets the same answer as an empty layer, so callers cannot
    // tell the two apart from this value.
    EXPECT_EQ(first->GetLayerTypeIfLayerLoaded(std::string("unknown")).GetResult(), ZRRenderLayerType::Empty);

    ZREntityMessageHandlers::LoadEntity(slot, OrvikEntity::FromJsonText(R"({"guid":"second","type":0})"), false)
        .GetResult();
    EXPECT_NE(slot, first);
    EXPECT_EQ(slot->LoadedMainEntity()->guid, "second");
    // The replaced resolver is cleaned even though it is still referenced here. Whoever keeps an
    // old pointer finds a null main entity and a null layer factory.
    EXPECT_FALSE(first->LoadedMainEntity());
    EXPECT_FALSE(first->layerFactory());
    EXPECT_EQ(slot->GetLayerTypeIfLayerLoaded(std::string("second")).GetResult(), ZRRenderLayerType::Root);
    // This test has no fixture, so it cleans up by hand in the same order as TearDown, resolver
    // first and host environment last.
    slot->Cleanup().GetResult();
    orvik::host::HostEnvironment::Reset();
}

}  // namespace entity_resolver_test
