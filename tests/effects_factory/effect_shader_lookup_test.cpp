// Shader files beside their effects: a name that is not a file of the shader root is looked up
// by file name anywhere under the effect library, and a name with two files is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Shader.h"

namespace effect_shader_lookup_test {
namespace {

namespace fs = std::filesystem;
using orvik::gpu::EffectShaderRoot;
using orvik::gpu::SetEffectShaderRoot;
using orvik::gpu::SetShaderRoot;
using orvik::gpu::ShaderFilePath;

constexpr const char* kSource = "#property _InputTex texture black\n#pass 0 blend=off\n"
                                "void main() { fragColor = texture(_InputTex, v_uv); }\n";

void Write(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << kSource;
}

// A scratch shader root and effect library for one test; the defaults are restored afterwards.
class EffectShaderLookup : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvik_lookup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "root");
        fs::create_directories(dir / "library");
        SetShaderRoot((dir / "root").string());
        SetEffectShaderRoot((dir / "library").string());
    }
    void TearDown() override {
        SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
        SetEffectShaderRoot("");
        fs::remove_all(dir);
    }
    fs::path dir;
};

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

TEST_F(EffectShaderLookup, FindsAFileAnywhereUnderTheLibraryByItsName) {
    const fs::path deep = dir / "library/cat7_probe/kind/7_1_probe/ETEffect_7_1_0_probe.shader";
    Write(deep);
    EXPECT_EQ(ShaderFilePath("ETEffect_7_1_0_probe", ".shader"), deep.string());
    // Another extension is another file.
    EXPECT_EQ(ShaderFilePath("ETEffect_7_1_0_probe", ".compute"), (dir / "root/ETEffect_7_1_0_probe.compute").string());
}

TEST_F(EffectShaderLookup, TheShaderRootComesFirstAndFolderNamesStayInIt) {
    Write(dir / "root/Layer/Probe.shader");
    Write(dir / "library/cat7_probe/Layer/Probe.shader");  // not a library name: it has a folder
    Write(dir / "root/ETEffect_7_2_0_rootOnly.shader");
    EXPECT_EQ(ShaderFilePath("Layer/Probe", ".shader"), (dir / "root/Layer/Probe.shader").string());
    EXPECT_EQ(ShaderFilePath("ETEffect_7_2_0_rootOnly", ".shader"), (dir / "root/ETEffect_7_2_0_rootOnly.shader").string());
}

TEST_F(EffectShaderLookup, AMissingNameGivesTheShaderRootPathForItsMessage) {
    EXPECT_EQ(ShaderFilePath("ETEffect_7_3_0_missing", ".shader"), (dir / "root/ETEffect_7_3_0_missing.shader").string());
    const std::string message = MessageOf([] { orvik::gpu::Shader::Find("ETEffect_7_3_0_missing"); });
    EXPECT_NE(message.find((dir / "root/ETEffect_7_3_0_missing.shader").string()), std::string::npos) << message;
}

TEST_F(EffectShaderLookup, ANameWithTwoFilesIsAnErrorNamingBoth) {
    const fs::path a = dir / "library/cat7_a/7_4_x/ETEffect_7_4_0_twice.shader";
    const fs::path b = dir / "library/cat7_b/7_4_x/ETEffect_7_4_0_twice.shader";
    Write(a);
    Write(b);
    const std::string twice = MessageOf([] { ShaderFilePath("ETEffect_7_4_0_twice", ".shader"); });
    EXPECT_NE(twice.find(a.string()), std::string::npos) << twice;
    EXPECT_NE(twice.find(b.string()), std::string::npos) << twice;
    EXPECT_THROW(orvik::gpu::Shader::Find("ETEffect_7_4_0_twice"), orvik::gpu::GpuError);

    const fs::path inLibrary = dir / "library/cat7_a/7_5_x/ETEffect_7_5_0_both.shader";
    Write(inLibrary);
    Write(dir / "root/ETEffect_7_5_0_both.shader");
    // The index was built before this file: a new root re-indexes.
    SetEffectShaderRoot((dir / "library").string());
    const std::string both = MessageOf([] { ShaderFilePath("ETEffect_7_5_0_both", ".shader"); });
    EXPECT_NE(both.find(inLibrary.string()), std::string::npos) << both;
    EXPECT_NE(both.find((dir / "root/ETEffect_7_5_0_both.shader").string()), std::string::npos) << both;
}

// File names are ASCII: a class name with other characters is found by its key.
TEST_F(EffectShaderLookup, ANameOutsideAsciiIsFoundAsTheFileOfItsKey) {
    const fs::path file = dir / "library/cat7_probe/7_6_fold/ETEffect_7_6_0.shader";
    Write(file);
    EXPECT_EQ(ShaderFilePath("ETEffect_7_6_0_Fold\u6298\u53e0", ".shader"), file.string());
    // An ASCII name is never taken for another file: only its own name counts.
    EXPECT_EQ(ShaderFilePath("ETEffect_7_6_0_fold", ".shader"), (dir / "root/ETEffect_7_6_0_fold.shader").string());
    // A file of the full name wins over the key's file (and two of the key's files are refused).
    const fs::path own = dir / "library/cat7_probe/7_7_x/ETEffect_7_7_0_\u64e6.shader";
    Write(own);
    Write(dir / "library/cat7_probe/7_7_x/ETEffect_7_7_0.shader");
    SetEffectShaderRoot((dir / "library").string());  // index the new files
    EXPECT_EQ(ShaderFilePath("ETEffect_7_7_0_\u64e6", ".shader"), own.string());
    Write(dir / "library/cat7_a/7_8_x/ETEffect_7_8_0.shader");
    Write(dir / "library/cat7_b/7_8_x/ETEffect_7_8_0.shader");
    SetEffectShaderRoot((dir / "library").string());
    const std::string twice = MessageOf([] { ShaderFilePath("ETEffect_7_8_0_\u64e6", ".shader"); });
    EXPECT_NE(twice.find("is defined twice"), std::string::npos) << twice;
}

// A registered variant is its base's file, compiled with its defines after the keyword defines.
TEST_F(EffectShaderLookup, AVariantIsItsBaseFileWithItsDefines) {
    const fs::path base = dir / "library/cat7_probe/7_9_x/ETEffect_7_9_0_base.shader";
    fs::create_directories(base.parent_path());
    std::ofstream(base) << "#pass 0 blend=off\n"
                           "#ifndef PROBE_LEVEL\n#define PROBE_LEVEL 0.25\n#endif\n"
                           "void main() { fragColor = vec4(PROBE_LEVEL); }\n";
    orvik::gpu::RegisterShaderVariant("ETEffect_7_9_1_variant", "ETEffect_7_9_0_base", {{"PROBE_LEVEL", "0.75"}});
    EXPECT_EQ(ShaderFilePath("ETEffect_7_9_1_variant", ".shader"), base.string());
    const auto variants = orvik::gpu::ShaderVariants();
    ASSERT_EQ(variants.count("ETEffect_7_9_1_variant"), 1u);
    EXPECT_EQ(variants.at("ETEffect_7_9_1_variant").baseName, "ETEffect_7_9_0_base");
    // The same registration again is harmless; another base, a variant of a variant, or a
    // variant used as a base is refused.
    EXPECT_NO_THROW(orvik::gpu::RegisterShaderVariant("ETEffect_7_9_1_variant", "ETEffect_7_9_0_base",
                                                      {{"PROBE_LEVEL", "0.75"}}));
    EXPECT_THROW(orvik::gpu::RegisterShaderVariant("ETEffect_7_9_1_variant", "ETEffect_7_9_0_other", {}),
                 orvik::gpu::GpuError);
    EXPECT_THROW(orvik::gpu::RegisterShaderVariant("ETEffect_7_9_2_v", "ETEffect_7_9_1_variant", {}),
                 orvik::gpu::GpuError);
    EXPECT_THROW(orvik::gpu::RegisterShaderVariant("ETEffect_7_9_0_base", "ETEffect_7_9_3_x", {}), orvik::gpu::GpuError);
    // A variant that also has a file of its own is refused, naming the file.
    const fs::path own = dir / "library/cat7_probe/7_9_x/ETEffect_7_9_1_variant.shader";
    Write(own);
    SetEffectShaderRoot((dir / "library").string());  // index the new file
    const std::string both = MessageOf([] { ShaderFilePath("ETEffect_7_9_1_variant", ".shader"); });
    EXPECT_NE(both.find(own.string()), std::string::npos) << both;
    EXPECT_NE(both.find("ETEffect_7_9_0_base"), std::string::npos) << both;
}

TEST(EffectShaderLookupDefault, TheBundledLibraryHoldsTheEffectShadersUnderTheirClassNames) {
    SetEffectShaderRoot("");
    EXPECT_EQ(fs::path(EffectShaderRoot()), fs::path(ORVIK_SOURCE_DIR) / "effects/library");
    EXPECT_EQ(fs::path(ShaderFilePath("ETEffect_0_0_0_input", ".shader")),
              fs::path(ORVIK_SOURCE_DIR) / "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_0_input.shader");
    const auto shader = orvik::gpu::Shader::Find("ETEffect_2_0_0_normal");
    ASSERT_TRUE(shader);
    EXPECT_EQ(fs::path(shader->path()),
              fs::path(ORVIK_SOURCE_DIR) / "effects/library/cat2_blend/2_0_normal/ETEffect_2_0_0_normal.shader");
}

}  // namespace
}  // namespace effect_shader_lookup_test
