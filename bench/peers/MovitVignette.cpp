// Movit's VignetteEffect on the peers' desktop OpenGL core context (see VignettePeer.h and
// MovitContext.h). This file includes epoxy's GL and EGL headers only; no engine or GLES header
// may come in here.
#include "bench/peers/VignettePeer.h"

#include "bench/peers/MovitContext.h"

#include <movit/vignette_effect.h>

#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

// Throws on a name the effect does not know, so a wrong key stops the construction of the chain
// instead of being ignored.
void SetFloat(movit::Effect* effect, const char* key, float value) {
    if (!effect->set_float(key, value))
        throw std::runtime_error(std::string("Movit peer: VignetteEffect has no float \"") + key + "\"");
}

// input -> VignetteEffect -> output: one pass.
movit_context::ChainMaker VignetteChain(int w, int h, const VignetteSettings& settings) {
    // Holds its own copy of size and settings because it runs after VignetteChain has returned;
    // the inner callback then refers to that copy.
    return [w, h, settings](GLenum type, movit::FlatInput** input) {
        return movit_context::MakeLinearChain(w, h, type, [&settings](movit::EffectChain& chain) {
            movit::Effect* vignette = chain.add_effect(new movit::VignetteEffect());
            // set_vec2 reads two contiguous floats through a pointer, x first, so the two separate
            // fields are gathered into an array. The default 0.5, 0.5 is the middle of the frame.
            const float center[2] = {settings.centerX, settings.centerY};
            if (!vignette->set_vec2("center", center))
                throw std::runtime_error("Movit peer: VignetteEffect has no vec2 \"center\"");
            // Both radii are passed on unchanged; nothing here checks their range or their order.
            SetFloat(vignette, "radius", settings.radius);
            SetFloat(vignette, "inner_radius", settings.innerRadius);
        }, input);
    };
}

}  // namespace

// Keeps the chain's GL-dependent type out of the header, which names none.
struct MovitVignette::Impl {
    movit_context::TimedChain chain;
    Impl(int w, int h, const VignetteSettings& settings, const std::vector<std::uint8_t>& rgba)
        : chain(w, h, rgba, VignetteChain(w, h, settings)) {}
};

MovitVignette::MovitVignette(int width, int height, const VignetteSettings& settings,
                             const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, settings, rgba)) {}

// Must be defined where Impl is complete, since unique_ptr deletes it here.
MovitVignette::~MovitVignette() = default;

void MovitVignette::MakeCurrent() { impl_->chain.MakeCurrent(); }

void MovitVignette::Restore() { impl_->chain.Restore(); }

void MovitVignette::RenderAndFinish() { impl_->chain.RenderAndFinish(); }

std::vector<std::uint8_t> MovitVignette::ReadBack() { return impl_->chain.ReadBack(); }

}  // namespace orvik::bench::peers
