/*
 * Keeps three process-wide folder settings behind one mutex and maps resource names to paths under
 * the root. A load by name goes through ResolvePath and a regular-file check to ReadFileBytes, and
 * text is those same bytes copied into a string. File reads, file writes and folder creation
 * happen outside the lock, which guards only the settings. A write fills a temporary file first
 * and then renames it over the target.
 */
#include "platform/resources/Resources.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>

#ifndef ORVIK_RESOURCE_DIR
#define ORVIK_RESOURCE_DIR "resources"
#endif

namespace orvik {
namespace fs = std::filesystem;

namespace {

// An empty optional means "not set". The first query stores the computed default in `root` and
// `persistentData`, while `streamingAssets` is filled only by its setter, which is what lets it
// follow a changed root.
struct Folders {
    std::mutex mutex;
    std::optional<fs::path> root;
    std::optional<fs::path> streamingAssets;
    std::optional<fs::path> persistentData;
};

Folders& State() {
    static Folders folders;
    return folders;
}

fs::path DefaultRoot() {
    const char* env = std::getenv("ORVIK_RESOURCES");
    if (env && *env) return fs::path(env);
    return fs::path(ORVIK_RESOURCE_DIR);
}

// The caller must hold f.mutex. The mutex is not recursive, so code already under the lock has to
// use this instead of Root(), which would lock again. Because the default is stored, a later
// change of the environment shows only after ResetToDefaults().
fs::path RootLocked(Folders& f) {
    if (!f.root) f.root = DefaultRoot();
    return *f.root;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

[[noreturn]] void FailIo(const std::string& what, const fs::path& path, int err) {
    throw ResourceError(what + " " + Quoted(path) + ": " + std::strerror(err));
}

}  // namespace

fs::path Resources::Root() {
    Folders& f = State();
    std::lock_guard lock(f.mutex);
    return RootLocked(f);
}

void Resources::SetRoot(const fs::path& root) {
    if (root.empty()) throw ResourceError("Resources::SetRoot: the resource root must not be empty");
    Folders& f = State();
    std::lock_guard lock(f.mutex);
    f.root = root;
}

fs::path Resources::StreamingAssetsPath() {
    Folders& f = State();
    std::lock_guard lock(f.mutex);
    return f.streamingAssets ? *f.streamingAssets : RootLocked(f) / "StreamingAssets";
}

void Resources::SetStreamingAssetsPath(const fs::path& path) {
    if (path.empty()) throw ResourceError("Resources::SetStreamingAssetsPath: the path must not be empty");
    Folders& f = State();
    std::lock_guard lock(f.mutex);
    f.streamingAssets = path;
}

fs::path Resources::PersistentDataPath() {
    fs::path path;
    {
        Folders& f = State();
        std::lock_guard lock(f.mutex);
        if (!f.persistentData) {
            std::error_code ec;
            fs::path tmp = fs::temp_directory_path(ec);
            // The user id keeps the folders of different users apart in a shared temp folder: uid
            // 1000 with the fallback gives /tmp/orvik-1000/PersistentData.
            if (ec) tmp = "/tmp";
            f.persistentData = tmp / ("orvik-" + std::to_string(static_cast<unsigned long>(::getuid()))) / "PersistentData";
        }
        path = *f.persistentData;
    }
    std::error_code ec;
    // Done on each call and after the lock is released, so a folder deleted since the last query
    // comes back and a slow disk does not hold up the other path queries.
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path))
        throw ResourceError("cannot create the persistent-data folder " + Quoted(path) + ": " +
                            (ec ? ec.message() : std::string("not a directory")));
    return path;
}

void Resources::SetPersistentDataPath(const fs::path& path) {
    if (path.empty()) throw ResourceError("Resources::SetPersistentDataPath: the path must not be empty");
    Folders& f = State();
    std::lock_guard lock(f.mutex);
    f.persistentData = path;
}

void Resources::ResetToDefaults() {
    Folders& f = State();
    std::lock_guard lock(f.mutex);
    f.root.reset();
    f.streamingAssets.reset();
    f.persistentData.reset();
}

fs::path Resources::ResolvePath(const std::string& name, const std::string& extension) {
    if (name.empty()) throw ResourceError("empty resource name");
    if (name.find('\0') != std::string::npos) throw ResourceError("resource name contains a NUL character");
    if (name.find('\\') != std::string::npos)
        throw ResourceError("resource name '" + name + "' contains '\\' (use '/' between folders)");
    if (name.front() == '/') throw ResourceError("resource name '" + name + "' must be relative to the resource root");

    std::vector<std::string> segments;
    size_t start = 0;
    // `<=` lets a name that ends in '/' yield one last empty segment, which is dropped. The loop
    // ends because the final segment sets start to size + 1. "a//b/../c" leaves the segments a and
    // c.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string seg = name.substr(start, end - start);
        // A ".." may only undo a segment this same name has pushed: "a/../../b" empties the list
        // at the first ".." and is refused at the second.
        if (seg == "..") {
            if (segments.empty())
                throw ResourceError("resource name '" + name + "' leaves the resource root " + Quoted(Root()));
            segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        start = end + 1;
    }
    if (segments.empty()) throw ResourceError("resource name '" + name + "' names the resource root itself");

    std::string last = segments.back();
    // The extension is added even when the name already ends in one: "star.png" with "png" becomes
    // "star.png.png".
    if (!extension.empty()) last += extension.front() == '.' ? extension : "." + extension;
    segments.back() = last;

    fs::path path = Root();
    for (const std::string& s : segments) path /= s;
    return path;
}

bool Resources::Exists(const std::string& name, const std::string& extension) {
    std::error_code ec;
    // The error_code form turns a failed file query into false, but a name that ResolvePath
    // refuses still throws.
    return fs::is_regular_file(ResolvePath(name, extension), ec);
}

std::string Resources::LoadText(const std::string& name, const std::string& extension) {
    const fs::path path = ResolvePath(name, extension);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw ResourceError("resource '" + name + "' not found: " + Quoted(path) + " does not exist");
    return ReadFileText(path);
}

std::vector<uint8_t> Resources::LoadBytes(const std::string& name, const std::string& extension) {
    const fs::path path = ResolvePath(name, extension);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw ResourceError("resource '" + name + "' not found: " + Quoted(path) + " does not exist");
    return ReadFileBytes(path);
}

std::vector<uint8_t> Resources::ReadFileBytes(const fs::path& path) {
    std::error_code ec;
    // On POSIX systems a directory can be opened for reading, so it is refused here with a clear
    // message.
    if (fs::is_directory(path, ec)) throw ResourceError("cannot read " + Quoted(path) + ": it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) FailIo("cannot open", path, errno ? errno : ENOENT);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) FailIo("cannot read", path, errno ? errno : EIO);
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and returns an empty vector. If the file shrinks after its size
    // was taken, the read comes up short and throws, so no partly filled buffer is returned.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) FailIo("cannot read", path, errno ? errno : EIO);
    return bytes;
}

std::string Resources::ReadFileText(const fs::path& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void Resources::WriteFileBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    if (path.empty() || !path.has_filename()) throw ResourceError("cannot write " + Quoted(path) + ": no file name");
    std::error_code ec;
    const fs::path parent = path.parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) throw ResourceError("cannot create folder " + Quoted(parent) + ": " + ec.message());
    }
    // Process id and counter keep concurrent writers from sharing a temporary file: process 4242
    // writing a.json first uses a.json.tmp-4242-0. Its place beside the target also matters to the
    // rename, which cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    fs::path tmp = path;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) FailIo("cannot create", tmp, errno ? errno : EACCES);
        if (!bytes.empty()) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out while the result can still be checked; a full disk would
        // otherwise show up only when the stream closes, after the check.
        out.flush();
        if (!out) {
            // Saved first, since close() and remove() may overwrite errno.
            const int err = errno ? errno : EIO;
            out.close();
            fs::remove(tmp, ec);
            FailIo("cannot write", path, err);
        }
    }
    // The stream is closed by the end of the block above, so the file is complete before it takes
    // the target's name.
    fs::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        throw ResourceError("cannot write " + Quoted(path) + ": " + ec.message());
    }
}

void Resources::WriteFileText(const fs::path& path, const std::string& text) {
    WriteFileBytes(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace orvik
