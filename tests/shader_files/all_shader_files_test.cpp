// Every shader file on disk compiles and links: each pass of each *.shader in every keyword
// variant, each kernel of each *.compute. Files are found recursively under resources/shaders/
// and effects/library/, so a new or moved file is covered without a list to keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gpu/Compute.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/ShaderFileParser.h"
#include "shader_files/ShaderFileDiscovery.h"

namespace all_shader_files_test {
namespace {

using shaderfiles::ShaderFile;

// Files that fail on purpose (fixtures of the error-path tests), by shader name, with why.
const std::map<std::string, std::string> kDeliberatelyBroken = {
    {"Test/Broken", "uses an undeclared identifier: the fixture of the compile-error message tests"},
};

// Above this many variants a file's keyword sets are compiled one at a time (each keyword with
// every other set off) instead of as their full product. No file comes near it today (the largest
// product is 4); the limit keeps a future file with many sets from making the test crawl.
constexpr size_t kMaxFullProduct = 64;

std::vector<std::vector<std::string>> Variants(const std::vector<std::vector<std::string>>& sets) {
    size_t product = 1;
    for (const auto& set : sets) product *= set.size() + 1;
    std::vector<std::vector<std::string>> out;
    if (product > kMaxFullProduct) {
        out.push_back({});
        for (const auto& set : sets)
            for (const auto& k : set) out.push_back({k});
        return out;
    }
    out.push_back({});
    for (const auto& set : sets) {
        std::vector<std::vector<std::string>> next;
        for (const auto& v : out) {
            next.push_back(v);  // this set off
            for (const auto& k : set) {
                auto w = v;
                w.push_back(k);
                next.push_back(std::move(w));
            }
        }
        out = std::move(next);
    }
    for (auto& v : out) std::sort(v.begin(), v.end());  // the order Shader::SelectVariant gives
    return out;
}

std::string Text(const std::vector<std::string>& variant) {
    if (variant.empty()) return "<no keywords>";
    std::string s;
    for (const auto& k : variant) s += (s.empty() ? "" : " ") + k;
    return s;
}

// The compute stage as ComputeShader builds it (its program is private to dispatching).
std::string ComputeStage(const orvik::gpu::ShaderSource& src, const orvik::gpu::ComputeKernelSource& k) {
    std::ostringstream os;
    os << "#version " << (src.glslVersion == "300 es" ? "310 es" : src.glslVersion) << "\n#define ORVIK_COMPUTE 1\n"
       << "layout(local_size_x = " << k.localSize[0] << ", local_size_y = " << k.localSize[1]
       << ", local_size_z = " << k.localSize[2] << ") in;\n"
       << "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp sampler2DArray;\n"
          "precision highp image2D;\nprecision highp image2DArray;\n"
       << orvik::gpu::UniformDeclarations(src);
    if (!src.commonCode.empty()) os << "#line " << src.commonLine << " 0\n" << src.commonCode << "\n";
    os << "#line " << k.line << " 0\n" << k.code << "\n";
    return os.str();
}

TEST(AllShaderFiles, EveryPassOfEveryVariantCompilesAndLinks) {
    const std::vector<ShaderFile> files = shaderfiles::FindShaderFiles();
    ASSERT_FALSE(files.empty());
    size_t shaders = 0, programs = 0, kernels = 0, skipped = 0;
    for (const ShaderFile& f : files) {
        if (kDeliberatelyBroken.count(f.name)) {
            ++skipped;
            continue;
        }
        const std::string text = shaderfiles::ReadText(f.path);
        if (f.compute) {
            orvik::gpu::ShaderSource src;
            try {
                orvik::gpu::ComputeShader::FromSource(text, f.name, f.path);  // loads as the engine loads it
                src = orvik::gpu::ParseShaderFile(text, f.name, f.path);    // its kernels, to compile each
            } catch (const std::exception& e) {
                ADD_FAILURE() << f.path << ": does not load: " << e.what();
                continue;
            }
            for (const auto& k : src.kernels) {
                try {
                    const GLuint program = orvik::gpu::CompileProgram({{GL_COMPUTE_SHADER, ComputeStage(src, k)}},
                                                                      f.name + " kernel " + k.name, src.sourceFiles);
                    glDeleteProgram(program);
                    ++kernels;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << f.path << " kernel '" << k.name << "': " << e.what();
                }
            }
            continue;
        }
        std::shared_ptr<orvik::gpu::Shader> shader;
        try {
            shader = orvik::gpu::Shader::FromSource(text, f.name, f.path);
        } catch (const std::exception& e) {
            ADD_FAILURE() << f.path << ": does not load: " << e.what();
            continue;
        }
        ++shaders;
        for (const auto& variant : Variants(shader->source().keywordSets)) {
            for (int pass = 0; pass < shader->passCount(); ++pass) {
                try {
                    shader->GetProgram(pass, variant);
                    ++programs;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << f.path << " pass " << pass << " keywords " << Text(variant) << ": " << e.what();
                }
            }
        }
    }
    EXPECT_EQ(skipped, kDeliberatelyBroken.size()) << "a deliberately broken fixture is no longer on disk";
    std::cout << "compiled " << programs << " programs of " << shaders << " shader files and " << kernels
              << " compute kernels; skipped " << skipped << " deliberately broken file(s)\n";
}

// Effects whose shader is a sibling's file with defines (RegisterShaderVariant) have no file of
// their own: each registered variant loads by its name and compiles every pass in every keyword
// variant with its defines, since a define can break a program its base compiles.
TEST(AllShaderFiles, EveryRegisteredShaderVariantCompilesWithItsDefines) {
    // The effect library declares its variants' shaders this way (4_74_1 is 4_74_0's program).
    ASSERT_EQ(orvik::gpu::ShaderVariants().count("ETEffect_4_74_1_lookupEdge"), 1u);
    EXPECT_EQ(orvik::gpu::ShaderVariants().at("ETEffect_4_74_1_lookupEdge").baseName, "ETEffect_4_74_0_lookupEdge");
    size_t programs = 0;
    for (const auto& [name, decl] : orvik::gpu::ShaderVariants()) {
        std::shared_ptr<orvik::gpu::Shader> shader;
        try {
            shader = orvik::gpu::Shader::Find(name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " (variant of " << decl.baseName << "): does not load: " << e.what();
            continue;
        }
        EXPECT_EQ(shader->source().defines, decl.defines) << name;
        for (const auto& variant : Variants(shader->source().keywordSets)) {
            for (int pass = 0; pass < shader->passCount(); ++pass) {
                try {
                    shader->GetProgram(pass, variant);
                    ++programs;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << name << " (variant of " << decl.baseName << ") pass " << pass << " keywords "
                                  << Text(variant) << ": " << e.what();
                }
            }
        }
    }
    std::cout << "compiled " << programs << " programs of " << orvik::gpu::ShaderVariants().size()
              << " registered shader variants\n";
}

TEST(AllShaderFiles, TheVariantsAreTheProductOfTheKeywordSets) {
    // Two sets {A, B} and {C}: (off|A|B) x (off|C) = 6 variants.
    const auto v = Variants({{"A", "B"}, {"C"}});
    const std::vector<std::vector<std::string>> want = {{}, {"C"}, {"A"}, {"A", "C"}, {"B"}, {"B", "C"}};
    EXPECT_EQ(v, want);
    // Eight sets of eight keywords (9^8 variants) fall back to one keyword at a time: 1 + 64.
    std::vector<std::vector<std::string>> many(8);
    for (int s = 0; s < 8; ++s)
        for (int k = 0; k < 8; ++k) many[s].push_back("K" + std::to_string(s) + "_" + std::to_string(k));
    EXPECT_EQ(Variants(many).size(), 65u);
}

TEST(AllShaderFiles, DiscoveryFindsFilesInSubfoldersAndComputeFiles) {
    const auto files = shaderfiles::FindShaderFiles();
    auto has = [&](const std::string& name, bool compute) {
        return std::any_of(files.begin(), files.end(), [&](const ShaderFile& f) { return f.name == name && f.compute == compute; });
    };
    EXPECT_TRUE(has("Blend/LayerBlend", false));
    EXPECT_TRUE(has("MotionTileEffect/MotionTileRenderCore", false));
    EXPECT_TRUE(has("Test/FillBuffer", true));
    for (const auto& [name, why] : kDeliberatelyBroken) EXPECT_TRUE(has(name, false)) << name;
}

}  // namespace

namespace {

// A compile error inside included code names the included file and its line; an error after the
// #include names the shader file's own line (the #line directives around the expansion).
TEST(AllShaderFiles, CompilerMessagesNameTheIncludedFileAndTheIncludersLinesAfterIt) {
    const std::string lib = orvik::gpu::ShaderRoot() + "/lib/alpha.glsl";
    // alpha.glsl line 3 is orvikPremultiply; redefining it in the includer is an error there.
    auto afterInclude = orvik::gpu::Shader::FromSource(
        "#pass 0\n"                                     // 1
        "#include \"lib/alpha.glsl\"\n"                 // 2
        "void main() {\n"                               // 3
        "    fragColor = vec4(undeclaredAfter);\n"      // 4
        "}\n",
        "Test/IncludeLines", "mem/IncludeLines.shader");
    try {
        afterInclude->GetProgram(0, {});
        ADD_FAILURE() << "compiled";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("mem/IncludeLines.shader:4("), std::string::npos) << e.what();
    }
    // A lib error: the include sits in #common after a macro that breaks the lib's line 3.
    auto inLib = orvik::gpu::Shader::FromSource(
        "#common\n"
        "#define orvikPremultiply 1.0 +\n"
        "#include \"lib/alpha.glsl\"\n"
        "#pass 0\n"
        "void main() { fragColor = vec4(0.0); }\n",
        "Test/IncludeLibLines", "mem/IncludeLibLines.shader");
    try {
        inLib->GetProgram(0, {});
        ADD_FAILURE() << "compiled";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(lib + ":3("), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace all_shader_files_test
