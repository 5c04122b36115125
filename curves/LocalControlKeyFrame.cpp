/*
 * Converts keyframe curves between JSON text and LocalControlKeyFrame vectors. Reading parses the
 * text once, walks the array and hands each number or point to the converters of ValueJson, with a
 * label that grows along the path so that an error names the exact spot. Writing appends every
 * piece to one string in a form the readers accept.
 */
#include "curves/LocalControlKeyFrame.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "curves/ValueJson.h"

namespace ZRCoreRender::Curve {

namespace {

using nlohmann::json;

// Null gives an empty list, while a null inside the array still adds a point. A bad coordinate is
// reported with its full path, such as "host curve keyframe 2.inControlPoint[0].x".
std::vector<orvik::Vector2> PointsOf(const json& j, const std::string& what) {
    std::vector<orvik::Vector2> points;
    if (j.is_null()) return points;
    if (!j.is_array()) throw std::invalid_argument(what + ": expected an array of points, found JSON " + j.type_name());
    points.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) points.push_back(JsonToVector2(j[i], what + "[" + std::to_string(i) + "]"));
    return points;
}

void AppendPoints(std::string& out, const std::vector<orvik::Vector2>& points) {
    out += '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i != 0) out += ',';
        AppendJson(out, points[i]);
    }
    out += ']';
}

} // namespace

std::vector<LocalControlKeyFrame> ParseLocalControlKeyFrames(std::string_view text) {
    return LocalControlKeyFramesFromJson(ParseJsonText(text, "host curve"));
}

// Keeps the array order without sorting by time, and does not compare the lengths of value and
// handles. The first bad item throws, so no partial list is returned.
std::vector<LocalControlKeyFrame> LocalControlKeyFramesFromJson(const json& j) {
    if (!j.is_array()) throw std::invalid_argument(std::string("host curve: expected a JSON array of keyframes, found JSON ") + j.type_name());
    std::vector<LocalControlKeyFrame> keys;
    keys.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& item = j[i];
        const std::string what = "host curve keyframe " + std::to_string(i);
        if (!item.is_object()) throw std::invalid_argument(what + ": expected an object, found JSON " + item.type_name());
        LocalControlKeyFrame key;
        if (const auto it = item.find("time"); it != item.end()) key.time = JsonToSingle(*it, what + ".time");
        // Null must be caught here, as the array check below would reject it; PointsOf does this
        // itself for the handles.
        if (const auto it = item.find("value"); it != item.end() && !it->is_null()) {
            if (!it->is_array()) throw std::invalid_argument(what + ".value: expected an array of numbers, found JSON " + it->type_name());
            key.value.reserve(it->size());
            // A null entry becomes 0 rather than being skipped, so later components keep their
            // index.
            for (const auto& n : *it) key.value.push_back(JsonToSingle(n, what + ".value"));
        }
        if (const auto it = item.find("inControlPoint"); it != item.end()) key.inControlPoint = PointsOf(*it, what + ".inControlPoint");
        if (const auto it = item.find("outControlPoint"); it != item.end()) key.outControlPoint = PointsOf(*it, what + ".outControlPoint");
        keys.push_back(std::move(key));
    }
    return keys;
}

// Empty lists are written as [] rather than left out.
void AppendLocalControlKeyFrame(std::string& out, const LocalControlKeyFrame& key) {
    out += "{\"time\":";
    AppendJson(out, key.time);
    out += ",\"value\":[";
    for (std::size_t i = 0; i < key.value.size(); ++i) {
        if (i != 0) out += ',';
        AppendJson(out, key.value[i]);
    }
    out += "],\"inControlPoint\":";
    AppendPoints(out, key.inControlPoint);
    out += ",\"outControlPoint\":";
    AppendPoints(out, key.outControlPoint);
    out += '}';
}

std::string WriteLocalControlKeyFrames(const std::vector<LocalControlKeyFrame>& keys) {
    std::string out = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i != 0) out += ',';
        AppendLocalControlKeyFrame(out, keys[i]);
    }
    out += ']';
    return out;
}

// The text "null" gives an empty list, just like "[]".
std::vector<orvik::Vector2> ParsePointList(std::string_view text) {
    return PointsOf(ParseJsonText(text, "point list"), "point list");
}

} // namespace ZRCoreRender::Curve
