#pragma once
// COMJsonHelper: the JSON facade of the effects' common helpers.
//
// The facade forwards to an installable JSON facility (COMJsonHelper::instance). This engine
// installs none, so the facade yields nothing: every call reports
// "COMJsonHelper.instance 必须要实现" on the runtime's own error log (RuntimeLog) and gives
// nothing. NlohmannJson below is a ready facility that tools and tests may install.
//
// A facility reads a text into a JSON document and writes a document as text; records map to
// and from documents through nlohmann::json's to_json / from_json for the record type (found by
// argument-dependent lookup or an adl_serializer specialisation).
//
// Failures: a text that is not JSON, or a document that does not fit the record type, throws
// std::invalid_argument naming the reason.
//
// Main thread only; the instance is a plain static field.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/debug/RuntimeLog.h"
#include "common/effects/COMFile.h"

class COMJsonHelper {
public:
    COMJsonHelper() = delete;

    enum class Formatting { MinifyPrint = 0, PrettyPrint = 1 };

    class IJson {
    public:
        virtual ~IJson() = default;
        // The document of a JSON text; throws for a text that is not JSON.
        virtual nlohmann::json FromJson(std::string_view json) = 0;
        // The text of a document.
        virtual std::string ToJson(const nlohmann::json& document, Formatting formatting) = 0;
    };

    // The installed facility, or null (the default).
    static inline std::shared_ptr<IJson> instance;

    static constexpr std::string_view MissingFacilityText = "COMJsonHelper.instance 必须要实现";

    // The record's text, or absent without a facility.
    template <class T>
    static std::optional<std::string> ToJson(const T& obj, Formatting formatting = Formatting::MinifyPrint) {
        const std::shared_ptr<IJson> facility = instance;
        if (!facility) {
            RuntimeLog::LogError(MissingFacilityText);
            return std::nullopt;
        }
        nlohmann::json document;
        try {
            document = obj;
        } catch (const std::exception& e) {
            throw std::invalid_argument(std::string("COMJsonHelper.ToJson: the record could not be written: ") + e.what());
        }
        return facility->ToJson(document, formatting);
    }

    // The record read from the text; null without a facility or for an absent text.
    template <class T>
    static std::shared_ptr<T> FromJson(const std::optional<std::string>& json) {
        const std::shared_ptr<IJson> facility = instance;
        if (!facility) {
            RuntimeLog::LogError(MissingFacilityText);
            return nullptr;
        }
        if (!json) return nullptr;
        const nlohmann::json document = facility->FromJson(*json);
        try {
            auto record = std::make_shared<T>();
            document.get_to(*record);
            return record;
        } catch (const std::exception& e) {
            throw std::invalid_argument(std::string("COMJsonHelper.FromJson: the JSON does not fit the record: ") +
                                        e.what());
        }
    }

    // COMFile::SaveText of path with ToJson of obj (the empty text when that gives nothing).
    template <class T>
    static void ToJsonSavePath(const T& obj, const std::string& path, Formatting formatting = Formatting::MinifyPrint) {
        COMFile::SaveText(path, ToJson(obj, formatting).value_or(std::string()));
    }

    // FromJson of COMFile::LoadText of uri.
    template <class T>
    static std::shared_ptr<T> FromJsonPath(const std::string& uri) {
        return FromJson<T>(COMFile::LoadText(uri));
    }
};

// A JSON facility over nlohmann::json. Pretty texts are indented by four spaces. Parsing is
// strict (no comments, no trailing commas) and throws std::invalid_argument with the parser's
// position and reason.
class NlohmannJson final : public COMJsonHelper::IJson {
public:
    nlohmann::json FromJson(std::string_view json) override;
    std::string ToJson(const nlohmann::json& document, COMJsonHelper::Formatting formatting) override;
};
