// Fuzz target: the engine's own asset file formats.
//
// The first byte picks the format; the rest is the file:
//   0  a cube lookup file: parsed, then mapped to the 512x512 lookup image
//   1  a ".sth" settings file read through COMSettingHelper (the JSON facility installed);
//      a record that reads is saved and must read back as the same record
//   2  a raw texture container loaded into a texture (a fresh one, or the one the previous
//      container left: the replacing path); a container that loads leaves the header's size
// The GPU device is initialised once (the raw container uploads its pixels).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "common/assets/CustomRawImageData.h"
#include "common/effects/COMJsonHelper.h"
#include "common/effects/COMSettingHelper.h"
#include "curves/colour/CubeFileHelper.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/tasks/MainThread.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_asset_files: %s\n", what.c_str());
    std::abort();
}

// A settings record of the usual shape: a name, a count, a strength and a list of weights.
struct FuzzSetting {
    std::string name;
    std::int64_t count = 0;
    double strength = 0;
    std::vector<double> weights;
    bool operator==(const FuzzSetting&) const = default;
};
void from_json(const nlohmann::json& j, FuzzSetting& s) {
    j.at("name").get_to(s.name);
    j.at("count").get_to(s.count);
    j.at("strength").get_to(s.strength);
    j.at("weights").get_to(s.weights);
}
void to_json(nlohmann::json& j, const FuzzSetting& s) {
    j = nlohmann::json{{"name", s.name}, {"count", s.count}, {"strength", s.strength}, {"weights", s.weights}};
}

std::filesystem::path g_settingsDir;
std::shared_ptr<orvik::gpu::Texture2D> g_texture;

void Cube(const std::string& text) {
    const auto cube = ZRCoreRender::Curve::CubeFileHelper::ParseCube(text);
    std::vector<orvik::Color> lut;
    try {
        lut = ZRCoreRender::Curve::CubeFileHelper::MapToLut(cube);
    } catch (const std::runtime_error&) {
        return;
    }
    const std::size_t side = ZRCoreRender::Curve::CubeFileHelper::kLutSize;
    if (lut.size() != side * side) Fail("the lookup image has " + std::to_string(lut.size()) + " colours");
}

void Settings(const std::string& text) {
    COMSettingHelper<FuzzSetting> settings(g_settingsDir.string());
    std::ofstream(g_settingsDir / "input.sth", std::ios::binary | std::ios::trunc) << text;
    std::shared_ptr<FuzzSetting> record;
    try {
        record = settings.GetEntity("input");
    } catch (const std::invalid_argument&) {
        return;
    }
    if (!record) Fail("an existing settings file read as no record");
    // Doubles that JSON cannot carry (NaN, infinities) never come out of a JSON text.
    settings.SaveEntity("saved", *record);
    const auto again = settings.GetEntity("saved");
    if (!again || !(*again == *record)) Fail("a saved settings record reads back as another record");
}

void RawContainer(std::span<const std::uint8_t> bytes, bool reuse) {
    if (!reuse) g_texture.reset();
    bool loaded = false;
    try {
        loaded = CustomRawImageData::LoadCustomRawImageData(g_texture, bytes);
    } catch (const std::invalid_argument&) {
        return;
    }
    if (!loaded) return;
    std::int32_t width = 0, height = 0;
    std::memcpy(&width, bytes.data() + 7, 4);
    std::memcpy(&height, bytes.data() + 11, 4);
    if (!g_texture || g_texture->width() != width || g_texture->height() != height)
        Fail("a loaded container left a texture of another size");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvik::MainThread::Bind();
    orvik::gpu::GpuDevice::Instance().Initialize();
    COMJsonHelper::instance = std::make_shared<NlohmannJson>();
    g_settingsDir = std::filesystem::temp_directory_path() / ("orvik-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_settingsDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    const std::string text(file.begin(), file.end());
    switch (data[0] % 4) {
        case 0: Cube(text); break;
        case 1: Settings(text); break;
        default: RawContainer(file, data[0] % 4 == 3); break;
    }
    return 0;
}
