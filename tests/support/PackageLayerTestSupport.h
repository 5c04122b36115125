#pragma once
// Helpers of the tests that run an effect inside an effect-package layer: a fixture holding a
// recording host and the package layer (given back with every temporary at the end), and the frame
// parameters of a 2D layer that fills its project.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/math/Vector.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "support/TaskAwait.h"

namespace packagelayertest {

class PackageLayerTest : public ::testing::Test {
protected:
    // The default 2D camera is the one of a frame of `camera` pixels.
    explicit PackageLayerTest(orvik::Vector2 camera) : camera_(camera) {}

    void SetUp() override {
        CameraMatrices::UpdateDefaultMatrices(camera_);
        host_ = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host_);
    }
    void TearDown() override {
        if (layer_) orvik::testing_support::Await(layer_->Cleanup());
        layer_.reset();
        orvik::host::HostEnvironment::Reset();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
    template <class T>
    static void SetValue(ZRLayerParameters& p, const std::string& name, T value) {
        p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
    }
    // A 2D layer filling a project of w x h, default camera, at `time` seconds of a one-second clip
    // at 25 fps.
    static std::shared_ptr<ZRLayerParameters> LayerFrame(float w, float h, double time = 0.0) {
        auto p = std::make_shared<ZRLayerParameters>();
        p->setProjectSize({w, h});
        p->setRenderSize({w, h});
        p->setCameraMatrices(CameraMatrices::default2DMatrices);
        SetValue(*p, "Size", orvik::Vector2(w, h));
        SetValue(*p, "Translate", orvik::Vector3(0, 0, 0));
        SetValue(*p, "Scale", orvik::Vector3(1, 1, 1));
        SetValue(*p, "Rotation", orvik::Vector3(0, 0, 0));
        p->setRenderTime(time);
        p->setRenderDuration(1.0);
        p->setRenderFrameRate(25.0);
        return p;
    }

    std::shared_ptr<orvik::host::RecordingHost> host_;
    std::shared_ptr<ZRModrelEffectRenderLayer> layer_;

private:
    orvik::Vector2 camera_;
};

}  // namespace packagelayertest
