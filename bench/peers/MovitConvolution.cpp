// Movit's FFTConvolutionEffect on the peers' desktop OpenGL core context (see ConvolutionPeer.h and
// MovitContext.h). This file includes epoxy's GL and EGL headers only; no engine or GLES header
// may come in here.
#include "bench/peers/ConvolutionPeer.h"

#include "bench/peers/MovitContext.h"

#include <movit/fft_convolution_effect.h>

#include <stdexcept>

namespace orvik::bench::peers {

namespace {

// input -> FFTConvolutionEffect -> output. `kernel` must outlive the chain: the effect's input
// keeps the pointer.
movit_context::ChainMaker ConvolutionChain(int w, int h, int kw, int kh, const std::vector<float>* kernel) {
    return [=](GLenum type, movit::FlatInput** input) {
        return movit_context::MakeLinearChain(w, h, type, [=](movit::EffectChain& chain) {
            auto* fft = new movit::FFTConvolutionEffect(w, h, kw, kh);
            chain.add_effect(fft);
            fft->set_convolution_kernel(kernel->data());
        }, input);
    };
}

}  // namespace

struct MovitFFTConvolution::Impl {
    std::vector<float> kernel;
    movit_context::TimedChain chain;
    Impl(int w, int h, int kw, int kh, const std::vector<float>& k, const std::vector<std::uint8_t>& rgba)
        : kernel(k), chain(w, h, rgba, ConvolutionChain(w, h, kw, kh, &kernel)) {}
};

MovitFFTConvolution::MovitFFTConvolution(int width, int height, int kernelWidth, int kernelHeight,
                                         const std::vector<float>& kernel, const std::vector<std::uint8_t>& rgba) {
    if (kernel.size() != static_cast<std::size_t>(kernelWidth) * static_cast<std::size_t>(kernelHeight))
        throw std::invalid_argument("Movit peer: the kernel does not hold kernelWidth x kernelHeight values");
    impl_ = std::make_unique<Impl>(width, height, kernelWidth, kernelHeight, kernel, rgba);
}

MovitFFTConvolution::~MovitFFTConvolution() = default;

void MovitFFTConvolution::MakeCurrent() { impl_->chain.MakeCurrent(); }

void MovitFFTConvolution::Restore() { impl_->chain.Restore(); }

void MovitFFTConvolution::RenderAndFinish() { impl_->chain.RenderAndFinish(); }

std::vector<float> MovitFFTConvolution::ConvolveFloat(int width, int height, int kernelWidth, int kernelHeight,
                                                      const std::vector<float>& kernel, const std::vector<float>& rgba) {
    return movit_context::TimedChain::RunFloat(width, height, rgba,
                                               ConvolutionChain(width, height, kernelWidth, kernelHeight, &kernel));
}

}  // namespace orvik::bench::peers
