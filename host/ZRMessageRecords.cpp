/*
 * Reads the JSON argument texts of the host messages into plain records and writes the reply
 * records back as compact JSON text. A reader parses the text, checks that it holds an object or
 * an array, then fills a default-constructed record key by key through the small Read helpers, so
 * an absent key leaves the default in place. Wrong types and ranges end in an exception that names
 * the record. No state is kept between calls; the parsed document lives only as long as the reader
 * runs, so whatever a record keeps is copied out of it.
 */
#include "host/ZRMessageRecords.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/HostJson.h"

namespace ZRMessageRecords {
namespace {

using Json = nlohmann::json;

// Builds texts such as: JSON_RenderFrame: "time" must be a number, not string. Because it never
// returns, the readers may use the value right after their check without an else branch.
[[noreturn]] void Fail(std::string_view record, std::string_view key, std::string_view expected, const Json& value) {
    throw std::invalid_argument(std::string(record) + ": \"" + std::string(key) + "\" must be " +
                                std::string(expected) + ", not " + value.type_name());
}

// Null means the key is absent. A key that is present with JSON null gives a non-null pointer to a
// null value, so callers that accept null must test for it themselves. The pointer refers into the
// object and must not outlive it.
const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// No conversion takes place: 1, "true" and null are refused, and only the JSON values true and
// false pass.
void ReadBool(const Json& o, const char* key, bool& out, std::string_view record) {
    if (const Json* v = Find(o, key)) {
        if (!v->is_boolean()) Fail(record, key, "a boolean", *v);
        out = v->get<bool>();
    }
}

// Integers are accepted too and become doubles, so whole numbers beyond 2^53 may be rounded.
double NumberOf(const Json& v, const char* key, std::string_view record) {
    if (!v.is_number()) Fail(record, key, "a number", v);
    return v.get<double>();
}

void ReadDouble(const Json& o, const char* key, double& out, std::string_view record) {
    if (const Json* v = Find(o, key)) out = NumberOf(*v, key, record);
}

void ReadFloat(const Json& o, const char* key, float& out, std::string_view record) {
    if (const Json* v = Find(o, key)) out = static_cast<float>(NumberOf(*v, key, record));
}

// The null test has to come before NumberOf, which would refuse a null as a wrong type.
void ReadOptionalDouble(const Json& o, const char* key, std::optional<double>& out, std::string_view record) {
    if (const Json* v = Find(o, key); v && !v->is_null()) out = NumberOf(*v, key, record);
}

// Accepts a whole number in either JSON spelling, so 3 and 3.0 both give 3, while 3.5, "3", true
// and null fail. The range is checked before each cast, since a cast alone would change the value
// silently.
void ReadInt(const Json& o, const char* key, std::int32_t& out, std::string_view record) {
    const Json* v = Find(o, key);
    if (!v) return;
    if (v->is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, and
        // is_number_integer is true for both. Reading each in its own type keeps values above the
        // signed 64-bit range from turning negative.
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            // Compared as 64 bits: 4294967295 fails here instead of wrapping to -1 in the cast
            // below.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                Fail(record, key, "a 32-bit integer", *v);
            out = static_cast<std::int32_t>(u);
            return;
        }
        const auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            Fail(record, key, "a 32-bit integer", *v);
        out = static_cast<std::int32_t>(i);
        return;
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // Both 32-bit limits are exact as doubles, so 2147483647.0 passes and 2147483648.0 fails.
        // Integers too large for 64 bits are parsed as floating point and are refused by the same
        // bounds.
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(d);
            return;
        }
    }
    Fail(record, key, "a 32-bit integer", *v);
}

// Scalars other than strings are taken by their text form instead of being refused; objects,
// arrays and binary values fail. Absent and null both leave the field without a value.
void ReadText(const Json& o, const char* key, OptionalText& out, std::string_view record) {
    const Json* v = Find(o, key);
    if (!v || v->is_null()) return;
    if (v->is_structured() || v->is_binary()) Fail(record, key, "a text", *v);
    out = ZRHostJson::TextForm(*v);
}

// Copies the whole subtree, because the parsed document is gone once the reader returns. An absent
// or null entity leaves a JSON null in the record, which the caller has to expect.
void ReadEntity(const Json& o, const char* key, Json& out, std::string_view record) {
    const Json* v = Find(o, key);
    if (!v || v->is_null()) return;
    if (!v->is_object()) Fail(record, key, "an entity object", *v);
    out = *v;
}

// A missing axis counts as 0, so {"x": 1920} gives (1920, 0). A bad axis is reported under "x" or
// "y", not under the key of the surrounding object.
orvik::Vector2Int Vector2IntOf(const Json& v, const char* key, std::string_view record) {
    if (!v.is_object()) Fail(record, key, "an object {\"x\", \"y\"}", v);
    orvik::Vector2Int result;
    std::int32_t x = 0, y = 0;
    ReadInt(v, "x", x, record);
    ReadInt(v, "y", y, record);
    result.x = x;
    result.y = y;
    return result;
}

// Hands back the reference it was given, so the argument must be a value that outlives the result.
// The readers keep the parsed document in a named local for this reason.
const Json& RequireObject(const Json& v, std::string_view record) {
    if (!v.is_object()) throw std::invalid_argument(std::string(record) + ": the argument is a JSON " + v.type_name() + ", not an object");
    return v;
}

// Separates three cases: the text null gives no list, [] gives an empty list, and any other
// non-array fails. One bad element fails the whole read, so callers never see a partly filled
// list.
template <class T, class ReadItem>
std::optional<std::vector<T>> ReadList(std::string_view text, std::string_view record, ReadItem readItem) {
    const Json json = ZRHostJson::Parse(text, record);
    if (json.is_null()) return std::nullopt;
    if (!json.is_array())
        throw std::invalid_argument(std::string(record) + ": the argument is a JSON " + json.type_name() + ", not an array");
    std::vector<T> list;
    list.reserve(json.size());
    for (const Json& item : json) {
        T value;
        // A null element keeps its place as a record of defaults: [null, {"updateType": 2}] gives
        // two records, with updateType 0 and 2.
        if (!item.is_null()) readItem(RequireObject(item, record), value);
        list.push_back(std::move(value));
    }
    return list;
}

// Parts become keys of one object in list order. Should a name occur twice, the later value
// replaces the earlier one at the earlier position.
nlohmann::ordered_json PartsToJson(const TransformParts& parts) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, v] : parts) object[name] = {{"x", v.x}, {"y", v.y}, {"z", v.z}};
    return object;
}

// Writes an explicit null for an absent text, so the key is present in the reply either way.
nlohmann::ordered_json TextOrNull(const OptionalText& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

JSON_LoadEntity JSON_LoadEntity::FromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_LoadEntity";
    const Json json = ZRHostJson::Parse(text, kRecord);
    const Json& o = RequireObject(json, kRecord);
    JSON_LoadEntity r;
    ReadBool(o, "preloadAllLayer", r.preloadAllLayer, kRecord);
    ReadText(o, "entityData", r.entityData, kRecord);
    return r;
}

std::optional<std::vector<JSON_UpdateEntity>> JSON_UpdateEntity::ListFromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_UpdateEntity";
    return ReadList<JSON_UpdateEntity>(text, kRecord, [&](const Json& o, JSON_UpdateEntity& r) {
        ReadEntity(o, "entity", r.entity, kRecord);
        ReadInt(o, "updateType", r.updateType, kRecord);
    });
}

std::optional<std::vector<JSON_InsertEntity>> JSON_InsertEntity::ListFromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_InsertEntity";
    return ReadList<JSON_InsertEntity>(text, kRecord, [&](const Json& o, JSON_InsertEntity& r) {
        ReadText(o, "parentEntity", r.parentEntity, kRecord);
        ReadEntity(o, "entity", r.entity, kRecord);
        ReadInt(o, "insertIndex", r.insertIndex, kRecord);
        ReadBool(o, "isChildEffect", r.isChildEffect, kRecord);
    });
}

std::optional<std::vector<JSON_MoveEntityData>> JSON_MoveEntityData::ListFromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_MoveEntityData";
    return ReadList<JSON_MoveEntityData>(text, kRecord, [&](const Json& o, JSON_MoveEntityData& r) {
        ReadText(o, "sourceEntity", r.sourceEntity, kRecord);
        ReadBool(o, "keepSourceDisplayUnchanged", r.keepSourceDisplayUnchanged, kRecord);
        ReadText(o, "targetEntity", r.targetEntity, kRecord);
        ReadInt(o, "targetInsertIndex", r.targetInsertIndex, kRecord);
        ReadBool(o, "isChildEffect", r.isChildEffect, kRecord);
        ReadOptionalDouble(o, "renderTime", r.renderTime, kRecord);
    });
}

std::optional<std::vector<JSON_BindEntityData>> JSON_BindEntityData::ListFromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_BindEntityData";
    return ReadList<JSON_BindEntityData>(text, kRecord, [&](const Json& o, JSON_BindEntityData& r) {
        ReadText(o, "sourceEntity", r.sourceEntity, kRecord);
        ReadBool(o, "keepSourceDisplayUnchanged", r.keepSourceDisplayUnchanged, kRecord);
        ReadText(o, "targetEntity", r.targetEntity, kRecord);
        ReadOptionalDouble(o, "renderTime", r.renderTime, kRecord);
    });
}

// Relies on ordered_json to keep the order of these assignments; the plain json type sorts its
// keys and would put "isChildEffect" first.
nlohmann::ordered_json JSON_BindOrMoveEntityDataOut::ToJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["sourceEntity"] = TextOrNull(sourceEntity);
    o["trans"] = PartsToJson(trans);
    o["oldTrans"] = PartsToJson(oldTrans);
    o["isChildEffect"] = isChildEffect;
    o["success"] = success;
    return o;
}

std::string JSON_BindOrMoveEntityDataOut::ListToJson(const std::vector<JSON_BindOrMoveEntityDataOut>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : list) array.push_back(item.ToJson());
    // An empty list gives "[]". The dump throws when a text is not valid UTF-8.
    return array.dump();
}

JSON_UpdateProjectSizeAndRenderSize JSON_UpdateProjectSizeAndRenderSize::FromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_UpdateProjectSizeAndRenderSize";
    const Json json = ZRHostJson::Parse(text, kRecord);
    const Json& o = RequireObject(json, kRecord);
    JSON_UpdateProjectSizeAndRenderSize r;
    // Unlike "screentSize" below, a null here reaches Vector2IntOf and fails; leaving the key out
    // keeps the record's default.
    if (const Json* v = Find(o, "projectSize")) r.projectSize = Vector2IntOf(*v, "projectSize", kRecord);
    if (const Json* v = Find(o, "renderSize")) r.renderSize = Vector2IntOf(*v, "renderSize", kRecord);
    if (const Json* v = Find(o, "screentSize"); v && !v->is_null()) r.screentSize = Vector2IntOf(*v, "screentSize", kRecord);
    return r;
}

std::string JSON_UpdateProjectSizeAndRenderSizeCallBack::ToJsonText() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["textureInfo"] = TextOrNull(textureInfo);
    o["defaultCameraZ"] = defaultCameraZ;
    return o.dump();
}

JSON_RenderFrame JSON_RenderFrame::FromJson(std::string_view text) {
    constexpr std::string_view kRecord = "JSON_RenderFrame";
    const Json json = ZRHostJson::Parse(text, kRecord);
    const Json& o = RequireObject(json, kRecord);
    JSON_RenderFrame r;
    ReadDouble(o, "time", r.time, kRecord);
    ReadOptionalDouble(o, "previousTime", r.previousTime, kRecord);
    ReadOptionalDouble(o, "nextTime", r.nextTime, kRecord);
    // The field carries an underscore because export is a C++ keyword; the JSON key does not.
    ReadBool(o, "export", r.export_, kRecord);
    ReadBool(o, "newExport", r.newExport, kRecord);
    return r;
}

BackgroundSetting BackgroundSetting::FromJson(std::string_view text) {
    constexpr std::string_view kRecord = "BackgroundSetting";
    const Json json = ZRHostJson::Parse(text, kRecord);
    const Json& o = RequireObject(json, kRecord);
    BackgroundSetting r;
    ReadFloat(o, "scale", r.scale, kRecord);
    ReadFloat(o, "gray0", r.gray0, kRecord);
    ReadFloat(o, "gray1", r.gray1, kRecord);
    ReadInt(o, "useGrid", r.useGrid, kRecord);
    return r;
}

orvik::Color ColorFromJson(std::string_view text) {
    constexpr std::string_view kRecord = "Color";
    const Json json = ZRHostJson::Parse(text, kRecord);
    const Json& o = RequireObject(json, kRecord);
    // Starts from zero in all four components, alpha included, so {"r": 1} gives a red with alpha
    // 0.
    orvik::Color c(0.0f, 0.0f, 0.0f, 0.0f);
    ReadFloat(o, "r", c.r, kRecord);
    ReadFloat(o, "g", c.g, kRecord);
    ReadFloat(o, "b", c.b, kRecord);
    ReadFloat(o, "a", c.a, kRecord);
    return c;
}

std::optional<std::vector<JSON_FetchProjectAuxiliaryData>> JSON_FetchProjectAuxiliaryData::ListFromJson(
    std::string_view text) {
    constexpr std::string_view kRecord = "JSON_FetchProjectAuxiliaryData";
    return ReadList<JSON_FetchProjectAuxiliaryData>(text, kRecord, [&](const Json& o, JSON_FetchProjectAuxiliaryData& r) {
        ReadInt(o, "dataType", r.dataType, kRecord);
        ReadDouble(o, "renderTime", r.renderTime, kRecord);
        ReadText(o, "args", r.args, kRecord);
    });
}

std::string JSON_FetchProjectAuxiliaryCallBackData::ListToJson(const std::vector<JSON_FetchProjectAuxiliaryCallBackData>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : list) {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["dataType"] = item.dataType;
        o["result"] = TextOrNull(item.result);
        array.push_back(std::move(o));
    }
    return array.dump();
}

// Stricter than ReadText: numbers and booleans are refused instead of being turned into text.
std::optional<std::vector<OptionalText>> TextListFromJson(std::string_view text, std::string_view what) {
    const Json json = ZRHostJson::Parse(text, what);
    if (json.is_null()) return std::nullopt;
    if (!json.is_array())
        throw std::invalid_argument(std::string(what) + ": the argument is a JSON " + json.type_name() + ", not an array");
    std::vector<OptionalText> list;
    for (const Json& item : json) {
        // Null elements stay in the list as absent texts, so positions match those of the array.
        if (item.is_null()) list.emplace_back();
        else if (item.is_string()) list.emplace_back(item.get<std::string>());
        else throw std::invalid_argument(std::string(what) + ": every element must be a text, not " + item.type_name());
    }
    return list;
}

}  // namespace ZRMessageRecords
