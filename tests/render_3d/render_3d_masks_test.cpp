// The mask arrays between 3D groups, and the host's extension list: a group starts from
// transparent black masks whatever an earlier group drew, and the composite of a group does not
// depend on whether the host lists framebuffer fetch.
//
// Geometry as in render_3d_test.cpp: a 64 x 64 project seen through the default 3D camera, the
// masks at half size (32 x 32), the layer with index i of a group in channel i mod 4 of slice i / 4.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/CallNative.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Readback.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "render/ZRLayerCommonUtils.h"
#include "tests/render_frame/FrameTestSupport.h"
#include "tests/render_3d/Render3DTestSupport.h"

namespace render_3d_masks_test {

using namespace framefx;
namespace fs = std::filesystem;

namespace {

using Px = std::array<int, 4>;
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

class Render3DMasksTest : public render3d::Render3DFixture<> {
protected:
    void SetUp() override {
        Render3DFixture::SetUp();
        red_ = WritePatternPng(dir_ / "red.png", 8, [](int, int) { return kRed; });
        green_ = WritePatternPng(dir_ / "green.png", 8, [](int, int) { return kGreen; });
    }
    void TearDown() override {
        Render3DFixture::TearDown();
        // The suite's host again (one that lists no extensions), asked afresh.
        UseHost(std::make_shared<orvik::host::RecordingHost>());
    }

    static void UseHost(std::shared_ptr<orvik::host::RecordingHost> host) {
        CallNative::ResetForShutdown();
        orvik::host::HostEnvironment::InstallAll(std::move(host));
    }

    // A full-frame 3D layer turned about y by `turn` degrees.
    std::shared_ptr<ZRPhotoRenderLayer> Turned(const fs::path& file, float turn) {
        render3d::PhotoSetup setup;
        setup.rotation = {0, turn, 0};
        return Photo(file, setup);
    }

    // The bytes of one slice of mask array 0.
    static std::vector<std::uint8_t> Slice(int slice) {
        const auto& list = ZRLayersCommonUtils::AlphaTexArrayWith3DList();
        EXPECT_FALSE(list.empty());
        if (list.empty()) return {};
        return orvik::gpu::ReadPixelsBlocking(*list.front(), slice);
    }

    // The largest value of one channel over a slice's texels.
    static int MaxOfChannel(const std::vector<std::uint8_t>& texels, int channel) {
        int best = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < texels.size(); i += 4)
            best = std::max(best, static_cast<int>(texels[i]));
        return best;
    }

    fs::path red_, green_;
};

// Nine full-frame layers fill channels of slices 0, 1 and 2 (layer 8 is channel 0 of slice 2);
// the next frame's group of two layers finds slices 1 and 2, and channels 2 and 3 of slice 0,
// transparent black again, while its own two channels hold its coverage (full in the middle).
TEST_F(Render3DMasksTest, AGroupStartsFromClearMasksWhateverAnEarlierGroupDrew) {
    std::vector<std::shared_ptr<ZRRenderLayerBase>> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(Turned(i % 2 ? green_ : red_, -40.0f + 10.0f * static_cast<float>(i)));
    (void)RenderJob(nine);
    ASSERT_EQ(Slice(0).size(), 32u * 32u * 4u);
    EXPECT_EQ(MaxOfChannel(Slice(1), 3), 255) << "layer 7 left no coverage";
    EXPECT_EQ(MaxOfChannel(Slice(2), 0), 255) << "layer 8 left no coverage";

    (void)RenderJob({Turned(red_, 20.0f), Turned(green_, -20.0f)});
    const auto slice0 = Slice(0);
    EXPECT_EQ(MaxOfChannel(slice0, 0), 255);
    EXPECT_EQ(MaxOfChannel(slice0, 1), 255);
    EXPECT_EQ(MaxOfChannel(slice0, 2), 0);
    EXPECT_EQ(MaxOfChannel(slice0, 3), 0);
    for (const int slice : {1, 2})
        for (int c = 0; c < 4; ++c) EXPECT_EQ(MaxOfChannel(Slice(slice), c), 0) << "slice " << slice << " channel " << c;
}

// Two crossing layers (the red one's left half nearer, see render_3d_test.cpp) come out the same
// to the byte whether the host lists no extensions or the context's own, framebuffer fetch among
// them; the halves show the nearer layer either way.
TEST_F(Render3DMasksTest, TheCompositeIsTheSameWhetherOrNotTheHostListsFramebufferFetch) {
    auto render = [&] { return RenderJob({Turned(red_, 30.0f), Turned(green_, -30.0f)}); };
    UseHost(std::make_shared<orvik::host::RecordingHost>());
    const Pixels unlisted = render();
    auto listing = std::make_shared<orvik::host::RecordingHost>();
    listing->SetGLExtensionString(orvik::gpu::GpuDevice::Instance().GetExtensionString());
    UseHost(listing);
    const Pixels listed = render();
    ASSERT_EQ(unlisted.data.size(), listed.data.size());
    EXPECT_TRUE(unlisted.data == listed.data);
    for (const Pixels* px : {&unlisted, &listed}) {
        EXPECT_EQ(px->AtTop(16, 32), kRed);
        EXPECT_EQ(px->AtTop(48, 32), kGreen);
    }
}

}  // namespace
}  // namespace render_3d_masks_test
