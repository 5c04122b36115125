/*
 * Reads a video description from JSON, checks it, explains what is wrong with it, writes it back
 * as JSON and hashes it for use as a key. Reading and checking are separate steps: FromJson throws
 * for wrong types but lets missing or zero fields through, so a parsed description still has to
 * pass IsValid before use.
 */
#include "render/video/ZRVideoDescription.h"

#include <algorithm>
#include <functional>
#include <locale>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

// An absent or null field reads as 0, which IsValid rejects later; only a value of another type
// throws.
double VideoDescriptionNumber(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return 0.0;
    if (!it->is_number())
        throw std::invalid_argument(std::string("ZRVideoDescription: \"") + key + "\" must be a number");
    return it->get<double>();
}

int VideoDescriptionInt(const nlohmann::json& value, const char* what) {
    if (!value.is_number()) throw std::invalid_argument(std::string("ZRVideoDescription: ") + what + " must be a number");
    const double v = value.get<double>();
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. The negated form also catches NaN. Fractions within the range are cut off, so
    // 1920.7 becomes 1920.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        throw std::invalid_argument(std::string("ZRVideoDescription: ") + what + " is out of range");
    return static_cast<int>(v);
}

}  // namespace

bool ZRVideoDescription::IsValid() const noexcept {
    // Testing the smaller side covers both: 1920x0 gives 0 and fails. NaN fails the comparisons
    // too.
    return duration > 0.0 && std::min(frameSize.x, frameSize.y) > 0 && frameRate > 0.0 && !videoID.empty();
}

std::string ZRVideoDescription::InvalidReason() const {
    auto number = [](double v) {
        std::ostringstream out;
        // The classic locale keeps the decimal point a "." whatever the global locale is.
        out.imbue(std::locale::classic());
        out << v;
        return out.str();
    };
    std::string why;
    auto add = [&why](const std::string& text) { why += (why.empty() ? "" : "; ") + text; };
    // The conditions are the negations of those in IsValid, so NaN is reported as well. Both
    // methods have to change together.
    if (!(duration > 0.0)) add("\"duration\" is " + number(duration) + " seconds, it must be above 0");
    if (!(std::min(frameSize.x, frameSize.y) > 0))
        add("\"frameSize\" is " + std::to_string(frameSize.x) + "x" + std::to_string(frameSize.y) +
            ", both sides must be above 0");
    if (!(frameRate > 0.0)) add("\"frameRate\" is " + number(frameRate) + ", it must be above 0");
    if (videoID.empty()) add("\"videoID\" is empty");
    return why;
}

ZRVideoDescription ZRVideoDescription::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("ZRVideoDescription: the description is not a JSON object");
    ZRVideoDescription d;
    d.duration = VideoDescriptionNumber(json, "duration");
    d.frameRate = VideoDescriptionNumber(json, "frameRate");
    if (auto it = json.find("frameSize"); it != json.end() && !it->is_null()) {
        if (it->is_object()) {
            // A missing x or y stays 0, but a null one throws, unlike a null "frameSize", which
            // leaves 0x0.
            if (auto x = it->find("x"); x != it->end()) d.frameSize.x = VideoDescriptionInt(*x, "\"frameSize\".x");
            if (auto y = it->find("y"); y != it->end()) d.frameSize.y = VideoDescriptionInt(*y, "\"frameSize\".y");
        } else if (it->is_array() && it->size() == 2) {
            d.frameSize.x = VideoDescriptionInt((*it)[0], "\"frameSize\"[0]");
            d.frameSize.y = VideoDescriptionInt((*it)[1], "\"frameSize\"[1]");
        } else {
            throw std::invalid_argument("ZRVideoDescription: \"frameSize\" must be {\"x\", \"y\"}");
        }
    }
    if (auto it = json.find("videoID"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) throw std::invalid_argument("ZRVideoDescription: \"videoID\" must be a text");
        d.videoID = it->get<std::string>();
    }
    return d;
}

ZRVideoDescription ZRVideoDescription::Parse(const std::string& jsonText) {
    // The last argument turns off the parser's exceptions; bad text comes back as a discarded
    // value and is reported below with at most its first 200 bytes.
    const auto json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded())
        throw std::invalid_argument("ZRVideoDescription: the description is not valid JSON: " + jsonText.substr(0, 200));
    return FromJson(json);
}

std::string ZRVideoDescription::ToString() const {
    nlohmann::ordered_json j;
    j["duration"] = duration;
    j["frameRate"] = frameRate;
    j["frameSize"] = {{"x", frameSize.x}, {"y", frameSize.y}};
    j["videoID"] = videoID;
    return j.dump();
}

std::size_t std::hash<ZRVideoDescription>::operator()(const ZRVideoDescription& d) const noexcept {
    std::size_t h = std::hash<std::string>{}(d.videoID);
    // Mixing in the running hash makes the order count, so 1920x1080 and 1080x1920 normally hash
    // differently.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<double>{}(d.duration));
    mix(std::hash<double>{}(d.frameRate));
    mix(std::hash<int>{}(d.frameSize.x));
    mix(std::hash<int>{}(d.frameSize.y));
    return h;
}
