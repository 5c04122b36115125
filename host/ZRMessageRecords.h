#pragma once
// The JSON argument and reply records of the host messages.
//
// A record is a JSON object keyed by the field names below; keys a record does not list are
// ignored, and a listed key that is absent keeps its default (false, 0, empty, absent). An
// optional number or text may also be JSON null; a null for a plain number or boolean, a value
// of the wrong type or an integer out of range fails the read with std::invalid_argument naming
// the record and the key. Replies are written compact, keys in the order listed.
//
// Entities travel as their JSON objects (the project entity model reads them).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ZRMessageRecords {

using OptionalText = std::optional<std::string>;

struct JSON_LoadEntity {
    bool preloadAllLayer = false;
    OptionalText entityData;  // the root entity as JSON text
    static JSON_LoadEntity FromJson(std::string_view text);
};

struct JSON_UpdateEntity {
    nlohmann::json entity;   // the entity's new state (null when absent)
    std::int32_t updateType = 0;  // OrvikEntityUpdateType flags
    // std::nullopt for the JSON text null.
    static std::optional<std::vector<JSON_UpdateEntity>> ListFromJson(std::string_view text);
};

struct JSON_InsertEntity {
    OptionalText parentEntity;
    nlohmann::json entity;
    std::int32_t insertIndex = 0;
    bool isChildEffect = false;
    static std::optional<std::vector<JSON_InsertEntity>> ListFromJson(std::string_view text);
};

struct JSON_MoveEntityData {
    OptionalText sourceEntity;
    bool keepSourceDisplayUnchanged = false;
    OptionalText targetEntity;
    std::int32_t targetInsertIndex = 0;
    bool isChildEffect = false;
    std::optional<double> renderTime;
    static std::optional<std::vector<JSON_MoveEntityData>> ListFromJson(std::string_view text);
};

struct JSON_BindEntityData {
    OptionalText sourceEntity;
    bool keepSourceDisplayUnchanged = false;
    OptionalText targetEntity;
    std::optional<double> renderTime;
    static std::optional<std::vector<JSON_BindEntityData>> ListFromJson(std::string_view text);
};

// Transform parts by name ("Position", ...), in the order they were produced.
using TransformParts = std::vector<std::pair<std::string, orvik::Vector3>>;

struct JSON_BindOrMoveEntityDataOut {
    OptionalText sourceEntity;
    TransformParts trans;
    TransformParts oldTrans;
    bool isChildEffect = false;
    bool success = false;
    nlohmann::ordered_json ToJson() const;
    static std::string ListToJson(const std::vector<JSON_BindOrMoveEntityDataOut>& list);
};

struct JSON_UpdateProjectSizeAndRenderSize {
    orvik::Vector2Int projectSize;
    orvik::Vector2Int renderSize;
    std::optional<orvik::Vector2Int> screentSize;  // spelled as the host spells it
    static JSON_UpdateProjectSizeAndRenderSize FromJson(std::string_view text);
};

struct JSON_UpdateProjectSizeAndRenderSizeCallBack {
    OptionalText textureInfo;
    double defaultCameraZ = 0.0;
    std::string ToJsonText() const;
};

struct JSON_RenderFrame {
    double time = 0.0;
    std::optional<double> previousTime;
    std::optional<double> nextTime;
    bool export_ = false;  // key "export"
    bool newExport = false;
    static JSON_RenderFrame FromJson(std::string_view text);
};

struct BackgroundSetting {
    float scale = 0.0f;
    float gray0 = 0.0f;
    float gray1 = 0.0f;
    std::int32_t useGrid = 0;
    static BackgroundSetting FromJson(std::string_view text);
};

// A colour object {"r", "g", "b", "a"}; absent components are 0.
orvik::Color ColorFromJson(std::string_view text);

// One editor query of "FetchProjectAuxiliaryData" and its reply.
struct JSON_FetchProjectAuxiliaryData {
    std::int32_t dataType = 0;
    double renderTime = 0.0;
    OptionalText args;
    static std::optional<std::vector<JSON_FetchProjectAuxiliaryData>> ListFromJson(std::string_view text);
};

struct JSON_FetchProjectAuxiliaryCallBackData {
    std::int32_t dataType = 0;
    OptionalText result;
    static std::string ListToJson(const std::vector<JSON_FetchProjectAuxiliaryCallBackData>& list);
};

// A JSON array of texts (guids); std::nullopt for the JSON text null.
std::optional<std::vector<OptionalText>> TextListFromJson(std::string_view text, std::string_view what);

}  // namespace ZRMessageRecords
