// `orvik render` over the real engine with photos whose images do not load: each such layer draws
// nothing, so the frame shows the layer below it, and the command warns once per image, naming it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/orvik/Commands.h"
#include "apps/orvik/EngineDriver.h"
#include "apps/orvik/FrameWriter.h"
#include "platform/resources/Image.h"

namespace broken_images_test {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

constexpr int kSide = 16;

ordered_json Parameter(const char* name, int valueType, const std::string& value) {
    return {{"name", name}, {"valueType", valueType}, {"value", value}, {"curve", ""}};
}

// Translate, rotation, scale, anchor, size, opacity 1 and normal blending.
ordered_json Placement(const std::string& scale, const std::string& anchor, const std::string& size) {
    return ordered_json::array({Parameter("Translate", 101, R"({"x":0,"y":0,"z":0})"),
                                Parameter("Rotation", 101, R"({"x":0,"y":0,"z":0})"), Parameter("Scale", 101, scale),
                                Parameter("Anchor", 100, anchor), Parameter("Size", 100, size),
                                Parameter("Opacity", 0, "1.0"), Parameter("BlendMode", 2, "0")});
}

ordered_json PhotoEntity(const std::string& guid) {
    const std::string size = "{\"x\":" + std::to_string(kSide) + ",\"y\":" + std::to_string(kSide) + "}";
    return {{"guid", guid},   {"type", 1},       {"enable", true},
            {"enable3D", false}, {"bind", nullptr}, {"start", 0.0},
            {"duration", 1.0}, {"parameters", Placement(R"({"x":1,"y":1,"z":1})", R"({"x":0.5,"y":0.5})", size)}};
}

TEST(BrokenImages, APhotoWhoseImageDoesNotLoadShowsTheLayerBelowAndIsNamedInAWarning) {
    const fs::path dir = fs::temp_directory_path() / ("orvik-broken-images-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    fs::create_directories(dir / "layers");

    // The layer below: one opaque colour over the whole frame, on a red background.
    const uint8_t colour[3] = {40, 160, 220};
    orvik::Image solid(kSide, kSide, 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c) solid.at(x, y)[c] = colour[c];
    orvik::WritePNG(dir / "assets/below.png", solid);
    const std::vector<uint8_t> png = orvik::EncodePNG(solid);
    // Cut six bytes into the compressed image data, after the signature and the header chunk
    // (8 + 25 bytes) that state a valid size and the data chunk's length and type (8 bytes).
    const std::size_t cut = 33 + 8 + 6;
    ASSERT_LT(cut, png.size() - 12 - 4);  // before the data chunk's checksum and the end chunk
    std::ofstream(dir / "assets/truncated.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(cut));
    // A JPEG start of image and header, then bytes that are no JPEG segment.
    std::ofstream(dir / "assets/corrupt.jpg", std::ios::binary)
        << std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) << std::string(64, '\x5A');

    const std::vector<std::pair<std::string, std::string>> photos = {{"below", "assets/below.png"},
                                                                     {"truncated", "assets/truncated.png"},
                                                                     {"corrupt", "assets/corrupt.jpg"},
                                                                     {"missing", "assets/missing.png"}};
    ordered_json children = ordered_json::array();
    for (const auto& [guid, image] : photos) {
        children.push_back(PhotoEntity(guid));
        ordered_json layer = {{"parameters", PhotoEntity(guid)["parameters"]}, {"imagePath", image}};
        std::ofstream(dir / "layers" / (guid + ".json")) << layer.dump(2);
    }
    const std::string side = std::to_string(kSide);
    ordered_json root = {{"guid", "root"},      {"type", 0},       {"enable", true}, {"enable3D", false},
                         {"bind", nullptr},     {"start", 0.0},    {"duration", 1.0},
                         {"parameters", Placement("{\"x\":" + side + ",\"y\":" + side + ",\"z\":1}",
                                                  R"({"x":0,"y":0})", R"({"x":1,"y":1})")},
                         {"childEntities", children}};
    ordered_json project = {{"projectSize", {{"width", kSide}, {"height", kSide}}},
                            {"renderSize", {{"width", kSide}, {"height", kSide}}},
                            {"frameRate", 2},
                            {"duration", 1.0},
                            {"backgroundColor", {{"r", 1.0}, {"g", 0.0}, {"b", 0.0}, {"a", 1.0}}},
                            {"root", root}};
    std::ofstream(dir / "project.json") << project.dump(2);

    auto driver = orvik::cli::MakeEngineDriver();
    std::ostringstream out, err;
    const fs::path frames = dir / "out";
    ASSERT_EQ(orvik::cli::RunCommandLine({"render", dir.string(), "--out", frames.string()}, *driver, out, err), 0)
        << err.str();

    // Both frames (t = 0 and 0.5 s) show the layer below in every pixel.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const orvik::Image frame = orvik::DecodeImageFile(frames / orvik::cli::FrameFileName(i));
        ASSERT_EQ(frame.width, kSide);
        ASSERT_EQ(frame.height, kSide);
        int wrong = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                for (int c = 0; c < 3; ++c) wrong += std::abs(frame.at(x, y)[c] - colour[c]) > 1;
        EXPECT_EQ(wrong, 0);
    }

    // One warning per image, after the first frame, naming it.
    const std::string text = err.str();
    const std::string abs = fs::absolute(dir).lexically_normal().string();
    const std::string frame0 = "orvik: warning: frame 0 (t=0.000 s): ";
    const std::vector<std::string> expected = {
        frame0 + "the image '" + abs + "/assets/truncated.png' could not be loaded: ",
        frame0 + "the image '" + abs + "/assets/corrupt.jpg' could not be loaded: ",
        frame0 + "layer 'missing': the image '" + abs + "/assets/missing.png' does not exist\n",
    };
    for (const std::string& line : expected) {
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\nin\n" << text;
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "twice: " << line;
    }
    EXPECT_EQ(text.find("below.png"), std::string::npos) << text;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace broken_images_test
