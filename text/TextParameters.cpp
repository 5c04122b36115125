/*
 * Sets a text record's default glyph colours and copies one record over another, group by group.
 */
#include "text/TextParameters.h"

namespace ZR_Text {

// Each record allocates its own four white corners, so editing them in place affects no other
// record until CopyTo shares the array.
TextBaseParameters::TextBaseParameters()
    : characterColor(std::make_shared<std::vector<orvik::Color>>(4, orvik::Color(1, 1, 1, 1))) {}

void TextParameters::CopyTo(TextParameters& target) const {
    target.baseParameters = baseParameters;
    // Saved first because the whole-group assignment overwrites it: a target at 0.5 stays 0.5
    // though the source holds 1.
    const float keptScale = target.trasnformParameters.textRenderFontScale;
    target.trasnformParameters = trasnformParameters;
    target.trasnformParameters.textRenderFontScale = keptScale;
    target.layoutParameters = layoutParameters;
    target.backgroundParameters = backgroundParameters;
    target.lightParameters = lightParameters;
    target.underlineParameters = underlineParameters;
    target.strikethroughParameters = strikethroughParameters;
    target.outlineParameters = outlineParameters;
    target.shadowParameters = shadowParameters;
}

}  // namespace ZR_Text
