#include "common/effects/COMURL.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "common/debug/RuntimeLog.h"

namespace {

// \w of the pattern: ASCII letters, digits and "_".
constexpr bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
constexpr bool IsLabelChar(char c) { return IsWordChar(c) || c == '-'; }
constexpr bool IsPathChar(char c) {
    switch (c) {
        case '-': case ' ': case '.': case '/': case '?': case '%': case '&': case '=': return true;
        default: return IsWordChar(c);
    }
}

// One forward scan, constant stack. The pattern's language in plain terms: "http://" or
// "https://"; a host of two or more non-empty runs of label characters joined by single dots,
// ending at the first "/" or at the end (no host character is "/", so the host cannot end
// anywhere else); then nothing, or "/" followed by path characters up to the end.
bool Matches(std::string_view text) {
    constexpr std::string_view kHttp = "http";
    constexpr std::string_view kSlashes = "://";
    if (!text.starts_with(kHttp)) return false;
    std::size_t i = kHttp.size();
    if (i < text.size() && text[i] == 's') ++i;
    if (text.substr(i, kSlashes.size()) != kSlashes) return false;
    i += kSlashes.size();

    std::size_t dots = 0;
    bool labelEmpty = true;
    for (; i < text.size() && text[i] != '/'; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (labelEmpty) return false;
            ++dots;
            labelEmpty = true;
        } else if (IsLabelChar(c)) {
            labelEmpty = false;
        } else {
            return false;
        }
    }
    if (dots == 0 || labelEmpty) return false;

    for (; i < text.size(); ++i)
        if (!IsPathChar(text[i])) return false;
    return true;
}

}  // namespace

bool COMURL::MatchUrl(ArgumentText str) {
    try {
        if (str.absent()) throw std::invalid_argument("COMURL.MatchUrl: the text to test is null");
        return Matches(str.view());
    } catch (const std::exception& e) {
        RuntimeLog::LogError(e.what());
        return false;
    }
}
