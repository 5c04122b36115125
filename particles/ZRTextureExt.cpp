/*
 * Turns GPU textures and mesh vertices into text and writes it to disk for debugging. Both save
 * functions first test the global save switch, then clear the target path, build the text and
 * write it in one go. The text builders touch neither files nor the switch, so they can be called
 * on their own.
 */
#include "particles/ZRTextureExt.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/NumberText.h"
#include "common/debug/IOExtension.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"

namespace {

namespace fs = std::filesystem;
using orvik::NumberText::FormatShortest;

// The full path of a dump, its folder made and an earlier file of the name removed.
std::string PrepareFile(const std::string& relativePath) {
    // Joining with an absolute path would discard the document root, so callers should pass a
    // relative one.
    const std::string full = (fs::path(IOExtension::GetDocumentRoot()) / fs::path(relativePath)).string();
    IOExtension::CheckAndCreateDir(full);
    if (fs::exists(full)) fs::remove(full);
    return full;
}

void WriteFile(const std::string& fullPath, const std::string& text) {
    std::ofstream out;
    // Set before open, so that a failed open throws too instead of leaving a silently dead stream.
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(fullPath, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing here lets a late write error throw; the stream's destructor would swallow it.
    out.flush();
}

}  // namespace

std::string ZRTextureExt::FloatDataText(const float* rgba, int width, int height, int channelCount) {
    std::string text;
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, beyond a 32-bit int.
    const long long count = static_cast<long long>(width) * height;
    // No real row is -1, so the first pixel always triggers a line break.
    long long previousRow = -1;
    for (long long i = 0; i < count; ++i) {
        const long long row = width == 0 ? 0 : i / width;
        const long long column = width == 0 ? 0 : i % width;
        if (row != previousRow) text += '\n';
        previousRow = row;
        // Placed after the line break, so an unsupported count still yields one break per row.
        if (channelCount < 1 || channelCount > 4) continue;
        text += std::to_string(row) + "-" + std::to_string(column) + "=";
        for (int c = 0; c < channelCount; ++c) {
            if (c > 0) text += ',';
            // The stride is four floats whatever channelCount is: channel 1 of pixel 2 is rgba[9].
            text += FormatShortest(rgba[i * 4 + c]);
        }
        text += ';';
    }
    return text;
}

std::string ZRTextureExt::VerticesText(const orvik::gpu::Mesh& mesh) {
    std::string text;
    for (const auto& v : mesh.vertices())
        text += "{\"x\":" + FormatShortest(v.x) + ",\"y\":" + FormatShortest(v.y) + ",\"z\":" + FormatShortest(v.z) +
                "}\n";
    return text;
}

void ZRTextureExt::SaveTextureFloatDataToDocument(const std::shared_ptr<orvik::gpu::RenderTexture>& texture,
                                                  const std::string& path, int channelCount) {
    // Returns before PrepareFile, so an earlier dump survives when saving is off or the texture is
    // null.
    if (!IOExtension::EnableSave || !texture) return;
    const std::string full = PrepareFile(path + ".txt");
    // Read back through a float copy of the same size (the copy leaves the caller's target state alone).
    auto copy = orvik::gpu::RenderTexture::Make(texture->width(), texture->height(), 0,
                                                orvik::gpu::RenderTextureFormat::ARGBFloat, 1, "ZRTextureExt-float");
    copy->Create();
    orvik::gpu::Graphics::Blit(texture, copy);
    const std::vector<uint8_t> bytes = orvik::gpu::ReadPixelsBlocking(*copy);
    std::vector<float> rgba(bytes.size() / sizeof(float));
    std::memcpy(rgba.data(), bytes.data(), rgba.size() * sizeof(float));
    WriteFile(full, FloatDataText(rgba.data(), copy->width(), copy->height(), channelCount));
}

void ZRTextureExt::SaveVerticles(const orvik::gpu::Mesh& mesh, const std::string& path) {
    if (!IOExtension::EnableSave) return;
    WriteFile(PrepareFile(path), VerticesText(mesh));
}
