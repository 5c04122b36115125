/*
 * Loads photos through one process-wide loader, shrinks them to the render scale, and keeps the
 * pixels held within a budget. The policy decides the size and counts what is held; the static
 * ZRRawARCCLoader functions own the loader and policy pair; each photo layer borrows its source
 * texture from that loader and hands it back when recycled or cleaned up. Prepare must run before
 * a source is asked for, because it sets the image path and the matting material. A masked photo
 * is rendered into a target the layer itself owns and reuses between frames.
 */
#include "render/layers/ZRPhotoRenderLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/ZRLogger.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/ImageHeader.h"
#include "render/loaders/ZRImageLoader.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "project/params/ZRLayerParameters.h"

using orvik::gpu::RenderTexture;
using orvik::gpu::Texture;
using orvik::gpu::Texture2D;

namespace {

// Round half to even, as the size helpers of the engine do.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
int DownToEven(int v) { return v - (v % 2); }

// The loader and its policy are created together by Init and dropped together.
struct RawLoaderState {
    std::shared_ptr<ZRRawARCCLoaderPolicy> policy;
    std::unique_ptr<ZRRawARCCLoader::Loader> loader;
};

RawLoaderState& RawState() {
    static RawLoaderState state;
    return state;
}

// Creates the pair on first use, so a load works without an explicit Init, also after Cleanup.
ZRRawARCCLoader::Loader& RequireLoader() {
    if (!RawState().loader) ZRRawARCCLoader::Init();
    return *RawState().loader;
}

// A render texture can outlive its GPU storage, so a non-null pointer is not enough for it; other
// textures count as alive while they are referenced.
bool IsDestroyed(const std::shared_ptr<Texture>& texture) {
    if (!texture) return true;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) return !rt->IsCreated();
    return false;
}

}  // namespace

// ---- Policy --------------------------------------------------------------------------------------

orvik::Vector2Int ZRRawARCCLoaderPolicy::FittedSize(orvik::Vector2 size, float sizeRatio, orvik::Vector2 maxSize) {
    // Worked example: 4000x3000 at ratio 0.5 with maxSize 1080x1920 gives 2000x1500. The limit is
    // 1920, the longer side exceeds it, and both sides shrink by 1920/2000 to 1920x1440.
    orvik::Vector2 v(size.x * sizeRatio, size.y * sizeRatio);
    // Both sides are held against the larger side of maxSize, so portrait and landscape images get
    // the same limit.
    const float limit = std::max(maxSize.x, maxSize.y);
    if (!(v.x < limit && v.y < limit)) {
        const float longer = std::max(v.x, v.y);
        if (longer > 0.0f) v = orvik::Vector2(v.x * limit / longer, v.y * limit / longer);
    }
    // Sides come out even and at least 2: 101 becomes 100, and 1 would become 0 but is raised to
    // 2, so a very thin image still yields a valid texture.
    return orvik::Vector2Int(std::max(2, DownToEven(RoundHalfEven(v.x))), std::max(2, DownToEven(RoundHalfEven(v.y))));
}

// Predicts the pixels that stay in memory after Load, not those of the full decode. It uses the
// same 0.99 threshold and the same FittedSize as Load, and the two must stay in step or the
// prediction differs from what is charged. With the example of FittedSize, 12,000,000 source
// pixels count as 2,764,800.
std::uint64_t ZRRawARCCLoaderPolicy::HeldSize(orvik::Vector2Int size) const {
    if (SizeRatio <= 0.99f)
        size = FittedSize(orvik::Vector2(static_cast<float>(size.x), static_cast<float>(size.y)), SizeRatio, MaxSize);
    return std::uint64_t(std::max(size.x, 0)) * std::uint64_t(std::max(size.y, 0));
}

std::string ZRRawARCCLoaderPolicy::BudgetRefusal(orvik::Vector2Int size) const {
    const std::uint64_t pixels = HeldSize(size);
    // The first test must come first: it guarantees that the unsigned subtraction in the second
    // cannot wrap. With a budget of 100 and 70 held, 30 more pixels pass and 31 are refused. An
    // empty string means accepted.
    if (pixels <= PixelBudget && heldPixels_ <= PixelBudget - pixels) return {};
    return "the image is " + std::to_string(size.x) + "x" + std::to_string(size.y) + " (held at " +
           std::to_string(pixels) + " pixels); with the " + std::to_string(heldPixels_) +
           " pixels of images already loaded that is more than the project's budget of " +
           std::to_string(PixelBudget) + " decoded pixels";
}

namespace {
// The loader's error form, which the host reads as "the image could not be loaded".
void LogImageRefused(const std::string& path, const std::string& reason) {
    ZRLogger::LogError("\n loadFromFileAsync: " + path + " 错误!!!\n error " + reason);
}
}  // namespace

// Checks the budget, decodes, shrinks if a ratio is set, then charges the result. Each failure
// returns null, with nothing charged.
orvik::Task<std::shared_ptr<Texture>> ZRRawARCCLoaderPolicy::Load(const std::string& path, bool) {
    // Reading the header first means an oversized image is refused without the memory cost of
    // decoding it.
    if (auto size = orvik::ReadImageHeaderSize(std::filesystem::path(path))) {
        if (std::string why = BudgetRefusal(orvik::Vector2Int(size->width, size->height)); !why.empty()) {
            LogImageRefused(path, why);
            co_return nullptr;
        }
    }
    std::shared_ptr<Texture2D> decoded = ZRCoreRender::ZRImageLoader::LoadFromFile(
        path, orvik::gpu::TextureWrapMode::Mirror, orvik::gpu::FilterMode::Bilinear);
    if (!decoded) co_return nullptr;
    // Photos are only sampled: the GPU copy is the one the cache holds.
    decoded->ReleaseCpuCopy();
    std::shared_ptr<Texture> image = std::move(decoded);
    // A header the probe did not read: the decoded size is checked instead.
    if (std::string why = BudgetRefusal(orvik::Vector2Int(image->width(), image->height())); !why.empty()) {
        LogImageRefused(path, why);
        co_return nullptr;
    }
    image->setName("photo_org");
    std::shared_ptr<Texture> result = image;
    if (SizeRatio <= 0.99f) {
        const orvik::Vector2Int size = FittedSize(
            orvik::Vector2(static_cast<float>(image->width()), static_cast<float>(image->height())), SizeRatio, MaxSize);
        auto resized = RenderTexture::Make(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::Default, 1, "Photo_resource");
        // Mirror and bilinear repeat the settings of the decoded texture, so sampling is the same
        // whether or not the image was shrunk.
        resized->setWrapMode(orvik::gpu::TextureWrapMode::Mirror);
        resized->setFilterMode(orvik::gpu::FilterMode::Bilinear);
        resized->Create();
        orvik::gpu::Graphics::Blit(image, resized);
        image.reset();  // the full-size decode goes at once
        result = resized;
    }
    // The charge is taken from the final texture and stored under its address, so Unload can later
    // subtract exactly this amount, even if SizeRatio has changed since.
    const std::uint64_t pixels = std::uint64_t(result->width()) * std::uint64_t(result->height());
    held_[result.get()] = pixels;
    heldPixels_ += pixels;
    co_return result;
}

orvik::Task<void> ZRRawARCCLoaderPolicy::Unload(std::shared_ptr<Texture> value) {
    // Erasing the entry keeps a second unload of the same texture from lowering the total twice; a
    // texture that was never charged leaves the total alone.
    if (auto it = held_.find(value.get()); it != held_.end()) {
        heldPixels_ -= it->second;
        held_.erase(it);
    }
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(value)) rt->Release();
    // A plain 2D texture is destroyed with its last reference, which the loader held.
    co_return;
}

// ---- Loader --------------------------------------------------------------------------------------

void ZRRawARCCLoader::Init() {
    // Calling this again replaces the policy too, so the held-pixel count and the ratio start
    // over.
    auto& state = RawState();
    state.policy = std::make_shared<ZRRawARCCLoaderPolicy>();
    state.loader = std::make_unique<Loader>(state.policy, "ZRRawARCCLoader");
}

ZRRawARCCLoader::Loader* ZRRawARCCLoader::loader() { return RawState().loader.get(); }
ZRRawARCCLoaderPolicy* ZRRawARCCLoader::policy() { return RawState().policy.get(); }

orvik::Task<std::shared_ptr<Texture>> ZRRawARCCLoader::LoadImage(std::string path, bool isAsync) {
    return RequireLoader().Load(path, isAsync);
}

orvik::Task<void> ZRRawARCCLoader::UnloadImage(std::shared_ptr<Texture> texture, bool isForceUnload) {
    // Without a loader there is nothing to give back, and none is created just for that.
    if (!RawState().loader) return orvik::Task<void>::CompletedTask();
    return RawState().loader->UnloadValue(texture, isForceUnload);
}

// Starts the cleanup without waiting for it. Unlike Cleanup, it keeps the loader and the policy,
// so the ratio set earlier stays in force.
void ZRRawARCCLoader::CleanupAll() {
    if (RawState().loader) RawState().loader->Cleanup().Forget();
}

// Affects later loads only; images already loaded keep their size.
void ZRRawARCCLoader::SetImageRatio(float ratio, orvik::Vector2 maxSize) {
    if (!RawState().policy) Init();
    RawState().policy->SizeRatio = ratio;
    RawState().policy->MaxSize = maxSize;
}

// No value can mean three things: the path is already loaded and costs no further pixels, the
// header could not be read and Load will check after decoding, or the image fits.
std::optional<std::string> ZRRawARCCLoader::BudgetRefusal(const std::string& path) {
    if (RequireLoader().IsLoaded(path)) return std::nullopt;
    const auto size = orvik::ReadImageHeaderSize(std::filesystem::path(path));
    if (!size) return std::nullopt;
    std::string why = RawState().policy->BudgetRefusal(orvik::Vector2Int(size->width, size->height));
    if (why.empty()) return std::nullopt;
    return why;
}

orvik::Task<void> ZRRawARCCLoader::Cleanup() {
    auto& state = RawState();
    if (state.loader) {
        // The loader must finish its cleanup before it is destroyed below.
        co_await state.loader->Cleanup();
        ZRLogger::Log("【RawLoader】清空所有资源 ");
    }
    state.loader.reset();
    state.policy.reset();
}

// Drops the pair without awaiting anything or calling the loader's Cleanup.
void ZRRawARCCLoader::ResetForShutdown() {
    auto& state = RawState();
    state.loader.reset();
    state.policy.reset();
}

// ---- Layer ---------------------------------------------------------------------------------------

ZRPhotoRenderLayer::~ZRPhotoRenderLayer() {
    if (scaleWithMaskRT_) scaleWithMaskRT_->Release();
}

// Returns whether the image path names a regular file. A missing file is an ordinary false, while
// JSON that is not an object or a matting shader that does not load throws.
orvik::Task<bool> ZRPhotoRenderLayer::Prepare(std::string layerJsonData) {
    (void)co_await ZRChildEffectHostRenderLayerBase::Prepare(layerJsonData);
    const auto json = nlohmann::json::parse(layerJsonData, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::invalid_argument("ZRPhotoRenderLayer::Prepare: the layer JSON is not a JSON object");
    const auto it = json.find("imagePath");
    // A missing or non-string path becomes empty, which ends in false below.
    imagePath_ = it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    mattingInversionMat_ = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kMattingShader);
    if (!mattingInversionMat_)
        throw std::runtime_error(std::string("ZRPhotoRenderLayer::Prepare: the shader \"") + kMattingShader +
                                 "\" could not be loaded");
    // With an error code, a file system error counts as "no file" instead of throwing.
    std::error_code ec;
    co_return !imagePath_.empty() && std::filesystem::is_regular_file(imagePath_, ec);
}

orvik::Vector2Int ZRPhotoRenderLayer::CurrentLayerSourceSize() const {
    // A loaded image reports its held size, which may be smaller than the file's; otherwise the
    // render size stands in.
    if (sourceTexture_ && !IsDestroyed(sourceTexture_))
        return orvik::Vector2Int(sourceTexture_->width(), sourceTexture_->height());
    const auto& parameters = RequireCurrentParameters("ZRPhotoRenderLayer::CurrentLayerSourceSize");
    return orvik::Vector2Int(RoundHalfEven(parameters.renderSize().x), RoundHalfEven(parameters.renderSize().y));
}

// Leaves either a texture or sourceFailed_ set. The flag keeps EnsureSourceTexture from retrying,
// and logging, on each request.
orvik::Task<void> ZRPhotoRenderLayer::LoadSourceTexture() {
    if (auto why = ZRRawARCCLoader::BudgetRefusal(imagePath_)) {
        // Refused from the header, before anything is decoded; the error names this layer.
        LogImageRefused(imagePath_, "layer '" + entityGuid() + "': " + *why);
        sourceTexture_.reset();
    } else {
        sourceTexture_ = co_await ZRRawARCCLoader::LoadImage(imagePath_, false);
    }
    // Tried again after the next recycling or restore, as a loaded image would be.
    sourceFailed_ = sourceTexture_ == nullptr;
}

orvik::Task<void> ZRPhotoRenderLayer::EnsureSourceTexture() {
    if (!IsDestroyed(sourceTexture_) || sourceFailed_) co_return;
    co_await LoadSourceTexture();
}

// Gives null when the image did not load, the loader's texture when there is no mask, and
// otherwise the layer's own masked target.
orvik::Task<std::shared_ptr<Texture>> ZRPhotoRenderLayer::GetLayerSourceTexture(std::shared_ptr<Texture>) {
    const auto& parameters = RequireCurrentParameters("ZRPhotoRenderLayer::GetLayerSourceTexture");
    std::string maskPath;
    if (auto value = parameters.GetValue<std::string>(P_MATTINGMASKPATH)) maskPath = value->value;
    co_await EnsureSourceTexture();
    // An image that did not load draws nothing: the composite below passes through.
    if (!sourceTexture_) co_return nullptr;
    const orvik::Vector2Int size = CurrentLayerSourceSize();

    // When the mask is removed its target is freed at once, and the remembered path is cleared so
    // that setting the same mask again renders anew.
    if (maskPath.empty()) {
        maskPath_.clear();
        if (scaleWithMaskRT_) scaleWithMaskRT_->Release();
        scaleWithMaskRT_.reset();
        co_return sourceTexture_;
    }
    // The masked image is rendered again only when the mask path or the size changes, or when the
    // target has lost its storage.
    if (maskPath == maskPath_ && scaleWithMaskRT_ && scaleWithMaskRT_->IsCreated() &&
        scaleWithMaskRT_->width() == size.x && scaleWithMaskRT_->height() == size.y)
        co_return scaleWithMaskRT_;

    maskPath_ = maskPath;
    // A new mask at an unchanged size reuses the existing target.
    if (!scaleWithMaskRT_ || scaleWithMaskRT_->width() != size.x || scaleWithMaskRT_->height() != size.y) {
        if (scaleWithMaskRT_) scaleWithMaskRT_->Release();
        scaleWithMaskRT_ = RenderTexture::Make(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::Default, 1,
                                               "photo_scaleWithMask");
        scaleWithMaskRT_->setWrapMode(orvik::gpu::TextureWrapMode::Mirror);
        scaleWithMaskRT_->Create();
    }
    std::shared_ptr<Texture> mask = co_await ZRRawARCCLoader::LoadImage(maskPath, false);
    // Remembered before the white texture may take the mask's place, because only a texture that
    // came from the loader may be handed back to it.
    const bool maskLoaded = mask != nullptr;
    if (!mask) mask = Texture2D::whiteTexture();
    ZRLogger::Log("[照片抠图]      photo-mattingMask纹理加载成功!");
    mattingInversionMat_->SetTexture("_MattingMaskTex", mask);
    orvik::gpu::Graphics::Blit(sourceTexture_, scaleWithMaskRT_, *mattingInversionMat_);
    // The material outlives this call, so it must let go of the mask before the mask is unloaded.
    mattingInversionMat_->SetTexture("_MattingMaskTex", Texture2D::whiteTexture());
    if (maskLoaded) co_await ZRRawARCCLoader::UnloadImage(mask, false);
    co_return scaleWithMaskRT_;
}

// Returns the source to the loader and clears the failure flag, which allows a fresh attempt. The
// masked target stays.
orvik::Task<void> ZRPhotoRenderLayer::LayerResourceRecyclingAfterRender() {
    if (sourceTexture_) {
        ZRLogger::Log("ZRPhotoRenderLayer 资源回收：[" + sourceTexture_->name() + ":" +
                      ZRLogger::Format(sourceTexture_->width()) + "*" + ZRLogger::Format(sourceTexture_->height()) + "]");
        ZRRawARCCLoader::UnloadImage(sourceTexture_, false).Forget();
    }
    sourceTexture_.reset();
    sourceFailed_ = false;
    co_return;
}

orvik::Task<void> ZRPhotoRenderLayer::LayerResourceRestore() {
    const auto& parameters = RequireCurrentParameters("ZRPhotoRenderLayer::LayerResourceRestore");
    // The scale compares widths only: rendering a 1080 wide project at 540 gives 0.5. A project
    // width of zero counts as 1.
    const float ratio = parameters.projectSize().x != 0.0f ? parameters.renderSize().x / parameters.projectSize().x : 1.0f;
    // Differences up to 0.01 keep the current ratio, so tiny size changes do not force images to
    // be decoded again.
    if (std::fabs(ratio - currentRatio_) > 0.01f) {
        if (sourceTexture_) ZRRawARCCLoader::CleanupAll();
        currentRatio_ = ratio;
        // Must precede the load below, which reads the ratio and the limit from the policy.
        ZRRawARCCLoader::SetImageRatio(ratio, parameters.renderSize());
    }
    co_await LoadSourceTexture();
    if (!sourceTexture_) co_return;
    ZRLogger::Log("ZRPhotoRenderLayer 资源恢复：[" + sourceTexture_->name() + ":" +
                  ZRLogger::Format(sourceTexture_->width()) + "*" + ZRLogger::Format(sourceTexture_->height()) +
                  "] ratio:" + ZRLogger::Format(currentRatio_));
}

orvik::Task<void> ZRPhotoRenderLayer::Cleanup() {
    imagePath_.clear();
    co_await ZRChildEffectHostRenderLayerBase::Cleanup();
    if (scaleWithMaskRT_) scaleWithMaskRT_->Release();
    scaleWithMaskRT_.reset();
    // The loader identifies the image by its texture, so the pointer is handed over before it is
    // dropped.
    if (sourceTexture_) co_await ZRRawARCCLoader::UnloadImage(sourceTexture_, false);
    sourceTexture_.reset();
    sourceFailed_ = false;
}
