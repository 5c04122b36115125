#pragma once
// The shader files on disk: every *.shader / *.compute under resources/shaders/ and under
// effects/library/ (where effect shaders live beside their classes), found recursively.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace shaderfiles {

struct ShaderFile {
    std::string path;  // absolute path
    std::string name;  // shader name: the path below resources/shaders/ without extension, else the stem
    bool compute = false;
};

inline std::vector<ShaderFile> FindShaderFiles() {
    namespace fs = std::filesystem;
    std::vector<ShaderFile> files;
    const std::string src = ORVIK_SOURCE_DIR;
    const fs::path shaderRoot = fs::path(src) / "resources" / "shaders";
    for (const fs::path& root : {shaderRoot, fs::path(src) / "effects" / "library"}) {
        if (!fs::exists(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const fs::path& p = e.path();
            if (!e.is_regular_file() || (p.extension() != ".shader" && p.extension() != ".compute")) continue;
            ShaderFile f;
            f.path = p.string();
            f.compute = p.extension() == ".compute";
            f.name = root == shaderRoot ? fs::relative(p, shaderRoot).replace_extension().generic_string() : p.stem().string();
            files.push_back(std::move(f));
        }
    }
    std::sort(files.begin(), files.end(), [](const ShaderFile& a, const ShaderFile& b) { return a.path < b.path; });
    return files;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

}  // namespace shaderfiles
