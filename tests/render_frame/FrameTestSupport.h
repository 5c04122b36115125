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
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"

namespace framefx {

// Running tasks and reading back textures: the test-support library's helpers.
using orvik::testing_support::Await;
using orvik::testing_support::Pixels;
using orvik::testing_support::ReadBack;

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
