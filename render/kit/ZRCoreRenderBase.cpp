/*
 * Supplies default behaviour for render items, the render core and the resource loader. The core's
 * Initialize makes the command buffer, UpdateTextureInfo sizes the render textures and derives the
 * camera matrices, and Dispose gives the textures up. The loader keeps the materials it creates
 * and the images it decodes until Preload or Dispose empties both stores. A texture that cannot be
 * loaded is replaced by black instead of failing the caller.
 */
#include "render/kit/ZRCoreRenderBase.h"

#include <stdexcept>

#include "common/ZRLogger.h"
#include "common/effects/COMTextureHelper.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/Resources.h"
#include "render/loaders/ZRImageLoader.h"

namespace ZRCoreRender {

bool ZRCoreRenderItemBase::RenderWithCommandBuffer(orvik::gpu::CommandBuffer& /*cmd*/, const TexturePtr& /*in*/,
                                                   const RenderTexturePtr& /*target*/, const RenderTexturePtr& /*cache*/) {
    return true;
}

// As a coroutine this holds inputTexture by reference, so the caller's pointer must stay alive
// until the body has run.
orvik::Task<bool> ZRCoreRenderItemBase::RenderWithCommandBuffer(orvik::gpu::CommandBuffer& /*cmd*/,
                                                                const TexturePtr& inputTexture,
                                                                const RenderTexturePtr& /*target*/) {
    if (InTexture != inputTexture) InTexture = inputTexture;
    co_return false;
}

void ZRCoreRenderBase::InitializeRenderCore() { _commandRender = std::make_unique<orvik::gpu::CommandBuffer>(); }

orvik::Task<void> ZRCoreRenderBase::RenderOneFrameAsync(const TexturePtr& /*src*/, bool /*isUpdateFaceData*/) {
    co_return;
}

void ZRCoreRenderBase::Initialize() {
    // The flag is set last, so it stays false if an override of InitializeRenderCore throws.
    InitializeRenderCore();
    IsInitialized = true;
}

void ZRCoreRenderBase::UpdateTextureInfo(const orvik::Vector2Int& inputRenderSize,
                                         const orvik::Vector2Int& outputRenderSize) {
    // Checked before any member changes, so a rejected call leaves textures and camera as they
    // were. It also keeps the aspect division below from dividing by zero.
    if (outputRenderSize.x <= 0 || outputRenderSize.y <= 0) {
        throw std::invalid_argument("ZRCoreRenderBase::UpdateTextureInfo: output size " +
                                    std::to_string(outputRenderSize.x) + " x " + std::to_string(outputRenderSize.y) +
                                    " is not positive");
    }
    CurrentRenderSize = inputRenderSize;
    // The two caches are optional: a null one stays null, and a subclass that wants one must
    // create it first. OutputTexture below is passed on even when null.
    if (Cache1Texture) {
        Cache1Texture = ZRCoreExtension::CreateOrResize(Cache1Texture, inputRenderSize, 1);
        Cache1Texture->setName("Cache1Texture");
    }
    if (Cache2Texture) {
        Cache2Texture = ZRCoreExtension::CreateOrResize(Cache2Texture, inputRenderSize, 1);
        Cache2Texture->setName("Cache2Texture");
    }
    OutputTexture = ZRCoreExtension::CreateOrResize(OutputTexture, inputRenderSize, 1);
    OutputTexture->setName("RenderOutput");

    // Width is fixed at 720 units and height follows the output's aspect. An output of 1080 x 1920
    // gives 720 * 1920 / 1080 = 1280, so the projection spans -640 to 640 vertically.
    InnderRenderSize = orvik::Vector2(720.0f, 720.0f * static_cast<float>(outputRenderSize.y) /
                                                  static_cast<float>(outputRenderSize.x));
    const float h = InnderRenderSize.y;
    _p_matrix = orvik::Matrix4x4::Ortho(-360.0f, 360.0f, -h / 2.0f, h / 2.0f, 0.0f, 500.0f);
    // The position is the point looked at, and the eye sits 100 units before it, so content at
    // that position lies at depth 100 of the 0 to 500 range. The matrix captures the position at
    // this moment; moving the core later needs another call.
    const orvik::Vector3 eye(position.x, position.y, position.z - 100.0f);
    _v_matrix = orvik::Matrix4x4::LookAt(eye, position, orvik::Vector3(0.0f, 1.0f, 0.0f));
}

void ZRCoreRenderBase::Dispose(bool /*isClearAll*/) {
    // Looping over pointers to the members lets reset clear the members themselves. Release comes
    // first and acts on the texture itself, so other holders of the same pointer are affected too.
    for (RenderTexturePtr* rt : {&Cache1Texture, &Cache2Texture, &OutputTexture}) {
        if (*rt) (*rt)->Release();
        rt->reset();
    }
    ZRLogger::Log(std::string("清理ZRCore！"));
}

void ZRRenderCoreResourceLoaderBase::Preload() {
    cache_.clear();
    internalTextureResource_.clear();
}

std::shared_ptr<orvik::gpu::Material> ZRRenderCoreResourceLoaderBase::CreateMaterial(const std::string& name) {
    // Each call makes a separate material, even for a repeated name, and all of them stay
    // referenced until Preload or Dispose.
    auto material = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find(name));
    cache_.emplace_back(material);
    return material;
}

std::shared_ptr<orvik::gpu::Texture> ZRRenderCoreResourceLoaderBase::LoadTexture(const std::string& path) {
    if (auto it = internalTextureResource_.find(path); it != internalTextureResource_.end()) return it->second;
    try {
        if (orvik::Resources::Exists(path)) {
            auto bytes = orvik::Resources::LoadBytes(path);
            // The size tests come first so that the indexing stays in range. Data starting with
            // neither the PNG nor the JPEG signature is not decoded and ends as the black texture.
            const bool png = bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
            const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
            auto tex = (png || jpeg) ? COMTextureHelper::LoadTexture2D(bytes) : nullptr;
            if (tex) {
                internalTextureResource_[path] = tex;
                return tex;
            }
        }
    } catch (const std::exception& e) {
        // The exception stops here. Failures are not remembered, so the next call for this path
        // tries the resource again.
        ZRLogger::LogError("ZRRenderCoreResourceLoaderBase::LoadTexture(" + path + "): " + e.what());
    }
    return orvik::gpu::Texture2D::blackTexture();
}

void ZRRenderCoreResourceLoaderBase::LoadTexture(orvik::gpu::Material& material, const std::vector<std::string>& paths,
                                                 const std::vector<std::string>& tags) {
    // Surplus tags are allowed and ignored; only too few are refused, before the material is
    // touched.
    if (tags.size() < paths.size()) {
        throw std::invalid_argument("ZRRenderCoreResourceLoaderBase::LoadTexture: " + std::to_string(paths.size()) +
                                    " paths but " + std::to_string(tags.size()) + " tags");
    }
    for (size_t i = 0; i < paths.size(); ++i) material.SetTexture(tags[i], LoadTexture(paths[i]));
}

void ZRRenderCoreResourceLoaderBase::Dispose() {
    internalTextureResource_.clear();
    cache_.clear();
}

}  // namespace ZRCoreRender
