#pragma once
// How the blur benchmarks measure a blur's spread on the 1080x1920 probes of BlurBenchSupport.h,
// and give a peer the same spread: the standard deviation along x and y of the response to one
// bright pixel and to a bright 129x129 square (the square's own variance taken off), a
// least-squares Gaussian fit of the square's response as a cross-check, and the one-step scaling
// of a peer's setting until its measured sigma is within 2 % of the target.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BlurBenchSupport.h"

namespace orvik::bench::blur {

inline constexpr int kBoxSide = 129;
inline constexpr double kSigmaTolerance = 0.02;

using BlurFn = std::function<FloatImage(const FloatImage&)>;

// ---- Probes and their spread ------------------------------------------------------------------------

// The variance per axis of a discrete uniform run of `side` pixels.
inline double SquareVariance(int side) { return (static_cast<double>(side) * side - 1.0) / 12.0; }

struct Spread {
    double mass = 0, sigmaX = 0, sigmaY = 0;
};

// Mass, and standard deviations along x and y, of the red channel taken as a density.
inline Spread Measure(const FloatImage& img) {
    double m = 0, sx = 0, sy = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double v = img[(static_cast<std::size_t>(y) * kW + x) * 4];
            m += v;
            sx += v * x;
            sy += v * y;
        }
    Spread s;
    s.mass = m;
    if (m <= 0) return s;
    const double mx = sx / m, my = sy / m;
    double vx = 0, vy = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double v = img[(static_cast<std::size_t>(y) * kW + x) * 4];
            vx += v * (x - mx) * (x - mx);
            vy += v * (y - my) * (y - my);
        }
    s.sigmaX = std::sqrt(vx / m);
    s.sigmaY = std::sqrt(vy / m);
    return s;
}

// Cross-check of the square's reading, blind to lost tails: the sigma of the Gaussian whose
// blur of the square best fits (least squares) the output's column sums along x and row sums
// along y. A blurred run of `side` pixels centred on c sums to side * (Phi((t - c + side/2) /
// sigma) - Phi((t - c - side/2) / sigma)) at t.
inline double FitSquareSigma(const FloatImage& img, int side, bool alongX) {
    const int n = alongX ? kW : kH;
    std::vector<double> sums(n, 0.0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) sums[alongX ? x : y] += img[(static_cast<std::size_t>(y) * kW + x) * 4];
    const double c = (alongX ? kW / 2 - side / 2 : kH / 2 - side / 2) + (side - 1) / 2.0, h = side / 2.0;
    const auto phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
    const auto error = [&](double sigma) {
        double e = 0;
        for (int t = 0; t < n; ++t) {
            const double model = side * (phi((t - c + h) / sigma) - phi((t - c - h) / sigma));
            e += (sums[t] - model) * (sums[t] - model);
        }
        return e;
    };
    double lo = 0.5, hi = 400.0;  // golden-section search
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int i = 0; i < 80; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (error(a) < error(b)) hi = b; else lo = a;
    }
    return 0.5 * (lo + hi);
}

struct SigmaReading {
    Spread pixel, square;          // raw spreads of the outputs
    double pixelMassKept = 0;      // output mass / input mass, single pixel
    double squareMassKept = 0;
    double squareSigmaX = 0, squareSigmaY = 0;  // the kernel's, input variance taken off
    bool pixelUsable = false;
    double sigmaX = 0, sigmaY = 0;  // the reading used
    double Sigma() const { return 0.5 * (sigmaX + sigmaY); }
};

inline SigmaReading ReadSigma(const char* who, const BlurFn& blur) {
    SigmaReading r;
    r.pixel = Measure(blur(Square(1)));
    r.pixelMassKept = r.pixel.mass / 1.0;
    const FloatImage square = Square(kBoxSide);
    const FloatImage squareOut = blur(square);
    r.square = Measure(squareOut);
    const double fitX = FitSquareSigma(squareOut, kBoxSide, true), fitY = FitSquareSigma(squareOut, kBoxSide, false);
    r.squareMassKept = r.square.mass / (static_cast<double>(kBoxSide) * kBoxSide);
    const double var0 = SquareVariance(kBoxSide);
    r.squareSigmaX = std::sqrt(std::max(0.0, r.square.sigmaX * r.square.sigmaX - var0));
    r.squareSigmaY = std::sqrt(std::max(0.0, r.square.sigmaY * r.square.sigmaY - var0));
    r.pixelUsable = std::abs(r.pixelMassKept - 1.0) <= 0.02;
    r.sigmaX = r.pixelUsable ? r.pixel.sigmaX : r.squareSigmaX;
    r.sigmaY = r.pixelUsable ? r.pixel.sigmaY : r.squareSigmaY;
    std::printf("%s: single pixel: mass kept %.4f, sigma x %.3f y %.3f%s\n", who, r.pixelMassKept, r.pixel.sigmaX,
                r.pixel.sigmaY, r.pixelUsable ? "" : " (mass not kept: not used)");
    std::printf("%s: %dx%d square: mass kept %.4f, kernel sigma x %.3f y %.3f\n", who, kBoxSide, kBoxSide,
                r.squareMassKept, r.squareSigmaX, r.squareSigmaY);
    std::printf("%s: %dx%d square: best-fitting Gaussian sigma x %.3f y %.3f (cross-check, not used)\n", who, kBoxSide,
                kBoxSide, fitX, fitY);
    std::printf("%s: sigma used x %.3f y %.3f (from the %s)\n", who, r.sigmaX, r.sigmaY,
                r.pixelUsable ? "single pixel" : "square");
    return r;
}

// ---- Peer settings ----------------------------------------------------------------------------------

struct PeerSetting {
    float value = 0;        // Movit's radius or gblur's sigma
    double measured = 0;    // the peer's sigma measured with it
};

// Gives the peer the target sigma; when its measured sigma misses by more than the tolerance,
// scales the setting once by the ratio and measures again.
inline PeerSetting MatchSigma(const char* who, double target, const std::function<SigmaReading(float)>& read) {
    PeerSetting s;
    s.value = static_cast<float>(target);
    s.measured = read(s.value).Sigma();
    if (std::abs(s.measured / target - 1.0) > kSigmaTolerance && s.measured > 0) {
        std::printf("%s: setting %.3f gives sigma %.3f, scaled by %.4f\n", who, s.value, s.measured, target / s.measured);
        s.value = static_cast<float>(s.value * target / s.measured);
        s.measured = read(s.value).Sigma();
    }
    std::printf("%s: setting %.3f, measured sigma %.3f (target %.3f)\n", who, s.value, s.measured, target);
    return s;
}

}  // namespace orvik::bench::blur
