// The effect library's layout as the factory sees it: every bound row of the registration table
// lives in its family folder (effects/library/cat<N>_*/…/<N>_<id>_<name>/) with the class's shader
// file and the family's test beside it (category 5 keeps one folder per group instead: the
// shader, the group's one source registering the class and its test), and the categories that
// are complete bind every row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"

namespace {

namespace fs = std::filesystem;

const fs::path& LibraryRoot() {
    static const fs::path root = fs::path(ORVIK_SOURCE_DIR) / "effects/library";
    return root;
}

// "4_0_0" -> "4_0_": the prefix of the family folder's name.
std::string FamilyPrefix(const std::string& key) { return key.substr(0, key.rfind('_') + 1); }
std::string Category(const std::string& key) { return key.substr(0, key.find('_')); }

// Every family folder of the library by its "<cat>_<id>_" prefix, with the category folder
// ("cat<cat>_…") it sits in; a prefix found twice is kept twice, so the test can name both.
std::multimap<std::string, fs::path> FamilyFolders() {
    std::multimap<std::string, fs::path> folders;
    for (const auto& category : fs::directory_iterator(LibraryRoot())) {
        const std::string name = category.path().filename().string();
        if (!category.is_directory() || name.rfind("cat", 0) != 0) continue;
        const std::string number = name.substr(3, name.find('_') - 3);
        for (auto it = fs::recursive_directory_iterator(category.path()); it != fs::recursive_directory_iterator(); ++it) {
            if (!it->is_directory()) continue;
            const std::string folder = it->path().filename().string();
            if (folder.rfind(number + "_", 0) != 0) continue;
            const size_t second = folder.find('_', number.size() + 1);
            if (second == std::string::npos) continue;
            folders.emplace(folder.substr(0, second + 1), it->path());
        }
    }
    return folders;
}

bool HasTest(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().ends_with("_test.cpp")) return true;
    return false;
}

// Category 5 keeps the classes of one group in one folder (cat5_key/<group>/): the folder holding
// the class's shader file also holds the test and a source file with the class's binding line.
void ExpectGroupFolder(const std::string& className) {
    std::vector<fs::path> shaders;
    for (const auto& category : fs::directory_iterator(LibraryRoot())) {
        if (!category.is_directory() || category.path().filename().string().rfind("cat5_", 0) != 0) continue;
        for (const auto& entry : fs::recursive_directory_iterator(category.path()))
            if (entry.path().filename() == className + ".shader") shaders.push_back(entry.path());
    }
    ASSERT_EQ(shaders.size(), 1u) << "expected exactly one " << className << ".shader under effects/library/cat5_*";
    const fs::path group = shaders[0].parent_path();
    bool registered = false;
    for (const auto& entry : fs::directory_iterator(group)) {
        if (entry.path().extension() != ".cpp" || entry.path().filename().string().ends_with("_test.cpp")) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        registered = registered || text.find("ET_REGISTER_EFFECT(" + className + ")") != std::string::npos;
    }
    EXPECT_TRUE(registered) << group << " has no source binding " << className;
    EXPECT_TRUE(HasTest(group)) << group << " has no test";
}

TEST(EffectFamilyLayout, EveryBoundClassHasItsFamilyFolderWithShaderAndTest) {
    const auto folders = FamilyFolders();
    int bound = 0;
    for (const auto& row : ET::ETEffectFactory::RegistrationTable()) {
        if (!row.construct) continue;
        ++bound;
        const std::string key = row.key;
        SCOPED_TRACE(key + " " + row.className);
        if (Category(key) == "5") {
            ExpectGroupFolder(row.className);
            continue;
        }
        const auto [first, last] = folders.equal_range(FamilyPrefix(key));
        ASSERT_EQ(std::distance(first, last), 1) << "expected exactly one family folder " << FamilyPrefix(key)
                                                 << "<name> under effects/library/cat" << Category(key) << "_*";
        const fs::path& family = first->second;
        EXPECT_TRUE(fs::is_regular_file(family / (std::string(row.className) + ".shader"))) << family;
        EXPECT_TRUE(fs::is_regular_file(family / (std::string(row.className) + ".cpp"))) << family;
        EXPECT_TRUE(HasTest(family)) << family << " has no test";
    }
    EXPECT_GT(bound, 0);
}

// The categories that are built in full: every one of their rows creates its class.
TEST(EffectFamilyLayout, CompleteCategoriesBindEveryRow) {
    for (const std::string category : {"0", "2"}) {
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
