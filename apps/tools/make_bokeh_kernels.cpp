// make_bokeh_kernels: draws the bokeh blurs' kernel pictures and writes their ".svd" kernel file.
//
//   make_bokeh_kernels [<output folder>]
//
// The folder defaults to the effect resource folder of the source tree
// (resources/TimeLineAndResources/AlgorithmResources). Written there:
//   bokeh_hexagon.png          128 x 128, a regular hexagon (corners left and right)
//   ET_Bokeh_12.png            128 x 128, a round aperture of 12 slightly bowed blades
//   ET_BCCLensBlur_aixin.png   128 x 128, a heart
//   bokeh_hexagon.svd          the hexagon as a 21 x 21 kernel file
// Every shape is white on opaque black, anti-aliased by 8 x 8 samples per pixel.
//
// The kernel file is made the way the engine makes a picture kernel: the shape drawn at 21 x 21,
// taken in the texture's row order (the picture's bottom row first), its red channel in 8 bits,
// normalised and decomposed by the engine's own decomposition (ETBokehKernel). Its header is
// "BOKEHSVD", then the width "021", the height "021" and "0001".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace {

// Whether the point (u, v) of the square [-1, 1] x [-1, 1], v pointing up, is inside the shape.
using Shape = std::function<bool(double u, double v)>;

constexpr int kPictureSize = 128;
constexpr int kKernelSize = 21;
constexpr int kSamples = 8;  // per pixel and axis

bool Hexagon(double u, double v) {
    // Circumradius 1, corners at (+-1, 0).
    const double s3 = std::sqrt(3.0);
    return std::fabs(v) <= s3 / 2 && s3 * std::fabs(u) + std::fabs(v) <= s3;
}

bool TwelveBlades(double u, double v) {
    // Halfway between the regular 12-gon of circumradius 1 and its circle: straight blades bowed out.
    const double r = std::hypot(u, v);
    const double sector = std::numbers::pi / 6;
    double phi = std::fmod(std::atan2(v, u) + 2 * std::numbers::pi, sector) - sector / 2;
    const double polygon = std::cos(sector / 2) / std::cos(phi);
    return r <= 0.5 * (polygon + 1.0);
}

// The classic heart (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0 spans about x in [-1.14, 1.14], y in
// [-1, 1.24]; it is scaled and moved to fill the square.
bool Heart(double u, double v) {
    const double scale = 1.14;
    const double x = u * scale, y = v * 1.12 + 0.12;
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0;
}

// The shape drawn at w x h (rows top-down, RGBA): the share of the pixel's 8 x 8 samples inside
// the shape, white on opaque black.
orvik::Image Draw(const Shape& shape, int w, int h) {
    orvik::Image img(w, h, 4);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double u = ((px + (sx + 0.5) / kSamples) / w) * 2 - 1;
                    const double v = 1 - ((py + (sy + 0.5) / kSamples) / h) * 2;
                    inside += shape(u, v) ? 1 : 0;
                }
            const auto level = static_cast<std::uint8_t>(std::lround(255.0 * inside / (kSamples * kSamples)));
            std::uint8_t* p = img.at(px, py);
            p[0] = p[1] = p[2] = level;
            p[3] = 255;
        }
    return img;
}

// A ".svd" file of the shape at n x n.
std::vector<std::uint8_t> KernelFile(const Shape& shape, int n) {
    orvik::Image img = Draw(shape, n, n);
    orvik::FlipRows(img);  // the texture's row order: the bottom row first
    const std::optional<std::vector<std::uint8_t>> texels = ET::ETBokehKernel::DecomposeKernelSamples(img.pixels, n);
    if (!texels) throw std::runtime_error("the kernel picture is empty");
    const auto field = [](int value, int digits) {
        std::string s = std::to_string(value);
        return std::string(static_cast<std::size_t>(std::max(0, digits - static_cast<int>(s.size()))), '0') + s;
    };
    const std::string header = "BOKEHSVD" + field(n, 3) + field(n, 3) + field(1, 4);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), texels->begin(), texels->end());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: make_bokeh_kernels [<output folder>]\n";
        return 2;
    }
    const std::filesystem::path folder =
        argc == 2 ? std::filesystem::path(argv[1])
                  : std::filesystem::path(ORVIK_RESOURCE_DIR) / "TimeLineAndResources" / "AlgorithmResources";
    try {
        orvik::WritePNG(folder / "bokeh_hexagon.png", Draw(Hexagon, kPictureSize, kPictureSize));
        orvik::WritePNG(folder / "ET_Bokeh_12.png", Draw(TwelveBlades, kPictureSize, kPictureSize));
        orvik::WritePNG(folder / "ET_BCCLensBlur_aixin.png", Draw(Heart, kPictureSize, kPictureSize));
        orvik::Resources::WriteFileBytes(folder / "bokeh_hexagon.svd", KernelFile(Hexagon, kKernelSize));
    } catch (const std::exception& e) {
        std::cerr << "make_bokeh_kernels: " << e.what() << "\n";
        return 1;
    }
    std::cout << "make_bokeh_kernels: wrote the kernel pictures and bokeh_hexagon.svd to " << folder.string() << "\n";
    return 0;
}
