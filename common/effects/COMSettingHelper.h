#pragma once
// COMSettingHelper<T>: named settings records kept as JSON files "<dirPath>/<name>.sth".
//
// Records are read and written through COMJsonHelper, so without an installed JSON facility
// GetEntity gives null for an existing file and SaveEntity writes a file holding no JSON.
//
// Settings files are untrusted input: a file that is not JSON, or whose JSON does not fit the
// record, throws std::invalid_argument naming the file and the reason; invalid UTF-8 is
// decoded with replacement characters. Saving replaces the file atomically (temporary file and
// rename), so a failed save keeps the earlier record.
//
// Main thread only.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/effects/COMFile.h"
#include "common/effects/COMJsonHelper.h"
#include "platform/resources/Resources.h"

template <class T>
class COMSettingHelper {
public:
    static constexpr const char* Extension = ".sth";

    explicit COMSettingHelper(std::string saveDirPath) : dirPath(std::move(saveDirPath)) {}

    // The file of a record.
    std::string FilePath(const std::string& name) const { return dirPath + "/" + name + Extension; }

    // The record read from its file; null when the file does not exist (the JSON facade is not
    // consulted then) or when no JSON facility is installed.
    std::shared_ptr<T> GetEntity(const std::string& name) const {
        const std::string path = FilePath(name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
        try {
            return COMJsonHelper::FromJson<T>(COMFile::LoadText(path));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("COMSettingHelper: the settings file " + path + " could not be read: " + e.what());
        }
    }

    // Writes the record as indented JSON to its file, replacing an earlier one.
    void SaveEntity(const std::string& name, const T& t) const {
        COMFile::SaveText(FilePath(name), COMJsonHelper::ToJson(t, COMJsonHelper::Formatting::PrettyPrint).value_or(""));
    }

    // The names (without folder and extension) of the ".sth" files in the folder, in the order
    // the file system lists them. A missing folder throws orvik::ResourceError.
    std::vector<std::string> GetSettingList() const {
        std::error_code ec;
        if (!std::filesystem::is_directory(dirPath, ec))
            throw orvik::ResourceError("COMSettingHelper: the settings folder " + dirPath + " does not exist");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dirPath)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::filesystem::path& p = entry.path();
            if (p.extension() == Extension) names.push_back(p.stem().string());
        }
        return names;
    }

    std::string dirPath;
};
