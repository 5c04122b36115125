/*
 * Builds, reads, writes and resamples float colour images held in one row-by-row array. The
 * constructors and factories take their pixel count from one helper that rejects negative sizes,
 * so the array length matches width * height. Single-pixel access is bounds-checked, while
 * resampling clamps its coordinates first and then reads the array directly.
 */
#include "common/numerics/CpuImage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvik {

namespace {

std::size_t PixelCount(int width, int height) {
    // Must come before the casts, since a negative int would turn into a huge unsigned count.
    if (width < 0 || height < 0)
        throw std::invalid_argument("image size " + std::to_string(width) + " x " + std::to_string(height) + " is negative");
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

CpuImage::CpuImage(int width, int height) : width_(width), height_(height), pixels_(PixelCount(width, height), Color(0, 0, 0, 0)) {}

CpuImage::CpuImage(int width, int height, std::vector<Color> pixels) : width_(width), height_(height), pixels_(std::move(pixels)) {
    if (pixels_.size() != PixelCount(width, height))
        throw std::invalid_argument(std::to_string(pixels_.size()) + " pixels cannot make a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " image");
}

CpuImage CpuImage::Filled(int width, int height, const Color& colour) {
    return CpuImage(width, height, std::vector<Color>(PixelCount(width, height), colour));
}

CpuImage CpuImage::FromImage(const Image& image) {
    if (image.channels < 1 || image.channels > 4)
        throw std::invalid_argument("an 8-bit image of " + std::to_string(image.channels) + " channels cannot be read");
    const std::size_t count = PixelCount(image.width, image.height);
    // The loop below reads through a raw pointer, so this check is what keeps it inside the
    // buffer: a 2 x 2 image of 3 channels must hold 12 bytes.
    if (image.pixels.size() != count * static_cast<std::size_t>(image.channels))
        throw std::invalid_argument("the 8-bit image's pixel buffer does not match its size");
    std::vector<Color> pixels(count);
    const auto ch = static_cast<std::size_t>(image.channels);
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* p = image.pixels.data() + i * ch;
        // Maps 0 to 0.0, 51 to 0.2 and 255 to 1.0.
        const auto v = [](uint8_t b) { return static_cast<float>(b) / 255.0f; };
        switch (image.channels) {
        case 1: pixels[i] = Color(v(p[0]), v(p[0]), v(p[0]), 1.0f); break;
        // Two channels are read as grey and alpha, not as red and green.
        case 2: pixels[i] = Color(v(p[0]), v(p[0]), v(p[0]), v(p[1])); break;
        case 3: pixels[i] = Color(v(p[0]), v(p[1]), v(p[2]), 1.0f); break;
        default: pixels[i] = Color(v(p[0]), v(p[1]), v(p[2]), v(p[3])); break;
        }
    }
    return CpuImage(image.width, image.height, std::move(pixels));
}

void CpuImage::Check(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " image");
}

Color CpuImage::GetPixel(int x, int y) const {
    Check(x, y);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void CpuImage::SetPixel(int x, int y, const Color& colour) {
    Check(x, y);
    // The colour is stored as given, without a clamp to 0..1.
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

CpuImage CpuImage::Resized(int width, int height) const {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("cannot resample to " + std::to_string(width) + " x " + std::to_string(height));
    // Without this, the upper clamp bound below could be -1, under the lower bound 0, which
    // std::clamp does not allow.
    if (pixels_.empty()) throw std::invalid_argument("cannot resample an empty image");
    CpuImage out(width, height);
    // Source pixels per target pixel on each axis, so above 1 when shrinking and below 1 when
    // enlarging.
    const float sx = static_cast<float>(width_) / static_cast<float>(width);
    const float sy = static_cast<float>(height_) / static_cast<float>(height);
    const auto at = [this](int x, int y) {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < height; ++y) {
        // Maps the centre of the target row into source rows. Going from 2 rows to 4, sy is 0.5:
        // row 1 gives 1.5 * 0.5 - 0.5 = 0.25, while row 0 gives -0.25 and is clamped to 0.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height_ - 1));
        // Truncation equals rounding down here because fy is never negative.
        const int y0 = static_cast<int>(fy);
        // On the last source row both indices are the same, so the blend returns that row and
        // nothing past it is read.
        const int y1 = std::min(y0 + 1, height_ - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width_ - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, width_ - 1);
            const float tx = fx - static_cast<float>(x0);
            // Blends along x in the two source rows first, then between the two results along y.
            const Color top = Color::LerpUnclamped(at(x0, y0), at(x1, y0), tx);
            const Color bottom = Color::LerpUnclamped(at(x0, y1), at(x1, y1), tx);
            out.pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                Color::LerpUnclamped(top, bottom, ty);
        }
    }
    return out;
}

}  // namespace orvik
