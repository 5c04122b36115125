#pragma once
// ZR_TextParameterInfo: a text core's current copy of its TextParameters, the values derived
// from it and the change flags that decide how much of the text is rebuilt.
#include "text/TextParameters.h"

namespace ZR_Text {

class ZR_TextParameterInfo {
public:
    static constexpr float gradientScale = 10.0f;
    static constexpr int characterPadding = 9;
    static constexpr float normalWeight = 0.0f;
    static constexpr float boldWeight = 0.75f;
    static constexpr float italicStyle = 35.0f;

    TextParameters currentTextParameters;

    float characterFaceDilate = 0;  // equals the current outline dilate after every Update
    // Line metrics of the main font, written by the text core when the fonts change.
    float underLineBaseLine = 0;
    float underLineThickness = 0;
    float strikethroughBaseLine = 0;
    float strikethroughThickness = 0;
    float lineHeight = 0;
    // Written by GetPadding: "_ScaleRatioA" and "_ScaleRatioC".
    float outlineDilateScale = 0;
    float shadowDilateScale = 0;

    bool isChangeFont = false;
    bool isChangeText = false;
    bool isChangeCharacter = false;
    bool isChangeLayout = false;
    bool isChangeLayoutMode = false;
    bool isCharacterOrderRTL = false;

    // Compares `input` with the current copy, sets the five change flags, copies `input` over
    // the current copy, then stores 1 - bevel clamp and the face dilate.
    void Update(const TextParameters& input);
    // Clears the five change flags.
    void ResetState();
    // The glyph padding in atlas texels for the current outline and underlay; also writes
    // outlineDilateScale and shadowDilateScale.
    float GetPadding();
};

}  // namespace ZR_Text
