/*
 * Renders a preloaded frame by running its jobs in order and blitting the last group result over
 * the background colour into one output texture. Within a job, layers draw in turn between two
 * temporary textures, each reading what the previous one wrote; the finished texture is handed to
 * the job's root provider, where a later job can pick it up. BeforeRender3D and AfterRender3D
 * carry the state of a 3D group from layer to layer through previous_ and the shared alpha mask
 * arrays. UpdateProjectSizeAndRenderSize must have produced an output before Render can succeed,
 * and Cleanup takes it away again.
 */
#include "render/renderer/ZRLayerRenderer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/ZRLogger.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "platform/tasks/Awaitables.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/layers/ZRCameraRenderLayer.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "render/layers/ZRRenderLayerBase.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRLayerFactory.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/layers/ZRVideoRenderLayer.h"
#include "render/layers/ZRAdjustRenderLayer.h"

using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using orvik::gpu::Texture2DArray;

namespace {

constexpr const char* kOutputProcessShader = "Layer/LayerOutputProcess";
const orvik::Color kTransparentBlack(0.0f, 0.0f, 0.0f, 0.0f);

struct CleanupHookEntry {
    // The identity by which RemoveCleanupHook finds the entry.
    ZRLayerRenderer::CleanupHookId id;
    ZRLayerRenderer::CleanupHook hook;
};

std::vector<CleanupHookEntry>& CleanupHooks() {
    // A function-local static is built on first use, so a hook can be added even while other
    // files' static objects are still being initialised.
    static std::vector<CleanupHookEntry> hooks;
    return hooks;
}

bool IsParticleLayer(const IOrvikRenderLayer& layer) {
    return layer.LayerType() == ZRRenderLayerType::ParticleSystem;
}

// Clears depth as well as colour, in a command buffer of its own that is executed before the
// function returns.
void ClearTarget(const std::shared_ptr<RenderTexture>& target, const orvik::Color& color) {
    orvik::gpu::CommandBuffer cmd("ZRLayerRenderer_Clear");
    cmd.SetRenderTarget(target);
    cmd.ClearRenderTarget(true, true, color);
    cmd.Execute();
}

void ClearArrays(const ZRLayerRenderer::AlphaArrayList& arrays) {
    orvik::gpu::CommandBuffer cmd("ZRLayerRenderer_ClearAlphaMasks");
    for (const auto& array : arrays) {
        if (!array) continue;
        // Slices nothing drew into since their last clear are transparent black already.
        for (int slice = 0; slice < array->depth(); ++slice) {
            if (!ZRLayersCommonUtils::AlphaMaskSliceMayBeDrawn(array, slice)) continue;
            cmd.SetRenderTarget(array, 0, slice);
            cmd.ClearRenderTarget(true, true, kTransparentBlack);
        }
    }
    cmd.Execute();
    // Slices are marked as cleared only after the commands have executed; marking them earlier
    // would let a failed clear pass for a finished one.
    for (const auto& array : arrays)
        if (array)
            for (int slice = 0; slice < array->depth(); ++slice) ZRLayersCommonUtils::MarkAlphaMaskSliceCleared(array, slice);
}

std::shared_ptr<Texture2DArray> MakeAlphaArray(int outputWidth, int outputHeight, const std::string& name) {
    // Masks have half the output's size, rounded down but never below one pixel: 1921 gives 960,
    // and 1 gives 1 instead of 0.
    const int w = std::max(1, static_cast<int>(static_cast<float>(outputWidth) * 0.5f));
    const int h = std::max(1, static_cast<int>(static_cast<float>(outputHeight) * 0.5f));
    return Texture2DArray::Create(w, h, ZRLayerRenderer::AlphaArraySlices, RenderTextureFormat::ARGB32, name);
}

// Hands the texture back and empties the caller's reference, so releasing the same variable twice
// does nothing the second time. The job code relies on this, because several paths release
// textures that may already be gone.
void Release(std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (rt) ZRTempRenderTexture::ZRReleaseTemporary(rt);
    rt.reset();
}

// Access to the 3D parameters for the two group hooks; what is the calling method's name, used in
// the message of the exception.
ZRLayer3DParameters& Layer3D(IOrvikRenderLayer& layer, const char* what) {
    const auto& parameters = layer.currentFrameParameters();
    if (!parameters)
        throw std::logic_error(std::string("ZRLayerRenderer::") + what +
                               ": the layer has no current parameter set (the frame preload did not run for it)");
    return parameters->layer3DParameters;
}

// The layer classes of the rendering core, registered with the factory when the engine starts.
const bool g_layerClassesRegistered = (ZRLayerRenderer::RegisterLayerClasses(), true);

}  // namespace

void ZRLayerRenderer::RegisterLayerClasses() {
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Photo, [] { return std::make_shared<ZRPhotoRenderLayer>(); });
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Root, [] { return std::make_shared<ZRRootRenderLayer>(); });
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Video, [] { return std::make_shared<ZRVideoRenderLayer>(); });
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Adjust, [] { return std::make_shared<ZRAdjustRenderLayer>(); });
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Camera, [] { return std::make_shared<ZRCameraRenderLayer>(); });
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::ObservationCamera,
                                       [] { return std::make_shared<ZRObservationCameraRenderLayer>(); });
}

// The pair of textures a job draws with. The newest picture is in output; Swap makes it the input
// of the next layer and frees the other texture to be drawn into.
struct ZRLayerRenderer::JobTextures {
    std::shared_ptr<ZRTempRenderTexture> input;
    std::shared_ptr<ZRTempRenderTexture> output;

    void Swap() noexcept { std::swap(input, output); }
    void ReleaseAll() {
        Release(input);
        Release(output);
    }
};

ZRLayerRenderer::ZRLayerRenderer() = default;

ZRLayerRenderer::~ZRLayerRenderer() {
    if (output_) output_->Release();
}

ZRLayerRenderer::AlphaArrayList& ZRLayerRenderer::AlphaTexArrayWith3DList() {
    return ZRLayersCommonUtils::AlphaTexArrayWith3DList();
}

int ZRLayerRenderer::BackgroundColor() {
    // The static keeps the id after the first lookup, so later frames do not look the name up
    // again.
    static const int id = orvik::gpu::Shader::PropertyToID("_BackgroundColor");
    return id;
}

void ZRLayerRenderer::UpdateCameraMatrices(orvik::Vector2Int fullFrameSize) {
    CameraMatrices::UpdateDefaultMatrices(orvik::Vector2(fullFrameSize));
}

orvik::Task<std::shared_ptr<RenderTexture>> ZRLayerRenderer::UpdateProjectSizeAndRenderSize(
    orvik::Vector2Int projectSize, orvik::Vector2Int renderSize) {
    const int maxTextureSize = orvik::gpu::GpuDevice::Instance().MaxTextureSize();
    // Checked before any member changes: when the size is refused, the previous output and sizes
    // stay in force and the caller gets null.
    if (std::max(renderSize.x, renderSize.y) > maxTextureSize) {
        ZRLogger::LogError("更新渲染尺寸失败。渲染尺寸" + ZRLogger::Format(renderSize) + "超过最大纹理大小！");
        co_return nullptr;
    }
    currentRenderingSize_ = renderSize;
    projectSize_ = projectSize;
    // The matrices follow the project size, not the render size, so a preview at a lower
    // resolution keeps the same geometry.
    UpdateCameraMatrices(projectSize);

    // A size without pixels drops the output. The method then skips the mask arrays and returns
    // null, and Render returns false until a usable size is set.
    if (renderSize.x < 1 || renderSize.y < 1) {
        if (output_) output_->Release();
        output_.reset();
    } else if (!output_ || output_->width() != renderSize.x || output_->height() != renderSize.y) {
        // Create or resize: default format, no depth buffer, mirrored wrapping, no mip maps, 2x AA.
        if (output_) output_->Release();
        auto texture = RenderTexture::Make(renderSize.x, renderSize.y, 0, RenderTextureFormat::Default, 2,
                                           "ZRLayerRenderer_Output");
        texture->setWrapMode(orvik::gpu::TextureWrapMode::Mirror);
        texture->Create();
        output_ = std::move(texture);
    }
    // An output kept at its old size is cleared too, so the previous picture does not survive an
    // update.
    if (output_) ClearTarget(output_, kTransparentBlack);

    if (output_) {
        auto& list = AlphaTexArrayWith3DList();
        if (!list.empty()) {
            const int oldW = list.front() ? list.front()->width() : 0;
            const int oldH = list.front() ? list.front()->height() : 0;
            for (auto& array : list) {
                const std::string name = array ? array->name() : std::string("3D_Tex");
                const int w = static_cast<int>(static_cast<float>(output_->width()) * 0.5f);
                const int h = static_cast<int>(static_cast<float>(output_->height()) * 0.5f);
                // Arrays that already have the right size are kept; the others are replaced under
                // their old name. Afterwards the front entry is not null, which the log below
                // depends on.
                if (!array || array->width() != w || array->height() != h)
                    array = MakeAlphaArray(output_->width(), output_->height(), name);
            }
            const int newW = list.front()->width();
            const int newH = list.front()->height();
            ZRLogger::Log("✈️  更新3D AlphaMask 纹理  之前:" + ZRLogger::Format(oldW) + " * " + ZRLogger::Format(oldH) +
                          "   现在:" + ZRLogger::Format(newW) + " * " + ZRLogger::Format(newH));
        } else {
            list.push_back(MakeAlphaArray(output_->width(), output_->height(), "3D_Tex1"));
        }
        ZRLogger::Log("✈️  初始化或更新3D AlphaMask 纹理成功！");
    }

    // Loaded once and kept, also across Cleanup, so later size changes skip the load.
    if (!layerOutputProcessMaterial_) {
        auto shared = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kOutputProcessShader);
        if (!shared)
            throw std::runtime_error(std::string("ZRLayerRenderer: the shader \"") + kOutputProcessShader +
                                     "\" could not be loaded");
        // The renderer's own copy: the shared material stays untouched.
        layerOutputProcessMaterial_ = std::make_shared<orvik::gpu::Material>(*shared);
    }
    co_return output_;
}

void ZRLayerRenderer::ClearOutput(const orvik::Color& color) {
    if (output_) ClearTarget(output_, color);
}

orvik::Task<bool> ZRLayerRenderer::Render(ZRPreloadedFrameRenderDataPtr frameRenderData, orvik::Color backgroundColor,
                                          double time, bool isExport) {
    if (!frameRenderData) {
        ZRLogger::LogError("渲染帧[" + ZRLogger::Format(time) + "]失败，预加载Layer栈为空，考虑Layer栈加载失败！");
        co_return false;
    }
    if (!output_) {
        ZRLogger::LogError("渲染帧[" + ZRLogger::Format(time) + "]失败，OutputTexture未初始化成功！");
        co_return false;
    }
    currentRenderTime_ = time;
    std::shared_ptr<IOrvikRootProvider> lastRootProvider;
    auto& pool = ZRTempRTManager::Instance();

    const std::size_t jobCount = frameRenderData->RenderJobCount();
    for (std::size_t jobIndex = 0; jobIndex < jobCount; ++jobIndex) {
        const ZRRenderJob& job = frameRenderData->RenderJobFromTop(jobIndex);
        // A 3D group does not continue from one job into the next.
        previous_.count = 0;
        JobTextures textures;

        bool passThrough = false;
        if (job.layerQueue.size() == 1) {
            const auto& only = job.layerQueue.front();
            auto* root = dynamic_cast<IOrvikRootProvider*>(only.get());
            // A job made up of one unchanged root layer needs no drawing: the texture that root
            // holds becomes the job's result as it is. The root's reference is cleared in the same
            // step so that the texture has a single owner and is not released twice.
            if (root && !root->ParameterChanged()) {
                textures.output = root->RootLayerTemporaryInputTexture();
                root->RootLayerTemporaryInputTexture(nullptr);
                passThrough = true;
            }
        }

        if (!passThrough) {
            // Rendering well below the project's size gets stronger anti-aliasing: 960 for a
            // project 1920 wide is a ratio of 0.5, which is then compared with HighAntiAliasRatio.
            // A project width of 0 counts as ratio 1 and avoids the division.
            const float ratio = projectSize_.x != 0 ? static_cast<float>(currentRenderingSize_.x) /
                                                          static_cast<float>(projectSize_.x)
                                                    : 1.0f;
            const int anti = ratio < HighAntiAliasRatio ? 4 : 1;
            // Both stages below store their exception here, so that one place returns the two
            // textures to the pool before rethrowing it.
            std::exception_ptr failure;
            try {
                // The labels fit the roles after the first Swap, when this texture becomes the
                // first layer's input. That is also why this one is cleared: the first layer has
                // to start from an empty picture.
                textures.output = ZRTempRenderTexture::ZRGetTemporary(output_->width(), output_->height(),
                                                                       "main_input", 0, anti);
                textures.input = ZRTempRenderTexture::ZRGetTemporary(output_->width(), output_->height(),
                                                                      "main_output", 0, anti);
                ClearTarget(textures.output->texture(), kTransparentBlack);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!failure) {
                std::vector<std::shared_ptr<IOrvikRenderLayer>> particleLayers;
                // Judged over the whole queue, including layers that will be skipped, before any
                // particle layer is drawn. A null entry makes it false.
                const bool onlyParticleLayers = std::all_of(
                    job.layerQueue.begin(), job.layerQueue.end(),
                    [](const std::shared_ptr<IOrvikRenderLayer>& l) { return l && IsParticleLayer(*l); });
                try {
                    for (const auto& layer : job.layerQueue) {
                        if (!layer || !layer->PerformRendering()) continue;
                        const bool is3D = layer->enable3D();
                        // Particle layers are held back while 3D layers follow and are drawn
                        // before the next layer that is not 3D. A queue of particle P, 3D layers A
                        // and B, and 2D layer C is drawn as A, B, P, C.
                        if (!is3D && !particleLayers.empty()) {
                            co_await FlushParticleLayers(particleLayers, onlyParticleLayers, textures);
                            particleLayers.clear();
                        }
                        if (IsParticleLayer(*layer)) {
                            particleLayers.push_back(layer);
                            continue;
                        }
                        BeforeRender3D(*layer);
                        // The swap has to come before the render: it turns the picture so far into
                        // the input. A skipped or held back layer does not swap, so the picture
                        // passes by it unchanged.
                        textures.Swap();
                        pool.RecalculateTotalSizeOfTemporaryTextures();
                        co_await RenderLayer(layer, textures.input->texture(), textures.output->texture());
                        // During an export, once temporary textures exceed the limit, those marked
                        // as released are cleaned up and the coroutine waits for the next frame
                        // before it goes on.
                        if (isExport && pool.CurrentTempRTMemorySize() > pool.TempRTMemorySizeLimited()) {
                            pool.Clean(TempReleaseMode::JustReleaseMarked);
                            co_await orvik::NextFrame();
                        }
                        AfterRender3D(*layer);
                        // The layer has been drawn, so the group picture it was holding is no
                        // longer needed and goes back to the pool.
                        if (auto* provider = dynamic_cast<IOrvikRootProvider*>(layer.get())) {
                            auto held = provider->RootLayerTemporaryInputTexture();
                            Release(held);
                            provider->RootLayerTemporaryInputTexture(nullptr);
                        }
                    }
                    // Particle layers at the end of the queue have no later 2D layer to trigger
                    // their drawing.
                    if (!particleLayers.empty())
                        co_await FlushParticleLayers(particleLayers, onlyParticleLayers, textures);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (failure) {
                textures.ReleaseAll();
                std::rethrow_exception(failure);
            }
        }

        // Hand-over to the group output.
        if (job.output) {
            auto held = job.output->RootLayerTemporaryInputTexture();
            // The provider's older texture is returned unless it is the very one being handed
            // over; releasing that one would give away a texture the provider is about to hold.
            if (held != textures.output) Release(held);
            job.output->RootLayerTemporaryInputTexture(textures.output);
            // Ownership has moved to the provider. Only this reference is dropped; a Release here
            // would return a texture that is still to be read.
            textures.output.reset();
            lastRootProvider = job.output;
        } else {
            // Without a provider nobody can read the result, so it goes straight back to the pool.
            Release(textures.output);
        }
        Release(textures.input);
    }

    // No job delivered a group picture. An empty frame showing just the background counts as
    // success, unlike a provider that holds no texture further down.
    if (!lastRootProvider) {
        ClearOutput(backgroundColor);
        co_return true;
    }

    const auto result = lastRootProvider->RootLayerTemporaryInputTexture();
    if (!result || !result->texture()) {
        ClearOutput(backgroundColor);
        ZRLogger::LogWarning("LayerRenderer未获取到渲染输出！");
        co_return false;
    }
    // The output pass writes every pixel of the output (blending off), so the output is not
    // cleared before it: on the multisampled output a clear costs as much as the pass itself.
    layerOutputProcessMaterial_->SetColor(BackgroundColor(), backgroundColor);
    // If the blit fails, the output shows the background instead of an unfinished picture, and the
    // caller still gets the exception.
    try {
        orvik::gpu::Graphics::Blit(result->texture(), output_, *layerOutputProcessMaterial_);
    } catch (...) {
        ClearOutput(backgroundColor);
        throw;
    }

    // Runs after the blit because the last provider's texture is its source. Several jobs may
    // share a provider: the first pass empties it and the next finds null, which Release ignores.
    for (std::size_t jobIndex = 0; jobIndex < jobCount; ++jobIndex) {
        const ZRRenderJob& job = frameRenderData->RenderJobFromTop(jobIndex);
        if (!job.output) continue;
        auto held = job.output->RootLayerTemporaryInputTexture();
        Release(held);
        job.output->RootLayerTemporaryInputTexture(nullptr);
    }
    co_return true;
}

orvik::Task<void> ZRLayerRenderer::FlushParticleLayers(std::vector<std::shared_ptr<IOrvikRenderLayer>>& particleLayers,
                                                       bool onlyParticleLayers, JobTextures& textures) {
    for (const auto& layer : particleLayers) {
        // The flag has to be set before the layer renders. AfterRender3D is not called for these
        // layers, so they add no entry to previous_; the caller empties the list.
        if (const auto& parameters = layer->currentFrameParameters())
            parameters->setOnlyParticleLayers(onlyParticleLayers);
        BeforeRender3D(*layer);
        textures.Swap();
        co_await RenderLayer(layer, textures.input->texture(), textures.output->texture());
    }
}

// The shared pointers are taken by value so that the layer and both textures stay alive while the
// coroutine is suspended. A root layer's held group picture is released only after its Render has
// finished.
orvik::Task<void> ZRLayerRenderer::RenderLayer(std::shared_ptr<IOrvikRenderLayer> layer,
                                               std::shared_ptr<RenderTexture> input,
                                               std::shared_ptr<RenderTexture> output) {
    if (!layer) throw std::invalid_argument("ZRLayerRenderer::RenderLayer: no layer was given");
    co_await layer->Render(std::move(input), std::move(output));
    if (layer->LayerType() == ZRRenderLayerType::Root) {
        if (auto* provider = dynamic_cast<IOrvikRootProvider*>(layer.get())) {
            auto held = provider->RootLayerTemporaryInputTexture();
            if (held) {
                Release(held);
                provider->RootLayerTemporaryInputTexture(nullptr);
            }
        }
    }
}

void ZRLayerRenderer::BeforeRender3D(IOrvikRenderLayer& layer) {
    if (!layer.enable3D()) return;
    ZRLayer3DParameters& p = Layer3D(layer, "BeforeRender3D");
    // The first layer of a group prepares the state for the whole group: enough mask arrays,
    // cleared masks, and room in previous_ for the announced number of layers.
    if (p.isFirst3DLayer && p.layer3DGroupCount > 0) {
        auto& list = AlphaTexArrayWith3DList();
        const int n = static_cast<int>(list.size());
        if (p.layer3DGroupCount > PerAlphaArrayCount * n && output_) {
            // The division rounds down and the added one covers the remainder. A shortfall of
            // exactly PerAlphaArrayCount gives 1 + 1 = 2 arrays, so one is spare; the loop stops
            // at MaxAlphaArrayCount in either case.
            const int add = (p.layer3DGroupCount - PerAlphaArrayCount * n) / PerAlphaArrayCount + 1;
            for (int i = 0; i < add && static_cast<int>(list.size()) < MaxAlphaArrayCount; ++i)
                list.push_back(MakeAlphaArray(output_->width(), output_->height(), "3D_Tex"));
            ZRLogger::Log("✈️  增加3D AlphaMask 纹理: " + ZRLogger::Format(static_cast<int>(list.size())));
        }
        ClearArrays(list);
        previous_.Init(p.layer3DGroupCount);
    }
    // The layer gets the state of the group as it was before its own turn; its own entry is added
    // later by AfterRender3D.
    p.previous.Copy(previous_);
    // Four layers share one mask group: layer index 6 goes to group 6 / 4 = 1, at place 6 % 4 = 2.
    p.current.alphaMaskGroupIndex = p.layerIndexWith3D / 4;
    p.current.alphaMaskGroupInsideIndex = p.layerIndexWith3D % 4;
}

void ZRLayerRenderer::AfterRender3D(IOrvikRenderLayer& layer) {
    if (!layer.enable3D()) {
        // A layer that is not 3D ends the run, so 3D layers after it do not see the ones before
        // it.
        previous_.count = 0;
        return;
    }
    const ZRLayer3DParameters& p = Layer3D(layer, "AfterRender3D");
    // The room set up by Init for the group; 0 if no group has been started yet.
    const auto capacity = previous_.modelMatrices ? static_cast<std::int32_t>(previous_.modelMatrices->size()) : 0;
    if (previous_.count >= capacity) {
        // The group was announced with fewer layers than it holds: there is no slot for this one.
        ZRLogger::LogWarning("ZRLayerRenderer: 3D layer beyond its group's announced count");
        return;
    }
    // Writes to the slot at the current count and then advances it, so the first layer of a group
    // takes slot 0. The values are read after the layer's render, and the next 3D layer receives
    // them through Copy.
    previous_.Set(previous_.count, p.current.modelMatrix, p.current.modelMatrixInverse,
                  orvik::Vector4(p.current.modelSize.x, p.current.modelSize.y, 0.0f, 0.0f),
                  static_cast<float>(p.current.modelBlendMode));
    ++previous_.count;
}

void ZRLayerRenderer::Cleanup() {
    if (output_) output_->Release();
    output_.reset();
    currentRenderingSize_ = orvik::Vector2Int(0, 0);
    projectSize_ = orvik::Vector2Int(0, 0);
    auto& list = AlphaTexArrayWith3DList();
    if (!list.empty()) {
        list.clear();
        ZRLogger::Log("✈️  删除texArray");
    }
    // Its storage goes now: a material that drew with it may still hold the object.
    if (auto& depth = ZRLayersCommonUtils::GroupDepthTexture3D()) {
        depth->Release();
        depth.reset();
    }
    // A copy: a hook may add or remove hooks.
    const std::vector<CleanupHookEntry> hooks = CleanupHooks();
    for (const auto& entry : hooks) entry.hook();
}

ZRLayerRenderer::CleanupHookId ZRLayerRenderer::AddCleanupHook(CleanupHook hook) {
    static CleanupHookId next = 0;
    // Ids start at 1, which leaves 0 to mean that nothing was registered; an empty hook gets that
    // answer.
    if (!hook) return 0;
    const CleanupHookId id = ++next;
    CleanupHooks().push_back({id, std::move(hook)});
    return id;
}

bool ZRLayerRenderer::RemoveCleanupHook(CleanupHookId id) {
    auto& hooks = CleanupHooks();
    const auto it = std::find_if(hooks.begin(), hooks.end(), [id](const CleanupHookEntry& e) { return e.id == id; });
    // False for 0, for an unknown id and for one already removed, so removing twice changes
    // nothing.
    if (id == 0 || it == hooks.end()) return false;
    hooks.erase(it);
    return true;
}
