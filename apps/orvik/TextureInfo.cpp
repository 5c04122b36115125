/*
 * Parses the result text, then walks the tree depth first, decoding strings that hold JSON on the
 * way, and returns the first "textureInfo" whose two sizes both pass sizeValue. Parsing runs with
 * exceptions off, so malformed text yields no size instead of a throw.
 */
#include "apps/orvik/TextureInfo.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace orvik::cli {
namespace {

using nlohmann::json;

std::optional<int> sizeValue(const json& v) {
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // from_chars stops at the first character it cannot use, so the end check rejects "1080px"
        // while "1080.0" passes as 1080.
        if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Whole numbers from 1 to 1048576 pass. The check must precede the cast, because from_chars
    // accepts "inf" and "nan" and converting an out-of-range double to int is undefined.
    if (!std::isfinite(d) || d < 1 || d > 1 << 20 || d != std::floor(d)) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<FrameSize> sizeOf(const json& info) {
    json object = info;
    if (info.is_string()) {
        object = json::parse(info.get<std::string>(), nullptr, false);
        if (object.is_discarded()) return std::nullopt;
    }
    if (!object.is_object()) return std::nullopt;
    auto w = object.find("width");
    auto h = object.find("height");
    if (w == object.end() || h == object.end()) return std::nullopt;
    auto width = sizeValue(*w);
    auto height = sizeValue(*h);
    if (!width || !height) return std::nullopt;
    return FrameSize{*width, *height};
}

std::optional<FrameSize> search(const json& node, int depth) {
    // Bounds the recursion; decoding a string uses up a level too.
    if (depth > 8) return std::nullopt;
    if (node.is_string()) {
        // A nested JSON text (a record carried as a string value).
        json inner = json::parse(node.get<std::string>(), nullptr, false);
        return inner.is_discarded() ? std::nullopt : search(inner, depth + 1);
    }
    if (node.is_object()) {
        // An object's own entry is tried before anything deeper; if it gives no size, the loop
        // below still descends into it and its siblings.
        if (auto it = node.find("textureInfo"); it != node.end())
            if (auto size = sizeOf(*it)) return size;
        for (const auto& [key, value] : node.items())
            if (auto size = search(value, depth + 1)) return size;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (auto size = search(value, depth + 1)) return size;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FrameSize> ExtractTextureInfoSize(std::string_view resultText) {
    json root = json::parse(resultText.begin(), resultText.end(), nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    return search(root, 0);
}

}  // namespace orvik::cli
