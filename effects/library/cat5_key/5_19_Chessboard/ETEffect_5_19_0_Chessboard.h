#pragma once
// ETEffect_5_19_0_Chessboard ("棋盘"): a checkerboard of "_Color" squares of side "_Size" (a share
// of the target's height, stretched by "_Stretch", shifted by "_Anchor", edges softened by
// "_Feather"), drawn alone ("_Mode" 0), blended over the layer by the blend dispatcher 2_999_0
// (1 normal, 2 overlay, 3 soft light; any other value normal) or darkening it by pass 1 (4).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_5_19_0_Chessboard : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blend dispatcher cached under "2_999_0"; std::bad_cast when that key yields another class.
    std::shared_ptr<ETEffect_2_999_0_blend> blendEffect();

    // Sets, in this order, "_InputTex" (texture name ""), "_Color", "_Anchor", "_Size", "_Stretch",
    // "_Feather", "_Opacity" and "_Mode" through the setters of their kinds.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color, const orvik::Vector4& _Anchor,
                     double _Size, const orvik::Vector4& _Stretch, const orvik::Vector4& _Feather, double _Opacity,
                     std::int32_t _Mode);

    // Pass 0 (the squares) into a temporary of the output's size; then by "_Mode": 0 copies it
    // into the output and returns the status of pass 0; 4 draws pass 1 (the squares darkening
    // "_InputTex", read as "_InputTex1") into the output and returns Rendered; every other mode
    // blends the squares (top, alpha honoured, opacity 1) over "_InputTex" with the blend
    // dispatcher (2 overlay 30, 3 soft light 31, else normal 0) and returns its status. The pass
    // index is not used; the temporary is released.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blend-mode number of a "_Mode" that blends: 2 -> 30, 3 -> 31, anything else -> 0.
    static std::int32_t BlendModeOf(std::int32_t mode);
};

}  // namespace ET
