/*
 * Drives an effect and its tree of child effects from parameter updates to a finished blit.
 * Updates are only stored; Render applies the stored "before" parameters to the material, draws,
 * unbinds the inputs and then applies the "after" parameters. Temporaries and persistent textures
 * taken anywhere in the tree are recorded on the root effect, which is how leftovers of a child
 * are found and returned. The required order is FinishCreation, LoadEffectAsync, updates and
 * Render, with DoRelease at the end.
 */
#include "effects/framework/core/ETEffect.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "common/NumberText.h"
#include "common/TextureExtension.h"
#include "common/effects/COMString.h"
#include "effects/framework/cache/ETRenderTextureCacheManager.h"
#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETMaterialFactory.h"
#include "effects/framework/shaders/ETString.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "render/ZRTempRenderTexture.h"

namespace ET {

// Parameters by key in insertion order: lookups by key, application in order. Each entry keeps
// the kind it had when it was inserted (for the schema: the kind the effect declared), since an
// update replaces the entity's own kind.
class ETEffect::ParamMap {
public:
    // False when the key is already present.
    bool Insert(ETEffectParamEntityPtr entity) {
        // The index stores the position the entity is about to take, so it must be filled before
        // the push: the third key gets position 2. A duplicate key leaves all three containers
        // untouched. The kind is read before the entity is moved away.
        if (!index_.emplace(entity->paramKey, entries_.size()).second) return false;
        declared_.push_back(entity->paramType);
        entries_.push_back(std::move(entity));
        return true;
    }
    // Hands out the stored entity itself and not a copy, so what Take writes into it is seen by
    // the next application.
    ETEffectParamEntityPtr Find(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second];
    }
    const std::vector<ETEffectParamEntityPtr>& entries() const { return entries_; }
    const std::vector<ETParamType>& declared() const { return declared_; }
    bool empty() const { return entries_.empty(); }

    // Takes kind and value into the entity, the value's numbers held to the parameter limit. A
    // value with a number that is not finite leaves the entity as it was and is kept as the
    // key's refusal, which the next application reports; any accepted value lifts it.
    void Take(const std::string& effectKey, ETEffectParamEntity& entity, const ETEffectParamEntity& given) {
        // Bounding works on a copy, so a refused value never reaches the entity. With 0.5 stored,
        // an infinite value leaves 0.5 and records a refusal; a following 0.7 erases the refusal
        // and is stored.
        ETParamValue value = given.paramValue;
        if (!BoundParamValue(value)) {
            // The message is built from the given value, since the local copy has been through the
            // bounding.
            refused_[entity.paramKey] = NonFiniteParamMessage(effectKey, entity.paramKey, given.paramValue);
            return;
        }
        refused_.erase(entity.paramKey);
        entity.paramType = given.paramType;
        entity.paramValue = std::move(value);
    }
    // The refusal kept for key, or none.
    const std::string* Refusal(const std::string& key) const {
        // Spares a hash lookup per parameter in the usual case of no refusals. The returned
        // pointer refers into the map and ends with the entry, that is, with the next accepted
        // value for the key.
        if (refused_.empty()) return nullptr;
        const auto it = refused_.find(key);
        return it == refused_.end() ? nullptr : &it->second;
    }

private:
    // entries_ and declared_ run in parallel: the same position belongs to the same parameter.
    // Nothing is ever removed from them, so the positions held in index_ stay valid.
    std::vector<ETEffectParamEntityPtr> entries_;
    std::vector<ETParamType> declared_;
    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_map<std::string, std::string> refused_;
};

namespace {

bool IsNumberKind(ETParamType t) { return t == ETParamType::Double || t == ETParamType::Int; }

// An Int parameter given a Double value (or the reverse) reaches neither the effect's integer
// nor its float setup under the kind it handles: it is refused instead of applied.
bool NumberKindMismatch(ETParamType declared, ETParamType given) {
    // Declared Double and given Int is a mismatch, as is the reverse. Declared Double and given
    // Color is not caught here, because only pairs of number kinds are compared.
    return IsNumberKind(declared) && IsNumberKind(given) && declared != given;
}

bool IsImageKind(ETParamType t) {
    // CacheSave is left out: it copies the output into a cache and binds no texture for the effect
    // to draw from.
    return t == ETParamType::UrlInput || t == ETParamType::RetainInput || t == ETParamType::CacheInput ||
           t == ETParamType::MainInput || t == ETParamType::LayerInput || t == ETParamType::AutoCreateInput;
}

// An image parameter given a number, colour or vector would bind no texture where the effect
// draws from one: it is refused instead of applied.
bool ImageGivenAValue(ETParamType declared, ETParamType given) {
    // Text kinds pass this test, so only numbers, colours and vectors are turned away from an
    // image parameter.
    return IsImageKind(declared) && (IsNumberKind(given) || given == ETParamType::Color || given == ETParamType::Vector4);
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------------

ETEffect::ETEffect() : cacheNewRT(std::make_unique<Modrel::ETRenderTextureCacheManagerForNewRT>()) {}

// Only stores the name. The class name and the material have to wait for FinishCreation, because
// typeid(*this) inside this constructor would name ETEffect and not the derived class.
ETEffect::ETEffect(std::string shaderName)
    : cacheNewRT(std::make_unique<Modrel::ETRenderTextureCacheManagerForNewRT>()),
      _mShaderName(std::move(shaderName)) {}

ETEffect::~ETEffect() {
    // Whatever the tree still holds goes back where it came from; children go with leffects.
    for (const auto& rt : cacheRTs) ZRTempRenderTexture::ZRReleaseTemporary(std::static_pointer_cast<orvik::gpu::Texture>(rt));
    // DoRelease resets the pointer, so a released effect does not remove its material twice.
    // Persistent textures need no step here: the destructor of cacheNewRT clears what it still
    // holds.
    if (_mMaterial) ETMaterialFactory::RemoveMaterial(_mMaterial);
}

// The names are settled before InitEffect, which needs _mShaderName to fetch the material.
// created_ is set before that call too, so an object whose InitEffect threw cannot go through
// creation again.
void ETEffect::FinishCreation(ParameterSource source) {
    if (created_) throw std::logic_error("ETEffect: " + _mShaderName + " was created twice");
    schemaSource_ = source;
    if (_mShaderName.empty()) _mShaderName = ETString::SimpleClassName(typeid(*this));
    _mEffectName = ETString::MatchEffectName(_mShaderName);
    created_ = true;
    InitEffect();
}

void ETEffect::RequireCreated(const char* what) const {
    if (!created_) {
        throw std::logic_error(std::string("ETEffect::") + what + ": " + ETString::SimpleClassName(typeid(*this)) +
                               " was not created through ETEffect::New");
    }
}

void ETEffect::InitEffect() {
    _mMaterial = ETMaterialFactory::GetMaterial(_mShaderName);
    // The property block receives the same writes as the material, through the SetMat functions
    // below.
    _Mpb = std::make_shared<orvik::gpu::MaterialPropertyBlock>();
}

// Climbs the weak parent links until one is empty or expired, so an effect whose parent is gone
// acts as its own root. The reference does not keep the root alive; the caller must know that
// something else owns it.
ETEffect& ETEffect::Root() {
    ETEffect* e = this;
    while (auto father = e->_mWeakFatherEffect.lock()) e = father.get();
    return *e;
}

const ETEffect& ETEffect::Root() const { return const_cast<ETEffect*>(this)->Root(); }

// ---- Bridge ----------------------------------------------------------------------------------

void ETEffect::SetFPSParameter(const ETEffect_Ability_FPS_Struct& data) {
    FPSStruct = data;
    // Reaches the children cached in leffects. A child made by CreateEffect gets a copy at
    // creation, but if the caller does not cache it here, it must be given later frame data
    // separately.
    for (const auto& [key, child] : leffects)
        if (child) child->SetFPSParameter(data);
}

orvik::Task<bool> ETEffect::LoadEffectAsync(const std::string& /*data*/) {
    RequireCreated("LoadEffectAsync");
    if (!schemaSource_) throw std::runtime_error("效果 key=" + _mEffectName + " 没有找到 GetParameters 方法");
    // The schema is checked in locals and moved into the members only after every entry has
    // passed. A null or duplicate entry therefore throws with the previously loaded parameters
    // still in place.
    ETEffectParamList schema = schemaSource_();
    auto parameters = std::make_unique<ParamMap>();
    for (const auto& entity : schema) {
        if (!entity) throw std::invalid_argument("效果 key=" + _mEffectName + " GetParameters returned a null parameter");
        if (!parameters->Insert(entity))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + entity->paramKey);
    }
    // The list and the map share the same entities, so an update made through _parameters is also
    // visible in _orgParameters.
    _orgParameters = std::move(schema);
    _parameters = std::move(parameters);
    // The "after" map starts empty on every load and has no schema; its keys appear as updates
    // arrive.
    _parameterAfters = std::make_unique<ParamMap>();
    co_return co_await AsyncDoLoad();
}

void ETEffect::UpdateEffectParameterAsync(const ETEffectParamEntityPtr& value) {
    if (!_parameters)
        throw std::runtime_error("效果 key=" + _mEffectName + " _parameters 没有初始化，需要调用 LoadEffectAsync 方法");
    if (!value) return;
    // Nothing is drawn or written to the material yet; the value waits for the next Render. A key
    // the schema does not contain is ignored.
    if (const auto entity = _parameters->Find(value->paramKey)) _parameters->Take(_mEffectName, *entity, *value);
}

void ETEffect::UpdateEffectParameterAfterAsync(const ETEffectParamEntityPtr& value) {
    if (!_parameterAfters)
        throw std::runtime_error("效果 key=" + _mEffectName + " _parameters 没有初始化，需要调用 LoadEffectAsync 方法");
    if (!value) return;
    auto entity = _parameterAfters->Find(value->paramKey);
    if (!entity) {
        // The first update for a key fixes its declared kind, because Insert records the kind of
        // this clone. The value is emptied first, so that a first value refused by Take does not
        // remain in the entity.
        entity = value->Clone();
        entity->paramValue = std::monostate{};
        _parameterAfters->Insert(entity);
    }
    _parameterAfters->Take(_mEffectName, *entity, *value);
}

orvik::Task<ETRenderStatus> ETEffect::Render(const TexturePtr& /*input*/, const RenderTexturePtr& output) {
    RequireCreated("Render");
    // Must be set before parameters are applied, since CacheSave reads it. It is a weak reference,
    // so the effect does not prolong the life of the output.
    _outputPtr = output;
    ETRenderStatus status = ETRenderStatus::Rendered;
    std::exception_ptr failure;
    try {
        // Inside the try because a refused parameter throws here, and textures bound by earlier
        // parameters then have to be unbound as well.
        SetupKeyFrames(_parameters.get(), "Before");
        // The argument is evaluated first, so with the base AsyncDoBlit the draw has already
        // happened when AsyncCheckTemporary starts. A throw from it is still caught by this try.
        status = co_await AsyncCheckTemporary(AsyncDoBlit(FPSStruct.RFI, FPSStruct.CurrentFrame, output, 0, {}));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A parameter refused or a blit that fails anywhere in the tree: every temporary the
        // tree took goes back and its inputs are unbound before the failure goes on to the host.
        const auto held = cacheRTs;
        // Iterates over the copy because ReleaseTemporary erases from the root's cacheRTs, which
        // is this very list when the effect is the root.
        for (const auto& rt : held) ReleaseTemporary(rt);
        ClearRTIDs();
        std::rethrow_exception(failure);
    }
    // Applied once the draw is complete, so a CacheSave given as an "after" parameter stores the
    // finished output. A failed draw never gets here.
    SetupKeyFrames(_parameterAfters.get(), "After");
    co_return status;
}

orvik::Task<void> ETEffect::Cleanup() {
    DoRelease();
    return orvik::Task<void>::CompletedTask();
}

// ---- Parameter application --------------------------------------------------------------------

void ETEffect::SetupKeyFrames(const ParamMap* parameters, const std::string& /*beforeOrAfter*/) {
    if (!parameters || parameters->empty()) return;
    // The list is filled by ApplyParameter during the loop below, so entries of an earlier pass
    // must go first.
    _mAutoCreateList.clear();
    // A copy: an override may update parameters while they are applied.
    const std::vector<ETEffectParamEntityPtr> entries = parameters->entries();
    const std::vector<ETParamType> declared = parameters->declared();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The checks run per entry in insertion order, and the first failure ends the pass.
        // Parameters before it have already been applied, later ones have not.
        if (const std::string* refusal = parameters->Refusal(entries[i]->paramKey)) throw std::invalid_argument(*refusal);
        if (NumberKindMismatch(declared[i], entries[i]->paramType)) ThrowCheckParam(*entries[i]);
        if (ImageGivenAValue(declared[i], entries[i]->paramType))
            throw std::invalid_argument("效果 key=" + _mEffectName + " paramKey=" + entries[i]->paramKey +
                                        ": an image parameter was given paramType=" + ToString(entries[i]->paramType) +
                                        " paramValue=" + ParamValueToString(entries[i]->paramValue));
        ApplyParameter(*entries[i]);
    }
    // Auto-created inputs come last, when every other parameter of this pass has been applied,
    // wherever they stand in the schema. The copy keeps the loop valid if an override changes the
    // list.
    const auto autoCreate = _mAutoCreateList;
    for (const auto& entity : autoCreate) SetupAutoCreateInputValue(entity->paramKey, entity->shaderPropertyID);
}

void ETEffect::ApplyParameter(const ETEffectParamEntity& entity) {
    // Dispatches on the kind the entity has now, which an update may have changed, and not on the
    // declared one. Each case returns, so the throw at the end is reached only by a value that has
    // no case.
    switch (entity.paramType) {
        case ETParamType::Double: KeyFrameSetupDouble(entity); return;
        case ETParamType::Int: KeyFrameSetupInteger(entity); return;
        case ETParamType::Color: KeyFrameSetupColor(entity); return;
        case ETParamType::Vector4: KeyFrameSetupVector4(entity); return;
        case ETParamType::UrlInput:
        case ETParamType::RetainInput:
        case ETParamType::MainInput:
        case ETParamType::LayerInput:
            SetupUrlInputValue(entity.paramKey, entity.shaderPropertyID, CheckParam<ETTexturePtr>(entity), "");
            return;
        case ETParamType::CacheInput: {
            const std::string cacheKey = CheckParam<std::string>(entity);
            RenderTexturePtr texture;
            // A missing package cache or an unknown key leaves the texture null.
            // SetupUrlInputValue then binds nothing but still records the slot for clearing.
            if (FPSStruct.packageCache) texture = FPSStruct.packageCache->Get(cacheKey);
            // Passes the cache key where the other inputs pass the parameter key; the slot is
            // still that of the parameter, through shaderPropertyID.
            SetupUrlInputValue(cacheKey, entity.shaderPropertyID, texture, "");
            return;
        }
        case ETParamType::CacheSave: {
            const std::string cacheKey = CheckParam<std::string>(entity);
            // The output is held only weakly, so it may have expired since Render stored it; the
            // lock keeps it alive for the copy.
            const RenderTexturePtr output = _outputPtr.lock();
            if (!output) throw std::runtime_error("效果 key=" + _mEffectName + " CacheSave " + cacheKey + ": there is no output to save");
            if (!FPSStruct.packageCache)
                throw std::runtime_error("效果 key=" + _mEffectName + " CacheSave " + cacheKey +
                                         ": the frame context has no package texture cache");
            // The output's size matters only when the key is new. A texture already cached under
            // this key is reused at its own size.
            const RenderTexturePtr cacheRT =
                FPSStruct.packageCache->GetOrCreate(cacheKey, output->width(), output->height(), 0,
                                                    orvik::gpu::RenderTextureFormat::ARGB32,
                                                    RenderTextureReadWrite::Default, 1, false);
            if (!cacheRT) throw std::runtime_error("效果 key=" + _mEffectName + " CacheSave " + cacheKey + ": the cache gave no texture");
            orvik::gpu::Graphics::Blit(output, cacheRT);
            DebugSaveToTemp(
                [&] {
                    return "/ETBlit" + GetFrameTag([] { return std::string("After"); }, [] { return std::string("CacheSave"); },
                                                   [&] { return "[" + cacheKey + "][" + cacheRT->name() + "].png"; });
                },
                cacheRT, true, false);
            return;
        }
        case ETParamType::String: SetupStringValue(entity.paramKey, CheckParam<std::string>(entity)); return;
        case ETParamType::AutoCreateInput:
            // Queues a copy, so the later setup does not depend on the entity staying unchanged.
            _mAutoCreateList.push_back(std::make_shared<ETEffectParamEntity>(entity));
            return;
        case ETParamType::RelatedParameters: return;
        case ETParamType::UrlData: {
            // Unlike the String case, a value that is not text is not an error here and is passed
            // on as empty text.
            const std::string* text = std::get_if<std::string>(&entity.paramValue);
            SetupUrlDataValue(entity.paramKey, text ? *text : std::string());
            return;
        }
    }
    throw std::runtime_error("没有实现这种参数 pkgParamType=" + ToString(entity.paramType) + " paramKey=" + entity.paramKey);
}

void ETEffect::ThrowCheckParam(const ETEffectParamEntity& p) const {
    throw std::invalid_argument("CheckParam 参数类型和值类型不匹配 EffectName=" + _mEffectName + " paramKey=" + p.paramKey +
                                " paramType=" + ToString(p.paramType) + " paramValue=" + ParamValueToString(p.paramValue));
}

void ETEffect::ThrowFindParam(const ETEffectParamEntity& p) const {
    throw std::invalid_argument("FindParam 参数类型和值类型不匹配 paramName=" + _mEffectName + " paramKey=" + p.paramKey +
                                " paramType=" + ToString(p.paramType) + " paramValue=" + ParamValueToString(p.paramValue));
}

void ETEffect::LogKeyFrameTypeMismatch(const char* typeName, const std::string& value) {
    ZRLogger::LogError(std::string("key对应的T为 ") + typeName + " 但返回的v.Value=" + value);
}

ETEffectParamEntityPtr ETEffect::LoadedParameter(const std::string& key) const {
    // Null both before loading and for a key outside the schema; the base setups then work without
    // a style.
    return _parameters ? _parameters->Find(key) : nullptr;
}

// ---- Setup operations ---------------------------------------------------------------------------

// Loop counts are held to their cap twice: here for the effects that keep a value their
// own way, and in the base setup for the values a parent gives its child.
void ETEffect::KeyFrameSetupDouble(const ETEffectParamEntity& p) {
    SetupDoubleValue(p.paramKey, p.shaderPropertyID, HeldLoopCount(p.paramKey, p.paramStyle.get(), CheckParam<double>(p)));
}
void ETEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // A direct caller brings no entity, so the style that HeldLoopCount takes is looked up in the
    // loaded schema.
    const ETEffectParamEntityPtr schema = LoadedParameter(key);
    SetMatFloat(shaderID, static_cast<float>(HeldLoopCount(key, schema ? schema->paramStyle.get() : nullptr, value)));
}
void ETEffect::KeyFrameSetupInteger(const ETEffectParamEntity& p) {
    SetupIntegerValue(p.paramKey, p.shaderPropertyID,
                      HeldLoopCount(p.paramKey, p.paramStyle.get(), CheckParam<std::int32_t>(p)));
}
void ETEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    const ETEffectParamEntityPtr schema = LoadedParameter(key);
    SetMatInteger(shaderID, HeldLoopCount(key, schema ? schema->paramStyle.get() : nullptr, value));
}
void ETEffect::SetupFloatArrayValue(const std::string&, std::int32_t shaderID, const std::vector<float>& value) {
    SetMatFloatArray(shaderID, value);
}
void ETEffect::SetupMatrixValue(const std::string&, std::int32_t shaderID, const orvik::Matrix4x4& value) {
    SetMatMatrix(shaderID, value);
}
void ETEffect::SetupMatrixArrayValue(const std::string&, std::int32_t shaderID, const std::vector<orvik::Matrix4x4>& value) {
    SetMatMatrixArray(shaderID, value);
}
void ETEffect::SetupVectorArrayValue(const std::string&, std::int32_t shaderID, const std::vector<orvik::Vector4>& value) {
    SetMatVectorArray(shaderID, value);
}
void ETEffect::KeyFrameSetupColor(const ETEffectParamEntity& p) {
    SetupColorValue(p.paramKey, p.shaderPropertyID, CheckParam<orvik::Color>(p));
}
void ETEffect::KeyFrameSetupVector4(const ETEffectParamEntity& p) {
    SetupVector4Value(p.paramKey, p.shaderPropertyID, CheckParam<orvik::Vector4>(p));
}
void ETEffect::SetupVector4Value(const std::string&, std::int32_t shaderID, const orvik::Vector4& value) {
    SetMatVector(shaderID, value);
}
void ETEffect::SetupColorValue(const std::string&, std::int32_t shaderID, const orvik::Color& value) {
    SetMatColor(shaderID, value);
}

void ETEffect::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                  const std::string& name) {
    if (value) {
        DebugSaveToTemp(
            [&] {
                return "/ETBlit" + GetFrameTag([] { return std::string("Before"); }, [] { return std::string("UrlInput"); },
                                               [&] { return "[" + key + "][" + value->name() + "]" + name + ".png"; });
            },
            value, true, false);
        // A null texture leaves the slot with what it held before; it is not overwritten here.
        SetMatTexture(shaderID, value);
    }
    // Recorded even when nothing was bound, so ClearRTIDs sets the slot to black after the draw
    // and no input of this frame stays referenced.
    cacheRTIDs.insert(shaderID);
}

// The base has nowhere to put text, auto-created inputs or data addresses, so these three setups
// ignore them and leave the material as it is.
void ETEffect::SetupStringValue(const std::string&, const std::string&) {}
void ETEffect::SetupAutoCreateInputValue(const std::string&, std::int32_t) {}
void ETEffect::SetupUrlDataValue(const std::string&, const std::string&) {}

// ---- Drawing -----------------------------------------------------------------------------------

orvik::Task<bool> ETEffect::AsyncDoLoad() { return orvik::Task<bool>::FromResult(true); }

ETRenderStatus ETEffect::DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t passIndex,
                                const ExtProducer& ext) {
    const MaterialPtr material = GetMaterial();
    if (!material) throw std::runtime_error("效果 key=" + _mEffectName + " DoBlit: the effect has no material (released?)");
    if (!output) throw std::invalid_argument("效果 key=" + _mEffectName + " DoBlit: the output is null");
    // Only the upper end is refused. With two passes, 0 and 1 are drawn and 2 throws, while any
    // negative index passes the test and is handed on as -1.
    if (passIndex >= material->passCount())
        throw std::out_of_range("效果 key=" + _mEffectName + " DoBlit: pass " + std::to_string(passIndex) +
                                " does not exist (" + material->name() + " has " +
                                std::to_string(material->passCount()) + " passes)");
    // A draw without a source: the quad's _MainTex is whatever the material holds there.
    static const int mainTexId = orvik::gpu::Shader::PropertyToID("_MainTex");
    TexturePtr source = material->GetTexture(mainTexId);
    // An empty slot is replaced by black, so the blit always has a source.
    if (!source) source = orvik::gpu::Texture2D::blackTexture();
    orvik::gpu::Graphics::Blit(source, output, *material, passIndex < 0 ? -1 : passIndex);
    DebugSaveToTempForDoBlit(output, ext);
    return ETRenderStatus::Rendered;
}

orvik::Task<ETRenderStatus> ETEffect::AsyncDoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t passIndex, const ExtProducer& ext) {
    // DoBlit runs before the task is made. Its exceptions therefore leave this call directly and
    // are not stored in the task.
    return orvik::Task<ETRenderStatus>::FromResult(DoBlit(rfi, nrfi, output, passIndex, ext));
}

ETEffect::MaterialPtr ETEffect::GetMaterial() { return _mMaterial; }

ETRenderStatus ETEffect::DoBlitByShaderID(std::int32_t shaderID, const RenderTexturePtr& output, const ExtProducer& ext) {
    // Copies the texture in that slot without using the effect's material or a pass.
    Blit(GetMatTexture(shaderID), output);
    DebugSaveToTempForDoBlit(output, ext);
    return ETRenderStatus::Rendered;
}

void ETEffect::Blit(const TexturePtr& a, const RenderTexturePtr& b) {
    if (!b) throw std::invalid_argument("ETEffect::Blit: the destination is null");
    orvik::gpu::Graphics::Blit(a, b);
}

ETRenderStatus ETEffect::MdBlitByDrawMesh(const orvik::Vector2Int&, const RenderTexturePtr&, std::int32_t) {
    throw std::runtime_error("不支持 CommandBuffer");
}

std::shared_ptr<Modrel::MdExpandSizeEntity> ETEffect::ExpandSize() const {
    // The parent is asked first, so the root's value holds for the whole tree. A value set on a
    // child is read only while the child has no living parent. RenderSession follows the same
    // rule.
    if (auto father = _mWeakFatherEffect.lock()) return father->ExpandSize();
    return _mWeakExpandSize.lock();
}

void ETEffect::ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) { _mWeakExpandSize = value; }

std::shared_ptr<ETRenderSession> ETEffect::RenderSession() const {
    if (auto father = _mWeakFatherEffect.lock()) return father->RenderSession();
    return weakRenderSession.lock();
}

std::int32_t ETEffect::GetVersion() { throw std::runtime_error(""); }

// ---- Temporaries -------------------------------------------------------------------------------

orvik::Task<ETRenderStatus> ETEffect::AsyncCheckTemporary(orvik::Task<ETRenderStatus> block) {
    // The check has to wait for the block, since the draw may still be using its temporaries until
    // then.
    const ETRenderStatus status = co_await block;
    // GetTemporary records on the root, so this finds leftovers of the whole tree when the root
    // renders. They are reported and returned, and the frame still counts as rendered.
    if (!cacheRTs.empty()) {
        ZRLogger::LogWarning(" ❌❌❌❌❌❌❌❌❌ " + _mEffectName + " 这个效果整体没有释放干净， 可能是它的子效果，可能是它本身。还剩 " +
                             std::to_string(cacheRTs.size()) + " 个纹理没有释放。");
        const auto held = cacheRTs;
        for (const auto& rt : held) ReleaseTemporary(rt);
    }
    ClearRTIDs();
    co_return status;
}

void ETEffect::ClearRTIDs() {
    // Children come before the early return, because they may have bound slots even when this
    // effect has none.
    for (const auto& [key, child] : leffects)
        if (child) child->ClearRTIDs();
    if (cacheRTIDs.empty()) return;
    const TexturePtr black = orvik::gpu::Texture2D::blackTexture();
    // Black takes the place of each recorded texture, so the material and the property block drop
    // their references to it. The set is then emptied, and a second call writes nothing.
    for (const std::int32_t id : cacheRTIDs) SetMatTexture(id, black);
    cacheRTIDs.clear();
}

ETEffect::RenderTexturePtr ETEffect::GetTemporary(std::int32_t w, std::int32_t h, std::int32_t depth,
                                                  orvik::gpu::RenderTextureFormat format, RenderTextureReadWrite,
                                                  std::int32_t antiAliasing, bool clear) {
    ETEffect& root = Root();
    const auto pooled = ZRTempRenderTexture::ZRGetTemporary(w, h, "Effect_Temp", depth, antiAliasing, format);
    RenderTexturePtr rt = pooled ? pooled->texture() : nullptr;
    if (!rt) throw std::runtime_error("效果 key=" + _mEffectName + " GetTemporary: the pool gave no texture");
    // Listed before the measuring and the clearing, so that a throw in either still leaves the
    // texture where Render finds and returns it.
    root.cacheRTs.push_back(rt);
    if (ETDebug::CanPerformanceTesting()) {
        // Keeps the peak and not the current count: with 2, then 3, then 1 textures held, it stays
        // at 3. The memory figure works the same way.
        root.TopTextureCount = std::max<std::int32_t>(root.TopTextureCount, static_cast<std::int32_t>(root.cacheRTs.size()));
        root.TopTextureMemorySize = std::max<double>(root.TopTextureMemorySize, COMTextureHelper::GetRenderTexturesSize(root.cacheRTs));
    }
    if (clear) TextureExtension::Clear(rt);
    return rt;
}

void ETEffect::ReleaseTemporary(const RenderTexturePtr& rt) {
    if (!rt) return;
    ETEffect& root = Root();
    // rt must not refer to an element of this list, because erase would shift another texture into
    // its place before the release below. Loops over held textures therefore run on a copy.
    const auto it = std::find(root.cacheRTs.begin(), root.cacheRTs.end(), rt);
    if (it != root.cacheRTs.end()) root.cacheRTs.erase(it);
    ZRTempRenderTexture::ZRReleaseTemporary(std::static_pointer_cast<orvik::gpu::Texture>(rt));
}

std::size_t ETEffect::HeldTemporaryCount() const { return Root().cacheRTs.size(); }

ETEffect::RenderTexturePtr ETEffect::NewRenderTexture(const std::string& key, std::int32_t width, std::int32_t height,
                                                      std::int32_t depth, orvik::gpu::RenderTextureFormat format,
                                                      RenderTextureReadWrite readWrite, std::int32_t antiAliasing) {
    // Keys are shared by the whole tree, since the store is the root's: two children asking for
    // the same key get the same texture, at the size of the first request. It stays until
    // FreeRenderTexture or until the root is released.
    return Root().cacheNewRT->GetOrCreate(key, width, height, depth, format, readWrite, antiAliasing, false);
}

void ETEffect::FreeRenderTexture(const std::string& key) { Root().cacheNewRT->Remove(key); }

std::vector<std::uint8_t> ETEffect::ResourceData(const std::string& value) {
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing. A directory, a missing file and an empty file all end with no bytes and are
    // reported below.
    if (std::filesystem::is_regular_file(value, ec)) {
        std::ifstream in(value, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.empty()) ETDebug::Exception([&] { return "path：" + value + ", 没有文件存在"; });
    return bytes;
}

// ---- Child effects -----------------------------------------------------------------------------

std::shared_ptr<ETEffect> ETEffect::CreateEffect(const std::string& key) {
    std::shared_ptr<ETEffect> child = ETEffectFactory::GetEffect(key);
    // Set before loading, so that the child's load already finds the right root. The link is weak
    // because the parent owns its cached children; a strong one would form a cycle. This effect
    // must itself be owned by a shared_ptr, or the link is empty and the child becomes its own
    // root.
    child->_mWeakFatherEffect = weak_from_this();
    child->FPSStruct = FPSStruct;
    // Started and not awaited: with the base AsyncDoLoad the child is loaded on return. A
    // failure of a deferred load is reported as an unobserved task failure.
    child->LoadEffectAsync("").Forget();
    // Not stored in leffects. The caller owns the child and has to release it, unless it came
    // through GetOrCreateCacheEffect.
    return child;
}

std::shared_ptr<ETEffect> ETEffect::GetCacheEffect(const std::string& key) {
    const auto it = leffects.find(key);
    if (it == leffects.end()) return nullptr;
    // Called on hits only; the call that creates the child does not trigger it.
    it->second->OnFetchedAsCacheEffect();
    return it->second;
}

std::shared_ptr<ETEffect> ETEffect::GetOrCreateCacheEffect(const std::string& effectNumber) {
    return GetOrCreateCacheEffect(effectNumber, effectNumber);
}

std::shared_ptr<ETEffect> ETEffect::GetOrCreateCacheEffect(const std::string& key, const std::string& effectNumber) {
    // The key names the instance and effectNumber the kind: keys "a" and "b" with the number
    // "1_2_3" give two separate children. For a key already present effectNumber is ignored.
    if (auto cached = GetCacheEffect(key)) return cached;
    auto child = CreateEffect(effectNumber);
    // Stored only after creation succeeded, so a throwing CreateEffect leaves no entry behind.
    leffects.emplace(key, child);
    return child;
}

// ---- Release -----------------------------------------------------------------------------------

void ETEffect::DoRelease() {
    // Clears the whole tree while its materials and children still exist. Each child's DoRelease
    // then clears its own subtree again, so work done in DoClear must bear being repeated: a
    // direct child of the released effect is cleared twice.
    DoClear();
    for (const auto& [key, child] : leffects)
        if (child) child->DoRelease();
    leffects.clear();
    if (_mMaterial) {
        ETMaterialFactory::RemoveMaterial(_mMaterial);
        // The reset makes a second DoRelease and the destructor skip the removal. Drawing or
        // setting a property afterwards throws for want of a material.
        _mMaterial.reset();
    }
    if (cacheNewRT) cacheNewRT->Clear();
}

void ETEffect::DoClear() {
    for (const auto& [key, child] : leffects)
        if (child) child->DoClear();
}

// ---- Shader properties ---------------------------------------------------------------------------

namespace et_effect_core_detail {
// Turns use after release into an error naming the effect instead of a null dereference.
orvik::gpu::Material& MaterialOf(const ETEffect::MaterialPtr& m, const std::string& effectName) {
    if (!m) throw std::runtime_error("效果 key=" + effectName + ": the effect has no material (released?)");
    return *m;
}
}  // namespace et_effect_core_detail

// Expands to two statements, so it belongs in a braced body and never directly under an if. The
// arguments appear in both calls and must have no side effects. The material check comes first, so
// without a material the property block is not changed either.
#define ET_EFFECT_WRITE(call)                              \
    et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).call;             \
    if (_Mpb) _Mpb->call

void ETEffect::SetMatFloat(std::int32_t sId, float v) { ET_EFFECT_WRITE(SetFloat(sId, v)); }
void ETEffect::SetMatInteger(std::int32_t sId, std::int32_t v) { ET_EFFECT_WRITE(SetInt(sId, v)); }
void ETEffect::SetMatFloatArray(std::int32_t sId, const std::vector<float>& v) { ET_EFFECT_WRITE(SetFloatArray(sId, v)); }
void ETEffect::SetMatMatrix(std::int32_t sId, const orvik::Matrix4x4& v) { ET_EFFECT_WRITE(SetMatrix(sId, v)); }
void ETEffect::SetMatMatrixArray(std::int32_t sId, const std::vector<orvik::Matrix4x4>& v) {
    ET_EFFECT_WRITE(SetMatrixArray(sId, v));
}
void ETEffect::SetMatVector(std::int32_t sId, const orvik::Vector4& v) { ET_EFFECT_WRITE(SetVector(sId, v)); }
void ETEffect::SetMatVectorArray(std::int32_t sId, const std::vector<orvik::Vector4>& v) {
    ET_EFFECT_WRITE(SetVectorArray(sId, v));
}
void ETEffect::SetMatColor(std::int32_t sId, const orvik::Color& v) { ET_EFFECT_WRITE(SetColor(sId, v)); }
void ETEffect::SetMatTexture(std::int32_t sId, const TexturePtr& v) { ET_EFFECT_WRITE(SetTexture(sId, v)); }

#undef ET_EFFECT_WRITE

// The getters read the material and never the property block, so they too throw once the material
// has been released.
float ETEffect::GetMatFloat(std::int32_t sId) const { return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetFloat(sId); }
std::int32_t ETEffect::GetMatInteger(std::int32_t sId) const { return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetInt(sId); }
std::vector<float> ETEffect::GetMatFloatArray(std::int32_t sId) const {
    return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetFloatArray(sId);
}
orvik::Matrix4x4 ETEffect::GetMatMatrix(std::int32_t sId) const { return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetMatrix(sId); }
std::vector<orvik::Matrix4x4> ETEffect::GetMatMatrixArray(std::int32_t sId) const {
    return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetMatrixArray(sId);
}
orvik::Vector4 ETEffect::GetMatVector(std::int32_t sId) const { return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetVector(sId); }
std::vector<orvik::Vector4> ETEffect::GetMatVectorArray(std::int32_t sId) const {
    return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetVectorArray(sId);
}
orvik::Color ETEffect::GetMatColor(std::int32_t sId) const { return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetColor(sId); }
ETEffect::TexturePtr ETEffect::GetMatTexture(std::int32_t sId) const {
    return et_effect_core_detail::MaterialOf(_mMaterial, _mEffectName).GetTexture(sId);
}

// ---- Debug ---------------------------------------------------------------------------------------

std::string ETEffect::GetFrameTag(const ExtProducer& beforeOrAfter, const ExtProducer& pkgParamType,
                                  const ExtProducer& ext) const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The fraction of the second is padded to three digits: 42 ms at 09:05:07 in frame 12 of
    // effect 1_2_3 gives "/[09-05-07.042]*12*<1_2_3>", followed by the produced parts.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream time;
    time << std::put_time(&local, "%H-%M-%S") << '.' << std::setw(3) << std::setfill('0') << ms;
    return "/[" + time.str() + "]*" + std::to_string(FPSStruct.CurrentFrame) + "*<" + _mEffectName + ">" +
           (beforeOrAfter ? beforeOrAfter() : std::string()) + "_" + (pkgParamType ? pkgParamType() : std::string()) +
           (ext ? ext() : std::string());
}

void ETEffect::DebugSaveToTempForDoBlit(const TexturePtr& tex, const ExtProducer& ext) {
    // The statistics are kept whether or not images are saved. The size is stored on this effect,
    // while the blit count goes to the root and covers the whole tree.
    if (ETDebug::CanPerformanceTesting()) {
        if (tex) outputTextureSize = ETSizeEntity(tex->width(), tex->height());
        BlitCountPlusPlus();
    }
    // A null texture has to stop here, because the name below is built from tex->name().
    if (!ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit) || !tex) return;
    DebugSaveToTemp(
        [&] {
            return "/ETBlit" + GetFrameTag([] { return std::string("[Effect]"); }, [] { return std::string("DoBlit"); },
                                           [&] { return "[output][" + tex->name() + "]" + (ext ? ext() : std::string()); }) +
                   ".png";
        },
        tex, true, false);
}

void ETEffect::BlitCountPlusPlus() { ++Root().BlitCount; }

void ETEffect::DebugSaveToTemp(const ExtProducer& func, const TexturePtr& tex, bool isPng, bool isCopyToRenderTexture) {
    // Tested before func is called, so the file name with its time stamp is not built when saving
    // is off.
    if (!ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit)) return;
    std::string name = func ? func() : std::string();
    // Replaces blanks and angle brackets only: "<1_2_3>" becomes "[1_2_3]", while slashes and
    // asterisks stay in the name.
    for (char& c : name) {
        if (c == ' ') c = '_';
        else if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    ETIOPlus::SaveToTemp(name, tex, isPng, isCopyToRenderTexture);
}

// ---- Schema helpers ------------------------------------------------------------------------------

void ETEffect::AddParamDesc(ETEffectParamList& _parameters, const std::string& pKey, std::int32_t pType,
                            const std::string& pValue, const std::string& pDesc,
                            std::shared_ptr<ETEffectParamStyle> pStyle) {
    // Checked before the cast, since static_cast would turn any integer into a kind without
    // complaint. 0 and 13 are accepted, -1 and 14 throw.
    if (pType < 0 || pType > 13)
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'pType') pType=" +
                                std::to_string(pType));
    auto entity = std::make_shared<ETEffectParamEntity>();
    entity->paramKey = pKey;
    entity->paramType = static_cast<ETParamType>(pType);
    entity->paramDesc = pDesc;
    entity->paramStyle = std::move(pStyle);
    entity->shaderPropertyID = orvik::gpu::Shader::PropertyToID(pKey);
    // The text is parsed into the variant type its kind needs, so a bad default is met when the
    // schema is built and not when it is applied. For the image, cache and related kinds pValue is
    // unused, and the entity keeps its default value until an update brings one.
    switch (entity->paramType) {
        case ETParamType::Double: entity->paramValue = COMString::TuDouble(pValue); break;
        case ETParamType::Int: entity->paramValue = COMString::TuInt(pValue); break;
        case ETParamType::Color: entity->paramValue = COMString::TuColor(pValue); break;
        case ETParamType::Vector4: entity->paramValue = COMString::TuVector4(pValue); break;
        case ETParamType::String:
        case ETParamType::UrlData: entity->paramValue = pValue; break;
        default: break;
    }
    _parameters.push_back(std::move(entity));
}

std::shared_ptr<ETEffectParamStyle> ETEffect::CreateSliderStyle(double min, double max) {
    auto style = std::make_shared<ETEffectParamStyle>();
    style->type = ETEffectParamStyle::Type::Slider;
    style->slider_min = min;
    style->slider_max = max;
    return style;
}

std::shared_ptr<ETEffectParamStyle> ETEffect::CreateListStyle(const std::vector<std::pair<std::string, std::string>>& items) {
    std::vector<ETEffectParamStyle::ListItem> list;
    list.reserve(items.size());
    for (const auto& [title, value] : items) list.push_back({title, value});
    // list holds ListItem, so this goes to the overload below and does not call itself.
    return CreateListStyle(list);
}

std::shared_ptr<ETEffectParamStyle> ETEffect::CreateListStyle(const std::vector<ETEffectParamStyle::ListItem>& items) {
    auto style = std::make_shared<ETEffectParamStyle>();
    style->type = ETEffectParamStyle::Type::List;
    style->list_items = items;
    return style;
}

std::shared_ptr<ETEffectParamStyle> ETEffect::CreatePostionStyle(std::int32_t indexX, std::int32_t indexY) {
    auto style = std::make_shared<ETEffectParamStyle>();
    style->type = ETEffectParamStyle::Type::Position;
    style->position_X_index = indexX;
    style->position_Y_index = indexY;
    return style;
}

std::shared_ptr<ETEffectParamStyle> ETEffect::CreateModeListStyle() {
    // The vector type is spelled out to select the overload taking pairs. The second text is the
    // mode's value and not its position: the tenth entry, 叠加, carries "30". The order is that of
    // display, with "34" standing before "33", so code must go by the value.
    return CreateListStyle(std::vector<std::pair<std::string, std::string>>{
        {"正常", "0"},      {"变暗", "10"},   {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
        {"变亮", "21"},     {"滤色", "22"},   {"颜色减淡", "24"}, {"线性减淡", "25"}, {"叠加", "30"},
        {"柔光", "31"},     {"强光", "32"},   {"亮光", "34"},     {"线性光", "33"},   {"点光", "35"},
        {"强混合", "36"},   {"差值", "40"},   {"排除", "42"},     {"相减", "43"}});
}

}  // namespace ET
