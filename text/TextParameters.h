#pragma once
// TextParameters: everything that describes one text of the text engine, in nine sub-records.
//
// Writers (the text layer every frame, the text-size query once) fill a renderer's input record;
// ZR_TextParameterInfo::Update compares it with the text core's current copy and copies it over.
// Records are plain objects with public fields. Colour arrays and the face texture are shared
// references: CopyTo copies the reference, never the content, so a writer that hands in a new
// array is told apart from one that edits the old array in place. Texts are optional: "none"
// (never written) is not the same as an empty text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {
class Texture;
}

namespace ZR_Text {

using ColorArray = std::shared_ptr<std::vector<orvik::Color>>;
using OptionalText = std::optional<std::string>;

enum class TextLayoutType { Horizontal = 0, Vertical = 1, Circle = 2 };
enum class TextAlignmentType { Left = 0, Center = 1, Right = 2 };

struct TextBaseParameters {
    OptionalText textContent;
    orvik::Vector2 NVPlanTextDefaultSize{0, 0};
    orvik::Vector4 NVPlanTextDefaultPadding{0, 0, 0, 0};
    int textLoadFontSize = 250;
    int textRenderFontSize = 250;
    OptionalText textFontPath;
    OptionalText textFallbackFontPath;  // several files joined by "|"
    OptionalText textEmojiFontPath;     // a folder of emoji pictures
    // Corner colours of every glyph quad: [0] bottom-left, [1] top-left, [2] top-right,
    // [3] bottom-right. Writers must give at least four entries.
    ColorArray characterColor;
    std::shared_ptr<orvik::gpu::Texture> characterFaceTexture;  // "_FaceTex"
    orvik::Vector2 characterFaceTiling{0, 0};
    orvik::Vector2 characterFaceOffset{0, 0};
    bool characterBoldSwitch = false;
    bool characterItalicSwitch = false;
    float characterSoftness = 0;

    TextBaseParameters();
};

struct TextTransformParameters {
    bool textTRSReset = false;
    orvik::Vector3 textPosition{0, 0, 0};
    orvik::Vector3 textRotation{0, 0, 0};
    orvik::Vector3 textScale{1, 1, 1};
    // Derived by the text core (render size / load size); never copied by CopyTo.
    float textRenderFontScale = 1;
};

struct TextLayoutParameters {
    TextLayoutType textLayout = TextLayoutType::Horizontal;
    TextAlignmentType textAlignment = TextAlignmentType::Center;
    float textWordSpacing = 0;
    float textLineSpacing = 0;
    bool textAutoSizeSwitch = false;
    float textLimitedSize = 0;
};

struct TextBackgroundParameters {
    bool textBgSwitch = false;
    orvik::Vector2 textSizePadding{0, 0};
    ColorArray textBgColor;
    float textBgFilletedCornerStrength = 0;
};

struct TextLightParameters {
    bool characterLightSwitch = false;
    float characterBevel = 0;
    float characterBevelOffset = 0;
    float characterBevelWidth = 0;
    // As written; the current copy of ZR_TextParameterInfo holds 1 minus the written value.
    float characterBevelClamp = 0;
    float characterBevelRoundness = 0;
    float characterLightAngle = 0;  // degrees
    orvik::Color characterSpecularColor{0, 0, 0, 0};
    float characterSpecularPower = 0;
    float characterReflectivity = 0;
    float characterDiffuseShadow = 0;
    float characterAmbientShadow = 0;
};

struct TextUnderlineParameters {
    bool textUnderlineSwitch = false;
    ColorArray textUnderlineColor;
};

struct TextStrikethroughParameters {
    bool textStrikethroughSwitch = false;
    ColorArray textStrikethroughColor;
};

struct TextOutlineParameters {
    bool characterOutlineSwitch = false;
    float characterOutlineDilate = 0;  // signed-distance units; also the face dilate
    float characterOutlineSoftness = 0;
    orvik::Color characterOutlineColor{0, 0, 0, 0};
};

// The shadow is the signed-distance underlay.
struct TextShadowParameters {
    bool characterShadowSwitch = false;
    float characterShadowDilate = 0;
    orvik::Color characterShadowColor{0, 0, 0, 0};
    float characterShadowSoftness = 0;
    orvik::Vector2 characterShadowOffset{0, 0};
};

struct TextParameters {
    TextBaseParameters baseParameters;
    TextTransformParameters trasnformParameters;
    TextLayoutParameters layoutParameters;
    TextBackgroundParameters backgroundParameters;
    TextLightParameters lightParameters;
    TextUnderlineParameters underlineParameters;
    TextStrikethroughParameters strikethroughParameters;
    TextOutlineParameters outlineParameters;
    TextShadowParameters shadowParameters;

    // Copies every field into `target` except trasnformParameters.textRenderFontScale; colour
    // arrays, texts and the face texture by reference.
    void CopyTo(TextParameters& target) const;
};

}  // namespace ZR_Text
