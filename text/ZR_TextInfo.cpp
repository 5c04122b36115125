/*
 * Collects placed characters into lines, font groups and bounding boxes, then aligns the lines
 * with one another. AddCharacter does the collecting one character at a time; Alignment runs once
 * the characters are in, because it needs the widest line. Characters are shared between the
 * lines, the groups and allCharacters, so an offset or turn applied through a line is seen by the
 * groups as well. Each line keeps its placed box apart from its aligned box, which lets an
 * alignment be computed afresh from the placement.
 */
#include "text/ZR_TextInfo.h"

#include <numbers>

#include "text/ZR_TextUtilities.h"

using orvik::Vector2;
using orvik::Vector3;

namespace ZR_Text {

// ---- ZR_TextLineInfo ----

void ZR_TextLineInfo::Add(const std::shared_ptr<ZR_CharacterBase>& character, const Vector3& min, const Vector3& max) {
    CalculateLineMinMax(min, max);
    // Until an alignment moves the line, the aligned box equals the placed one; Alignment relies
    // on this when it reads the reference line's box.
    lineMin = m_OriginalLineMin;
    lineMax = m_OriginalLineMax;
    characters.push_back(character);
}

void ZR_TextLineInfo::CalculateLineMinMax(const Vector3& min, const Vector3& max) {
    // The box starts at +inf / -inf, so the first character sets it outright and later ones can
    // only widen it. The z value is dropped.
    m_OriginalLineMin = Vector2::Min(m_OriginalLineMin, min.xy());
    m_OriginalLineMax = Vector2::Max(m_OriginalLineMax, max.xy());
}

void ZR_TextLineInfo::Reset() {
    // The aligned box and the character list stay as they are, so a caller that measures again
    // must also refresh lineMin and lineMax.
    m_OriginalLineMin = {kInfinity, kInfinity};
    m_OriginalLineMax = {-kInfinity, -kInfinity};
}

void ZR_TextLineInfo::Clear() {
    Reset();
    lineMin = {0, 0};
    lineMax = {0, 0};
    characters.clear();
}

void ZR_TextLineInfo::AdjustLineAlignment(TextAlignmentType alignment, const Vector2& referenceMin,
                                          const Vector2& referenceMax) {
    switch (alignment) {
        case TextAlignmentType::Left: LeftAlignment(); break;
        case TextAlignmentType::Center: CenterAlignment(referenceMin, referenceMax); break;
        case TextAlignmentType::Right: RightAlignment(referenceMin, referenceMax); break;
        default: break;
    }
}

void ZR_TextLineInfo::LeftAlignment() {
    // A zero offset is the placed position, so this also undoes an earlier centre or right
    // alignment.
    for (const auto& character : characters) character->verticesInfo->vertexOffset = {0, 0, 0};
    lineMin = m_OriginalLineMin;
    lineMax = m_OriginalLineMax;
}

void ZR_TextLineInfo::CenterAlignment(const Vector2& referenceMin, const Vector2& referenceMax) {
    // With a reference from x 0 to 100 and a line placed from 10 to 50, the centres are 50 and 30,
    // so the line moves by 20 and ends up from 30 to 70.
    const float referenceCenter = referenceMin.x + (referenceMax.x - referenceMin.x) * 0.5f;
    const float ownCenter = m_OriginalLineMin.x + (m_OriginalLineMax.x - m_OriginalLineMin.x) * 0.5f;
    OffsetBy(referenceCenter - ownCenter);
}

void ZR_TextLineInfo::RightAlignment(const Vector2& /*referenceMin*/, const Vector2& referenceMax) {
    // With the same numbers, 100 - 50 moves the line by 50, to 60 up to 100. Only the right edge
    // counts, so the reference minimum is unused.
    OffsetBy(referenceMax.x - m_OriginalLineMax.x);
}

void ZR_TextLineInfo::OffsetBy(float dx) {
    // The offset is assigned, not added, and the aligned box is derived from the placed one, so
    // aligning twice does not move the line twice.
    for (const auto& character : characters) character->verticesInfo->vertexOffset = {dx, 0, 0};
    lineMin = m_OriginalLineMin + Vector2(dx, 0);
    lineMax = m_OriginalLineMax + Vector2(dx, 0);
}

// ---- ZR_TextInfo ----

std::vector<std::shared_ptr<IText>> ZR_TextInfo::fallbackCharacterTextInfos() const {
    std::vector<std::shared_ptr<IText>> groups;
    groups.reserve(m_CacheFallbackTexts.size());
    for (const auto& [index, group] : m_CacheFallbackTexts) groups.push_back(group);
    return groups;
}

void ZR_TextInfo::DropGroups() {
    // Groups are cleared before their pointers are dropped, because another holder could keep a
    // group alive with its contents.
    for (auto& [index, group] : m_CacheFallbackTexts)
        if (group) group->Clear();
    m_CacheFallbackTexts.clear();
    textLineInfos.clear();
    allCharacters.clear();
    if (characterTextInfo) characterTextInfo->Clear();
    characterTextInfo.reset();
    if (emojiTextInfo) emojiTextInfo->Clear();
    emojiTextInfo.reset();
}

void ZR_TextInfo::Reset() {
    DropGroups();
    ResetTextBoundingBox();
}

void ZR_TextInfo::Clear() { DropGroups(); }

void ZR_TextInfo::ResetTextBoundingBox() {
    // While no character has been added, TextMax - TextMin is -inf on both axes, so TextSize must
    // not be used as a real size then.
    TextMin = {kInfinity, kInfinity};
    TextMax = {-kInfinity, -kInfinity};
    TextMinCenter = {kInfinity, kInfinity};
    TextMaxCenter = {-kInfinity, -kInfinity};
}

std::shared_ptr<ZR_TextLineInfo> ZR_TextInfo::GetLineInfo(int line) const {
    // Lines are made in increasing order, so the last record is the usual answer and the search
    // ends at the first record below the line: a line that has no record yet is known missing
    // after one look, not after a walk over every line (many line feeds would be quadratic).
    for (auto it = textLineInfos.rbegin(); it != textLineInfos.rend(); ++it) {
        if (it->first == line) return it->second;
        if (it->first < line) break;
    }
    return nullptr;
}

std::shared_ptr<ZR_TextLineInfo> ZR_TextInfo::LineOrMake(int line) {
    if (auto existing = GetLineInfo(line)) return existing;
    auto made = std::make_shared<ZR_TextLineInfo>();
    textLineInfos.emplace_back(line, made);
    return made;
}

std::pair<Vector3, Vector3> ZR_TextInfo::RefreshTextBoundingBoxWithCharacter(const ZR_CharacterBase& character) {
    const auto minMax = character.verticesInfo->GetMinMaxVertices();
    TextMin = Vector2::Min(TextMin, minMax.first.xy());
    TextMax = Vector2::Max(TextMax, minMax.second.xy());
    const Vector2 center = character.verticesInfo->vertexCenter().xy();
    TextMinCenter = Vector2::Min(TextMinCenter, center);
    TextMaxCenter = Vector2::Max(TextMaxCenter, center);
    return minMax;
}

void ZR_TextInfo::AddCharacter(int line, CharacterType type, const std::shared_ptr<ZR_CharacterBase>& character,
                               const std::shared_ptr<ZR_FontAssetBase>& font, int fallbackIndex) {
    auto lineInfo = LineOrMake(line);
    // The character and its verticesInfo must not be null, and its corners must already be placed,
    // since the boxes are measured here.
    const auto [min, max] = RefreshTextBoundingBoxWithCharacter(*character);
    lineInfo->Add(character, min, max);
    // White space has already widened the line and the text box above, and it still joins a group
    // below; only this list leaves it out.
    if (!character->isWhiteSpace()) allCharacters.push_back(character);

    switch (type) {
        case CharacterType::Emoji:
            // The font is used only when the group is created; for later characters of the same
            // group the argument is ignored.
            if (!emojiTextInfo) emojiTextInfo = std::make_shared<ZR_EmojiText>(font);
            emojiTextInfo->SetCharacter(character);
            break;
        case CharacterType::Fallback: {
            std::shared_ptr<IText> group;
            // Groups are matched by fallback index, not by font pointer, so one index must stand
            // for the same font throughout a layout.
            for (const auto& [index, existing] : m_CacheFallbackTexts)
                if (index == fallbackIndex) group = existing;
            if (!group) {
                group = std::make_shared<ZR_CharacterText>(font);
                m_CacheFallbackTexts.emplace_back(fallbackIndex, group);
            }
            group->SetCharacter(character);
            break;
        }
        case CharacterType::Normal:
            if (!characterTextInfo) characterTextInfo = std::make_shared<ZR_CharacterText>(font);
            characterTextInfo->SetCharacter(character);
            break;
        default: break;  // a memoji belongs to no group
    }
}

void ZR_TextInfo::Alignment(TextAlignmentType alignment, TextLayoutType layout) {
    // Text that holds nothing but white space also stops here, and is neither turned nor aligned.
    if (allCharacters.empty()) return;

    if (layout == TextLayoutType::Vertical) {
        // Turn everything but Latin letters and digits upright, then measure the boxes again.
        ResetTextBoundingBox();
        for (auto& [index, lineInfo] : textLineInfos) {
            // Boxes only ever widen, so without this the extent from before the turn would remain
            // in the line's box.
            lineInfo->Reset();
            for (const auto& character : lineInfo->characters) {
                if (!ZR_TextUtilities::IsUpperOrLowerOrDigitLtter(character->charCode)) {
                    const auto& base = character->verticesInfo->originalVertices();
                    // The pivot is the midpoint of corners 0 and 2: (0, 0) and (10, 20) give (5,
                    // 10). Turning about it keeps the character centred where it was placed. The
                    // quarter turn offsets the -90 degrees that ZR_TextCore applies to a whole
                    // vertical text, so these characters end up upright while Latin letters and
                    // digits lie on their side.
                    const Vector3 center = (base[0] + base[2]) * 0.5f;
                    character->verticesInfo->Rotate(center.x, center.y, std::numbers::pi_v<float> * 0.5f);
                }
                // Measured after the turn, and for unturned characters too, since both boxes were
                // emptied.
                const auto [min, max] = RefreshTextBoundingBoxWithCharacter(*character);
                lineInfo->CalculateLineMinMax(min, max);
                lineInfo->lineMin = lineInfo->m_OriginalLineMin;
                lineInfo->lineMax = lineInfo->m_OriginalLineMax;
            }
        }
    }

    // The reference is the widest line; the first of equally wide lines wins. Only lines that
    // received characters have a record: an auto-size text whose first character already passed
    // the limit has no line 0, and its first record (line 1) starts the search.
    std::shared_ptr<ZR_TextLineInfo> reference;
    float referenceWidth = 0;
    for (const auto& [index, lineInfo] : textLineInfos) {
        const float width = lineInfo->m_OriginalLineMax.x - lineInfo->m_OriginalLineMin.x;
        // The first record is taken whatever its width, and the strict comparison keeps the
        // earlier of equal lines: widths 80, 100, 100 pick the second line.
        if (!reference || width > referenceWidth) {
            reference = lineInfo;
            referenceWidth = width;
        }
    }
    if (!reference) return;

    const Vector2 referenceMin = reference->lineMin, referenceMax = reference->lineMax;
    // The reference itself stays where it was placed. No other line is wider, so a centred or
    // right-aligned line lands within the reference's x range.
    for (const auto& [index, lineInfo] : textLineInfos)
        if (lineInfo != reference) lineInfo->AdjustLineAlignment(alignment, referenceMin, referenceMax);
}

}  // namespace ZR_Text
