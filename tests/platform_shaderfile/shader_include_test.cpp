// #include of shared GLSL: expansion with #line directives, include-once per compiled stage, and
// the errors naming the including file and line. The lib files are written to a temporary
// include root; the family-local files to a scratch shader root and effect library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gpu/Shader.h"
#include "platform/gpu/ShaderFileParser.h"

namespace orvik::gpu::shader_include_test {
namespace {

namespace fs = std::filesystem;
// The shader text is passed to the parser as a string, so this path acts as a label: the tests
// expect it back as sourceFiles[0] and as the path of errors in the shader's own lines.
const std::string kPath = "shaders/Test/Includer.shader";

// Gives each test its own small tree of lib files and parses against that tree, so the expected
// text does not depend on the contents of the bundled lib folder.
class ShaderInclude : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        root_ = (fs::temp_directory_path() / ("orvik_include_" + std::to_string(::getpid()))).string();
        // The folder has to exist before the first Write(): an ofstream creates no directories,
        // and a failed open would drop the text without an exception.
        fs::create_directories(root_ + "/lib");
        Write("lib/a.glsl", "float a() { return 1.0; }\n");
        Write("lib/b.glsl", "#include \"lib/a.glsl\"\nfloat b() { return a(); }\n");
        // cycle1 and cycle2 include each other, so their expansion ends only because a file
        // already expanded in the stage is skipped.
        Write("lib/cycle1.glsl", "#include \"lib/cycle2.glsl\"\nfloat c1() { return 1.0; }\n");
        Write("lib/cycle2.glsl", "#include \"lib/cycle1.glsl\"\nfloat c2() { return 2.0; }\n");
        Write("lib/missing_inner.glsl", "float m() { return 0.0; }\n#include \"lib/nothere.glsl\"\n");
        Write("lib/directive.glsl", "float d() { return 0.0; }\n#pass 1\n");
        // This file exists, so the error for including it must come from its extension and not
        // from a failed open.
        Write("notglsl.shader", "#pass 0\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
    // Uses the four-argument form, whose last argument is the include root; the three-argument
    // form takes the configured shader root instead.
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
    // The second number of a #line directive is an index into this list: 0 is the shader, 1 is b,
    // 2 is a. Files are numbered when they are entered, so b comes before a although a's code is
    // printed first. A compiler message that names source string 2 can thus be traced to
    // lib/a.glsl.
    const std::vector<std::string> files = {kPath, Lib("lib/b.glsl"), Lib("lib/a.glsl")};
    EXPECT_EQ(s.sourceFiles, files);
    EXPECT_EQ(s.commonLine, 2);
}

// The set of files already expanded starts with those of #common, because that code is part of
// each stage, and then grows separately for each vertex or fragment stage. Sharing one set across
// stages would leave the second stage without the functions it needs.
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
        // The search goes on one character after the last match, and ends when find() returns
        // npos.
        for (size_t p = code.find(what); p != std::string::npos; p = code.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(s.commonCode, "float a()"), 1u);
    // a came in through #common, so a second copy in the pass would define the function twice in
    // one stage.
    EXPECT_EQ(count(s.passes[0].fragmentCode, "float a()"), 0u);
    EXPECT_EQ(count(s.passes[0].fragmentCode, "float b()"), 1u);
    // b is source string 2 (a took 1 in #common); its line 1 (a) is empty; back at line 5.
    EXPECT_EQ(s.passes[0].fragmentCode, "#line 1 2\n\nfloat b() { return a(); }\n#line 5 0\n\nvoid main() {}\n");
    // An assertion that stops the test, because the next lines dereference the optional.
    ASSERT_TRUE(s.passes[1].vertexCode.has_value());
    // cycle1 pulls in cycle2, whose own #include of cycle1 is skipped, which leaves one copy of
    // each function.
    EXPECT_EQ(count(*s.passes[1].vertexCode, "float c1()"), 1u);
    EXPECT_EQ(count(*s.passes[1].vertexCode, "float c2()"), 1u);
    // The fragment stage enters the cycle from the other file and still gets both functions,
    // although the vertex stage of the same pass has expanded them already.
    EXPECT_EQ(count(s.passes[1].fragmentCode, "float c1()"), 1u);
    EXPECT_EQ(count(s.passes[1].fragmentCode, "float c2()"), 1u);
}

// One faulty shader text and the error it must give. The line counts within the named file, which
// for a nested include is the lib file and not the shader.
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
            // ADD_FAILURE records the failure and lets the loop go on, so one case without an
            // error does not hide the results of the later ones.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ShaderParseError& e) {
            const std::string file = c.file.empty() ? kPath : Lib(c.file);
            EXPECT_EQ(e.path(), file) << c.what;
            EXPECT_EQ(e.line(), c.line) << c.what;
            // Only a part of the reason is compared, which leaves the rest of the wording free to
            // change.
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
    // Stops the test before sourceFiles[1] is read from a list that is too short.
    ASSERT_EQ(s.sourceFiles.size(), 2u);
    // Only the end of the path is known here, since the folder in front of it depends on where the
    // shader root is.
    EXPECT_NE(s.sourceFiles[1].find("lib/alpha.glsl"), std::string::npos);
}

// Family-local includes: a path that does not start with "lib/" is a file beside the including
// file, else at the root of its category folder of the effect library. A scratch shader root and
// effect library stand in for the bundled ones; the defaults are restored afterwards.
class FamilyInclude : public ::testing::Test {
protected:
    // Builds a shader root and an effect library side by side in one scratch folder. The files are
    // chosen so that each lookup rule picks a different function, which lets the tests see from
    // the code which file was taken.
    void SetUp() override {
        dir_ = (fs::temp_directory_path() / ("orvik_family_include_" + std::to_string(::getpid()))).string();
        // Clears what an earlier run with the same process id may have left, since a stray file
        // could turn a missing include into a found one.
        fs::remove_all(dir_);
        // Both roots are settings for the whole process and are read by calls that take no root
        // argument, so they must be set before any parse and reset in TearDown().
        SetShaderRoot(dir_ + "/root");
        SetEffectShaderRoot(dir_ + "/library");
        Write("root/lib/shared.glsl", "float shared_() { return 1.0; }\n");
        Write("root/Render3D/local.glsl", "float render3dLocal() { return 3.0; }\n");
        Write("library/cat7_probe/only_cat.glsl", "float onlyCat() { return 7.0; }\n");
        Write("library/cat7_probe/cat_base.glsl", "float catBase() { return 8.0; }\n");
        Write("library/cat7_probe/cat_helper.glsl", "#include \"cat_base.glsl\"\nfloat catHelper() { return catBase(); }\n");
        // The same name also exists in the family folder, with a different function, which makes
        // the include ambiguous. That must be an error and not a silent choice.
        Write("library/cat7_probe/both.glsl", "float bothAtCategory() { return 0.0; }\n");
        Write(kFamily + "/both.glsl", "float bothInFamily() { return 0.0; }\n");
        Write(kFamily + "/fam.glsl", "float fam() { return 1.0; }\n");
        // sub/part.glsl includes "deeper.glsl" too. If the lookup started from the shader's folder
        // instead of the including file's folder, it would take this file, and the name of its
        // function would give that away.
        Write(kFamily + "/deeper.glsl", "float decoyBesideTheShader() { return 0.0; }\n");
        Write(kFamily + "/sub/part.glsl", "#include \"deeper.glsl\"\nfloat part() { return deeper(); }\n");
        Write(kFamily + "/sub/deeper.glsl", "float deeper() { return 2.0; }\n");
        Write(kFamily + "/uses_category.glsl", "#include \"only_cat.glsl\"\nfloat usesCategory() { return onlyCat(); }\n");
        Write(kFamily + "/once.glsl", "#include \"lib/shared.glsl\"\nfloat once() { return shared_(); }\n");
        Write(kFamily + "/missing_inner.glsl", "float m() { return 0.0; }\n#include \"nothere.glsl\"\n");
        // A file in a sibling family. It has to exist so that the '..' case fails because of the
        // path's form and not because nothing is there.
        Write("library/cat7_probe/kind/7_2_other/other.glsl", "float other() { return 0.0; }\n");
    }
    void TearDown() override {
        // The roots are reset before the folder is deleted; otherwise later tests in the same
        // process would look for shaders in a folder that is gone.
        SetShaderRoot("");
        SetEffectShaderRoot("");
        fs::remove_all(dir_);
    }
    void Write(const std::string& rel, const std::string& text) {
        // Creates the parent folders first, so a test can write to a nested path without preparing
        // it.
        fs::create_directories(fs::path(At(rel)).parent_path());
        std::ofstream(At(rel)) << text;
    }
    std::string At(const std::string& rel) const { return dir_ + "/" + rel; }

    // The family folder, two levels below its category folder (cat/kind/family).
    const std::string kFamily = "library/cat7_probe/kind/7_1_fam";
    // Built from kFamily, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    const std::string kShader = kFamily + "/ETEffect_7_1_0_fam.shader";
    std::string dir_;
};

// One include that must succeed. The expected sourceFiles are the shader's path followed by the
// listed files.
struct FamilyIncludeCase {
    const char* what;
    std::string shader;                  // the including shader file, relative to the scratch folder
    std::string include;                 // the path of its #include line
    std::vector<std::string> files;      // the included files in source-string order, relative too
    std::vector<std::string> functions;  // code that must be in the pass
};

TEST_F(FamilyInclude, PathsResolveBesideTheIncludingFileThenAtTheCategoryRoot) {
    const std::string fam = kFamily, cat = "library/cat7_probe";
    // For kShader the category root is library/cat7_probe, two levels above
    // library/cat7_probe/kind/7_1_fam. The cases with two files check that an included file is
    // looked up from its own place: uses_category.glsl lies in the family folder but reaches
    // only_cat.glsl at the category root.
    const FamilyIncludeCase cases[] = {
        {"beside the shader", kShader, "fam.glsl", {fam + "/fam.glsl"}, {"float fam()"}},
        {"in a sub-folder beside the shader, nested include beside the sub-folder's file", kShader, "sub/part.glsl",
         {fam + "/sub/part.glsl", fam + "/sub/deeper.glsl"}, {"float part()", "float deeper()"}},
        {"at the category root, two folders up", kShader, "only_cat.glsl", {cat + "/only_cat.glsl"}, {"float onlyCat()"}},
        {"a family file including a category-root file", kShader, "uses_category.glsl",
         {fam + "/uses_category.glsl", cat + "/only_cat.glsl"}, {"float usesCategory()", "float onlyCat()"}},
        {"a category-root file including a file beside itself", kShader, "cat_helper.glsl",
         {cat + "/cat_helper.glsl", cat + "/cat_base.glsl"}, {"float catHelper()", "float catBase()"}},
        {"lib/ from the shader root in the effect library", kShader, "lib/shared.glsl", {"root/lib/shared.glsl"},
         {"float shared_()"}},
        {"beside a shader outside the effect library", "root/Render3D/Probe.shader", "local.glsl",
         {"root/Render3D/local.glsl"}, {"float render3dLocal()"}},
    };
    for (const FamilyIncludeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = At(c.shader);
        // No shader file is written at this path. The text comes from the string, and the path
        // alone decides where the lookup starts.
        const ShaderSource s = ParseShaderFile("#pass 0\n#include \"" + c.include + "\"\nvoid main() {}\n", "T", path);
        // The shader is source string 0, so its path leads the list.
        std::vector<std::string> files = {path};
        for (const std::string& f : c.files) files.push_back(At(f));
        // Comparing whole paths in order checks both the numbering and which of the two possible
        // places each file came from.
        EXPECT_EQ(s.sourceFiles, files);
        for (const std::string& f : c.functions) EXPECT_NE(s.passes[0].fragmentCode.find(f), std::string::npos) << f;
        // Has its effect in the sub-folder case, where the decoy beside the shader has the same
        // name as the nested include.
        EXPECT_EQ(s.passes[0].fragmentCode.find("decoyBesideTheShader"), std::string::npos);
    }
}

// Files are told apart by the file they resolve to, so lib/shared.glsl counts as expanded whether
// the shader names it or once.glsl does.
TEST_F(FamilyInclude, AFileIsExpandedOnceWhetherAFamilyFileOrTheShaderNamesIt) {
    const ShaderSource s = ParseShaderFile(
        "#common\n"                     // 1
        "#include \"lib/shared.glsl\"\n"  // 2
        "#pass 0\n"                     // 3
        "#include \"once.glsl\"\n"        // 4: its lib/shared.glsl is in #common already
        "#include \"once.glsl\"\n"        // 5: again: an empty line
        "void main() {}\n",             // 6
        "T", At(kShader));
    EXPECT_EQ(s.commonCode, "#line 1 1\nfloat shared_() { return 1.0; }\n#line 3 0\n");
    EXPECT_EQ(s.passes[0].fragmentCode, "#line 1 2\n\nfloat once() { return shared_(); }\n#line 5 0\n\nvoid main() {}\n");
    // shared.glsl is named twice but listed once, so once.glsl gets number 2.
    const std::vector<std::string> files = {At(kShader), At("root/lib/shared.glsl"), At(kFamily + "/once.glsl")};
    EXPECT_EQ(s.sourceFiles, files);
}

TEST_F(FamilyInclude, AnEffectShaderFoundByNameIncludesFilesBesideIt) {
    // Here the shader must exist on disk, because Find() gets only a name and has to locate the
    // file in the effect library.
    Write(kFamily + "/ETEffect_7_1_9_famFind.shader", "#pass 0\n#include \"fam.glsl\"\nvoid main() {}\n");
    const auto shader = Shader::Find("ETEffect_7_1_9_famFind");
    const std::vector<std::string> files = {At(kFamily + "/ETEffect_7_1_9_famFind.shader"), At(kFamily + "/fam.glsl")};
    // The family include resolves only if the path of the file that was found is handed on to the
    // parser.
    EXPECT_EQ(shader->source().sourceFiles, files);
}

// One include that must fail. reasonParts must all appear in the reason, and absentParts must not.
struct FamilyIncludeErrorCase {
    const char* what;
    std::string shader;  // the including shader file, relative to the scratch folder ("<memory>" as is)
    std::string include;
    std::string file;  // the file the error names: "" = the shader file, else relative to the scratch folder
    int line;
    std::vector<std::string> reasonParts;  // "@" stands for the scratch folder
    std::vector<std::string> absentParts;
};

TEST_F(FamilyInclude, ErrorsNameTheFilesLookedAt) {
    const std::string fam = "@/" + kFamily, cat = "@/library/cat7_probe";
    // Outside the effect library there is no category folder, so that reason may list one place
    // only and must not mention the library. A shader made from text has no folder to look beside,
    // so its reason points to the lib/ form.
    const FamilyIncludeErrorCase cases[] = {
        {"in both places", kShader, "both.glsl", "", 2,
         {"included file 'both.glsl' is both beside the including file (" + fam + "/both.glsl) and at the root of its "
          "category folder (" + cat + "/both.glsl)"},
         {}},
        {"in neither place", kShader, "nothere.glsl", "", 2,
         {"cannot find included file 'nothere.glsl' (looked for " + fam + "/nothere.glsl and " + cat + "/nothere.glsl)"},
         {}},
        {"outside the effect library: beside it only", "root/Render3D/Probe.shader", "only_cat.glsl", "", 2,
         {"cannot find included file 'only_cat.glsl' (looked for @/root/Render3D/only_cat.glsl)"},
         {"library"}},
        {"a family file's include in neither place", kShader, "missing_inner.glsl", kFamily + "/missing_inner.glsl", 2,
         {"cannot find included file 'nothere.glsl' (looked for " + fam + "/nothere.glsl and " + cat + "/nothere.glsl)",
          "(included from @/" + kShader + ":2)"},
         {}},
        {"'..' into a sibling family, which exists", kShader, "../7_2_other/other.glsl", "", 2,
         {"'..' is not allowed"}, {}},
        {"a shader made from text", "<memory>", "fam.glsl", "", 2,
         {"<memory> is text, not a file", "#include \"lib/<file>.glsl\""}, {}},
    };
    auto scratch = [&](std::string s) {
        // The search resumes behind the inserted folder name, so an '@' inside dir_ itself is not
        // replaced again, which would never end.
        for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + dir_.size())) s.replace(at, 1, dir_);
        return s;
    };
    for (const FamilyIncludeErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A path such as "<memory>" is passed unchanged; At() would turn it into a file path in
        // the scratch folder.
        const std::string path = c.shader.front() == '<' ? c.shader : At(c.shader);
        try {
            ParseShaderFile("#pass 0\n#include \"" + c.include + "\"\nvoid main() {}\n", "T", path);
            ADD_FAILURE() << "no error";
        } catch (const ShaderParseError& e) {
            // For a nested include the error carries the path of the file that holds the failing
            // line, and the shader appears only in the "included from" part of the reason.
            EXPECT_EQ(e.path(), c.file.empty() ? path : At(c.file));
            EXPECT_EQ(e.line(), c.line);
            for (const std::string& part : c.reasonParts)
                EXPECT_NE(e.reason().find(scratch(part)), std::string::npos) << scratch(part) << " in " << e.what();
            for (const std::string& part : c.absentParts)
                EXPECT_EQ(e.reason().find(scratch(part)), std::string::npos) << scratch(part) << " in " << e.what();
        }
    }
}

}  // namespace
}  // namespace orvik::gpu::shader_include_test
