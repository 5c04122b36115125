#pragma once
// The host's curve JSON: an array of keyframes with absolute Bezier handles, one handle per value
// component on each side, in curve coordinates (x = time, y = value):
//
//   [{"time":0,"value":[1],"inControlPoint":[{"x":0,"y":0}],"outControlPoint":[{"x":0.3,"y":1}]}, ...]
//
// All numbers are single precision. Missing arrays read as empty (a later component access then
// fails with ZRIndexError); a missing time reads as 0.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

namespace ZRCoreRender::Curve {

struct LocalControlKeyFrame {
    float time = 0.0f;
    std::vector<float> value;
    std::vector<orvik::Vector2> inControlPoint;
    std::vector<orvik::Vector2> outControlPoint;
};

// Reads host curve JSON text (a JSON array of keyframe objects). Throws std::invalid_argument for
// text that is not JSON or not an array of objects.
std::vector<LocalControlKeyFrame> ParseLocalControlKeyFrames(std::string_view json);
// The same from an already parsed JSON value.
std::vector<LocalControlKeyFrame> LocalControlKeyFramesFromJson(const nlohmann::json& json);

// Compact JSON of one keyframe object, and of the array.
void AppendLocalControlKeyFrame(std::string& out, const LocalControlKeyFrame& key);
std::string WriteLocalControlKeyFrames(const std::vector<LocalControlKeyFrame>& keys);

// Reads a JSON array of points {"x":..,"y":..}.
std::vector<orvik::Vector2> ParsePointList(std::string_view json);

// element i of v, or ZRIndexError naming what was read.
template <class V>
const typename V::value_type& ElementAt(const V& v, std::size_t i, const char* what, std::size_t key);

} // namespace ZRCoreRender::Curve

#include "curves/ZRAnimationCurve.h"

namespace ZRCoreRender::Curve {

template <class V>
const typename V::value_type& ElementAt(const V& v, std::size_t i, const char* what, std::size_t key) {
    if (i >= v.size()) {
        throw ZRIndexError("host curve keyframe " + std::to_string(key) + ": \"" + what + "\" has " +
                           std::to_string(v.size()) + " entries, entry " + std::to_string(i) + " is needed");
    }
    return v[i];
}

} // namespace ZRCoreRender::Curve
