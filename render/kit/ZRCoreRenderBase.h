#pragma once
// Base classes of a component-style renderer of the core-render kit: a render core with render
// items per mode, and a resource loader component. Nothing in the engine creates or derives from
// them; they carry the shared bookkeeping (textures sized to the input, an orthographic camera of
// 720 units width, cached materials and textures). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace orvik::gestures {
class GestureRecognizer;
}

// The features of one detected face (native capabilities); the kit only passes lists of it on.
struct ZRUFaceFeature;

namespace ZRCoreRender {

enum class ZRRenderCoreMode : std::int32_t { FaceBeauty = 0, Filter = 1, Sticker = 2 };

class ZRCoreRenderItemBase {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

    virtual ~ZRCoreRenderItemBase() = default;

    virtual void Initialize() { IsInitialized = true; }
    virtual void Dispose(bool /*isClearAll*/) { IsInitialized = false; }
    // Draws nothing; answers true.
    virtual bool RenderWithCommandBuffer(orvik::gpu::CommandBuffer& cmd, const TexturePtr& inputTexture,
                                         const RenderTexturePtr& targetTexture, const RenderTexturePtr& cacheTexture);
    // Stores the input in InTexture when it differs; answers false.
    virtual orvik::Task<bool> RenderWithCommandBuffer(orvik::gpu::CommandBuffer& cmd, const TexturePtr& inputTexture,
                                                      const RenderTexturePtr& targetTexture);
    virtual void OnGestureStateChanged(orvik::gestures::GestureRecognizer* /*gesture*/) {}
    virtual void OnFaceDataChanged(const std::vector<std::shared_ptr<ZRUFaceFeature>>& /*faces*/) {}

    bool IsEnableRender = true;
    bool IsInitialized = false;
    bool IsEnableOpacity = false;
    TexturePtr InTexture;
};

class ZRCoreRenderBase : public orvik::Component {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

    // A new command list.
    virtual void InitializeRenderCore();
    virtual void RenderOneFrame(const TexturePtr& /*inputTexture*/, bool /*isUpdateFaceData*/) {}
    virtual orvik::Task<void> RenderOneFrameAsync(const TexturePtr& src, bool isUpdateFaceData);
    // InitializeRenderCore, then IsInitialized.
    virtual void Initialize();
    // Sizes the cache textures that exist and the output to the input size, and sets the camera:
    // an orthographic view 720 wide with the output's aspect, looking along +z from 100 units
    // before the core's position.
    virtual void UpdateTextureInfo(const orvik::Vector2Int& inputRenderSize, const orvik::Vector2Int& outputRenderSize);
    virtual void OnGestureStateChanged(orvik::gestures::GestureRecognizer* /*gesture*/) {}
    // Releases the textures that exist and forgets them.
    virtual void Dispose(bool isClearAll);

    std::unique_ptr<orvik::gpu::CommandBuffer> _commandRender;
    std::map<ZRRenderCoreMode, std::shared_ptr<ZRCoreRenderItemBase>> RenderDictionary;
    RenderTexturePtr Cache1Texture;
    RenderTexturePtr Cache2Texture;
    RenderTexturePtr OutputTexture;
    bool IsUseCommomCache = false;
    bool IsInitialized = false;
    bool IsEnableRender = true;
    orvik::Matrix4x4 _p_matrix = orvik::Matrix4x4::identity;
    orvik::Matrix4x4 _v_matrix = orvik::Matrix4x4::identity;
    orvik::Vector2 InnderRenderSize;
    orvik::Vector2Int CurrentRenderSize;
    orvik::Vector2Int CurrentOutputRenderSize;
    // The core's place in the scene, the eye of the view matrix.
    orvik::Vector3 position;
};

class ZRRenderCoreResourceLoaderBase : public orvik::Component {
public:
    using CachedObject = std::variant<std::shared_ptr<orvik::gpu::Material>, std::shared_ptr<orvik::gpu::Texture2D>>;

    // Empties the cache and starts a new texture table.
    virtual void Preload();
    // A new material of the shader resource name, kept in the cache. Throws the shader error.
    std::shared_ptr<orvik::gpu::Material> CreateMaterial(const std::string& name);
    // The texture of the resource path (cached by path); the built-in black texture, not cached,
    // when the resource is missing or no image.
    std::shared_ptr<orvik::gpu::Texture> LoadTexture(const std::string& path);
    // Sets texture tags[i] of the material to LoadTexture(paths[i]). Throws when the lists differ.
    void LoadTexture(orvik::gpu::Material& material, const std::vector<std::string>& paths,
                     const std::vector<std::string>& tags);
    // Forgets the texture table and drops every cached material and texture at once.
    virtual void Dispose();

    const std::vector<CachedObject>& cache() const { return cache_; }
    const std::map<std::string, std::shared_ptr<orvik::gpu::Texture2D>>& internalTextureResource() const {
        return internalTextureResource_;
    }

private:
    std::vector<CachedObject> cache_;
    std::map<std::string, std::shared_ptr<orvik::gpu::Texture2D>> internalTextureResource_;
};

}  // namespace ZRCoreRender
