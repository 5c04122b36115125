#pragma once
// The text layouts: each places the translated characters of one text into its ZR_TextInfo.
//
// Every pass starts from nothing: the text info is reset and every quad is computed again at
// its advance (x from 0, y from 0, the word spacing added after every character). Horizontal
// breaks lines at line feeds; vertical does the same and turns non-Latin characters upright for
// a text the core then turns by -90 degrees; auto size breaks at a width limit and ignores line
// feeds; circle puts the characters on a ring.
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "text/ZR_CharacterBase.h"
#include "text/ZR_TextInfo.h"
#include "text/ZR_TextParameterInfo.h"

namespace ZR_Text {

class ITextLayout {
public:
    virtual ~ITextLayout() = default;
    virtual std::shared_ptr<ZR_TextInfo> GetTextInfo() = 0;
};

class TextLayoutBase : public ITextLayout {
public:
    std::shared_ptr<ZR_TextInfo> m_TextInfo = std::make_shared<ZR_TextInfo>();

    std::shared_ptr<ZR_TextInfo> GetTextInfo() override;
    virtual void Layout(const std::vector<ZR_CharacterInfo>& characterInfos, ZR_TextParameterInfo& parameterInfo) = 0;
};

class ZR_TextHorizontalLayout : public TextLayoutBase {
public:
    // A line feed starts the next line lineHeight + line spacing lower (higher for a
    // right-to-left text, whose reversed records build upwards); then the lines are aligned.
    void Layout(const std::vector<ZR_CharacterInfo>& characterInfos, ZR_TextParameterInfo& parameterInfo) override;
};

class ZR_TextVerticalLayout : public TextLayoutBase {
public:
    // As horizontal, but a line feed always goes down; aligned as vertical.
    void Layout(const std::vector<ZR_CharacterInfo>& characterInfos, ZR_TextParameterInfo& parameterInfo) override;
};

class ZR_TextAutoSizeLayout : public TextLayoutBase {
public:
    // Lines break where a quad passes the limit (never narrower than the widest quad so far);
    // line feeds are skipped. Aligned by the text's own layout type.
    void Layout(const std::vector<ZR_CharacterInfo>& characterInfos, ZR_TextParameterInfo& parameterInfo) override;
};

class ZR_TextCircleLayout : public ZR_TextHorizontalLayout {
public:
    // Every character but line feeds and white space on one ring, counter-clockwise from the
    // positive x axis, each turned by its angle; the radius is a quarter of the summed quad
    // widths. No alignment.
    void Layout(const std::vector<ZR_CharacterInfo>& characterInfos, ZR_TextParameterInfo& parameterInfo) override;

    // (centre x + radius cos angle, centre y + radius sin angle); nothing in the engine calls it.
    static orvik::Vector2 CalCirclePos(const orvik::Vector3& center, float radius, float angle);
};

}  // namespace ZR_Text
