#pragma once
// Holder of the font-text parameters of a text effect. The 23 text parameters are kept in the
// fields of the same names and never reach the material. After them comes the layer image
// "_InputTex" (as the 3D stage 0_7_0 takes it); the render is one pass of its shader, which
// draws that image unchanged, so a package holding the effect keeps its layer.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_0_6_0_KVLText final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Keys are compared by their text. Known keys land in their fields; other keys go to the base.
    void SetupStringValue(const std::string& key, const std::string& value) override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // The base clearing, then the reference to cacheTexture is dropped.
    void DoClear() override;
    // Drops the reference to cacheTexture without releasing or destroying it.
    void ReleaseCacheTexture() { cacheTexture.reset(); }

    // The fields in their order and default text forms, without separators, then the width and
    // height of cacheTexture when there is one.
    std::string GetRenderCacheHashKey() const;
    // Drops cacheTexture when its size differs from (width, height); creates nothing.
    RenderTexturePtr GetOrCreateCacheTexture(std::int32_t width, std::int32_t height);

    std::string _TextPath;
    std::string _TextContent;
    double _TextWordSpacing = 0.0;
    double _TextLineSpcae = 0.0;
    double _TextOutlineThickness = 0.0;
    double _TextUnderlaySoftness = 0.0;
    double _TextBgCornerStrength = 0.0;
    double _TextBGExtensionWidth = 0.0;
    double _TextBGExtensionHeight = 0.0;
    orvik::Color _TextVerticesColor{1, 1, 1, 1};
    orvik::Color _TextVerticesColor2{1, 1, 1, 1};
    orvik::Color _TextCharacterBgColor{1, 1, 1, 0};
    orvik::Color _TextCharacterOutlineColor{1, 1, 1, 0};
    orvik::Color _TextCharacterShadowColor{1, 1, 1, 0};
    std::int32_t _TextSortingOrder = 0;
    std::int32_t _TextAlignmentOptions = 1;
    std::int32_t _TextEnableCharterBg = 0;
    std::int32_t _TextEnableCharactesrDeleteline = 0;
    std::int32_t _TextEnableCharactesrUnderline = 0;
    std::int32_t _TextEnableOutline = 0;
    std::int32_t _TextEnableShadow = 0;
    std::int32_t _TextEnableBold = 0;
    std::int32_t _TextEnableItalic = 0;
    // Never set by the engine itself.
    RenderTexturePtr cacheTexture;
};

}  // namespace ET
