/*
 * Checks the static Resources calls against real files in a scratch folder under the system temp
 * directory. Names given to ResolvePath, Exists and the Load calls are resolved below the resource
 * root, while the ReadFile and WriteFile calls take full paths. The root and the other folders are
 * process-wide state, so the fixture sets the root before a test body and resets everything after
 * it. Failures are expected as ResourceError, often with the path or the reason in the message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/resources/Resources.h"

namespace orvik::resources_test {
namespace {
namespace fs = std::filesystem;

// A private scratch folder used as resource root; every Resources setting is restored after.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter
        // separates tests within one process: the first test of process 4242 gets
        // orvik-resources-test-4242-0.
        dir_ = fs::temp_directory_path() / ("orvik-resources-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_ / "root");
        Resources::SetRoot(dir_ / "root");
    }
    void TearDown() override {
        // The settings are dropped before the folder is deleted, so the static state does not go
        // on naming a root that is gone.
        Resources::ResetToDefaults();
        std::error_code ec;
        // With an error_code, remove_all reports a failure through ec instead of throwing, so a
        // failed cleanup does not fail the test.
        fs::remove_all(dir_, ec);
    }
    void Put(const fs::path& rel, const std::string& text) {
        // An ofstream creates a file but no folders, so the parents come first. Binary mode keeps
        // the bytes unchanged, and the temporary stream closes at the end of its statement, so the
        // file is complete when Put returns.
        fs::create_directories((dir_ / "root" / rel).parent_path());
        std::ofstream(dir_ / "root" / rel, std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironmentThenTheBuild) {
    // SetUp has set an explicit root, which would hide both the variable and the build default.
    Resources::ResetToDefaults();
    const char* saved = std::getenv("ORVIK_RESOURCES");
    // The value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv. Afterwards saved only tells a variable that was set from one that was not.
    const std::string savedValue = saved ? saved : "";
    ::unsetenv("ORVIK_RESOURCES");
    EXPECT_EQ(Resources::Root(), fs::path(ORVIK_RESOURCE_DIR));
    EXPECT_EQ(Resources::StreamingAssetsPath(), fs::path(ORVIK_RESOURCE_DIR) / "StreamingAssets");

    // Resetting again keeps the next check independent of whatever the Root() calls above may have
    // left behind.
    Resources::ResetToDefaults();
    ::setenv("ORVIK_RESOURCES", (dir_ / "env-root").c_str(), 1);
    EXPECT_EQ(Resources::Root(), dir_ / "env-root");
    Resources::SetRoot(dir_ / "root");
    EXPECT_EQ(Resources::Root(), dir_ / "root");  // an explicit root wins over the environment

    if (saved) ::setenv("ORVIK_RESOURCES", savedValue.c_str(), 1);
    else ::unsetenv("ORVIK_RESOURCES");
}

TEST_F(ResourcesTest, NamesResolveUnderTheRoot) {
    const fs::path root = dir_ / "root";
    // The extension may come with or without its dot: "png" still gives noise.png. Dots and
    // doubled slashes are folded by name alone, since none of these folders exist: a/b/../c
    // becomes a/c.
    const struct { const char* name; const char* ext; fs::path expected; } cases[] = {
        {"shaders/Layer/LayerOutputProcess", ".shader", root / "shaders" / "Layer" / "LayerOutputProcess.shader"},
        {"textures/noise", "png", root / "textures" / "noise.png"},
        {"a/./b//c.txt", "", root / "a" / "b" / "c.txt"},
        {"a/b/../c", "", root / "a" / "c"},
        {"./top", "", root / "top"},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::ResolvePath(c.name, c.ext), c.expected) << c.name;
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefused) {
    // What counts is where the whole name ends up, not whether it contains "..": a/b/../../../x
    // goes down two levels and up three, so it ends above the root.
    const struct { const char* name; const char* reason; } cases[] = {
        {"../secret", "leaves the resource root"},
        {"a/../../secret", "leaves the resource root"},
        {"a/b/../../../x", "leaves the resource root"},
        {"/etc/passwd", "must be relative"},
        {"a\\..\\..\\x", "contains '\\'"},
        {"", "empty resource name"},
        {"a/..", "names the resource root itself"},
    };
    for (const auto& c : cases) {
        try {
            Resources::ResolvePath(c.name);
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const ResourceError& e) {
            // Matching the reason makes sure that a name is refused by the intended rule and not
            // by some other error.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_THROW(Resources::LoadText(c.name), ResourceError) << c.name;
    }
}

TEST_F(ResourcesTest, LoadsByNameAndNamesTheFullPathWhenMissing) {
    Put("shaders/Blur.shader", "#pass 0\n");
    // The length is passed explicitly because the data begins with a zero byte; without it the
    // string would end there and be empty.
    Put("bin/data.bin", std::string("\x00\x01\xff", 3));
    EXPECT_EQ(Resources::LoadText("shaders/Blur", ".shader"), "#pass 0\n");
    EXPECT_EQ(Resources::LoadBytes("bin/data.bin"), (std::vector<uint8_t>{0x00, 0x01, 0xff}));
    EXPECT_TRUE(Resources::Exists("shaders/Blur.shader"));
    EXPECT_FALSE(Resources::Exists("shaders/Missing.shader"));
    EXPECT_FALSE(Resources::Exists("shaders"));  // a folder is not a resource

    // The expected path carries the extension with its dot, although the loads below pass "shader"
    // without one.
    const std::string full = (dir_ / "root" / "shaders" / "Missing.shader").string();
    // The first pass goes through LoadText and the second through LoadBytes, so both must name the
    // path.
    for (int bytes = 0; bytes < 2; ++bytes) {
        try {
            if (bytes) Resources::LoadBytes("shaders/Missing", "shader");
            else Resources::LoadText("shaders/Missing", "shader");
            ADD_FAILURE() << "missing resource loaded";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(full), std::string::npos) << e.what();
        }
    }
}

TEST_F(ResourcesTest, FilesAreWrittenWholeWithTheirFolders) {
    const fs::path target = dir_ / "out" / "deep" / "file.bin";
    std::vector<uint8_t> big(100000);
    // The cast wraps modulo 256: index 36 gives 255 and index 37 gives 262, stored as 6. As 7 is
    // odd, every byte value occurs, including zero and line-break bytes.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + 3);
    Resources::WriteFileBytes(target, big);
    EXPECT_EQ(Resources::ReadFileBytes(target), big);

    Resources::WriteFileText(target, "short");  // replaces, never appends
    EXPECT_EQ(Resources::ReadFileText(target), "short");
    // An empty vector leaves an existing file of length zero, which reads back as empty rather
    // than as an error.
    Resources::WriteFileBytes(target, {});
    EXPECT_TRUE(Resources::ReadFileBytes(target).empty());
    // Nothing but the target is left in the folder (no temporary files).
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(target.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);

    // A file standing where a folder must go makes the write fail with the path named.
    Resources::WriteFileText(dir_ / "blocker", "x");
    try {
        Resources::WriteFileText(dir_ / "blocker" / "inner.txt", "y");
        ADD_FAILURE() << "wrote below a file";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("blocker"), std::string::npos) << e.what();
    }
}

TEST_F(ResourcesTest, ReadingMissingFilesAndFoldersFailsWithThePath) {
    const fs::path missing = dir_ / "nope.bin";
    try {
        Resources::ReadFileBytes(missing);
        ADD_FAILURE() << "read a missing file";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    // The folder exists, so this covers a path that is present but is not a file.
    EXPECT_THROW(Resources::ReadFileBytes(dir_), ResourceError);
}

TEST_F(ResourcesTest, StreamingAssetsAndPersistentDataFolders) {
    EXPECT_EQ(Resources::StreamingAssetsPath(), dir_ / "root" / "StreamingAssets");
    Resources::SetRoot(dir_ / "other");
    EXPECT_EQ(Resources::StreamingAssetsPath(), dir_ / "other" / "StreamingAssets");  // follows the root
    // Once set explicitly, the folder is no longer derived from the root.
    Resources::SetStreamingAssetsPath(dir_ / "sa");
    EXPECT_EQ(Resources::StreamingAssetsPath(), dir_ / "sa");

    // No persistent folder has been set here, so this is the default, already created when the
    // call returns. Its name holds the numeric user id, for example orvik-1000 for user 1000.
    const fs::path def = Resources::PersistentDataPath();
    EXPECT_TRUE(fs::is_directory(def));
    EXPECT_NE(def.string().find("orvik-" + std::to_string(::getuid())), std::string::npos) << def;

    const fs::path persistent = dir_ / "persist" / "here";
    Resources::SetPersistentDataPath(persistent);
    EXPECT_EQ(Resources::PersistentDataPath(), persistent);
    EXPECT_TRUE(fs::is_directory(persistent));  // created on demand

    Resources::WriteFileText(dir_ / "file", "x");
    // The setter accepts a path occupied by a regular file; the error comes only when the getter
    // needs a folder there.
    Resources::SetPersistentDataPath(dir_ / "file");
    EXPECT_THROW(Resources::PersistentDataPath(), ResourceError);
    EXPECT_THROW(Resources::SetRoot(""), ResourceError);
}

}  // namespace
}  // namespace orvik::resources_test
