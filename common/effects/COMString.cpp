#include "common/effects/COMString.h"

#include <array>

#include "common/NumberText.h"
#include "common/effects/COMDebug.h"
#include "common/effects/COMGuid.h"

namespace {

// Reads up to N components; reports a part count other than N.
template <std::size_t N>
std::array<float, N> Components(ArgumentText text, const char* name) {
    std::array<float, N> out{};
    if (text.absentOrEmpty()) return out;
    const std::vector<std::string> parts = COMString::Split(text.view());
    for (std::size_t i = 0; i < N && i < parts.size(); ++i) out[i] = COMString::TuFloat(parts[i]);
    if (parts.size() != N) {
        const std::string_view t = text.view();
        COMDebug::LogError([t, name] {
            return "\"" + std::string(t) + "\"." + name + " 拆分出现错误 oSelf = " + std::string(t);
        });
    }
    return out;
}

void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

}  // namespace

std::string com_detail::DecodeUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const std::uint8_t b = bytes[i];
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        std::uint32_t code = 0;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, code = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, code = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, code = b & 0x07;
        }
        bool valid = length != 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (!valid) {
            AppendReplacement(out);
            ++i;
            continue;
        }
        out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        i += length;
    }
    return out;
}

std::vector<std::string> COMString::Split(std::string_view str, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || separator.find(str[i]) != std::string_view::npos) {
            if (i > start) parts.emplace_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::vector<std::string> COMString::Split(std::string_view str) {
    const std::size_t open = str.find('(');
    if (open != std::string_view::npos && open > 0) str.remove_prefix(open);
    std::string cleaned;
    cleaned.reserve(str.size());
    for (const char c : str)
        if (c != '(' && c != ')') cleaned.push_back(c);
    return Split(cleaned, ",");
}

std::string COMString::GuidString() { return COMGuid::NewGuid().ToString("D"); }

std::optional<std::string> COMString::GetUTF8String(const std::vector<std::uint8_t>* buffer) {
    if (!buffer) return std::nullopt;
    return GetUTF8String(std::span<const std::uint8_t>(*buffer));
}

std::string COMString::GetUTF8String(std::span<const std::uint8_t> buffer) {
    if (buffer.size() > 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF)
        return com_detail::DecodeUtf8(buffer.subspan(3));
    return com_detail::DecodeUtf8(buffer);
}

std::string COMString::GetFileName(std::string_view str) {
    std::string out(str);
    for (char& c : out)
        if (c == ':' || c == '/') c = '_';
    return out;
}

float COMString::TuFloat(ArgumentText self) {
    if (!self.absent())
        if (const auto v = orvik::NumberText::TryParseSingle(self.view(), false)) return *v;
    const std::string_view t = self.view();
    COMDebug::LogError([t] { return "\"" + std::string(t) + "\".TuFloat 数字形式不正确 " + std::string(t); });
    return 0.0f;
}

double COMString::TuDouble(ArgumentText self) {
    if (!self.absent())
        if (const auto v = orvik::NumberText::TryParseDouble(self.view(), false)) return *v;
    const std::string_view t = self.view();
    COMDebug::LogError([t] { return "\"" + std::string(t) + "\".TuDouble Double形式不正确 " + std::string(t); });
    return 0.0;
}

std::int32_t COMString::TuInt(ArgumentText self) { return orvik::NumberText::RoundToInt32(TuDouble(self)); }

orvik::Color COMString::TuColor(ArgumentText oSelf) {
    const auto c = Components<4>(oSelf, "TuColor");
    return {c[0], c[1], c[2], c[3]};
}
orvik::Vector2 COMString::TuVector2(ArgumentText oSelf) {
    const auto c = Components<2>(oSelf, "TuVector2");
    return {c[0], c[1]};
}
orvik::Vector3 COMString::TuVector3(ArgumentText oSelf) {
    const auto c = Components<3>(oSelf, "TuVector3");
    return {c[0], c[1], c[2]};
}
orvik::Vector4 COMString::TuVector4(ArgumentText oSelf) {
    const auto c = Components<4>(oSelf, "TuVector4");
    return {c[0], c[1], c[2], c[3]};
}
