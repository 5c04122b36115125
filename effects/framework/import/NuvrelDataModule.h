#pragma once
// The records of an effect-package file, as the effect-authoring tool saves it: a header
// ("pkgInfo"), tracks of timed clips, each clip a list of effects with their parameters,
// keyframes and related-parameter blocks.
//
// Reading maps JSON fields by name: a field that is absent (or null) keeps its default; a field
// of the wrong JSON kind fails with std::invalid_argument naming its path ("pkgTracks[0].pkgClips").
// Writing gives every field under the same name; the tracks, clips, effects and parameters are
// exactly the keys of the effect-package layer JSON, so a written package can be handed to the
// effect-package layers as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/core/ETEffectParamEntity.h"

namespace NuvrelDataModule {

struct NuvrelPackageInfoPlatformItemEntity {
    std::string v;
    std::string shaderAssetsUrl;
};

struct NuvrelPackageInfoPlatformEntity {
    std::string v;
    NuvrelPackageInfoPlatformItemEntity iphone;
};

// The header ("pkgInfo").
struct NuvrelPackageInfoEntity {
    std::string packageKey;
    std::int32_t frameRatio = 0;
    ET::ETSizeEntity outputFrameSize;
    NuvrelPackageInfoPlatformEntity platform;
};

struct NuvrelPackage_EffectParameterKeyframeValueEntity {
    double pkgTime = 0.0;
    std::string pkgCurveValue;
};

struct NuvrelPackage_EffectParameterKeyframeEntity {
    double pkgTime = 0.0;       // seconds
    std::string pkgValue;       // "v" or "x,y,z,w" / "r,g,b,a" ("en-US" numbers)
    std::string pkgCurve;       // easing of the segment starting here: "x1,y1|x2,y2"; "" is linear
    std::int32_t pkgCurveMode = 0;  // the segment ending here is converted only with mode 1
    std::vector<NuvrelPackage_EffectParameterKeyframeValueEntity> pkgCurveValues;
};

struct MdPackageEffectParamRelatedParametersEntity {
    std::string guid;
    std::int32_t relatedParametersType = 0;
    std::string paramKey;
    std::int32_t paramType = 0;
    double maxValue_Double = 0.0;
    double minValue_Double = 0.0;
    std::int32_t maxValue_Int = 0;
    std::int32_t minValue_Int = 0;
    ET::ETVector4Entity maxValue_Vector4;
    ET::ETVector4Entity minValue_Vector4;

    ET::ETParamType ParamType() const noexcept { return static_cast<ET::ETParamType>(paramType); }
};

struct NuvrelPackage_EffectRelatedParameterEntity {
    double min_Double = 0.0;
    double max_Double = 0.0;
    std::int32_t min_Int = 0;
    std::int32_t max_Int = 0;
    ET::ETVector4Entity min_Vector4;
    ET::ETVector4Entity max_Vector4;
    std::int32_t paramType = 0;
    std::vector<MdPackageEffectParamRelatedParametersEntity> paramRelatedParameters;

    ET::ETParamType ParamType() const noexcept { return static_cast<ET::ETParamType>(paramType); }
};

struct NuvrelPackage_EffectParameterEntity {
    std::string pkgEffectGuid;   // the owning effect
    std::string pkgParamKey;     // e.g. "_Position"
    std::int32_t pkgParamType = 0;
    std::string pkgParamValue;
    bool pkgParamKeyframeEnable = false;
    std::int32_t pkgParamScaleType = 0;
    std::vector<NuvrelPackage_EffectParameterKeyframeEntity> pkgParamKeyframes;
    NuvrelPackage_EffectRelatedParameterEntity pkgRelatedParameter;

    ET::ETParamType ParamType() const noexcept { return static_cast<ET::ETParamType>(pkgParamType); }
};

struct NuvrelPackage_EffectEntity {
    std::string pkgEffectGuid;
    std::string pkgEffectName;  // the effect key ("4_6_0")
    std::vector<NuvrelPackage_EffectParameterEntity> pkgParameters;
    std::vector<NuvrelPackage_EffectParameterEntity> pkgAfterParameteres;  // the tool's spelling
};

struct NuvrelPackage_EffectClipEntity {
    std::string pkgClipGuid;
    double pkgStart = 0.0;
    double pkgEnd = 0.0;
    std::vector<NuvrelPackage_EffectEntity> pkgEffects;
};

struct NuvrelPackage_TrackEntity {
    std::string pkgTrackGuid;
    std::vector<NuvrelPackage_EffectClipEntity> pkgClips;
};

// The file root.
struct NuvrelPackageEntity {
    std::vector<NuvrelPackage_TrackEntity> pkgTracks;
    double pkgTime = 0.0;
    NuvrelPackageInfoEntity pkgInfo;
};

// The package's blend modes (named with the authoring tool's titles); the numbers are the ids of
// the category-2 blend effects.
enum class NuvrelBlendMode : std::int32_t {
    Normal正常 = 0,
    Lerp = 4,
    Darken变暗 = 10,
    Multiply正片叠底 = 11,
    ColorBurn颜色加深 = 13,
    LinearBurn经典颜色加深 = 14,
    Add相加 = 20,
    Lighten变亮 = 21,
    Screen滤色 = 22,
    ColorDodge颜色减淡 = 24,
    LinearDodge线性减淡 = 25,
    Overlay叠加 = 30,
    SoftLight柔光 = 31,
    HardLight强光 = 32,
    LinearLight线性光 = 33,
    VividLight亮光 = 34,
    PinLight点光 = 35,
    HardMix实色混合 = 36,
    Difference差值 = 40,
    Exclusion排除 = 42,
    Subtract减去 = 43,
    Mask遮罩 = 60,
    Mask反转遮罩 = 61,
    Mask亮度遮罩 = 62,
    Mask反转亮度遮罩 = 63,
};

// One keyframe of one value component while a curve is built.
struct Keyframe_Transfer {
    std::int32_t orderIndex = 0;  // position in its component's list
    float time = 0.0f;
    float inTangent = 0.0f;
    float inWeight = 0.0f;
    float outTangent = 0.0f;
    float outWeight = 0.0f;
    float value = 0.0f;
};

// ---- JSON mapping ---------------------------------------------------------------------------------

// Throw std::invalid_argument naming the field path when a field has the wrong JSON kind.
NuvrelPackageEntity PackageFromJson(const nlohmann::json& j);
NuvrelPackage_EffectParameterEntity ParameterFromJson(const nlohmann::json& j);

// Parse the text first; a text that is not JSON fails with std::invalid_argument naming `what`
// and the parser's message.
NuvrelPackageEntity PackageFromJsonText(std::string_view text, std::string_view what = "package");
NuvrelPackage_EffectParameterEntity ParameterFromJsonText(std::string_view text, std::string_view what = "parameter");

nlohmann::json ToJson(const NuvrelPackageEntity& package);
nlohmann::json ToJson(const NuvrelPackage_EffectParameterEntity& parameter);
nlohmann::json ToJson(const NuvrelPackage_EffectParameterKeyframeEntity& keyframe);

}  // namespace NuvrelDataModule
