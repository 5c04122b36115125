#pragma once
#include <cstdint>
// ZR_SpriteFontAsset: an emoji font, a folder of "*.png" pictures each named by its emoji text.
#include <map>
#include <string>
#include <string_view>

#include "text/ZR_FontAssetBase.h"

namespace ZR_Text {

class ZR_SpriteFontAsset : public ZR_FontAssetBase {
public:
    // `layerGuid` names the text layer in the errors about the folder's pictures.
    ZR_SpriteFontAsset(const std::string& folderPath, int pointSize, std::string_view layerGuid = {});

    std::string layerGuid;

    std::map<std::u16string, std::shared_ptr<orvik::gpu::Texture2D>> m_CacheEmojiFiles;
    // The distinct lengths of the emoji texts in UTF-16 code units, ascending.
    std::vector<int> emojiCharLens;

    // Bounds on one picture, checked before it is decoded: a picture stands in for one glyph,
    // drawn one em high. A larger side, a larger file or a file whose real path leaves the folder
    // (a symlink out of it) is skipped with one error naming the file.
    static constexpr int maxPictureSide = 1024;
    static constexpr std::uintmax_t maxPictureFileBytes = std::uintmax_t(16) << 20;

    void LoadFont() override;
    // `unicode` is ignored; `unicodeHex` is the emoji text.
    std::pair<bool, ZR_Glyph> GetCharacter(uint32_t unicode, const std::u16string& unicodeHex) override;
    std::shared_ptr<orvik::gpu::Texture2D> GetEmojiTexture(const std::u16string& emojiCode) const;
    void Clear() override;
    bool IsEmoji() const override { return true; }
};

}  // namespace ZR_Text
