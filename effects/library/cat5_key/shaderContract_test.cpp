// What the category's C++ side asks of its shaders, kept as data: every group folder may hold a
// shader_contract.tsv, one row per class (class name, the pass indices its code can draw, the
// properties it sets on its own material), and each row must hold for the shader that bears the
// class name: every listed pass exists (and compiles), every listed property is declared.
// Groups without a table are simply not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gpu/Shader.h"
#include "support/ScratchFolder.h"

namespace shader_contract_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> SplitOn(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!text.empty() && text.back() == sep) parts.emplace_back();
    return parts;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// The violations of one table's text (`where` names it in the messages); `seen` collects the
// classes already listed, so a class listed twice (in one table or two) is reported.
std::vector<std::string> ContractViolations(const std::string& text, const std::string& where,
                                            std::map<std::string, std::string>& seen) {
    std::vector<std::string> bad;
    int lineNo = 0;
    for (std::string line : SplitOn(text, '\n')) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trimmed(line).empty() || line[0] == '#') continue;
        const std::string at = where + ":" + std::to_string(lineNo) + ": ";
        const std::vector<std::string> fields = SplitOn(line, '\t');
        if (fields.size() < 2 || fields.size() > 3) {
            bad.push_back(at + "expected 'class<TAB>passes<TAB>properties', got " + std::to_string(fields.size()) +
                          " field(s)");
            continue;
        }
        const std::string className = Trimmed(fields[0]);
        if (auto [it, fresh] = seen.emplace(className, at); !fresh) {
            bad.push_back(at + className + " is already listed at " + it->second);
            continue;
        }
        std::shared_ptr<orvik::gpu::Shader> shader;
        try {
            shader = orvik::gpu::Shader::Find(className);
        } catch (const std::exception& e) {
            bad.push_back(at + className + ": no shader: " + e.what());
            continue;
        }
        std::vector<int> passes;
        for (const std::string& p : SplitOn(fields[1], ',')) {
            const std::string t = Trimmed(p);
            if (t.empty() || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); })) {
                bad.push_back(at + className + ": '" + t + "' is not a pass index");
                continue;
            }
            passes.push_back(std::stoi(t));
        }
        if (passes.empty() && fields[1].find_first_not_of(" ,") == std::string::npos)
            bad.push_back(at + className + ": no pass listed");
        const auto& src = shader->source();
        for (int p : passes) {
            if (p >= shader->passCount() || src.passes[static_cast<size_t>(p)].index != p) {
                bad.push_back(at + className + ": pass " + std::to_string(p) + " does not exist (the shader has " +
                              std::to_string(shader->passCount()) + ")");
                continue;
            }
            try {
                shader->GetProgram(p, {});
            } catch (const std::exception& e) {
                bad.push_back(at + className + ": pass " + std::to_string(p) + " does not compile: " + e.what());
            }
        }
        if (fields.size() < 3) continue;
        for (const std::string& p : SplitOn(fields[2], ',')) {
            const std::string name = Trimmed(p);
            if (name.empty()) continue;
            const bool declared = std::any_of(src.properties.begin(), src.properties.end(),
                                              [&](const orvik::gpu::ShaderPropertyDecl& d) { return d.name == name; });
            if (!declared) bad.push_back(at + className + ": property " + name + " is not declared");
        }
    }
    return bad;
}

// Every <group>/shader_contract.tsv directly under `category`, in name order.
std::vector<fs::path> ContractTables(const fs::path& category) {
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(category))
        if (entry.is_directory() && fs::is_regular_file(entry.path() / "shader_contract.tsv"))
            tables.push_back(entry.path() / "shader_contract.tsv");
    std::sort(tables.begin(), tables.end());
    return tables;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The violations of every table of the category folder.
std::vector<std::string> CategoryViolations(const fs::path& category, size_t* tableCount = nullptr) {
    std::vector<std::string> bad;
    std::map<std::string, std::string> seen;
    const auto tables = ContractTables(category);
    for (const fs::path& table : tables) {
        const auto more = ContractViolations(ReadText(table), table.parent_path().filename().string() + "/" +
                                                                  table.filename().string(),
                                             seen);
        bad.insert(bad.end(), more.begin(), more.end());
    }
    if (tableCount) *tableCount = tables.size();
    return bad;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

TEST(ShaderContract, EveryGroupTableHoldsForItsShaders) {
    size_t tables = 0;
    const auto bad = CategoryViolations(fs::path(ORVIK_SOURCE_DIR) / "effects/library/cat5_key", &tables);
    // The crops always bring theirs; other groups join as they write their tables.
    EXPECT_GE(tables, 1u);
    EXPECT_TRUE(bad.empty()) << Joined(bad);
}

// Known shaders of this category stand in for the rows: ETEffect_5_10_1_cut has passes 0 and 1
// and declares _InputTex and _Left; ETEffect_5_10_0_cut has pass 0 only.
TEST(ShaderContract, BadRowsAreReported) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;  // one fragment per expected violation, in order
    };
    const Case cases[] = {
        {"# a comment\n\nETEffect_5_10_1_cut\t0,1\t_InputTex,_Left\n", {}},
        {"ETEffect_5_10_1_cut\t1\t\n", {}},  // no property set
        {"ETEffect_5_10_0_cut\t0,1\t_InputTex\n", {"t:1: ETEffect_5_10_0_cut: pass 1 does not exist"}},
        {"ETEffect_5_10_1_cut\t0\t_InputTex,_Radius\n", {"t:1: ETEffect_5_10_1_cut: property _Radius is not declared"}},
        {"ETEffect_5_10_0_cut\t0,4\t_Left,_Nope,_Top\n",
         {"pass 4 does not exist", "property _Nope is not declared"}},
        {"ETEffect_5_99_9_none\t0\t_InputTex\n", {"t:1: ETEffect_5_99_9_none: no shader"}},
        {"# header\nETEffect_5_10_0_cut\n", {"t:2: expected 'class<TAB>passes<TAB>properties', got 1 field(s)"}},
        {"ETEffect_5_10_0_cut\tzero\t_Left\n", {"'zero' is not a pass index"}},
        {"ETEffect_5_10_0_cut\t\t_Left\n", {"no pass listed"}},
        {"ETEffect_5_10_0_cut\t0\t_Left\nETEffect_5_10_0_cut\t0\t_Top\n", {"t:2: ETEffect_5_10_0_cut is already listed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<std::string, std::string> seen;
        const auto bad = ContractViolations(c.text, "t", seen);
        ASSERT_EQ(bad.size(), c.expected.size()) << Joined(bad);
        for (size_t i = 0; i < bad.size(); ++i) EXPECT_NE(bad[i].find(c.expected[i]), std::string::npos) << bad[i];
    }
}

// Only the groups that hold a table are read; a bad row in any of them fails the category.
TEST(ShaderContract, GroupsWithoutATableAreSkippedAndABadTableFailsTheCategory) {
    orvik::testing_support::ScratchFolder root("cat5contract");
    auto write = [&](const std::string& group, const std::string& text) {
        fs::create_directories(root.path() / group);
        std::ofstream(root.path() / group / "shader_contract.tsv", std::ios::binary) << text;
    };
    fs::create_directories(root.path() / "noTable");
    std::ofstream(root.path() / "noTable" / "notes.txt") << "ETEffect_5_99_9_none\t7\t_X\n";
    write("good", "ETEffect_5_10_1_cut\t0,1\t_InputTex,_Left,_Top,_Right,_Bottom\n");

    size_t tables = 0;
    EXPECT_TRUE(CategoryViolations(root.path(), &tables).empty());
    EXPECT_EQ(tables, 1u);

    write("bad", "ETEffect_5_10_0_cut\t0,1\t_InputTex\n");
    const auto bad = CategoryViolations(root.path(), &tables);
    EXPECT_EQ(tables, 2u);
    ASSERT_EQ(bad.size(), 1u) << Joined(bad);
    EXPECT_EQ(bad[0].rfind("bad/shader_contract.tsv:1: ETEffect_5_10_0_cut: pass 1 does not exist", 0), 0u) << bad[0];

    // The same class in two tables is one row too many.
    write("again", "ETEffect_5_10_1_cut\t0\t_InputTex\n");
    const auto twice = CategoryViolations(root.path(), &tables);
    // Tables are read in folder-name order: again, bad, good.
    ASSERT_EQ(twice.size(), 2u) << Joined(twice);
    EXPECT_EQ(twice[0], bad[0]);
    EXPECT_NE(twice[1].find("good/shader_contract.tsv:1: ETEffect_5_10_1_cut is already listed at "
                            "again/shader_contract.tsv:1"),
              std::string::npos)
        << twice[1];
}

}  // namespace
}  // namespace shader_contract_test
