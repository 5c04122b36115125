// The project-tree messages through the engine's real message entry: load, update, insert,
// delete, working-root switch, move, bind and the cached tree read back by the host.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityResolver.h"
#include "tests/host_core/HostCoreSupport.h"
#include "tests/project_preload/PreloadTestLayers.h"

namespace engine_entity_messages_test {
namespace {

using hostcore::HostEvent;
using hostcore::HostString;

// A failed message is reported in the completion event's arguments, not thrown to the caller, so
// each test has to look at this flag.
bool Failed(const HostEvent& e) { return e.args["hasException"].get<bool>(); }

// Six nodes: root holds A, G and T at indexes 0, 1 and 2, and G holds B and C at 0 and 1. T is
// bound to A. The tests address nodes by these indexes, so reordering the children breaks them.
// Keys such as start and parameters are left out on purpose of the text, which lets the read-back
// show their defaults.
const char* kTree = R"({"guid":"root","type":0,"enable":true,"duration":100,"childEntities":[
  {"guid":"A","type":1,"enable":true,"duration":100},
  {"guid":"G","type":0,"enable":true,"duration":100,"childEntities":[
     {"guid":"B","type":1,"enable":true,"duration":100},
     {"guid":"C","type":1,"enable":true,"duration":100}]},
  {"guid":"T","type":7,"enable":true,"duration":100,"bind":"A"}]})";

// Drives a booted engine with messages by name and then checks the outcome from two sides: the
// tree text that the host reads back, and the resolver's own objects.
class EngineEntityMessagesTest : public hostcore::BootedEngineTest {
protected:
    // Sends a message that must succeed. It returns a value, so it can only use EXPECT: gtest's
    // ASSERT macros need a void function. A failure is recorded with the latest error text and the
    // test goes on with the event.
    HostEvent Ok(const std::string& method, const HostString& args) {
        auto done = Run(method, args);
        EXPECT_FALSE(Failed(done)) << method << ": " << (ErrorTexts().empty() ? "" : ErrorTexts().back());
        return done;
    }
    void Load() {
        // The tree travels as a string inside the JSON arguments, so dump() escapes it and the
        // engine parses it a second time.
        nlohmann::json args = {{"preloadAllLayer", true}, {"entityData", kTree}};
        Ok("LoadEntity", args.dump());
    }
    // The "<null>" fallback marks a reply without a result, which keeps it apart from the text
    // "null" that the engine returns when no project is loaded.
    std::string Cached() { return Ok("GetEngineCachedEntityData", std::nullopt).Text("result").value_or("<null>"); }
    nlohmann::json CachedJson() { return nlohmann::json::parse(Cached()); }
    // Lists the guids of the direct children in order. A leaf has null for its child list and
    // gives an empty vector.
    static std::vector<std::string> Children(const nlohmann::json& node) {
        std::vector<std::string> out;
        if (node["childEntities"].is_array())
            for (const auto& c : node["childEntities"]) out.push_back(c["guid"]);
        return out;
    }
    // Needs a loaded project. EXPECT records a null resolver but does not return, and the
    // reference is formed on the next line.
    ZREntityResolver& Resolver() {
        auto& r = engine->renderEngine().entityResolver();
        EXPECT_NE(r, nullptr);
        return *r;
    }

    // As a fixture member it stays alive through the whole test body, so it covers every load made
    // there.
    preloadtest::ScopedTestLayerClasses classes_;
};

TEST_F(EngineEntityMessagesTest, LoadThenReadBackTheTreeAsOrderedTenKeyText) {
    Load();
    ASSERT_TRUE(engine->renderEngine().HasEntityResolver());
    const std::string text = Cached();
    // Written out by hand from kTree: every node carries the ten keys in wire order (not the
    // alphabetical order of a re-dumped JSON object); absent keys come back as their defaults
    // (enable3D false, bind/parameters/child lists null, start 0), and the doubles start and
    // duration always carry a decimal point.
    const std::string expected =
        R"({"guid":"root","type":0,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":100.0,)"
        R"("parameters":null,"childEntities":[)"
        R"({"guid":"A","type":1,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":100.0,)"
        R"("parameters":null,"childEntities":null,"childEffects":null},)"
        R"({"guid":"G","type":0,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":100.0,)"
        R"("parameters":null,"childEntities":[)"
        R"({"guid":"B","type":1,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":100.0,)"
        R"("parameters":null,"childEntities":null,"childEffects":null},)"
        R"({"guid":"C","type":1,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":100.0,)"
        R"("parameters":null,"childEntities":null,"childEffects":null}],"childEffects":null},)"
        R"({"guid":"T","type":7,"enable":true,"enable3D":false,"bind":"A","start":0.0,"duration":100.0,)"
        R"("parameters":null,"childEntities":null,"childEffects":null}],"childEffects":null})";
    // Compared as text, because parsing would lose the key order and treat 0 and 0.0 as equal.
    EXPECT_EQ(text, expected);
    // The root is indexed along with its descendants: root, A, G, B, C and T.
    EXPECT_EQ(Resolver().entityLookupTable().size(), 6u);
    // B sits inside the group G, so this shows that preloadAllLayer reaches nested layers too.
    EXPECT_TRUE(Resolver().layerFactory()->RenderLayerIsLoaded(Resolver().entityLookupTable().Find("B")));
}

TEST_F(EngineEntityMessagesTest, UpdateInsertDeleteAndWorkingRootReachTheResolver) {
    Load();
    Ok("UpdateEntity", R"([{"entity":{"guid":"A","type":1,"start":2.5,"duration":3},"updateType":1}])");
    auto tree = CachedJson();
    EXPECT_DOUBLE_EQ(tree["childEntities"][0]["start"].get<double>(), 2.5);
    // A lies directly under the root, which starts at 0, so its timeline start equals its own
    // start of 2.5.
    EXPECT_DOUBLE_EQ(Resolver().entityLookupTable().Find("A")->timeLineStart, 2.5);

    // The copy sent holds G and B only. Nodes missing from it must keep their state, which is
    // checked on C.
    Ok("UpdateEntityRecursively",
       R"([{"entity":{"guid":"G","type":0,"enable":false,"childEntities":[{"guid":"B","type":1,"enable":false}]},"updateType":2}])");
    tree = CachedJson();
    EXPECT_FALSE(tree["childEntities"][1]["enable"].get<bool>());
    EXPECT_FALSE(tree["childEntities"][1]["childEntities"][0]["enable"].get<bool>());
    EXPECT_TRUE(tree["childEntities"][1]["childEntities"][1]["enable"].get<bool>());  // C was not in the copy

    // Index 1 falls between B and C, so the existing child at that position moves back by one.
    Ok("InsertEntity", R"([{"parentEntity":"G","entity":{"guid":"N","type":1,"enable":true},"insertIndex":1}])");
    EXPECT_EQ(Children(CachedJson()["childEntities"][1]), (std::vector<std::string>{"B", "N", "C"}));

    // One message removes a nested node and a top-level one. With A gone, G moves from index 1 to
    // index 0, which the lookups below rely on.
    Ok("DeleteEntity", R"(["C","A"])");
    tree = CachedJson();
    EXPECT_EQ(Children(tree), (std::vector<std::string>{"G", "T"}));
    EXPECT_EQ(Children(tree["childEntities"][0]), (std::vector<std::string>{"B", "N"}));
    EXPECT_FALSE(Resolver().entityLookupTable().contains("C"));

    // The argument is a bare guid, not JSON. Refusing a node is a normal answer here: the message
    // succeeds with the text "false", so Ok still passes.
    EXPECT_EQ(Ok("UpdateRootEntityForWork", std::string("B")).Text("result"), "false");  // not a group
    EXPECT_EQ(Ok("UpdateRootEntityForWork", std::string("G")).Text("result"), "true");
    EXPECT_EQ(Resolver().CurrentWorkingEntity()->guid, "G");
    EXPECT_EQ(host->CountOf("onEngineError"), 0u);
}

TEST_F(EngineEntityMessagesTest, AMalformedItemFailsTheMessageAndAnotherLoadReplacesTheProject) {
    Load();
    // The full text serves as the snapshot, so any change in the tree or its values shows up after
    // a refused message.
    const auto before = Cached();
    // The second item is malformed: the first is not applied either.
    const char* inserts[] = {
        R"([{"parentEntity":"G","entity":{"guid":"N","type":1},"insertIndex":0},
            {"parentEntity":"G","entity":{"guid":"","type":1},"insertIndex":0}])",
        R"([{"parentEntity":"G","entity":{"guid":"N","type":1},"insertIndex":0},
            {"parentEntity":"G","entity":{"guid":"M","type":1,"childEntities":[{"guid":"M","type":1}]},"insertIndex":0}])"};
    // One batch contains an item with an empty guid, the other an item M whose child is also named
    // M. Each begins with a valid insert of N, so a batch applied in part would leave N in the
    // tree.
    for (const char* args : inserts) {
        EXPECT_TRUE(Failed(Run("InsertEntity", std::string(args)))) << args;
        EXPECT_EQ(Cached(), before) << args;
    }
    // An unknown parent or an index outside the parent's children fails the message with an
    // error naming them, and the project stays as it was.
    const struct {
        const char* args;
        // A fragment to look for in the latest error text, so the rest of the wording may change.
        const char* says;
    } refused[] = {
        {R"([{"parentEntity":"nobody","entity":{"guid":"N","type":1},"insertIndex":0}])", "no entity \"nobody\""},
        {R"([{"parentEntity":"G","entity":{"guid":"N","type":1},"insertIndex":-5}])", "insertIndex -5"},
        {R"([{"parentEntity":"G","entity":{"guid":"N","type":1},"insertIndex":2147483647}])", "insertIndex 2147483647"}};
    for (const auto& r : refused) {
        EXPECT_TRUE(Failed(Run("InsertEntity", std::string(r.args)))) << r.args;
        // ASSERT guards the back() below, which is undefined on an empty list.
        ASSERT_FALSE(ErrorTexts().empty()) << r.args;
        EXPECT_NE(ErrorTexts().back().find(r.says), std::string::npos) << ErrorTexts().back();
        EXPECT_EQ(Cached(), before) << r.args;
    }
    // The same all-or-nothing rule for updates: the change of A's start to 9 is valid alone, but
    // the refused type 99 in the second item keeps it from being applied.
    EXPECT_TRUE(Failed(Run("UpdateEntity", std::string(R"([{"entity":{"guid":"A","type":1,"start":9},"updateType":1},
                                                         {"entity":{"guid":"B","type":99},"updateType":1}])"))));
    EXPECT_EQ(Cached(), before);

    // Loaded over the existing project without a Cleanup in between; the main entity must then be
    // the new root.
    nlohmann::json args = {{"preloadAllLayer", false}, {"entityData", R"({"guid":"other","type":0})"}};
    Ok("LoadEntity", args.dump());
    EXPECT_EQ(Resolver().LoadedMainEntity()->guid, "other");
    Ok("Cleanup", std::nullopt);
    EXPECT_FALSE(engine->renderEngine().HasEntityResolver());
    // This is the engine's own text for no project, not the helper's "<null>" fallback, so the
    // message still answers after Cleanup.
    EXPECT_EQ(Cached(), "null");
}

TEST_F(EngineEntityMessagesTest, NodesSharingAGuidLoadAndTheIndexKeepsTheOneVisitedLater) {
    // Children are visited last first, so of two siblings the one with the lower list index is
    // visited later; a node inside an earlier group is visited after a later sibling of the group.
    struct Case {
        const char* name;
        const char* tree;
        std::vector<int> keptPath;   // child indexes from the root to the node the index keeps
        std::vector<int> otherPath;  // and to the other node with that guid
        // The sum of the start values from the root down to the kept node. In the last case G
        // starts at 3 and its child at 1, which gives 4.
        double keptTimeLineStart;
    };
    // In the last case the sibling at index 1 is visited first, then G, then G's child, whose
    // entry replaces the sibling's. In every case the node that loses its entry starts at 2, which
    // the final check of the loop relies on.
    const std::vector<Case> cases = {
        {"siblings of one type", R"({"guid":"root","type":0,"enable":true,"duration":100,"childEntities":[
           {"guid":"dup","type":1,"enable":true,"start":1,"duration":100},
           {"guid":"dup","type":1,"enable":true,"start":2,"duration":100}]})", {0}, {1}, 1.0},
        {"siblings of two types", R"({"guid":"root","type":0,"enable":true,"duration":100,"childEntities":[
           {"guid":"dup","type":7,"enable":true,"start":1,"duration":100},
           {"guid":"A","type":1,"enable":true,"duration":100},
           {"guid":"dup","type":1,"enable":true,"start":2,"duration":100}]})", {0}, {2}, 1.0},
        {"a group's child and the group's later sibling", R"({"guid":"root","type":0,"enable":true,"duration":100,
           "childEntities":[
           {"guid":"G","type":0,"enable":true,"start":3,"duration":100,"childEntities":[
              {"guid":"dup","type":1,"enable":true,"start":1,"duration":100}]},
           {"guid":"dup","type":1,"enable":true,"start":2,"duration":100}]})", {0, 0}, {1}, 4.0},
    };
    // All cases run in one engine, so each load also replaces the tree of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json args = {{"preloadAllLayer", true}, {"entityData", c.tree}};
        Ok("LoadEntity", args.dump());
        ASSERT_TRUE(engine->renderEngine().HasEntityResolver());
        OrvikEntityPtr kept = Resolver().LoadedMainEntity();
        // Follows the child indexes down from the root: {0, 0} goes to G and then to its first
        // child. The guid cannot pick the node here, since two nodes share it.
        for (int i : c.keptPath) kept = (*kept->childEntities)[static_cast<std::size_t>(i)];
        EXPECT_EQ(Resolver().entityLookupTable().Find("dup"), kept);
        EXPECT_DOUBLE_EQ(kept->timeLineStart, c.keptTimeLineStart);
        EXPECT_TRUE(Resolver().layerFactory()->RenderLayerIsLoaded(kept));
        // Both nodes stay in the tree that the host reads back.
        const std::string text = Cached();
        // Counts the matches in the text. Each search begins one character after the last match,
        // as starting at the match itself would find it again forever.
        std::size_t copies = 0;
        for (auto at = text.find(R"("guid":"dup")"); at != std::string::npos; at = text.find(R"("guid":"dup")", at + 1))
            ++copies;
        EXPECT_EQ(copies, 2u) << text;
        // An edit by the guid reaches the node that the index keeps, and only that one.
        Ok("UpdateEntity", R"([{"entity":{"guid":"dup","type":1,"start":7,"duration":100},"updateType":1}])");
        // This is the node's own start. In the nested case its timeline start is a different
        // number, because G's start is added to it.
        EXPECT_DOUBLE_EQ(kept->start, 7.0);
        OrvikEntityPtr other = Resolver().LoadedMainEntity();
        for (int i : c.otherPath) other = (*other->childEntities)[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(other->start, 2.0);
    }
    EXPECT_EQ(host->CountOf("onEngineError"), 0u);
}

TEST_F(EngineEntityMessagesTest, MoveAnswersEveryItemInRequestOrder) {
    Load();
    // The items are applied one after another. A goes to the front of G, giving A, B, C; index 3
    // is then the end of that list, where T lands. The unknown target in the middle fails only its
    // own item, unlike InsertEntity, where one bad item rejects the whole batch.
    const auto done = Ok("MoveEntity", R"([
        {"sourceEntity":"A","targetEntity":"G","targetInsertIndex":0,"keepSourceDisplayUnchanged":true,"renderTime":1},
        {"sourceEntity":"B","targetEntity":"nope","targetInsertIndex":0,"keepSourceDisplayUnchanged":true},
        {"sourceEntity":"T","targetEntity":"G","targetInsertIndex":3,"keepSourceDisplayUnchanged":false}])");
    const auto reply = nlohmann::json::parse(done.Text("result").value());
    ASSERT_EQ(reply.size(), 3u);
    EXPECT_EQ(reply[0]["sourceEntity"], "A");
    EXPECT_TRUE(reply[0]["success"].get<bool>());
    // The transform lists are filled only for a successful move that asked to keep the display;
    // otherwise they come back empty, not missing.
    EXPECT_EQ(reply[0]["trans"].size(), 4u);
    EXPECT_EQ(reply[0]["oldTrans"].size(), 4u);
    EXPECT_EQ(reply[1]["sourceEntity"], "B");
    EXPECT_FALSE(reply[1]["success"].get<bool>());
    EXPECT_TRUE(reply[1]["trans"].empty());
    EXPECT_TRUE(reply[1]["oldTrans"].empty());
    EXPECT_TRUE(reply[2]["success"].get<bool>());
    EXPECT_TRUE(reply[2]["trans"].empty());  // the display was not kept
    const auto tree = CachedJson();
    // A and T have left the root, so G is now its only child, at index 0.
    EXPECT_EQ(Children(tree), (std::vector<std::string>{"G"}));
    EXPECT_EQ(Children(tree["childEntities"][0]), (std::vector<std::string>{"A", "B", "C", "T"}));
}

TEST_F(EngineEntityMessagesTest, BindRepliesAreNeverChildEffects) {
    Load();
    // The order matters: the first item binds B to A, and only that makes the third one a loop. An
    // empty target removes the binding that T has in the loaded tree. The refused item is reported
    // in its own reply while the message as a whole succeeds.
    const auto done = Ok("BindEntity", R"([
        {"sourceEntity":"B","targetEntity":"A","keepSourceDisplayUnchanged":true,"renderTime":1},
        {"sourceEntity":"T","targetEntity":"","keepSourceDisplayUnchanged":false},
        {"sourceEntity":"A","targetEntity":"B","keepSourceDisplayUnchanged":false}])");
    const auto reply = nlohmann::json::parse(done.Text("result").value());
    ASSERT_EQ(reply.size(), 3u);
    for (const auto& r : reply) EXPECT_FALSE(r["isChildEffect"].get<bool>());
    EXPECT_TRUE(reply[0]["success"].get<bool>());
    EXPECT_TRUE(reply[1]["success"].get<bool>());
    EXPECT_FALSE(reply[2]["success"].get<bool>());  // A -> B would loop: B is now bound to A
    const auto tree = CachedJson();
    EXPECT_EQ(tree["childEntities"][1]["childEntities"][0]["bind"], "A");
    // A removed binding reads back as null, not as the empty string that was sent.
    EXPECT_TRUE(tree["childEntities"][2]["bind"].is_null());
}

}  // namespace
}  // namespace engine_entity_messages_test
