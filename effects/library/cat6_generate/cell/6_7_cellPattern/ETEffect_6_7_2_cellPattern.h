#pragma once
// ETEffect_6_7_2_cellPattern: the animated cell pattern with a stretch per axis whose cell size follows the
// layer's content: on a resource layer "_Size" is divided by the growth of the canvas that the
// effects before it made (privExpandedSize.x / oriRenderSize.x), so the cells keep their size on
// the content; it takes part in the chain's canvas protocol without enlarging the canvas.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETCellPatternEffect.h"

namespace ET {

class ETEffect_6_7_2_cellPattern final : public ETCellPatternEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes the arguments, each to the key of its name, in this order (the two textures through
    // SetupUrlInputValue with an empty name), and makes _Speed the effect's speed integrator.
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise, std::int32_t _Style, double _Contrast,
                     double _Diffusion, double _Size, const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                     std::int32_t _Reverse, double _Phase, std::shared_ptr<ETEffectParamSumHelper> _Speed);

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The canvas as the effects before it left it: privExpandedSize.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    bool CorrectsSizeForCanvas() const override { return true; }
};

}  // namespace ET
