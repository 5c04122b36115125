// Envelope scripts, textureInfo extraction and frame writing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "support/StbImageDecoder.h"

#include <nlohmann/json.hpp>

#include "apps/orvik/FrameWriter.h"
#include "apps/orvik/HostFiles.h"
#include "apps/orvik/MessageScript.h"
#include "apps/orvik/Project.h"
#include "apps/orvik/TextureInfo.h"

namespace io_test {

using namespace orvik::cli;
namespace fs = std::filesystem;

namespace {

// The process id keeps runs side by side apart, and remove_all clears what an earlier run with the
// same id may have left. A second call with the same name would wipe the first folder, so each
// test passes its own name.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-cli-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(MessageScript, KeepsNonBlankLinesAsTheyAreInOrder) {
    const fs::path dir = freshDir("script");
    const fs::path file = dir / "s.jsonl";
    // The temporary stream is closed at the end of this statement, so the whole text is written
    // out before ReadMessageLines opens the file.
    std::ofstream(file, std::ios::binary) << "{\"method\":\"A\"}\r\n"
                                          << "\n"
                                          << "   \t \r\n"
                                          << "not json at all\n"
                                          << "  {\"method\":\"B\"}  \n"
                                          << "{\"method\":\"C\"}";  // no final line end
    const std::vector<std::string> lines = ReadMessageLines(file);
    // The CR goes with the line end and the line of blanks and a tab is dropped, but the spaces
    // around B stay and text that is no JSON passes through. The last line counts without a line
    // end.
    EXPECT_EQ(lines, (std::vector<std::string>{"{\"method\":\"A\"}", "not json at all", "  {\"method\":\"B\"}  ",
                                               "{\"method\":\"C\"}"}));
    fs::remove_all(dir);
}

TEST(MessageScript, UnreadableFileNamesTheFile) {
    const fs::path dir = freshDir("script-missing");
    // The folder itself is the second case: POSIX lets a directory be opened for reading, so a
    // check of the open alone would miss it.
    for (const fs::path& bad : {dir / "missing.jsonl", dir}) {
        try {
            ReadMessageLines(bad);
            ADD_FAILURE() << "read " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

// Every file the host reads: a FIFO and a symlink to /dev/zero are refused at once (neither
// blocks nor reads without end), a file one byte over its kind's limit is refused by its size.
TEST(HostFiles, OnlyRegularFilesWithinTheirKindsLimit) {
    const fs::path dir = freshDir("kinds");
    fs::create_directories(dir / "layers");
    struct Kind {
        std::string name;
        std::uintmax_t limit;
        std::function<void(const fs::path&)> read;  // reads the file at this path the host's way
        fs::path file;
        std::string symlinkRefusal;  // a layer JSON leading out of the folder is refused as such first
    };
    // The names do double duty as trace label and as the last words of the size refusal.
    // LoadProject and LoadLayerJson build their path from the folder, so "file" must be exactly
    // the path they will open.
    const std::vector<Kind> kinds = {
        {"a message script", kMaxMessageScriptBytes, [](const fs::path& f) { ReadMessageLines(f); }, dir / "s.jsonl",
         "cannot read '" + (dir / "s.jsonl").string() + "': it is not a regular file"},
        {"a project.json", kMaxProjectJsonBytes, [&](const fs::path&) { LoadProject(dir); }, dir / "project.json",
         "cannot read '" + (dir / "project.json").string() + "': it is not a regular file"},
        {"a layer JSON", kMaxLayerJsonBytes, [&](const fs::path&) { LoadLayerJson(dir, std::string("g")); },
         dir / "layers" / "g.json",
         "layer 'g': '" + (dir / "layers" / "g.json").string() + "' leaves the project folder '" + dir.string() + "'"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Removing the file is part of the job: mkfifo and create_symlink both fail when the path
        // exists, so each step needs the one before it cleaned up. For the link, remove takes away
        // the link and not its target.
        const auto expectRefused = [&](const std::string& message) {
            try {
                k.read(k.file);
                ADD_FAILURE() << "read";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            }
            fs::remove(k.file);
        };
        const std::string cannotRead = "cannot read '" + k.file.string() + "': ";
        // Opening a FIFO for reading waits for a writer, and there is none here, so a reader that
        // opens before it checks the file type would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(k.file.c_str(), 0600), 0);
        expectRefused(cannotRead + "it is not a regular file");
        fs::create_symlink("/dev/zero", k.file);
        expectRefused(k.symlinkRefusal);
        // resize_file needs an existing file, hence the one byte written first.
        std::ofstream(k.file).put('{');
        fs::resize_file(k.file, k.limit + 1);  // sparse
        expectRefused(cannotRead + std::to_string(k.limit + 1) + " bytes, more than the limit of " +
                      std::to_string(k.limit) + " bytes for " + k.name);
    }
    fs::remove_all(dir);
}

TEST(MessageScript, EnvelopeCarriesArgsAsTextAndOmitsMissingArgs) {
    EXPECT_EQ(MakeEnvelope("RenderFrame", std::string(R"({"time":0.5})"), "t-1"),
              R"({"method":"RenderFrame","args":"{\"time\":0.5}","completed":"t-1"})");
    EXPECT_EQ(MakeEnvelope("Cleanup", std::nullopt, "t-2"), R"({"method":"Cleanup","completed":"t-2"})");
    // Quote, backslash and line feed must come back unchanged after one parse, as args is a text
    // inside the envelope and not nested JSON.
    const auto parsed = nlohmann::json::parse(MakeEnvelope("X", std::string("a\"b\\c\nd"), "z"));
    EXPECT_EQ(parsed["args"], "a\"b\\c\nd");
}

TEST(TextureInfo, FindsTheSizeTolerantly) {
    // Sides may be whole numbers, digit strings or 64.0; a zero, negative, fractional or absent
    // side gives no size at all rather than half of one. Bad text yields nullopt too, and an
    // exception would fail the test.
    const std::vector<std::pair<std::string, std::optional<FrameSize>>> cases = {
        // The engine's reply: textureInfo as a JSON text.
        {R"({"textureInfo":"{\"texture\":12,\"width\":320,\"height\":240}","defaultCameraZ":-277.1})",
         FrameSize{320, 240}},
        {R"({"textureInfo":{"width":64,"height":32}})", FrameSize{64, 32}},
        {R"({"textureInfo":{"width":"64","height":"48"}})", FrameSize{64, 48}},
        {R"({"textureInfo":{"width":64.0,"height":8}})", FrameSize{64, 8}},
        {R"({"outer":{"textureInfo":"{\"width\":10,\"height\":20}"}})", FrameSize{10, 20}},
        {R"("{\"textureInfo\":{\"width\":7,\"height\":9}}")", FrameSize{7, 9}},  // the whole reply as a text
        {R"([{"textureInfo":{"width":3,"height":4}}])", FrameSize{3, 4}},
        {"", std::nullopt},
        {"not json", std::nullopt},
        {R"({"textureInfo":"not json"})", std::nullopt},
        {R"({"textureInfo":{"width":0,"height":10}})", std::nullopt},
        {R"({"textureInfo":{"width":-4,"height":10}})", std::nullopt},
        {R"({"textureInfo":{"width":4.5,"height":10}})", std::nullopt},
        {R"({"textureInfo":{"width":4}})", std::nullopt},
        {R"({"width":4,"height":4})", std::nullopt},  // sizes outside textureInfo do not count
        {"true", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ExtractTextureInfoSize(text), expected);
    }
}

TEST(FrameWriter, NumbersFramesWithFiveDigits) {
    EXPECT_EQ(FrameFileName(0), "frame-00000.png");
    EXPECT_EQ(FrameFileName(123), "frame-00123.png");
}

TEST(FrameWriter, WritesAReadBackFrameTopDownAsPng) {
    const fs::path dir = freshDir("frames");
    const int w = 3, h = 2;
    // GL readback order: row 0 is the bottom row. Bottom row red-ish, top row blue-ish.
    std::vector<uint8_t> bytes;
    // Red and blue tell the rows apart, green and alpha the columns: x = 2 in the bottom row is
    // 200, 100, 10, 102. A flipped or mirrored image therefore fails below.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool bottom = y == 0;
            bytes.insert(bytes.end(), {uint8_t(bottom ? 200 : 10), uint8_t(x * 50), uint8_t(bottom ? 10 : 220),
                                       uint8_t(100 + x)});
        }
    const fs::path file = WriteFrame(dir, 7, FrameSize{w, h}, bytes.data(), bytes.size());
    EXPECT_EQ(file, dir / "frame-00007.png");

    int rw = 0, rh = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, which the offsets below rely on. The pixels
    // belong to the caller until stbi_image_free.
    unsigned char* pixels = stbi_load(file.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    for (int x = 0; x < w; ++x) {
        const unsigned char* top = pixels + 4 * x;  // first row of the image = last row read back
        // Skips one row of w pixels at 4 bytes each: for x = 1 that is byte 16.
        const unsigned char* bottom = pixels + 4 * (w + x);
        EXPECT_EQ(top[0], 10);
        EXPECT_EQ(top[2], 220);
        EXPECT_EQ(bottom[0], 200);
        EXPECT_EQ(bottom[1], x * 50);
        // Alpha below 255 beside unchanged colours shows that the colours are stored without being
        // multiplied by alpha.
        EXPECT_EQ(bottom[3], 100 + x);
    }
    stbi_image_free(pixels);
    fs::remove_all(dir);
}

TEST(FrameWriter, RejectsABufferOfTheWrongLength) {
    const fs::path dir = freshDir("frames-bad");
    // One byte short of the 4 * 4 * 4 = 64 that a 4x4 RGBA frame takes.
    std::vector<uint8_t> bytes(4 * 4 * 4 - 1);
    try {
        WriteFrame(dir, 0, FrameSize{4, 4}, bytes.data(), bytes.size());
        ADD_FAILURE() << "accepted";
    } catch (const FrameError& e) {
        EXPECT_EQ(std::string(e.what()), "buffer of 63 bytes does not match 4x4 RGBA8 (64 bytes)");
    }
    EXPECT_THROW(WriteFrame(dir, 0, FrameSize{}, bytes.data(), bytes.size()), FrameError);
    EXPECT_FALSE(fs::exists(dir / "frame-00000.png"));
    // An unwritable destination is an error naming the file, not a crash.
    std::vector<uint8_t> ok(16 * 4);
    // A plain file as the parent makes the write fail even for root, whom folder permissions would
    // not stop. The buffer has the right 64 bytes, so the length is in order and the error has to
    // come from the write.
    std::ofstream(dir / "plain-file") << "x";
    try {
        WriteFrame(dir / "plain-file", 0, FrameSize{4, 4}, ok.data(), ok.size());
        ADD_FAILURE() << "wrote below a plain file";
    } catch (const FrameError& e) {
        EXPECT_NE(std::string(e.what()).find("frame-00000.png"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace io_test
