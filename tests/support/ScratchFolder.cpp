/*
 * Clears and creates the folder on construction and deletes it with its contents on destruction.
 */
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <system_error>

namespace orvik::testing_support {

namespace {

// A parameterized test's "Case/0" becomes "Case_0", as a slash would nest folders.
std::string Sanitized(std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("orvik-" + tag + "-" + std::to_string(::getpid()) + "-" + Sanitized(info ? info->name() : "x"));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace orvik::testing_support
