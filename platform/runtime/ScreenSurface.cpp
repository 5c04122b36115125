/*
 * Keeps one lazily created render target, held in a function-local static, as the screen. Capture
 * and ReadPixel both obtain it through Target, which checks the held target against the present
 * screen size and GPU device on every call. A read made after a resize therefore sees a newly
 * created target, not the last presented frame.
 */
#include "platform/runtime/ScreenSurface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Rect.h"
#include "platform/runtime/Runtime.h"

namespace orvik {
namespace {

std::shared_ptr<gpu::RenderTexture>& Held() {
    static std::shared_ptr<gpu::RenderTexture> target;
    return target;
}

}  // namespace

std::shared_ptr<gpu::RenderTexture> ScreenSurface::Target() {
    gpu::GpuDevice& device = gpu::GpuDevice::Instance();
    device.RequireInitialized("ScreenSurface::Target");
    auto& target = Held();
    const int w = Screen::width();
    const int h = Screen::height();
    if (!target || target->width() != w || target->height() != h || !device.IsAlive(target->generation()) ||
        !target->IsCreated()) {
        // The old target is let go before its replacement is made, and the holder is filled only
        // after Create succeeds, so a failure leaves it empty and the next call tries again.
        target.reset();
        auto created = gpu::RenderTexture::Make(w, h, 0, gpu::RenderTextureFormat::Default, 1, "DeviceScreen");
        if (!created->Create())
            throw std::runtime_error("ScreenSurface: the screen target of " + std::to_string(w) + "x" +
                                     std::to_string(h) + " could not be created");
        target = std::move(created);
    }
    return target;
}

Color ScreenSurface::ReadPixel(int column, int row) {
    const auto target = Target();
    column = std::clamp(column, 0, target->width() - 1);
    row = std::clamp(row, 0, target->height() - 1);
    const std::vector<std::uint8_t> px = gpu::ReadPixelsBlocking(*target, RectInt(column, row, 1, 1));
    if (px.size() < 4)
        throw std::runtime_error("ScreenSurface::ReadPixel: the readback of pixel (" + std::to_string(column) + ", " +
                                 std::to_string(row) + ") returned no data");
    return Color(static_cast<float>(px[0]) / 255.0f, static_cast<float>(px[1]) / 255.0f,
                 static_cast<float>(px[2]) / 255.0f, static_cast<float>(px[3]) / 255.0f);
}

int ScreenSurface::PixelIndex(float fraction, int size) {
    const double v = std::trunc(static_cast<double>(fraction) * static_cast<double>(size));
    if (!(v >= 0.0)) return 0;  // negative or NaN
    // Compared as doubles before the cast, because converting an out-of-range double to int is
    // undefined. With size 100, fraction 0.5 gives 50, while 1.0 gives 100 and is held to 99.
    return v >= static_cast<double>(size - 1) ? std::max(size - 1, 0) : static_cast<int>(v);
}

std::vector<std::uint8_t> ScreenSurface::Capture() { return gpu::ReadPixelsBlocking(*Target()); }

void ScreenSurface::Release() { Held().reset(); }

}  // namespace orvik
