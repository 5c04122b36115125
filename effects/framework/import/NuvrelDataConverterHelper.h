#pragma once
// NuvrelDataConverterHelper: answers the host's questions about an effect-package file.
//
// Four entry points, each with a callback type for handing it to native code:
//   PickEffectType       which layer type the package needs (103 effect package, 104 transform
//                        effect, 105 motion tile), from the first effect of the package;
//   CurveTransfer        the host curve JSON of one package parameter's keyframes ("" on failure);
//   BlendModeTransfer    the engine blend mode of a package blend mode;
//   DataTypeEnumTransfer the engine value type of a package parameter type.
// Nothing registers them with the host and no engine code calls them; the engine itself reads
// package data only as the layer JSON of the effect-package layers.
//
// All operations are static; main thread only (PickEffectType creates an effect).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "curves/ZRAnimationCurve.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/import/NuvrelDataModule.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "project/parameters/ZRValueType.h"

namespace NuvrelDataModule {

// Callback shapes for native callers. CurveTransferFunc declares two arguments where
// CurveTransfer takes three; a registration passing it would have to fix the texture size.
using PickEffectTypeFunc = std::int32_t (*)(const char* jsonPath);
using CurveTransferFunc = const char* (*)(const char* paramJson, const char* effectPath);
using BlendModeTransferFunc = std::int32_t (*)(std::int32_t blendMode);
using DataTypeEnumTransferFunc = std::int32_t (*)(std::int32_t nuvrelParamType);

class NuvrelDataConverterHelper {
public:
    NuvrelDataConverterHelper() = delete;

    // Layer types PickEffectType answers.
    static constexpr std::int32_t kLayerTypeMdEffect = 103;
    static constexpr std::int32_t kLayerTypeMdSptrEffect = 104;
    static constexpr std::int32_t kLayerTypeMotionTileEffect = 105;

    static constexpr const char* kCurveErrorPrefix = "转换参数时发生了错误 paramJson: ";
    static constexpr const char* kRelatedNeedsPackageMessage = "关联参数必须提供效果地址 ";
    static constexpr const char* kUnsupportedTypeMessage = "不支持的数据类型";
    static constexpr const char* kUnknownDataTypeMessage = "未知的数据类型";

    // ---- Entry points ------------------------------------------------------------------------

    // Reads the package file and creates its first effect (first track, first clip) through the
    // effect factory: a transform generator (IMdSptrEffect) gives 104; else a motion-tile effect
    // (IMdMotionTileEffect or IMdMotionTileSptrEffect) 105; else, and without any effect or with
    // an empty effect name, 103. The effect's clean-up is started and not awaited.
    // Throws std::runtime_error for a file that cannot be read, std::invalid_argument for a text
    // that is not a package, and the factory's error for an effect key it does not know.
    static std::int32_t PickEffectType(const std::string& jsonPath);

    // The host curve JSON of one package parameter (a JSON parameter record); effectPath names
    // the package file, needed only to resolve the value type of a related parameter (type 12);
    // textureSizeStr "x,y" scales "_Position" vectors. Never throws: any failure is logged with
    // ZRLogger::LogError ("转换参数时发生了错误 paramJson: ...") and gives "".
    static std::string CurveTransfer(const std::string& paramJson, const std::string& effectPath,
                                     const std::string& textureSizeStr);

    // NuvrelBlendMode2ZRBlendModeEnum of the number; never throws.
    static std::int32_t BlendModeTransfer(std::int32_t blendMode) noexcept;

    // NuvrelParameterType2OrvikParameterType of the number; throws std::invalid_argument
    // "不支持的数据类型" for a type without an engine value type.
    static std::int32_t DataTypeEnumTransfer(std::int32_t nuvrelParamType);

    // ---- Conversion steps --------------------------------------------------------------------

    // The work of CurveTransfer; throws what fails.
    static std::string CurveTransferMain(const std::string& paramJson, const std::string& effectPath,
                                         const std::string& textureSizeStr);

    // The typed keyframe text (JSON array) of the parameter's converted segments; "" with fewer
    // than two keyframes.
    static std::string ProcessParameter(const NuvrelPackage_EffectParameterEntity& parameter, std::int32_t type,
                                        const orvik::Vector2& textureSize);

    // Appends to `lists` (one per value component) the keyframes of every segment whose ending
    // keyframe has curve mode 1. Throws std::invalid_argument "未知的数据类型" for a value type
    // other than Double, Int, Vector4 and Color, and for a segment whose end is not later than
    // its start.
    static void ProcessKeyframes(std::vector<std::vector<Keyframe_Transfer>>& lists,
                                 const NuvrelPackage_EffectParameterEntity& parameter, ZRValueType vt,
                                 const orvik::Vector2& textureSize);

    // One (first, second) keyframe index pair per component: two new keyframes in new lists when
    // `lists` is empty, else the last keyframe of each list and a new one appended after it.
    static std::vector<std::pair<std::size_t, std::size_t>> CreateXYZ(std::vector<std::vector<Keyframe_Transfer>>& lists,
                                                                      std::size_t componentCount);

    // The slope factors and weights of a segment's easing "x1,y1|x2,y2" ("" is "0,0|1,1"):
    // ((outSlope, outWeight), (inSlope, inWeight)).
    struct SegmentEasing {
        float outSlope = 1.0f;
        float outWeight = 0.33333f;
        float inSlope = 1.0f;
        float inWeight = 0.33333f;
    };
    static SegmentEasing StringToKeyframe(std::string_view curve);

    // The keyframe lists as typed keyframe JSON of the value type: float keyframes from the first
    // list for Float, Double and Int; joined keyframes for Vector2, Vector3, Vector4 and Color;
    // "" for Bool, Vector2Int, Vector3Int, Matrix4x4, String, Image and Video; "" for empty lists.
    // Throws std::out_of_range ("pType") for any other type.
    static std::string KeyframesToString(const std::vector<std::vector<Keyframe_Transfer>>& lists, ZRValueType vt);

    // The lists joined index by index into keyframes of a vector type (monostate for other types).
    // Throws std::out_of_range when there are fewer lists than components.
    using CombinedKeyFrames = std::variant<std::monostate, ZRCoreRender::Curve::ZRKeyFrameArray<orvik::Vector2>,
                                           ZRCoreRender::Curve::ZRKeyFrameArray<orvik::Vector3>,
                                           ZRCoreRender::Curve::ZRKeyFrameArray<orvik::Vector4>,
                                           ZRCoreRender::Curve::ZRKeyFrameArray<orvik::Color>>;
    static CombinedKeyFrames CombineCurves(const std::vector<std::vector<Keyframe_Transfer>>& lists, ZRValueType vt);

    // Package parameter type (Double 0, Int 1, Color 2, Vector4 3, UrlInput 4) to value type;
    // throws std::invalid_argument for any other number.
    static ZRValueType TypeToType(std::int32_t packageType);

    static std::int32_t NuvrelBlendMode2ZRBlendModeEnum(std::int32_t blendMode) noexcept;
    static ZRValueType NuvrelParameterType2OrvikParameterType(ET::ETParamType type);
};

}  // namespace NuvrelDataModule
