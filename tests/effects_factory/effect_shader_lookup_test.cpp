// Shader files beside their effects: a name that is not a file of the shader root is looked up
// by file name anywhere under the effect library, and a name with two files is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Shader.h"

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
