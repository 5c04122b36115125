#pragma once
// Small helpers of the frame tests: running tasks to completion on the test thread, reading back
// render targets, building layer parameter sets and resolved frames by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/resources/Image.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "render/layers/ZRRenderLayerBase.h"

namespace framefx {

template <class T>
T Await(orvik::Task<T> task, int maxFrames = 50) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    EXPECT_TRUE(task.IsCompleted()) << "the task did not complete";
    if constexpr (std::is_void_v<T>) task.GetResult();
    else return task.GetResult();
}

// RGBA8 pixels of a texture, rows bottom-up as GL reads them.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;
    // The pixel at x from the left and y from the TOP.
    std::array<int, 4> AtTop(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {data[i], data[i + 1], data[i + 2], data[i + 3]};
    }
};

inline Pixels ReadBack(const std::shared_ptr<orvik::gpu::Texture>& texture) {
    auto request = orvik::gpu::AsyncGPUReadback::Request(texture);
    request.WaitForCompletion();
    EXPECT_FALSE(request.hasError()) << request.errorMessage();
    return Pixels{request.width(), request.height(), request.GetData()};
}

// Writes a size x size RGBA PNG whose pixel (x, y), y from the top, is colourAt(x, y).
inline std::filesystem::path WritePatternPng(const std::filesystem::path& file, int size,
                                             const std::function<std::array<int, 4>(int, int)>& colourAt) {
    orvik::Image image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::array<int, 4> c = colourAt(x, y);
            for (int k = 0; k < 4; ++k) image.at(x, y)[k] = static_cast<std::uint8_t>(c[k]);
        }
    orvik::WritePNG(file, image);
    return file;
}

template <class T>
void SetValue(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}

// A parameter set of a 2D layer in a project of `project` pixels rendered at `render`.
inline std::shared_ptr<ZRLayerParameters> MakeParameters(orvik::Vector2 project, orvik::Vector2 render) {
    auto p = std::make_shared<ZRLayerParameters>();
    p->setProjectSize(project);
    p->setRenderSize(render);
    p->setRenderFrameRate(30.0);
    return p;
}

// The parameter set of a root whose placement is the identity (it fills the frame unchanged).
inline std::shared_ptr<ZRLayerParameters> MakeIdentityRootParameters(orvik::Vector2 project, orvik::Vector2 render) {
    auto p = MakeParameters(project, render);
    SetValue(*p, "Size", orvik::Vector2(1.0f, 1.0f));
    SetValue(*p, "Anchor", orvik::Vector2(0.0f, 0.0f));
    SetValue(*p, "Scale", orvik::Vector3(project.x, project.y, 1.0f));
    return p;
}

// A test layer that fills its target with one colour (ignoring what is below).
class SolidLayer : public ZRRenderLayerBase {
public:
    explicit SolidLayer(orvik::Color color) : color_(color) {}
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Empty; }
    bool PerformRendering() const override { return perform; }
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture>, std::shared_ptr<orvik::gpu::RenderTexture> target) override {
        ++renderCount;
        orvik::gpu::CommandBuffer cmd("SolidLayer");
        cmd.SetRenderTarget(target);
        cmd.ClearRenderTarget(true, true, color_);
        cmd.Execute();
        co_return;
    }
    bool perform = true;
    int renderCount = 0;

private:
    orvik::Color color_;
};

}  // namespace framefx
