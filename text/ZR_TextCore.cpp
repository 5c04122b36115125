/*
 * Drives one text layer from its parameters to laid-out characters and two matrices. SetValues is
 * the entry: it takes in the parameters, then reloads fonts, swaps the layout, translates the text
 * or recolours it as the change flags ask, and always ends a valid call by rebuilding the
 * transform. The order matters, because translation needs the fonts and layout needs both the line
 * metrics and the character records. Fonts come from ZR_TextFontFactory, which counts its users,
 * so what is taken with Get is given back with Delete.
 */
#include "text/ZR_TextCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

// The fallback paths of a "|"-joined text; none for an absent or empty text.
std::optional<std::vector<std::string>> SplitFallbackPaths(const OptionalText& joined) {
    if (!joined || joined->empty()) return std::nullopt;
    std::vector<std::string> paths;
    size_t start = 0;
    while (true) {
        const size_t bar = joined->find('|', start);
        // Empty parts are kept, so "a||b" gives "a", "" and "b", and a path's position still
        // matches its number in the log label.
        paths.push_back(joined->substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return paths;
}

// The size of a laid-out box; an empty box (min +inf, max -inf) or one that is not finite has
// size 0 on that axis.
Vector2 BoxExtent(const Vector2& min, const Vector2& max) {
    auto axis = [](float lo, float hi) {
        const float d = hi - lo;
        // The finite test catches the empty box, where -inf minus +inf gives -inf, and the sign
        // test catches a maximum below the minimum.
        return std::isfinite(d) && d > 0.0f ? d : 0.0f;
    };
    return {axis(min.x, max.x), axis(min.y, max.y)};
}

// The box's minimum where the box is not empty, else 0 (so an empty text is not moved).
Vector2 BoxMin(const Vector2& min, const Vector2& max) {
    auto axis = [](float lo, float hi) { return std::isfinite(lo) && std::isfinite(hi) && hi >= lo ? lo : 0.0f; };
    return {axis(min.x, max.x), axis(min.y, max.y)};
}

template <class V>
std::string Text(const V& v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

}  // namespace

// SetValues uses textLayout without a null check, so a layout has to exist from the start.
ZR_TextCore::ZR_TextCore() : textLayout(std::make_shared<ZR_TextHorizontalLayout>()) {}

void ZR_TextCore::SetValues(const TextParameters& inputParameters) {
    ZR_TextParameterInfo& info = textParameterInfo;
    isVaild = true;
    // The flags describe a single call, so they are cleared before Update takes in the new
    // parameters.
    info.isChangeLayoutMode = false;
    info.isChangeFont = false;
    info.isChangeText = false;
    info.isChangeCharacter = false;
    info.isChangeLayout = false;

    info.Update(inputParameters);
    TextParameters& current = info.currentTextParameters;
    const TextBaseParameters& base = current.baseParameters;

    if (info.isChangeFont) {
        const std::string mainPath = base.textFontPath.value_or(std::string());
        // With a main font in hand only that font is swapped, and the fallback and emoji fonts
        // stay loaded. Without one, as on the first call or after a failed load, SetFont fetches
        // the whole set.
        if (m_MainFont)
            LoadMainFont(mainPath, base.textLoadFontSize);
        else
            SetFont(base.textLoadFontSize, mainPath, SplitFallbackPaths(base.textFallbackFontPath),
                    base.textEmojiFontPath.value_or(std::string()));
        if (m_MainFont) RefreshLineMetrics();
    }

    // Without a main font nothing can be translated or laid out, so the call ends here and the
    // matrices keep their earlier values.
    if (!m_MainFont) {
        isVaild = false;
        return;
    }

    if (info.isChangeLayoutMode) {
        textLayout->GetTextInfo()->Clear();
        const TextLayoutParameters& layout = current.layoutParameters;
        // The order sets the precedence: Circle wins over auto size, and auto size wins over the
        // vertical and horizontal layouts. The new object holds no result yet, so it depends on a
        // text or layout change being flagged in the same call.
        if (layout.textLayout == TextLayoutType::Circle)
            textLayout = std::make_shared<ZR_TextCircleLayout>();
        else if (layout.textAutoSizeSwitch)
            textLayout = std::make_shared<ZR_TextAutoSizeLayout>();
        else if (layout.textLayout != TextLayoutType::Horizontal)
            textLayout = std::make_shared<ZR_TextVerticalLayout>();
        else
            textLayout = std::make_shared<ZR_TextHorizontalLayout>();
    }

    if (info.isChangeText) {
        // SetText also applies the colours, which is why isChangeCharacter is looked at only in
        // the other branch. There, a colour change alone needs no new layout.
        SetText(base.textContent);
        textLayout->Layout(m_CacheCharacterInfo, info);
    } else {
        if (info.isChangeCharacter) RefreshCharacterFace();
        if (info.isChangeLayout) textLayout->Layout(m_CacheCharacterInfo, info);
    }

    // Runs even when no flag is set, since the padding and the font sizes feed the matrices too.
    RefreshTextLayoutTransform(*textLayout, info);
}

void ZR_TextCore::RefreshLineMetrics() {
    ZR_TextParameterInfo& info = textParameterInfo;
    const ZR_FaceInfo& face = m_MainFont->faceInfo;
    info.lineHeight = face.lineHeight;
    info.underLineBaseLine = face.baseline + face.underlineOffset;
    info.underLineThickness = face.underlineThickness;
    info.strikethroughBaseLine = face.baseline + face.strikethroughOffset;
    info.strikethroughThickness = face.strikethroughThickness;

    // Letters taller than the face's line height raise it (and get the glyph padding on top).
    m_MainFont->LoadFontFace();
    // The glyph metrics are read from the FontEngine's loaded face, hence the load just before.
    // With a face line height of 100, a tallest glyph of 104 ends as 104 + 9 = 113, while one of
    // 98 leaves 100.
    for (const ZR_Glyph& glyph : m_MainFont->GetCharacterGlyphs(ZR_TextUtilities::GetAllDigitLtter()))
        info.lineHeight = std::max(info.lineHeight, glyph.metrics.height);
    if (info.lineHeight > m_MainFont->faceInfo.lineHeight) info.lineHeight += 9;
}

// Replaces the whole font set. If the main font cannot be had, it stops with no fallback or emoji
// font held.
void ZR_TextCore::SetFont(int pointSize, const std::string& mainFontPath,
                          const std::optional<std::vector<std::string>>& fallbackFontPaths,
                          const std::string& emojiFontPath) {
    // Release what an earlier call took, so the factory's counts stay exact.
    if (m_FallbackFonts)
        for (const auto& font : *m_FallbackFonts) ZR_TextFontFactory::Delete(font);
    m_FallbackFonts.reset();
    ZR_TextFontFactory::Delete(m_EmojiFont);
    m_EmojiFont.reset();

    LoadMainFont(mainFontPath, pointSize);
    if (!m_MainFont) return;

    if (fallbackFontPaths) {
        // One slot per path, in the given order.
        std::vector<std::shared_ptr<ZR_FontAssetBase>> fonts(fallbackFontPaths->size());
        for (size_t i = 0; i < fonts.size(); ++i)
            fonts[i] = ZR_TextFontFactory::Get((*fallbackFontPaths)[i], pointSize, false,
                                               "【补充字体包" + std::to_string(i) + "】");
        m_FallbackFonts = std::move(fonts);
    }
    m_EmojiFont = ZR_TextFontFactory::Get(emojiFontPath, pointSize, true, "【表情资源包】", layerGuid);
}

void ZR_TextCore::LoadMainFont(const std::string& path, int pointSize) {
    ZR_TextFontFactory::Delete(m_MainFont);
    m_MainFont = ZR_TextFontFactory::Get(path, pointSize, false, "【主字体包】");
}

void ZR_TextCore::SetText(const std::optional<std::string>& text) {
    // Must come before the records are replaced, as it clears the old characters through them.
    CharactersClear();
    auto [records, rightToLeft] = ZR_TextTranslator::Translator(text, m_MainFont, m_FallbackFonts, m_EmojiFont, layerGuid);
    m_CacheCharacterInfo = std::move(records);
    // Set before SetValues runs the layout, which is handed this same parameter info.
    textParameterInfo.isCharacterOrderRTL = rightToLeft;
    // The new characters have not been given their colours yet.
    RefreshCharacterFace();
}

void ZR_TextCore::RefreshCharacterFace() {
    const ColorArray& colors = textParameterInfo.currentTextParameters.baseParameters.characterColor;
    // Checked even when there are no characters. Entries past the fourth are ignored.
    if (!colors || colors->size() < 4)
        throw std::invalid_argument("ZR_TextCore: characterColor needs four corner colours, got " +
                                    std::to_string(colors ? colors->size() : 0));
    const auto& c = *colors;
    for (const ZR_CharacterInfo& record : m_CacheCharacterInfo)
        if (record.character && record.character->verticesInfo)
            record.character->verticesInfo->SetColors(c[0], c[1], c[2], c[3]);
}

void ZR_TextCore::RefreshTextLayoutTransform(TextLayoutBase& layout, ZR_TextParameterInfo& parameterInfo) {
    TextParameters& current = parameterInfo.currentTextParameters;
    const std::shared_ptr<ZR_TextInfo> textInfo = layout.GetTextInfo();
    // For a box from (10, -20) to (110, 20) the extent is (100, 40), and a padding of (20, 10)
    // makes the size (120, 50).
    const Vector2 extent = BoxExtent(textInfo->TextMin, textInfo->TextMax);
    const Vector2 boxMin = BoxMin(textInfo->TextMin, textInfo->TextMax);
    const Vector2 size = current.backgroundParameters.textSizePadding + extent;

    // Only the Vertical layout is turned, by a quarter circle about z.
    const float angle = current.layoutParameters.textLayout == TextLayoutType::Vertical ? -90.0f : 0.0f;
    const Vector3 position{0, 0, 0}, euler{0, 0, angle}, scale{1, 1, 1};
    const Vector2 pivot{0.5f, 0.5f};
    if (m_TextTransform)
        m_TextTransform->SetValue(position, euler, scale, size, pivot);
    else
        m_TextTransform = std::make_unique<ZR_TextTransform>(position, euler, scale, size, pivot);

    // Minus the centre of the box.
    const Vector2 offset = extent * -0.5f - boxMin;
    // The shift stands on the right so that the text is centred before it is turned; the fit scale
    // below goes on the left, outside both.
    loadFontSizeTransformMatrix = m_TextTransform->localToWorldMatrix() * Matrix4x4::Translate({offset.x, offset.y, 0});

    const TextBaseParameters& base = current.baseParameters;
    // A default size with a zero side means there is no box to fit, so the scale comes from the
    // font sizes instead.
    const Vector3 fit = (base.NVPlanTextDefaultSize.x == 0 || base.NVPlanTextDefaultSize.y == 0)
                            ? FitNewSize(base, current.trasnformParameters)
                            : FitOldSize({size.x, size.y, 0}, base.NVPlanTextDefaultSize, base.NVPlanTextDefaultPadding);
    renderFontSizeTransformMatrix = Matrix4x4::Scale(fit) * loadFontSizeTransformMatrix;
}

Vector3 ZR_TextCore::FitNewSize(const TextBaseParameters& baseParameters, TextTransformParameters& transformParameters) {
    const float s = baseParameters.textLoadFontSize == 0
                        ? 1.0f
                        : static_cast<float>(baseParameters.textRenderFontSize) /
                              static_cast<float>(baseParameters.textLoadFontSize);
    // Stored as well as returned, because GetSize multiplies by it. A render size of 40 over a
    // load size of 100 gives 0.4; a load size of 0 gives 1.
    transformParameters.textRenderFontScale = s;
    return {s, s, s};
}

Vector3 ZR_TextCore::FitOldSize(const Vector3& selfSize, const Vector2& targetSize, const Vector4& margin) {
    ZR_TextUtilities::TextLog("selfSize:" + Text(selfSize) + "   targetSize:" + Text(targetSize) +
                              "   margin:" + Text(margin));
    constexpr float kUnconstrained = std::numeric_limits<float>::infinity();
    // The x and y margins come off the width, z and w off the height. A 200 x 50 text in a 120 x
    // 60 target with margins 10, 10, 5, 5 gives 100 / 200 = 0.5 and 50 / 50 = 1, so the scale is
    // 0.5 and the text fits both ways.
    const float sx = selfSize.x != 0 ? (targetSize.x - (margin.x + margin.y)) / selfSize.x : kUnconstrained;
    const float sy = selfSize.y != 0 ? (targetSize.y - (margin.z + margin.w)) / selfSize.y : kUnconstrained;
    float s = std::min(sx, sy);
    // Reached when both sides are zero and neither limits the scale.
    if (!std::isfinite(s)) s = 1.0f;
    return {s, s, 1.0f};
}

void ZR_TextCore::CharactersClear() {
    // Characters are shared by pointer and may outlive this list, so each one is cleared itself
    // before the records go.
    for (const ZR_CharacterInfo& record : m_CacheCharacterInfo)
        if (record.character) record.character->Clear();
    m_CacheCharacterInfo.clear();
}

// Gives back the fonts but keeps the parameters and matrices. SetValues fetches fonts again once a
// call flags a font change.
void ZR_TextCore::Clear() {
    CharactersClear();
    if (textLayout) textLayout->GetTextInfo()->Clear();
    ZR_TextFontFactory::Delete(m_MainFont);
    m_MainFont.reset();
    if (m_FallbackFonts)
        for (const auto& font : *m_FallbackFonts) ZR_TextFontFactory::Delete(font);
    m_FallbackFonts.reset();
    ZR_TextFontFactory::Delete(m_EmojiFont);
    m_EmojiFont.reset();
}

Vector2 ZR_TextCore::GetSize(bool useTransformScale) const {
    const TextParameters& current = textParameterInfo.currentTextParameters;
    const std::shared_ptr<ZR_TextInfo> textInfo = textLayout->GetTextInfo();
    // Uses the same padded size as the transform, without the quarter turn. A size of 120 x 50
    // with a text scale of (2, 1) and a font scale of 0.4 gives 96 x 20.
    Vector2 size = current.backgroundParameters.textSizePadding + BoxExtent(textInfo->TextMin, textInfo->TextMax);
    if (useTransformScale) {
        const TextTransformParameters& t = current.trasnformParameters;
        size = Vector2{size.x * t.textScale.x, size.y * t.textScale.y} * t.textRenderFontScale;
    }
    return size;
}

std::shared_ptr<ZR_CharacterBase> ZR_TextCore::GetCharacter(std::size_t index) const {
    // The index counts records, and a record may hold no character, so null can also come back for
    // an index in range.
    if (index >= m_CacheCharacterInfo.size()) return nullptr;
    return m_CacheCharacterInfo[index].character;
}

std::shared_ptr<ZR_CharacterBase> ZR_TextCore::GetCharacter(char32_t code) const {
    // charCode is one UTF-16 unit. Without this test the cast below would cut 0x1F600 down to
    // 0xF600 and could match another character.
    if (code > 0xFFFF) return nullptr;
    for (const ZR_CharacterInfo& record : m_CacheCharacterInfo)
        if (record.character && record.character->charCode == static_cast<char16_t>(code)) return record.character;
    return nullptr;
}

}  // namespace ZR_Text
