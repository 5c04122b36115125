#include <gtest/gtest.h>

#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"

namespace {

// One GPU device for the binary, and a host that reports the context's GL extensions the way a
// device host answers "getGLExtensionString".
class GpuEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        orvik::gpu::GpuDevice::Instance().Initialize();
        host_ = std::make_shared<orvik::host::RecordingHost>();
        host_->SetGLExtensionString(orvik::gpu::GpuDevice::Instance().GetExtensionString());
        orvik::host::HostEnvironment::InstallAll(host_);
    }
    void TearDown() override { orvik::gpu::GpuDevice::Instance().Shutdown(); }

private:
    std::shared_ptr<orvik::host::RecordingHost> host_;
};

[[maybe_unused]] ::testing::Environment* const kGpuEnvironment =
    ::testing::AddGlobalTestEnvironment(new GpuEnvironment);

}  // namespace
