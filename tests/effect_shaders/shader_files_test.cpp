// Every effect shader file of categories 0 and 2: it loads, declares the parameters its effect
// writes with their initial values, and every pass compiles and draws with fixture textures bound
// to its texture properties.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EffectShaderTestSupport.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/ShaderSource.h"
#include "shader_files/ShaderFileDiscovery.h"
#include "support/ErrorLogCapture.h"

namespace shader_files_test {

using namespace effectshadertest;
using orvik::gpu::ShaderPropertyType;

namespace {

// Every effect shader file on disk (ETEffect_* under resources/shaders/ and effects/library/, the
// test fixtures of resources/shaders/Test/ aside), by file name, and every registered shader
// variant of an effect, by class name.
const std::vector<std::string>& ShaderNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& f : shaderfiles::FindShaderFiles()) {
            const std::string stem = std::filesystem::path(f.path).stem().string();
            if (!f.compute && stem.rfind("ETEffect_", 0) == 0 && f.name.rfind("Test/", 0) != 0) out.push_back(stem);
        }
        // Keys whose shader is a sibling's file with defines (registered shader variants).
        for (const auto& [name, decl] : orvik::gpu::ShaderVariants())
            if (name.rfind("ETEffect_", 0) == 0) out.push_back(name);
        return out;
    }();
    return names;
}

// The file of an effect shader found on disk.
std::string PathOf(const std::string& name) {
    for (const auto& f : shaderfiles::FindShaderFiles())
        if (std::filesystem::path(f.path).stem().string() == name && f.name.rfind("Test/", 0) != 0) return f.path;
    return {};
}

class EffectShaderFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EffectShaderFileTest, EveryPassCompilesAndDraws) {
    orvik::testing_support::ErrorLogCapture errors;
    // A shader variant loads as the engine loads it (its base file with its defines).
    const bool variant = orvik::gpu::ShaderVariants().count(GetParam()) != 0;
    const std::string path = variant ? std::string() : PathOf(GetParam());
    auto shader = variant ? orvik::gpu::Shader::Find(GetParam())
                          : orvik::gpu::Shader::FromSource(shaderfiles::ReadText(path), GetParam(), path);
    ASSERT_TRUE(shader) << GetParam();
    ASSERT_GT(shader->passCount(), 0);
    auto top = MakeTexture(TopFixture()), bottom = MakeTexture(BottomFixture());
    orvik::gpu::Material material(shader);
    int textures = 0;
    for (const auto& decl : shader->source().properties)
        if (decl.type == ShaderPropertyType::Texture) material.SetTexture(decl.name, (textures++ % 2) ? bottom : top);
    for (int pass = 0; pass < shader->passCount(); ++pass) {
        Pixels px;
        ASSERT_NO_THROW(px = Draw(material, pass)) << GetParam() << " pass " << pass;
        EXPECT_EQ(px.size(), static_cast<size_t>(kW * kH * 4));
    }
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// Test names admit only ASCII letters, digits and '_': other bytes of a class name (a name may hold
// Chinese characters) are spelt as "_x" and two hex digits, so distinct names stay distinct.
std::string TestNameOf(const std::string& name) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += "_x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllFiles, EffectShaderFileTest, ::testing::ValuesIn(ShaderNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestNameOf(info.param); });

TEST(EffectShaderFiles, TheFilesOnDiskIncludeEveryShaderTheTablesName) {
    const std::set<std::string> found(ShaderNames().begin(), ShaderNames().end());
    EXPECT_TRUE(found.count("ETEffect_2_22_0_blendScreen"));
    EXPECT_TRUE(found.count("ETEffect_0_0_0_input"));
    EXPECT_FALSE(found.count("ETEffect_9_900_0_coreTestMix")) << "test fixtures are not effect shaders";
}

// A declared property and its initial value (floats, ints: [0]; colours and vectors: [0..3]).
struct DeclCase {
    const char* shader;
    const char* property;
    ShaderPropertyType type;
    std::vector<float> defaults;
};

const DeclCase kDecls[] = {
    {"ETEffect_2_0_0_normal", "_Opacity", ShaderPropertyType::Float, {1}},
    {"ETEffect_2_1_0_colorPlus", "_Opacity", ShaderPropertyType::Int, {1}},
    {"ETEffect_2_1_0_colorPlus", "_InputTex2", ShaderPropertyType::Texture, {}},
    {"ETEffect_2_2_0_blendAlphaOverlay", "_OpacityBottom", ShaderPropertyType::Float, {1}},
    {"ETEffect_2_3_0_unMult", "_InputTex", ShaderPropertyType::Texture, {}},
    {"ETEffect_2_4_0_lerp", "_Intensity", ShaderPropertyType::Float, {1}},
    {"ETEffect_2_6_0_opacity", "_Opacity", ShaderPropertyType::Float, {1}},
    {"ETEffect_2_7_0_fade_in_and_out", "_FadeIn", ShaderPropertyType::Float, {0.5f}},
    {"ETEffect_2_7_0_fade_in_and_out", "_FadeOut", ShaderPropertyType::Float, {0.5f}},
    {"ETEffect_2_7_0_fade_in_and_out", "_Opacity", ShaderPropertyType::Float, {1}},
    {"ETEffect_2_20_0_blendAdd", "_Color", ShaderPropertyType::Color, {0, 0, 0, 0}},
    {"ETEffect_2_20_1_blendAdd", "_Color", ShaderPropertyType::Color, {0, 0, 0, 0}},
    {"ETEffect_2_43_0_blendSubtract", "_InputTexBottom", ShaderPropertyType::Texture, {}},
    {"ETEffect_2_63_0_reverseLuminanceMask", "_Opacity", ShaderPropertyType::Float, {1}},
    {"ETEffect_0_0_0_input", "_FlipVertical", ShaderPropertyType::Int, {0}},
    {"ETEffect_0_0_0_input", "_FlipHorizontal", ShaderPropertyType::Int, {0}},
    {"ETEffect_0_0_0_input", "_Rotation", ShaderPropertyType::Float, {0}},
    {"ETEffect_0_0_0_input", "_Premultiplied", ShaderPropertyType::Int, {0}},
    {"ETEffect_0_0_1_input", "_Color", ShaderPropertyType::Color, {1, 1, 1, 0}},
    {"ETEffect_0_0_2_input", "_InputTexMask", ShaderPropertyType::Texture, {}},
    {"ETEffect_0_5_0_blendAlphaOverlay", "_Color", ShaderPropertyType::Color, {0, 0, 0, 1}},
    {"ETEffect_0_5_1_blendAlphaOverlay", "_FlipVertical", ShaderPropertyType::Int, {0}},
    {"ETEffect_0_8_0_ARGBFloat_Alpha", "_IntensityBlur", ShaderPropertyType::Float, {1}},
    {"ETEffect_0_10_0_FeatchColor", "_Level", ShaderPropertyType::Int, {0}},
    {"ETEffect_0_1_0_blend", "_TransformMatrixInverse", ShaderPropertyType::Matrix, {}},
    {"ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing", "_TransformMatrixInverse150",
     ShaderPropertyType::MatrixArray, {}},
    {"ETEffect_0_9_2_SPTR_MotionTile", "_Iterations", ShaderPropertyType::Int, {1}},
    {"ETEffect_0_9_1_SPTR_MotionTile", "_MotionTileMode", ShaderPropertyType::Int, {0}},
    {"ETEffect_0_100_1_showPoints", "_Size", ShaderPropertyType::Vector, {0, 0, 0, 0}},
};

void PrintTo(const DeclCase& c, std::ostream* os) { *os << c.shader << " " << c.property; }

class EffectShaderDeclTest : public ::testing::TestWithParam<DeclCase> {};

TEST_P(EffectShaderDeclTest, DeclaresTheParameterWithItsInitialValue) {
    const DeclCase& c = GetParam();
    // The file the engine reads for the name: the shader's own, or the base file of its variant.
    ASSERT_TRUE(std::filesystem::is_regular_file(orvik::gpu::ShaderFilePath(c.shader, ".shader")))
        << c.shader << " is not on disk";
    auto shader = orvik::gpu::Shader::Find(c.shader);
    ASSERT_TRUE(shader);
    const auto* decl = shader->FindPropertyDecl(orvik::gpu::Shader::PropertyToID(c.property));
    ASSERT_NE(decl, nullptr) << c.shader << " lacks " << c.property;
    EXPECT_EQ(decl->type, c.type) << c.property;
    for (size_t i = 0; i < c.defaults.size(); ++i) EXPECT_FLOAT_EQ(decl->defaults[i], c.defaults[i]) << c.property << "[" << i << "]";
}

INSTANTIATE_TEST_SUITE_P(Schemas, EffectShaderDeclTest, ::testing::ValuesIn(kDecls),
                         [](const ::testing::TestParamInfo<DeclCase>& info) {
                             return std::string(info.param.shader).substr(9) + info.param.property;
                         });

TEST(EffectShaderFiles, PassCountsMatchTheirEffects) {
    // Input stages: straight and premultiplied; SPTR 0_9_0 and 0_9_2: plain, tile, blur, both.
    const std::pair<const char*, int> counts[] = {
        {"ETEffect_0_0_0_input", 2}, {"ETEffect_0_0_2_input", 2}, {"ETEffect_0_5_1_blendAlphaOverlay", 2},
        {"ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing", 4}, {"ETEffect_0_9_1_SPTR_MotionTile", 1},
        {"ETEffect_0_9_2_SPTR_MotionTile", 4}, {"ETEffect_2_22_0_blendScreen", 1},
    };
    for (const auto& [name, n] : counts) {
        auto shader = orvik::gpu::Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_EQ(shader->passCount(), n) << name;
    }
}

}  // namespace
}  // namespace shader_files_test
