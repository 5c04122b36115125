#pragma once
// ETEffect_5_33_0_advancedShadow: two shadow layers of the layer drawn behind it. The bottom layer
// is a blurred copy (child 4_6_8) scaled by "_Scale1", moved by "_Offset_A" and coloured by
// "_Color1" / "_CenterStrength" / "_Brightness"; the top layer is a feathered copy (child 4_10_3)
// scaled by "_Scale2", moved by "_Offset_B", with an inner edge in "_Color2" made by feathering the
// layer's outside a second time. Pass 0 composes the layer over the top and the bottom layer.
//
// Three paths by the host layer: texture layers work on the input itself; vector and text layers
// first cut the layer's zone, grown by half about its centre, into a texture of that zone's size
// (pass 1); adjustment layers first shrink their content into the middle two thirds (pass 3).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETEffect_5_33_0_advancedShadow final : public ETEffectRVAdapter {
public:
    ETEffect_5_33_0_advancedShadow() = default;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Prepares the zone, maps "_GammaCorrection" and runs the path of the layer's kind: 0 on
    // vector and text layers, the status of the last pass otherwise. passIndex is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Vector and text layers: works on the layer's enlarged zone; draws without a debug name.
    ETRenderStatus DoBlitV(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex);
    // Adjustment layers: the content shrunk into the zone (1/6, 1/6, 5/6, 5/6), scales times 1.5.
    ETRenderStatus DoBlitA(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                           const ExtProducer& ext = {});

    // privExpandedSize times 1.5, each component rounded up; the parameters play no part.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
    using ETEffectRVAdapter::ExpandResourceLayer;

private:
    // The one of the input and the output with fewer pixels (the input when equal).
    static orvik::Vector2Int WorkingSize(const TexturePtr& input, const RenderTexturePtr& output);
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurChild();
    std::shared_ptr<ETEffect> FeatherChild();
    // Child 4_6_8 at 100 x "_Strength", mode 0.
    void Blur(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, const RenderTexturePtr& target);
    // Child 4_10_3 with blur size "_Feather" x reach and its own defaults for the rest.
    void Feather(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, const RenderTexturePtr& target,
                 double reach);
    bool BottomBlurred() const;
    bool TopFeathered() const;
    double EdgeStrength() const;
};

}  // namespace ET
