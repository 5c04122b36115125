#pragma once
// Font files of the fonts-dejavu-core package, found in its install folder at run time (the
// folder differs between distributions), so no test writes a system path.
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace orvik::testing_support {

// The full path of a font file under /usr/share/fonts; "" when the package does not have it.
inline const std::string& PackageFont(const std::string& fileName) {
    static std::map<std::string, std::string> found;
    if (auto it = found.find(fileName); it != found.end()) return it->second;
    std::string path;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename() == fileName) {
            path = it->path().string();
            break;
        }
    return found.emplace(fileName, std::move(path)).first->second;
}

}  // namespace orvik::testing_support
