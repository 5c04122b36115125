// The effect library's layout as the factory sees it: every bound row of the registration table
// lives in the one family folder of its effect id in its category
// (effects/library/cat<N>_<name>/[<kind>/]<N>_<id>_<name>/), a source file there binds the class
// (ET_REGISTER_EFFECT or a family's *_DEFINE macro with the class as first argument), the
// class's shader file is found in that folder (by class name, by key for a name with other
// than ASCII characters, or as the base file of its shader variant), and the folder holds the
// family's test. And the categories that are complete bind every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Shader.h"

namespace effect_family_layout_test {
namespace {

namespace fs = std::filesystem;

const fs::path& LibraryRoot() {
    static const fs::path root = fs::path(ORVIK_SOURCE_DIR) / "effects/library";
    return root;
}

// "4_0_0" -> "4_0_": the prefix of the family folder's name.
std::string FamilyPrefix(const std::string& key) { return key.substr(0, key.rfind('_') + 1); }
std::string Category(const std::string& key) { return key.substr(0, key.find('_')); }

// Whether a folder's name is a family folder's "<cat>_<id>_<name>" of the category number.
bool IsFamilyOf(const std::string& folder, const std::string& number) {
    if (folder.rfind(number + "_", 0) != 0) return false;
    const size_t second = folder.find('_', number.size() + 1);
    if (second == std::string::npos || second == number.size() + 1 || second + 1 == folder.size()) return false;
    return std::all_of(folder.begin() + static_cast<long>(number.size()) + 1, folder.begin() + static_cast<long>(second),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The family folders of the library by their "<cat>_<id>_" prefix: at the root of their category
// folder ("cat<cat>_…") or in one of its kind folders. A prefix found twice is kept twice, so the
// test can name both.
std::multimap<std::string, fs::path> FamilyFolders() {
    std::multimap<std::string, fs::path> folders;
    auto add = [&](const fs::path& folder, const std::string& number) {
        const std::string name = folder.filename().string();
        folders.emplace(name.substr(0, name.find('_', number.size() + 1) + 1), folder);
    };
    for (const auto& category : fs::directory_iterator(LibraryRoot())) {
        const std::string name = category.path().filename().string();
        if (!category.is_directory() || name.rfind("cat", 0) != 0) continue;
        const std::string number = name.substr(3, name.find('_') - 3);
        for (const auto& sub : fs::directory_iterator(category.path())) {
            if (!sub.is_directory()) continue;
            if (IsFamilyOf(sub.path().filename().string(), number)) {
                add(sub.path(), number);
                continue;
            }
            for (const auto& inner : fs::directory_iterator(sub.path()))
                if (inner.is_directory() && IsFamilyOf(inner.path().filename().string(), number)) add(inner.path(), number);
        }
    }
    return folders;
}

bool HasTest(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().ends_with("_test.cpp")) return true;
    return false;
}

// The family's engine sources (no tests).
std::vector<std::string> Sources(const fs::path& folder) {
    std::vector<std::string> texts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".cpp" || name.ends_with("_test.cpp")) continue;
        std::ifstream in(entry.path());
        texts.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return texts;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80) != 0; }

// Whether the text holds a binding of the class: ET_REGISTER_EFFECT(Class) or a macro
// ET_…_DEFINE(Class, …) (ET_EFFECT_VARIANT_DEFINE, or a family's own defining macro), with any
// white space between the tokens.
bool BindsClass(const std::string& text, const std::string& className) {
    auto skipBack = [&](size_t i) {
        while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
        return i;
    };
    for (size_t at = text.find(className); at != std::string::npos; at = text.find(className, at + 1)) {
        size_t after = at + className.size();
        if (after < text.size() && IsIdentifierChar(text[after])) continue;  // a longer name
        while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
        if (after == text.size() || (text[after] != ')' && text[after] != ',')) continue;
        size_t open = skipBack(at);
        if (open == 0 || text[open - 1] != '(') continue;
        const size_t end = skipBack(open - 1);
        size_t begin = end;
        while (begin > 0 && IsIdentifierChar(text[begin - 1])) --begin;
        const std::string macro = text.substr(begin, end - begin);
        if (macro == "ET_REGISTER_EFFECT" && text[after] == ')') return true;
        if (macro.rfind("ET_", 0) == 0 && macro.ends_with("_DEFINE") && text[after] == ',') return true;
    }
    return false;
}

TEST(EffectFamilyLayout, EveryBoundClassHasItsFamilyFolderWithBindingShaderAndTest) {
    const auto folders = FamilyFolders();
    int bound = 0;
    for (const auto& row : ET::ETEffectFactory::RegistrationTable()) {
        if (!row.construct) continue;
        ++bound;
        const std::string key = row.key;
        const std::string className = row.className;
        SCOPED_TRACE(key + " " + className);
        const auto [first, last] = folders.equal_range(FamilyPrefix(key));
        if (std::distance(first, last) != 1) {
            ADD_FAILURE() << "expected exactly one family folder " << FamilyPrefix(key) << "<name> in effects/library/cat"
                          << Category(key) << "_*/ or one of its kind folders, found " << std::distance(first, last);
            continue;
        }
        const fs::path family = first->second;
        const auto sources = Sources(family);
        EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [&](const std::string& t) { return BindsClass(t, className); }))
            << family << " has no source binding " << className;
        try {
            const fs::path shader = orvik::gpu::ShaderFilePath(className, ".shader");
            EXPECT_TRUE(fs::is_regular_file(shader)) << shader << " is not a file";
            EXPECT_TRUE(fs::equivalent(shader.parent_path(), family)) << "the shader file " << shader << " is not in " << family;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the shader file of " << className << ": " << e.what();
        }
        EXPECT_TRUE(HasTest(family)) << family << " has no test";
    }
    EXPECT_GT(bound, 0);
}

// The binding search itself, on made-up texts (whitespace already removed).
TEST(EffectFamilyLayout, BindingIsTheRegistrationOrADefineMacroOfTheClass) {
    struct Case {
        const char* text;
        bool binds;
    };
    const Case cases[] = {
        {"ET_REGISTER_EFFECT(ETEffect_4_0_1_guassBlur);", true},
        {"ET_EFFECT_VARIANT_DEFINE(ETEffect_4_0_1_guassBlur,\"<4_0_1>\",20220517,Schema());", true},
        {"ET_CAT2_SIMPLE_BLEND_DEFINE(ETEffect_4_0_1_guassBlur,\"d\",1,S(),false);", true},
        {"ET_REGISTER_EFFECT(ETEffect_4_0_10_guassBlur);", false},         // another class with the same start
        {"ET_EFFECT_VARIANT(ETEffect_4_0_1_guassBlur,ETGuassBlurBase);", false},  // a declaration, not a binding
        {"ET_EFFECT_SHADER_VARIANT(ETEffect_4_0_1_guassBlur,\"ETEffect_4_0_0_guassBlur\");", false},
        {"MY_REGISTER_EFFECT(ETEffect_4_0_1_guassBlur);", false},
        // White space and a comment line before the macro do not hide it.
        {"}  // namespace\nET_EFFECT_VARIANT_DEFINE( ETEffect_4_0_1_guassBlur ,\n  \"<4_0_1>\", 1, S());", true},
        {"ET_REGISTER_EFFECT (\n    ETEffect_4_0_1_guassBlur\n);", true},
        {"// ET_REGISTERED_EFFECT(ETEffect_4_0_1_guassBlur)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BindsClass(c.text, "ETEffect_4_0_1_guassBlur"), c.binds) << c.text;
}

// The categories that are built in full: every one of their rows creates its class.
TEST(EffectFamilyLayout, CompleteCategoriesBindEveryRow) {
    for (const std::string category : {"0", "1", "2", "3", "4", "5"}) {
        int rows = 0;
        for (const auto& row : ET::ETEffectFactory::RegistrationTable()) {
            if (Category(row.key) != category) continue;
            ++rows;
            EXPECT_NE(row.construct, nullptr) << row.className << " is not bound";
        }
        EXPECT_GT(rows, 0) << "category " << category;
    }
}

}  // namespace
}  // namespace effect_family_layout_test
