/*
 * Renders a package of effects, ordered by track, clip and effect, from a source texture into a
 * target. CalCurrentExpandSize pushes the frame's parameters, hands the effects their frame
 * context and lets them enlarge the canvas; Render then runs the chain, swapping between the
 * target and a pool texture, with a retained image carried from track to track. Both take their
 * values from UpdateParameterIfNeeded, which works on clones of the package's parameters. Effects
 * call back into the layer for key frames and the layer input, so their context is replaced before
 * the layer goes. The host must have set the expand size before Render.
 */
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "common/MathfEx.h"
#include "common/TextureExtension.h"
#include "common/VectorExtension.h"
#include "common/ZRLogger.h"
#include "common/effects/COMDebug.h"
#include "effects/framework/cache/ETRenderTextureCacheManager.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerFactory.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRAdjustRenderLayer.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "render/renderer/ZRFrameRenderUtils.h"
#include "render/video/ZRVideoSource.h"


namespace zr_modrel_effect_layer {

void PlainLog(const std::string& text) {
    COMDebug::Log(COMDebug::LogType::Log, [&text] { return text; });
}

// Copies a into b on the GPU.
void CopyTexture(const std::shared_ptr<orvik::gpu::Texture>& a, const std::shared_ptr<orvik::gpu::RenderTexture>& b) {
    orvik::gpu::Graphics::Blit(a, b);
}

std::shared_ptr<orvik::gpu::RenderTexture> TextureOf(const std::shared_ptr<ZRTempRenderTexture>& rt) {
    // Checked on each use because the render suspends while it holds pool textures; a lost one
    // ends in this error and not in a null handed to a draw.
    if (!rt || !rt->texture())
        throw std::logic_error("ZRModrelEffectRenderLayer: a pool texture of the render was destroyed while in use");
    return rt->texture();
}

orvik::Vector2Int RoundEven(const orvik::Vector2& v) {
    // Rounds to the nearest integer before the adaptation; in the default rounding mode halves go
    // to the even neighbour, so 100.5 becomes 100 and 101.5 becomes 102.
    return VectorExtension::AdapterForEven(
        orvik::Vector2Int(static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y))));
}

// A texture kept by the layer (video frames) loses its GPU memory; the object stays valid.
void ReleaseGpuMemory(const std::shared_ptr<orvik::gpu::RenderTexture>& rt) noexcept {
    if (rt) rt->Release();
}

// Gives a pool texture back and forgets it.
void GiveBack(std::shared_ptr<ZRTempRenderTexture>& rt) noexcept {
    // Null is accepted, so the cleanup at the end of a render can pass textures it never obtained.
    // The reset below makes a second call on the same pointer do nothing.
    if (rt) ZRTempRenderTexture::ZRReleaseTemporary(rt);
    rt.reset();
}

// Wraps a boxed layer-parameter value as a keyframe entry of its own type; none for a type that
// effects cannot read.
std::shared_ptr<ET::ETEffect_Ability_FPS_Struct::IAllKeyFramesStruct> WrapBoxed(const IOrvikParameterValue* boxed) {
    using ET::ETEffect_Ability_FPS_Struct;
    // Tests the box for one value type, without converting: a boxed int32 is wrapped as int32 and
    // not as float. The type travels as an argument because a lambda's template parameter is
    // awkward to name in a call. Null from here means that the next type is tried.
    auto wrap = [&]<class T>(std::type_identity<T>) -> std::shared_ptr<ETEffect_Ability_FPS_Struct::IAllKeyFramesStruct> {
        if (const auto* v = dynamic_cast<const ZROrvikParameterValue<T>*>(boxed))
            return std::make_shared<ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<T>>(v->value);
        return nullptr;
    };
    if (!boxed) return nullptr;
    if (auto w = wrap(std::type_identity<float>{})) return w;
    if (auto w = wrap(std::type_identity<double>{})) return w;
    if (auto w = wrap(std::type_identity<std::int32_t>{})) return w;
    if (auto w = wrap(std::type_identity<bool>{})) return w;
    if (auto w = wrap(std::type_identity<orvik::Vector2>{})) return w;
    if (auto w = wrap(std::type_identity<orvik::Vector3>{})) return w;
    if (auto w = wrap(std::type_identity<orvik::Vector4>{})) return w;
    if (auto w = wrap(std::type_identity<orvik::Color>{})) return w;
    if (auto w = wrap(std::type_identity<std::string>{})) return w;
    return nullptr;
}

std::shared_ptr<ET::ETEffect_Ability_FPS_Struct::IAllKeyFramesStruct> WrapValue(const ET::ETParamValue& value) {
    using ET::ETEffect_Ability_FPS_Struct;
    return std::visit(
        [](const auto& v) -> std::shared_ptr<ETEffect_Ability_FPS_Struct::IAllKeyFramesStruct> {
            using T = std::decay_t<decltype(v)>;
            // An unset value gives null, which callers take as no key frame. Everything else keeps
            // the type it is stored with, so a double stays a double.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return std::make_shared<ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<T>>(v);
            }
        },
        value);
}

// The frames of a clip: i = 0 .. n with n the whole frames within the duration, t = i / fps
// (never past the duration). The index is computed, not summed up, so the last frame is not lost
// to rounding (1 s at 25 fps has the 26 frames 0 .. 25).
template <class F>
void ForEachClipFrame(double duration, double fps, F&& f) {
    // The negated comparisons also reject NaN, and the finite checks keep infinity out of the
    // conversion to an integer below. A duration of 0 passes and yields the single frame 0.
    if (!(duration >= 0.0) || !(fps > 0.0) || !std::isfinite(duration) || !std::isfinite(fps)) return;
    // The small addend catches products that land just under a whole number: 0.29 s at 100 fps
    // computes as 28.999999999999996, which would floor to 28 without it and gives 29 with it.
    const auto last = static_cast<std::int64_t>(std::floor(duration * fps + 1e-6));
    for (std::int64_t i = 0; i <= last; ++i) f(i, std::min(static_cast<double>(i) / fps, duration));
}

// (v - min) / (max - min) over a zero range is taken as 0: the target stays at its minimum.
float Fraction(float v, float min, float range) { return range == 0.0f ? 0.0f : (v - min) / range; }
// offset * span / range in integers, multiplying first (dividing first would truncate the share of
// the range to 0 or 1); an empty range gives 0. Computed in 64 bits, clamped to 32.
std::int32_t IntScale(std::int32_t offset, std::int32_t span, std::int32_t range) {
    // The division truncates toward zero: offset 5, span 7, range 10 gives 35 / 10 = 3. The
    // product of two 32-bit values fits in 64 bits, so only the quotient needs the clamp.
    if (range == 0) return 0;
    const std::int64_t q = static_cast<std::int64_t>(offset) * span / range;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(q, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float Component(const orvik::Vector4& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : c == 2 ? v.z : v.w; }
// The writable twin of the overload above. Indices 0, 1 and 2 pick x, y and z and anything else
// picks w, so the loops that run from 1 to 3 cover the components after x.
float& Component(orvik::Vector4& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : c == 2 ? v.z : v.w; }

// The helpers of RenderByMultiWithOpitimize are functions rather than lambdas of the coroutine:
// its frame, which keeps the locals alive across the suspensions, then holds no closure types.

// The path and name stem of a captured texture of the render: layer, render, track and effect.
std::string CaptureBase(const std::string& capture, const void* layer, int renderIndex, std::size_t track,
                        std::size_t index) {
    // The layer's address keeps apart layers that capture at the same time, and the render index
    // keeps apart successive renders. Track and effect numbers are zero based. Callers append what
    // the image shows, then SizeText, which supplies the file extension.
    return capture + "/【特效】特效流程/[" + std::to_string(reinterpret_cast<std::uintptr_t>(layer)) + "]-" +
           std::to_string(renderIndex) + ":第" + std::to_string(track) + "轨-第" + std::to_string(index) + "次渲染";
}

std::string SizeText(const orvik::gpu::Texture& t) {
    return "【" + std::to_string(t.width()) + "," + std::to_string(t.height()) + "】.png";
}

// The one of target and scratch that does not hold the latest image.
std::shared_ptr<orvik::gpu::RenderTexture> FreeTexture(const std::shared_ptr<orvik::gpu::Texture>& latest,
                                                       const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                                       const std::shared_ptr<orvik::gpu::RenderTexture>& scratch) {
    // While latest is still the source it equals neither texture, so the first effect draws
    // straight into target. If each effect renders, the outputs run target, scratch, target, and
    // so on.
    return latest == target ? scratch : target;
}

// Makes retain a retained texture of the layer's own (ownedRetain), at least of the given size,
// holding `from`.
void WriteRetain(std::shared_ptr<ZRTempRenderTexture>& ownedRetain, std::shared_ptr<orvik::gpu::Texture>& retain,
                 const std::shared_ptr<orvik::gpu::Texture>& from, orvik::Vector2Int size) {
    // A texture of exactly the wanted size is used again, so tracks that do not change the canvas
    // share one retained texture.
    if (!ownedRetain || ownedRetain->TextureSize().x != size.x || ownedRetain->TextureSize().y != size.y) {
        // Obtained before the old one is given back: if this throws, ownedRetain still holds its
        // texture and the cleanup at the end of the render returns it.
        auto fresh = ZRTempRenderTexture::GetZRTemporary(size, "特效-retain", 0, 1);
        GiveBack(ownedRetain);
        ownedRetain = std::move(fresh);
    }
    CopyTexture(from, TextureOf(ownedRetain));
    // From here on retain points at the layer's own texture, so later writes of the retained image
    // do not touch the host's source.
    retain = TextureOf(ownedRetain);
}

}  // namespace zr_modrel_effect_layer


ZRModrelEffectRenderLayer::~ZRModrelEffectRenderLayer() {
    // Covers a layer that is dropped without Cleanup. After a Cleanup the texture cache is already
    // empty and the loop does nothing.
    DetachFrameContext();
    for (auto& [name, rt] : _cacheRTCache) zr_modrel_effect_layer::ReleaseGpuMemory(rt);
}

void ZRModrelEffectRenderLayer::DetachFrameContext() noexcept {
    // The frame context handed to the effects calls back into this layer; an effect that
    // outlives the layer (someone else still holds it) must not keep that callback.
    if (!_cacheEffects) return;
    for (const auto& [guid, effect] : *_cacheEffects) {
        if (!effect) continue;
        try {
            effect->SetFPSParameter(ET::ETEffect_Ability_FPS_Struct{});
        } catch (...) {
            // Nothing to undo: the effect keeps its old context, which is only read while rendering.
        }
    }
}

void ZRModrelEffectRenderLayer::RegisterLayerClass() {
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::MdEffect,
                                       [] { return std::make_shared<ZRModrelEffectRenderLayer>(); });
}


std::string& ZRModrelEffectRenderLayer::SavaTempToPath() {
    // The capture folder, shared by all layers of the process. An empty string turns capturing
    // off, and the render tests for exactly that.
    static std::string path;
    return path;
}

int& ZRModrelEffectRenderLayer::RenderIndex() {
    // The number of captured renders completed since the folder was last set. It goes into the
    // capture names and is shared by all layers.
    static int index = 0;
    return index;
}

void ZRModrelEffectRenderLayer::SetSaveTempRTToLocal(const std::string& path) {
    // Turning capture off touches neither the files already written nor the render index.
    if (path.empty()) {
        SavaTempToPath() = "";
        return;
    }
    namespace fs = std::filesystem;
    // Only the capture's own subfolder is emptied: a folder the caller names may hold anything.
    const fs::path own = fs::path(path) / "【特效】特效流程";
    std::error_code ec;
    // A folder that does not exist is no error here: exists then returns false and clears ec. A
    // failing query or removal leaves ec set and ends in the throw below.
    if (fs::exists(own, ec)) fs::remove_all(own, ec);
    if (ec) throw std::runtime_error("ZRModrelEffectRenderLayer::SetSaveTempRTToLocal: cannot empty \"" + own.string() + "\": " + ec.message());
    fs::create_directories(own, ec);
    if (ec) throw std::runtime_error("ZRModrelEffectRenderLayer::SetSaveTempRTToLocal: cannot create \"" + path + "\": " + ec.message());
    // Stored only after the folder is ready, so a failure above leaves the former capture setting
    // in force. The index restarts because the emptied folder has no names left to collide with.
    SavaTempToPath() = path;
    RenderIndex() = 0;
}

// ---- Virtual operations ------------------------------------------------------------------------

orvik::Task<void> ZRModrelEffectRenderLayer::LoadMaterials() {
    // Prepare and the render both call this, and once both materials are there it returns at once.
    // The members are set only after both loads succeeded, so a failed load leaves them as they
    // were and the next call tries again.
    if (_cropMat && _blendMat) co_return;
    auto crop = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kCropShaderPath);
    auto blend = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kBlendShaderPath);
    if (!crop) throw std::runtime_error(std::string("ZRModrelEffectRenderLayer: the shader \"") + kCropShaderPath + "\" cannot be loaded");
    if (!blend) throw std::runtime_error(std::string("ZRModrelEffectRenderLayer: the shader \"") + kBlendShaderPath + "\" cannot be loaded");
    _cropMat = std::move(crop);
    _blendMat = std::move(blend);
}

orvik::Task<bool> ZRModrelEffectRenderLayer::Prepare(std::string json) {
    // Both tables are keyed by effect guid or by names built from it, so entries of a former
    // package could match keys of the new one. They go before anything of the new package is
    // loaded.
    _cacheNeedAllParam.clear();
    expandRecords_.clear();
    co_await LoadMaterials();
    co_return co_await ZRModrelRenderLayerBase::Prepare(std::move(json));
}

orvik::Task<void> ZRModrelEffectRenderLayer::OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> provider) {
    zr_modrel_effect_layer::PlainLog("特效：时间发生变化");
    _parameterProvider = std::move(provider);
    // The cached key frames were sampled from the former provider. Their stamp follows the clip
    // duration alone and would not reveal the exchange.
    _cacheNeedAllParam.clear();
    co_return;
}

void ZRModrelEffectRenderLayer::OnTotalFrameCountHasChanged(std::int32_t /*frameCount*/) {
    zr_modrel_effect_layer::PlainLog("特效：时间发生变化");
    // Needed beside the stamp check in GetAllParamByParamKey: a new frame rate with the same
    // duration changes the frame indices but not the stamp.
    _cacheNeedAllParam.clear();
}

orvik::Task<void> ZRModrelEffectRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                                    std::shared_ptr<orvik::gpu::RenderTexture> target) {
    co_await LoadMaterials();
    // Without loaded effects the base class renders the layer, so the target is still handled and
    // the frame is not given up.
    if (!_cacheEffects) {
        zr_modrel_effect_layer::PlainLog("特效未加载成功");
        co_await ZRRenderLayerBase::Render(std::move(src), std::move(target));
        co_return;
    }
    UpdateFrameCountByDuration();
    co_await RenderByMultiWithOpitimize(src, target, orvik::Vector2(0.0f, 0.0f));
    // The effects receive this cache as packageCache in their frame context; emptying it here
    // keeps its entries from reaching the next frame.
    if (_childCacheManager) _childCacheManager->Clear();
}

orvik::Task<void> ZRModrelEffectRenderLayer::Cleanup() {
    // Goes first because it walks _cacheEffects, which belongs to the loaded package, while the
    // base class cleanup runs last.
    DetachFrameContext();
    for (auto& [name, rt] : _cacheRTCache) zr_modrel_effect_layer::ReleaseGpuMemory(rt);
    _cacheRTCache.clear();
    _cacheNeedAllParam.clear();
    expandRecords_.clear();
    co_await ZRModrelRenderLayerBase::Cleanup();
}

orvik::Task<std::pair<orvik::Vector2, bool>> ZRModrelEffectRenderLayer::RenderAsChildEffect(
    std::shared_ptr<orvik::gpu::Texture> src, std::shared_ptr<orvik::gpu::RenderTexture> target, orvik::Vector2 currentScale,
    orvik::Vector2 /*asChildRenderSize*/) {
    co_await Render(std::move(src), std::move(target));
    // The multiple was computed by FillEffectAbilityInfo, which CalCurrentExpandSize runs, and the
    // multi-track render does not recompute it. So the expand size has to be calculated for the
    // frame before this call. A current scale of (2, 1) with a multiple of (1.5, 1.5) returns (3,
    // 1.5).
    co_return std::pair<orvik::Vector2, bool>(orvik::Vector2(currentScale.x * _expectMultiple.x, currentScale.y * _expectMultiple.y),
                                       true);
}

// ---- Host ------------------------------------------------------------------------------------------

bool ZRModrelEffectRenderLayer::HostIsAdjustLayer() const {
    // A layer without a host gives false here, since a dynamic_cast of null is null.
    return dynamic_cast<const ZRAdjustRenderLayer*>(HostRenderLayer()) != nullptr;
}

bool ZRModrelEffectRenderLayer::HostInVectorMode() const {
    const auto* host = HostRenderLayer();
    return host && host->IsVectorMode;
}

ET::ETClipType ZRModrelEffectRenderLayer::GetCurrentHostType() const {
    const auto* host = HostRenderLayer();
    // No host is reported as a group layer, the same answer as for host kinds the switch does not
    // name.
    if (!host) return ET::ETClipType::GroupLayer;
    switch (host->LayerType()) {
        case ZRRenderLayerType::Photo:
        case ZRRenderLayerType::Video:
        case ZRRenderLayerType::Gif: return ET::ETClipType::ResourceLayer;
        case ZRRenderLayerType::Vectors: return ET::ETClipType::VectorLayer;
        case ZRRenderLayerType::Adjust: return ET::ETClipType::AdjustmentLayer;
        case ZRRenderLayerType::Text: return ET::ETClipType::TextLayer;
        case ZRRenderLayerType::Empty: return ET::ETClipType::EmptyLayer;
        case ZRRenderLayerType::Camera:
        case ZRRenderLayerType::ObservationCamera: return ET::ETClipType::CameraLayer;
        default: return ET::ETClipType::GroupLayer;
    }
}

bool ZRModrelEffectRenderLayer::GetHasIMdWarpEffect() const {
    if (!_cacheEffects) return false;
    for (const auto& [guid, effect] : *_cacheEffects)
        if (dynamic_cast<const ET::IMdWarpEffect*>(effect.get())) return true;
    return false;
}

// ---- This frame's values -----------------------------------------------------------------------------

ET::ETParamValue ZRModrelEffectRenderLayer::CalParameterByRelate(const ET::ETEffectParamEntity& root,
                                                                 const ZR_Modrel_parameters& rootRecord,
                                                                 const ZR_Modrel_RelateParameter& target) {
    // Maps the root's value linearly from its own range into the target's. With a root range of 0
    // to 10, a value of 2.5 and a target range of 100 to 200 the result is 100 + 100 * 0.25 = 125.
    // Nothing is clamped, so a root value outside its range leads outside the target's range too:
    // 12 gives 220.
    const orvik::Vector4 rmin = rootRecord.minValue, rmax = rootRecord.maxValue;
    const orvik::Vector4 tmin = target.minValue, tmax = target.maxValue;
    // Targets of other kinds read only x, so y, z and w stay 0 for them.
    const bool vectorTarget = target.paramType == static_cast<std::int32_t>(ET::ETParamType::Vector4);
    auto mismatch = [&](const char* expected) {
        return std::invalid_argument("ZRModrelEffectRenderLayer::CalParameterByRelate: the related root \"" + root.paramKey +
                                     "\" holds " + ET::ParamValueTypeName(root.paramValue) + ", not the " + expected +
                                     " of its type");
    };
    orvik::Vector4 r(0.0f, 0.0f, 0.0f, 0.0f);
    switch (root.paramType) {
        case ET::ETParamType::Double: {
            const double* v = std::get_if<double>(&root.paramValue);
            if (!v) throw mismatch("Double");
            const float fv = static_cast<float>(*v);
            const float range = rmax.x - rmin.x;
            r.x = tmin.x + (tmax.x - tmin.x) * zr_modrel_effect_layer::Fraction(fv, rmin.x, range);
            if (vectorTarget)
                for (int c = 1; c < 4; ++c)
                    zr_modrel_effect_layer::Component(r, c) = zr_modrel_effect_layer::Component(tmin, c) + (zr_modrel_effect_layer::Component(tmax, c) - zr_modrel_effect_layer::Component(tmin, c)) *
                                                               zr_modrel_effect_layer::Fraction(fv, zr_modrel_effect_layer::Component(rmin, c), range);
            break;
        }
        case ET::ETParamType::Vector4: {
            const orvik::Vector4* v = std::get_if<orvik::Vector4>(&root.paramValue);
            if (!v) throw mismatch("orvik::Vector4");
            r.x = tmin.x + (tmax.x - tmin.x) * zr_modrel_effect_layer::Fraction(v->x, rmin.x, rmax.x - rmin.x);
            // Each component has a range of its own here. A root y of 1 in 0 to 4 with a target y
            // of 10 to 20 gives 12.5, whatever x does.
            if (vectorTarget)
                for (int c = 1; c < 4; ++c)
                    zr_modrel_effect_layer::Component(r, c) = zr_modrel_effect_layer::Component(tmin, c) + (zr_modrel_effect_layer::Component(tmax, c) - zr_modrel_effect_layer::Component(tmin, c)) *
                                                               zr_modrel_effect_layer::Fraction(zr_modrel_effect_layer::Component(*v, c), zr_modrel_effect_layer::Component(rmin, c),
                                                                        zr_modrel_effect_layer::Component(rmax, c) - zr_modrel_effect_layer::Component(rmin, c));
            break;
        }
        case ET::ETParamType::Int: {
            const std::int32_t* v = std::get_if<std::int32_t>(&root.paramValue);
            if (!v) throw mismatch("Int32");
            // The limits are cut to integers before the arithmetic, so a maximum of 9.9 counts as
            // 9. The result is whole as well: a value of 3 in 0 to 10 with a target of 0 to 5
            // gives 15 / 10 = 1.
            auto t = [](float f) { return static_cast<std::int32_t>(f); };
            const std::int32_t range = t(rmax.x) - t(rmin.x);
            r.x = static_cast<float>(t(tmin.x) + zr_modrel_effect_layer::IntScale(*v - t(rmin.x), t(tmax.x) - t(tmin.x), range));
            if (vectorTarget)
                for (int c = 1; c < 4; ++c)
                    zr_modrel_effect_layer::Component(r, c) = static_cast<float>(
                        t(zr_modrel_effect_layer::Component(tmin, c)) +
                        zr_modrel_effect_layer::IntScale(*v - t(zr_modrel_effect_layer::Component(rmin, c)),
                                                         t(zr_modrel_effect_layer::Component(tmax, c)) -
                                                             t(zr_modrel_effect_layer::Component(tmin, c)),
                                                         range));
            break;
        }
        // A root of another kind leaves r at zero, so its target receives zero and not its
        // minimum.
        default: break;
    }
    // Picks the variant alternative by the target's kind, because later readers ask the variant
    // for one exact type. The int32 case drops the fraction, so 125.9 becomes 125.
    switch (target.paramType) {
        case 3: return r;
        case 1: return static_cast<std::int32_t>(r.x);
        case 0: return static_cast<double>(r.x);
        default: return std::int32_t{0};
    }
}

ZRModrelRenderLayerBase::ParameterTable ZRModrelEffectRenderLayer::UpdateParameterIfNeeded() {
    ParameterTable values;
    // Finds a clone by its full name for the relations further down. It shares the entity pointers
    // with values, so a write through it shows up in the returned table.
    std::unordered_map<std::string, ET::ETEffectParamEntityPtr> flat;
    for (const auto& [guid, list] : _effectPackageParameters) {
        ET::ETEffectParamList copy;
        copy.reserve(list.size());
        for (const auto& entity : list) {
            // Cloned so that the package's entities keep their preset values. Each call starts
            // from those again, and neither a layer parameter nor a relation of one frame leaks
            // into the next.
            auto clone = entity->Clone();
            if (!flat.emplace(ParameterName(clone->paramKey, guid), clone).second)
                throw std::invalid_argument("ZRModrelEffectRenderLayer::UpdateParameterIfNeeded: the effect \"" + guid +
                                            "\" lists the parameter \"" + clone->paramKey + "\" twice");
            copy.push_back(std::move(clone));
        }
        values.Add(guid, std::move(copy));
    }

    const std::shared_ptr<ZRLayerParameters>& params = currentFrameParameters();
    // Relations are applied during this walk. A target that comes later starts from the related
    // value, and a layer parameter of its own then replaces it; a target already passed keeps the
    // related value.
    for (auto& [guid, list] : values) {
        for (auto& entity : list) {
            const std::string name = ParameterName(entity->paramKey, guid);
            // Null when there are no frame parameters or none of this name. Every cast below then
            // fails, and the entity keeps the value it has.
            const std::shared_ptr<IOrvikParameterValue> boxed = params ? params->Find(name) : nullptr;
            const IOrvikParameterValue* b = boxed.get();
            // Whether the layer parameter, when there is one, had a type this kind takes.
            bool taken = false;
            auto take = [&]<class T, class As = T>(std::type_identity<T>, std::type_identity<As> = {}) {
                // The first type that fits wins, as taken blocks the later attempts. The cast asks
                // for one exact box type, and a conversion happens only where the caller names a
                // second type.
                if (const auto* v = dynamic_cast<const ZROrvikParameterValue<T>*>(b); v && !taken) {
                    entity->paramValue = static_cast<As>(v->value);
                    taken = true;
                }
            };
            bool typed = true;
            switch (entity->paramType) {
                // The only kind that accepts several box types: float and int32 are widened, so an
                // int32 of 3 is stored as the double 3.0.
                case ET::ETParamType::Double:
                    take(std::type_identity<double>{});
                    take(std::type_identity<float>{}, std::type_identity<double>{});
                    take(std::type_identity<std::int32_t>{}, std::type_identity<double>{});
                    break;
                case ET::ETParamType::Int: take(std::type_identity<std::int32_t>{}); break;
                case ET::ETParamType::Color: take(std::type_identity<orvik::Color>{}); break;
                case ET::ETParamType::Vector4: take(std::type_identity<orvik::Vector4>{}); break;
                // The preset text passes through ResolveResourcePath as well, not just a layer
                // parameter. Since this is a fresh clone, the folder is put in front once per call
                // and does not pile up over the frames. A path that ResolveResourcePath rejects
                // throws out of this method.
                case ET::ETParamType::UrlData: {
                    take(std::type_identity<std::string>{});
                    // The text names a resource inside the effect resource folder.
                    if (const auto* text = std::get_if<std::string>(&entity->paramValue); text && !text->empty())
                        entity->paramValue = ZREffectRenderBase::ResolveResourcePath(*text);
                    break;
                }
                // Kinds without a layer-parameter form keep their value, and clearing typed keeps
                // the mismatch message below from being logged for them.
                default: typed = false; break;
            }
            if (b && typed && !taken)
                ZRLogger::LogError("特效参数 " + name + " 的图层参数类型不匹配，使用预设值");
            const ZR_Modrel_parameters* rootRecord = _relateParameters.Find(name);
            if (!rootRecord || !rootRecord->relateParameters) continue;
            for (const ZR_Modrel_RelateParameter& target : *rootRecord->relateParameters) {
                const auto found = flat.find(ParameterName(target.name, target.effectID));
                // A relation may name an effect or parameter that the package does not contain; it
                // is skipped without a message.
                if (found == flat.end()) continue;
                found->second->paramValue = CalParameterByRelate(*entity, *rootRecord, target);
            }
        }
    }
    return values;
}

// ---- Keyframe callback -------------------------------------------------------------------------------

ZRModrelEffectRenderLayer::KeyFrameMap ZRModrelEffectRenderLayer::GetAllParamByParamKey(const ET::ETEffect& effect,
                                                                                       const std::string& key) {
    // The callback passes only the effect, while the parameter names are built with its guid, so
    // the guid is looked up by object identity. An effect that is not in this layer keeps an empty
    // guid and gets an empty map below.
    std::string guid;
    if (_cacheEffects)
        for (const auto& [g, e] : *_cacheEffects)
            if (e.get() == &effect) {
                guid = g;
                break;
            }
    const std::shared_ptr<ZRLayerParameters>& params = currentFrameParameters();
    if (!_parameterProvider || guid.empty() || !params) return {};

    const std::string name = ParameterName(key, guid);
    const double duration = params->renderDuration();
    const double fps = params->renderFrameRate();
    // Identifies the duration the frames were sampled for, in rounded milliseconds plus 2: 2.5 s
    // gives 2502. Comparing integers avoids a floating-point equality test.
    const auto stamp = static_cast<std::int64_t>(std::nearbyint(static_cast<float>(duration) * 1000.0f)) + 2;
    if (const auto it = _cacheNeedAllParam.find(name); it != _cacheNeedAllParam.end()) {
        if (it->second.stamp == stamp) return it->second.frames;
        // Sampled for another duration, so the entry is dropped and the frames are built again
        // below.
        _cacheNeedAllParam.erase(it);
    }

    KeyFrameMap frames;
    if (const std::shared_ptr<IOrvikParameter> parameter = _parameterProvider->GetParameter(name)) {
        // Samples the animated parameter once per clip frame: 2 s at 30 fps gives the indices 0 to
        // 60. A frame whose value has a type WrapBoxed does not take is left out of the map, so
        // readers must allow for gaps.
        zr_modrel_effect_layer::ForEachClipFrame(duration, fps, [&](std::int64_t i, double t) {
            const std::shared_ptr<IOrvikParameterValue> value = parameter->ReInterpolationIfNeeded(t, duration);
            if (auto wrapped = zr_modrel_effect_layer::WrapBoxed(value.get())) frames.emplace(i, std::move(wrapped));
        });
    } else {
        // The package's value, or, for a parameter the package leaves out, the effect's own (its
        // default): either holds on every frame.
        ET::ETEffectParamEntityPtr value;
        if (const ET::ETEffectParamList* prepared = _effectPackageParameters.Find(guid)) {
            const auto it = std::find_if(prepared->begin(), prepared->end(),
                                         [&](const ET::ETEffectParamEntityPtr& e) { return e && e->paramKey == key; });
            if (it != prepared->end()) value = *it;
        }
        // Comes second, so a value from the package takes precedence over the effect's own.
        if (!value) value = effect.LoadedParameter(key);
        if (value)
            if (const auto wrapped = zr_modrel_effect_layer::WrapValue(value->paramValue))
                zr_modrel_effect_layer::ForEachClipFrame(duration, fps, [&](std::int64_t i, double) { frames.emplace(i, wrapped); });
    }
    // Stored even when empty, so a key without a value is not searched again until the duration
    // changes or the cache is cleared.
    _cacheNeedAllParam[name] = KeyFrameCacheEntry{frames, stamp};
    return frames;
}

// ---- Frame context and expansion ----------------------------------------------------------------------

Modrel::MdPlanClipTransformEntity ZRModrelEffectRenderLayer::MakeClipTransform(
    const ZRExpandSizeEntity& expandSizeEntity) const {
    const ZRLayerParameters& params = RequireCurrentParameters("ZRModrelEffectRenderLayer::FillEffectAbilityInfo");
    Modrel::MdPlanClipTransformEntity sptr;
    const orvik::Vector2 preview = params.renderSize();
    // Cut to whole pixels, the same truncation FillEffectAbilityInfo applies to PreviewSize.
    const float w = std::trunc(preview.x), h = std::trunc(preview.y);
    auto* host = HostRenderLayer();

    // Sets a rectangle centred on the origin from its half extents: a size of 200 x 100 runs from
    // (-100, -50) to (100, 50).
    auto setCorners = [&](float halfW, float halfH) {
        auto& r = sptr.rectangleUiPoint;
        r.bottom_left = ET::ETVector2Entity(-halfW, -halfH);
        r.top_left = ET::ETVector2Entity(-halfW, halfH);
        r.top_right = ET::ETVector2Entity(halfW, halfH);
        r.bottom_right = ET::ETVector2Entity(halfW, -halfH);
        r.pivot = ET::ETVector2Entity(0.5, 0.5);
    };

    // Without a host that has frame parameters, only the corners from this layer's own size, the
    // sizes and the tile mode are filled in; position, scale, rotation and skew keep their initial
    // values.
    if (host && host->currentFrameParameters()) {
        MdTransform& t = host->currentLayerTransform();
        const ZRLayerParameters& hostParams = *host->currentFrameParameters();
        const orvik::Matrix4x4 l2w = t.localToWorldMatrix();
        // The scale is taken from the local-to-world matrix and so includes what lies above the
        // host, while position and angles are the local ones. The sign of the z angle is turned
        // for the effects.
        const orvik::Vector3 s = QRVD_RenderEngineBase::MathfEx::GetS(l2w);
        const orvik::Vector3 p = t.localPosition(), e = t.localEulerAngles();
        sptr.currentPosition.pkgValue_Vector4 = ET::ETVector4Entity(p.x, p.y, p.z, 0.0);
        sptr.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(s.x, s.y, 0.0, 0.0);
        sptr.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(e.x, e.y, -e.z, 0.0);
        sptr.SkewAngle = hostParams.skew();
        sptr.SkewAxis = hostParams.skewAxis();
        if (HostInVectorMode() && !HostIsAdjustLayer()) {
            const orvik::Vector2 project = hostParams.projectSize();
            const CameraMatrices camera = host->viewProMatrix();
            const orvik::Matrix4x4 model = t.localToWorldMatrixWithSize();
            const std::shared_ptr<MdTransform> copy = t.GetCopy();
            // The corners of a unit square in the order bottom left, top left, top right, bottom
            // right. The four assignments below read them back by index, so both orders must
            // change together.
            std::vector<orvik::Vector2> points{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
            ZRFrameRenderUtils::ConvertPoints2TextureSpace(points, project, camera.projection * camera.view * model,
                                                           copy->skew(), copy->skewAxis(), model);
            // Rescales from project units to preview pixels: x = 480 in a project 1920 wide with a
            // preview 1280 wide gives 320. A project side of 0 gives 0 and avoids the division.
            auto toPreview = [&](const orvik::Vector2& q) {
                return ET::ETVector2Entity(project.x != 0.0f ? q.x / project.x * w : 0.0,
                                           project.y != 0.0f ? q.y / project.y * h : 0.0);
            };
            auto& r = sptr.rectangleUiPoint;
            r.bottom_left = toPreview(points[0]);
            r.top_left = toPreview(points[1]);
            r.top_right = toPreview(points[2]);
            r.bottom_right = toPreview(points[3]);
            const orvik::Vector2 pivot = t.localPivot();
            // Turned into an offset from the centre with y reversed: a local pivot of (0.25, 0)
            // becomes (-0.25, 0.5).
            r.pivot = ET::ETVector2Entity(pivot.x - 0.5, 0.5 - pivot.y);
        } else if (HostIsAdjustLayer()) {
            setCorners(w / 2.0f, h / 2.0f);
        } else {
            const orvik::Vector2 own = currentFrameParameters()->currentCompoundTransform()->localSize();
            setCorners(own.x / 2.0f, own.y / 2.0f);
        }
    } else {
        const auto own = currentFrameParameters()->currentCompoundTransform();
        setCorners(own->localSize().x / 2.0f, own->localSize().y / 2.0f);
    }
    sptr.renderSize = ET::ETSizeEntity(expandSizeEntity.renderSizeInProject);
    sptr.oriRenderSize = ET::ETSizeEntity(expandSizeEntity.oriRenderSizeInProject);
    sptr.MotionTileMode = afterMotionMode_;
    return sptr;
}

void ZRModrelEffectRenderLayer::FillEffectAbilityInfo(bool isFPS, ZRExpandSizeEntity& expandSizeEntity) {
    const ZRLayerParameters& params = RequireCurrentParameters("ZRModrelEffectRenderLayer::FillEffectAbilityInfo");
    const std::int64_t current = ET::ETEffect_Ability_FPS_Struct::FrameIndexOf(params.renderTime(), params.renderFrameRate());
    const std::int64_t total = ET::ETEffect_Ability_FPS_Struct::FrameIndexOf(params.renderDuration(), params.renderFrameRate());
    const auto fps = static_cast<std::int32_t>(params.renderFrameRate());
    // Reset before any effect multiplies its factor in; otherwise the enlargement would compound
    // from frame to frame.
    _expectMultiple = orvik::Vector2(1.0f, 1.0f);
    if (!_cacheEffects) return;

    const bool adjust = HostIsAdjustLayer();
    // Becomes true only if the provider knows the parameter and its value at the current time is a
    // bool.
    bool showUIDots = false;
    if (_parameterProvider)
        if (const auto p = _parameterProvider->GetParameter(kShowUIDotParameter))
            if (const auto v = p->ReInterpolationIfNeeded(params.renderTime(), params.renderDuration()))
                if (const auto* b = dynamic_cast<const ZROrvikParameterValue<bool>*>(v.get())) showUIDots = b->value;

    for (const auto& [guid, effect] : *_cacheEffects) {
        if (!effect) continue;
        if (isFPS) {
            ET::ETEffect_Ability_FPS_Struct context;
            context.ShowUIDots = showUIDots;
            context.AfterTheMotionTile = afterMotionMode_ > 0;
            context.FPS = fps;
            context.CurrentFrame = context.RFI = current;
            context.TotalFrame = total;
            context.ClipStartIndex = 0;
            context.ClipEndIndex = total;
            context.PreviewSize = orvik::Vector2Int(static_cast<int>(params.renderSize().x), static_cast<int>(params.renderSize().y));
            context.IsVectorLayer = HostInVectorMode() && !adjust;
            context.LayerType = GetCurrentHostType();
            context.SPTR = MakeClipTransform(expandSizeEntity);
            context.packageCache = _childCacheManager;
            // Captures this, as the next callback does, and reads the layer's state when the
            // effect calls and not when the context is filled. That is why an input set later by
            // the render is still seen, and why DetachFrameContext has to replace the context
            // before the layer goes.
            context.GetAllKeyFramesByParam = [this](const ET::ETEffect& e, const std::string& key) {
                return GetAllParamByParamKey(e, key);
            };
            // The layer's input of the render under way; none before the render starts.
            context.GetLayerInputTexture = [this] { return layerInput_; };
            effect->SetFPSParameter(context);
        }
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        // Under an adjustment layer the effects take part in the expansion only when
        // afterMotionMode_ is at least 1.
        if (!expanding || (adjust && afterMotionMode_ < 1)) continue;
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        // The record starts from the running sizes. The expanded size is written back to
        // expandSizeEntity further down, so the next effect starts from the canvas this one left.
        record->oriRenderSize = expandSizeEntity.oriRenderSizeInProject;
        record->renderSize = expandSizeEntity.renderSizeInProject;
        record->expandedSize = expandSizeEntity.expandedSizeInProject;
        record->privExpandedSize = expandSizeEntity.privExpandedSizeInProject;
        expandRecords_[guid] = record;
        if (isEnableExpandSize_) {
            // Kept for the factor below. If one effect takes the canvas from 1000 x 500 to 1500 x
            // 750 and the next to 3000 x 1500, the factors are 1.5 and 2 and their product 3 is
            // the whole growth.
            const orvik::Vector2Int before = record->expandedSize;
            const orvik::Vector2Int e = VectorExtension::AdapterForEven(expanding->Expand(current, *record));
            record->expandedSize = record->renderSize = e;
            expandSizeEntity.expandedSizeInProject = e;
            expanding->ExpandSize(record);
            // The factor of this effect alone: the canvas after it over the canvas before it, so
            // that the product over the layer's effects is the layer's whole enlargement.
            if (before.x != 0 && before.y != 0)
                _expectMultiple = orvik::Vector2(_expectMultiple.x * static_cast<float>(e.x) / static_cast<float>(before.x),
                                          _expectMultiple.y * static_cast<float>(e.y) / static_cast<float>(before.y));
        } else {
            // With expansion off the effect still receives the sizes, but Expand is not asked, and
            // both the canvas and the multiple stay unchanged.
            expanding->ExpandSize(record);
        }
    }
}

orvik::Vector2Int ZRModrelEffectRenderLayer::CalCurrentExpandSize(ZRExpandSizeEntity& inputSize) {
    if (isEnableExpandSize_) {
        // The effects get this frame's values before Expand is called on them in
        // FillEffectAbilityInfo; otherwise an effect whose growth depends on a parameter would
        // answer with the value it had before.
        const ParameterTable values = UpdateParameterIfNeeded();
        if (_cacheEffects)
            for (const auto& track : _orgData.pkgTracks)
                for (const auto& clip : track.clips)
                    for (const auto& effectData : clip.effects) {
                        const EffectPtr* effect = _cacheEffects->Find(effectData.guid);
                        const ET::ETEffectParamList* list = values.Find(effectData.guid);
                        if (!effect || !*effect || !list) continue;
                        for (const auto& entity : *list) (*effect)->UpdateEffectParameterAsync(entity);
                    }
    } else {
        _expectMultiple = orvik::Vector2(1.0f, 1.0f);
    }
    // Changes inputSize in place, so the caller finds the enlarged canvas both there and in the
    // return value.
    FillEffectAbilityInfo(true, inputSize);
    return inputSize.expandedSizeInProject;
}

// ---- The multi-track render ---------------------------------------------------------------------------

bool ZRModrelEffectRenderLayer::CheckTrackWillUseLastResult(int index) const {
    const auto& tracks = _orgData.pkgTracks;
    // Starts at the given track itself, with a negative index counting as 0. If only the second of
    // three tracks reads the retained image, indices 0 and 1 give true and 2 gives false, so the
    // last track need not store a result.
    for (std::size_t i = static_cast<std::size_t>(std::max(index, 0)); i < tracks.size(); ++i)
        for (const auto& clip : tracks[i].clips)
            for (const auto& effect : clip.effects)
                for (const auto& p : effect.parameters)
                    if (p.valueType == static_cast<std::int32_t>(ET::ETParamType::RetainInput)) return true;
    return false;
}

orvik::Task<ET::ETRenderStatus> ZRModrelEffectRenderLayer::DoMdEffectRender(ET::ETEffect& effect,
                                                                            std::shared_ptr<orvik::gpu::Texture> input,
                                                                            std::shared_ptr<orvik::gpu::RenderTexture> output) {
    // Preset to an error, so that only a completed render can report something else. An exception
    // from an effect ends here: it is logged and becomes a status, and the caller carries on with
    // the remaining effects.
    ET::ETRenderStatus status = ET::ETRenderStatus::RenderingError;
    std::string failure;
    bool failed = false;
    try {
        status = co_await effect.Render(input, output);
    } catch (const std::exception& e) {
        failed = true;
        // Copied because the text belongs to the exception, which may be gone once the handler
        // ends.
        failure = e.what();
    } catch (...) {
        failed = true;
        failure = "unknown failure";
    }
    if (failed) {
        ZRLogger::LogError("渲染效果出错 " + effect.EffectName() + " " + failure + " \n ");
        co_return ET::ETRenderStatus::RenderingError;
    }
    if (status == ET::ETRenderStatus::RenderingError) ZRLogger::LogError("渲染效果出错 " + effect.EffectName());
    co_return status;
}

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRModrelEffectRenderLayer::VideoFrameFor(const std::string& name,
                                                                                        ZRVideoSource& source) {
    const ZRLayerParameters& params = RequireCurrentParameters("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize");
    const double duration = source.VideoDescription.duration;
    // The video repeats when the clip outlasts it: at 10 s into a video of 4 s the frame at 2 s is
    // taken. A duration of 0 always gives the first frame and keeps zero away from fmod.
    const double t = duration > 0.0 ? std::fmod(params.renderTime(), duration) : 0.0;
    const orvik::Vector2 fitted = VectorExtension::maxFitTo(orvik::Vector2(static_cast<float>(source.VideoDescription.frameSize.x),
                                                             static_cast<float>(source.VideoDescription.frameSize.y)),
                                                     params.renderSize());
    // The truncation could bring a very narrow side down to 0, and a texture needs at least one
    // pixel per side.
    const orvik::Vector2Int size(std::max(1, static_cast<int>(fitted.x)), std::max(1, static_cast<int>(fitted.y)));
    if (const auto it = _cacheRTCache.find(name);
        it != _cacheRTCache.end() && (it->second->width() != size.x || it->second->height() != size.y)) {
        // One entry of the wrong size empties the whole cache; the other names get new textures on
        // their next request. Memory is released explicitly because effects may still hold the
        // texture objects.
        for (auto& [n, rt] : _cacheRTCache) zr_modrel_effect_layer::ReleaseGpuMemory(rt);
        _cacheRTCache.clear();
    }
    // Inserts a null entry for a name not seen yet, which the next test fills. Later frames of the
    // same size draw into the same texture.
    auto& texture = _cacheRTCache[name];
    if (!texture) {
        texture = orvik::gpu::RenderTexture::Make(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::Default, 1, "SeekVideoTex");
        texture->Create();
    }
    // A copy of the pointer, not the reference into the map: the seek suspends, and clearing the
    // cache meanwhile would leave the reference dangling.
    const std::shared_ptr<orvik::gpu::RenderTexture> frame = texture;
    co_await source.SeekIgnoreDuration(t, frame);
    co_return frame;
}

orvik::Vector2 ZRModrelEffectRenderLayer::WarpCentre(float k) const {
    const auto* host = HostRenderLayer();
    // The middle of the texture is the answer whenever there is no enlargement or no host to take
    // a position from.
    if (k <= 1.0f || !host || !host->currentFrameParameters()) return orvik::Vector2(0.5f, 0.5f);
    MdTransform& t = host->currentLayerTransform();
    const orvik::Vector2 project = host->currentFrameParameters()->projectSize();
    if (project.x == 0.0f || project.y == 0.0f) return orvik::Vector2(0.5f, 0.5f);
    const CameraMatrices camera = host->viewProMatrix();
    const orvik::Matrix4x4 model = t.localToWorldMatrixWithSize();
    const std::shared_ptr<MdTransform> copy = t.GetCopy();
    // Projects the layer's local origin, with the same matrices and skew that MakeClipTransform
    // uses for the corners, so the centre and the rectangle agree.
    const orvik::Vector2 q = ZRFrameRenderUtils::ConvertPoint2TextureSpace(orvik::Vector2(0.0f, 0.0f), project,
                                                                   camera.projection * camera.view * model,
                                                                   copy->skew(), copy->skewAxis(), model);
    // Normalises the centred position, shrinks it because the canvas is k times the project, and
    // moves the origin to the corner. With q.x = 480, a project width of 1920 and k = 2 the result
    // is 0.25 / 2 + 0.5 = 0.625.
    return orvik::Vector2(q.x / project.x / k + 0.5f, q.y / project.y / k + 0.5f);
}

orvik::Task<void> ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize(std::shared_ptr<orvik::gpu::Texture> src,
                                                                        std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                        orvik::Vector2 /*fullFrameSize*/) {
    static const int cropUVId = orvik::gpu::Shader::PropertyToID("_CropUV");
    static const int topId = orvik::gpu::Shader::PropertyToID("_InputTexTop");
    static const int bottomId = orvik::gpu::Shader::PropertyToID("_InputTexBottom");
    // These preconditions are tested before any pool texture is taken, so their exceptions need no
    // cleanup.
    if (!src) throw std::invalid_argument("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize: no source texture");
    if (!target) throw std::invalid_argument("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize: no target texture");
    if (!_cacheEffects) throw std::logic_error("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize: the package is not loaded");
    if (!renderExpandSize_)
        throw std::logic_error("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize: the host has not set RenderExpandSize");
    co_await LoadMaterials();
    const ZRLayerParameters& params = RequireCurrentParameters("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize");
    const std::int64_t current = ET::ETEffect_Ability_FPS_Struct::FrameIndexOf(params.renderTime(), params.renderFrameRate());
    // A copy, so that a change of the capture folder while the render is suspended does not split
    // one render over two folders.
    const std::string capture = SavaTempToPath();

    // retain: the host's source until the layer writes a retained result of its own.
    std::shared_ptr<orvik::gpu::Texture> retain = src;
    layerInput_ = src;
    // Declared outside the try block, like scratch, so that the cleanup after it reaches both on
    // success and on failure.
    std::shared_ptr<ZRTempRenderTexture> ownedRetain;
    std::shared_ptr<ZRTempRenderTexture> scratch;
    std::exception_ptr failure;
    try {
        // Has the target's size because the two swap roles from effect to effect, and either may
        // hold the final image.
        scratch = ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), kScratchName, 0, 1);
        const std::shared_ptr<orvik::gpu::RenderTexture> scratchTex = zr_modrel_effect_layer::TextureOf(scratch);
        // latest: the chain's image so far (the source until an effect renders); every effect
        // reads it and draws into the other one of target and scratch.
        std::shared_ptr<orvik::gpu::Texture> latest = src;
        std::shared_ptr<orvik::gpu::Texture> input;
        std::shared_ptr<orvik::gpu::RenderTexture> output;
        const ParameterTable values = UpdateParameterIfNeeded();

        const auto& tracks = _orgData.pkgTracks;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            // Begins anew from the host's sizes for each track; within a track the clips share it,
            // so growth adds up from one clip to the next.
            auto size = std::make_shared<Modrel::MdExpandSizeEntity>();
            size->oriRenderSize = renderExpandSize_->oriRenderSizeInProject;
            size->renderSize = renderExpandSize_->renderSizeInProject;
            size->expandedSize = renderExpandSize_->expandedSizeInProject;
            size->privExpandedSize = renderExpandSize_->privExpandedSizeInProject;
            for (const auto& clip : tracks[i].clips) {
                const bool willUseRetain = CheckTrackWillUseLastResult(static_cast<int>(i));
                bool needRetain = false;
                for (std::size_t j = 0; j < clip.effects.size(); ++j) {
                    const ZR_Modrel_zrmEffect& effectData = clip.effects[j];
                    input = latest;
                    // Never the texture that input refers to, since an effect cannot read the
                    // texture it is drawing into.
                    output = zr_modrel_effect_layer::FreeTexture(latest, target, scratchTex);
                    const EffectPtr& effect = _cacheEffects->At(effectData.guid);
                    if (!effect)
                        throw std::logic_error("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize: the effect \"" +
                                               effectData.guid + "\" is empty");
                    // One effect that asks for it is enough to make the whole clip merge with the
                    // retained image further down.
                    if (effect->NeedRetain()) needRetain = true;

                    static const ET::ETEffectParamList kNone;
                    const ET::ETEffectParamList* listPtr = values.Find(effectData.guid);
                    const ET::ETEffectParamList& list = listPtr ? *listPtr : kNone;
                    for (const auto& entity : list) {
                        switch (entity->paramType) {
                            // A video source has priority, then a texture already in the value,
                            // and black as the last resort, so the effect does not receive a null
                            // texture.
                            case ET::ETParamType::UrlInput: {
                                const std::string name = ParameterName(entity->paramKey, effectData.guid);
                                if (const auto* source = _videoSourceDic.Find(name); source && *source) {
                                    entity->paramValue = co_await VideoFrameFor(name, **source);
                                } else if (const auto* tex = std::get_if<ET::ETTexturePtr>(&entity->paramValue); !tex || !*tex) {
                                    entity->paramValue = ET::ETTexturePtr(orvik::gpu::Texture2D::blackTexture());
                                }
                                break;
                            }
                            case ET::ETParamType::RetainInput:
                                // For the first track this is the host's source; later it is the
                                // stored result of earlier clips.
                                entity->paramValue = retain;
                                if (!capture.empty())
                                    TextureExtension::SaveToPath(retain,
                                        zr_modrel_effect_layer::CaptureBase(capture, this, RenderIndex(), i, j) + "_input-retain"
                                        + zr_modrel_effect_layer::SizeText(*retain));
                                break;
                            case ET::ETParamType::CacheInput:
                            case ET::ETParamType::UrlData:
                                // These kinds are handed over as text, so a value of another type
                                // is converted while a string passes unchanged.
                                if (!std::holds_alternative<std::string>(entity->paramValue))
                                    entity->paramValue = ET::ParamValueToString(entity->paramValue);
                                break;
                            case ET::ETParamType::MainInput: entity->paramValue = ET::ETTexturePtr(input); break;
                            default: break;
                        }
                        // Called after the switch, so that textures chosen for this very step
                        // reach the effect together with its plain values.
                        effect->UpdateEffectParameterAsync(entity);
                    }

                    if (dynamic_cast<ET::IMdWarpEffect*>(effect.get()) && afterMotionTileNeedExpandRatio_ > 0.0f)
                        dynamic_cast<ET::IMdWarpEffect*>(effect.get())
                            ->TransformTextureCenterCoord(WarpCentre(afterMotionTileNeedExpandRatio_));

                    auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
                    if (expanding && isEnableExpandSize_) {
                        // Keeps the canvas before this effect; the comparison and the factor below
                        // are taken against it.
                        size->privExpandedSize = size->expandedSize;
                        size->expandedSize = expanding->Expand(current, *size);
                        size->renderSize = size->expandedSize;
                        if (size->expandedSize.x != size->privExpandedSize.x ||
                            size->expandedSize.y != size->privExpandedSize.y) {
                            if (size->privExpandedSize.x <= 0 || size->privExpandedSize.y <= 0)
                                throw std::logic_error("ZRModrelEffectRenderLayer::RenderByMultiWithOpitimize: the canvas "
                                                       "before the effect \"" + effectData.guid + "\" is empty");
                            // A single factor for both axes, the larger one, so that the picture
                            // keeps its proportions: growth from 1000 x 500 to 1500 x 500 gives
                            // 1.5 for width and height alike.
                            const float f = std::max(static_cast<float>(size->expandedSize.x) / static_cast<float>(size->privExpandedSize.x),
                                                     static_cast<float>(size->expandedSize.y) / static_cast<float>(size->privExpandedSize.y));
                            const float inv = 1.0f / f;
                            // A centred rectangle covering 1 / f of each side: f = 2 gives inv =
                            // 0.5 and offsets of 0.25, hence (0.25, 0.25, 0.5, 0.5).
                            _cropMat->SetVector(cropUVId, orvik::Vector4((1.0f - inv) / 2.0f, (1.0f - inv) / 2.0f, inv, inv));
                            // The retained image moves into the enlarged canvas as well.
                            orvik::Vector2 grown(f * static_cast<float>(retain->width()), f * static_cast<float>(src->height()));
                            grown = VectorExtension::maxFitTo(grown, params.renderSize() * ZRChildEffectHostRenderLayerBase::MAX_EFFECTEXPAND);
                            grown = VectorExtension::maxFitTo(grown, static_cast<float>(ZRChildEffectHostRenderLayerBase::MAX_EFFECTLENGTH));
                            orvik::Vector2Int grownSize = zr_modrel_effect_layer::RoundEven(grown);
                            if (std::abs(grownSize.x - target->width()) <= 9 || std::abs(grownSize.y - target->height()) <= 9)
                                grownSize = orvik::Vector2Int(target->width(), target->height());
                            // The output texture is borrowed for two draws. The retained image
                            // goes through it first and is copied into the layer's own texture;
                            // only then may the input be drawn there, because that second draw has
                            // to remain as the chain's image.
                            orvik::gpu::Graphics::Blit(retain, output, *_cropMat, 0);
                            zr_modrel_effect_layer::WriteRetain(ownedRetain, retain, output, grownSize);
                            orvik::gpu::Graphics::Blit(input, output, *_cropMat, 0);
                            // The enlarged picture counts as the chain's image even before the
                            // effect runs, so if the effect fails the chain goes on with the
                            // enlarged one.
                            latest = output;
                            input = latest;
                            output = zr_modrel_effect_layer::FreeTexture(latest, target, scratchTex);
                            // These two inputs were handed over before the canvas grew and still
                            // name the old textures. If the input was scratch, scratch has just
                            // become the output, and without this second update the effect would
                            // read the texture it draws into.
                            for (const auto& entity : list) {
                                if (entity->paramType == ET::ETParamType::RetainInput) entity->paramValue = retain;
                                else if (entity->paramType == ET::ETParamType::MainInput) entity->paramValue = ET::ETTexturePtr(input);
                                else continue;
                                effect->UpdateEffectParameterAsync(entity);
                            }
                        }
                    }

                    if (!capture.empty())
                        TextureExtension::SaveToPath(input,
                            zr_modrel_effect_layer::CaptureBase(capture, this, RenderIndex(), i, j) + "-" + effect->EffectName() + "_input"
                            + zr_modrel_effect_layer::SizeText(*input));
                    // Returns a status for a failing effect too, so one bad effect does not end
                    // the chain.
                    const ET::ETRenderStatus result = co_await DoMdEffectRender(*effect, input, output);
                    // An effect that drew nothing, or failed, leaves the latest result where it
                    // was: the chain goes on from the last good image, not from a stale texture.
                    if (result == ET::ETRenderStatus::Rendered) latest = output;
                    if (!capture.empty())
                        TextureExtension::SaveToPath(latest,
                            zr_modrel_effect_layer::CaptureBase(capture, this, RenderIndex(), i, j) + "-" + effect->EffectName() + "_ouput"
                            + zr_modrel_effect_layer::SizeText(*latest));
                }
                // Runs after each clip while this track or a later one reads the retained image.
                // If an effect of the clip asked for it, the clip's result is merged with the
                // retained image; otherwise the result simply replaces it.
                if (willUseRetain) {
                    if (needRetain) {
                        // The merge reads retain, which may already be the layer's own retained
                        // texture, so the result needs a third texture before it can be copied
                        // back there.
                        auto temp = ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), "特效-retain-临时", 0, 1);
                        try {
                            _blendMat->SetTexture(topId, latest);
                            _blendMat->SetTexture(bottomId, retain);
                            orvik::gpu::Graphics::Blit(latest, zr_modrel_effect_layer::TextureOf(temp), *_blendMat, 0);
                            // The material outlives this render, so it is pointed at black and
                            // does not keep references to pool textures that are about to be given
                            // back.
                            _blendMat->SetTexture(topId, orvik::gpu::Texture2D::blackTexture());
                            _blendMat->SetTexture(bottomId, orvik::gpu::Texture2D::blackTexture());
                            // Keeps the size of the current retained image, so an earlier
                            // enlargement of it survives the merge.
                            zr_modrel_effect_layer::WriteRetain(ownedRetain, retain, zr_modrel_effect_layer::TextureOf(temp),
                                orvik::Vector2Int(retain->width(), retain->height()));
                        } catch (...) {
                            // The cleanup at the end of the render knows nothing of this texture,
                            // so it has to be returned here before the exception travels on.
                            zr_modrel_effect_layer::GiveBack(temp);
                            throw;
                        }
                        zr_modrel_effect_layer::GiveBack(temp);
                    } else {
                        zr_modrel_effect_layer::WriteRetain(ownedRetain, retain, latest, orvik::Vector2Int(retain->width(), retain->height()));
                    }
                }
            }
        }
        // Needed when the last drawing step ended in scratch, as after two rendered effects
        // without expansion, or when nothing was drawn and latest is still the source.
        if (latest != target) zr_modrel_effect_layer::CopyTexture(latest, target);
        // Counted once per completed render, so that all captures of one render carry the same
        // number.
        if (!capture.empty()) ++RenderIndex();
    } catch (...) {
        failure = std::current_exception();
    }
    // Success and failure both pass here. Dropping the reference stops the input callback from
    // handing out a texture after its render. The pool textures go back only now, as scratch may
    // have held the image copied to target just above.
    layerInput_.reset();
    zr_modrel_effect_layer::GiveBack(scratch);
    zr_modrel_effect_layer::GiveBack(ownedRetain);
    // Rethrown last, so the caller learns of the failure when the layer no longer holds pool
    // textures of this render.
    if (failure) std::rethrow_exception(failure);
}
