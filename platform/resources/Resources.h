#pragma once
// The resource root and the application folders, loading by name, and plain file access.
//
// Root: the folder that stands in for the application's bundled resources. By default it is
// $ORVIK_RESOURCES when that is set and not empty, otherwise the build's resource folder
// (ORVIK_RESOURCE_DIR). SetRoot() changes it for the whole process.
//
// Names: a resource name is a path relative to the root with '/' separators, e.g.
// "shaders/Layer/LayerOutputProcess". Empty and "." segments are ignored and ".." steps up,
// but never above the root: such names, absolute names and names containing NUL or '\'
// are refused with a ResourceError.
//
// All functions are thread-safe.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik {

// A resource or file that could not be found, read or written; what() names the full path.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);

    // Read-only streaming assets; default <Root()>/StreamingAssets (follows SetRoot until set).
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::filesystem::path& path);

    // Writable per-user folder; default <temp>/orvik-<uid>/PersistentData. Created on demand
    // (ResourceError when that fails).
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // Forgets every Set...() above; the next query recomputes the defaults (environment included).
    static void ResetToDefaults();

    // Full path of a resource name under the root; `extension` ("png" or ".png") is appended
    // when given. Throws ResourceError for names that are empty or would leave the root.
    static std::filesystem::path ResolvePath(const std::string& name, const std::string& extension = {});
    // Whether the named resource exists as a regular file.
    static bool Exists(const std::string& name, const std::string& extension = {});

    // Contents of a named resource; ResourceError naming the full path when it is missing.
    static std::string LoadText(const std::string& name, const std::string& extension = {});
    static std::vector<uint8_t> LoadBytes(const std::string& name, const std::string& extension = {});

    // Plain files. Read errors and missing files throw ResourceError naming the path.
    static std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
    static std::string ReadFileText(const std::filesystem::path& path);
    // Writes the whole file, creating missing parent folders. The data goes to a temporary
    // file in the same folder that then replaces the target, so a failed write never leaves
    // a truncated file behind.
    static void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static void WriteFileText(const std::filesystem::path& path, const std::string& text);
};

}  // namespace orvik
