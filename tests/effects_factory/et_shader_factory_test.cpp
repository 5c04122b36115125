/*
 * Checks that property names map to the ids of the gpu layer, that a shader is loaded once and
 * then kept by name, and that each material stays listed until it is given back. The id cache,
 * shader registry and material list outlive a single test, so the tests use names made for them,
 * compare list sizes with one taken beforehand, or put back what they replaced. Tests that need
 * the shader files of the test data hold a TestShaderRoot; others register shaders built from
 * source text. The last test runs in a child process, where a global's destructor sets the exit
 * code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "effects/framework/shaders/ETMaterialFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace et_shader_factory_test {
namespace {

using ET::ETMaterialFactory;
using ET::ETShaderFactory;

// Points the shader lookup at the tests' own shader folder for one test.
class TestShaderRoot {
public:
    TestShaderRoot() { orvik::gpu::SetShaderRoot(std::string(ORVIK_TEST_DATA_DIR) + "/effects/shaders"); }
    // Runs on an early return from a failed ASSERT too, so later tests look in the source tree
    // again. It sets a fixed folder, not the one in force at construction, so two of these must
    // not overlap.
    ~TestShaderRoot() { orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders"); }
};

// Turns the outcome of f into text that a test can compare exactly. A call that returns normally
// gives "<no exception>", which matches none of the expected messages.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

// One pass, with _Color defaulting to white; the material test reads that 1 back from a material
// it has not changed.
constexpr const char* kTintSource =
    "#property _InputTex texture black\n#property _Color color 1 1 1 1\n#pass 0 blend=off\n"
    "void main() { fragColor = texture(_InputTex, v_uv) * _Color; }\n";

TEST(ETShaderFactory, PropertyTableHoldsUniqueUnderscoreNames) {
    std::set<std::string> names;
    for (std::size_t row = 0; row < ETShaderFactory::PropertyCount; ++row) {
        const std::string name(ETShaderFactory::PropertyName(row));
        ASSERT_GE(name.size(), 2u);
        EXPECT_EQ(name[0], '_') << name;
        names.insert(name);
    }
    // The set keeps one entry per distinct name, so two rows with the same name would leave it
    // short of 766.
    EXPECT_EQ(names.size(), 766u);
    EXPECT_EQ(ETShaderFactory::PropertyName(0), "_A");
    EXPECT_EQ(ETShaderFactory::PropertyName(765), "_ZType");
    // Valid rows are 0 to 765, so 766 is the first one past the end.
    EXPECT_THROW(ETShaderFactory::PropertyName(766), std::out_of_range);
}

TEST(ETShaderFactory, TextConstantsAndIdsMatchTheGpuLayer) {
    EXPECT_STREQ(ETShaderFactory::S_Opacity, "_Opacity");
    EXPECT_STREQ(ETShaderFactory::S_InputTex, "_InputTex");
    EXPECT_STREQ(ETShaderFactory::S_Channel_R, "_Channel_R");
    EXPECT_EQ(int(ETShaderFactory::P_Opacity), orvik::gpu::Shader::PropertyToID("_Opacity"));
    EXPECT_EQ(int(ETShaderFactory::P_InputTex), orvik::gpu::Shader::PropertyToID("_InputTex"));
    // The two checks above would also pass if every name were given the same id.
    EXPECT_NE(int(ETShaderFactory::P_Opacity), int(ETShaderFactory::P_InputTex));
    EXPECT_EQ(ETShaderFactory::GetShaderPropertyID("_Opacity"), ETShaderFactory::P_Opacity);
}

TEST(ETShaderFactory, EveryTableIdIsCachedAndEqualsTheGpuLayersId) {
    const auto& cache = ETShaderFactory::ShaderPropertys();
    for (std::size_t row = 0; row < ETShaderFactory::PropertyCount; ++row) {
        const std::string name(ETShaderFactory::PropertyName(row));
        const auto it = cache.find(name);
        // Must be an ASSERT, since the next lines dereference the iterator.
        ASSERT_NE(it, cache.end()) << name << " was not cached on first use";
        EXPECT_EQ(it->second, orvik::gpu::Shader::PropertyToID(name)) << name;
        // The id type is built from the row number alone, so the order of the table is part of the
        // contract: a moved row would pair a number with another name's id.
        EXPECT_EQ(it->second, ET::ETShaderPropertyId(static_cast<int>(row)).id()) << name;
    }
}

TEST(ETShaderFactory, NameOutsideTheTableIsComputedThenCached) {
    const std::string name = "_EffectsFactoryTestOnlyProperty";
    // Holds just for the first request of this name in the process, because the cache is not
    // cleared between tests.
    ASSERT_EQ(ETShaderFactory::ShaderPropertys().count(name), 0u);
    const int id = ETShaderFactory::GetShaderPropertyID(name);
    EXPECT_EQ(id, orvik::gpu::Shader::PropertyToID(name));
    ASSERT_EQ(ETShaderFactory::ShaderPropertys().count(name), 1u);
    EXPECT_EQ(ETShaderFactory::ShaderPropertys().at(name), id);
    EXPECT_EQ(ETShaderFactory::GetShaderPropertyID(name), id);
}

TEST(ETShaderFactory, BuiltInShaderIsLoadedOnceAndThenServedFromTheRegistry) {
    TestShaderRoot root;
    const std::string name = "EffectsFactory/LoadOnce";  // used by this test only
    ASSERT_EQ(ETShaderFactory::RegisteredShaders().count(name), 0u);
    const auto first = ETShaderFactory::GetShader(name);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), name);
    ASSERT_EQ(ETShaderFactory::RegisteredShaders().count(name), 1u);
    // Shared pointers compare by address, so this asks for the very same shader object, not an
    // equal one.
    EXPECT_EQ(ETShaderFactory::RegisteredShaders().at(name), first);
    EXPECT_EQ(ETShaderFactory::GetShader(name), first);
}

TEST(ETShaderFactory, MissingShaderFailsEveryTimeAndIsNotCached) {
    const std::string name = "EffectsFactory/NoSuchShader";
    // The second attempt would end differently if the first had left an entry behind, even a null
    // one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(MessageOf([&] { ETShaderFactory::GetShader(name); }), "Shader [" + name + "] does not exists");
        EXPECT_EQ(ETShaderFactory::RegisteredShaders().count(name), 0u);
    }
    EXPECT_EQ(MessageOf([&] { ETShaderFactory::GetShader(""); }), "Shader [] does not exists");
}

TEST(ETShaderFactory, MalformedShaderFileKeepsTheParsersMessage) {
    TestShaderRoot root;
    const std::string message = MessageOf([] { ETShaderFactory::GetShader("EffectsFactory/Malformed"); });
    // The file name and the offending word must both reach the caller, which the plain "does not
    // exists" message would not give.
    EXPECT_NE(message.find("Malformed.shader"), std::string::npos) << message;
    EXPECT_NE(message.find("nosuchtype"), std::string::npos) << message;
    EXPECT_EQ(ETShaderFactory::RegisteredShaders().count("EffectsFactory/Malformed"), 0u);
}

TEST(ETShaderFactory, RegisteredShaderReplacesAnEarlierOneAndHidesTheFiles) {
    TestShaderRoot root;
    const std::string name = "EffectsFactory/Tint";
    const auto fromFile = ETShaderFactory::GetShader(name);
    const auto replacement = orvik::gpu::Shader::FromSource(kTintSource, name);
    ETShaderFactory::RegisterShader(name, replacement);
    EXPECT_EQ(ETShaderFactory::GetShader(name), replacement);
    EXPECT_NE(ETShaderFactory::GetShader(name), fromFile);
    // Puts the file's shader back, so the replacement does not stay registered for later tests.
    ETShaderFactory::RegisterShader(name, fromFile);
    EXPECT_EQ(ETShaderFactory::GetShader(name), fromFile);
}

TEST(ETMaterialFactory, EveryRequestMakesANewListedMaterial) {
    const std::string name = "EffectsFactory/MaterialProbe";
    ETShaderFactory::RegisterShader(name, orvik::gpu::Shader::FromSource(kTintSource, name));
    // Earlier tests may have left materials listed, so the checks below count from this size.
    const std::size_t before = ETMaterialFactory::RegisteredMaterials().size();
    const auto a = ETMaterialFactory::GetMaterial(name);
    const auto b = ETMaterialFactory::GetMaterial(name);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->shader(), b->shader());
    // Materials do not share values: a change on one stays on it.
    a->SetColor(ETShaderFactory::P_Color, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(b->GetColor(ETShaderFactory::P_Color).r, 1.0f);
    const auto& list = ETMaterialFactory::RegisteredMaterials();
    ASSERT_EQ(list.size(), before + 2);
    // New materials go to the end in the order of the requests: with 3 listed before, a is at
    // index 3 and b at 4.
    EXPECT_EQ(list[before], a);
    EXPECT_EQ(list[before + 1], b);

    ETMaterialFactory::RemoveMaterial(a);
    ASSERT_EQ(ETMaterialFactory::RegisteredMaterials().size(), before + 1);
    EXPECT_EQ(ETMaterialFactory::RegisteredMaterials().back(), b);
    // Removing again, an unknown material or null changes nothing.
    ETMaterialFactory::RemoveMaterial(a);
    // Shares b's shader but was never listed, so removal must go by the material itself and not by
    // its shader.
    ETMaterialFactory::RemoveMaterial(std::make_shared<orvik::gpu::Material>(b->shader()));
    ETMaterialFactory::RemoveMaterial(nullptr);
    EXPECT_EQ(ETMaterialFactory::RegisteredMaterials().size(), before + 1);
    ETMaterialFactory::RemoveMaterial(b);
    EXPECT_EQ(ETMaterialFactory::RegisteredMaterials().size(), before);
}

TEST(ETMaterialFactory, RemoveAllReleasesTheListsReferences) {
    const std::string name = "EffectsFactory/MaterialProbe";
    ETShaderFactory::RegisterShader(name, orvik::gpu::Shader::FromSource(kTintSource, name));
    // The returned shared pointer dies with this statement, which leaves the list as the sole
    // owner.
    std::weak_ptr<orvik::gpu::Material> weak = ETMaterialFactory::GetMaterial(name);
    const auto kept = ETMaterialFactory::GetMaterial(name);
    EXPECT_FALSE(weak.expired());  // the list keeps it alive
    ETMaterialFactory::RemoveAllMaterial();
    EXPECT_TRUE(ETMaterialFactory::RegisteredMaterials().empty());
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(kept);  // a holder's own reference stays valid
}

TEST(ETMaterialFactory, FailuresNameTheShader) {
    EXPECT_EQ(MessageOf([] { ETMaterialFactory::GetMaterial("EffectsFactory/Absent"); }),
              "Shader [EffectsFactory/Absent] does not exists");
    // A null entry still counts as registered, so the request gets past the lookup and fails on
    // the material factory's own check, with a different message.
    ETShaderFactory::RegisterShader("EffectsFactory/Empty", nullptr);
    const std::size_t before = ETMaterialFactory::RegisteredMaterials().size();
    EXPECT_EQ(MessageOf([] { ETMaterialFactory::GetMaterial("EffectsFactory/Empty"); }),
              "shader != null; name=EffectsFactory/Empty");
    EXPECT_EQ(ETMaterialFactory::RegisteredMaterials().size(), before);
}

// A global holder, constructed before main and so destroyed after every function-local static
// the run made (the material list among them), as a bench's or an app's global effect is. Its
// destructor gives the material back and answers, as the exit code, whether the list still held
// it before and no longer after.
struct GivenBackAtExit {
    std::shared_ptr<orvik::gpu::Material> material;
    ~GivenBackAtExit() {
        // In the parent test process the holder was never filled, so its destructor ends here and
        // leaves the exit code alone.
        if (!material) return;
        const auto& list = ETMaterialFactory::RegisteredMaterials();
        const bool listed = std::find(list.begin(), list.end(), material) != list.end();
        ETMaterialFactory::RemoveMaterial(material);
        const bool removed = std::find(list.begin(), list.end(), material) == list.end();
        // Released by hand because _Exit runs no further destructors, this member's included.
        material.reset();
        // The process is already exiting, where a second std::exit would be undefined; _Exit
        // replaces the pending code 0 with 3 if either check failed.
        std::_Exit(listed && removed ? 0 : 3);
    }
};
GivenBackAtExit g_givenBackAtExit;

TEST(ETMaterialFactory, AMaterialGivenBackAmongTheExitHandlersIsStillListed) {
    // The list is emptied first, so the material in the holder is its one entry when std::exit
    // starts the destructors. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            const std::string name = "EffectsFactory/MaterialProbe";
            ETShaderFactory::RegisterShader(name, orvik::gpu::Shader::FromSource(kTintSource, name));
            ETMaterialFactory::RemoveAllMaterial();
            g_givenBackAtExit.material = ETMaterialFactory::GetMaterial(name);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace et_shader_factory_test
