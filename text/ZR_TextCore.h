#pragma once
// ZR_TextCore: the state of one text. SetValues takes a complete TextParameters record and does
// only the work its changes require (reload the main font, replace the layout object, translate
// and lay out again, recolour the characters), then always recomputes the two matrices that
// place the laid-out text.
//
// The core holds one reference (counted by ZR_TextFontFactory) on each of its fonts and owns
// the characters of its last translation. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "text/TextParameters.h"
#include "text/ZR_CharacterBase.h"
#include "text/ZR_FontAssetBase.h"
#include "text/ZR_TextLayouts.h"
#include "text/ZR_TextParameterInfo.h"
#include "text/ZR_TextTransform.h"
#include "text/ZR_TextTranslator.h"

namespace ZR_Text {

class ZR_TextCore {
public:
    // Default parameters, a horizontal layout, no fonts.
    ZR_TextCore();
    ZR_TextCore(const ZR_TextCore&) = delete;
    ZR_TextCore& operator=(const ZR_TextCore&) = delete;

    ZR_TextParameterInfo textParameterInfo;
    // The text layer whose text this is, named by its errors (empty for a size query).
    std::string layerGuid;
    std::shared_ptr<TextLayoutBase> textLayout;
    // False when the last SetValues found no main font; the passes draw nothing then.
    bool isVaild = false;
    // Text space (glyph pixels at the load size) to the centred, turned text.
    orvik::Matrix4x4 loadFontSizeTransformMatrix = orvik::Matrix4x4::identity;
    // The above scaled to the render size or fitted into the default size.
    orvik::Matrix4x4 renderFontSizeTransformMatrix = orvik::Matrix4x4::identity;

    std::unique_ptr<ZR_TextTransform> m_TextTransform;  // made at the first matrix refresh
    std::shared_ptr<ZR_FontAssetBase> m_MainFont;
    ZR_FallbackFonts m_FallbackFonts;  // entries are null where a font failed to load
    std::shared_ptr<ZR_FontAssetBase> m_EmojiFont;
    std::vector<ZR_CharacterInfo> m_CacheCharacterInfo;

    const std::shared_ptr<ZR_FontAssetBase>& mainFont() const { return m_MainFont; }

    void SetValues(const TextParameters& inputParameters);

    // textSizePadding + the laid-out box's size; with `useTransformScale` also multiplied by
    // the x and y of textScale and by textRenderFontScale. An empty box has size 0.
    orvik::Vector2 GetSize(bool useTransformScale) const;
    // The character of the index-th record; null past the end.
    std::shared_ptr<ZR_CharacterBase> GetCharacter(std::size_t index) const;
    // The character of the first record whose charCode is `code`; null when none (a code above
    // 65535 never matches).
    std::shared_ptr<ZR_CharacterBase> GetCharacter(char32_t code) const;

    // Releases the characters, the text info and every font reference.
    void Clear();

    // ---- the steps of SetValues -------------------------------------------------------
    // Replaces every font: the main font, the fallback fonts (one entry per path) and the emoji
    // font. References held from an earlier call are released first; without a main font no
    // fallback or emoji font is loaded.
    void SetFont(int pointSize, const std::string& mainFontPath,
                 const std::optional<std::vector<std::string>>& fallbackFontPaths, const std::string& emojiFontPath);
    // Releases the held main font and loads the one of the path.
    void LoadMainFont(const std::string& path, int pointSize);
    // Translates the text with the core's fonts, keeps the records and their order flag, and
    // colours them.
    void SetText(const std::optional<std::string>& text);
    // The four corner colours of characterColor onto every record's quad.
    void RefreshCharacterFace();
    // Places the laid-out text: centred on the origin, turned by -90 degrees for vertical text,
    // then scaled to the render size or fitted into the default size.
    void RefreshTextLayoutTransform(TextLayoutBase& layout, ZR_TextParameterInfo& parameterInfo);
    // Uniform scale render size / load size, also written into textRenderFontScale; a load size
    // of 0 scales by 1.
    static orvik::Vector3 FitNewSize(const TextBaseParameters& baseParameters,
                                     TextTransformParameters& transformParameters);
    // Scale (s, s, 1) fitting `selfSize` into `targetSize` less the margin (left, right, top,
    // bottom as x, y, z, w). An axis of zero size does not constrain; when neither does, 1.
    static orvik::Vector3 FitOldSize(const orvik::Vector3& selfSize, const orvik::Vector2& targetSize,
                                     const orvik::Vector4& margin);
    // Clears the character of every record and empties the list.
    void CharactersClear();

private:
    void RefreshLineMetrics();
};

}  // namespace ZR_Text
