#pragma once
// ZRVideoDescription: a host-decoded video as the host describes it in layer JSON and layer
// parameters: {"duration": seconds, "frameRate": fps, "frameSize": {"x": width, "y": height},
// "videoID": the host's id of the video}. A value record, compared field by field (the sharing
// key of ZRVideoARCCLoader).
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vector.h"

struct ZRVideoDescription {
    double duration = 0.0;
    double frameRate = 0.0;
    orvik::Vector2Int frameSize{0, 0};
    std::string videoID;

    // duration > 0, the smaller side of frameSize > 0, frameRate > 0, videoID not empty.
    bool IsValid() const noexcept;
    // Why the description is not valid, naming each field that fails ("" when valid), e.g.
    // "\"frameRate\" is 0, it must be above 0".
    std::string InvalidReason() const;

    // Reads the fields by name; absent fields keep their zero values. "frameSize" is an integer
    // pair {"x", "y"} (an array [width, height] is accepted too). Throws std::invalid_argument
    // naming the field for a text that is not a JSON object or a field of the wrong type.
    static ZRVideoDescription FromJson(const nlohmann::json& json);
    static ZRVideoDescription Parse(const std::string& jsonText);

    // The JSON text of the record (as the host would send it).
    std::string ToString() const;

    friend bool operator==(const ZRVideoDescription& a, const ZRVideoDescription& b) noexcept {
        return a.duration == b.duration && a.frameRate == b.frameRate && a.frameSize.x == b.frameSize.x &&
               a.frameSize.y == b.frameSize.y && a.videoID == b.videoID;
    }
};

template <>
struct std::hash<ZRVideoDescription> {
    std::size_t operator()(const ZRVideoDescription& d) const noexcept;
};
