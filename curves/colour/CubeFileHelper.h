#pragma once
// CubeFileHelper: colour lookup files of the cube format -> the engine's 512 x 512 lookup image.
//
// The lookup image is 8 x 8 tiles of 64 x 64 texels. Seen top row first (as a PNG shows it),
// the tile in tile row ty and tile column tx holds blue level 8 * ty + tx (of 63); inside a tile
// red grows to the right and green downward. Each texel's identity colour is mapped through the
// file's 3D lattice; every channel is interpolated between the two opposite corners (floor and
// ceiling) of its lattice cell, not trilinearly over eight corners.
//
// File format as read here, line by line:
//   - a "triple" is a line that splits at single spaces into exactly three parts that each read
//     as a decimal number with "." and no group separators ("1  2 3", "1 2 3 ", "0,5 1 1" and
//     tab-separated lines are not triples);
//   - before the first triple: a line containing "LUT_3D_SIZE" sets the lattice size N from its
//     second part (0 when that is not an integer); a line containing "mesh" (any case) selects
//     mesh order with N = k * k + 1 from its second part k, values divided by 1023; every other
//     line is ignored. N defaults to 32 in cube order;
//   - from the first triple on, every triple is one entry (red, green, blue); other lines are
//     skipped. Cube order: red changes fastest; mesh order: blue changes fastest.
// Files are untrusted: a lattice smaller than 1, a lattice too large to index, or fewer entries
// than a lattice corner needs make the conversion fail (logged as "【转换错误】" + path) instead of
// reading out of bounds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/tasks/Task.h"

namespace ZRCoreRender::Curve {

class CubeFileHelper {
public:
    CubeFileHelper() = delete;

    static constexpr int kLutSize = 512;  // the lookup image is kLutSize x kLutSize
    static constexpr int kTile = 64;
    static constexpr int kDefaultLatticeSize = 32;

    // Native callback type handed to the host: (cubePath, savePath) -> nonzero on success.
    using ConvertCubeToLocalLut64Func = std::int32_t (*)(const char* cubePath, const char* savePath);

    // The parsed lattice of a cube file.
    struct CubeData {
        int size = kDefaultLatticeSize;  // N
        bool meshOrder = false;
        std::vector<orvik::Color> entries;  // file order; alpha 0 (unused)
    };

    // The identity lookup colours, kLutSize * kLutSize, rows bottom-up (row 0 is the bottom row),
    // alpha 1. Computed once and shared.
    static const std::vector<orvik::Color>& IdentityColors();

    // Parses cube-file text (the rules above). Never fails: a text without triples gives no
    // entries. Reading stops once the N^3 entries the lattice can use are in.
    static CubeData ParseCube(const std::string& text);

    // Maps the identity colours through the lattice. Throws std::runtime_error when the lattice
    // size is below 1 or too large, or an entry a lattice corner needs is missing.
    static std::vector<orvik::Color> MapToLut(const CubeData& cube);

    // The lookup image of the cube file at path as a new 512 x 512 RGBA32 texture named
    // "CubeToLut64" (bilinear, clamped), or nullptr when the file does not exist or the
    // conversion fails. Needs an initialised GPU device.
    static std::shared_ptr<orvik::gpu::Texture2D> ConvertCube64(const std::string& path);

    // The earlier readers. Both search only the first kHeaderSearchLines lines: a line starting
    // with "LUT_3D_SIZE" sets N from its second part (an error when that is not an integer), the
    // first triple there starts the data, else the data start at line kDefaultDataStart. Lattice
    // point (r, g, b) reads the line at data start + r + N * (g + N * b); no mesh order. A lattice
    // size below 1 or too large, a line a lattice corner needs that is missing or not a triple
    // throw std::runtime_error naming the file (never an out-of-bounds read).
    static constexpr int kHeaderSearchLines = 30;
    static constexpr int kDefaultDataStart = 20;
    static constexpr int kMapWorkers = 4;
    // The identity lookup image the threaded reader maps (a PNG under the resource root).
    static constexpr const char* kIdentityResource = "CubeFile/lut64_org";

    // Synchronous: maps IdentityColors(). Every line from the data start to the end must be a
    // triple. Returns a new 512 x 512 RGBA32 texture named "CubeToLut64" with point filtering.
    // Throws orvik::ResourceError when the file cannot be read. Needs an initialised GPU device.
    static std::shared_ptr<orvik::gpu::Texture2D> ConvertCube64_org(const std::string& path);

    // Threaded: maps the kIdentityResource image, its texels split into kMapWorkers contiguous
    // ranges (the last takes the remainder) computed on as many worker threads, each parsing the
    // corner lines it needs. The texture (the image's size, RGBA32, point filtering, no mipmaps,
    // named "CubeToLut64") is created on the calling thread: called on the bound main thread the
    // task suspends while the workers run and resumes there; called elsewhere it waits for them
    // and is finished on return. Resolves with nullptr when the file does not exist; faults with
    // the errors of ConvertCube64_org (or the resource's ResourceError / ImageError) otherwise.
    static orvik::Task<std::shared_ptr<orvik::gpu::Texture2D>> ConvertCube64Async(std::string path);

    // ConvertCube64, then the image written as PNG to savePath (replacing any file). False when
    // no image was made or writing failed; never throws.
    static bool ConvertCubeToLocalLut64(const std::string& cubePath, const std::string& savePath);

    // Registers the conversion with the host's EngineNativeBridge. Throws orvik::host::HostError
    // when no bridge is installed.
    static void Initialize();

    // (c2 - c1) * delta + c1.
    static float LerpColor(float c1, float c2, float delta);
};

}  // namespace ZRCoreRender::Curve

extern "C" {
// The conversion as the host's native code calls it: 1 when the PNG was written, else 0. Null
// paths give 0. Never throws.
std::int32_t ZRCubeFile_ConvertCubeToLocalLut64(const char* cubePath, const char* savePath);
}
