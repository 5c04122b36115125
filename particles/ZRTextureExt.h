#pragma once
// ZRTextureExt: debug dumps of the particle code, written only while IOExtension::EnableSave is
// on, under IOExtension's document folder (an existing file of the same name is deleted first).
// Nothing in the engine calls them.
//
// Float texture dump (<path>.txt): the target read back as 32-bit float RGBA, pixels walked in
// storage order (rows bottom-up, pixel i at row i / width, column i % width); a line break before
// the first pixel and whenever the row changes; then per pixel by channel count
//   1 "{row}-{col}={r};"  2 "{row}-{col}={r},{g};"  3 "...={r},{g},{b};"  4 "...={r},{g},{b},{a};"
// and nothing for any other count. Values are the shortest round-trip text of the float.
// Vertex dump (<path>): one line per vertex, {"x":..,"y":..,"z":..}.
//
// File-system failures propagate (std::ios_base::failure or the IOExtension failure), the file
// closed first.
#include <memory>
#include <string>

namespace orvik::gpu {
class Mesh;
class RenderTexture;
}  // namespace orvik::gpu

class ZRTextureExt {
public:
    ZRTextureExt() = delete;

    static void SaveTextureFloatDataToDocument(const std::shared_ptr<orvik::gpu::RenderTexture>& texture,
                                               const std::string& path, int channelCount);
    static void SaveVerticles(const orvik::gpu::Mesh& mesh, const std::string& path);

    // The dump texts themselves (what the two write), for any float RGBA pixels in storage order.
    static std::string FloatDataText(const float* rgba, int width, int height, int channelCount);
    static std::string VerticesText(const orvik::gpu::Mesh& mesh);
};
