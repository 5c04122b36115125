#pragma once
// Helpers of the displacement-map family tests: the shared family helpers under displacetest, the
// two fixtures every displacement key is rendered on, constant maps, and the CPU reference of a
// picture moved by a whole number of pixels under a tiling.
#include "support/EffectFamilyTestSupport.h"

namespace displacetest {
using namespace efftest;

// 64x48 checkerboard of 4-pixel squares: (230, 40, 90, 255) and (20, 200, 160, 255), the column
// and row index added to red and green so that every pixel of a square differs too.
inline Image Checkerboard() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 4) + (y / 4)) % 2 == 0;
        return a ? std::array<int, 4>{200 + x % 4 * 8, 40 + y % 4 * 8, 90, 255}
                 : std::array<int, 4>{20 + x % 4 * 8, 200 + y % 4 * 8, 160, 255};
    });
}

// 48x64 gradient with alpha: red along x, green along y, blue and alpha patterned.
inline Image GradientWithAlpha() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 255 - x * 2 - y, 60 + (x * 3 + y * 2) % 190};
    });
}

// The map texture: w x h of one colour.
inline std::shared_ptr<orvik::gpu::Texture2D> ConstantMap(int w, int h, std::array<int, 4> c) {
    return MakeTexture(Flat(w, h, c));
}

// An R8 render texture holding `value` in its one channel.
inline std::shared_ptr<orvik::gpu::RenderTexture> ConstantR8Map(int w, int h, int value) {
    auto rt = orvik::gpu::RenderTexture::Make(w, h, 0, orvik::gpu::RenderTextureFormat::R8);
    rt->Create();
    orvik::gpu::Graphics::Blit(MakeTexture(Flat(w, h, {value, value, value, 255})), rt);
    return rt;
}

// Tilings of a read outside the picture: edge pixels repeated, repeated picture, mirrored
// picture (column W + k reads W - 1 - k, column -1 - k reads k), transparent.
enum class Tiling { Stretch, Repeat, Mirror, None };

inline int TileIndex(int i, int n, Tiling t) {
    if (t == Tiling::Repeat) return ((i % n) + n) % n;
    if (t == Tiling::Mirror) {
        const int m = ((i % (2 * n)) + 2 * n) % (2 * n);
        return m < n ? m : 2 * n - 1 - m;
    }
    return std::clamp(i, 0, n - 1);
}

// output(x, y) = picture(x + dx, y + dy) under the tiling (rows bottom-up as the images hold them,
// so +dy reads upwards in texture space).
inline Image Shifted(const Image& in, int dx, int dy, Tiling t) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const int sx = x + dx, sy = y + dy;
        if (t == Tiling::None && (sx < 0 || sy < 0 || sx >= in.w || sy >= in.h)) return {0, 0, 0, 0};
        const int tx = TileIndex(sx, in.w, t), ty = TileIndex(sy, in.h, t);
        return {in.at(tx, ty, 0), in.at(tx, ty, 1), in.at(tx, ty, 2), in.at(tx, ty, 3)};
    });
}

// The map byte b as the signed amount 2b/255 - 1.
inline double Amount(int b) { return 2.0 * b / 255.0 - 1.0; }

}  // namespace displacetest
