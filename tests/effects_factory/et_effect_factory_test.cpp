/*
 * Checks how an effect key such as 4_6_8 turns into an effect object, from the tab-separated data
 * file through the registration table to the registry that GetEffect reads. The table tests
 * compare rows, bindings and class names without creating effects, while the registry tests create
 * them and look at their class, shader, material and session. Registry, shader registry and
 * default session are shared by the whole process, so a test that changes a key's entry holds a
 * ScopedTestRegistration, which puts the earlier state back when it ends. A probe's shader has to
 * be registered before GetEffect is called for it, because creation fails without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMDebug.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETMaterialFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Shader.h"

namespace et_effect_factory_test {
namespace {

using ET::ETEffect;
using ET::ETEffectFactory;
using ET::ETRenderSession;
using ET::ETShaderFactory;

// The _Opacity default of 1.0 differs from the 0.5 of the probe bundle's file, so the bundle test
// can tell from the material which of the two shaders it was built on.
constexpr const char* kProbeShaderSource =
    "#property _InputTex texture black\n#property _Opacity float 1.0\n#pass 0 blend=off\n"
    "void main() { fragColor = texture(_InputTex, v_uv) * _Opacity; }\n";

// Compiles the probe source from memory and files it under the class name, which is the name an
// effect's shader is looked up by. No shader file is needed for a probe.
void RegisterProbeShader(const std::string& name) {
    ETShaderFactory::RegisterShader(name, orvik::gpu::Shader::FromSource(kProbeShaderSource, name));
}

// Test effects: their shaders are registered by the tests that create them.
class ETEffect_4_6_8_factoryProbe : public ETEffect {};
// This class and the next carry the same key, 7_2_0, in their names, so registering both by type
// makes them compete for one entry.
class ETEffect_7_2_0_firstProbe : public ETEffect {};
class ETEffect_7_2_0_secondProbe : public ETEffect {};
// No test registers a shader under this name, which is what makes its creation fail.
class ETEffect_7_3_0_withoutShader : public ETEffect {};

// Turns the outcome of a call into a string, so one comparison checks both that it threw and what
// it said. A call that returns normally gives "<no exception>", which matches no expected message.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

// The rows of the registration data file, read from the file itself: key and class name.
std::vector<std::pair<std::string, std::string>> DataFileRows() {
    // If the file cannot be opened, the loop reads nothing and the result is empty; the row count
    // asserted by the caller then fails.
    std::ifstream in(std::string(ORVIK_SOURCE_DIR) + "/effects/framework/factory/ETEffectRegistrationTable.tsv");
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            // A non-fatal failure, so reading goes on and further malformed lines are reported in
            // the same run.
            ADD_FAILURE() << "a data-file line without a tab: " << line;
            continue;
        }
        // The split is at the first tab: what stands before it is the key, and the rest of the
        // line is the class name.
        rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return rows;
}

// Splits a key into integers so that keys compare by value: "10_0_1" gives {10, 0, 1}, which sorts
// after {9, 0, 0}, whereas the string "10_0_1" sorts before "9_0_0". An empty part makes std::stoi
// throw.
std::vector<int> KeyNumbers(const std::string& key) {
    std::vector<int> out;
    std::size_t start = 0;
    for (std::size_t us; (us = key.find('_', start)) != std::string::npos; start = us + 1)
        out.push_back(std::stoi(key.substr(start, us - start)));
    // The loop stops at the last underscore, so the final number is added here.
    out.push_back(std::stoi(key.substr(start)));
    return out;
}

// The registry's state for one key, to compare before and after.
struct EntryState {
    // Present but not constructible is the state of a table row whose class is not bound; a key
    // without an entry has both flags false.
    bool present;
    bool constructible;
    bool operator==(const EntryState&) const = default;
};
EntryState StateOf(const std::string& key) {
    const auto& all = ETEffectFactory::GetAllEffect();
    const auto it = all.find(key);
    // The end check comes first in both expressions, since it->second may not be read when the key
    // was not found.
    return {it != all.end(), it != all.end() && static_cast<bool>(it->second)};
}

TEST(ETEffectFactoryTable, RowsAreTheDataFileInOrder) {
    const auto file = DataFileRows();
    // Both sizes are asserted, not just expected, because the loop below indexes the two lists
    // with the same i. A row added to the data file changes this number here, in the registry
    // tests and in the per-category counts.
    ASSERT_EQ(file.size(), 811u);
    const auto table = ETEffectFactory::RegistrationTable();
    ASSERT_EQ(table.size(), 811u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].key, file[i].first) << "row " << i;
        EXPECT_EQ(table[i].className, file[i].second) << "row " << i;
    }
}

TEST(ETEffectFactoryTable, EveryBoundClassIsATableRowAndGivesItsConstructor) {
    const auto bound = ETEffectFactory::BoundClassNames();
    ASSERT_FALSE(bound.empty());
    std::set<std::string> rowClasses, constructible;
    for (const auto& row : ETEffectFactory::RegistrationTable()) {
        rowClasses.insert(row.className);
        if (row.construct) constructible.insert(row.className);
    }
    for (const std::string& name : bound) EXPECT_EQ(rowClasses.count(name), 1u) << name << " has no row";
    // Exactly the bound classes' rows have a constructor.
    EXPECT_EQ(constructible, std::set<std::string>(bound.begin(), bound.end()));
}

// Two separate functions, so a constructor joined to the wrong row shows as a different address.
// The tests compare the pointers and do not call them.
std::shared_ptr<ETEffect> NoEffect() { return nullptr; }
std::shared_ptr<ETEffect> OtherNoEffect() { return nullptr; }

TEST(ETEffectFactoryTable, JoiningGivesEachRowTheConstructorOfItsClassName) {
    const ET::ETEffectTableRow rows[] = {{"7_0_0", "ETEffect_7_0_0_a"}, {"7_0_1", "ETEffect_7_0_1_b"}, {"7_1_0", "ETEffect_7_1_0_c"}};
    // The first row gets no binding on purpose: it has to come out with a null constructor, and
    // joining by position instead of by class name would give it NoEffect.
    const auto joined = ETEffectFactory::JoinBindings(rows, {{"ETEffect_7_0_1_b", &NoEffect}, {"ETEffect_7_1_0_c", &OtherNoEffect}});
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_STREQ(joined[0].key, "7_0_0");
    EXPECT_EQ(joined[0].construct, nullptr);
    EXPECT_STREQ(joined[1].className, "ETEffect_7_0_1_b");
    EXPECT_EQ(joined[1].construct, &NoEffect);
    EXPECT_EQ(joined[2].construct, &OtherNoEffect);
}

// One valid binding is mixed with two that have no row. Both stray names must appear in the same
// message, so a join that stopped at the first one would fail here.
TEST(ETEffectFactoryTable, ABindingWithoutARowFailsNamingTheClass) {
    const ET::ETEffectTableRow rows[] = {{"7_0_0", "ETEffect_7_0_0_a"}};
    try {
        ETEffectFactory::JoinBindings(rows, {{"ETEffect_7_0_0_a", &NoEffect}, {"ETEffect_7_0_0_typo", &NoEffect},
                                             {"ETEffect_7_9_0_stray", &OtherNoEffect}});
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ETEffect_7_0_0_typo"), std::string::npos) << message;
        EXPECT_NE(message.find("ETEffect_7_9_0_stray"), std::string::npos) << message;
        EXPECT_EQ(message.find("ETEffect_7_0_0_a,"), std::string::npos) << message;
    }
}

TEST(ETEffectFactoryTable, RowsAreUniqueAscendingAndCountedPerCategory) {
    const auto table = ETEffectFactory::RegistrationTable();
    std::set<std::string> keys;
    std::map<int, int> perCategory;
    // Starts empty, and an empty vector is less than a non-empty one, so the first row passes the
    // order check without a special case.
    std::vector<int> previous;
    for (const auto& row : table) {
        EXPECT_TRUE(keys.insert(row.key).second) << "duplicate " << row.key;
        const auto numbers = KeyNumbers(row.key);
        // Fatal, because numbers[0] is used below as the category.
        ASSERT_EQ(numbers.size(), 3u) << row.key;
        // Vectors compare number by number, so {4, 9, 0} comes before {4, 10, 0}. Strictly less
        // also rules out equal neighbours.
        EXPECT_LT(previous, numbers) << row.key << " is not after the row before it";
        previous = numbers;
        ++perCategory[numbers[0]];
    }
    // The counts add up to the 811 rows asserted elsewhere. Category 7 has no rows, which leaves
    // keys such as 7_2_0 and 7_9_9 free for the probes in these tests.
    const std::map<int, int> expected = {{0, 19},  {1, 148}, {2, 34}, {3, 180}, {4, 132},
                                         {5, 135}, {6, 59},  {8, 10}, {9, 79},  {10, 15}};
    EXPECT_EQ(perCategory, expected);
}

TEST(ETEffectFactoryTable, ClassNamesYieldTheirKeys) {
    for (const auto& row : ETEffectFactory::RegistrationTable()) {
        const std::string className = row.className;
        EXPECT_EQ(ET::ETString::MatchEffectName(className), row.key) << className;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the class name begins with this prefix.
        EXPECT_EQ(className.rfind(std::string("ETEffect_") + row.key + "_", 0), 0u) << className;
        // Something must follow the prefix: for key 0_0_0 the prefix takes 9 + 5 + 1 = 15
        // characters, and ETEffect_0_0_0_input has 20.
        EXPECT_GT(className.size(), std::string("ETEffect_").size() + std::string(row.key).size() + 1) << className;
    }
}

// The class names of these rows, written out here as test data rather than read from the table:
// the blur and generator rows whose names once differed, and one row that never did.
TEST(ETEffectFactoryTable, RowsCarryTheDocumentedClassNames) {
    const std::map<std::string, std::string> documented = {
        {"4_25_0", "ETEffect_4_25_0_WarpblurMX扭曲模糊"},      {"4_25_1", "ETEffect_4_25_1_WarpblurMX扭曲模糊"},
        {"4_26_0", "ETEffect_4_26_0_PuddleMX水波纹"},          {"4_27_0", "ETEffect_4_27_0_brushsketchMX绘制草图"},
        {"4_28_0", "ETEffect_4_28_0_fibersglowMX发光纤维"},    {"4_29_0", "ETEffect_4_29_0_PointTunnelMX圆点隧道"},
        {"4_30_0", "ETEffect_4_30_0_GlowTunnelsMX发光隧道"},   {"6_15_0", "ETEffect_6_15_0_GlitchOffsetMX故障偏移"},
        {"6_16_0", "ETEffect_6_16_0_GlitchBlocksMX故障区块"},  {"6_17_0", "ETEffect_6_17_0_SeascapeMX3D海景"},
        {"0_0_0", "ETEffect_0_0_0_input"}};
    // Filled only with the documented keys, so a missing row and a changed name both make the two
    // maps differ.
    std::map<std::string, std::string> found;
    for (const auto& row : ETEffectFactory::RegistrationTable())
        if (documented.count(row.key)) found[row.key] = row.className;
    EXPECT_EQ(found, documented);
}

TEST(ETEffectFactory, FirstRequestRegistersTheWholeTableOnce) {
    // The request fails, yet the table is expected in the registry afterwards: registration does
    // not depend on the requested key being known.
    EXPECT_THROW(ETEffectFactory::GetEffect("7_0_0"), std::runtime_error);
    const auto& all = ETEffectFactory::GetAllEffect();
    for (const auto& row : ETEffectFactory::RegistrationTable())
        EXPECT_EQ(all.count(row.key), 1u) << row.key << " is not registered";
    // Together with the loop above, the size shows that the registry holds the table's keys and no
    // others. Tests that add a key must therefore remove it again, or this result would depend on
    // the order in which tests run.
    EXPECT_EQ(all.size(), 811u);
    EXPECT_THROW(ETEffectFactory::GetEffect("7_0_0"), std::runtime_error);
    EXPECT_EQ(ETEffectFactory::GetAllEffect().size(), 811u);
    // An explicit second preparation binds nothing new and drops nothing.
    ETEffectFactory::PrepareEffects();
    EXPECT_EQ(ETEffectFactory::GetAllEffect().size(), 811u);
}

// Lookup is by the exact string: a trailing space, a leading zero, other separators or a whole
// class name are not turned into 4_6_8.
TEST(ETEffectFactory, KeysWithoutAnEntryFailAndChangeNothing) {
    const char* keys[] = {"7_0_0", "6_8_0", "",       "10_0_1", "1_15_2", "3_27_1", "3_29_1",
                          "4_132_0", "6_2_0", "4_6_8 ", "04_6_8", "4-6-8", "ETEffect_4_6_8_x"};
    ETEffectFactory::PrepareEffects();
    // Taken after the preparation, so filling the registry with the table does not count as a
    // change made by the failed requests.
    const std::size_t before = ETEffectFactory::GetAllEffect().size();
    for (const char* key : keys) {
        EXPECT_EQ(MessageOf([&] { ETEffectFactory::GetEffect(key); }), std::string("没得这种效果 key=") + key);
        // Catches a lookup that inserts the key it misses, as operator[] of a map does.
        EXPECT_EQ(ETEffectFactory::GetAllEffect().count(key), 0u) << key;
    }
    EXPECT_EQ(ETEffectFactory::GetAllEffect().size(), before);
}

// Unlike an unknown key, such a row does have an entry, but an empty one. The caller sees the same
// message in both cases, and the request must not change the entry.
TEST(ETEffectFactory, RowsWithoutABuiltClassFailLikeUnknownKeys) {
    int unbound = 0;
    for (const auto& row : ETEffectFactory::RegistrationTable()) {
        if (row.construct) continue;
        ++unbound;
        EXPECT_EQ(MessageOf([&] { ETEffectFactory::GetEffect(row.key); }), std::string("没得这种效果 key=") + row.key);
        EXPECT_EQ(StateOf(row.key), (EntryState{true, false})) << row.key;
    }
    // The number is written to the test report and not asserted, since it shrinks as more classes
    // are bound.
    RecordProperty("unbound_rows", unbound);
}

TEST(ETEffectFactory, BoundRowsCreateTheirOwnClass) {
    // Guards the binding of table rows: a row's constructor must make the row's class.
    for (const auto& row : ETEffectFactory::RegistrationTable()) {
        if (!row.construct) continue;
        const auto effect = ETEffectFactory::GetEffect(row.key);
        ASSERT_TRUE(effect) << row.key;
        // Dereferencing inside typeid gives the class of the created object, not the ETEffect of
        // the pointer, so a constructor bound to the wrong row is caught.
        EXPECT_EQ(ET::ETString::SimpleClassName(typeid(*effect)), row.className) << row.key;
        EXPECT_EQ(effect->EffectName(), row.key);
    }
}

TEST(ETEffectFactory, CreatingOneKeyTwiceGivesTwoEffectsOnTheDefaultSession) {
    RegisterProbeShader("ETEffect_4_6_8_factoryProbe");
    ETEffectFactory::PrepareEffects();  // so the state below is the table's, not an empty registry's
    // Read before the scope opens and compared after it closes, to show that the temporary
    // registration gives back the entry it covered.
    const EntryState before = StateOf("4_6_8");
    {
        ETEffectFactory::ScopedTestRegistration probe("4_6_8", &ET::ETConstructEffect<ETEffect_4_6_8_factoryProbe>);
        const auto a = ETEffectFactory::GetEffect("4_6_8");
        const auto b = ETEffectFactory::GetEffect("4_6_8");
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_NE(dynamic_cast<ETEffect_4_6_8_factoryProbe*>(a.get()), nullptr);
        EXPECT_NE(dynamic_cast<ETEffect_4_6_8_factoryProbe*>(b.get()), nullptr);
        EXPECT_EQ(a->EffectName(), "4_6_8");
        EXPECT_EQ(a->ShaderName(), "ETEffect_4_6_8_factoryProbe");
        // One material per effect, never shared.
        ASSERT_TRUE(a->GetMaterial() && b->GetMaterial());
        EXPECT_NE(a->GetMaterial(), b->GetMaterial());
        // Both hold the one default session.
        ASSERT_TRUE(ETRenderSession::_rs());
        EXPECT_EQ(a->RenderSession(), ETRenderSession::_rs());
        EXPECT_EQ(b->RenderSession(), ETRenderSession::_rs());
    }
    EXPECT_EQ(StateOf("4_6_8"), before);
}

TEST(ETEffectFactory, TestRegistrationOfANewKeyIsRemovedAfterwards) {
    RegisterProbeShader("ETEffect_4_6_8_factoryProbe");
    {
        // The key differs from the 4_6_8 in the class name on purpose, so the test can tell which
        // of the two the effect reports.
        ETEffectFactory::ScopedTestRegistration probe("7_9_9", &ET::ETConstructEffect<ETEffect_4_6_8_factoryProbe>);
        EXPECT_EQ(StateOf("7_9_9"), (EntryState{true, true}));
        // The effect's own key comes from its class, whatever key created it.
        EXPECT_EQ(ETEffectFactory::GetEffect("7_9_9")->EffectName(), "4_6_8");
    }
    // The key had no entry before, so ending the scope must erase it and not leave an empty one
    // behind.
    EXPECT_EQ(StateOf("7_9_9"), (EntryState{false, false}));
    EXPECT_EQ(MessageOf([] { ETEffectFactory::GetEffect("7_9_9"); }), "没得这种效果 key=7_9_9");
}

TEST(ETEffectFactory, GenericRegistrationKeepsTheFirstClass) {
    RegisterProbeShader("ETEffect_7_2_0_firstProbe");
    RegisterProbeShader("ETEffect_7_2_0_secondProbe");
    // Holds the key free for the test and removes whatever it registers afterwards.
    ETEffectFactory::ScopedTestRegistration scope("7_2_0", nullptr);
    // The order matters: both types resolve to 7_2_0, and the second call must leave the first
    // entry alone.
    ETEffectFactory::RegisterType<ETEffect_7_2_0_firstProbe>();
    ETEffectFactory::RegisterType<ETEffect_7_2_0_secondProbe>();
    const auto effect = ETEffectFactory::GetEffect("7_2_0");
    EXPECT_NE(dynamic_cast<ETEffect_7_2_0_firstProbe*>(effect.get()), nullptr);
    EXPECT_EQ(effect->ShaderName(), "ETEffect_7_2_0_firstProbe");
}

TEST(ETEffectFactory, ShaderOnlyRegistrationBindsAPlainEffectToTheShader) {
    RegisterProbeShader("ETEffect_7_4_0_plain");
    RegisterProbeShader("ETEffect_7_4_0_other");
    ETEffectFactory::ScopedTestRegistration scope("7_4_0", nullptr);
    ETEffectFactory::RegisterType("7_4_0", "ETEffect_7_4_0_plain");
    ETEffectFactory::RegisterType("7_4_0", "ETEffect_7_4_0_other");  // the key is taken: ignored
    const auto effect = ETEffectFactory::GetEffect("7_4_0");
    // Compares the exact type, because a dynamic_cast to ETEffect would also accept a derived
    // class.
    EXPECT_EQ(typeid(*effect), typeid(ETEffect));
    EXPECT_EQ(effect->ShaderName(), "ETEffect_7_4_0_plain");
    EXPECT_EQ(effect->EffectName(), "7_4_0");
    EXPECT_EQ(effect->GetMaterial()->shader(), ETShaderFactory::GetShader("ETEffect_7_4_0_plain"));
}

TEST(ETEffectFactory, MissingShaderAbortsTheCreationWithTheRegistrysMessage) {
    ETEffectFactory::ScopedTestRegistration probe("7_3_0", &ET::ETConstructEffect<ETEffect_7_3_0_withoutShader>);
    // Counted after the scope is set up, so the comparison at the end covers just the failed
    // creation, which must leave no material registered.
    const std::size_t materials = ET::ETMaterialFactory::RegisteredMaterials().size();
    EXPECT_EQ(MessageOf([] { ETEffectFactory::GetEffect("7_3_0"); }),
              "Shader [ETEffect_7_3_0_withoutShader] does not exists");
    EXPECT_EQ(ET::ETMaterialFactory::RegisteredMaterials().size(), materials);
}

TEST(ETEffectFactory, ClearDropsTheDefaultSessionAndTheNextRequestMakesANewOne) {
    RegisterProbeShader("ETEffect_4_6_8_factoryProbe");
    ETEffectFactory::ScopedTestRegistration probe("4_6_8", &ET::ETConstructEffect<ETEffect_4_6_8_factoryProbe>);
    const auto first = ETEffectFactory::GetEffect("4_6_8");
    // This strong reference keeps the old session alive through Clear. Its released command list
    // can then be inspected, and the new session cannot get the same address, which would spoil
    // the pointer comparison below.
    std::shared_ptr<ETRenderSession> oldSession = first->RenderSession();
    ASSERT_TRUE(oldSession);
    ASSERT_TRUE(oldSession->cb_render);

    ETEffectFactory::Clear();
    EXPECT_FALSE(ETRenderSession::_rs());
    EXPECT_FALSE(oldSession->cb_render);  // its command list was released
    EXPECT_EQ(first->RenderSession(), oldSession);  // the old effect still points at it, weakly

    const auto second = ETEffectFactory::GetEffect("4_6_8");
    ASSERT_TRUE(ETRenderSession::_rs());
    EXPECT_NE(ETRenderSession::_rs(), oldSession);
    EXPECT_EQ(second->RenderSession(), ETRenderSession::_rs());
    EXPECT_TRUE(ETRenderSession::_rs()->cb_render);
    // Gives up the last strong reference, so the effect's weak one expires and RenderSession
    // returns null.
    oldSession.reset();
    EXPECT_FALSE(first->RenderSession());  // only the weak reference was left
    ETEffectFactory::Clear();
    ETEffectFactory::Clear();  // clearing twice is harmless
}

// Collects what COMDebug would log.
class CollectingSink : public COMDebug::IDebug {
public:
    // The message arrives as a producer and is called at once, so the finished text is stored in
    // the order of logging.
    void Log(COMDebug::LogType type, const COMDebug::MessageProducer& message, const void*) override {
        lines.emplace_back(type, message());
    }
    std::vector<std::pair<COMDebug::LogType, std::string>> lines;
};

TEST(ETEffectFactory, BundleShadersReplaceTheirKeysEntries) {
    const std::string bundle = std::string(ORVIK_TEST_DATA_DIR) + "/effects/bundles/probe_bundle";
    // A null constructor frees the key for the bundle's entry, and the end of the scope brings
    // back what was registered before.
    ETEffectFactory::ScopedTestRegistration keepTableRow("3_0_0", nullptr);
    ETEffectFactory::ScopedTestRegistration keepLowerCase("9_99_1", nullptr);
    RegisterProbeShader("ETEffect_3_0_0_bundleTint");  // replaced by the bundle's own
    // Holding the earlier shader keeps it alive, so the inequality below cannot fail through a
    // reused address.
    const auto earlierShader = ETShaderFactory::GetShader("ETEffect_3_0_0_bundleTint");
    auto sink = std::make_shared<CollectingSink>();
    // The sink is installed just around the bundle call, which keeps messages from other steps out
    // of the list. The local pointer still owns the collected lines after the reset.
    COMDebug::instance = sink;
    ETEffectFactory::RegisterAssetShaderBundlePath(bundle);
    COMDebug::instance.reset();

    const auto effect = ETEffectFactory::GetEffect("3_0_0");
    EXPECT_EQ(typeid(*effect), typeid(ETEffect));
    EXPECT_EQ(effect->ShaderName(), "ETEffect_3_0_0_bundleTint");
    EXPECT_EQ(effect->EffectName(), "3_0_0");
    const auto shader = ETShaderFactory::GetShader("ETEffect_3_0_0_bundleTint");
    EXPECT_NE(shader, earlierShader);
    EXPECT_EQ(effect->GetMaterial()->shader(), shader);
    EXPECT_FLOAT_EQ(effect->GetMaterial()->GetFloat(ETShaderFactory::P_Opacity), 0.5f);  // the bundle file's default

    // The lower-case asset keeps its case as the shader name.
    EXPECT_EQ(ETEffectFactory::GetEffect("9_99_1")->ShaderName(), "eteffect_9_99_1_lowerCase");
    // An asset whose name contains no key is passed over: it gets no shader entry, and the
    // expected log has no line for it.
    EXPECT_EQ(ETShaderFactory::RegisteredShaders().count("NoKeyHere"), 0u);

    const std::vector<std::pair<COMDebug::LogType, std::string>> expectedLog = {
        {COMDebug::LogType::Log, "注册新shader[ETEffect_3_0_0_bundleTint] effectName:3_0_0"},
        {COMDebug::LogType::Log, "注册新shader[eteffect_9_99_1_lowerCase] effectName:9_99_1"},
    };
    // Compares the whole list, so an extra message, a missing one or a different order fails.
    EXPECT_EQ(sink->lines, expectedLog);
}

TEST(ETEffectFactory, BundlePathThatDoesNotLoadDoesNothing) {
    // Fills the registry first; otherwise a later fill from the table could be mistaken for an
    // effect of the bundle calls.
    ETEffectFactory::PrepareEffects();
    const std::size_t before = ETEffectFactory::GetAllEffect().size();
    const std::size_t shaders = ETShaderFactory::RegisteredShaders().size();
    ETEffectFactory::RegisterAssetShaderBundlePath(std::string(ORVIK_TEST_DATA_DIR) + "/effects/no_such_bundle");
    ETEffectFactory::RegisterAssetShaderBundlePath(std::string(ORVIK_TEST_DATA_DIR) + "/effects");  // no index
    EXPECT_EQ(ETEffectFactory::GetAllEffect().size(), before);
    EXPECT_EQ(ETShaderFactory::RegisteredShaders().size(), shaders);
}

}  // namespace
}  // namespace et_effect_factory_test
