// The effect framework's host messages, driven through the dispatcher like a host drives them.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/debug/IOExtension.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "host/OrvikEngineSeams.h"
#include "host/OrvikRenderEngine.h"
#include "platform/resources/Resources.h"
#include "tests/host_core/HostCoreSupport.h"

namespace host_messages_test {
namespace {

namespace fs = std::filesystem;

// A render engine whose every frame request fails.
class FailingFrameEngine : public OrvikRenderEngine {
public:
    // The co_return makes this body a coroutine, so the throw happens inside the coroutine and not
    // in a plain call. The counter goes up before the throw, so a failed frame is still counted.
    orvik::Task<bool> RenderFrame(double, std::optional<double>, std::optional<double>, bool) override {
        ++frames;
        throw std::runtime_error("the frame failed");
        // Never reached, but without a co_return in the body this would be an ordinary function
        // that returns no Task.
        co_return false;
    }
    // Lets a test prove that the failure it sees came from a frame request and not from an earlier
    // step.
    int frames = 0;
};

// Gives each test its own scratch folder and puts the framework's static state back afterwards.
// The dump switches, resource prefix and output folders are process-wide, so a value left behind
// would leak into the next test.
class EffectHostMessagesTest : public hostcore::BootedEngineTest {
protected:
    void BeforeBoot() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart and the counter keeps tests of one
        // process apart, for example orvik-effects-host-4242-0 and then orvik-effects-host-4242-1.
        root = fs::temp_directory_path() /
               ("orvik-effects-host-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so a folder left by an earlier run is emptied before
        // use.
        fs::remove_all(root);
        fs::create_directories(root);
        ET::ETIOPlus::ResetForTests();
    }
    void TearDown() override {
        // The base fixture is torn down first; the static settings are reset after that.
        hostcore::BootedEngineTest::TearDown();
        ZREffectRenderBase::ResetDefaultResourcesPath();
        ZRModrelEffectRenderLayer::SetSaveTempEnd();
        ET::ETIOPlus::ResetForTests();
        ET::ETDebug::ResetSwitches();
        IOExtension::EnableSave = false;
        IOExtension::BasePath = orvik::Resources::StreamingAssetsPath().string();
        // With an error_code, remove_all reports a failed deletion there instead of throwing out
        // of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The capture renders the current frame, which needs an output texture.
    void PrepareOutput() {
        // A failed ASSERT ends just this helper, which is why it returns void; the calling test
        // carries on with the failure recorded.
        const auto done = Run("UpdateProjectSizeAndRenderSize",
                              std::string(R"({"projectSize":{"x":32,"y":32},"renderSize":{"x":32,"y":32}})"));
        ASSERT_FALSE(Failed(done));
    }
    static bool Failed(const hostcore::HostEvent& e) { return e.args["hasException"].get<bool>(); }
    // The files whose name starts with the marker prefix.
    static std::vector<fs::path> Markers(const fs::path& folder) {
        // Looks at the direct entries of the folder and not below them. The iterator throws when
        // the folder does not exist, so the capture must have made it by then.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("保存于", 0) == 0) found.push_back(entry.path());
        return found;
    }
    fs::path root;
};

TEST_F(EffectHostMessagesTest, TheEngineInstallsTheEffectFrameworkAtBoot) {
    ASSERT_NE(OrvikEngineServices::EffectFrameworkService(), nullptr);
}

TEST_F(EffectHostMessagesTest, SetDefaultEffectResourcesPathSetsTheFolderPrefix) {
    // The path is sent without a trailing slash, and the stored prefix must gain one so that
    // relative names can simply be appended.
    const auto done = Run("SetDefaultEffectResourcesPath", std::string("/data/effects"));
    EXPECT_FALSE(Failed(done));
    EXPECT_EQ(done.Text("result"), "");
    EXPECT_EQ(ZREffectRenderBase::DefaultResourcesPath(), "/data/effects/");
    EXPECT_EQ(ZREffectRenderBase::ResolveResourcePath("lut/a.png"), "/data/effects/lut/a.png");
    // A relative name that climbs out of the resources folder has to be refused, not resolved.
    EXPECT_THROW(ZREffectRenderBase::ResolveResourcePath("../../etc/passwd"), std::invalid_argument);
}

TEST_F(EffectHostMessagesTest, CaptureEffectsTempRendersWithDumpsOnAndKeepsTheHostsFiles) {
    const fs::path folder = root / "capture";
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the capture runs.
    std::ofstream(folder / "host-notes.txt") << "mine";
    PrepareOutput();

    const auto done = Run("CaptureEffectsTemp", folder.string());
    // The last error text is printed on failure; the empty check is needed because back() on an
    // empty list is undefined.
    EXPECT_FALSE(Failed(done)) << (ErrorTexts().empty() ? "" : ErrorTexts().back());
    EXPECT_EQ(done.Text("result"), "");
    EXPECT_TRUE(fs::exists(folder / "host-notes.txt"));
    const auto markers = Markers(folder);
    // ASSERT and not EXPECT, because the next check indexes markers[0].
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(orvik::Resources::ReadFileText(markers[0]), "success");
    // The switches are off again; the folders keep pointing at the capture.
    EXPECT_FALSE(ET::ETDebug::CanSave(ET::ETDebug::ETSaveLayerType::SaveBlit));
    EXPECT_FALSE(IOExtension::EnableSave);
    EXPECT_EQ(ET::ETIOPlus::TempDirRoot(), folder.string());
    EXPECT_EQ(IOExtension::BasePath, folder.string());
}

TEST_F(EffectHostMessagesTest, CaptureEffectsTempCreatesAMissingFolder) {
    // Two levels are missing here, so the capture has to create the parent as well as the folder
    // itself.
    const fs::path folder = root / "new" / "capture";
    PrepareOutput();
    const auto done = Run("CaptureEffectsTemp", folder.string());
    EXPECT_FALSE(Failed(done));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Markers(folder).size(), 1u);
    EXPECT_TRUE(ET::ETIOPlus::IsOwnedFolder(folder.string()));
}

TEST_F(EffectHostMessagesTest, ACaptureWhoseFrameFailsStillEndsAndWritesNoMarker) {
    auto failing = std::make_unique<FailingFrameEngine>();
    // The engine takes ownership on the next line, so this raw pointer is the test's way to the
    // counter. It is valid as long as the engine keeps the replacement.
    FailingFrameEngine* frames = failing.get();
    engine->ReplaceRenderEngine(std::move(failing));
    // The test does not create this folder. The directory walk at the end works because the
    // capture makes the folder before it asks for the frame.
    const fs::path folder = root / "capture";

    const auto done = Run("CaptureEffectsTemp", folder.string());
    // Exactly one request shows that the capture got as far as rendering and did not try again
    // after the failure.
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

// A capture folder that cannot be made fails the capture with an error naming the folder, and
// leaves no switch on and no folder pointing at it: later frames render, also after "Cleanup".
TEST_F(EffectHostMessagesTest, ACaptureFolderThatCannotBeMadeFailsAndLaterFramesStillRender) {
    const fs::path file = root / "a-file";
    std::ofstream(file) << "not a folder";
    // Taken before the first attempt and compared after every one: a refused capture must leave
    // both folders as they were.
    const std::string tempRoot = ET::ETIOPlus::TempDirRoot();
    const std::string basePath = IOExtension::BasePath;
    // Four ways to be unusable: a device, a regular file, a path below a regular file, and a name
    // with a NUL byte inside. The NUL is appended as a counted string because a plain literal
    // would end at it.
    const std::string folders[] = {"/dev/null", file.string(), (file / "below").string(),
                                   (root / "nul").string() + std::string(1, '\0') + "x"};
    for (const auto& folder : folders) {
        // Repeated for each folder so that every round starts with an output texture of its own.
        PrepareOutput();
        const std::size_t errorsBefore = ErrorTexts().size();
        const auto done = Run("CaptureEffectsTemp", folder);
        EXPECT_TRUE(Failed(done)) << folder;
        const auto errors = ErrorTexts();
        // The error list grows across rounds, so it is compared with its size before this capture.
        // Otherwise an older message could satisfy the checks on back().
        ASSERT_GT(errors.size(), errorsBefore) << folder;
        EXPECT_NE(errors.back().find("capture folder"), std::string::npos) << errors.back();
        // For the NUL case just the part before the NUL is searched for. For the other folders
        // find gives npos, and substr then keeps the whole path.
        EXPECT_NE(errors.back().find(folder.substr(0, folder.find('\0'))), std::string::npos) << errors.back();
        EXPECT_FALSE(fs::exists(root / "nul")) << "nothing is made at the path cut at its NUL byte";
        EXPECT_FALSE(IOExtension::EnableSave) << folder;
        EXPECT_EQ(ET::ETDebug::enableSaveTexture, 0) << folder;
        EXPECT_EQ(ZRModrelEffectRenderLayer::SavaTempToPath(), "") << folder;
        EXPECT_EQ(ET::ETIOPlus::TempDirRoot(), tempRoot) << folder;
        EXPECT_EQ(IOExtension::BasePath, basePath) << folder;

        const auto frame = Run("RenderFrame", std::string(R"({"time":0})"));
        EXPECT_FALSE(Failed(frame)) << folder << ": " << (ErrorTexts().empty() ? "" : ErrorTexts().back());
        ASSERT_FALSE(Failed(Run("Cleanup", std::nullopt))) << folder;
        // The output is prepared again after Cleanup, before the second frame is requested.
        PrepareOutput();
        const auto again = Run("RenderFrame", std::string(R"({"time":0})"));
        EXPECT_FALSE(Failed(again)) << folder << " after Cleanup";
    }
}

}  // namespace host_messages_test
