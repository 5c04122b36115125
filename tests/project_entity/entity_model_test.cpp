// The entity JSON, node identity, the render-time test, the frame cache key and malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/entity/OrvikEntity.h"
#include "project/entity/PreloadFrameRenderDataIdentifier.h"
#include "project/entity/ZREntityResolver.h"
#include "tests/host_core/HostCoreSupport.h"
#include "tests/project_preload/PreloadTestLayers.h"

namespace entity_model_test {
namespace {

// The tree is irregular on purpose, so the expected text below shows how reading fills the gaps.
// The text node has no enable and is written with false, its start 2 comes back as 2.0, unknownKey
// is dropped, and an absent list becomes null while the empty childEntities of the text node stays
// an empty array.
const char* kTree = R"({"guid":"root","type":0,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":10.0,
 "parameters":[{"name":"Opacity","valueType":0,"value":"1","curve":null}],"unknownKey":{"x":1},
 "childEntities":[
   {"guid":"photo","type":1,"enable":true,"bind":"","start":1.5,"duration":2.0,
    "childEffects":[{"guid":"fx","type":103,"enable":true,"start":0,"duration":2}]},
   {"guid":"text","type":6,"enable3D":true,"bind":"photo","start":2,"duration":3,"childEntities":[]}
 ],"childEffects":null})";

}  // namespace

TEST(OrvikEntityJson, WritesExactlyTheTenKeysPerNodeInOrder) {
    auto root = OrvikEntity::FromJsonText(kTree);
    // The comparison is made on raw text, so key order, the .0 on whole numbers and the difference
    // between null and [] all count. A change to the writer that keeps the same JSON meaning still
    // fails here.
    const std::string expected =
        R"({"guid":"root","type":0,"enable":true,"enable3D":false,"bind":null,"start":0.0,"duration":10.0,)"
        R"("parameters":[{"name":"Opacity","valueType":0,"value":"1","curve":null}],"childEntities":[)"
        R"({"guid":"photo","type":1,"enable":true,"enable3D":false,"bind":"","start":1.5,"duration":2.0,"parameters":null,)"
        R"("childEntities":null,"childEffects":[{"guid":"fx","type":103,"enable":true,"enable3D":false,"bind":null,)"
        R"("start":0.0,"duration":2.0,"parameters":null,"childEntities":null,"childEffects":null}]},)"
        R"({"guid":"text","type":6,"enable":false,"enable3D":true,"bind":"photo","start":2.0,"duration":3.0,)"
        R"("parameters":null,"childEntities":[],"childEffects":null}],"childEffects":null})";
    EXPECT_EQ(root->ToJsonText(), expected);
    // Runtime links never travel, even once the tree is indexed.
    ZREntityResolver resolver(root);
    EXPECT_EQ(root->ToJsonText(), expected);
    // The written text reads back to the same text.
    EXPECT_EQ(OrvikEntity::FromJsonText(expected)->ToJsonText(), expected);
}

TEST(OrvikEntityJson, EmptyAndNullBindBothMeanNoBindParent) {
    auto root = OrvikEntity::FromJsonText(
        R"({"guid":"r","type":0,"childEntities":[{"guid":"a","type":7,"bind":""},{"guid":"b","type":7,"bind":null},
            {"guid":"c","type":7,"bind":"a"}]})");
    // The reader leaves bind as a guid. Building the resolver turns it into the weak bindParent
    // link, so the resolver has to exist before the checks below.
    ZREntityResolver resolver(root);
    const auto& kids = *root->childEntities;
    EXPECT_FALSE(kids[0]->HasBind());
    EXPECT_TRUE(kids[0]->bindParent.expired());
    EXPECT_FALSE(kids[1]->HasBind());
    EXPECT_TRUE(kids[1]->bindParent.expired());
    // Node c names the guid of its sibling a, so lock() yields the very same object as kids[0] and
    // not an equal copy.
    EXPECT_EQ(kids[2]->bindParent.lock(), kids[0]);
}

// Equality, the key functor used on shared pointers and the hash have to agree, or a lookup in a
// hashed table would miss nodes that compare equal.
TEST(OrvikEntityIdentity, GuidAndTypeMakeOneKey) {
    struct Case {
        const char* guidA;
        ZRRenderLayerType typeA;
        const char* guidB;
        ZRRenderLayerType typeB;
        bool equal;
    };
    // Changing either half of the key is enough to make two nodes differ. The last row shows that
    // entities built directly may carry an empty guid, though the JSON reader refuses one.
    const Case cases[] = {
        {"a", ZRRenderLayerType::Photo, "a", ZRRenderLayerType::Photo, true},
        {"a", ZRRenderLayerType::Photo, "a", ZRRenderLayerType::Video, false},
        {"a", ZRRenderLayerType::Photo, "b", ZRRenderLayerType::Photo, false},
        {"", ZRRenderLayerType::Root, "", ZRRenderLayerType::Root, true},
    };
    for (const auto& c : cases) {
        auto a = std::make_shared<OrvikEntity>(c.guidA, c.typeA);
        auto b = std::make_shared<OrvikEntity>(c.guidB, c.typeB);
        EXPECT_EQ(*a == *b, c.equal) << c.guidA << "/" << c.guidB;
        EXPECT_EQ(OrvikEntityKeyEqual{}(a, b), c.equal);
        // Hashes are compared just for equal pairs, because unequal keys are allowed to collide.
        if (c.equal) { EXPECT_EQ(a->GetHashCode(), b->GetHashCode()); }
    }
    // The hash keeps its rule: (H(guid) ^ type) << 2.
    OrvikEntity e("node", ZRRenderLayerType::Text);
    // The shift is done on an unsigned value so that high bits fall off without signed overflow;
    // the cast back gives the signed result that GetHashCode returns. The 6 is the numeric value
    // of the Text type.
    const auto expected = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(OrvikEntity::TextHash("node")) ^ 6u) << 2);
    EXPECT_EQ(e.GetHashCode(), expected);
    // Shifting left by two clears the two lowest bits: a mixed value of 5 becomes 20, and 20 & 3
    // is 0.
    EXPECT_EQ(e.GetHashCode() & 3, 0);
}

TEST(OrvikEntityIdentity, EqualHashAloneIsNotEquality) {
    // Two different guids whose hash values collide are still different keys.
    OrvikEntity a("x", ZRRenderLayerType::Root);
    OrvikEntity b("y", ZRRenderLayerType::Root);
    // This type is chosen to force the collision. Mixing H(y) with H(x) ^ H(y) cancels H(y) and
    // leaves H(x), which is also what node a yields with Root as 0.
    b.type = static_cast<ZRRenderLayerType>(OrvikEntity::TextHash("x") ^ OrvikEntity::TextHash("y"));
    // An assert, because without a real collision the inequality below would prove nothing.
    ASSERT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == b);
}

TEST(OrvikEntityRenderTime, AdmitsFromJustBeforeStartToHalfAFrameBeforeEnd) {
    OrvikEntity e("n", ZRRenderLayerType::Photo);
    // The test reads the resolved timeLineStart and not the start field, so it is set by hand here
    // where no resolver fills it in.
    e.timeLineStart = 2.0;
    e.duration = 1.0;
    const double f = 1.0 / 30.0;
    struct Case {
        double time;
        bool in;
    };
    // At 30 frames per second half a frame is about 0.01667, so the window closes at about 2.98333
    // and that edge itself is outside. The lower edge lies between 1.9983 and 1.99833334, a
    // tolerance of roughly 0.0017 before the start.
    const Case cases[] = {{1.99833334, true}, {1.9983, false}, {2.0, true}, {2.98333, true},
                          {2.0 + 1.0 - 0.5 * f, false}, {3.0, false}};
    for (const auto& c : cases) EXPECT_EQ(OrvikEntityExtension::CheckIfInRenderTime(e, c.time, f), c.in) << c.time;
    // With no duration the closing edge, about 1.9833, falls before the opening one, so even the
    // exact start time is refused.
    e.duration = 0.0;
    EXPECT_FALSE(OrvikEntityExtension::CheckIfInRenderTime(e, 2.0, f));
}

TEST(PreloadFrameRenderDataIdentifierTest, ComparesByValueAndNodesByGuid) {
    auto rootA = std::make_shared<OrvikEntity>("root", ZRRenderLayerType::Root);
    // A second object with the same guid and type. A key built on it must equal one built on
    // rootA, so a frame cached for one tree object is found through another.
    auto rootB = std::make_shared<OrvikEntity>("root", ZRRenderLayerType::Root);
    auto other = std::make_shared<OrvikEntity>("other", ZRRenderLayerType::Root);
    const orvik::Vector2 r(64, 32), p(1920, 1080);
    const PreloadFrameRenderDataIdentifier base(1.0, 30.0, r, p, rootA, nullptr);
    EXPECT_EQ(base, PreloadFrameRenderDataIdentifier(1.0, 30.0, r, p, rootB, nullptr));
    EXPECT_EQ(base.GetHashCode(), PreloadFrameRenderDataIdentifier(1.0, 30.0, r, p, rootB, nullptr).GetHashCode());
    // Each entry changes one field of base, so an equality that forgets a field fails on exactly
    // one of them. The last entry sets a node against null, which must be handled without a
    // dereference.
    const PreloadFrameRenderDataIdentifier different[] = {
        {1.5, 30.0, r, p, rootA, nullptr},
        {1.0, 25.0, r, p, rootA, nullptr},
        {1.0, 30.0, orvik::Vector2(65, 32), p, rootA, nullptr},
        {1.0, 30.0, r, orvik::Vector2(1920, 1081), rootA, nullptr},
        {1.0, 30.0, r, p, other, nullptr},
        {1.0, 30.0, r, p, rootA, other},
    };
    for (const auto& d : different) EXPECT_FALSE(base == d) << d.ToString();
    EXPECT_DOUBLE_EQ(base.inverseFrameRate(), 1.0 / 30.0);
    // A frame rate of zero gives NaN and not the infinity that a plain 1.0 / 0.0 would produce.
    // Since NaN compares unequal to itself, it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(PreloadFrameRenderDataIdentifier(0, 0.0, r, p, rootA, nullptr).inverseFrameRate()));
}

// ---- Malformed input: a clear error and the loaded project as it was ------------------------------

namespace {

// The project travels as a string inside the message, so dump() escapes it and the outer message
// stays valid JSON even when entityData is not. The failures below therefore come from reading the
// entity text and not from the envelope.
std::string LoadArgs(const std::string& entityData) {
    return nlohmann::json{{"preloadAllLayer", false}, {"entityData", entityData}}.dump();
}

// Makes one chain of nested nodes plus a leaf, so Deep(2) holds g0, g1 and leaf, three nodes on
// three levels. It is built with loops, so 100000 levels cost no stack in the test itself.
std::string Deep(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"guid":"g)" + std::to_string(i) + R"(","type":7,"childEntities":[)";
    s += R"({"guid":"leaf","type":7})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

}  // namespace

// Through the engine's message entry, as the host sends the project.
class EntityMalformedInput : public hostcore::BootedEngineTest {
protected:
    hostcore::HostEvent Load(const std::string& entityData) { return Run("LoadEntity", LoadArgs(entityData)); }
    // The reply tells the host only that the call failed; the reason is read from the logged
    // errors through LastError.
    static bool Failed(const hostcore::HostEvent& e) { return e.args["hasException"].get<bool>(); }
    // The placeholder in angle brackets marks a reply without a result, which keeps it apart from
    // a result whose text is null.
    std::string Cached() { return Run("GetEngineCachedEntityData", std::nullopt).Text("result").value_or("<null>"); }
    // With nothing logged this is an empty string, so a search for an expected phrase fails as an
    // ordinary mismatch instead of reading the back of an empty list.
    std::string LastError() const { return ErrorTexts().empty() ? std::string() : ErrorTexts().back(); }

    // As in the other booted fixtures here: the factory is left to later tests with the engine's
    // own layer classes, not with the effect-framework classes that the boot registers.
    preloadtest::ScopedTestLayerClasses classes_;
};

TEST_F(EntityMalformedInput, IsRefusedAndTheLoadedProjectStays) {
    ASSERT_FALSE(Failed(Load(R"({"guid":"keep","type":0})")));
    // Kept to compare identity later: the loaded resolver must be the same object after each
    // refusal, not one rebuilt from equal data.
    const auto before = engine->renderEngine().entityResolver();
    ASSERT_TRUE(before);

    // The mentions field is a part of the expected message, so a case passes only when it is
    // refused for its own reason and not by some earlier check.
    struct Case {
        const char* name;
        std::string entityData;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"guid\":", "not valid JSON"},
        {"not an object", "[1,2]", "not an entity object"},
        {"missing guid", R"({"type":0})", "\"guid\" is missing"},
        {"empty guid", R"({"guid":"","type":0})", "\"guid\" is empty"},
        {"guid number", R"({"guid":5,"type":0})", "\"guid\" must be a string"},
        {"type text", R"({"guid":"a","type":"Photo"})", "\"type\" must be a number"},
        {"unknown type", R"({"guid":"a","type":55})", "names no layer type"},
        {"fractional type", R"({"guid":"a","type":1.5})", "must be an integer"},
        {"enable text", R"({"guid":"a","type":0,"enable":"yes"})", "\"enable\" must be a boolean"},
        {"start text", R"({"guid":"a","type":0,"start":"1"})", "\"start\" must be a number"},
        {"bind number", R"({"guid":"a","type":0,"bind":3})", "\"bind\" must be a string or null"},
        {"children object", R"({"guid":"a","type":0,"childEntities":{}})", "\"childEntities\" must be an array"},
        {"child not object", R"({"guid":"a","type":0,"childEffects":[1]})", "childEffects[0] of node \"a\""},
        {"parameters object", R"({"guid":"a","type":0,"parameters":{}})", "\"parameters\" must be an array"},
        // Only layer nodes may share a guid (the index keeps one of them): a child effect may not.
        {"effect repeats its node's guid", R"({"guid":"a","type":0,"childEffects":[{"guid":"a","type":103}]})",
         "used by another node"},
        {"effect repeats a layer's guid", R"({"guid":"r","type":0,"childEntities":[{"guid":"b","type":1,
            "childEffects":[{"guid":"c","type":103}]},{"guid":"c","type":1}]})", "used by another node"},
        {"two effects share a guid", R"({"guid":"r","type":0,"childEntities":[{"guid":"b","type":1,
            "childEffects":[{"guid":"e","type":103}]},{"guid":"c","type":1,"childEffects":[{"guid":"e","type":103}]}]})",
         "used by another node"},
        {"bind to own child", R"({"guid":"r","type":0,"childEntities":[{"guid":"a","type":7,"bind":"b",
            "childEntities":[{"guid":"b","type":7}]}]})", "bind chain loops"},
        {"bind pair", R"({"guid":"r","type":0,"childEntities":[{"guid":"a","type":7,"bind":"b"},
            {"guid":"b","type":7,"bind":"a"}]})", "bind chain loops"},
        {"bind to itself", R"({"guid":"r","type":0,"childEntities":[{"guid":"a","type":7,"bind":"a"}]})",
         "bind chain loops"},
        {"100000 levels", Deep(100000), "deeper than"},
        {"1001 levels", Deep(1001), "deeper than"},
    };
    // The cases share one engine and run in sequence, so each one also shows that the refusals
    // before it left nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Failed(Load(c.entityData)));
        EXPECT_NE(LastError().find(c.mentions), std::string::npos) << LastError();
        EXPECT_EQ(engine->renderEngine().entityResolver(), before);
        // The project was loaded from guid and type alone; the remaining values here are the
        // reader's defaults.
        EXPECT_EQ(Cached(),
                  R"({"guid":"keep","type":0,"enable":false,"enable3D":false,"bind":null,"start":0.0,"duration":0.0,)"
                  R"("parameters":null,"childEntities":null,"childEffects":null})");
    }
    // Just inside the depth limit is a valid project, and its deep tree is torn down without recursion.
    ASSERT_FALSE(Failed(Load(Deep(OrvikEntity::kMaxTreeDepth - 1)))) << LastError();
    // Deep adds the leaf to its levels, so kMaxTreeDepth - 1 levels give exactly kMaxTreeDepth
    // nodes. Their guids are distinct, so the table has one entry for each.
    EXPECT_EQ(engine->renderEngine().entityResolver()->entityLookupTable().size(),
              static_cast<std::size_t>(OrvikEntity::kMaxTreeDepth));
    EXPECT_FALSE(Failed(Run("Cleanup", std::nullopt)));
}

TEST_F(EntityMalformedInput, EditsWithoutAProjectFailClearly) {
    // Without a project the reply still carries a result, the JSON text null.
    EXPECT_EQ(Cached(), "null");
    // An empty list changes nothing, with or without a project.
    EXPECT_FALSE(Failed(Run("UpdateEntity", std::string("[]"))));
    // Each payload is well formed for its message, so the absent project is what makes it fail.
    // The last one is a bare guid and not JSON.
    const char* edits[][2] = {
        {"UpdateEntity", R"([{"entity":{"guid":"a","type":1},"updateType":1}])"},
        {"DeleteEntity", R"(["a"])"},
        {"InsertEntity", R"([{"parentEntity":"r","entity":{"guid":"a","type":1},"insertIndex":0}])"},
        {"UpdateRootEntityForWork", "a"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e[0]);
        EXPECT_TRUE(Failed(Run(e[0], std::string(e[1]))));
        EXPECT_NE(LastError().find("no project is loaded"), std::string::npos) << LastError();
    }
    // An empty guid is the exception to the rule above: it is answered with false and raises no
    // error.
    const auto root = Run("UpdateRootEntityForWork", std::string(""));
    EXPECT_FALSE(Failed(root));
    EXPECT_EQ(root.Text("result"), "false");
    // None of the refused edits may create a resolver as a side effect.
    EXPECT_FALSE(engine->renderEngine().HasEntityResolver());
}

}  // namespace entity_model_test
