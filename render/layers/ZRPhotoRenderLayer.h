#pragma once
// ZRPhotoRenderLayer: the render layer of a still image (entity type Photo).
//
// The image is loaded lazily (first GetLayerSourceTexture, or LayerResourceRestore) through the
// process-wide reference-counted ZRRawARCCLoader, so photo layers with the same file share one
// texture; while the project renders below full scale the loader holds each photo at most as large
// as the render size. An optional matting mask ("imageMattingMaskPath") is applied through the
// shader "MattingMask/MattingInversion" into a texture kept until the mask or the size changes.
// A file that does not decode gives no source texture, so the layer draws nothing and the
// composite below shows through; the loader has logged the error naming the file.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "common/ARCCLoader.h"

// Shrinks photos to the render size while the project renders below full scale, and keeps the
// photos held at once within a budget of decoded pixels.
//
// Each photo is limited on its own by the decoder (8192 x 8192 pixels), but a project may name
// many of them: the sum of the pixels of every photo the cache holds (at the size it is held,
// after the preview shrinking) may not pass PixelBudget, 134,217,728 pixels (512 MiB of RGBA,
// two 8192 x 8192 photos) by default. A photo that would pass it is refused from its header,
// before any pixel is decoded; it does not load and the rest renders. A photo already cached
// costs nothing more.
class ZRRawARCCLoaderPolicy : public ARCCLoaderPolicy<std::string, std::shared_ptr<orvik::gpu::Texture>> {
public:
    static constexpr std::uint64_t kDefaultPixelBudget = std::uint64_t(134217728);

    orvik::Vector2 MaxSize{1.0f, 1.0f};  // the render size
    float SizeRatio = 1.0f;              // preview scale (render width / project width)
    std::uint64_t PixelBudget = kDefaultPixelBudget;

    // Decodes the file (mirror wrapping, bilinear filtering), named "photo_org", and frees its CPU
    // copy once uploaded (a held photo costs its GPU pixels only); below a ratio of 0.99 a render
    // texture "Photo_resource" of the fitted, even size replaces it. None when the file does not
    // decode.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> Load(const std::string& path, bool isAsync) override;
    bool LoadedValueIsValid(const std::shared_ptr<orvik::gpu::Texture>& value) override { return value != nullptr; }
    // A render texture releases its GPU storage; a plain 2D texture is destroyed.
    orvik::Task<void> Unload(std::shared_ptr<orvik::gpu::Texture> value) override;

    // The size a photo of `size` is held at for this ratio and maximum size (both sides even).
    static orvik::Vector2Int FittedSize(orvik::Vector2 size, float sizeRatio, orvik::Vector2 maxSize);

    // The pixels of the photos held now.
    std::uint64_t HeldPixels() const noexcept { return heldPixels_; }
    // Why the photo at `path`, of `size` pixels in its header, may not be loaded now ("" when it
    // fits): it names the size, the budget and what is held already.
    std::string BudgetRefusal(orvik::Vector2Int size) const;

private:
    std::uint64_t HeldSize(orvik::Vector2Int size) const;

    std::uint64_t heldPixels_ = 0;
    std::map<const orvik::gpu::Texture*, std::uint64_t> held_;
};

// The process-wide cache of photos, path to shared texture.
class ZRRawARCCLoader {
public:
    using Loader = ARCCLoader<std::string, std::shared_ptr<orvik::gpu::Texture>>;

    ZRRawARCCLoader() = delete;

    // Creates the policy and the loader (done on first use).
    static void Init();
    // A shared texture of the file with one more reference; none when it does not decode.
    static orvik::Task<std::shared_ptr<orvik::gpu::Texture>> LoadImage(std::string path, bool isAsync);
    // One reference less; unloaded at zero or when forced.
    static orvik::Task<void> UnloadImage(std::shared_ptr<orvik::gpu::Texture> texture, bool isForceUnload);
    // Unloads every cached image without waiting; the loader stays usable.
    static void CleanupAll();
    // Takes effect for images loaded afterwards.
    static void SetImageRatio(float ratio, orvik::Vector2 maxSize);
    // Why loading `path` now would pass the decoded-pixel budget; none when it fits, when the
    // path is cached already or when its header gives no size (the decoder then decides).
    static std::optional<std::string> BudgetRefusal(const std::string& path);
    // Unloads everything and forgets the loader.
    static orvik::Task<void> Cleanup();
    // The engine is shutting down: forgets the loader and its budget at once (the cached
    // textures are freed with it, while the GPU device still runs), so an engine booted later in
    // the process starts with an empty cache and the whole budget.
    static void ResetForShutdown();

    // Inspection (tests, diagnostics); none before Init and after Cleanup.
    static Loader* loader();
    static ZRRawARCCLoaderPolicy* policy();
};

class ZRPhotoRenderLayer : public ZRChildEffectHostRenderLayerBase, public IZRLayerResourceRecyclingReceiver {
public:
    static constexpr const char* P_MATTINGMASKPATH = "imageMattingMaskPath";
    static constexpr const char* kMattingShader = "MattingMask/MattingInversion";

    ZRPhotoRenderLayer() = default;
    ~ZRPhotoRenderLayer() override;

    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Photo; }
    // Reads "imagePath" from the layer JSON and loads the matting material; true when a file
    // exists at the path. Throws std::invalid_argument for layer JSON that does not parse.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    orvik::Vector2Int CurrentLayerSourceSize() const override;
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    orvik::Task<void> Cleanup() override;

    // ---- Resource recycling ------------------------------------------------------------------
    // Hands the image back to the loader (not forced) and forgets it.
    orvik::Task<void> LayerResourceRecyclingAfterRender() override;
    orvik::Task<void> LayerResourceRecyclingBeforeRender() override { co_return; }
    // Reloads the image at the current preview scale (a scale change above 0.01 drops the whole
    // photo cache first).
    orvik::Task<void> LayerResourceRestore() override;

    const std::string& imagePath() const noexcept { return imagePath_; }
    float currentRatio() const noexcept { return currentRatio_; }
    // Null while the image is not loaded or did not load.
    const std::shared_ptr<orvik::gpu::Texture>& sourceTexture() const noexcept { return sourceTexture_; }

private:
    orvik::Task<void> EnsureSourceTexture();
    // Loads the image through the cache, unless it would pass the decoded-pixel budget.
    orvik::Task<void> LoadSourceTexture();

    std::shared_ptr<orvik::gpu::Texture> sourceTexture_;
    bool sourceFailed_ = false;  // the last load gave nothing; not tried again before recycling
    std::shared_ptr<orvik::gpu::RenderTexture> scaleWithMaskRT_;
    std::shared_ptr<orvik::gpu::Material> mattingInversionMat_;
    std::string maskPath_;
    float currentRatio_ = 1.0f;
    std::string imagePath_;
};
