/*
 * Turns host text into JSON values and back, keeping every outgoing string valid UTF-8. Parse
 * folds both failure kinds, the library's own and the depth limit's, into one exception type, and
 * passes the library's message through SanitizeUtf8.
 */
#include "host/HostJson.h"

#include <stdexcept>

namespace ZRHostJson {

nlohmann::json Parse(std::string_view text, std::string_view what) {
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost container arrives with depth 0, so exactly kMaxDepth levels pass: with a
        // limit of 2, [[1]] parses and [[[1]]] throws.
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            throw std::invalid_argument("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {
        // The library's message can quote the offending bytes, which may be ill-formed themselves.
        throw std::invalid_argument(std::string(what) + " is not valid JSON: " + SanitizeUtf8(e.what()));
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(std::string(what) + " is not valid JSON: " + e.what());
    }
}

std::string TextForm(const nlohmann::json& value) {
    // dump() would add quotes and escapes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        std::size_t len = 0;
        // Narrowed after E0 and F0 to refuse overlong forms, after ED to refuse surrogates, and
        // after F4 to stay within U+10FFFF.
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c < 0x80) len = 1;
        else if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) len = 3, lo = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) len = 3;
        else if (c == 0xED) len = 3, hi = 0x9F;
        else if (c == 0xF0) len = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) len = 4, hi = 0x8F;
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char b = s[i + k];
            ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        }
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 82 41 gives two U+FFFD, then "A".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

}  // namespace ZRHostJson
