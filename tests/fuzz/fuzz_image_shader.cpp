// Fuzz target: image decoding and the shader file parser.
//
// The first byte picks the reader; the rest is the file:
//   0  DecodeImage (PNG or JPEG by signature); a decoded image holds width * height * channels
//      bytes with 1..4 channels
//   1  ParseShaderFile, with includes resolved against the bundled shader folder
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/gpu/ShaderFileParser.h"
#include "platform/resources/Image.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_image_shader: %s\n", what.c_str());
    std::abort();
}

void Decode(std::span<const std::uint8_t> bytes) {
    orvik::Image image;
    try {
        image = orvik::DecodeImage(bytes, "fuzz input");
    } catch (const orvik::ImageError&) {
        return;
    }
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4 ||
        image.pixels.size() != image.rowBytes() * static_cast<std::size_t>(image.height))
        Fail("decoded " + std::to_string(image.width) + "x" + std::to_string(image.height) + "x" +
             std::to_string(image.channels) + " with " + std::to_string(image.pixels.size()) + " bytes");
}

void Shader(const std::string& text) {
    try {
        (void)orvik::gpu::ParseShaderFile(text, "Fuzz/Input", "fuzz.shader", ORVIK_RESOURCE_DIR "/shaders");
    } catch (const orvik::gpu::ShaderParseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    if (data[0] % 2 == 0) Decode(file);
    else Shader(std::string(file.begin(), file.end()));
    return 0;
}
