// ETDebug switches and assertions, ETIOPlus folders and savers, the effect capture and the
// resource-path guard of ZREffectRenderBase.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "common/debug/IOExtension.h"
#include "effects/framework/debug/ETDebugAdapters.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETEffectCapture.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace debug_io_test {
namespace {

namespace fs = std::filesystem;
using ET::ETDebug;
using ET::ETEffectCapture;
using ET::ETIOPlus;

// A fresh persistent-data folder per test; every switch and folder root back to its start.
class EffectDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() /
               ("orvik-effects-support-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
        // Comes before anything asks for a folder root, so that the roots used by the test lie
        // inside its own folder.
        orvik::Resources::SetPersistentDataPath(root / "persistent");
        ETIOPlus::ResetForTests();
        ETDebug::ResetSwitches();
    }
    void TearDown() override {
        // Closes a capture that a failed test left open; it also runs after tests that began none
        // or already ended theirs.
        ETEffectCapture::End();
        ETIOPlus::ResetForTests();
        ETDebug::ResetSwitches();
        IOExtension::BasePath = orvik::Resources::StreamingAssetsPath().string();
        orvik::Resources::ResetToDefaults();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Makes the folders directly through the file system, not through ETIOPlus, so they do not
    // become folders that ETIOPlus owns and may clean. The cleaning tests rely on this difference.
    static void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "keep";
    }
    fs::path root;
};

TEST_F(EffectDebugTest, SwitchesStartOffAndAssertionsCarryTheTag) {
    EXPECT_FALSE(ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit));
    EXPECT_FALSE(ETDebug::CanSave(ETDebug::ETSaveJsonType::SaveBlitShaderParams));
    EXPECT_FALSE(ETDebug::CanPerformanceTesting());
    ETDebug::enableSaveJson = 3;
    EXPECT_TRUE(ETDebug::CanSave(ETDebug::ETSaveJsonType::SaveBlitShaderParams));
    // None stays off even while the JSON switch is on.
    EXPECT_FALSE(ETDebug::CanSave(ETDebug::ETSaveJsonType::None));

    int produced = 0;
    ETDebug::Assert(true, [&] {
        ++produced;
        return std::string("never");
    });
    EXPECT_EQ(produced, 0);  // the message is produced only on failure
    try {
        ETDebug::Assert(false, [] { return std::string("width must be positive"); });
        FAIL() << "no exception";
    } catch (const ET::ETAssertError& e) {
        EXPECT_EQ(std::string(e.what()), ETDebug::AssertTag() + "width must be positive");
        EXPECT_NE(ETDebug::AssertTag().find("Assert"), std::string::npos);
    }
}

TEST_F(EffectDebugTest, CreateDirSplitsFolderAndFileAndCleansOnlyItsOwnFolders) {
    const std::string dir = (root / "dir").string();
    // The leading slash must not make the path absolute: joining it with the plain path operator
    // would drop dir. The last part, c.png, is taken as a file, so only a/b is created.
    const std::string file = ETIOPlus::CreateDir(dir, "/a/b/c.png", false);
    EXPECT_EQ(file, (root / "dir/a/b/c.png").generic_string());
    EXPECT_TRUE(fs::is_directory(root / "dir/a/b"));
    EXPECT_FALSE(fs::exists(file));

    Touch(root / "dir/a/b/old.txt");
    // The last part has no extension here, so the whole path is a folder. The first call created
    // it and thereby owns it, which is why the clean request may empty it.
    EXPECT_EQ(ETIOPlus::CreateDir(dir, "a/b", true), (root / "dir/a/b").generic_string());
    EXPECT_TRUE(fs::is_directory(root / "dir/a/b"));
    EXPECT_FALSE(fs::exists(root / "dir/a/b/old.txt"));  // created by ETIOPlus: cleaned

    Touch(root / "foreign/x/data.txt");
    // Folder x was there before the call, so asking for it with cleaning does not make it owned.
    ETIOPlus::CreateDir((root / "foreign").string(), "x", true);
    EXPECT_TRUE(fs::exists(root / "foreign/x/data.txt"));  // not ours: left alone
    EXPECT_FALSE(ETIOPlus::IsOwnedFolder((root / "foreign").string()));
    // A direct clean keeps the same rule: for a folder that is not owned it does nothing.
    ETIOPlus::CleanDirectory((root / "foreign").string());
    EXPECT_TRUE(fs::exists(root / "foreign/x/data.txt"));
}

TEST_F(EffectDebugTest, CreateDirRejectsPathsThatLeaveTheirRoot) {
    // "a/.." would end at the root itself and is refused all the same. The last entry shows that
    // backslashes count as separators too, even where the file system takes them as ordinary name
    // characters.
    for (const char* bad : {"../x", "a/../../x.png", "a/..", "..\\..\\x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ETIOPlus::CreateDir((root / "dir").string(), bad, false), std::invalid_argument);
    }
    // Where the first two paths would have landed: dir/../x is root/x, and dir/a/../../x.png is
    // root/x.png.
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists(root / "x.png"));
}

TEST_F(EffectDebugTest, FolderRootsLieUnderThePersistentDataFolder) {
    const std::string persistent = (root / "persistent").generic_string();
    EXPECT_EQ(ETIOPlus::TestResourcesDirRoot(), persistent + "/TestResources");
    EXPECT_EQ(ETIOPlus::EffectPackagesDirRoot(), persistent + "/EffectPackages");
    EXPECT_EQ(ETIOPlus::CIDirRoot(), persistent + "/CI");
    EXPECT_EQ(ETIOPlus::TestMaterialsPath(), persistent + "/Test/Materials");
    // Asking for the temporary root also creates the folder and marks it as owned, which lets the
    // clean below empty it.
    const std::string temp = ETIOPlus::TempDirRoot();
    EXPECT_EQ(temp, persistent + "/" + ETIOPlus::kTempDirName);
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(ETIOPlus::IsOwnedFolder(temp));
    Touch(fs::path(temp) / "old/dump.png");
    ETIOPlus::CleanTempDirectory("");
    // The clean removes nested folders with their files but leaves the root itself in place.
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_FALSE(fs::exists(fs::path(temp) / "old"));
}

TEST_F(EffectDebugTest, TextSaversWriteUnderTheirRoots) {
    const std::string package = ETIOPlus::SaveEffectPackage("pkgs/one.json", "{\"k\":1}");
    EXPECT_EQ(package, ETIOPlus::EffectPackagesDirRoot() + "/pkgs/one.json");
    // The saver puts the three bytes of the UTF-8 byte order mark before the text, so a comparison
    // of the raw file must include them.
    EXPECT_EQ(orvik::Resources::ReadFileText(package), "\xEF\xBB\xBF{\"k\":1}");
    ETIOPlus::SaveEffectPackage("pkgs/one.json", "2");
    // The second save replaces the file instead of appending. The literal is split because a hex
    // escape takes in all hex digits that follow: "\xBF2" would be read as one escape.
    EXPECT_EQ(orvik::Resources::ReadFileText(package), "\xEF\xBB\xBF" "2");
    const std::string temp = ETIOPlus::SaveTextToTemp("t/notes.txt", "hello");
    EXPECT_NE(orvik::Resources::ReadFileText(temp).find("hello"), std::string::npos);
    // The file exists, but under the package root; the search looks for relative names under the
    // resource root.
    EXPECT_EQ(ETIOPlus::SearchFilePath("pkgs/one.json"), std::nullopt);
    const std::string res = ETIOPlus::SaveTextToResource("r.txt", "x");
    EXPECT_EQ(ETIOPlus::SearchFilePath("r.txt"), ETIOPlus::TestResourcesDirRoot() + "/r.txt");
    // A full path to an existing file comes back unchanged.
    EXPECT_EQ(ETIOPlus::SearchFilePath(res), res);
}

TEST_F(EffectDebugTest, CaptureSwitchesDumpsOnForItsFolderAndKeepsAFolderOfTheHost) {
    // The host's folder exists and holds its own files: they survive the capture.
    const fs::path hostFolder = root / "host-capture";
    Touch(hostFolder / "mine.txt");
    // Written before Begin, while the temporary root is still the default folder; afterwards
    // TempDirRoot names the capture folder.
    Touch(fs::path(ETIOPlus::TempDirRoot()) / "stale.png");

    ETEffectCapture::Begin(hostFolder.string());
    EXPECT_TRUE(ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit));
    EXPECT_TRUE(IOExtension::EnableSave);
    EXPECT_EQ(IOExtension::BasePath, hostFolder.string());
    // The capture moves the temporary root, so dumps saved through SaveToTemp go to the host's
    // folder. The check of stale.png below therefore has to spell out the default folder.
    EXPECT_EQ(ETIOPlus::TempDirRoot(), hostFolder.string());
    EXPECT_TRUE(fs::exists(hostFolder / "mine.txt"));
    // The framework's own earlier temporary folder was emptied.
    EXPECT_FALSE(fs::exists(fs::path(orvik::Resources::PersistentDataPath()) / ETIOPlus::kTempDirName / "stale.png"));

    ETEffectCapture::End();
    EXPECT_FALSE(ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit));
    EXPECT_FALSE(IOExtension::EnableSave);
    EXPECT_EQ(ETIOPlus::TempDirRoot(), hostFolder.string());  // the folder stays

    // A second capture into the same folder still keeps the host's file.
    ETEffectCapture::Begin(hostFolder.string());
    EXPECT_TRUE(fs::exists(hostFolder / "mine.txt"));
    ETEffectCapture::End();
    EXPECT_THROW(ETEffectCapture::Begin(""), std::invalid_argument);
    // A Begin that throws must not leave the switches on.
    EXPECT_FALSE(ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit));
}

TEST_F(EffectDebugTest, ACaptureFolderCreatedByTheCaptureIsEmptiedByTheNextCapture) {
    const fs::path folder = root / "new/capture";
    // The folder does not exist yet. Begin creates it and so owns it, the opposite of the host's
    // folder in the test above.
    ETEffectCapture::Begin(folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(ETIOPlus::IsOwnedFolder(folder.string()));
    ETEffectCapture::End();
    // Stands in for a dump of the first capture. Its subfolder was not made by ETIOPlus, but it
    // goes too, because owning the parent is enough.
    Touch(folder / "ETBlit/old.png");
    ETEffectCapture::Begin(folder.string());
    EXPECT_FALSE(fs::exists(folder / "ETBlit/old.png"));
    EXPECT_TRUE(fs::is_directory(folder));
    ETEffectCapture::End();
}

// ---- Saving textures (GPU) -----------------------------------------------------------------

class EffectDebugGpuTest : public EffectDebugTest {
protected:
    void SetUp() override {
        // The device is ready before a test of this fixture creates its first texture.
        orvik::gpu::GpuDevice::Instance().Initialize();
        EffectDebugTest::SetUp();
    }
    static std::shared_ptr<orvik::gpu::RenderTexture> Filled(orvik::gpu::RenderTextureFormat format,
                                                              const orvik::Color& color) {
        // Width and height differ, so a saver that swaps them is noticed.
        auto rt = orvik::gpu::RenderTexture::Make(6, 4, 0, format);
        rt->Create();
        orvik::gpu::CommandBuffer cb("fill");
        cb.SetRenderTarget(rt);
        // Made with 0 depth bits, so only the colour is cleared.
        cb.ClearRenderTarget(false, true, color);
        cb.Execute();
        return rt;
    }
};

TEST_F(EffectDebugGpuTest, AOneChannelRenderTextureIsSavedAsAOneChannelPng) {
    auto rt = Filled(orvik::gpu::RenderTextureFormat::R8, orvik::Color(0.5f, 0, 0, 1));
    ETIOPlus::SaveToTemp("/ETBlit/one.png", rt, true, false);
    const fs::path file = fs::path(ETIOPlus::TempDirRoot()) / "ETBlit/one.png";
    ASSERT_TRUE(fs::exists(file));
    const orvik::Image image = orvik::DecodeImageFile(file);
    EXPECT_EQ(image.channels, 1);
    EXPECT_EQ(image.width, 6);
    EXPECT_EQ(image.height, 4);
    // 0.5 * 255 = 127.5 may be stored as 127 or 128; the tolerance of 1 accepts both.
    EXPECT_NEAR(image.at(0, 0)[0], 128, 1);
}

TEST_F(EffectDebugGpuTest, AColourRenderTextureIsSavedWithFourChannelsOrAsJpeg) {
    // A half-float source also checks the conversion to eight bits: 1.0 has to arrive as 255.
    auto rt = Filled(orvik::gpu::RenderTextureFormat::ARGBHalf, orvik::Color(1, 0, 0, 1));
    ETIOPlus::SaveToTemp("/dumps/red.png", rt, true, true);
    const orvik::Image png = orvik::DecodeImageFile(fs::path(ETIOPlus::TempDirRoot()) / "dumps/red.png");
    ASSERT_EQ(png.channels, 4);
    EXPECT_EQ(png.at(2, 1)[0], 255);
    EXPECT_EQ(png.at(2, 1)[1], 0);
    EXPECT_EQ(png.at(2, 1)[3], 255);

    ETIOPlus::SaveToTemp("/dumps/red.jpg", rt, false, false);
    const orvik::Image jpg = orvik::DecodeImageFile(fs::path(ETIOPlus::TempDirRoot()) / "dumps/red.jpg");
    // JPEG has no alpha, hence three channels; it is lossy, so red is only required to stay above
    // 240.
    EXPECT_EQ(jpg.channels, 3);
    EXPECT_GT(jpg.at(2, 1)[0], 240);
}

// ---- Resource paths of effect packages -------------------------------------------------------

TEST(EffectResourcePathTest, PackageValuesStayInsideTheResourceFolder) {
    ZREffectRenderBase::SetDefaultResourcesPath("/res/fx/");
    EXPECT_EQ(ZREffectRenderBase::DefaultResourcesPath(), "/res/fx/");
    EXPECT_EQ(ZREffectRenderBase::ResolveResourcePath("noise/blue.png"), "/res/fx/noise/blue.png");
    // Two dots inside a name are no step to the parent: the guard compares whole path parts and
    // does not search for "..".
    EXPECT_EQ(ZREffectRenderBase::ResolveResourcePath("a..b/c.png"), "/res/fx/a..b/c.png");
    // Covers absolute paths, a drive letter, a URL scheme and parent steps with either slash.
    // "noise/.." and "a\..\b" would stay inside the folder, yet a parent step is refused wherever
    // it leads.
    for (const char* bad : {"", "/etc/passwd", "\\share\\x.png", "../secret.png", "noise/../../x.png", "noise/..",
                            "C:/x.png", "file:///x.png", "a\\..\\b"}) {
        SCOPED_TRACE(bad);
        try {
            ZREffectRenderBase::ResolveResourcePath(bad);
            // Non-fatal, so the remaining paths are still tried after one was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The message has to quote the refused value, so that the faulty entry of a package
            // can be found.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
    }
    // The folder is static state; without the reset later tests would resolve against /res/fx/.
    ZREffectRenderBase::ResetDefaultResourcesPath();
}

TEST(EffectResourcePathTest, TheInitialFolderIsDerivedFromTheStreamingAssets) {
    orvik::Resources::SetStreamingAssetsPath("/data/app/Assets/StreamingAssets");
    // Drops a folder set explicitly, so that the derived one is returned.
    ZREffectRenderBase::ResetDefaultResourcesPath();
    EXPECT_EQ(ZREffectRenderBase::DefaultResourcesPath(), "/data/app/Assets/TimeLineAndResources/AlgorithmResources/");
    orvik::Resources::SetStreamingAssetsPath("/device/assets");
    // No second reset is needed: the folder is derived anew from the current streaming assets
    // path. This path does not end in Assets/StreamingAssets and is returned as it is, with no
    // slash added.
    EXPECT_EQ(ZREffectRenderBase::DefaultResourcesPath(), "/device/assets");
    orvik::Resources::ResetToDefaults();
}

}  // namespace

// ---- Adapters of the common helpers -----------------------------------------------------------

namespace {

TEST(EffectDebugAdaptersTest, ErrorsReachTheEngineLoggerWithTheirTagAndOtherLevelsDoNot) {
    std::vector<std::string> errors;
    // The handler captures errors by reference, so it has to be removed before this test returns.
    const auto id = ZRLogger::OnErrorAction.Add([&](const std::string& text) { errors.push_back(text); });
    Modrel::ETDebug2 sink;
    int produced = 0;
    sink.Log(COMDebug::LogType::Error, [&] { return std::to_string(++produced) + " failed"; }, nullptr);
    sink.Log(COMDebug::LogType::Assert, [&] { return std::to_string(++produced); }, nullptr);
    ZRLogger::OnErrorAction.Remove(id);
    ASSERT_EQ(errors.size(), 1u);
    // The "1" comes from ++produced inside the callback, so it also shows that the text was built
    // once.
    EXPECT_EQ(errors[0], std::string(Modrel::ETDebug2::kErrorTag) + "1 failed");
    EXPECT_EQ(produced, 1);  // a dropped level never builds its text
}

TEST(EffectDebugAdaptersTest, JsonHelperIndentsOnlyWhenPrettyPrinting) {
    ET::ETJsonHelper json;
    const nlohmann::json doc = json.FromJson(R"({"a":[1,2]})");
    EXPECT_EQ(json.ToJson(doc, COMJsonHelper::Formatting::MinifyPrint), R"({"a":[1,2]})");
    // Only a line break is required; the width of the indent is left open.
    EXPECT_NE(json.ToJson(doc, COMJsonHelper::Formatting::PrettyPrint).find("\n"), std::string::npos);
    // The parser's own exception reaches the caller; it is neither swallowed nor turned into an
    // empty document.
    EXPECT_THROW(json.FromJson("{not json"), nlohmann::json::parse_error);
}

}  // namespace
}  // namespace debug_io_test
