#pragma once
// The directional blurs that turn the picture instead of sampling along the direction: a transform
// child turns the input by -90 - _Rotation degrees at half size (every corner stays in the frame)
// into a temporary, a Gaussian slider wrapper blurs it horizontally only (_Intensity = _Radius) into
// the output, the transform turns it back by 90 + _Rotation at double size into the temporary, and
// the temporary is copied into the output. A _Radius not above 0 copies the input.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

namespace rotation_direction_blur {
// _InputTex, _Rotation, _Radius and, with `iterations`, the unread _Iterations; with `sliders`
// _Rotation on a 0..360 and _Radius on a 0..200 slider.
ETEffectParamList Parameters(bool iterations, bool sliders);
}  // namespace rotation_direction_blur

class ETRotationDirectionBlurBase : public ETEffect {
public:
    // Steps above; always Rendered. Throws std::invalid_argument without an output and fails the
    // debug assertion without an input picture.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // The transform child (1_1_0 or 1_1_1) and the Gaussian wrapper (4_0_1 or 4_0_3).
    virtual std::shared_ptr<ETEffect> RotationChild() = 0;
    virtual std::shared_ptr<ETEffect> BlurChild() = 0;
    // Writes angle (degrees) and scale on the transform child; `second` is the turn back. The
    // ratios are W / H and H / W of the output.
    virtual void WriteTurn(ETEffect& rot, float angle, float scale, double ratioHtoW, double ratioWtoH,
                           bool second) = 0;

    // The values both kinds of children get before the turn back (and 1_1_0 before both turns).
    static void WriteRatioAndLoop(ETEffect& rot, double ratioHtoW, double ratioWtoH);

private:
    void SaveStep(const char* label, const TexturePtr& tex, const ExtProducer& ext);
};

// Children 1_1_0 (vector rotation values, the ratios and the loop values before both turns).
class ETRotationDirectionBlurVector : public ETRotationDirectionBlurBase {
protected:
    void WriteTurn(ETEffect& rot, float angle, float scale, double ratioHtoW, double ratioWtoH, bool second) override;
};

// Children 1_1_1 (double rotation values; the ratios and loop values before the turn back only).
class ETRotationDirectionBlurDouble : public ETRotationDirectionBlurBase {
protected:
    void WriteTurn(ETEffect& rot, float angle, float scale, double ratioHtoW, double ratioWtoH, bool second) override;
};

// Children 1_1_1 and the Gaussian slider wrapper 4_0_<GaussVariant>, held in fields filled when
// the effect is initialised: the double-turn keys 4_135_1 (4_0_1) and 4_135_2 (4_0_3).
template <int GaussVariant>
class ETRotationDirectionBlurFields : public ETRotationDirectionBlurDouble {
public:
    std::shared_ptr<ETEffect> rotEffect;
    std::shared_ptr<ETEffect> blurEffect;

protected:
    void InitEffect() override {
        ETEffect::InitEffect();
        rotEffect = GetOrCreateCacheEffect("1_1_1");
        blurEffect = GetOrCreateCacheEffect("4_0_" + std::to_string(GaussVariant));
    }
    std::shared_ptr<ETEffect> RotationChild() override { return rotEffect; }
    std::shared_ptr<ETEffect> BlurChild() override { return blurEffect; }
};
using ETRotationDirectionBlurGauss1 = ETRotationDirectionBlurFields<1>;
using ETRotationDirectionBlurGauss3 = ETRotationDirectionBlurFields<3>;

// 4_135_1 with _Iterations in its schema (unread), 4_135_2 without.
ET_EFFECT_VARIANT(ETEffect_4_135_1_directionblur, ETRotationDirectionBlurGauss1);
ET_EFFECT_VARIANT(ETEffect_4_135_2_directionblur, ETRotationDirectionBlurGauss3);

}  // namespace ET
