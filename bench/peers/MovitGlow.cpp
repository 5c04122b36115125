// Movit's GlowEffect on the peers' desktop OpenGL core context (see GlowPeer.h and
// MovitContext.h). This file includes epoxy's GL and EGL headers only; no engine or GLES header
// may come in here.
#include "bench/peers/GlowPeer.h"

#include "bench/peers/MovitContext.h"

#include <movit/glow_effect.h>

#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

void Set(movit::Effect* effect, const char* key, float value) {
    if (!effect->set_float(key, value)) throw std::runtime_error(std::string("Movit peer: GlowEffect has no \"") + key + "\"");
}

// input -> GlowEffect -> output: the glow's cut-off, blur and mix and nothing else.
movit_context::ChainMaker GlowChain(int w, int h, const GlowSettings& settings) {
    return [w, h, settings](GLenum type, movit::FlatInput** input) {
        return movit_context::MakeLinearChain(w, h, type, [&settings](movit::EffectChain& chain) {
            movit::Effect* glow = chain.add_effect(new movit::GlowEffect());
            Set(glow, "radius", settings.radius);
            Set(glow, "blurred_mix_amount", settings.blurredMixAmount);
            Set(glow, "highlight_cutoff", settings.highlightCutoff);
        }, input);
    };
}

}  // namespace

struct MovitGlow::Impl {
    movit_context::TimedChain chain;
    Impl(int w, int h, const GlowSettings& settings, const std::vector<std::uint8_t>& rgba)
        : chain(w, h, rgba, GlowChain(w, h, settings)) {}
};

MovitGlow::MovitGlow(int width, int height, const GlowSettings& settings, const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, settings, rgba)) {}

MovitGlow::~MovitGlow() = default;

void MovitGlow::MakeCurrent() { impl_->chain.MakeCurrent(); }

void MovitGlow::Restore() { impl_->chain.Restore(); }

void MovitGlow::RenderAndFinish() { impl_->chain.RenderAndFinish(); }

std::vector<std::uint8_t> MovitGlow::ReadBack() { return impl_->chain.ReadBack(); }

std::vector<float> MovitGlow::GlowFloat(int width, int height, const GlowSettings& settings, const std::vector<float>& rgba) {
    return movit_context::TimedChain::RunFloat(width, height, rgba, GlowChain(width, height, settings));
}

}  // namespace orvik::bench::peers
