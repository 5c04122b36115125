/*
 * Lets a test script how each child of a host layer behaves and afterwards inspect what the host
 * handed over. The host calls RenderAsChildEffect with an input and a target, and gets back a
 * canvas scale and a flag telling whether the target was written. Recording happens before any
 * copying, so a child that writes nothing still shows up in its list. A child's drawing kind comes
 * from the extra interface it implements next to ChildBase, through which the host also stores
 * settings that tests read back. Transform children take part solely through the transform deltas.
 */
#pragma once
// Child effects of the chain tests: a transform child with fixed deltas, an effect-package child
// that copies its input through a texture-coordinate scale and offset and reports a canvas
// growth, a motion-tile child that copies its input, and a child of no known drawing kind.
// Each records the textures it was given.
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/layers/ZRChildEffectKinds.h"
#include "render/layers/ZRLayerCapabilities.h"

namespace chaintest {

// The shared pointers keep the recorded textures alive, so comparing them after the render cannot
// be fooled by a new object at a reused address. The size is copied at the time of the call.
struct Call {
    std::shared_ptr<orvik::gpu::Texture> src;
    std::shared_ptr<orvik::gpu::RenderTexture> target;
    int targetWidth = 0, targetHeight = 0;
};

// Shared bookkeeping for the children: the host link, the call list and a transform contribution
// that does nothing unless overridden. Whether a child draws, and how, is left to the derived
// classes.
class ChildBase : public IOrvikChildEffect {
public:
    orvik::Task<void> Cleanup() override { co_return; }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return host_; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase* host) override { host_ = host; }
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
    std::vector<Call> calls;

protected:
    // A null target is recorded with size 0x0 instead of being dereferenced, so a test can still
    // see that the call took place.
    void Record(const std::shared_ptr<orvik::gpu::Texture>& src, const std::shared_ptr<orvik::gpu::RenderTexture>& target) {
        calls.push_back({src, target, target ? target->width() : 0, target ? target->height() : 0});
    }
    // Samples src at uv * uvScale + uvOffset over the whole target. It executes a command buffer
    // of its own before returning, so the copy is issued ahead of whatever the host does next.
    static void Copy(const std::shared_ptr<orvik::gpu::Texture>& src, const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                     orvik::Vector2 uvScale, orvik::Vector2 uvOffset) {
        orvik::gpu::CommandBuffer cmd("chaintest_copy");
        CommandBufferExtension::Blit(&cmd, src, target, uvScale, uvOffset);
        cmd.Execute();
    }

private:
    // Plain back pointer, not owned; it stays null until the host registers itself.
    ZRChildEffectHostRenderLayerBase* host_ = nullptr;
};

// Moves, turns and scales its host; draws nothing.
class TransformChild : public ChildBase {
public:
    TransformChild(orvik::Vector3 position, orvik::Vector3 angles, orvik::Vector3 scale)
        : position_(position), angles_(angles), scale_(scale) {}
    bool LayerNeedRender() const override { return false; }
    // Position and angles add up while scale multiplies per component, so zero is neutral for the
    // first two and one for the scale. Two children scaling by 1.5 and 4/3 give 2 together.
    void AddTransformDeltaAsChildEffect(orvik::Vector3& p, orvik::Vector3& a, orvik::Vector3& s) override {
        p = p + position_;
        a = a + angles_;
        s = orvik::Vector3(s.x * scale_.x, s.y * scale_.y, s.z * scale_.z);
    }
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2, orvik::Vector2) override {
        // Reaching this means the host ignored LayerNeedRender. The co_return below never runs,
        // but its presence makes the function a coroutine, so the error is raised inside the task
        // and not by a plain call.
        throw std::logic_error("a transform child was asked to draw");
        co_return std::pair<orvik::Vector2, bool>();
    }

private:
    orvik::Vector3 position_, angles_, scale_;
};

// An effect-package child: grows the canvas by `growth` and copies its input, sampled at
// uv * uvScale + uvOffset, over its whole target (or writes nothing).
class PackageChild : public ChildBase, public IOrvikEffectPackageChild {
public:
    explicit PackageChild(float growth = 1.0f, bool writes = true, orvik::Vector2 uvScale = {1, 1},
                          orvik::Vector2 uvOffset = {0, 0}, bool warp = false)
        : growth_(growth), writes_(writes), uvScale_(uvScale), uvOffset_(uvOffset), warp_(warp) {}
    bool LayerNeedRender() const override { return true; }
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     orvik::Vector2 currentScale,
                                                                     orvik::Vector2) override {
        Record(src, target);
        // Reports the incoming scale unchanged and false, telling the host that target holds no
        // new image and the input must stay the input.
        if (!writes_) co_return std::pair<orvik::Vector2, bool>(currentScale, false);
        Copy(src, target, uvScale_, uvOffset_);
        // The growth compounds with what earlier children reported: an incoming scale of 1 and a
        // growth of 1.5 return 1.5.
        co_return std::pair<orvik::Vector2, bool>(currentScale * growth_, true);
    }
    // From here to RenderExpandSize are values the host writes while it plans the chain. Getter
    // and setter share a name, and the child itself acts on just one of them, the expand flag, in
    // CalCurrentExpandSize.
    float AfterMotionTileNeedExpandRatio() const override { return afterRatio_; }
    void AfterMotionTileNeedExpandRatio(float v) override { afterRatio_ = v; }
    int AfterMotionMode() const override { return afterMode_; }
    void AfterMotionMode(int v) override { afterMode_ = v; }
    bool IsEnableExpandSize() const override { return enableExpand_; }
    void IsEnableExpandSize(bool v) override { enableExpand_ = v; }
    const std::shared_ptr<ZRExpandSizeEntity>& RenderExpandSize() const override { return renderExpandSize_; }
    void RenderExpandSize(std::shared_ptr<ZRExpandSizeEntity> v) override { renderExpandSize_ = std::move(v); }
    // With expansion switched off the size passes through untouched, whatever the growth.
    // Otherwise the product is truncated, not rounded: 1001 * 1.5 = 1501.5 becomes 1501.
    orvik::Vector2Int CalCurrentExpandSize(ZRExpandSizeEntity& in) override {
        if (!enableExpand_) return in.expandedSizeInProject;
        return {static_cast<int>(in.expandedSizeInProject.x * growth_), static_cast<int>(in.expandedSizeInProject.y * growth_)};
    }
    bool GetHasIMdWarpEffect() const override { return warp_; }

private:
    float growth_;
    bool writes_;
    orvik::Vector2 uvScale_, uvOffset_;
    bool warp_;
    // Starts at -1 so that a test can tell a ratio set by the host, such as 1 or 2, from one never
    // set.
    float afterRatio_ = -1.0f;
    int afterMode_ = 0;
    bool enableExpand_ = true;
    std::shared_ptr<ZRExpandSizeEntity> renderExpandSize_;
};

// A motion-tile child that copies its input over its target; multiplies the host scale by its size.
class TileChild : public ChildBase, public IOrvikMotionTileChild {
public:
    // The defaults are neutral: size 1 leaves the host's scale alone.
    TileChild(int mode = 1, float size = 1.0f, float scale = 1.0f) : mode_(mode), size_(size), scale_(scale) {}
    bool LayerNeedRender() const override { return true; }
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3& s) override { s = s * size_; }
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     orvik::Vector2, orvik::Vector2) override {
        Record(src, target);
        Copy(src, target, {1, 1}, {0, 0});
        // Returns a scale of 1 and not the incoming one, so any canvas growth reported before the
        // tile ends here.
        co_return std::pair<orvik::Vector2, bool>(orvik::Vector2(1, 1), true);
    }
    int motionTileMode() const override { return mode_; }
    float motionTileScale() const override { return scale_; }
    float motionTileSize() const override { return size_; }
    // Hands out a reference to the stored settings, so the host fills them in place and the const
    // overload shows tests the same object.
    ZRMotionTileHostSettings& motionTileHostSettings() override { return settings_; }
    const ZRMotionTileHostSettings& motionTileHostSettings() const override { return settings_; }

    // The blur drawings record what they were given and copy the input over the output.
    struct BlurCall {
        std::shared_ptr<orvik::gpu::Texture> layerInput, input;
        std::shared_ptr<orvik::gpu::RenderTexture> output;
        std::vector<orvik::Matrix4x4> matrices, inverses;
    };
    std::vector<BlurCall> blurCalls;
    // Reads both buffers back into vectors during the call, so the record does not depend on the
    // host keeping the buffers afterwards. Of the three blur drawings this is the one that
    // receives a separate layer input and also writes the output.
    orvik::Task<void> RenderMotionTileMotionBlurByShaderIteration(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                  std::shared_ptr<orvik::gpu::Texture> input,
                                                                  std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                                  std::shared_ptr<orvik::gpu::Mesh>,
                                                                  std::shared_ptr<orvik::gpu::ComputeBuffer> transforms,
                                                                  std::shared_ptr<orvik::gpu::ComputeBuffer> inverses) override {
        blurCalls.push_back({layerInput, input, output, transforms->GetData<orvik::Matrix4x4>(),
                             inverses->GetData<orvik::Matrix4x4>()});
        Copy(input, output, {1, 1}, {0, 0});
        co_return;
    }
    // Records its arguments and leaves the output as it was. The null first field marks a path
    // without a layer input.
    orvik::Task<void> RenderMotionTileMotionBlurByGPUInstance(std::shared_ptr<orvik::gpu::Texture> input,
                                                              std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                              std::shared_ptr<orvik::gpu::Mesh>,
                                                              std::shared_ptr<orvik::gpu::ComputeBuffer> transforms,
                                                              std::shared_ptr<orvik::gpu::ComputeBuffer> inverses,
                                                              std::shared_ptr<orvik::gpu::ComputeBuffer>) override {
        blurCalls.push_back({nullptr, input, output, transforms->GetData<orvik::Matrix4x4>(),
                             inverses->GetData<orvik::Matrix4x4>()});
        co_return;
    }
    // The matrices arrive as plain vectors here, so they are moved into the record without a
    // readback. The output is not written.
    orvik::Task<void> RenderMotionTileMotionBlurByIteration(std::shared_ptr<orvik::gpu::Texture> input,
                                                            std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                            std::vector<orvik::Matrix4x4> matrices,
                                                            std::vector<orvik::Matrix4x4> inverses) override {
        blurCalls.push_back({nullptr, input, output, std::move(matrices), std::move(inverses)});
        co_return;
    }

private:
    int mode_;
    float size_, scale_;
    ZRMotionTileHostSettings settings_;
};

// Draws but is of no drawing kind the host knows (it gets no size entry).
class UnknownDrawingChild : public ChildBase {
public:
    // Claims to draw while implementing neither the package nor the tile interface, which is what
    // drives the host into its error path.
    bool LayerNeedRender() const override { return true; }
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     orvik::Vector2 s, orvik::Vector2) override {
        Record(src, target);
        // Reports a written target although nothing was drawn; the host is expected to fail before
        // that could matter.
        co_return std::pair<orvik::Vector2, bool>(s, true);
    }
};

// A package child whose render fails.
class FailingPackageChild : public PackageChild {
public:
    // Being a package child, it gets a size entry like any other and so fails in the drawing
    // itself. It throws before recording, so its call list stays empty.
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2, orvik::Vector2) override {
        throw std::runtime_error("chaintest: the effect failed");
        co_return std::pair<orvik::Vector2, bool>();
    }
};

}  // namespace chaintest
