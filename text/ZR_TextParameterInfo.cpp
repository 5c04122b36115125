/*
 * Works out what changed between two sets of text parameters, and derives the glyph padding and
 * the two dilate scales from the outline and shadow settings. Update compares first and copies
 * afterwards, so its flags describe the step from the previous values to the new ones; they hold
 * until the next Update or ResetState. GetPadding works on the copy and the face dilate that
 * Update left, so it has to run after Update and before the scales are read.
 */
#include "text/ZR_TextParameterInfo.h"

#include <algorithm>
#include <cmath>

namespace ZR_Text {

namespace {

// True when some value that the layout depends on differs between the two records. Float
// fields compare exactly; the two vectors compare with the runtime's approximate equality
// (the squared length of the difference below 1e-10).
bool LayoutInputsDiffer(const TextParameters& c, const TextParameters& i) {
    // Outline and shadow sizes count as layout inputs because GetPadding uses them and the padding
    // goes into the computation of the quads. Their colours are left out, since they move nothing.
    return c.backgroundParameters.textSizePadding != i.backgroundParameters.textSizePadding ||
           c.layoutParameters.textAlignment != i.layoutParameters.textAlignment ||
           c.layoutParameters.textWordSpacing != i.layoutParameters.textWordSpacing ||
           c.layoutParameters.textLineSpacing != i.layoutParameters.textLineSpacing ||
           c.layoutParameters.textLimitedSize != i.layoutParameters.textLimitedSize ||
           c.baseParameters.characterBoldSwitch != i.baseParameters.characterBoldSwitch ||
           c.baseParameters.characterItalicSwitch != i.baseParameters.characterItalicSwitch ||
           c.outlineParameters.characterOutlineSwitch != i.outlineParameters.characterOutlineSwitch ||
           c.outlineParameters.characterOutlineDilate != i.outlineParameters.characterOutlineDilate ||
           c.outlineParameters.characterOutlineSoftness != i.outlineParameters.characterOutlineSoftness ||
           c.shadowParameters.characterShadowSwitch != i.shadowParameters.characterShadowSwitch ||
           c.shadowParameters.characterShadowDilate != i.shadowParameters.characterShadowDilate ||
           c.shadowParameters.characterShadowSoftness != i.shadowParameters.characterShadowSoftness ||
           c.shadowParameters.characterShadowOffset != i.shadowParameters.characterShadowOffset;
}

}  // namespace

void ZR_TextParameterInfo::Update(const TextParameters& input) {
    TextParameters& c = currentTextParameters;
    // Must be set before the text flag below, which includes it.
    isChangeFont = c.baseParameters.textFontPath != input.baseParameters.textFontPath;

    // Switching auto size on or off counts as a new layout mode and a new text, even if the
    // content is the same.
    if (c.layoutParameters.textAutoSizeSwitch != input.layoutParameters.textAutoSizeSwitch) {
        isChangeLayoutMode = true;
        isChangeText = true;
    } else {
        isChangeLayoutMode = c.layoutParameters.textLayout != input.layoutParameters.textLayout;
        isChangeText = isChangeLayoutMode || isChangeFont ||
                       c.baseParameters.textContent != input.baseParameters.textContent;
    }

    isChangeLayout = isChangeLayoutMode || LayoutInputsDiffer(c, input);
    // If only the colour differs, this is the one flag set.
    isChangeCharacter = c.baseParameters.characterColor != input.baseParameters.characterColor;

    input.CopyTo(c);
    // Depends on the fresh copy just above: an input of 0.2 is stored as 0.8, and inverting the
    // stored value again would bring back 0.2.
    c.lightParameters.characterBevelClamp = 1.0f - c.lightParameters.characterBevelClamp;
    characterFaceDilate = c.outlineParameters.characterOutlineDilate;
}

void ZR_TextParameterInfo::ResetState() {
    isChangeLayoutMode = false;
    isChangeFont = false;
    isChangeText = false;
    isChangeCharacter = false;
    isChangeLayout = false;
}

float ZR_TextParameterInfo::GetPadding() {
    const TextOutlineParameters& outline = currentTextParameters.outlineParameters;
    const TextShadowParameters& shadow = currentTextParameters.shadowParameters;
    // These stay 0 when the outline is switched off, although characterFaceDilate still holds the
    // outline dilate.
    float outlineDilate = 0, outlineSoftness = 0, faceDilate = 0;
    if (outline.characterOutlineSwitch) {
        outlineDilate = outline.characterOutlineDilate;
        outlineSoftness = outline.characterOutlineSoftness;
        faceDilate = characterFaceDilate;
    }
    // 0.1875 is the signed-distance weight that every glyph face carries.
    const float a = 9.0f / (10.0f * std::max(1.0f, faceDilate + 0.1875f + outlineDilate + outlineSoftness));
    // Without an outline the scale is 0.9. With an outline dilate of 0.5 and no softness the sum
    // is 0.5 + 0.1875 + 0.5 = 1.1875, and the scale falls to about 0.758.
    outlineDilateScale = a;

    const float shadowDilate = shadow.characterShadowDilate;
    const float shadowSoftness = shadow.characterShadowSoftness;
    const float ox = shadow.characterShadowOffset.x, oy = shadow.characterShadowOffset.y;
    const float c = std::max(0.0f, 9.0f - 9.0f * (faceDilate + 0.1875f)) /
                    (10.0f * std::max(1.0f, std::max(std::fabs(ox), std::fabs(oy)) + shadowDilate + shadowSoftness));
    // Reaches 0 once the face dilate is 0.8125 or more; the shadow then adds nothing to the
    // padding.
    shadowDilateScale = c;

    const float face = faceDilate * a;
    const float underlay = face + shadowDilate * c + shadowSoftness * c;
    const float outer = std::max(face, face + outlineDilate * a + outlineSoftness * a);

    // The offset widens one side and narrows the opposite one: an underlay of 0.3 with a scaled x
    // offset of 0.2 gives 0.1 on the left and 0.5 on the right.
    const float sides[4] = {
        std::max(0.0f, underlay - ox * c),  // left
        std::max(0.0f, underlay - oy * c),  // bottom
        std::max(0.0f, underlay + ox * c),  // right
        std::max(0.0f, underlay + oy * c),  // top
    };
    float largest = 0;
    // One padding serves all four sides, so the largest side wins. Each is capped at 1 before the
    // factor 10, which keeps the result between 1.25 and 11.25; an outline dilate of 0.5 without
    // shadow gives about 8.83.
    for (float side : sides) largest = std::max(largest, std::min(std::max(side, outer), 1.0f) * 10.0f);
    return largest + 1.25f;
}

}  // namespace ZR_Text
