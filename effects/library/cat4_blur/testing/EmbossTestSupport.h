#pragma once
// CPU references of the emboss passes (4_18 and 4_116, see their shaders and lib/emboss.glsl),
// and the relief check, shared by the two emboss family tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace embosstest {

using cat4test::Image;

enum class Relief { TwoTapGrey, SobelGrey, TwoTapColour };

struct EmbossValues {
    double height = 3, contrast = 1, rotation = 0, intensity = 0;
};

// Bilinear read (clamped at the edges) of the pixel at UV (u, v), channels in 0..1.
inline std::array<double, 4> Bilinear(const Image& im, double u, double v) {
    const double x = u * im.w - 0.5, y = v * im.h - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto px = [&](int xi, int yi, int c) { return im.at(std::clamp(xi, 0, im.w - 1), std::clamp(yi, 0, im.h - 1), c) / 255.0; };
    std::array<double, 4> r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (px(x0, y0, c) * (1 - fx) + px(x0 + 1, y0, c) * fx) * (1 - fy) +
                                    (px(x0, y0 + 1, c) * (1 - fx) + px(x0 + 1, y0 + 1, c) * fx) * fy;
    return r;
}

inline double Luma(const std::array<double, 4>& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

inline double ReliefOf(double difference, double height, double contrast) {
    const double r = std::clamp(0.5 + difference * height * 0.5, 0.0, 1.0);
    return std::clamp((r - 0.5) * contrast + 0.5, 0.0, 1.0);
}

// The embossed image: the relief of `kind` lit along `rotation` degrees, mixed with the source by
// `intensity`, with the source's alpha; `premultiplied`: samples and result premultiplied by alpha.
inline Image Emboss(const Image& in, Relief kind, bool premultiplied, const EmbossValues& v) {
    const double a = v.rotation * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    return cat4test::MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / in.w, w = (y + 0.5) / in.h;
        auto read = [&](double du, double dv) {
            auto c = Bilinear(in, u + du / in.w, w + dv / in.h);
            if (premultiplied)
                for (int k = 0; k < 3; ++k) c[static_cast<size_t>(k)] *= c[3];
            return c;
        };
        const auto s = Bilinear(in, u, w);
        std::array<double, 3> r{};
        if (kind == Relief::SobelGrey) {
            auto l = [&](int i, int j) { return Luma(read(i, j)); };
            const double gx = (l(1, -1) + 2 * l(1, 0) + l(1, 1)) - (l(-1, -1) + 2 * l(-1, 0) + l(-1, 1));
            const double gy = (l(-1, 1) + 2 * l(0, 1) + l(1, 1)) - (l(-1, -1) + 2 * l(0, -1) + l(1, -1));
            r.fill(ReliefOf(-(gx * dx + gy * dy) / 4.0, v.height, v.contrast));
        } else {
            const auto behind = read(-dx, -dy), ahead = read(dx, dy);
            for (size_t k = 0; k < 3; ++k)
                r[k] = ReliefOf(kind == Relief::TwoTapGrey ? Luma(behind) - Luma(ahead) : behind[k] - ahead[k], v.height, v.contrast);
        }
        const double m = std::clamp(v.intensity, 0.0, 1.0);
        std::array<int, 4> out{};
        for (size_t k = 0; k < 3; ++k) {
            const double c = r[k] + (s[k] - r[k]) * m;
            out[k] = static_cast<int>(std::lround((premultiplied ? c * s[3] : c) * 255.0));
        }
        out[3] = static_cast<int>(std::lround(s[3] * 255.0));
        return out;
    });
}

// The effect of `key` with the four values, rendered as a root effect on both fixtures: one draw of
// pass 0 that matches the reference within 2 and differs from the picture (a relief, not a copy).
inline void ExpectReliefOnBothFixtures(const std::string& key, Relief kind, bool premultiplied, const EmbossValues& v) {
    for (const Image& input : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        auto effect = cat4test::MakeLoaded(key);
        cat4test::SetDouble(*effect, "_Height", v.height);
        cat4test::SetDouble(*effect, "_Contrast", v.contrast);
        cat4test::SetDouble(*effect, "_Rotation", v.rotation);
        cat4test::SetDouble(*effect, "_Intensity", v.intensity);
        orvik::gpu::DrawRecorder rec;
        const Image got = cat4test::RenderRoot(*effect, input);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_LE(cat4test::MaxDifference(got, Emboss(input, kind, premultiplied, v)), 2);
        EXPECT_GE(cat4test::MaxDifference(got, input), 40) << "a relief, not the picture";
    }
}

}  // namespace embosstest
