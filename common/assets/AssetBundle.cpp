#include "common/assets/AssetBundle.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "common/debug/RuntimeLog.h"
#include "common/effects/COMString.h"
#include "platform/resources/Resources.h"
#include "platform/tasks/Awaitables.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Invalid(const std::string& path, const std::string& reason) {
    throw std::invalid_argument("AssetBundle: " + path + " is no valid bundle: " + reason);
}

// A relative path that stays inside the bundle folder.
bool IsSafeRelativePath(const std::string& file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos ||
        file.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= file.size()) {
        const std::size_t end = std::min(file.find('/', start), file.size());
        if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    if (path.empty()) Invalid(path, "the path is empty");
    std::error_code ec;
    if (!fs::is_directory(path, ec)) Invalid(path, "it is not a folder");
    const fs::path indexPath = fs::path(path) / IndexFileName;
    if (!fs::is_regular_file(indexPath, ec)) Invalid(path, std::string("it has no ") + IndexFileName);
    const std::uintmax_t size = fs::file_size(indexPath, ec);
    if (ec || size > MaxIndexBytes) Invalid(path, std::string(IndexFileName) + " is larger than 1 MiB");

    const std::vector<std::uint8_t> bytes = orvik::Resources::ReadFileBytes(indexPath);
    nlohmann::json index;
    try {
        index = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        Invalid(path, std::string(IndexFileName) + " is not JSON: " + e.what());
    }
    if (!index.is_object()) Invalid(path, std::string(IndexFileName) + " is not a JSON object");
    const auto name = index.find("name");
    if (name == index.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        Invalid(path, "\"name\" is missing or not a non-empty text");
    const auto resources = index.find("resources");
    if (resources == index.end() || !resources->is_object()) Invalid(path, "\"resources\" is missing or not an object");

    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->name_ = name->get<std::string>();
    bundle->path_ = path;
    for (const auto& [resourceName, file] : resources->items()) {
        if (!file.is_string()) Invalid(path, "the file of resource \"" + resourceName + "\" is not a text");
        const std::string& relative = file.get_ref<const std::string&>();
        if (!IsSafeRelativePath(relative))
            Invalid(path, "the file \"" + relative + "\" of resource \"" + resourceName + "\" leaves the bundle folder");
        const fs::path full = fs::path(path) / relative;
        if (!fs::is_regular_file(full, ec))
            Invalid(path, "the file \"" + relative + "\" of resource \"" + resourceName + "\" does not exist");
        bundle->resources_.emplace(resourceName, full.string());
    }
    return bundle;
}

orvik::Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFileAsync(std::string path) {
    std::shared_ptr<AssetBundle> bundle;
    try {
        bundle = LoadFromFile(path);
    } catch (const std::exception& e) {
        RuntimeLog::LogError(e.what());
    }
    co_await orvik::NextFrame();
    co_return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!loaded_) return names;
    for (const auto& entry : resources_) names.push_back(entry.first);
    return names;
}

std::string AssetBundle::FileOf(const std::string& resourceName) const {
    if (!loaded_) throw std::logic_error("AssetBundle " + name_ + ": the bundle was unloaded; " + resourceName + " cannot be loaded");
    const auto it = resources_.find(resourceName);
    if (it == resources_.end())
        throw std::out_of_range("AssetBundle " + name_ + " (" + path_ + ") has no resource \"" + resourceName + "\"");
    return it->second;
}

std::string AssetBundle::LoadTextAsset(const std::string& resourceName) const {
    const std::vector<std::uint8_t> bytes = LoadBytesAsset(resourceName);
    return COMString::GetUTF8String(std::span<const std::uint8_t>(bytes));
}

std::vector<std::uint8_t> AssetBundle::LoadBytesAsset(const std::string& resourceName) const {
    return orvik::Resources::ReadFileBytes(FileOf(resourceName));
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
    loaded_ = false;
    resources_.clear();
}
