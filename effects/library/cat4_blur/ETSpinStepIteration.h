#pragma once
// The spin steps of the rotation blurs 4_1_4, 4_22_0 and 4_22_1: their shared schema rows, the
// test that decides whether a plain spin blur draws at all, and the iteration of one-step passes
// that ping-pong between two temporaries of the output's size. The iteration draws through the
// calling effect (its material's pass 0 and its temporaries): a class that runs it names
// ETSpinStepIteration its friend.
#include <cstdint>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

class ETSpinStepIteration {
public:
    // "_InputTex", "_Anchor", "_Amount", the "_Mode" list when withModeRow, "_StepSize" and
    // "_Iterations", in that order.
    static void AddRows(ETEffectParamList& list, bool withModeRow);

    // The start of 4_1_4 and 4_22_0: false (the frame is a copy of "_InputTex") for an "_Amount"
    // not above 0; otherwise writes "_RatioWtoH" and is false for an "_Iterations" below 1.
    static bool Spins(ETEffect& effect, const ETEffect::RenderTexturePtr& output);

    // Where the last step draws.
    enum class Last { IntoTemporary, IntoOutput };

    // The two temporaries and the texture the last step drew into.
    struct Steps {
        ETEffect::RenderTexturePtr a, b, last;
    };

    // Takes temporaries A and B of the output's size, then draws N = "_Iterations" (at least 1)
    // passes 0 of e: step i reads step i - 1 through "_InputTex" (step 0 whatever it holds) and
    // draws into A (even i) or B (odd i), the last into output under Last::IntoOutput. The
    // temporaries stay taken: give them back with ReleaseSpare / Release.
    template <class E>
    static Steps Run(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                     const ETEffect::ExtProducer& ext, Last lastTarget) {
        using F = ETShaderFactory;
        const std::int32_t n = e.GetMatInteger(F::P_Iterations);
        const int w = output->width(), h = output->height();
        Steps s;
        s.a = e.GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
        s.b = e.GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
        for (std::int32_t i = 0; i < n; ++i) {
            if (i > 0) e.SetMatTexture(F::P_InputTex, s.last);
            const bool intoOutput = lastTarget == Last::IntoOutput && i == n - 1;
            s.last = intoOutput ? output : ((i % 2 == 0) ? s.a : s.b);
            e.ETEffect::DoBlit(rfi, nrfi, s.last, 0, ext);
        }
        return s;
    }

    // Gives back the temporary the last step did not draw into.
    template <class E>
    static void ReleaseSpare(E& e, const Steps& s) {
        e.ReleaseTemporary(s.last == s.a ? s.b : s.a);
    }

    template <class E>
    static void Release(E& e, const ETEffect::RenderTexturePtr& rt) {
        e.ReleaseTemporary(rt);
    }
};

}  // namespace ET
