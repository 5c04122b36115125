#pragma once
// A CPU-readable image of four single-precision channels per pixel (r, g, b, a, nominally 0..1):
// what the runtime gives for a texture read back to the CPU.
//
// Pixels are stored row after row, row 0 first, each row left to right; pixel (x, y) is
// Pixels()[y * width + x]. The image-similarity metrics pair pixels of two images by their
// position in this array.
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/math/Color.h"
#include "platform/resources/Image.h"

namespace orvik {

class CpuImage {
public:
    CpuImage() = default;
    // A transparent black width x height image; std::invalid_argument for a negative size.
    CpuImage(int width, int height);
    // An image over the given pixels; std::invalid_argument when the count is not width * height.
    CpuImage(int width, int height, std::vector<Color> pixels);
    // A width x height image of one colour.
    static CpuImage Filled(int width, int height, const Color& colour);
    // An 8-bit image as read back from the GPU: channels divided by 255; grey images give equal
    // r, g and b, images without alpha an opaque alpha.
    static CpuImage FromImage(const Image& image);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    std::span<const Color> GetPixels() const noexcept { return pixels_; }
    std::span<Color> GetPixels() noexcept { return pixels_; }
    // Pixel (x, y); std::out_of_range outside the image.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& colour);

    // A new width x height image resampled bilinearly (pixel centres aligned, edges clamped).
    // std::invalid_argument for a non-positive target size or an empty source.
    CpuImage Resized(int width, int height) const;

private:
    void Check(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace orvik
