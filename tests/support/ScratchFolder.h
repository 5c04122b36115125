#pragma once
// A fresh, empty folder under the system's temporary folder for one test, deleted with the
// object. Its name holds the tag, the process id and the running test's name, so binaries and
// tests running at the same time never share one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvik::testing_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& child) const { return (path_ / child).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace orvik::testing_support
