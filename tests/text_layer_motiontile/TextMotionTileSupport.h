#pragma once
// Shared pieces of the text-layer motion-tile tests: a text layer over a 64 px square frame whose
// layer box is 16 x 16 px, a real motion-tile child that records what the host asks of it, and
// readers of the pool's listing and of pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRTManager.h"
#include "support/PixelReadback.h"
#include "tests/text_layer/TextLayerTestSupport.h"

namespace tiletext {

using orvik::Vector2;
using orvik::testing_support::Pixels;

// The picture of a texture as 8-bit colour whatever its format.
inline Pixels Picture(const std::shared_ptr<orvik::gpu::Texture>& texture) {
    auto copy = orvik::gpu::RenderTexture::Make(texture->width(), texture->height());
    orvik::gpu::CommandBuffer cmd("text_tile_readback");
    CommandBufferExtension::Blit(&cmd, texture, copy, Vector2(1, 1), Vector2(0, 0));
    cmd.Execute();
    return orvik::testing_support::ReadBack(copy);
}

// The pool's listing, one name per item (the names of given-back textures end in "-Release").
inline std::vector<std::string> PoolNames() {
    std::istringstream lines(ZRTempRTManager::Instance().GetStrTemp());
    std::vector<std::string> names;
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) names.push_back(line.substr(0, line.rfind(',')));
    return names;
}
inline bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
inline bool AnyStartsWith(const std::vector<std::string>& names, const std::string& prefix) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return StartsWith(n, prefix); });
}

struct Box {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
};
// Pixels with alpha above 128, rows counted from the top.
inline Box Covered(const Pixels& px) {
    Box b;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (px.AtTop(x, y)[3] > 128) {
                ++b.count;
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            }
    return b;
}

// The real motion-tile layer, recording the host's calls (and the pool textures in use at each).
class RecordingTile : public Ovrik_AE::MdEffects::ZRMotionTileRenderLayer {
public:
    struct Call {
        std::string kind;  // "tile" or "blur"
        Pixels input;
        std::vector<std::string> inUse;
    };
    explicit RecordingTile(std::vector<std::string>* order = nullptr, std::string label = "") : order_(order), label_(std::move(label)) {}
    std::vector<Call> calls;

    orvik::Task<std::pair<Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                              std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                              Vector2 currentScale, Vector2 asChildRenderSize) override {
        calls.push_back({"tile", Picture(src), textlayer::PoolNamesInUse()});
        if (order_) order_->push_back(label_);
        co_return co_await ZRMotionTileRenderLayer::RenderAsChildEffect(src, target, currentScale, asChildRenderSize);
    }
    orvik::Task<void> RenderMotionTileMotionBlurByShaderIteration(
        std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> inputRT,
        std::shared_ptr<orvik::gpu::RenderTexture> outputRT, std::shared_ptr<orvik::gpu::Mesh> quad,
        std::shared_ptr<orvik::gpu::ComputeBuffer> transforms, std::shared_ptr<orvik::gpu::ComputeBuffer> inverses) override {
        calls.push_back({"blur", Picture(inputRT), textlayer::PoolNamesInUse()});
        if (order_) order_->push_back(label_);
        co_await ZRMotionTileRenderLayer::RenderMotionTileMotionBlurByShaderIteration(layerInput, inputRT, outputRT, quad,
                                                                                     transforms, inverses);
    }

private:
    std::vector<std::string>* order_;
    std::string label_;
};

}  // namespace tiletext
