#pragma once
// ETEffect: the base class of every effect.
//
// An effect is one shader-driven image operation with a parameter schema. It is created by key
// (ETEffectFactory), loads its schema (the concrete class's static GetParameters), receives
// parameter values and a per-frame context from the layer hosting it, and renders from its
// parameters into an output texture, using child effects and temporary textures on the way.
//
// Creation: always through ETEffect::New<T>(...) (the factory's constructor functions use it).
// New constructs the object, records T's static GetParameters when T (or a base of T) declares
// one, sets the shader name (the simple class name unless one was given to the constructor) and
// the effect key (the first "\d+_\d+_\d+" of the shader name), then runs InitEffect exactly once.
// An effect constructed any other way refuses to load or render (std::logic_error).
//
// Tree: a root effect belongs to its host layer; child effects are created by their parent
// (GetOrCreateCacheEffect) and owned by its leffects; a child knows its parent weakly.
// Temporaries, keyed persistent textures, the render session and the expand-size record belong
// to the root: children walk the father chain to reach them.
//
// A concrete class declares, by convention:
//   static ET::ETEffectParamList GetParameters();        // its schema (AddParamDesc ...)
//   static std::string GetEffectDescription();           // "<key>[title][tags]"
//   std::int32_t GetVersion() override;                  // YYYYMMDD
// and overrides DoBlit when one pass of its shader (pass 0) over the output is not what it does.
//
// Failures are exceptions with the messages the engine logs; the effect catches none.
// Main thread only.
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/ZRLogger.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/core/ETParamNumber.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix4x4.h"
#include "platform/tasks/Task.h"

namespace Modrel {
class ETRenderTextureCacheManagerForNewRT;
}

namespace ET {

enum class ETRenderStatus : std::int32_t { Rendered = 0, RenderingError = 1, UnRender = 2 };

// How a host layer loads, feeds, renders and ends an effect.
class IETEffect_Bridge {
public:
    virtual ~IETEffect_Bridge() = default;
    // Loads the schema; data is not used by ETEffect.
    virtual orvik::Task<bool> LoadEffectAsync(const std::string& data) = 0;
    // Store a value for the next Render (synchronous: nothing to await).
    virtual void UpdateEffectParameterAsync(const ETEffectParamEntityPtr& value) = 0;
    virtual void UpdateEffectParameterAfterAsync(const ETEffectParamEntityPtr& value) = 0;
    // Renders once into output. ETEffect ignores input: images arrive as texture parameters.
    virtual orvik::Task<ETRenderStatus> Render(const std::shared_ptr<orvik::gpu::Texture>& input,
                                               const std::shared_ptr<orvik::gpu::RenderTexture>& output) = 0;
    virtual orvik::Task<void> Cleanup() = 0;
};

// How a host layer hands an effect the frame context.
class IETEffect_Ability_FPS {
public:
    virtual ~IETEffect_Ability_FPS() = default;
    virtual void SetFPSParameter(const ETEffect_Ability_FPS_Struct& data) = 0;
};

class ETEffect : public IETEffect_Bridge, public IETEffect_Ability_FPS, public std::enable_shared_from_this<ETEffect> {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;
    using MaterialPtr = std::shared_ptr<orvik::gpu::Material>;
    using PropertyBlockPtr = std::shared_ptr<orvik::gpu::MaterialPropertyBlock>;
    // Optional producer of a text appended to debug dump names.
    using ExtProducer = std::function<std::string()>;
    using ParameterSource = ETEffectParamList (*)();

    // ---- Creation ---------------------------------------------------------------------------

    // The shader name is the concrete class's simple name.
    ETEffect();
    // The shader name is given (an effect registered as a bare shader).
    explicit ETEffect(std::string shaderName);
    ~ETEffect() override;
    ETEffect(const ETEffect&) = delete;
    ETEffect& operator=(const ETEffect&) = delete;

    // Creates a T (see the header comment). Throws what InitEffect throws (for example the
    // shader registry's error for a missing shader).
    template <class T, class... Args>
    static std::shared_ptr<T> New(Args&&... args) {
        static_assert(std::is_base_of_v<ETEffect, T>);
        auto effect = std::make_shared<T>(std::forward<Args>(args)...);
        ParameterSource source = nullptr;
        if constexpr (requires { { T::GetParameters() } -> std::convertible_to<ETEffectParamList>; }) {
            source = +[]() -> ETEffectParamList { return T::GetParameters(); };
        }
        effect->FinishCreation(source);
        return effect;
    }

    // ---- Bridge and frame context (final) ---------------------------------------------------

    // Copies the context into FPSStruct, then into every child, recursively.
    void SetFPSParameter(const ETEffect_Ability_FPS_Struct& data) final;
    // Loads the schema: fails with "效果 key=<key> 没有找到 GetParameters 方法" for a class
    // without GetParameters; then yields AsyncDoLoad.
    orvik::Task<bool> LoadEffectAsync(const std::string& data) final;
    // Takes kind and value into the loaded parameter of the same key (unknown keys ignored);
    // before loading fails with "效果 key=<key> _parameters 没有初始化，需要调用 LoadEffectAsync 方法".
    void UpdateEffectParameterAsync(const ETEffectParamEntityPtr& value) final;
    // Inserts a copy of value, or updates kind and value of an existing after-blit parameter.
    void UpdateEffectParameterAfterAsync(const ETEffectParamEntityPtr& value) final;
    // Applies the parameters, runs AsyncDoBlit (RFI, CurrentFrame, output, 0) inside the
    // temporary check, applies the after-blit parameters. An Int parameter holding a Double (or
    // the reverse) fails with the CheckParam message; on any failure of the tree every temporary
    // it holds goes back to the pool and its inputs are unbound before the failure propagates.
    orvik::Task<ETRenderStatus> Render(const TexturePtr& input, const RenderTexturePtr& output) final;
    // DoRelease, then a completed task.
    orvik::Task<void> Cleanup() final;

    // ---- Setup operations (composite effects call them on their children) --------------------

    virtual void KeyFrameSetupDouble(const ETEffectParamEntity& pkgParam);
    virtual void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value);
    virtual void KeyFrameSetupInteger(const ETEffectParamEntity& pkgParam);
    virtual void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value);
    virtual void SetupFloatArrayValue(const std::string& key, std::int32_t shaderID, const std::vector<float>& value);
    virtual void SetupMatrixValue(const std::string& key, std::int32_t shaderID, const orvik::Matrix4x4& value);
    virtual void SetupMatrixArrayValue(const std::string& key, std::int32_t shaderID,
                                       const std::vector<orvik::Matrix4x4>& value);
    virtual void SetupVectorArrayValue(const std::string& key, std::int32_t shaderID,
                                       const std::vector<orvik::Vector4>& value);
    virtual void KeyFrameSetupColor(const ETEffectParamEntity& pkgParam);
    virtual void KeyFrameSetupVector4(const ETEffectParamEntity& pkgParam);
    virtual void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value);
    virtual void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value);
    // Binds the texture (none binds nothing) and records the property for the reset after the
    // render; the debug capture dumps it when capture is on.
    virtual void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                    const std::string& name);
    virtual void SetupStringValue(const std::string& key, const std::string& value);
    virtual void SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID);
    virtual void SetupUrlDataValue(const std::string& key, const std::string& value);

    // ---- Loading and drawing ----------------------------------------------------------------

    virtual orvik::Task<bool> AsyncDoLoad();
    // Draws the material's pass passIndex (every pass when negative) into output without a
    // source texture, then the blit debug hook. A passIndex at or past the shader's pass count
    // throws std::out_of_range naming the key, the pass and the count; nothing is drawn.
    virtual ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  std::int32_t passIndex, const ExtProducer& ext = {});
    virtual orvik::Task<ETRenderStatus> AsyncDoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t passIndex, const ExtProducer& ext = {});
    virtual MaterialPtr GetMaterial();
    const PropertyBlockPtr& GetPropertyBlock() const { return _Mpb; }

    // The parent's record when there is a parent, else the weakly held one (none when gone).
    virtual std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const;
    virtual void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value);

    virtual bool NeedRetain() { return false; }
    // Throws unless overridden.
    virtual std::int32_t GetVersion();

    // Releases the effect and its tree: DoClear, children's DoRelease, material given back,
    // keyed persistent textures freed.
    virtual void DoRelease();
    virtual void DoClear();

    // ---- Schema helpers (for GetParameters) -------------------------------------------------

    // Appends one entity: the value parsed from pValue by kind (Double, Int, Color, Vector4;
    // String and UrlData keep the text; other kinds none). A pType outside 0..13 throws
    // std::out_of_range naming "pType".
    static void AddParamDesc(ETEffectParamList& _parameters, const std::string& pKey, std::int32_t pType,
                             const std::string& pValue = "", const std::string& pDesc = "",
                             std::shared_ptr<ETEffectParamStyle> pStyle = nullptr);
    static void AddParamDesc(ETEffectParamList& _parameters, const std::string& pKey, ETParamType pType,
                             const std::string& pValue = "", const std::string& pDesc = "",
                             std::shared_ptr<ETEffectParamStyle> pStyle = nullptr) {
        AddParamDesc(_parameters, pKey, static_cast<std::int32_t>(pType), pValue, pDesc, std::move(pStyle));
    }
    static std::shared_ptr<ETEffectParamStyle> CreateSliderStyle(double min, double max);
    static std::shared_ptr<ETEffectParamStyle> CreateListStyle(const std::vector<std::pair<std::string, std::string>>& items);
    static std::shared_ptr<ETEffectParamStyle> CreateListStyle(const std::vector<ETEffectParamStyle::ListItem>& items);
    static std::shared_ptr<ETEffectParamStyle> CreatePostionStyle(std::int32_t indexX, std::int32_t indexY);
    // The 19 blend modes of the blend dispatcher effect, as a List style.
    static std::shared_ptr<ETEffectParamStyle> CreateModeListStyle();

    // ---- Shader property reads (from the material) ------------------------------------------

    float GetMatFloat(std::int32_t sId) const;
    std::int32_t GetMatInteger(std::int32_t sId) const;
    std::vector<float> GetMatFloatArray(std::int32_t sId) const;
    orvik::Matrix4x4 GetMatMatrix(std::int32_t sId) const;
    std::vector<orvik::Matrix4x4> GetMatMatrixArray(std::int32_t sId) const;
    orvik::Vector4 GetMatVector(std::int32_t sId) const;
    std::vector<orvik::Vector4> GetMatVectorArray(std::int32_t sId) const;
    orvik::Color GetMatColor(std::int32_t sId) const;
    TexturePtr GetMatTexture(std::int32_t sId) const;

    // ---- Textures ---------------------------------------------------------------------------

    // Copies a into b without material.
    static void Blit(const TexturePtr& a, const RenderTexturePtr& b);
    // Always throws "不支持 CommandBuffer".
    ETRenderStatus MdBlitByDrawMesh(const orvik::Vector2Int& _renderSize, const RenderTexturePtr& output,
                                    std::int32_t passIndex);

    // ---- Child effects ----------------------------------------------------------------------

    // The child stored under key, or none.
    std::shared_ptr<ETEffect> GetCacheEffect(const std::string& key);
    // The child under the effect key, created on first request.
    std::shared_ptr<ETEffect> GetOrCreateCacheEffect(const std::string& effectNumber);
    // The child under key, created from effectNumber on first request.
    std::shared_ptr<ETEffect> GetOrCreateCacheEffect(const std::string& key, const std::string& effectNumber);

    // ---- Tree -------------------------------------------------------------------------------

    const std::string& ShaderName() const { return _mShaderName; }
    const std::string& EffectName() const { return _mEffectName; }
    std::shared_ptr<ETEffect> WeakFatherEffect() const { return _mWeakFatherEffect.lock(); }
    void WeakFatherEffect(const std::shared_ptr<ETEffect>& father) { _mWeakFatherEffect = father; }
    // The parent's session when there is a parent, else the weakly held one.
    std::shared_ptr<ETRenderSession> RenderSession() const;
    void RenderSession(const std::shared_ptr<ETRenderSession>& session) { weakRenderSession = session; }

    // The value of each frame of parameter key, from the frame context's callback; entries of
    // another type are logged as errors and skipped, and so are real values that are not finite
    // (finite ones are held to ±kParamNumberLimit, ETParamNumber.h).
    template <class T>
    std::map<std::int64_t, T> GetAllKeyFramesByParam(const std::string& key) const;

    // ---- Inspection ---------------------------------------------------------------------------

    // The root's held temporaries (tests and diagnostics).
    std::size_t HeldTemporaryCount() const;
    // Property ids bound by SetupUrlInputValue since the last reset.
    const std::set<std::int32_t>& BoundInputIDs() const { return cacheRTIDs; }
    // The schema and the loaded parameters (empty before loading).
    const ETEffectParamList& OrgParameters() const { return _orgParameters; }
    ETEffectParamEntityPtr LoadedParameter(const std::string& key) const;
    const ETEffect_Ability_FPS_Struct& FrameContext() const { return FPSStruct; }

    // ---- Performance-testing statistics -----------------------------------------------------

    ETSizeEntity outputTextureSize;
    std::int32_t BlitCount = 0;
    std::int32_t TopTextureCount = 0;
    double TopTextureMemorySize = 0.0;

protected:
    // Takes a new material for ShaderName and a new property block. Overrides call it first.
    virtual void InitEffect();
    // Called when GetCacheEffect hands this effect out; adapters that start from their
    // defaults on every fetch reset themselves here.
    virtual void OnFetchedAsCacheEffect() {}

    // ---- Parameter access -------------------------------------------------------------------

    // The entity's value as T; throws "CheckParam 参数类型和值类型不匹配 ..." otherwise.
    template <class T>
    T CheckParam(const ETEffectParamEntity& pkgParam) const;
    // The value last given for key as T (the frame index is not used). Throws std::out_of_range
    // for a key outside the schema, "FindParam 参数类型和值类型不匹配 ..." for another type.
    template <class T>
    T FindParam(const std::string& key, std::int64_t nrfi) const;
    template <class T>
    T FindParam(const std::string& key, std::int32_t nrfi) const {
        return FindParam<T>(key, static_cast<std::int64_t>(nrfi));
    }
    template <class T>
    std::map<std::int64_t, T> FindParamAllKeyFrameValues(const std::string& key) const {
        return GetAllKeyFramesByParam<T>(key);
    }

    // ---- Shader property writes (material and property block) --------------------------------

    void SetMatFloat(std::int32_t sId, float value);
    void SetMatInteger(std::int32_t sId, std::int32_t value);
    void SetMatFloatArray(std::int32_t sId, const std::vector<float>& value);
    void SetMatMatrix(std::int32_t sId, const orvik::Matrix4x4& value);
    void SetMatMatrixArray(std::int32_t sId, const std::vector<orvik::Matrix4x4>& value);
    void SetMatVector(std::int32_t sId, const orvik::Vector4& value);
    void SetMatVectorArray(std::int32_t sId, const std::vector<orvik::Vector4>& value);
    void SetMatColor(std::int32_t sId, const orvik::Color& value);
    void SetMatTexture(std::int32_t sId, const TexturePtr& value);

    // ---- Textures of the tree ---------------------------------------------------------------

    // A pool texture tagged "Effect_Temp", held by the root until ReleaseTemporary (or the
    // temporary check at the end of the render); with clear it starts transparent black.
    // readWrite is accepted and not passed on.
    RenderTexturePtr GetTemporary(std::int32_t w, std::int32_t h, std::int32_t depth = 0,
                                  orvik::gpu::RenderTextureFormat format = orvik::gpu::RenderTextureFormat::Default,
                                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                  std::int32_t antiAliasing = 1, bool clear = false);
    void ReleaseTemporary(const RenderTexturePtr& rt);
    // The root's keyed persistent texture, created on first request and unchanged afterwards.
    RenderTexturePtr NewRenderTexture(const std::string& key, std::int32_t width, std::int32_t height,
                                      std::int32_t depth = 0,
                                      orvik::gpu::RenderTextureFormat format = orvik::gpu::RenderTextureFormat::Default,
                                      RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                      std::int32_t antiAliasing = 1);
    void FreeRenderTexture(const std::string& key);
    // Copies the texture bound to shaderID into output; then the blit debug hook.
    ETRenderStatus DoBlitByShaderID(std::int32_t shaderID, const RenderTexturePtr& output, const ExtProducer& ext = {});
    // Binds black to every recorded input property of the tree (children first) and forgets them.
    void ClearRTIDs();

    // The bytes of the file; "path：<path>, 没有文件存在" through ETDebug::Exception otherwise.
    static std::vector<std::uint8_t> ResourceData(const std::string& value);

    std::shared_ptr<ETEffect> CreateEffect(const std::string& key);

    // ---- Frame context accessors --------------------------------------------------------------

    bool ShowUIDots() const { return FPSStruct.ShowUIDots; }
    bool AfterTheMotionTile() const { return FPSStruct.AfterTheMotionTile; }
    std::int32_t FPS() const { return FPSStruct.FPS; }
    // 1 / FPS in seconds (infinity for FPS 0).
    double tpf() const { return 1.0 / static_cast<double>(FPSStruct.FPS); }
    std::int64_t CurrentFrame() const { return FPSStruct.CurrentFrame; }
    std::int64_t RFI() const { return FPSStruct.RFI; }
    std::int64_t TotalFrame() const { return FPSStruct.TotalFrame; }
    std::int64_t ClipStartIndex() const { return FPSStruct.ClipStartIndex; }
    std::int64_t ClipEndIndex() const { return FPSStruct.ClipEndIndex; }
    ETSizeEntity PreviewSize() const { return ETSizeEntity(FPSStruct.PreviewSize); }
    // True on vector and text layers.
    bool IsVectorLayer() const {
        return FPSStruct.LayerType == ETClipType::VectorLayer || FPSStruct.LayerType == ETClipType::TextLayer;
    }
    ETClipType LayerType() const { return FPSStruct.LayerType; }
    const Modrel::MdPlanClipTransformEntity& GetSPTR(std::int64_t /*nrfi*/) const { return FPSStruct.SPTR; }
    TexturePtr GetLayerInputTexture() const {
        return FPSStruct.GetLayerInputTexture ? FPSStruct.GetLayerInputTexture() : nullptr;
    }

    // ---- Debug ------------------------------------------------------------------------------

    std::string GetFrameTag(const ExtProducer& beforeOrAfter, const ExtProducer& pkgParamType,
                            const ExtProducer& ext) const;
    void DebugSaveToTempForDoBlit(const TexturePtr& tex, const ExtProducer& ext);
    void BlitCountPlusPlus();
    void DebugSaveToTemp(const ExtProducer& func, const TexturePtr& tex, bool isPng, bool isCopyToRenderTexture);

private:
    class ParamMap;  // insertion-ordered map paramKey -> entity

    void FinishCreation(ParameterSource source);
    void RequireCreated(const char* what) const;
    // The root of the tree (this effect when it has no father).
    ETEffect& Root();
    const ETEffect& Root() const;
    void SetupKeyFrames(const ParamMap* parameters, const std::string& beforeOrAfter);
    void ApplyParameter(const ETEffectParamEntity& entity);
    orvik::Task<ETRenderStatus> AsyncCheckTemporary(orvik::Task<ETRenderStatus> block);
    [[noreturn]] void ThrowCheckParam(const ETEffectParamEntity& pkgParam) const;
    [[noreturn]] void ThrowFindParam(const ETEffectParamEntity& pkgParam) const;
    static void LogKeyFrameTypeMismatch(const char* typeName, const std::string& value);

    ParameterSource schemaSource_ = nullptr;
    bool created_ = false;

    // Fields in their documented order.
    std::map<std::string, std::shared_ptr<ETEffect>> leffects;
    ETEffect_Ability_FPS_Struct FPSStruct;
    ETEffectParamList _orgParameters;
    std::unique_ptr<ParamMap> _parameters;
    std::unique_ptr<ParamMap> _parameterAfters;
    std::weak_ptr<orvik::gpu::RenderTexture> _outputPtr;
    std::vector<ETEffectParamEntityPtr> _mAutoCreateList;
    std::vector<RenderTexturePtr> cacheRTs;
    std::unique_ptr<Modrel::ETRenderTextureCacheManagerForNewRT> cacheNewRT;
    std::set<std::int32_t> cacheRTIDs;
    MaterialPtr _mMaterial;
    PropertyBlockPtr _Mpb;
    std::string _mShaderName;
    std::string _mEffectName;
    std::weak_ptr<Modrel::MdExpandSizeEntity> _mWeakExpandSize;
    std::weak_ptr<ETRenderSession> weakRenderSession;
    std::weak_ptr<ETEffect> _mWeakFatherEffect;
};

// ---- Template definitions ---------------------------------------------------------------------

namespace detail {
template <class T>
const char* KeyFrameTypeName() {
    if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<T, orvik::Color>) return "Color";
    else if constexpr (std::is_same_v<T, orvik::Vector4>) return "Vector4";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else return typeid(T).name();
}
}  // namespace detail

template <class T>
T ETEffect::CheckParam(const ETEffectParamEntity& pkgParam) const {
    if (const T* v = std::get_if<T>(&pkgParam.paramValue)) {
        if constexpr (std::is_same_v<T, ETTexturePtr>) {
            if (*v) return *v;
        } else {
            return *v;
        }
    }
    ThrowCheckParam(pkgParam);
}

template <class T>
T ETEffect::FindParam(const std::string& key, std::int64_t /*nrfi*/) const {
    const ETEffectParamEntityPtr entity = LoadedParameter(key);
    if (!entity) throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
    if (const T* v = std::get_if<T>(&entity->paramValue)) return *v;
    ThrowFindParam(*entity);
}

template <class T>
std::map<std::int64_t, T> ETEffect::GetAllKeyFramesByParam(const std::string& key) const {
    std::map<std::int64_t, T> result;
    if (!FPSStruct.GetAllKeyFramesByParam) return result;
    const auto frames = FPSStruct.GetAllKeyFramesByParam(*this, key);
    // A real value goes through the parameter number conversion: held to the limit, or left out
    // (and logged) when it is not finite.
    const auto keep = [&](std::int64_t index, T value) {
        if constexpr (std::is_floating_point_v<T>) {
            const std::optional<double> held = BoundedParamNumber(static_cast<double>(value));
            if (!held) {
                ZRLogger::LogError(NonFiniteKeyFrameMessage(_mEffectName, key, static_cast<double>(value), index));
                return;
            }
            value = static_cast<T>(*held);
        }
        result.emplace(index, value);
    };
    for (const auto& [index, wrapped] : frames) {
        using Wrapper = ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<T>;
        if (const auto* v = dynamic_cast<const Wrapper*>(wrapped.get())) {
            keep(index, v->value);
            continue;
        }
        // The host boxes its real-valued parameters in single precision, while effects read
        // them as doubles: a float widens to a double without loss, so it is taken as one.
        if constexpr (std::is_same_v<T, double>) {
            using FloatWrapper = ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<float>;
            if (const auto* f = dynamic_cast<const FloatWrapper*>(wrapped.get())) {
                keep(index, static_cast<double>(f->value));
                continue;
            }
        }
        const char* actual = "null";
        if (wrapped) {
            const auto& object = *wrapped;
            actual = typeid(object).name();
        }
        LogKeyFrameTypeMismatch(detail::KeyFrameTypeName<T>(), actual);
    }
    return result;
}

}  // namespace ET
