#pragma once
// What the generated, animated looks of category 4 (glowing fibres, dot tunnel, glowing tunnels)
// share: the phase integrated from the keyframed `_Speed`, the blend-mode list of their schemas
// and the frame schedule. Pass 0 of the effect's own shader draws the look; `_BlendMode` 999
// draws it straight into the output, any other mode draws it into a temporary of the output's
// size that the blend dispatcher 2_999_0 (use-alpha 1, opacity 1) lays over `_InputTex`.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET::cat4_generated_look {

// The blend mode that draws the look alone.
inline constexpr std::int32_t kLookAlone = 999;

// The list of `_BlendMode`, title and value, with or without "透明" (999).
inline std::shared_ptr<ETEffectParamStyle> BlendModeList(bool withTransparent) {
    std::vector<std::pair<std::string, std::string>> items{{"正常", "0"}};
    if (withTransparent) items.emplace_back("透明", "999");
    for (const auto& item : std::vector<std::pair<std::string, std::string>>{{"相加", "20"},
                                                                             {"滤色", "22"},
                                                                             {"叠加", "30"},
                                                                             {"正片叠底", "11"},
                                                                             {"柔光", "31"},
                                                                             {"强光", "32"},
                                                                             {"亮光", "34"},
                                                                             {"颜色加深", "13"}})
        items.push_back(item);
    return ETEffect::CreateListStyle(items);
}

// Reaches the protected parts of a look class E (declared its friend). E has a field
// `_speedHelper` (ETEffectParamSumHelper).
struct Access {
    // The speed source of `_speedHelper`: every keyframe value of `_Speed` by frame index.
    template <class E>
    static void SetupSpeed(E& e) {
        E* self = &e;
        e._speedHelper.SetupAllKeyFrameValues(
            [self] { return self->template FindParamAllKeyFrameValues<double>("_Speed"); });
    }

    // The phase at frame nrfi: the sum of `_Speed` x time per frame over the frames below nrfi.
    template <class E>
    static double Phase(E& e, std::int64_t nrfi) {
        return e._speedHelper.GetParam(nrfi, e.tpf());
    }

    // Steps 3 to 6 of the frame, after the class has set its phase properties.
    template <class E>
    static ETRenderStatus DrawLook(E& e, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                                   const ETEffect::ExtProducer& ext) {
        using F = ETShaderFactory;
        const std::int32_t mode = e.GetMatInteger(F::P_BlendMode);
        const ETEffect::TexturePtr source = e.GetMatTexture(F::P_InputTex);
        if (mode == kLookAlone) {
            e.ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
            return ETRenderStatus::Rendered;
        }
        const auto look = e.GetTemporary(output->width(), output->height());
        struct Release {
            E& e;
            ETEffect::RenderTexturePtr rt;
            ~Release() { e.ReleaseTemporary(rt); }
        } release{e, look};
        e.ETEffect::DoBlit(rfi, nrfi, look, 0, ext);
        // Mode and alpha switch first: the dispatcher forwards the later values to the child they select.
        const auto blend = e.GetOrCreateCacheEffect("2_999_0", "2_999_0");
        blend->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
        blend->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 1);
        blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, look, "");
        blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, source, "");
        blend->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
        blend->DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
};

}  // namespace ET::cat4_generated_look
