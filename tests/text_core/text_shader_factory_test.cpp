// The text shader cache over a resource root of the test's own: a missing shader logs its error
// at every request and caches nothing; a present one is loaded once and shares one material
// until the cache is cleared. The property table holds the GPU layer's id of every name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/gpu/Shader.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "text/TextShaderFactory.h"

namespace text_shader_factory_test {
namespace {

namespace fs = std::filesystem;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;
using ZR_Text::TextShaderFactory;
using ZR_Text::TextShaderProperty;

class TextShaderFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { orvik::gpu::SetShaderRoot(root.path().string()); }
    void TearDown() override {
        TextShaderFactory::Clear();
        orvik::gpu::SetShaderRoot("");
    }
    // A one-pass shader file under <root>/TextShaders/.
    void WriteShader(const std::string& name) {
        fs::create_directories(root.path() / "TextShaders");
        std::ofstream(root.path() / "TextShaders" / (name + ".shader"))
            << "#property _MainTex texture black\n#pass 0 blend=off\n"
               "void main() { fragColor = texture(_MainTex, v_uv); }\n";
    }
    ScratchFolder root{"text-shaders"};
};

TEST_F(TextShaderFactoryTest, MissingShaderLogsAtEveryRequestAndCachesNothing) {
    ErrorLogCapture errors;
    const std::string expected = "[ZR_Text]  [Error]  尝试从TextShaders/Text_Standard中加载Shader，发现文件不存在!";
    EXPECT_EQ(TextShaderFactory::CreatMaterial("Text_Standard"), nullptr);
    EXPECT_EQ(TextShaderFactory::CreatMaterial("Text_Standard"), nullptr);
    EXPECT_EQ(TextShaderFactory::LoadShader("Text_Standard"), nullptr);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{expected, expected, expected}));
    EXPECT_TRUE(TextShaderFactory::s_CacheShaders.empty());
    EXPECT_TRUE(TextShaderFactory::s_CacheMaterials.empty());

    // Nothing was remembered as missing: once the file is there the next request finds it.
    WriteShader("Text_Standard");
    EXPECT_NE(TextShaderFactory::CreatMaterial("Text_Standard"), nullptr);
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST_F(TextShaderFactoryTest, OneSharedMaterialPerShaderUntilCleared) {
    WriteShader("TinyText");
    ErrorLogCapture errors;
    const auto first = TextShaderFactory::CreatMaterial("TinyText");
    const auto second = TextShaderFactory::CreatMaterial("TinyText");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->shader()->name(), "TextShaders/TinyText");
    EXPECT_EQ(TextShaderFactory::LoadShader("TinyText"), first->shader());
    EXPECT_EQ(TextShaderFactory::s_CacheShaders.size(), 1u);
    EXPECT_EQ(TextShaderFactory::s_CacheMaterials.size(), 1u);
    EXPECT_TRUE(errors.lines.empty());

    // Clear drops every material: the next request makes a new one.
    std::weak_ptr<orvik::gpu::Material> dropped = first;
    TextShaderFactory::Clear();
    EXPECT_TRUE(TextShaderFactory::s_CacheShaders.empty());
    EXPECT_TRUE(TextShaderFactory::s_CacheMaterials.empty());
    const auto again = TextShaderFactory::CreatMaterial("TinyText");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again.get(), dropped.lock().get());
}

TEST(TextShaderPropertyTable, EveryNameHoldsItsGpuId) {
    std::set<std::string> names;
    std::set<int> ids;
    for (const TextShaderProperty::Entry& e : TextShaderProperty::All()) {
        EXPECT_EQ(*e.id, orvik::gpu::Shader::PropertyToID(std::string(e.name))) << e.name;
        names.insert(std::string(e.name));
        ids.insert(*e.id);
    }
    EXPECT_EQ(names.size(), 59u);
    EXPECT_EQ(ids.size(), 59u);
    EXPECT_EQ(TextShaderProperty::s_MainTex, orvik::gpu::Shader::PropertyToID("_MainTex"));
    EXPECT_EQ(TextShaderProperty::s_FaceTillingOffset, orvik::gpu::Shader::PropertyToID("_FaceTillingOffset"));
    EXPECT_EQ(TextShaderProperty::s_Skew, orvik::gpu::Shader::PropertyToID("_Skew"));
    EXPECT_TRUE(names.count("_ClipTransformMatricesInverse"));
    EXPECT_TRUE(names.count("_SkewT1T2T3T4"));
}

}  // namespace
}  // namespace text_shader_factory_test
