// Movit's BlurEffect on the peers' desktop OpenGL core context (see BlurPeers.h and
// MovitContext.h). This file includes epoxy's GL and EGL headers only; no engine or GLES header
// may come in here.
#include "bench/peers/BlurPeers.h"

#include "bench/peers/MovitContext.h"

#include <movit/blur_effect.h>

#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

// input -> BlurEffect(radius) -> output: the chain holds the blur's two passes and nothing else.
movit_context::ChainMaker BlurChain(int w, int h, float radius) {
    return [w, h, radius](GLenum type, movit::FlatInput** input) {
        return movit_context::MakeLinearChain(w, h, type, [radius](movit::EffectChain& chain) {
            movit::Effect* blur = chain.add_effect(new movit::BlurEffect());
            if (!blur->set_float("radius", radius)) throw std::runtime_error("Movit peer: BlurEffect has no \"radius\"");
        }, input);
    };
}

}  // namespace

struct MovitBlur::Impl {
    movit_context::TimedChain chain;
    Impl(int w, int h, float radius, const std::vector<std::uint8_t>& rgba) : chain(w, h, rgba, BlurChain(w, h, radius)) {}
};

MovitBlur::MovitBlur(int width, int height, float radius, const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, radius, rgba)) {}

MovitBlur::~MovitBlur() = default;

void MovitBlur::MakeCurrent() { impl_->chain.MakeCurrent(); }

void MovitBlur::Restore() { impl_->chain.Restore(); }

void MovitBlur::RenderAndFinish() { impl_->chain.RenderAndFinish(); }

std::vector<std::uint8_t> MovitBlur::ReadBack() { return impl_->chain.ReadBack(); }

std::vector<float> MovitBlur::BlurFloat(int width, int height, float radius, const std::vector<float>& rgba) {
    return movit_context::TimedChain::RunFloat(width, height, rgba, BlurChain(width, height, radius));
}

}  // namespace orvik::bench::peers
