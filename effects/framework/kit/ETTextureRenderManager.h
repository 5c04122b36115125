#pragma once
// ETTextureRenderManager: rotates a frame's work between four render textures of one size, with
// an input slot, an output slot and a retained slot (-1 = none), and merges the input over the
// retained image with the built-in retain effect "0_4_0". Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMObject.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET {

class ETTextureRenderManager : public COMObject {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

    static constexpr int kTextureCount = 4;

    // Create the "0_4_0" effect through the effect factory (its error propagates when the key is
    // not bound); input 0, output 1, no retained slot.
    ETTextureRenderManager(int w, int h);
    explicit ETTextureRenderManager(const orvik::Vector2Int& size);
    explicit ETTextureRenderManager(const ETSizeEntity& size);
    ~ETTextureRenderManager() override;
    ETTextureRenderManager(const ETTextureRenderManager&) = delete;
    ETTextureRenderManager& operator=(const ETTextureRenderManager&) = delete;

    orvik::Vector2Int FrameSize() const { return _frameSize; }

    // The four textures, created on first use (FrameSize, no depth, 8-bit BGRA, anti-aliasing 1).
    const std::vector<RenderTexturePtr>& RenderTexs();

    RenderTexturePtr GetInputTex();
    RenderTexturePtr GetOutputTex();
    // Null when there is no retained slot.
    RenderTexturePtr GetRetainTex();

    void BlitInputTex(const TexturePtr& input);
    // Copies into the retained texture; throws std::logic_error when there is no retained slot.
    void BlitRetainTex(const TexturePtr& input);

    // The lowest slot that is neither input, output nor retained. Throws "GetFreeIndex 必须要有值".
    int GetFreeIndex() const;
    // The input becomes the retained slot and a free slot the input; nothing is drawn.
    void RetainNotBlit(const std::string& tag);
    // Draws the input over the retained image (none: over nothing) into a new retained slot.
    void RetainForBlit(const std::string& tag);
    // The retained texture, merging the input first when there is none.
    RenderTexturePtr GetFinal(const std::string& tag);
    // "/[HH-mm-ss.fff]*tag*<Retain>" with the local time.
    static std::string GetFrameTag(const std::string& tag);

    void ResetInputTex();
    void ResetRetainTex();
    void EmptyRetainTex() { _retainIndex = -1; }
    void Clear();
    void SwapTex();
    // Gives the textures back (the next use makes four new ones) and releases the effect.
    void Release();

    int InputIndex() const { return _inputIndex; }
    int OutputIndex() const { return _outputIndex; }
    int RetainIndex() const { return _retainIndex; }
    const std::shared_ptr<ETEffect>& RetainEffect() const { return _et0_4_0_blendmode; }

private:
    void Init();
    int LowestFreeIndexExcept(int a, int b, int c) const;

    orvik::Vector2Int _frameSize;
    std::vector<RenderTexturePtr> _renderTexs;
    int _inputIndex = 0;
    int _outputIndex = 1;
    int _retainIndex = -1;
    std::shared_ptr<ETEffect> _et0_4_0_blendmode;
};

}  // namespace ET
