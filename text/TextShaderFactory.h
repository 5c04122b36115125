#pragma once
// TextShaderFactory: the cache of the text shaders ("TextShaders/<name>") and of one material
// per shader, shared by every text. TextShaderProperty: the property ids the text passes set.
//
// Main thread only.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace ZR_Text {

class TextShaderFactory {
public:
    TextShaderFactory() = delete;

    static inline std::map<std::string, std::shared_ptr<orvik::gpu::Shader>> s_CacheShaders;
    static inline std::map<std::string, std::shared_ptr<orvik::gpu::Material>> s_CacheMaterials;

    // The cached shader, else the shader resource "TextShaders/<name>" (then cached); nullptr
    // after logging the error when there is no such resource (nothing is cached then).
    static std::shared_ptr<orvik::gpu::Shader> LoadShader(const std::string& name);
    // The one shared material of the shader, made on first request; nullptr without a shader.
    static std::shared_ptr<orvik::gpu::Material> CreatMaterial(const std::string& name);
    // Destroys every cached material and forgets the shaders.
    static void Clear();
};

// The shader property names the text passes set, one row each.
#define ZR_TEXT_SHADER_PROPERTIES(X)                                                                              \
    X(_WeightNormal) X(_WeightBold) X(_GradientScale) X(_ScaleRatioA) X(_ScaleRatioC) X(_MainTex) X(_FaceTex)     \
    X(_FaceTillingOffset) X(_Color) X(_FaceDilate) X(_OutlineColor) X(_OutlineWidth) X(_OutlineSoftness)          \
    X(_UnderlayColor) X(_UnderlayOffsetX) X(_UnderlayOffsetY) X(_UnderlayDilate) X(_UnderlaySoftness)             \
    X(_AtlasTextureWidth) X(_AtlasTextureHeight) X(_GlyphTextureWidth) X(_GlyphTextureHeight) X(_Radius)          \
    X(_Ratio) X(_Bevel) X(_BevelOffset) X(_BevelWidth) X(_BevelClamp) X(_BevelRoundness) X(_LightAngle)           \
    X(_SpecularPower) X(_SpecularColor) X(_Reflectivity) X(_Diffuse) X(_Ambient) X(_TransformBuffer)              \
    X(_MotionBlurIntensity) X(_InputTexSize) X(_Range) X(_RotationCenter) X(_Radian) X(_RotateMatrix)             \
    X(_TileScale) X(_ClipRange) X(_InputTex) X(_LastInputTex) X(_CameraPos) X(_CanvasSize) X(_ClipSize)           \
    X(_ClipTransformMatrices) X(_ClipTransformMatricesInverse) X(_ClipCount) X(_TopTex) X(_BottomTex)             \
    X(_Clip3DMode) X(_SkewMotionTileResultTex) X(_SkewABCTheta) X(_SkewT1T2T3T4) X(_Skew)

// One id per property, s<name> (s_MainTex for "_MainTex"), taken from the GPU layer's
// process-wide id table once, when the program first initialises the class.
class TextShaderProperty {
public:
    TextShaderProperty() = delete;

#define ZR_TEXT_SHADER_PROPERTY_FIELD(name) static inline const int s##name = orvik::gpu::Shader::PropertyToID(#name);
    ZR_TEXT_SHADER_PROPERTIES(ZR_TEXT_SHADER_PROPERTY_FIELD)
#undef ZR_TEXT_SHADER_PROPERTY_FIELD

    struct Entry {
        std::string_view name;
        const int* id;
    };
    // Every property name with its field, in the order above.
    static std::span<const Entry> All();
};

}  // namespace ZR_Text
