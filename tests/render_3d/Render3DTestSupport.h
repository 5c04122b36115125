#pragma once
// The set-up the 3D composite suites share: the GPU device and a recording host per suite, a
// scratch folder per test, a layer renderer with a 64 x 64 output, photo layers placed from a
// small record, and one render job whose 3D groups are built as the frame preload builds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_frame/FrameTestSupport.h"

namespace render3d {

constexpr int kFrameSide = 64;

// Where and how a photo layer is drawn. A 3D layer is seen through `camera` (the default 3D
// camera when none is given), a 2D one through the default 2D camera. Opacity 1 and blend mode
// 0 are written only when `writeDefaults` asks for them.
struct PhotoSetup {
    orvik::Vector2 size{static_cast<float>(kFrameSide), static_cast<float>(kFrameSide)};
    orvik::Vector3 translate{0, 0, 0};  // host convention: y grows downwards
    orvik::Vector3 rotation{0, 0, 0};   // host convention, degrees
    bool is3D = true;
    const CameraMatrices* camera = nullptr;
    float opacity = 1.0f;
    std::int32_t blendMode = 0;
    bool writeDefaults = false;
};

template <class Base = ::testing::Test>
class Render3DFixture : public Base {
protected:
    static void SetUpTestSuite() {
        orvik::gpu::GpuDevice::Instance().Initialize();
        orvik::host::HostEnvironment::InstallAll(std::make_shared<orvik::host::RecordingHost>());
    }
    static void TearDownTestSuite() { orvik::host::HostEnvironment::Reset(); }

    void SetUp() override {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        dir_ = std::filesystem::temp_directory_path() / ("orvik-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        output_ = framefx::Await(renderer_.UpdateProjectSizeAndRenderSize({kFrameSide, kFrameSide},
                                                                          {kFrameSide, kFrameSide}));
        ASSERT_NE(output_, nullptr);
    }
    void TearDown() override {
        for (auto& layer : layers_) framefx::Await(layer->Cleanup());
        layers_.clear();
        renderer_.Cleanup();
        framefx::Await(ZRRawARCCLoader::Cleanup());
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        std::filesystem::remove_all(dir_);
    }

    // A photo layer of the image `file`, prepared, placed and pre-rendered; cleaned up with the test.
    std::shared_ptr<ZRPhotoRenderLayer> Photo(const std::filesystem::path& file, const PhotoSetup& s) {
        auto photo = std::make_shared<ZRPhotoRenderLayer>();
        EXPECT_TRUE(framefx::Await(photo->Prepare("{\"imagePath\":\"" + file.string() + "\"}")));
        const orvik::Vector2 side(static_cast<float>(kFrameSide), static_cast<float>(kFrameSide));
        auto p = framefx::MakeParameters(side, side);
        p->setEnable3D(s.is3D);
        framefx::SetValue(*p, "Size", s.size);
        framefx::SetValue(*p, "Translate", s.translate);
        framefx::SetValue(*p, "Rotation", s.rotation);
        if (s.writeDefaults || s.opacity != 1.0f) framefx::SetValue(*p, "Opacity", s.opacity);
        if (s.writeDefaults || s.blendMode != 0) framefx::SetValue(*p, "BlendMode", s.blendMode);
        p->setCameraMatrices(!s.is3D ? CameraMatrices::default2DMatrices
                                     : s.camera ? *s.camera : CameraMatrices::default3DMatrices);
        photo->currentFrameParameters(p);
        photo->IncrementalUpdateCurrentLayerTransformIfNeeded();
        framefx::Await(photo->PreRender());
        layers_.push_back(photo);
        return photo;
    }

    std::shared_ptr<ZRRootRenderLayer> MakeRoot() {
        auto root = std::make_shared<ZRRootRenderLayer>();
        EXPECT_TRUE(framefx::Await(root->Prepare("{}")));
        const orvik::Vector2 side(static_cast<float>(kFrameSide), static_cast<float>(kFrameSide));
        root->currentFrameParameters(framefx::MakeIdentityRootParameters(side, side));
        layers_.push_back(root);
        return root;
    }

    // Renders the layers as the one job of a root over transparent black.
    framefx::Pixels RenderJob(const std::vector<std::shared_ptr<ZRRenderLayerBase>>& queue) {
        auto root = MakeRoot();
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        ZRRenderJob job;
        for (const auto& layer : queue) job.layerQueue.push_back(layer);
        job.output = root;
        ZREntityResolverPreloadPolicyV3::ReBuild3DGroup(job);
        frame->PushRenderJob(std::move(job));
        EXPECT_TRUE(framefx::Await(renderer_.Render(frame, orvik::Color(0, 0, 0, 0), 0.0, false)));
        return framefx::ReadBack(output_);
    }

    ZRLayerRenderer renderer_;
    std::shared_ptr<orvik::gpu::RenderTexture> output_;
    std::vector<std::shared_ptr<ZRRenderLayerBase>> layers_;
    std::filesystem::path dir_;
};

}  // namespace render3d
