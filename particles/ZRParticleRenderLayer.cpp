// ZRParticleRenderLayer: parameters, pre-render, batch and draw, guide polling, clean-up and the
// recycling hooks. See the header for the layer's shape.
#include "particles/ZRParticleRenderLayer.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/CommandBufferExtension.h"
#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "common/debug/IOExtension.h"
#include "particles/ZRParticleLimits.h"
#include "particles/ZRParticleNames.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/Runtime.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayer3DParameters.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRLayerFactory.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector4;
using orvik::gpu::Material;
using orvik::gpu::RenderTexture;
using orvik::gpu::Texture;

namespace {

constexpr const char* kDurationKey = "PARTICLE_DURATION";

void Log(const std::string& text) { ZRLogger::Log(std::string(ZRParticleRenderLayer::kLogPrefix) + text); }

// A function-local static is constructed on first use, so the hook can be set during start-up
// whatever the initialization order of other statics. It stays empty until SetShapeDataChangedHook
// is called.
ZRParticleRenderLayer::ShapeDataChangedHook& Hook() {
    static ZRParticleRenderLayer::ShapeDataChangedHook hook;
    return hook;
}

// A material instance of a resource shader; the shader stays with the loader.
std::shared_ptr<Material> MakeMaterial(const char* name) {
    auto shader = orvik::gpu::Shader::Find(name);
    if (!shader) throw std::runtime_error(std::string(ZRParticleRenderLayer::kLogPrefix) + "无法加载材质 " + name);
    return std::make_shared<Material>(shader);
}

// The text hash the duration cache keeps (any stable hash serves: it is only compared).
std::int32_t TextHash(const std::string& text) {
    // The mask keeps the low 31 bits, so the result fits the signed type and is never negative.
    // std::hash is only stable within one run of the program, so the value must not be stored
    // beyond it.
    return static_cast<std::int32_t>(std::hash<std::string>{}(text) & 0x7fffffff);
}

// The white mask array: bound for the mask arrays the renderer has not made (full coverage).
std::shared_ptr<orvik::gpu::Texture2DArray> WhiteMaskArray() {
    static std::shared_ptr<orvik::gpu::Texture2DArray> white;
    // Made anew when the device generation it belongs to is gone, since the static pointer would
    // otherwise keep handing out a texture of a lost device.
    if (!white || !orvik::gpu::GpuDevice::Instance().IsAlive(white->generation())) {
        white = orvik::gpu::Texture2DArray::Create(1, 1, 1, orvik::gpu::RenderTextureFormat::ARGB32,
                                                   "Particle_WhiteMask");
        // Filled through a command buffer of its own that executes at once, so the caller's
        // recorded commands are left alone and the texture is white before it is bound.
        orvik::gpu::CommandBuffer cmd("Particle_WhiteMask");
        cmd.SetRenderTarget(white, 0, 0);
        cmd.ClearRenderTarget(true, true, orvik::Color(1.0f, 1.0f, 1.0f, 1.0f));
        cmd.Execute();
    }
    return white;
}

std::int64_t RoundMillis(float seconds) {
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(seconds) * 1000.0));
}

nlohmann::json PointsJson(const std::vector<orvik::Vector2>& line) {
    nlohmann::json out = nlohmann::json::array();
    // Each inner pair starts with a string, so the JSON library builds an object and not an array
    // of arrays: the point (1, 2) becomes {"x":1.0,"y":2.0}.
    for (const auto& p : line) out.push_back({{"x", p.x}, {"y", p.y}});
    return out;
}

// A missing sequence or name is written as null, so the reader finds the same set of keys each
// time. "points" is a list of polylines, and "lines" nests one level deeper, as groups of
// polylines. The enums go out as plain integers, which makes their numeric values part of the
// message format.
std::string ShapeDataJson(const ZRIParticleShapeData& data) {
    nlohmann::json j;
    j["points"] = nlohmann::json::array();
    for (const auto& line : data.points()) j["points"].push_back(PointsJson(line));
    j["lines"] = nlohmann::json::array();
    for (const auto& group : data.lines()) {
        nlohmann::json g = nlohmann::json::array();
        for (const auto& line : group) g.push_back(PointsJson(line));
        j["lines"].push_back(std::move(g));
    }
    if (data.sequence()) j["sequence"] = *data.sequence();
    else j["sequence"] = nullptr;
    j["dataChanged"] = data.dataChanged();
    if (data.name()) j["name"] = *data.name();
    else j["name"] = nullptr;
    j["shape"] = static_cast<int>(data.shape());
    j["version"] = static_cast<int>(data.version());
    return j.dump();
}

}  // namespace

// ---- Class state ------------------------------------------------------------------------------

const std::vector<std::vector<std::string>>& ZRParticleRenderLayer::LinkedGroups() {
    // Keys that must reach the wrapper together. A change holding only PARTICLE_EMIT_RATE is
    // completed by OnParameterResourceChanged with the cached PARTICLE_EMIT_TYPE and
    // PARTICLE_EMIT_BURST_COUNT.
    static const std::vector<std::vector<std::string>> groups = {
        {"PARTICLE_COLOR_START", "PARTICLE_COLOR_LIFE", "PARTICLE_OPACITY_START", "PARTICLE_OPACITY_LIFE"},
        {"PARTICLE_FORCE_GRAVITY", "PARTICLE_FORCE_DIRECTION"},
        {"PARTICLE_EMIT_TYPE", "PARTICLE_EMIT_RATE", "PARTICLE_EMIT_BURST_COUNT"},
    };
    return groups;
}

void ZRParticleRenderLayer::RegisterLayerClass() {
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::ParticleSystem,
                                       [] { return std::make_shared<ZRParticleRenderLayer>(); });
}

// One list shared by the particle layers of a frame: the first layer empties it, each layer
// appends its item, and the last one draws them all. Layers therefore have to render in order and
// not at the same time.
std::vector<ZRParticleRenderLayer::BatchItem>& ZRParticleRenderLayer::batches() {
    static std::vector<BatchItem> list;
    return list;
}

int ZRParticleRenderLayer::opcId() {
    static const int id = orvik::gpu::Shader::PropertyToID("_Opacity");
    return id;
}

void ZRParticleRenderLayer::SetShapeDataChangedHook(ShapeDataChangedHook hook) { Hook() = std::move(hook); }

void ZRParticleRenderLayer::OnShapeDataChanged(const std::string& method, const std::string& json) {
    if (Hook()) Hook()(method, json);
}

ZRParticleRenderLayer::ZRParticleRenderLayer() = default;

// Clean-up of the wrapper is a coroutine and cannot be awaited here, so only the render target is
// released; the rest belongs to Cleanup.
ZRParticleRenderLayer::~ZRParticleRenderLayer() {
    if (renderTexture_) renderTexture_->Release();
}

// Created on first use. Cleanup and ReleaseParticle test wrapper_ directly, so that they do not
// create a wrapper merely to clean it up.
ZRIParticleWrapper& ZRParticleRenderLayer::Wrapper() {
    if (!wrapper_) wrapper_ = std::make_unique<ZRParticleWrapperWithoutCache>();
    return *wrapper_;
}

// Turns a missing parameter set into an exception naming the calling method. The reference points
// into the set held by the current frame's shared pointer and is not a copy.
const ZRLayerParameters& ZRParticleRenderLayer::Current(const char* what) const {
    const auto& p = currentFrameParameters();
    if (!p) throw std::logic_error(std::string("ZRParticleRenderLayer::") + what + ": no current parameter set");
    return *p;
}

// ---- Parameters -------------------------------------------------------------------------------

orvik::Task<void> ZRParticleRenderLayer::OnParameterResourceChanged(
    std::shared_ptr<ZROrvikParameterProvider> parameterProvider) {
    if (!parameterProvider) co_return;
    // A working copy of the groups; keys that arrive are struck out, so what remains in each group
    // is what this change lacks.
    std::vector<std::vector<std::string>> missing = LinkedGroups();
    parametersChanged_.clear();
    Log("OnParameterResourceChanged 收到了" + ZRLogger::Format(static_cast<int>(parameterProvider->Count())) +
        "个参数变化");
    for (const auto& [key, parameter] : *parameterProvider) {
        // The changed map holds only what the next pre-render has to apply, while the cached map
        // gathers the latest value of every key received. Each map gets its own adapter object.
        parametersChanged_[key] = std::make_shared<ZRParticleParamter>(key, parameter);
        parametersCached_[key] = std::make_shared<ZRParticleParamter>(key, parameter);
        for (auto& group : missing) group.erase(std::remove(group.begin(), group.end(), key), group.end());
    }
    // A linked group reaches the wrapper whole: the keys this change lacks come from the values
    // cached before; a key never received is skipped.
    const auto& groups = LinkedGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Nothing was struck out, so the change does not touch this group and there is nothing to
        // complete.
        if (missing[g].size() == groups[g].size()) continue;
        for (const auto& key : missing[g]) {
            const auto it = parametersCached_.find(key);
            if (it == parametersCached_.end()) {
                Log("关联参数缺失，跳过 " + key);
                continue;
            }
            parametersChanged_[key] = it->second;
        }
    }
}

std::int32_t ZRParticleRenderLayer::BlendMode() const {
    std::int32_t mode = 0;
    GetParameterValue<std::int32_t>("PARTICLE_STYLE_BLEND", mode, 0.0f);
    return mode;
}

// True only when the base image is switched on and the emitter shape is Sprite; a missing key
// counts as not visible.
bool ZRParticleRenderLayer::SpriteVisible() const {
    bool visible = false;
    std::int32_t type = 0;
    if (!GetParameterValue<bool>("PARTICLE_SHAPE_BASE_VISIBLE", visible, 0.0f) || !visible) return false;
    if (!GetParameterValue<std::int32_t>("PARTICLE_SHAPE_TYPE", type, 0.0f)) return false;
    return type == static_cast<std::int32_t>(ZRParticleShapeType::Sprite);
}

// Depends on currentMatrices_ and clipRealStartTime_, which PreRender sets, so it must run after
// those steps.
ZRParticleInfo ZRParticleRenderLayer::BuildParticleInfo() const {
    const ZRLayerParameters& p = Current("BuildParticleInfo");
    ZRParticleInfo info;
    info.fov = currentMatrices_.fov;
    info.cameraPosition = currentMatrices_.position;
    info.cameraRotation = currentMatrices_.rotation;
    info.projectSize = p.projectSize();
    info.layerGuid = entityGuid();
    info.near = currentMatrices_.nearPlane;
    info.far = currentMatrices_.farPlane;
    info.fps = static_cast<float>(p.renderFrameRate());
    // The start time is zero or negative, so subtracting it lengthens the span: a duration of 5 s
    // with a start of -2 s gives 7 s.
    info.duration = static_cast<float>(p.renderDuration() - static_cast<double>(clipRealStartTime_));
    info.enableTrails = false;
    info.blendMode = static_cast<ZRParticleLayerBlendMode>(BlendMode());
    info.enable3D = p.enable3D();
    info.realStart = clipRealStartTime_;
    // Copies the map that PreRender selected: the changes alone, or the full cached set after a
    // reset.
    info.parameters = *usingParameters_;
    const auto& current = currentFrameParameters();
    const auto matrixOf = [&current](const std::shared_ptr<ZRLayerParameters>& set) {
        // The first and last frames have no neighbour on one side; the current transform stands
        // in, so no movement is seen there.
        const auto& use = set ? set : current;
        return use->currentCompoundTransform()->localToWorldMatrix();
    };
    info.curLocalToWorldMatrix = matrixOf(current);
    info.prevLocalToWorldMatrix = matrixOf(previousFrameParameters());
    info.nextLocalToWorldMatrix = matrixOf(nextFrameParameters());
    return info;
}

// ---- Duration ---------------------------------------------------------------------------------

orvik::Task<std::shared_ptr<ZRParticleParamter>> ZRParticleRenderLayer::MakeDurationAdapter(double d, std::string t) {
    // Builds the parameter through its wire form, the same form a received value has, so the
    // wrapper can treat a computed duration like one sent from outside.
    OrvikParameterWire wire;
    wire.name = kDurationKey;
    wire.valueType = ZRValueType::Float;
    wire.value = std::move(t);
    auto parameter = co_await wire.Deconstruction();
    if (!parameter) throw std::runtime_error(std::string(kLogPrefix) + "无法生成 PARTICLE_DURATION");
    co_return std::make_shared<ZRParticleParamter>(kDurationKey, std::move(parameter), static_cast<float>(d));
}

// Returns true when the particle system has to be reset because its duration changed. A duration
// found in the change set takes precedence, and once one has been seen, durations are no longer
// computed from the render span.
orvik::Task<bool> ZRParticleRenderLayer::MakeDurationParameter() {
    double extra = 0.0;
    std::int32_t emitType = 0;
    // Emit type 1 lengthens the computed duration by kBurstExtra; a duration that was sent is used
    // as it is.
    if (GetParameterValue<std::int32_t>("PARTICLE_EMIT_TYPE", emitType, 0.0f) && emitType == 1) extra = kBurstExtra;

    if (const auto sent = parametersChanged_.find(kDurationKey); sent != parametersChanged_.end()) {
        clientSentDuration_ = true;
        const float c = sent->second->ToGeneralCurveParameter()->GetValue<float>(0.0f);
        // Compared in whole milliseconds, so float noise does not restart the particles: 2.0001
        // and 2.0002 both give 2000.
        if (RoundMillis(c) != RoundMillis(currentDuration_)) {
            currentDuration_ = c;
            Log("时长发生了变化，粒子需要重新加载 " + ZRLogger::Format(c));
            co_return true;
        }
        co_return false;
    }
    if (clientSentDuration_) co_return false;

    const ZRLayerParameters& p = Current("MakeDurationParameter");
    // With a render duration of 5 s, a start of -2 s and no extra, d is 7.
    const double d = extra + (p.renderDuration() - static_cast<double>(clipRealStartTime_));
    const std::string t = orvik::NumberText::FormatDoubleGeneral(d);
    const std::int32_t h = TextHash(t);
    // The first computed duration is stored in both maps: in the changes for this frame, and in
    // the cache so that a later full set-up includes it.
    if (!parameters_init_) {
        parameters_init_ = true;
        auto adapter = co_await MakeDurationAdapter(d, t);
        parametersChanged_[kDurationKey] = adapter;
        parametersCached_[kDurationKey] = adapter;
        parametersCache_[kDurationKey] = {h, 0};
        currentDuration_ = static_cast<float>(d);
        Log("时长发生了变化，粒子需要重新加载 " + t);
        co_return true;
    }
    const auto cached = parametersCache_.find(kDurationKey);
    // Later frames compare only the hash of the duration text, so an unchanged duration costs no
    // new adapter and causes no reset.
    if (cached == parametersCache_.end() || cached->second.first != h) {
        parametersChanged_.erase(kDurationKey);
        auto adapter = co_await MakeDurationAdapter(d, t);
        parametersChanged_[kDurationKey] = adapter;
        parametersCached_[kDurationKey] = adapter;
        parametersCache_[kDurationKey] = {h, 0};
        Log("时长发生了变化，粒子需要重新加载 " + t);
        co_return true;
    }
    co_return false;
}

// ---- Render target ----------------------------------------------------------------------------

void ZRParticleRenderLayer::CreateRenderTexture() const {
    const ZRLayerParameters& p = Current("CreateRenderTexture");
    // Rounded up so that the target covers a fractional size: 1279.5 becomes 1280.
    const int w = static_cast<int>(std::ceil(p.renderSize().x));
    const int h = static_cast<int>(std::ceil(p.renderSize().y));
    renderTexture_ = RenderTexture::Make(w, h, 0, orvik::gpu::RenderTextureFormat::ARGB32, antiAliasing_,
                                         "ParticleRenderTexture");
    renderTexture_->Create();
    renderTexturePrepared_ = true;
}

void ZRParticleRenderLayer::DestroyRenderTexture() const {
    if (renderTexture_) renderTexture_->Release();
    renderTexture_.reset();
    renderTexturePrepared_ = false;
}

// Creates the target when there is none, which is why the target's fields are changed from const
// methods.
Vector2Int ZRParticleRenderLayer::CurrentLayerSourceSize() const {
    if (!renderTexturePrepared_ || !renderTexture_) CreateRenderTexture();
    return Vector2Int(renderTexture_->width(), renderTexture_->height());
}

// Ignores the texture passed in. The result is null while no target has been created.
orvik::Task<std::shared_ptr<Texture>> ZRParticleRenderLayer::GetLayerSourceTexture(std::shared_ptr<Texture>) {
    co_return renderTexture_;
}

// ---- Pre-render -------------------------------------------------------------------------------

orvik::Task<void> ZRParticleRenderLayer::PreRender() {
    // The base class goes first; the parameter set and camera are read only afterwards.
    co_await ZRChildEffectHostRenderLayerBase::PreRender();
    const ZRLayerParameters& p = Current("PreRender");
    // Kept for the whole frame: the particle info, the batch, the final draw and the guides all
    // read this copy.
    currentMatrices_ = p.cameraMatrices();
    Log("粒子图层是3D图层");

    std::int32_t aa = 1;
    const bool aaRead = GetParameterValue<std::int32_t>("PARTICLE_AA", aa, 0.0f);
    // Must round exactly as CreateRenderTexture does. Any other rounding would find a mismatch on
    // every frame with a fractional size and rebuild the target each time.
    const int width = static_cast<int>(std::ceil(p.renderSize().x));
    const int height = static_cast<int>(std::ceil(p.renderSize().y));
    if (!renderTexturePrepared_ || !renderTexture_) {
        if (aaRead) antiAliasing_ = aa;
        CreateRenderTexture();
    } else if (aaRead && aa != antiAliasing_) {
        // Stored before the target is rebuilt, because CreateRenderTexture takes the sample count
        // from this member.
        antiAliasing_ = aa;
        DestroyRenderTexture();
        CreateRenderTexture();
    } else if (renderTexture_->width() != width || renderTexture_->height() != height) {
        // Either side changing its size makes the target anew.
        DestroyRenderTexture();
        CreateRenderTexture();
    }

    if (const auto it = parametersChanged_.find(P_REALSTART); it != parametersChanged_.end()) {
        const float v = it->second->ToGeneralCurveParameter()->GetValue<float>(0.0f);
        // A positive start is refused, which keeps duration and local time from falling below the
        // render values they are derived from. This has to precede MakeDurationParameter, which
        // subtracts the start.
        if (v > 0.0f) throw std::invalid_argument(kRealStartError);
        clipRealStartTime_ = v;
    }

    usingParameters_ = &parametersChanged_;
    const bool durationChanged = co_await MakeDurationParameter();
    if (durationChanged || particleReleased_) {
        // A reset wrapper has lost its set-up, so it is given the full cached set; the few changes
        // of this frame would leave it incomplete.
        co_await Wrapper().Reset();
        usingParameters_ = &parametersCached_;
    }
    if (!parametersChanged_.empty()) {
        for (const auto& [key, adapter] : parametersCached_) {
            // When anything changed, the cached general curves the change lacks are added too, so
            // they reach the wrapper with it. With no change at all the map stays empty and the
            // set-up is skipped.
            if (!parametersChanged_.contains(key) && Wrapper().IsGeneralCurve(key)) parametersChanged_[key] = adapter;
        }
    }
    ZRParticleInfo info = BuildParticleInfo();
    if (!info.parameters.empty()) {
        // Cleared only when there is something to set up; with an empty set the flag stays, and
        // the next pre-render resets the wrapper again.
        particleReleased_ = false;
        Log("内存 prerender 有更新 phash=" + ZRLogger::Format(reinterpret_cast<std::uintptr_t>(wrapper_.get())) +
            " layerhash=" + ZRLogger::Format(reinterpret_cast<std::uintptr_t>(this)));
        // A value beyond its limit fails this layer only: it draws nothing until the wrapper
        // takes a set-up, and the frame goes on with the other layers.
        try {
            co_await Wrapper().SetupParticles(std::move(info));
            refusal_.clear();
        } catch (const InvalidDataError& e) {
            Refused(e.what());
        }
    } else {
        Log("内存 prerender 无更新 phash=" + ZRLogger::Format(reinterpret_cast<std::uintptr_t>(wrapper_.get())) +
            " layerhash=" + ZRLogger::Format(reinterpret_cast<std::uintptr_t>(this)));
    }
    // The changes have been handed over; left in place, they would be applied again next frame.
    parametersChanged_.clear();
}

// ---- Materials --------------------------------------------------------------------------------

std::shared_ptr<Material> ZRParticleRenderLayer::ParticleMaterial() {
    // The keyword is set or cleared on every call because the wrapper may hand back a material
    // that still carries the last state. An outline parameter that is absent or not a bool counts
    // as not selected.
    auto material = Wrapper().GetParticleMaterial();
    bool selected = false;
    if (const auto& p = currentFrameParameters()) {
        if (const auto* stored = p->Find("PARTICLE_SELECTED_OUTLINE").get())
            if (const auto* typed = dynamic_cast<const ZROrvikParameterValue<bool>*>(stored)) selected = typed->value;
    }
    selectedOutline_ = selected;
    if (material) {
        if (selected) material->EnableKeyword(kSelectedKeyword);
        else material->DisableKeyword(kSelectedKeyword);
    }
    return material;
}

std::shared_ptr<Material> ZRParticleRenderLayer::SpriteDrawMaterial() {
    if (!spriteDrawMat_) spriteDrawMat_ = MakeMaterial(kSpriteMaterial);
    // Bound on each call: the material is kept between frames, while the sprite texture may have
    // changed.
    spriteDrawMat_->SetTexture(Render3DIds().s_MainTex, Wrapper().GetSpriteTexture());
    return spriteDrawMat_;
}

std::shared_ptr<Material> ZRParticleRenderLayer::PredivideMaterial() {
    if (!predivideMat_) predivideMat_ = MakeMaterial(kPredivideMaterial);
    return predivideMat_;
}

// ---- Render -----------------------------------------------------------------------------------

orvik::Task<void> ZRParticleRenderLayer::Render(std::shared_ptr<Texture> src, std::shared_ptr<RenderTexture> target) {
    if (!src || !target) throw std::invalid_argument("ZRParticleRenderLayer::Render: a texture is missing");
    const ZRLayerParameters& p = Current("Render");
    if (IOExtension::EnableSave && currentParticleInfo_) {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.3f", p.renderTime());
        const std::string time = buffer;
        nlohmann::json info;
        info["fov"] = currentParticleInfo_->fov;
        info["duration"] = currentParticleInfo_->duration;
        info["fps"] = currentParticleInfo_->fps;
        info["realStart"] = currentParticleInfo_->realStart;
        info["blendMode"] = static_cast<int>(currentParticleInfo_->blendMode);
        info["enable3D"] = currentParticleInfo_->enable3D;
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& [key, adapter] : currentParticleInfo_->parameters) keys.push_back(key);
        info["parameters"] = keys;
        IOExtension::SaveToDocument(info.dump(), "particle_parameters-" + time + ".log");
        nlohmann::json cached = nlohmann::json::array();
        for (const auto& [key, adapter] : parametersCached_) cached.push_back(key);
        IOExtension::SaveToDocument(cached.dump(), "particle_parameters_cached-" + time + ".log");
    }
    // The layer's item has to be in the list before the next call, because for the last particle
    // layer that call draws the list.
    AddToBatch();
    co_await ExecuteCommandBufferIfLast(std::move(src), std::move(target));
    // Not awaited, so guide work cannot delay or fail the frame. With no one to receive an
    // exception, PollShapeHelper catches and logs them itself.
    PollShapeHelper().Forget();
}

orvik::Task<void> ZRParticleRenderLayer::PollShapeHelper() {
    try {
        co_await CheckShapeHelper();
    } catch (const std::exception& e) {
        Log(std::string("辅助线生成失败 ") + e.what());
    } catch (...) {
        Log("辅助线生成失败");
    }
}

void ZRParticleRenderLayer::AddToBatch() {
    const std::shared_ptr<ZRLayerParameters>& params = currentFrameParameters();
    if (!params) throw std::logic_error("ZRParticleRenderLayer::AddToBatch: no current parameter set");
    const ZRLayer3DParameters& p3d = params->layer3DParameters;
    // Done before the refusal test below, so a refused first layer still clears away the previous
    // frame's items.
    if (p3d.isFirstParticleLayer) batches().clear();

    if (!refusal_.empty()) return;  // refused values: nothing to draw

    const double renderTime = params->renderTime();
    // Time since the real start: a render time of 1 s with a start of -2 s gives 3 s. The mesh and
    // the sprite shape use this time, whereas GetSptrMatrix takes the unshifted render time.
    const float time = static_cast<float>(renderTime) - clipRealStartTime_;
    currentParticleInfo_ = BuildParticleInfo();
    Wrapper().ReloadParticleInfo(*currentParticleInfo_);

    BatchItem item;
    item.drawMaterial = ParticleMaterial();
    item.sptrMatrix = Wrapper().GetSptrMatrix(static_cast<float>(renderTime));
    item.spriteEnabled = SpriteVisible();
    try {
        // A refusal here leaves before the item is appended, so the other layers' items are drawn
        // without it.
        item.mesh = Wrapper().Goto(time);
    } catch (const InvalidDataError& e) {
        Refused(e.what());
        return;
    }

    const auto& ids = Render3DIds();
    const std::shared_ptr<Material>& m = item.drawMaterial;
    if (m && m->HasProperty(ids.s_PreRenderCount)) {
        const int n = p3d.previous.count;
        // Set even when the count is 0, so a material that is reused does not keep an older count.
        m->SetInt(ids.s_PreRenderCount, n);
        // The buffers are filled before they are bound below, and only when there are previous
        // layers to describe.
        if (n > 0) UpdateComputeBuffer(p3d);
        m->SetFloat(ids.s_FarPlane, currentMatrices_.farPlane);
        m->SetFloat(ids.s_NearPlane, currentMatrices_.nearPlane);
        m->SetVector(ids.s_CanvasSize, Vector4(params->projectSize().x, params->projectSize().y, 0.0f, 0.0f));
        m->SetVector(ids.s_CameraPos, Vector4(0.0f, 0.0f, currentMatrices_.lookAtDistance, 0.0f));
        if (n > 0) {
            m->EnableKeyword(kDepthKeyword);
            m->SetBuffer(ids.s_PreModelMatrices, m_PreModelMatricesBuffer());
            m->SetBuffer(ids.s_PreModelMatricesInv, m_PreModelMatricesInvBuffer());
            m->SetBuffer(ids.s_PreModelSize, m_PreModelSizeBuffer());
            const auto& arrays = ZRLayersCommonUtils::AlphaTexArrayWith3DList();
            const int arrayIds[] = {ids.s_AlphaArray1, ids.s_AlphaArray2, ids.s_AlphaArray3, ids.s_AlphaArray4,
                                    ids.s_AlphaArray5};
            // All five slots get a texture. With two arrays available, slots 1 and 2 take them and
            // slots 3 to 5 take the white mask, which hides nothing.
            for (std::size_t i = 0; i < 5; ++i) {
                std::shared_ptr<Texture> t;
                if (i < arrays.size() && arrays[i]) t = arrays[i];
                else t = WhiteMaskArray();
                m->SetTexture(arrayIds[i], std::move(t));
            }
            m->SetInt(ids.s_PerAlphaArrayCount, ZRLayersCommonUtils::PerAlphaArrayCount);
        } else {
            // Without earlier 3D layers the depth variant has to be off, since its buffers are not
            // bound in this branch.
            m->DisableKeyword(kDepthKeyword);
        }
        m->SetFloat(opcId(), Opacity());
    }

    // A sprite emitter whose base image is not loaded draws no base quad.
    if (item.spriteEnabled && !Wrapper().GetSpriteTexture()) {
        Log("精灵底图不存在，不绘制底图");
        item.spriteEnabled = false;
    }
    if (item.spriteEnabled) {
        item.spriteMatrix = Wrapper().GetShapeMatrix(time);
        item.spriteDrawMat = SpriteDrawMaterial();
        if (IOExtension::EnableSave) {
            const auto tex = Wrapper().GetSpriteTexture();
            IOExtension::SaveToDocument(tex, "spriteTex" +
                                                 ZRLogger::Format(reinterpret_cast<std::uintptr_t>(tex.get())) + ".png");
        }
    }
    batches().push_back(std::move(item));
}

// Logs a reason only when it differs from the last one, so a refusal repeated each frame gives one
// line. The stored text also makes AddToBatch skip the layer until a set-up succeeds in PreRender
// and clears it.
void ZRParticleRenderLayer::Refused(const std::string& why) {
    if (why != refusal_)
        ZRLogger::LogError(std::string(kLogPrefix) + "layer '" + entityGuid() + "' draws nothing: " + why);
    refusal_ = why;
}

orvik::Task<void> ZRParticleRenderLayer::ExecuteCommandBufferIfLast(std::shared_ptr<Texture> src,
                                                                    std::shared_ptr<RenderTexture> target) {
    const ZRLayerParameters& p = Current("ExecuteCommandBufferIfLast");
    orvik::gpu::CommandBuffer& cmd = RequireCommandBuffer("ZRParticleRenderLayer::ExecuteCommandBufferIfLast");
    // Every particle layer but the last passes its input on unchanged, so the picture reaches the
    // next layer; its particles wait in the batch.
    if (!p.layer3DParameters.isLastParticleLayer) {
        cmd.Clear();
        cmd.Blit(src, target);
        cmd.Execute();
        cmd.Clear();
        if (IOExtension::EnableSave) IOExtension::SaveToDocument(target, "layerInput.png");
        co_return;
    }
    // The whole batch is drawn into the last layer's target, with the last layer's camera.
    if (!renderTexturePrepared_ || !renderTexture_) CreateRenderTexture();
    if (IOExtension::EnableSave) IOExtension::SaveToDocument(src, "src.png");
    cmd.Clear();
    cmd.SetRenderTarget(renderTexture_);
    cmd.SetViewProjectionMatrices(currentMatrices_.view, currentMatrices_.projection);
    cmd.ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The input goes in after the clear and before the draws, so the particles blend over the
    // picture below them.
    cmd.Blit(src, renderTexture_);
    for (const BatchItem& item : batches()) {
        // The base quad comes before the particles of its own item, so they appear on top of it.
        // Items are drawn in the order the layers were added, and an item without a mesh or
        // material is passed over.
        if (item.spriteEnabled && item.spriteDrawMat)
            CommandBufferExtension::DrawQuad(&cmd, item.spriteMatrix, item.spriteDrawMat, 0, 0);
        if (item.mesh && item.drawMaterial) cmd.DrawMesh(item.mesh, item.sptrMatrix, item.drawMaterial, 0, 0);
    }
    cmd.Execute();
    cmd.Clear();
    if (IOExtension::EnableSave) IOExtension::SaveToDocument(renderTexture_, "particle.png");
    // With nothing but particle layers the result goes through the predivide material on its way
    // to the target; otherwise it is copied as it is.
    if (p.onlyParticleLayers()) {
        orvik::gpu::Graphics::Blit(renderTexture_, target, *PredivideMaterial());
        if (IOExtension::EnableSave) IOExtension::SaveToDocument(target, "particle-divided-3d.png");
    } else {
        cmd.Blit(renderTexture_, target);
        cmd.Execute();
        cmd.Clear();
        if (IOExtension::EnableSave) IOExtension::SaveToDocument(target, "particle-non-divided-3d.png");
    }
}

// ---- Shape guides -----------------------------------------------------------------------------

orvik::Task<void> ZRParticleRenderLayer::CheckShapeHelper() {
    const auto enable = parametersCached_.find("PARTICLE_SHAPE_HELPER_ENABLE");
    if (enable == parametersCached_.end()) co_return;
    bool on = false;
    GetParameterValue<bool>("PARTICLE_SHAPE_HELPER_ENABLE", on, 0.0f);
    if (!on) {
        // A hash of 0 means that no helpers exist, so the clearing and its log line happen once
        // and not on every frame with the guides off.
        if (hash_ != 0) {
            hash_ = 0;
            shapeHelper_.reset();
            opHelper_.reset();
            Log("清除辅助线点位生成器");
        }
        co_return;
    }
    if (hash_ == 0) {
        hash_ = std::hash<const void*>{}(this);
        // std::hash may return 0, which is reserved for "no helpers"; without this the helpers
        // would be made again on each poll.
        if (hash_ == 0) hash_ = 1;
        shapeHelper_ = std::make_shared<ZRParticleShapeHelper>();
        opHelper_ = std::make_shared<ZRParticleShapeHelper>();
    }
    const ZRLayerParameters& p = Current("CheckShapeHelper");
    const int frameIdx = ZRParticleWrapperWithoutCache::TimeToIndex(p.renderTime(), p.renderFrameRate());
    std::int32_t version = 1;
    GetParameterValue<std::int32_t>("PARTICLE_SHAPE_HELPER_VERSION", version, 0.0f);
    Log("当前辅助线版本: " + ZRLogger::Format(version));
    shapeHelper_->SetupVersion(version);
    opHelper_->SetupVersion(version);
    // Stays 1 when the key is absent. The range test below is written as a negation so that NaN is
    // refused as well; the exception ends only this poll, since PollShapeHelper catches it.
    float pointMultiplier = 1.0f;
    GetParameterValue<float>("PARTICLE_SHAPE_HELPER_COUNT", pointMultiplier, 0.0f);
    // The guides sample 20 points per unit of the multiplier.
    if (!(pointMultiplier >= 0.0f && pointMultiplier <= ZRParticleLimits::kMaxGuidePointMultiplier))
        ZRParticleLimits::Refuse(kLogPrefix + ZRParticleLimits::LayerNamed(entityGuid()), "PARTICLE_SHAPE_HELPER_COUNT", ZRParticleLimits::NumberText(pointMultiplier),
                                 "a number from 0 to " + ZRParticleLimits::NumberText(ZRParticleLimits::kMaxGuidePointMultiplier));
    Vector2 scale(1.0f, 1.0f);
    GetParameterValue<Vector2>("PARTICLE_SHAPE_HELPER_SCALE", scale, 0.0f);

    ZRShapeHelperInput request;
    request.frameIdx = frameIdx;
    request.opMode = ZRParticleShapeOpMode::Nothing;
    request.canvasSize = p.projectSize();
    request.viewMatrix = currentMatrices_.view;
    request.projectMatrix = currentMatrices_.projection;
    request.pointMultiplier = pointMultiplier;
    // One vector key carries two scales: x for the shape guide here and y for the operate guide
    // below.
    request.scale = scale.x;
    request.pointType = ZRShapeHelperPointType::Shape;
    // The helpers may be dropped by a later frame while this one waits: keep what it uses here.
    const std::shared_ptr<ZRParticleShapeHelper> shape = shapeHelper_;
    const std::shared_ptr<ZRParticleShapeHelper> op = opHelper_;
    (void)co_await Wrapper().GetShapeLine(*shape, request);

    std::int32_t mode = 0;
    // Mode 0 or no mode means there is no operate guide, so the poll ends after the shape guide.
    if (!GetParameterValue<std::int32_t>("PARTICLE_SHAPE_HELPER_MODE", mode, 0.0f) || mode == 0) co_return;
    request.opMode = static_cast<ZRParticleShapeOpMode>(mode);
    request.scale = scale.y;
    request.pointType = ZRShapeHelperPointType::Operate;
    // Reuses the request with its mode, scale and point type replaced, and a second helper so the
    // two guides keep separate state. Only this guide is reported, and only when its data changed.
    ZRIParticleShapeData* data = co_await Wrapper().GetShapeLine(*op, request);
    if (data && data->dataChanged()) OnShapeDataChanged("OnShapeDataChanged", ShapeDataJson(*data));
}

// ---- Clean-up and recycling -------------------------------------------------------------------

orvik::Task<void> ZRParticleRenderLayer::Cleanup() {
    // Empties the list shared by all particle layers, not just this layer's item.
    batches().clear();
    DestroyRenderTexture();
    spriteDrawMat_.reset();
    parametersCached_.clear();
    parametersCache_.clear();
    // Together with the cleared caches this makes the next PreRender compute the duration afresh
    // and report it as changed.
    parameters_init_ = false;
    // Points away from the parameter maps, so an info built after clean-up carries no parameters.
    usingParameters_ = &emptyParameters_;
    predivideMat_.reset();
    orvik::Runtime::UnloadUnusedAssets();
    // The wrapper is cleaned but kept, so the layer can be set up again with the same object.
    if (wrapper_) co_await wrapper_->CleanUp();
    orvik::Runtime::UnloadUnusedAssets();
    orvik::Runtime::UnloadUnusedAssets();
    ReleaseComputeBuffers();
    co_await ZRChildEffectHostRenderLayerBase::Cleanup();
}

// The flag makes the next PreRender reset the wrapper and set it up again from the full cached
// set, so parametersCached_ has to survive a release.
orvik::Task<void> ZRParticleRenderLayer::ReleaseParticle() {
    particleReleased_ = true;
    if (wrapper_) co_await wrapper_->CleanUp();
}

orvik::Task<void> ZRParticleRenderLayer::LayerResourceRecyclingBeforeRender() {
    const auto& p = currentFrameParameters();
    // Releases before the render while the time is still under the threshold; the hook below does
    // so after the render once it is past. At exactly the threshold neither releases.
    if (p && p->renderTime() < kRecyclingTime) co_await ReleaseParticle();
}

orvik::Task<void> ZRParticleRenderLayer::LayerResourceRecyclingAfterRender() {
    const auto& p = currentFrameParameters();
    if (p && p->renderTime() > kRecyclingTime) co_await ReleaseParticle();
}

// Needs no work of its own, since PreRender rebuilds released particles when it finds the flag
// set.
orvik::Task<void> ZRParticleRenderLayer::LayerResourceRestore() {
    Log("LayerResourceRestore");
    co_return;
}
