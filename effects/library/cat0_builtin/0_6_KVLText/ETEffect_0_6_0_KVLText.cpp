/*
 * Keeps the settings of a text layer: font path, content, spacing, colours and switches. Incoming
 * values are sorted by key in the Setup overrides; a known key fills its own field, and any other
 * key goes on to the ETEffect base class. GetRenderCacheHashKey joins these fields into one
 * string, so a changed setting can be told from the key. The cached texture adds its size to that
 * string and is released when the effect is cleared or when another size is requested.
 */
#include "effects/library/cat0_builtin/0_6_KVLText/ETEffect_0_6_0_KVLText.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <charconv>

#include "common/NumberText.h"

namespace ET {

namespace cat0_builtin {
namespace {
// "RGBA(r, g, b, a)" with three decimals, independent of the process locale.
std::string KvlColourText(const orvik::Color& c) {
    // For example, the colour (1, 0.5, 0, 1) becomes "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string text = "RGBA(";
    const float parts[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        // The largest float has 39 digits before the point; with a sign, the point and three
        // decimals that makes 44 characters, so 64 always suffice and the result needs no error
        // check.
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, double(parts[i]), std::chars_format::fixed, 3);
        // std::to_chars writes no terminating zero, so the end pointer it returns sets the length
        // to append.
        text.append(buf, res.ptr);
        text += i < 3 ? ", " : ")";
    }
    return text;
}
}  // namespace
}  // namespace cat0_builtin

std::string ETEffect_0_6_0_KVLText::GetEffectDescription() { return "<0_6_0>[KVL字体]"; }
std::int32_t ETEffect_0_6_0_KVLText::GetVersion() { return 20220330; }

ETEffectParamList ETEffect_0_6_0_KVLText::GetParameters() {
    // The key strings, spelling included, have to be the same here and in the Setup overrides. A
    // key that differs goes to the base class and leaves its field unchanged.
    ETEffectParamList list;
    AddParamDesc(list, "_TextPath", ETParamType::String, "", "输入字体的路径");
    AddParamDesc(list, "_TextContent", ETParamType::String, "", "内容");
    AddParamDesc(list, "_TextWordSpacing", ETParamType::Double, "0", "字间距");
    AddParamDesc(list, "_TextLineSpcae", ETParamType::Double, "0", "行间距");
    AddParamDesc(list, "_TextOutlineThickness", ETParamType::Double, "0", "描边程度");
    AddParamDesc(list, "_TextUnderlaySoftness", ETParamType::Double, "0", "阴影硬度");
    AddParamDesc(list, "_TextBgCornerStrength", ETParamType::Double, "0", "背景圆角程度");
    AddParamDesc(list, "_TextBGExtensionWidth", ETParamType::Double, "0", "背景宽度");
    AddParamDesc(list, "_TextBGExtensionHeight", ETParamType::Double, "0", "背景高度");
    AddParamDesc(list, "_TextVerticesColor", ETParamType::Color, "1,1,1,1", "字体颜色");
    AddParamDesc(list, "_TextVerticesColor2", ETParamType::Color, "1,1,1,1", "字体渐变颜色");
    // Background, outline and shadow colours default to alpha 0 and so are invisible, while the
    // two font colours above default to opaque white.
    AddParamDesc(list, "_TextCharacterBgColor", ETParamType::Color, "1,1,1,0", "背景颜色");
    AddParamDesc(list, "_TextCharacterOutlineColor", ETParamType::Color, "1,1,1,0", "描边颜色");
    AddParamDesc(list, "_TextCharacterShadowColor", ETParamType::Color, "1,1,1,0", "阴影颜色");
    AddParamDesc(list, "_TextSortingOrder", ETParamType::Int, "0", "横纵向");
    // The only integer parameter here whose default is not 0.
    AddParamDesc(list, "_TextAlignmentOptions", ETParamType::Int, "1", "布局方式");
    AddParamDesc(list, "_TextEnableCharterBg", ETParamType::Int, "0", "背景");
    AddParamDesc(list, "_TextEnableCharactesrDeleteline", ETParamType::Int, "0", "删除线");
    AddParamDesc(list, "_TextEnableCharactesrUnderline", ETParamType::Int, "0", "下划线");
    AddParamDesc(list, "_TextEnableOutline", ETParamType::Int, "0", "描边");
    AddParamDesc(list, "_TextEnableShadow", ETParamType::Int, "0", "阴影");
    AddParamDesc(list, "_TextEnableBold", ETParamType::Int, "0", "粗体");
    AddParamDesc(list, "_TextEnableItalic", ETParamType::Int, "0", "斜体");
    // The layer image it draws: the text is drawn by the host, so the effect leaves the image as
    // it is instead of erasing it.
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入上层图");
    return list;
}

// A key handled here stops here: the base class is not told about it. The other three overrides
// follow the same rule.
void ETEffect_0_6_0_KVLText::SetupStringValue(const std::string& key, const std::string& value) {
    if (key == "_TextPath") _TextPath = value;
    else if (key == "_TextContent") _TextContent = value;
    else ETEffect::SetupStringValue(key, value);
}

// The shader ID matters only for keys passed on to the base class; the text values are stored as
// plain fields and are not bound to a shader here.
void ETEffect_0_6_0_KVLText::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_TextWordSpacing") _TextWordSpacing = value;
    else if (key == "_TextLineSpcae") _TextLineSpcae = value;
    else if (key == "_TextOutlineThickness") _TextOutlineThickness = value;
    else if (key == "_TextUnderlaySoftness") _TextUnderlaySoftness = value;
    else if (key == "_TextBgCornerStrength") _TextBgCornerStrength = value;
    else if (key == "_TextBGExtensionWidth") _TextBGExtensionWidth = value;
    else if (key == "_TextBGExtensionHeight") _TextBGExtensionHeight = value;
    else ETEffect::SetupDoubleValue(key, shaderID, value);
}

// Takes the five text colours. GetRenderCacheHashKey later writes them out as text through
// KvlColourText.
void ETEffect_0_6_0_KVLText::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    if (key == "_TextVerticesColor") _TextVerticesColor = value;
    else if (key == "_TextVerticesColor2") _TextVerticesColor2 = value;
    else if (key == "_TextCharacterBgColor") _TextCharacterBgColor = value;
    else if (key == "_TextCharacterOutlineColor") _TextCharacterOutlineColor = value;
    else if (key == "_TextCharacterShadowColor") _TextCharacterShadowColor = value;
    else ETEffect::SetupColorValue(key, shaderID, value);
}

// The switches are stored as the integers they arrive as, without being reduced to 0 or 1, so 1
// and 2 give different hash keys.
void ETEffect_0_6_0_KVLText::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_TextSortingOrder") _TextSortingOrder = value;
    else if (key == "_TextAlignmentOptions") _TextAlignmentOptions = value;
    else if (key == "_TextEnableCharterBg") _TextEnableCharterBg = value;
    else if (key == "_TextEnableCharactesrDeleteline") _TextEnableCharactesrDeleteline = value;
    else if (key == "_TextEnableCharactesrUnderline") _TextEnableCharactesrUnderline = value;
    else if (key == "_TextEnableOutline") _TextEnableOutline = value;
    else if (key == "_TextEnableShadow") _TextEnableShadow = value;
    else if (key == "_TextEnableBold") _TextEnableBold = value;
    else if (key == "_TextEnableItalic") _TextEnableItalic = value;
    else ETEffect::SetupIntegerValue(key, shaderID, value);
}

// The base class clears its own state first, then the texture that belongs to this class is
// released.
void ETEffect_0_6_0_KVLText::DoClear() {
    ETEffect::DoClear();
    ReleaseCacheTexture();
}

// A new text field has to be added here as well, or changing it would leave the key the same. The
// order of the parts is fixed, so equal settings give equal keys.
std::string ETEffect_0_6_0_KVLText::GetRenderCacheHashKey() const {
    std::string key = _TextPath + _TextContent;
    for (double d : {_TextWordSpacing, _TextLineSpcae, _TextOutlineThickness, _TextUnderlaySoftness,
                     _TextBgCornerStrength, _TextBGExtensionWidth, _TextBGExtensionHeight})
        key += orvik::NumberText::FormatDoubleGeneral(d);
    // Pointers are listed so that the colours are not copied into the initializer list.
    for (const orvik::Color* c : {&_TextVerticesColor, &_TextVerticesColor2, &_TextCharacterBgColor,
                                  &_TextCharacterOutlineColor, &_TextCharacterShadowColor})
        key += cat0_builtin::KvlColourText(*c);
    for (std::int32_t i : {_TextSortingOrder, _TextAlignmentOptions, _TextEnableCharterBg,
                           _TextEnableCharactesrDeleteline, _TextEnableCharactesrUnderline, _TextEnableOutline,
                           _TextEnableShadow, _TextEnableBold, _TextEnableItalic})
        key += std::to_string(i);
    // Only the dimensions of the texture count, not its pixels. With no texture held, the key ends
    // after the switches.
    if (cacheTexture) key += std::to_string(cacheTexture->width()) + std::to_string(cacheTexture->height());
    return key;
}

ETEffect::RenderTexturePtr ETEffect_0_6_0_KVLText::GetOrCreateCacheTexture(std::int32_t width, std::int32_t height) {
    // One differing dimension is enough: with 100x50 held, a request for 100x60 releases it. A
    // texture of the requested size is kept and returned.
    if (cacheTexture && (cacheTexture->width() != width || cacheTexture->height() != height)) ReleaseCacheTexture();
    return cacheTexture;
}

ET_REGISTER_EFFECT(ETEffect_0_6_0_KVLText);

}  // namespace ET
