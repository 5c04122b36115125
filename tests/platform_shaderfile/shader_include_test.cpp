// #include of shared GLSL: expansion with #line directives, include-once per compiled stage, and
// the errors naming the including file and line. The lib files are written to a temporary
// include root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gpu/ShaderFileParser.h"

namespace orvik::gpu {
namespace {

namespace fs = std::filesystem;
const std::string kPath = "shaders/Test/Includer.shader";

class ShaderInclude : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = (fs::temp_directory_path() / ("orvik_include_" + std::to_string(::getpid()))).string();
        fs::create_directories(root_ + "/lib");
        Write("lib/a.glsl", "float a() { return 1.0; }\n");
        Write("lib/b.glsl", "#include \"lib/a.glsl\"\nfloat b() { return a(); }\n");
        Write("lib/cycle1.glsl", "#include \"lib/cycle2.glsl\"\nfloat c1() { return 1.0; }\n");
        Write("lib/cycle2.glsl", "#include \"lib/cycle1.glsl\"\nfloat c2() { return 2.0; }\n");
        Write("lib/missing_inner.glsl", "float m() { return 0.0; }\n#include \"lib/nothere.glsl\"\n");
        Write("lib/directive.glsl", "float d() { return 0.0; }\n#pass 1\n");
        Write("notglsl.shader", "#pass 0\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
    ShaderSource Parse(const std::string& text) { return ParseShaderFile(text, "Test/Includer", kPath, root_); }
    std::string Lib(const std::string& rel) const { return root_ + "/" + rel; }

    std::string root_;
};

TEST_F(ShaderInclude, NestedIncludesExpandBetweenLineDirectivesWithOneNumberPerFile) {
    const ShaderSource s = Parse(
        "#common\n"                      // 1
        "#include \"lib/b.glsl\"\n"      // 2
        "float after() { return 2.0; }\n"  // 3
        "#pass 0\n"                      // 4
        "void main() {}\n");             // 5
    // b is source string 1, a (included by b's line 1) string 2; each include returns to the
    // line after it in the file that included it.
    EXPECT_EQ(s.commonCode,
              "#line 1 1\n"
              "#line 1 2\n"
              "float a() { return 1.0; }\n"
              "#line 2 1\n"
              "float b() { return a(); }\n"
              "#line 3 0\n"
              "float after() { return 2.0; }\n");
    const std::vector<std::string> files = {kPath, Lib("lib/b.glsl"), Lib("lib/a.glsl")};
    EXPECT_EQ(s.sourceFiles, files);
    EXPECT_EQ(s.commonLine, 2);
}

TEST_F(ShaderInclude, AFileIsExpandedOncePerCompiledStage) {
    const ShaderSource s = Parse(
        "#common\n"
        "#include \"lib/a.glsl\"\n"
        "#pass 0\n"
        "#include \"lib/b.glsl\"\n"      // a is already in #common: only b's own line
        "#include \"lib/b.glsl\"\n"      // b again: an empty line
        "void main() {}\n"
        "#pass 1\n"
        "#vertex\n"
        "#include \"lib/cycle1.glsl\"\n"  // a cycle: each file once
        "void main() {}\n"
        "#fragment\n"
        "#include \"lib/cycle2.glsl\"\n"  // a new stage: the cycle's files again
        "void main() {}\n");
    auto count = [](const std::string& code, const std::string& what) {
        size_t n = 0;
        for (size_t p = code.find(what); p != std::string::npos; p = code.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(s.commonCode, "float a()"), 1u);
    EXPECT_EQ(count(s.passes[0].fragmentCode, "float a()"), 0u);
    EXPECT_EQ(count(s.passes[0].fragmentCode, "float b()"), 1u);
    // b is source string 2 (a took 1 in #common); its line 1 (a) is empty; back at line 5.
    EXPECT_EQ(s.passes[0].fragmentCode, "#line 1 2\n\nfloat b() { return a(); }\n#line 5 0\n\nvoid main() {}\n");
    ASSERT_TRUE(s.passes[1].vertexCode.has_value());
    EXPECT_EQ(count(*s.passes[1].vertexCode, "float c1()"), 1u);
    EXPECT_EQ(count(*s.passes[1].vertexCode, "float c2()"), 1u);
    EXPECT_EQ(count(s.passes[1].fragmentCode, "float c1()"), 1u);
    EXPECT_EQ(count(s.passes[1].fragmentCode, "float c2()"), 1u);
}

struct IncludeErrorCase {
    const char* what;
    std::string text;
    std::string file;  // "" = the shader file; else the lib file relative to the root
    int line;
    const char* reasonPart;
};

TEST_F(ShaderInclude, ErrorsNameTheIncludingFileAndLine) {
    const IncludeErrorCase cases[] = {
        {"missing file", "#common\nfloat x;\n#include \"lib/nothere.glsl\"\n#pass 0\nvoid main() {}\n", "", 3,
         "cannot open included file 'lib/nothere.glsl'"},
        {"parent folder", "#pass 0\n#include \"lib/../../secret.glsl\"\nvoid main() {}\n", "", 2,
         "is outside the shader root"},
        {"absolute path", "#pass 0\n\n#include \"/etc/x.glsl\"\nvoid main() {}\n", "", 3, "is outside the shader root"},
        {"no quotes", "#pass 0\n#include lib/a.glsl\nvoid main() {}\n", "", 2, "malformed #include"},
        {"no closing quote", "#pass 0\n#include \"lib/a.glsl\nvoid main() {}\n", "", 2, "no closing quote"},
        {"trailing text", "#pass 0\n#include \"lib/a.glsl\" x\nvoid main() {}\n", "", 2, "after the #include path"},
        {"not a .glsl file", "#pass 0\n#include \"notglsl.shader\"\nvoid main() {}\n", "", 2, "must name a .glsl file"},
        {"in the header", "#property _X float 1\n#include \"lib/a.glsl\"\n#pass 0\nvoid main() {}\n", "", 2,
         "#include outside a code section"},
        {"missing file of a lib file", "#pass 0\nvoid main() {}\n#include \"lib/missing_inner.glsl\"\n", "lib/missing_inner.glsl",
         2, "cannot open included file 'lib/nothere.glsl'"},
        {"shader directive in a lib file", "#pass 0\n#include \"lib/directive.glsl\"\nvoid main() {}\n", "lib/directive.glsl", 2,
         "'#pass' in an included file"},
    };
    for (const IncludeErrorCase& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ShaderParseError& e) {
            const std::string file = c.file.empty() ? kPath : Lib(c.file);
            EXPECT_EQ(e.path(), file) << c.what;
            EXPECT_EQ(e.line(), c.line) << c.what;
            EXPECT_NE(e.reason().find(c.reasonPart), std::string::npos) << c.what << ": " << e.what();
            if (!c.file.empty()) {  // a lib file's error names the shader line that included it
                EXPECT_NE(e.reason().find("(included from " + kPath + ":"), std::string::npos) << e.what();
            }
        }
    }
}

TEST_F(ShaderInclude, TheThreeArgumentParserResolvesAgainstTheShaderRoot) {
    // The bundled lib files are found without an explicit root.
    const ShaderSource s = ParseShaderFile("#pass 0\n#include \"lib/alpha.glsl\"\nvoid main() {}\n", "T", kPath);
    EXPECT_NE(s.passes[0].fragmentCode.find("vec4 orvikPremultiply(vec4 c)"), std::string::npos);
    ASSERT_EQ(s.sourceFiles.size(), 2u);
    EXPECT_NE(s.sourceFiles[1].find("lib/alpha.glsl"), std::string::npos);
}

}  // namespace
}  // namespace orvik::gpu
