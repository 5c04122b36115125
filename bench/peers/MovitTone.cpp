// Movit's UnsharpMaskEffect and LiftGammaGainEffect on the peers' desktop OpenGL core context (see
// TonePeers.h and MovitContext.h). This file includes epoxy's GL and EGL headers only; no engine
// or GLES header may come in here.
#include "bench/peers/TonePeers.h"

#include "bench/peers/MovitContext.h"

#include <movit/lift_gamma_gain_effect.h>
#include <movit/unsharp_mask_effect.h>

#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

// Movit reports an unregistered parameter name only through set_float's false return, so it is
// turned into an exception here; otherwise a mistyped key would leave the effect at its default
// and the bench would time the wrong setting. `who` only goes into the message.
void SetFloat(movit::Effect* effect, const char* who, const char* key, float value) {
    if (!effect->set_float(key, value))
        throw std::runtime_error(std::string("Movit peer: ") + who + " has no float \"" + key + "\"");
}

// The fixed array size guarantees the three contiguous floats that set_vec3 reads through the bare
// pointer.
void SetVec3(movit::Effect* effect, const char* who, const char* key, const std::array<float, 3>& value) {
    if (!effect->set_vec3(key, value.data()))
        throw std::runtime_error(std::string("Movit peer: ") + who + " has no vec3 \"" + key + "\"");
}

// input -> UnsharpMaskEffect -> output: its blur and its mix with the input and nothing else.
movit_context::ChainMaker UnsharpChain(int w, int h, const UnsharpSettings& settings) {
    // The maker is called after this function has returned, so size and settings are captured by
    // value; a reference to the caller's settings could dangle. The pixel type stays a parameter,
    // which lets one maker serve both the 8-bit chain and the float run.
    return [w, h, settings](GLenum type, movit::FlatInput** input) {
        // Here `settings` refers to the copy inside the maker's closure, so this callback must not
        // be kept longer than the maker itself.
        return movit_context::MakeLinearChain(w, h, type, [&settings](movit::EffectChain& chain) {
            // The chain takes ownership of the new effect; the returned pointer is only borrowed
            // to set parameters, and a throw below needs no delete.
            movit::Effect* unsharp = chain.add_effect(new movit::UnsharpMaskEffect());
            SetFloat(unsharp, "UnsharpMaskEffect", "radius", settings.radius);
            // With amount 1, an input of 0.6 whose blur is 0.5 gives 2 * 0.6 - 0.5 = 0.7; amount 0
            // gives the input back.
            SetFloat(unsharp, "UnsharpMaskEffect", "amount", settings.amount);
        }, input);
    };
}

// input -> LiftGammaGainEffect -> output: one pass.
movit_context::ChainMaker GradeChain(int w, int h, const LiftGammaGainSettings& settings) {
    // Copies its arguments for the same reason as the maker in UnsharpChain.
    return [w, h, settings](GLenum type, movit::FlatInput** input) {
        return movit_context::MakeLinearChain(w, h, type, [&settings](movit::EffectChain& chain) {
            movit::Effect* grade = chain.add_effect(new movit::LiftGammaGainEffect());
            // Lift 0, gamma 1 and gain 1 give the input back. With lift 0, gamma 2 and gain 4, an
            // input of 0.25 becomes 4^(1/2) * 0.25^(1/2) = 1. Gamma divides in both exponents, so
            // it must not be 0.
            SetVec3(grade, "LiftGammaGainEffect", "lift", settings.lift);
            SetVec3(grade, "LiftGammaGainEffect", "gamma", settings.gamma);
            SetVec3(grade, "LiftGammaGainEffect", "gain", settings.gain);
        }, input);
    };
}

}  // namespace

struct MovitUnsharpMask::Impl {
    movit_context::TimedChain chain;
    Impl(int w, int h, const UnsharpSettings& settings, const std::vector<std::uint8_t>& rgba)
        : chain(w, h, rgba, UnsharpChain(w, h, settings)) {}
};

MovitUnsharpMask::MovitUnsharpMask(int width, int height, const UnsharpSettings& settings,
                                   const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, settings, rgba)) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
MovitUnsharpMask::~MovitUnsharpMask() = default;

void MovitUnsharpMask::MakeCurrent() { impl_->chain.MakeCurrent(); }

void MovitUnsharpMask::Restore() { impl_->chain.Restore(); }

void MovitUnsharpMask::RenderAndFinish() { impl_->chain.RenderAndFinish(); }

std::vector<std::uint8_t> MovitUnsharpMask::ReadBack() { return impl_->chain.ReadBack(); }

std::vector<float> MovitUnsharpMask::UnsharpFloat(int width, int height, const UnsharpSettings& settings,
                                                  const std::vector<float>& rgba) {
    // Needs no instance: it builds a separate chain from the same maker, so the parameters match
    // those of the timed chain.
    return movit_context::TimedChain::RunFloat(width, height, rgba, UnsharpChain(width, height, settings));
}

struct MovitLiftGammaGain::Impl {
    movit_context::TimedChain chain;
    Impl(int w, int h, const LiftGammaGainSettings& settings, const std::vector<std::uint8_t>& rgba)
        : chain(w, h, rgba, GradeChain(w, h, settings)) {}
};

MovitLiftGammaGain::MovitLiftGammaGain(int width, int height, const LiftGammaGainSettings& settings,
                                       const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>(width, height, settings, rgba)) {}

// Has to stay below the definition of Impl, as for MovitUnsharpMask.
MovitLiftGammaGain::~MovitLiftGammaGain() = default;

void MovitLiftGammaGain::MakeCurrent() { impl_->chain.MakeCurrent(); }

void MovitLiftGammaGain::Restore() { impl_->chain.Restore(); }

void MovitLiftGammaGain::RenderAndFinish() { impl_->chain.RenderAndFinish(); }

std::vector<std::uint8_t> MovitLiftGammaGain::ReadBack() { return impl_->chain.ReadBack(); }

std::vector<float> MovitLiftGammaGain::GradeFloat(int width, int height, const LiftGammaGainSettings& settings,
                                                  const std::vector<float>& rgba) {
    return movit_context::TimedChain::RunFloat(width, height, rgba, GradeChain(width, height, settings));
}

}  // namespace orvik::bench::peers
