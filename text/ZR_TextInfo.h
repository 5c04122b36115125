#pragma once
// ZR_TextInfo: a laid-out text. The layouts fill it pass by pass: the placed characters sorted
// into lines and into character groups by font, the bounding box of every placed quad, and the
// line alignment that moves whole lines through the characters' vertex offsets.
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"
#include "text/TextParameters.h"
#include "text/ZR_CharacterBase.h"
#include "text/ZR_CharacterGroups.h"
#include "text/ZR_FontAssetBase.h"

namespace ZR_Text {

// One line of a laid-out text.
class ZR_TextLineInfo {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The line's characters in placement order, white space included.
    std::vector<std::shared_ptr<ZR_CharacterBase>> characters;
    float yAdvance = 0;  // the y advance at which the line was placed
    // The placed box, before alignment; empty (+inf / -inf) at creation and after Reset.
    orvik::Vector2 m_OriginalLineMin{kInfinity, kInfinity};
    orvik::Vector2 m_OriginalLineMax{-kInfinity, -kInfinity};
    // The box after alignment.
    orvik::Vector2 lineMin{0, 0};
    orvik::Vector2 lineMax{0, 0};

    orvik::Vector2 size() const { return m_OriginalLineMax - m_OriginalLineMin; }

    // Widens the placed box by the character's (min, max), sets the aligned box to it and
    // appends the character.
    void Add(const std::shared_ptr<ZR_CharacterBase>& character, const orvik::Vector3& min, const orvik::Vector3& max);
    // Widens the placed box like Add, without appending (nothing in the engine calls it).
    void CalculateLineMinMax(const orvik::Vector3& min, const orvik::Vector3& max);
    // The placed box becomes the empty box.
    void Reset();
    // Empties the placed box, zeroes the aligned box and empties the list (nothing in the engine
    // calls it).
    void Clear();

    // Moves the line against the reference line's aligned box: Left puts it back at its placed
    // position, Center lines up the box centres, Right the right edges; any other value does
    // nothing.
    void AdjustLineAlignment(TextAlignmentType alignment, const orvik::Vector2& referenceMin,
                             const orvik::Vector2& referenceMax);
    void LeftAlignment();
    void CenterAlignment(const orvik::Vector2& referenceMin, const orvik::Vector2& referenceMax);
    void RightAlignment(const orvik::Vector2& referenceMin, const orvik::Vector2& referenceMax);

private:
    void OffsetBy(float dx);
};

class ZR_TextInfo {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The group of the main font's characters and the emoji group, made on first use.
    std::shared_ptr<IText> characterTextInfo;
    std::shared_ptr<IText> emojiTextInfo;
    // Fallback index -> the group of that fallback font, in insertion order.
    std::vector<std::pair<int, std::shared_ptr<IText>>> m_CacheFallbackTexts;
    // Line index -> line record, in insertion order.
    std::vector<std::pair<int, std::shared_ptr<ZR_TextLineInfo>>> textLineInfos;
    // The placed characters that are not white space, in placement order.
    std::vector<std::shared_ptr<ZR_CharacterBase>> allCharacters;

    // The box of every placed quad (white space included) and the range of the quad centres.
    orvik::Vector2 TextMin{kInfinity, kInfinity};
    orvik::Vector2 TextMax{-kInfinity, -kInfinity};
    orvik::Vector2 TextMinCenter{kInfinity, kInfinity};
    orvik::Vector2 TextMaxCenter{-kInfinity, -kInfinity};

    orvik::Vector2 TextSize() const { return TextMax - TextMin; }
    orvik::Vector2 TextCenter() const { return TextMin + (TextMax - TextMin) * 0.5f; }

    // The fallback groups in insertion order.
    std::vector<std::shared_ptr<IText>> fallbackCharacterTextInfos() const;

    // Clears and drops every group, empties the lines and allCharacters, resets the boxes.
    void Reset();
    // As Reset, but the boxes stay.
    void Clear();
    // Both boxes become the empty box.
    void ResetTextBoundingBox();

    // Puts a placed character on its line (made when missing), into the boxes, into
    // allCharacters unless it is white space, and into the group of its type: emoji, the
    // fallback group of its index, or the main group (a memoji goes into no group).
    void AddCharacter(int line, CharacterType type, const std::shared_ptr<ZR_CharacterBase>& character,
                      const std::shared_ptr<ZR_FontAssetBase>& font, int fallbackIndex);
    // The line record of an index; none when the line has no record.
    std::shared_ptr<ZR_TextLineInfo> GetLineInfo(int line) const;

    // Widens the text's boxes by the character's placed corners and its centre; returns the
    // character's (min, max) over its four corners.
    std::pair<orvik::Vector3, orvik::Vector3> RefreshTextBoundingBoxWithCharacter(const ZR_CharacterBase& character);

    // Aligns every line to the widest one (the first of equally wide lines). A vertical text
    // first turns every character but Latin letters and digits upright by 90 degrees and
    // measures the boxes again. The reference is searched among the line records in their
    // order, so a missing line 0 (auto size) is no reference.
    void Alignment(TextAlignmentType alignment, TextLayoutType layout);

private:
    std::shared_ptr<ZR_TextLineInfo> LineOrMake(int line);
    void DropGroups();
};

}  // namespace ZR_Text
