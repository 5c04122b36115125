// Category 2 as a whole: every category-2 row of the registration table is built, bound to its
// class, and kept in its family folder with the class's shader file and the family's test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"

namespace {

namespace fs = std::filesystem;

// The family folder of a key "2_<id>_<variant>": the folder "2_<id>_<name>" of the category.
fs::path FamilyFolder(const std::string& key) {
    const std::string prefix = key.substr(0, key.rfind('_') + 1);
    for (const auto& entry : fs::directory_iterator(fs::path(ORVIK_SOURCE_DIR) / "effects/library/cat2_blend"))
        if (entry.is_directory() && entry.path().filename().string().rfind(prefix, 0) == 0) return entry.path();
    return {};
}

TEST(Cat2Category, EveryRowIsBoundAndHasItsShaderAndTestInItsFamilyFolder) {
    int rows = 0;
    for (const auto& row : ET::ETEffectFactory::RegistrationTable()) {
        const std::string key = row.key;
        if (key.rfind("2_", 0) != 0) continue;
        ++rows;
        SCOPED_TRACE(key);
        EXPECT_NE(row.construct, nullptr) << row.className << " is not bound";
        const fs::path family = FamilyFolder(key);
        ASSERT_FALSE(family.empty()) << "no family folder for " << key;
        EXPECT_TRUE(fs::is_regular_file(family / (std::string(row.className) + ".shader"))) << family;
        bool hasTest = false;
        for (const auto& entry : fs::directory_iterator(family))
            hasTest = hasTest || entry.path().filename().string().ends_with("_test.cpp");
        EXPECT_TRUE(hasTest) << family << " has no test";
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
