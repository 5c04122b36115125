#pragma once
// Shared pieces of the vector-shape layer tests: tiny shape files written into a scratch folder,
// frame parameter sets of a small square project, pixel helpers and the pool listing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "shapes/ZRVectorsRenderLayer.h"
#include "shapes/ZR_ShapeHelper.h"
#include "support/PixelReadback.h"
#include "support/PoolTextures.h"
#include "support/ScratchFolder.h"
#include "support/TaskAwait.h"

namespace shapelayer {

using orvik::testing_support::Await;
using orvik::testing_support::Pixels;
using orvik::testing_support::ReadBack;

template <class T>
void SetValue(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}
// A key present without a value.
inline void SetNoValue(ZRLayerParameters& p, const std::string& name) { p.Set(name, nullptr); }

// A 2D frame of a size x size project rendered at the same size, default 2D camera, the layer of
// layerSize at the frame centre scaled by `scale`.
inline std::shared_ptr<ZRLayerParameters> Frame(float size, orvik::Vector2 layerSize, float scale = 1.0f) {
    auto p = std::make_shared<ZRLayerParameters>();
    p->setProjectSize({size, size});
    p->setRenderSize({size, size});
    p->setRenderFrameRate(30.0);
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    SetValue(*p, "Size", layerSize);
    SetValue(*p, "Scale", orvik::Vector3(scale, scale, 1.0f));
    return p;
}

using orvik::testing_support::PoolNamesInUse;
inline bool InUse(const std::vector<std::string>& names, const std::string& prefix) {
    for (const auto& n : names)
        if (n.rfind(prefix, 0) == 0) return true;
    return false;
}

// Every texture the pool holds, with the number of times it was marked released since it was taken.
struct PoolEntry {
    std::string name;
    int releases = 0;
};
inline std::vector<PoolEntry> PoolEntries() {
    std::istringstream lines(ZRTempRTManager::Instance().GetStrTemp());
    std::vector<PoolEntry> out;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::string name = line.substr(0, line.find(','));
        PoolEntry e;
        const std::string tag = "-Release";
        for (std::size_t at; (at = name.rfind(tag)) != std::string::npos && at + tag.size() == name.size();) {
            ++e.releases;
            name.erase(at);
        }
        e.name = name;
        out.push_back(e);
    }
    return out;
}
inline bool PoolHas(const std::string& name) {
    for (const auto& e : PoolEntries())
        if (e.name == name) return true;
    return false;
}
// After a step: nothing in use, nothing released twice.
inline void ExpectEveryPoolTextureReleasedOnce() {
    for (const auto& e : PoolEntries()) EXPECT_EQ(e.releases, 1) << e.name;
}

// Any texture read back as 8-bit colour.
inline Pixels Read8(const std::shared_ptr<orvik::gpu::Texture>& texture) {
    auto copy = orvik::gpu::RenderTexture::Make(texture->width(), texture->height());
    orvik::gpu::CommandBuffer cmd("shape_layer_readback");
    CommandBufferExtension::Blit(&cmd, texture, copy, orvik::Vector2(1, 1), orvik::Vector2(0, 0));
    cmd.Execute();
    return ReadBack(copy);
}

// What the completion step of PrepareSourceTexture saw.
struct Seen {
    int calls = 0;
    std::shared_ptr<orvik::gpu::Texture> texture;
    orvik::Vector2 scale;
    std::vector<std::string> inUse;
    Pixels pixels;
};
inline ZRChildEffectHostRenderLayerBase::PreparedCallback Recorder(Seen& seen) {
    return [&seen](std::shared_ptr<orvik::gpu::Texture> texture, orvik::Vector2 scale) -> orvik::Task<void> {
        ++seen.calls;
        seen.texture = texture;
        seen.scale = scale;
        seen.inUse = PoolNamesInUse();
        seen.pixels = Read8(texture);
        co_return;
    };
}

// An SVG of w x h holding the given elements.
inline std::string Svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\">" + body + "</svg>";
}

class ShapeLayerTest : public ::testing::Test {
protected:
    static constexpr float kSize = 64.0f;

    void SetUp() override {
        CameraMatrices::UpdateDefaultMatrices(orvik::Vector2(kSize, kSize));
        // The cache lives as long as the process: every test starts from an empty one.
        if (ZRCoreRender::Shape::ZR_ShapeHelper::mMeshDatasDic) ZRCoreRender::Shape::ZR_ShapeHelper::mMeshDatasDic->clear();
    }
    void TearDown() override {
        for (auto& l : layers) Await(l->Cleanup());
        layers.clear();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = scratch.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // One rect covering the whole 100 x 50 canvas.
    std::string CoveringRect() {
        return WriteFile("rect.svg", Svg(100, 50, "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" rx=\"0\" fill=\"#ffffff\"/>"));
    }

    // A prepared layer with a current frame.
    std::shared_ptr<ZRVectorsRenderLayer> MakeLayer(std::shared_ptr<ZRLayerParameters> frame) {
        auto layer = std::make_shared<ZRVectorsRenderLayer>();
        EXPECT_TRUE(Await(layer->Prepare("{}")));
        layer->currentFrameParameters(std::move(frame));
        layers.push_back(layer);
        return layer;
    }

    orvik::testing_support::ScratchFolder scratch{"shape-layer"};
    std::vector<std::shared_ptr<ZRVectorsRenderLayer>> layers;
};

}  // namespace shapelayer
