#include "effects/framework/shaders/ETString.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ET {
namespace etstring_detail {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// End of the digit run starting at i (i itself when text[i] is no digit).
std::size_t DigitRunEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    return i;
}

// Length of the match of "\d+_\d+_\d+" starting exactly at i, or 0. Each \d+ must take its
// whole digit run: a shorter run would be followed by a digit where "_" is required (the last
// run is greedy).
std::size_t KeyMatchAt(std::string_view text, std::size_t i) {
    std::size_t p = i;
    for (int group = 0; group < 3; ++group) {
        const std::size_t end = DigitRunEnd(text, p);
        if (end == p) return 0;
        p = end;
        if (group < 2) {
            if (p >= text.size() || text[p] != '_') return 0;
            ++p;
        }
    }
    return p - i;
}

bool PrefixIgnoreCaseAt(std::string_view text, std::size_t i, std::string_view lowerPrefix) {
    if (text.size() - i < lowerPrefix.size()) return false;
    for (std::size_t k = 0; k < lowerPrefix.size(); ++k) {
        char c = text[i + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[k]) return false;
    }
    return true;
}

}  // namespace etstring_detail

std::string ETString::MatchEffectName(std::string_view text) {
    using namespace etstring_detail;
    // Only the first digit of a run can start a match: a start inside a run reaches the same
    // run end and the same continuation.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]) || (i > 0 && IsAsciiDigit(text[i - 1]))) continue;
        if (const std::size_t n = KeyMatchAt(text, i)) return std::string(text.substr(i, n));
    }
    return {};
}

std::string ETString::MatchShaderName(std::string_view text) {
    using namespace etstring_detail;
    constexpr std::string_view kPrefix = "eteffect_";
    for (std::size_t i = 0; i + kPrefix.size() <= text.size(); ++i) {
        if (!PrefixIgnoreCaseAt(text, i, kPrefix)) continue;
        const std::size_t keyStart = i + kPrefix.size();
        if (KeyMatchAt(text, keyStart) == 0) continue;
        // "[^\.]*" after the key: everything up to, not including, the first '.'.
        const std::size_t dot = text.find('.', keyStart);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        return std::string(text.substr(i, end - i));
    }
    return {};
}

std::string ETString::GetFileName(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ':' || c == '/') c = '_';
    return out;
}

std::string ETString::SimpleClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Drop template arguments, then the namespaces and enclosing classes.
    if (const std::size_t lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace ET
