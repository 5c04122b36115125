/*
 * Turns the effects of a package into a change of the layer's position, rotation and scale instead
 * of pixels. A frame enters through AddTransformDeltaAsChildEffect, either called directly or from
 * IncrementalUpdateCurrentLayerTransformIfNeeded; it has CalRealValueByTime push the frame context
 * and parameter values into the cached effects, then read back and combine their transforms. A
 * parameter or frame-count change goes through OnParameterResourceChanged, which builds a second
 * effect table across several waits and swaps it in once complete. The two paths share
 * _cacheEffects, _provider and the counter _guidSPTR, whose text is passed to the effects on each
 * evaluation.
 */
#include "effects/framework/layers/ZRSptrEffectRenderLayer.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/ZRLogger.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerFactory.h"

namespace zr_sptr_layer_detail {

using orvik::Vector3;
using orvik::Vector4;

// Cleans up effects one after another; a failure of one does not keep the others from being
// cleaned, and the first failure is rethrown at the end.
orvik::Task<void> CleanupAll(std::vector<std::shared_ptr<ET::ETEffect>> effects) {
    // Keeps the first failure until the loop is done; rethrowing inside the loop would leave the
    // later effects without cleanup.
    std::exception_ptr first;
    for (auto& effect : effects) {
        if (!effect) continue;
        try {
            co_await effect->Cleanup();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// Whether two tables hold the same instances under the same keys, in the same order.
bool SameInstances(const ZRModrelRenderLayerBase::EffectTable& a, const ZRModrelRenderLayerBase::EffectTable& b) {
    // Equal sizes are what allow the loop below to advance ia without testing it against a.end().
    if (a.size() != b.size()) return false;
    auto ia = a.begin();
    // The values are shared pointers, so this compares identity: a reloaded table with equal keys
    // but new instances counts as different.
    for (auto ib = b.begin(); ib != b.end(); ++ia, ++ib)
        if (ia->first != ib->first || ia->second != ib->second) return false;
    return true;
}

// The current value of a provider parameter as an effect parameter value; false when its value
// type carries nothing an effect takes.
bool FillFromParameter(const IOrvikParameter& parameter, ET::ETEffectParamEntity& entity) {
    // valueType() picks the case and the dynamic_cast confirms the class. If the two disagree, the
    // answer is false and the entity is left untouched, just as for a type without a case.
    switch (parameter.valueType()) {
        case ZRValueType::Float:
            if (const auto* p = dynamic_cast<const OrvikParameter<float>*>(&parameter)) {
                // Float parameters are widened, so effects receive Float and Double alike as a
                // double.
                entity.paramValue = static_cast<double>(p->wrappedValue.value);
                entity.paramType = ET::ETParamType::Double;
                return true;
            }
            return false;
        case ZRValueType::Double:
            if (const auto* p = dynamic_cast<const OrvikParameter<double>*>(&parameter)) {
                entity.paramValue = p->wrappedValue.value;
                entity.paramType = ET::ETParamType::Double;
                return true;
            }
            return false;
        case ZRValueType::Vector4:
            if (const auto* p = dynamic_cast<const OrvikParameter<Vector4>*>(&parameter)) {
                entity.paramValue = p->wrappedValue.value;
                entity.paramType = ET::ETParamType::Vector4;
                return true;
            }
            return false;
        case ZRValueType::Vector3:
            if (const auto* p = dynamic_cast<const OrvikParameter<Vector3>*>(&parameter)) {
                const Vector3& v = p->wrappedValue.value;
                // Effects get three-component values as a Vector4 with w = 0: (1, 2, 3) becomes
                // (1, 2, 3, 0).
                entity.paramValue = Vector4(v.x, v.y, v.z, 0.0f);
                entity.paramType = ET::ETParamType::Vector4;
                return true;
            }
            return false;
        case ZRValueType::Int:
            if (const auto* p = dynamic_cast<const OrvikParameter<std::int32_t>*>(&parameter)) {
                entity.paramValue = p->wrappedValue.value;
                entity.paramType = ET::ETParamType::Int;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace zr_sptr_layer_detail

ZRSptrEffectRenderLayer::~ZRSptrEffectRenderLayer() = default;

void ZRSptrEffectRenderLayer::RegisterLayerClass() {
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::MdSptrEffect,
                                       [] { return std::make_shared<ZRSptrEffectRenderLayer>(); });
}

// Multiplies in float and rounds to the nearest whole frame. Under the default rounding mode
// halves go to the even neighbour: at 30 fps, 0.25 s is 7.5 and gives frame 8, while 0.75 s is
// 22.5 and gives frame 22.
std::int32_t ZRSptrEffectRenderLayer::FrameIndexAt(double frameRate, float time) {
    const float product = static_cast<float>(frameRate) * time;
    const float rounded = std::nearbyint(product);
    // NaN, infinities and magnitudes from 2^31 up are refused because converting them to int32
    // would be undefined or out of range. The largest float below the limit is 2147483520, which
    // still fits.
    if (!std::isfinite(rounded) || std::abs(rounded) >= 2147483648.0f)
        throw std::invalid_argument("ZRSptrEffectRenderLayer: the render time " + ZRLogger::Format(time) + " s at " +
                                    ZRLogger::Format(frameRate) + " fps gives no frame index");
    return static_cast<std::int32_t>(rounded);
}

orvik::Task<bool> ZRSptrEffectRenderLayer::Prepare(std::string json) {
    // Clears the delta of an earlier run before the base prepares, so it does not outlast a failed
    // Prepare.
    _currentTRSDelat = TRSDelta{};
    co_return co_await ZRModrelRenderLayerBase::Prepare(std::move(json));
}

void ZRSptrEffectRenderLayer::OnTotalFrameCountHasChanged(std::int32_t frameCount) {
    ZRModrelRenderLayerBase::OnTotalFrameCountHasChanged(frameCount);
    // Reloads with the provider of the last completed parameter change. The task is not awaited,
    // so the old table can still be in use when this returns.
    OnParameterResourceChanged(_provider).Forget();
}

// Makes an unloaded instance of the class that effect has. It throws std::logic_error when the
// guid is not in the package, its key has no constructor, or the constructor yields null or
// another class; the caller's reload then fails with its old table still in place.
ZRModrelRenderLayerBase::EffectPtr ZRSptrEffectRenderLayer::NewInstanceOfSameClass(const std::string& guid,
                                                                                    const ET::ETEffect& effect) const {
    // The package names the key each effect was created from; the registry's constructor
    // function of that key is the class's parameterless constructor (ETEffect::New<T>), called
    // directly: no render session is bound, the instance is not registered anywhere.
    const std::string* key = nullptr;
    // The search does not stop at a match, so if several records carry the guid the last one
    // decides the key.
    for (const auto& track : _orgData.pkgTracks)
        for (const auto& clip : track.clips)
            for (const auto& record : clip.effects)
                if (record.guid == guid) key = &record.name;
    if (!key)
        throw std::logic_error("ZRSptrEffectRenderLayer: the effect \"" + guid +
                               "\" of the effect table is not part of the package");
    const auto& registry = ET::ETEffectFactory::GetAllEffect();
    const auto it = registry.find(*key);
    if (it == registry.end() || !it->second)
        throw std::logic_error("ZRSptrEffectRenderLayer: no constructor is registered for the effect key \"" + *key +
                               "\" of the effect \"" + guid + "\"");
    EffectPtr fresh = it->second();
    const ET::ETEffect* made = fresh.get();
    // The null test must come first, since typeid on a dereferenced null pointer throws
    // std::bad_typeid. typeid compares the dynamic classes, so a derived class does not pass for
    // its base.
    if (!made || typeid(*made) != typeid(effect))
        throw std::logic_error("ZRSptrEffectRenderLayer: the constructor of the effect key \"" + *key +
                               "\" no longer makes the class of the effect \"" + guid + "\" (" + effect.ShaderName() +
                               ")");
    return fresh;
}

// Replaces the effect instances with newly loaded ones, then records frame rate and provider and
// lets the base handle the change. Without current-frame parameters it leaves everything as it
// was, including _provider.
orvik::Task<void> ZRSptrEffectRenderLayer::OnParameterResourceChanged(
    std::shared_ptr<ZROrvikParameterProvider> parameterProvider) {
    if (!currentFrameParameters()) co_return;
    // Held in the coroutine frame, not in the layer, so it can still be asked after a wait whether
    // the layer exists. Members may be touched after a co_await only once this has been checked.
    const std::weak_ptr<int> alive = alive_;
    // Raised before the first wait, so evaluations that run while the new table loads already pass
    // a new token to Reload.
    ++_guidSPTR;

    if (_cacheEffects) {
        // Snapshot of the old table: it stays in use (and intact) until the fresh one stands.
        const EffectTable old = *_cacheEffects;
        EffectTable fresh;
        try {
            for (const auto& [guid, effect] : old) {
                // Null entries are not carried over, so the fresh table can be shorter than the
                // old one.
                if (!effect) continue;
                EffectPtr instance = NewInstanceOfSameClass(guid, *effect);
                // Added before loading, so that an instance whose load throws is in the table the
                // handler below cleans up.
                fresh.Add(guid, instance);
                co_await instance->LoadEffectAsync("");
                // Leaves before _effectPackageParameters is read, as that member is gone together
                // with the layer.
                if (alive.expired()) break;
                // The package's authored values, as Prepare gave them to the first instance: a
                // fresh instance would otherwise fall back to its schema defaults for every value
                // the provider does not carry.
                if (const auto* prepared = _effectPackageParameters.Find(guid))
                    for (const auto& entity : *prepared)
                        if (entity) instance->UpdateEffectParameterAsync(entity);
            }
        } catch (...) {
            std::vector<EffectPtr> made;
            for (auto& [guid, effect] : fresh) made.push_back(effect);
            // C++ does not allow co_await in an exception handler, so the cleanup is started
            // without waiting and the load's own exception is rethrown.
            zr_sptr_layer_detail::CleanupAll(std::move(made)).Forget();
            throw;
        }
        std::vector<EffectPtr> retired;
        // Guards against overlapping reloads. If A and B both start from table T and B finishes
        // first, A finds B's instances instead of T's and retires its own, leaving B's table in
        // place. The alive test comes first so that _cacheEffects is not read on a destroyed
        // layer.
        if (!alive.expired() && _cacheEffects && zr_sptr_layer_detail::SameInstances(*_cacheEffects, old)) {
            _cacheEffects = std::move(fresh);
            // The snapshot still owns the replaced instances after the swap. Null entries may be
            // pushed too; CleanupAll skips them.
            for (const auto& [guid, effect] : old) retired.push_back(effect);
        } else {
            // The layer went or its table was replaced meanwhile: the fresh instances are surplus.
            for (auto& [guid, effect] : fresh) retired.push_back(effect);
        }
        // Cleanup comes after the swap, so a frame evaluated during this wait finds the new table
        // rather than instances being cleaned. A cleanup failure is rethrown here and ends the
        // method before the provider is recorded.
        co_await zr_sptr_layer_detail::CleanupAll(std::move(retired));
        if (alive.expired()) co_return;
    }

    const auto& parameters = currentFrameParameters();
    // Read again because the waits above may have outlasted the earlier parameters; 30 fps stands
    // in when there are none.
    _currentFPS = parameters ? parameters->renderFrameRate() : 30.0;
    // Stored by copy first, since the next line moves the argument away.
    _provider = parameterProvider;
    co_await ZRModrelRenderLayerBase::OnParameterResourceChanged(std::move(parameterProvider));
}

// Builds one frame context from the current parameters and hands it to those effects that
// implement IETEffect_Ability_FPS; others, and null entries, are passed over by the dynamic_cast.
void ZRSptrEffectRenderLayer::FillEffectAbilityInfo() {
    if (!_cacheEffects) return;
    const ZRLayerParameters& params = RequireCurrentParameters("ZRSptrEffectRenderLayer::FillEffectAbilityInfo");
    const double t = params.renderTime(), d = params.renderDuration(), f = params.renderFrameRate();
    const orvik::Vector2 size = params.renderSize();
    const orvik::Vector2Int previewSize(static_cast<int>(size.x), static_cast<int>(size.y));

    ET::ETEffect_Ability_FPS_Struct context;
    context.ShowUIDots = false;
    context.AfterTheMotionTile = false;
    // The rate is truncated here, while the frame numbers below use the full rate: 29.97 fps gives
    // FPS 29, yet 10 s gives frame 300 (299.7 rounded).
    context.FPS = static_cast<std::int32_t>(f);
    context.CurrentFrame = context.RFI = static_cast<std::int64_t>(std::nearbyint(static_cast<float>(t * f)));
    context.TotalFrame = context.ClipEndIndex = static_cast<std::int64_t>(std::nearbyint(static_cast<float>(d * f)));
    context.ClipStartIndex = 0;
    context.PreviewSize = previewSize;
    context.IsVectorLayer = false;
    context.LayerType = ET::ETClipType::ResourceLayer;
    // The effects start from a neutral transform (no offset, no rotation, scale 1), so what they
    // return is a pure delta and not mixed with the layer's own placement.
    context.SPTR = Modrel::MdPlanClipTransformEntity();
    context.SPTR.renderSize = ET::ETSizeEntity(previewSize);
    context.SPTR.currentPosition.pkgValue_Vector4 = ET::ETVector4Entity(0.0, 0.0, 0.0, 0.0);
    context.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0.0, 0.0, 0.0, 0.0);
    context.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(1.0, 1.0, 1.0, 0.0);
    context.packageCache = _childCacheManager;

    for (const auto& [guid, effect] : *_cacheEffects)
        if (auto* fps = dynamic_cast<ET::IETEffect_Ability_FPS*>(effect.get())) fps->SetFPSParameter(context);
}

void ZRSptrEffectRenderLayer::UpdateCurrentProperty(float /*currentTime*/, float /*duration*/,
                                                    const std::shared_ptr<ZROrvikParameterProvider>& parameterProvider) {
    if (!parameterProvider || !_cacheEffects) return;
    for (const auto& [name, parameter] : *parameterProvider) {
        if (!parameter) continue;
        const std::size_t colon = name.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t end = name.find(':', colon + 1);
        const std::string paramKey = name.substr(0, colon);
        const std::string effectKey =
            name.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
        const EffectPtr* effect = _cacheEffects->Find(effectKey);
        if (!effect || !*effect) continue;
        // A new entity for each parameter, so that no two updates share one object.
        auto entity = std::make_shared<ET::ETEffectParamEntity>();
        entity->paramKey = paramKey;
        zr_sptr_layer_detail::FillFromParameter(*parameter, *entity);
        (*effect)->UpdateEffectParameterAsync(entity);
    }
}

// Evaluates the effects at a time and folds their results into one delta. Context and parameter
// values go in first, because Reload and GetSptr work on what the effects hold by then.
ZRSptrEffectRenderLayer::TRSDelta ZRSptrEffectRenderLayer::CalRealValueByTime(float time) {
    FillEffectAbilityInfo();
    UpdateCurrentProperty(time, 0.0f, _provider);
    const ZRLayerParameters& params = RequireCurrentParameters("ZRSptrEffectRenderLayer::CalRealValueByTime");
    const std::int32_t nrfi = FrameIndexAt(params.renderFrameRate(), time);

    TRSDelta delta;
    if (!_cacheEffects) return delta;
    const std::string token = std::to_string(_guidSPTR);
    for (const auto& [guid, effect] : *_cacheEffects) {
        auto* generator = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
        // One entry that is null or of another kind stops the whole evaluation; no partial delta
        // is returned.
        if (!generator)
            throw std::logic_error("ZRSptrEffectRenderLayer: the effect \"" + guid + "\" (" +
                                   (effect ? effect->ShaderName() : std::string("null")) +
                                   ") is not a layer-transform effect (IMdSptrEffect)");
        // Reload must precede the GetSptr calls for the same frame. The token differs after each
        // parameter change, even when the frame index is the same.
        generator->Reload(nrfi, token);
        // Positions and rotations add up while scales multiply: two effects with x offsets 0.1 and
        // 0.2 and scales 2 and 0.5 give 0.3 and a factor of 1. A value an effect does not supply
        // leaves the delta unchanged.
        if (const auto p = generator->GetSptr("_Position", nrfi)) {
            const auto& v = p->pkgValue_Vector4;
            delta.position = delta.position + orvik::Vector3(static_cast<float>(v.x), static_cast<float>(v.y),
                                                             static_cast<float>(v.z));
        }
        if (const auto s = generator->GetSptr("_Scale", nrfi)) {
            const auto& v = s->pkgValue_Vector4;
            delta.scale = orvik::Vector3(delta.scale.x * static_cast<float>(v.x), delta.scale.y * static_cast<float>(v.y),
                                         delta.scale.z * static_cast<float>(v.z));
        }
        if (const auto r = generator->GetSptr("_Rotation", nrfi)) {
            const auto& v = r->pkgValue_Vector4;
            delta.rotation = delta.rotation + orvik::Vector3(static_cast<float>(v.x), static_cast<float>(v.y),
                                                             static_cast<float>(v.z));
        }
    }
    return delta;
}

void ZRSptrEffectRenderLayer::AddTransformDeltaAsChildEffect(orvik::Vector3& position, orvik::Vector3& eulerAngles,
                                                             orvik::Vector3& scale) {
    // May start a reload; it runs until its first real wait, and the table current after that
    // is the one evaluated below.
    UpdateFrameCountByDuration();
    const ZRLayerParameters& params = RequireCurrentParameters("ZRSptrEffectRenderLayer::AddTransformDeltaAsChildEffect");
    TRSDelta d = CalRealValueByTime(static_cast<float>(params.renderTime()));
    const orvik::Vector2& project = params.projectSize();
    // x and y offsets are fractions of the project size and z is taken as it is. For a 1080 x 1920
    // project, (0.5, 0.25) becomes (540, 480).
    d.position.x *= project.x;
    d.position.y *= project.y;
    // Stored after the scaling but before the sign changes below, so its y and rotation z have the
    // opposite sign to what is applied.
    _currentTRSDelat = d;

    position.x += d.position.x;
    // y offset and z rotation are subtracted, unlike the other components: the 480 above lowers
    // position.y by 480.
    position.y -= d.position.y;
    position.z += d.position.z;
    eulerAngles.x += d.rotation.x;
    eulerAngles.y += d.rotation.y;
    eulerAngles.z -= d.rotation.z;
    scale.x *= d.scale.x;
    scale.y *= d.scale.y;
    scale.z *= d.scale.z;
}

void ZRSptrEffectRenderLayer::IncrementalUpdateCurrentLayerTransformIfNeeded() {
    const ZRLayerParameters& params =
        RequireCurrentParameters("ZRSptrEffectRenderLayer::IncrementalUpdateCurrentLayerTransformIfNeeded");
    MdTransform& transform = currentLayerTransform();
    const orvik::Vector2 project = params.projectSize();
    // Scale restarts from the project size on each run, because the delta is multiplied into it.
    // Otherwise a constant factor of 2 on a width of 1080 would give 2160, then 4320, and so on.
    transform.setLocalScale(orvik::Vector3(project.x, project.y, 1.0f));
    orvik::Vector3 position = transform.localPosition();
    orvik::Vector3 angles = transform.localEulerAngles();
    orvik::Vector3 scale = transform.localScale();
    AddTransformDeltaAsChildEffect(position, angles, scale);
    transform.SetLocalSpaceValue(position, angles, scale, transform.localSize(), transform.localPivot(), false);
    // The base runs last so that it sees the transform with the delta already written.
    ZRModrelRenderLayerBase::IncrementalUpdateCurrentLayerTransformIfNeeded();
}

orvik::Task<void> ZRSptrEffectRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture> /*src*/,
                                                  std::shared_ptr<orvik::gpu::RenderTexture> /*target*/) {
    // The layer has no image of its own, so a direct render request is logged as an error and the
    // target stays untouched.
    ZRLogger::LogError(kUnboundErrorText);
    co_return;
}

orvik::Task<std::pair<orvik::Vector2, bool>> ZRSptrEffectRenderLayer::RenderAsChildEffect(
    std::shared_ptr<orvik::gpu::Texture> /*src*/, std::shared_ptr<orvik::gpu::RenderTexture> /*target*/,
    orvik::Vector2 currentScale, orvik::Vector2 /*asChildRenderSize*/) {
    // Neither texture is touched and the incoming scale is passed back unchanged with false; this
    // layer's contribution is made through AddTransformDeltaAsChildEffect. The task is already
    // complete, so awaiting it needs no wait.
    return orvik::Task<std::pair<orvik::Vector2, bool>>::FromResult({currentScale, false});
}
