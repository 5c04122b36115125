#pragma once
// ZR_CharacterBase: one glyph or emoji of a text with its quad. Only what a page's render info
// reads is here: the code, the white-space test and the vertices info.
#include <cstdint>
#include <memory>

#include "text/CharacterVerticesInfo.h"

namespace ZR_Text {

class ZR_CharacterBase {
public:
    explicit ZR_CharacterBase(uint32_t code)
        : charCodeDecimal(code), charCode(static_cast<char16_t>(code & 0xFFFFu)),
          verticesInfo(std::make_shared<CharacterVerticesInfo>()) {}
    virtual ~ZR_CharacterBase() = default;

    uint32_t charCodeDecimal;
    char16_t charCode;  // the low 16 bits of charCodeDecimal
    std::shared_ptr<CharacterVerticesInfo> verticesInfo;

    bool isWhiteSpace() const { return IsWhiteSpace(charCode); }
    // Unicode white space: the separators Zs, Zl, Zp and the controls U+0009-U+000D, U+0085.
    static bool IsWhiteSpace(char16_t c) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
               (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
               c == 0x3000;
    }
};

}  // namespace ZR_Text
