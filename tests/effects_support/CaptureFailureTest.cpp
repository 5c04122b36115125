// The effect capture when its frame fails: the capture still ends, so later frames write no dumps.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/debug/IOExtension.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "host/OrvikRenderEngine.h"
#include "platform/resources/Resources.h"
#include "tests/host_core/HostCoreSupport.h"

namespace {

namespace fs = std::filesystem;

// A render engine whose every frame request fails.
class FailingFrameEngine : public OrvikRenderEngine {
public:
    // Counts the request before throwing, so the test can tell a frame that failed from a frame
    // that was not asked for.
    orvik::Task<bool> RenderFrame(double, std::optional<double>, std::optional<double>, bool) override {
        ++frames;
        throw std::runtime_error("the frame failed");
        // Not reached, but its presence makes the function a coroutine: the exception then goes
        // through the promise of the task instead of leaving the plain call.
        co_return false;
    }
    int frames = 0;
};

class EffectCaptureFailureTest : public hostcore::BootedEngineTest {
protected:
    void BeforeBoot() override {
        static std::atomic<int> counter{0};
        // Process id plus a counter keeps apart the folders of tests that run in parallel
        // processes or one after another in the same process.
        root = fs::temp_directory_path() /
               ("orvik-capture-failure-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
        ET::ETIOPlus::ResetForTests();
    }
    void TearDown() override {
        hostcore::BootedEngineTest::TearDown();
        // The capture switches are static and outlive the fixture, so they are put back here even
        // when an expectation failed halfway.
        ZRModrelEffectRenderLayer::SetSaveTempEnd();
        ET::ETIOPlus::ResetForTests();
        ET::ETDebug::ResetSwitches();
        IOExtension::EnableSave = false;
        IOExtension::BasePath = orvik::Resources::StreamingAssetsPath().string();
        std::error_code ec;
        // The error_code overload reports a failed deletion through ec instead of throwing out of
        // the teardown.
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(EffectCaptureFailureTest, AFailingFrameStillEndsTheCaptureAndWritesNoMarker) {
    auto failing = std::make_unique<FailingFrameEngine>();
    // Taken before the move, because the unique_ptr is empty afterwards; the engine now owns the
    // object behind this pointer.
    FailingFrameEngine* frames = failing.get();
    engine->ReplaceRenderEngine(std::move(failing));
    const fs::path folder = root / "capture";

    const auto done = Run("CaptureEffectsTemp", folder.string());
    // Exactly one request: the failed frame is not tried again.
    ASSERT_EQ(frames->frames, 1);
    // The frame's failure fails the message.
    EXPECT_TRUE(done.args["hasException"].get<bool>());
    // Every switch of the capture is off again.
    EXPECT_FALSE(IOExtension::EnableSave);
    EXPECT_FALSE(ET::ETDebug::CanSave(ET::ETDebug::ETSaveLayerType::SaveBlit));
    EXPECT_EQ(ET::ETDebug::enableSaveTexture, 0);
    EXPECT_EQ(ZRModrelEffectRenderLayer::SavaTempToPath(), "");
    // No marker: the capture did not succeed.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind("保存于", 0), 0u) << entry.path();
}

}  // namespace
