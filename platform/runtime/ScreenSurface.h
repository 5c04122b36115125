#pragma once
// ScreenSurface: the device screen of a headless run.
//
// The runtime has no window: what a view presents goes into one render target of the device
// screen's size (Screen::width() x Screen::height()), created on first use and re-created when the
// screen size changes or the GPU context was re-created. The target keeps the last presented
// frame, so it can be read back like a finished frame on a device: a whole capture or single
// pixels (row 0 is the bottom row, as on the GPU).
//
// Main thread only; needs an initialised GPU device.
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace orvik::gpu {
class RenderTexture;
}

namespace orvik {

class ScreenSurface {
public:
    ScreenSurface() = delete;

    // The screen's render target at the present screen size (RGBA8, no depth).
    static std::shared_ptr<gpu::RenderTexture> Target();
    // The colour of one pixel of the last presented frame; column and row are clamped to the
    // screen, so points on the right and top edges read the last column and row.
    static Color ReadPixel(int column, int row);
    // The pixel index trunc(fraction x size), clamped to the screen; NaN reads as 0.
    static int PixelIndex(float fraction, int size);
    // The whole screen as RGBA8 bytes, rows bottom-up.
    static std::vector<std::uint8_t> Capture();
    // Frees the target (it is created again on next use).
    static void Release();
};

}  // namespace orvik
