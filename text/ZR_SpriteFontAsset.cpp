/*
 * Turns a folder of PNG files into a lookup from emoji text to texture, with the file name without
 * its extension as the key. LoadFont converts each name to UTF-16, notes its length, checks the
 * picture's real path, file size and side lengths, and only then decodes it. GetCharacter finds a
 * texture by the whole emoji text and makes up glyph metrics from its size, so no atlas page is
 * involved.
 */
#include "text/ZR_SpriteFontAsset.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fonts/EmojiImages.h"
#include "platform/resources/ImageHeader.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

namespace {

// UTF-8 file name to UTF-16 (invalid bytes become U+FFFD).
std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The defaults cover a byte that starts no sequence and a sequence cut off by the end of
        // the name: one U+FFFD, then on by one byte.
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 6 && i + 1 < s.size()) {
            // The lead byte gives the high bits and the next byte the low six: C3 A9 becomes (3 <<
            // 6) | 0x29 = 0xE9.
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((b >> 4) == 14 && i + 2 < s.size()) {
            cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((b >> 3) == 30 && i + 3 < s.size()) {
            cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            n = 4;
        }
        if (cp >= 0x10000) {
            // Code points past 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
            // splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += n;
    }
    return out;
}

// Why a picture of the folder (its real path `folder`) is not read: its real path leaves the
// folder, or the file is larger than a picture may be; "" when it may be read.
std::string PictureRefusal(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    // Both paths have their symlinks resolved, so comparing them as text is enough. For folder /e,
    // the file /e/a.png gives "a.png" and /x/a.png gives "../x/a.png", whose first part is "..".
    // If either path cannot be resolved, the result is empty and the picture is refused.
    const std::filesystem::path inside = ec || folder.empty() ? std::filesystem::path() : real.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..")
        return "the emoji picture '" + file.string() + "' leads to '" + (ec ? std::string("?") : real.string()) +
               "', outside the emoji folder '" + (folder.empty() ? file.parent_path().string() : folder.string()) +
               "'; it is skipped";
    const std::uintmax_t bytes = std::filesystem::file_size(real, ec);
    if (!ec && bytes > ZR_SpriteFontAsset::maxPictureFileBytes)
        return "the emoji picture '" + file.string() + "' is " + std::to_string(bytes) +
               " bytes, more than the limit of " + std::to_string(ZR_SpriteFontAsset::maxPictureFileBytes) +
               " bytes for an emoji picture; it is skipped";
    return {};
}

}  // namespace

ZR_SpriteFontAsset::ZR_SpriteFontAsset(const std::string& folderPath, int pointSize, std::string_view layerGuid)
    : layerGuid(layerGuid) {
    fontPath = folderPath;
    fontPointSize = pointSize;
    // Runs last because it reads fontPath and, for its errors, layerGuid.
    LoadFont();
}

void ZR_SpriteFontAsset::LoadFont() {
    // The lengths are rebuilt on each load, while pictures already in m_CacheEmojiFiles are kept
    // and not decoded again.
    emojiCharLens.clear();
    std::string log = "当前存放表情目录【" + fontPath + "】中的所有表情:";
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::canonical(fontPath, ec);
    for (const auto& file : orvik::fonts::ListPngFiles(fontPath)) {
        const std::string name = file.stem().string();
        const std::u16string emoji = ToUtf16(name);
        log += name + "|";
        // Counted in UTF-16 units, so a single emoji beyond 0xFFFF has length 2. The length is
        // noted before the picture is checked, so the list can hold lengths whose pictures were
        // skipped.
        const int length = static_cast<int>(emoji.size());
        if (std::find(emojiCharLens.begin(), emojiCharLens.end(), length) == emojiCharLens.end())
            emojiCharLens.push_back(length);
        if (m_CacheEmojiFiles.count(emoji)) continue;
        if (const std::string refusal = PictureRefusal(folder, file); !refusal.empty()) {
            ZR_TextUtilities::TextLogError(ZR_TextUtilities::LayerPrefix(layerGuid) + refusal);
            continue;
        }
        const std::vector<uint8_t> bytes = orvik::fonts::ReadFileBytes(file);
        // The size comes from the file's header, so an oversized picture is turned down before
        // memory is spent on its pixels. When no size can be read, the decoder decides.
        if (const auto size = orvik::ReadImageHeaderSize(std::span<const uint8_t>(bytes));
            size && (size->width > maxPictureSide || size->height > maxPictureSide)) {
            ZR_TextUtilities::TextLogError(ZR_TextUtilities::LayerPrefix(layerGuid) + "the emoji picture '" +
                                           file.string() + "' is " + std::to_string(size->width) + "x" +
                                           std::to_string(size->height) + ", more than the limit of " +
                                           std::to_string(maxPictureSide) + " x " + std::to_string(maxPictureSide) +
                                           " for an emoji picture; it is skipped");
            continue;
        }
        auto texture = orvik::fonts::DecodeImageToTexture(bytes, "emoji-" + name);
        // A picture that fails to decode gets no entry, so GetCharacter reports it as missing.
        if (texture) m_CacheEmojiFiles[emoji] = std::move(texture);
    }
    ZR_TextUtilities::TextLog(log);
    std::sort(emojiCharLens.begin(), emojiCharLens.end());
}

std::pair<bool, ZR_Glyph> ZR_SpriteFontAsset::GetCharacter(uint32_t, const std::u16string& unicodeHex) {
    auto texture = GetEmojiTexture(unicodeHex);
    if (!texture) return {false, ZR_Glyph{}};
    ZR_Glyph glyph;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    glyph.metrics.width = w;
    glyph.metrics.height = h;
    // The side bearing is a tenth of the width and the advance adds 10 pixels: a picture 64 wide
    // gets a bearing of 6.4 and an advance of 74.
    glyph.metrics.horizontalBearingX = w * 0.1f;
    glyph.metrics.horizontalBearingY = 0;
    glyph.metrics.horizontalAdvance = w + 10.0f;
    return {true, glyph};
}

std::shared_ptr<orvik::gpu::Texture2D> ZR_SpriteFontAsset::GetEmojiTexture(const std::u16string& emojiCode) const {
    // The match is on the whole text; a key that is only the start of a longer emoji is a
    // different entry.
    auto it = m_CacheEmojiFiles.find(emojiCode);
    return it == m_CacheEmojiFiles.end() ? nullptr : it->second;
}

// emojiCharLens stays as it is until the next LoadFont.
void ZR_SpriteFontAsset::Clear() { m_CacheEmojiFiles.clear(); }

}  // namespace ZR_Text
