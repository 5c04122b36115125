#pragma once
// ETEffect_4_10_3_mxFeather: as 4_10_1 with child 4_6_8 driven by strength (mode 0); the second
// blur's amount is _BlurSize / _Strength; the canvas is enlarged by half.
#include <cstdint>
#include <string>
#include <memory>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_10_mxFeather/ETFeatherMaskBase.h"

namespace ET {

class ETEffect_4_10_3_mxFeather final : public ETFeatherMaskBase, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // A _Strength that is not above 0 is refused with
    // "[外部设置参数错误] _Strength 参数必须 > 0，现在它的值是：<value>" and the stored value kept;
    // every other value goes to the base. At 0 the second blur's amount _BlurSize / _Strength is
    // infinite (0 / 0 when _BlurSize is 0), and the 4_6_8 child turns an infinite amount into an
    // infinite offset: the frame comes out transparent. Below 0 the amount is negative; the
    // child's strength curve squares it, so the blur grows without bound as the strength nears 0
    // from below (-0.01 with _BlurSize 30 also gives a transparent frame).
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _Iterations -> m_blurInerations; others to the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's unexpanded render size (oriRenderSize) times 1.5, each component rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Sets _InputTex, _BlurSize, _Strength, _InputShadow, _Midtone, _OutputHighlight in this
    // order through this effect's own setters.
    void SetupParams(const TexturePtr& input, double blurSize, double strength, std::int32_t inputShadow,
                     double midtone, std::int32_t outputHighlight);

protected:
    void FirstBlur(const TexturePtr& input, const RenderTexturePtr& target) override;
    void SecondBlur(const TexturePtr& input, const RenderTexturePtr& target) override;

    void dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurIntensity);
};

}  // namespace ET
