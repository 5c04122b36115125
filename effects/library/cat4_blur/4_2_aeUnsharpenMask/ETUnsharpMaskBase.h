#pragma once
// What the unsharp masks share: the input (taken as it is, whatever kind of texture it is), the
// output-sized temporaries released in the order taken, the texture keys of the own passes set
// through the base setter with their debug names, one pass of the own shader, and the child render.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETUnsharpMaskBase : public ETEffect {
protected:
    // Output-sized temporaries (default format, depth 0, one sample, not cleared), released in
    // the order taken when the scope ends, also on an exception.
    class Temporaries {
    public:
        explicit Temporaries(ETUnsharpMaskBase& owner, const RenderTexturePtr& output)
            : owner_(owner), width_(output->width()), height_(output->height()) {}
        Temporaries(const Temporaries&) = delete;
        Temporaries& operator=(const Temporaries&) = delete;
        ~Temporaries();
        RenderTexturePtr Take();

    private:
        ETUnsharpMaskBase& owner_;
        std::int32_t width_;
        std::int32_t height_;
        std::vector<RenderTexturePtr> taken_;
    };

    // I: the texture of _InputTex as it is (an image as well as a render texture); null without one.
    TexturePtr Input() const;
    // _InputTex = input ("org"), _InputTexGauss = gauss ("gauss") through the base setter.
    void SetLayerAndBlur(const TexturePtr& input, const TexturePtr& gauss);
    // _InputTexMask = mask ("mask") through the base setter.
    void SetMask(const TexturePtr& mask);
    // Pass `pass` of the own shader into target; its status.
    ETRenderStatus DrawPass(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& target, std::int32_t pass,
                            const ExtProducer& ext);
    // The plain copy of I into output (the copy of _InputTex when there is no input at all).
    ETRenderStatus CopyInput(const RenderTexturePtr& output, const ExtProducer& ext);

    // The render of the Gaussian versions (0, 1, 4): blur into G, threshold mask into K, blurred
    // mask into M, the sharpened layer into output. `blur` already has its _InputTex and
    // _Intensity from the setters.
    ETRenderStatus RenderGaussian(const std::shared_ptr<ETEffect>& blur, std::int64_t rfi, std::int64_t nrfi,
                                  const RenderTexturePtr& output, const ExtProducer& ext);
};

}  // namespace ET
