/*
 * Turns character records into positioned quads, grouped by line in the layout's text info. A pass
 * builds a LayoutWalk, which resets that text info, then computes a quad at the walk's advance,
 * adds it to the current line and moves on by the glyph's advance. The three line layouts then
 * hand the result to Alignment, while the circle layout computes its quads at the origin and moves
 * them onto a ring once their count and total width are known. The text info is reused between
 * passes, and the line height must already be in the parameter info when Layout runs.
 */
#include "text/ZR_TextLayouts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "text/ZR_TextUtilities.h"

using orvik::Vector2;
using orvik::Vector3;

namespace ZR_Text {

namespace {

// The state of one layout pass: the padding and the switches read once at its start, and the
// walk's advance, line and count.
struct LayoutWalk {
    ZR_TextInfo& textInfo;
    ZR_TextParameterInfo& parameterInfo;
    float padding = 0;
    bool isBold = false;
    bool isItalic = false;
    float wordSpacing = 0;
    float xAdvance = 0;
    float yAdvance = 0;
    int line = 0;
    int count = 0;

    LayoutWalk(ZR_TextInfo& info, ZR_TextParameterInfo& parameters) : textInfo(info), parameterInfo(parameters) {
        padding = parameterInfo.GetPadding();  // also refreshes outlineDilateScale
        const TextParameters& current = parameterInfo.currentTextParameters;
        isBold = current.baseParameters.characterBoldSwitch;
        isItalic = current.baseParameters.characterItalicSwitch;
        wordSpacing = current.layoutParameters.textWordSpacing;
        textInfo.Reset();
    }

    // Distance between two baselines: a line height of 50 with a line spacing of 10 gives 60. A
    // negative spacing pulls the lines together.
    float LineStep() const {
        return parameterInfo.lineHeight + parameterInfo.currentTextParameters.layoutParameters.textLineSpacing;
    }

    // Resets the quad's offset, numbers the character and computes its quad at (x, y).
    void Compute(const ZR_CharacterInfo& record, float x, float y) const {
        ZR_CharacterBase& character = *record.character;
        character.verticesInfo->Reset();
        // The count grows only in Finish, so computing the same character twice, as the auto size
        // layout does, keeps its index.
        character.index = count;
        character.Calculate(x, y, padding, record.characterFont.get(), parameterInfo.outlineDilateScale, isBold,
                            isItalic);
    }

    // Puts the computed character on the current line and moves on by its advance.
    void Finish(const ZR_CharacterInfo& record) {
        textInfo.AddCharacter(line, record.characterType, record.character, record.characterFont,
                              record.fallbackFontIndex);
        // Repeated for each character with the same value, because line and yAdvance change
        // together. A line without characters is not touched here: two line feeds in a row raise
        // the line number by two.
        textInfo.GetLineInfo(line)->yAdvance = yAdvance;
        ++count;
        // The step comes from the glyph's metrics and not from the quad, so the padding around a
        // glyph does not push its neighbours apart.
        xAdvance += record.character->glyph.metrics.horizontalAdvance + wordSpacing;
    }

    void Place(const ZR_CharacterInfo& record) {
        Compute(record, xAdvance, yAdvance);
        Finish(record);
    }
};

// Reads through the character pointer, so callers test it for null first.
bool IsLineFeed(const ZR_CharacterInfo& record) {
    return record.character->charCodeDecimal == ZR_TextUtilities::lineFeed;
}

// The walk of the horizontal and vertical layouts: a line feed starts a new line, `upwards`
// decides whether it lies above or below the previous one.
void PlaceLines(LayoutWalk& walk, const std::vector<ZR_CharacterInfo>& characterInfos, bool upwards) {
    for (const ZR_CharacterInfo& record : characterInfos) {
        if (!record.character) continue;
        if (IsLineFeed(record)) {
            // The line feed itself gets no quad and no index. With a line step of 60, the second
            // one brings yAdvance to -120, or to 120 when building upwards.
            walk.line += 1;
            walk.yAdvance += upwards ? walk.LineStep() : -walk.LineStep();
            walk.xAdvance = 0;
            continue;
        }
        walk.Place(record);
    }
}

}  // namespace

std::shared_ptr<ZR_TextInfo> TextLayoutBase::GetTextInfo() { return m_TextInfo; }

void ZR_TextHorizontalLayout::Layout(const std::vector<ZR_CharacterInfo>& characterInfos,
                                     ZR_TextParameterInfo& parameterInfo) {
    LayoutWalk walk(*m_TextInfo, parameterInfo);
    PlaceLines(walk, characterInfos, parameterInfo.isCharacterOrderRTL);
    m_TextInfo->Alignment(parameterInfo.currentTextParameters.layoutParameters.textAlignment,
                          TextLayoutType::Horizontal);
}

void ZR_TextVerticalLayout::Layout(const std::vector<ZR_CharacterInfo>& characterInfos,
                                   ZR_TextParameterInfo& parameterInfo) {
    LayoutWalk walk(*m_TextInfo, parameterInfo);
    PlaceLines(walk, characterInfos, false);
    m_TextInfo->Alignment(parameterInfo.currentTextParameters.layoutParameters.textAlignment,
                          TextLayoutType::Vertical);
}

void ZR_TextAutoSizeLayout::Layout(const std::vector<ZR_CharacterInfo>& characterInfos,
                                   ZR_TextParameterInfo& parameterInfo) {
    LayoutWalk walk(*m_TextInfo, parameterInfo);
    const TextLayoutParameters& layout = parameterInfo.currentTextParameters.layoutParameters;
    float limit = layout.textLimitedSize;
    // Starts at the lowest float so that the first quad's width replaces it.
    float widest = std::numeric_limits<float>::lowest();
    for (const ZR_CharacterInfo& record : characterInfos) {
        if (!record.character || IsLineFeed(record)) continue;  // lines break only at the limit
        // A trial placement: the quad's right edge must be known before the break can be decided.
        walk.Compute(record, walk.xAdvance, walk.yAdvance);
        const auto [min, max] = record.character->verticesInfo->GetMinMaxVertices();
        widest = std::max(widest, max.x - min.x);
        // The limit can only grow during a pass. With a limit of 20, a quad 30 wide raises it to
        // 30 for the characters that follow.
        limit = std::max(limit, widest);
        // With a limit of 100, a quad reaching from 90 to 120 is computed again at x 0, one line
        // lower. The walk's line, yAdvance and xAdvance must all be updated before Finish, which
        // files the character under them.
        if (max.x > limit) {
            walk.yAdvance -= walk.LineStep();
            walk.Compute(record, 0, walk.yAdvance);
            walk.line += 1;
            walk.xAdvance = 0;
        }
        walk.Finish(record);
    }
    m_TextInfo->Alignment(layout.textAlignment, layout.textLayout);
}

void ZR_TextCircleLayout::Layout(const std::vector<ZR_CharacterInfo>& characterInfos,
                                 ZR_TextParameterInfo& parameterInfo) {
    LayoutWalk walk(*m_TextInfo, parameterInfo);
    float sum = 0;
    for (const ZR_CharacterInfo& record : characterInfos) {
        if (!record.character || IsLineFeed(record) || record.character->isWhiteSpace()) continue;
        walk.Compute(record, 0, 0);
        m_TextInfo->AddCharacter(0, record.characterType, record.character, record.characterFont,
                                 record.fallbackFontIndex);
        const auto& base = record.character->verticesInfo->originalVertices();
        sum += base[2].x - base[0].x;
        // Finish is not used here, so the count is raised by hand; Compute takes the next
        // character's index from it.
        ++walk.count;
    }

    // The box is rebuilt from the quads at their final places in the loop below.
    m_TextInfo->ResetTextBoundingBox();
    const auto& characters = m_TextInfo->allCharacters;
    const size_t n = characters.size();
    // Four quads 20 wide sum to 80 and give a radius of 20, with angles of 0, 90, 180 and 270
    // degrees. The circumference is then about 126, roughly 1.57 times the summed widths, which
    // leaves gaps between the characters.
    const float radius = 0.25f * sum;
    for (size_t i = 0; i < n; ++i) {
        // Divides by n only inside the loop, so a text with no characters on the ring does not
        // divide by zero.
        const float degrees = 360.0f / static_cast<float>(n) * static_cast<float>(i);
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        characters[i]->verticesInfo->OffsetToTargetCenterAndRotate(radius * std::cos(angle), radius * std::sin(angle),
                                                                  angle);
        m_TextInfo->RefreshTextBoundingBoxWithCharacter(*characters[i]);
    }
}

// The angle is in radians, and the centre's z is dropped.
Vector2 ZR_TextCircleLayout::CalCirclePos(const Vector3& center, float radius, float angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace ZR_Text
