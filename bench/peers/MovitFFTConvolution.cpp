// Movit's FFTConvolutionEffect on the peers' desktop OpenGL core context (see
// MovitFFTConvolution.h and MovitContext.h). This file includes epoxy's GL and EGL headers only;
// no engine or GLES header may come in here.
#include "bench/peers/MovitFFTConvolution.h"

#include "bench/peers/MovitContext.h"

#include <movit/fft_convolution_effect.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

struct MovitFFTConvolution::Impl {
    int width, height;
    std::vector<float> pixels;  // FlatInput reads them at its first render
    std::vector<float> kernel;  // FFTInput transforms them at its first render
    std::unique_ptr<movit::EffectChain> chain;
    movit::FlatInput* input = nullptr;  // owned by the chain
    std::unique_ptr<movit_context::Target> target;
    std::unique_ptr<movit_context::CurrentScope> current;

    Impl(int w, int h, int kw, int kh, const std::vector<float>& k, const std::vector<float>& rgba)
        : width(w), height(h), pixels(rgba), kernel(k) {
        if (w < 1 || h < 1 || kw < 1 || kh < 1) throw std::runtime_error("Movit FFT peer: empty image or kernel");
        if (pixels.size() != static_cast<std::size_t>(w) * h * 4)
            throw std::runtime_error("Movit FFT peer: the image holds " + std::to_string(pixels.size()) + " floats, not " +
                                     std::to_string(static_cast<std::size_t>(w) * h * 4));
        if (kernel.size() != static_cast<std::size_t>(kw) * kh)
            throw std::runtime_error("Movit FFT peer: the kernel holds " + std::to_string(kernel.size()) + " weights, not " +
                                     std::to_string(static_cast<std::size_t>(kw) * kh));
        movit_context::CurrentScope scope;
        chain = movit_context::MakeLinearChain(w, h, GL_FLOAT, [&](movit::EffectChain& c) {
            auto* fft = new movit::FFTConvolutionEffect(w, h, kw, kh);
            c.add_effect(fft);
            fft->set_convolution_kernel(kernel.data());
        }, &input);
        input->set_pixel_data(pixels.data());
        target = std::make_unique<movit_context::Target>(w, h, GL_RGBA32F);
        // First frame outside any timing: compiles the programs, uploads the pixels and the
        // transformed kernel.
        chain->render_to_fbo(target->fbo, w, h);
        glFinish();
    }

    ~Impl() {
        current.reset();
        movit_context::CurrentScope scope;
        target.reset();
        chain.reset();
    }
};

MovitFFTConvolution::MovitFFTConvolution(int width, int height, int kernelWidth, int kernelHeight,
                                         const std::vector<float>& kernel, const std::vector<float>& rgba)
    : impl_(std::make_unique<Impl>(width, height, kernelWidth, kernelHeight, kernel, rgba)) {}

MovitFFTConvolution::~MovitFFTConvolution() = default;

void MovitFFTConvolution::MakeCurrent() {
    if (!impl_->current) impl_->current = std::make_unique<movit_context::CurrentScope>();
}

void MovitFFTConvolution::Restore() { impl_->current.reset(); }

void MovitFFTConvolution::RenderAndFinish() {
    impl_->chain->render_to_fbo(impl_->target->fbo, impl_->width, impl_->height);
    glFinish();
}

std::vector<float> MovitFFTConvolution::ReadBack() {
    movit_context::CurrentScope scope;
    // The chain's output origin is its top left (MakeLinearChain), so the rows come back in the
    // input's order.
    std::vector<float> out(static_cast<std::size_t>(impl_->width) * 4 * impl_->height);
    impl_->target->Read(impl_->width, impl_->height, GL_FLOAT, out.data());
    return out;
}

}  // namespace orvik::bench::peers
