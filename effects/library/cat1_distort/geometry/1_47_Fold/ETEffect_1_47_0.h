#pragma once
// ETEffect_1_47_0_Fold折叠: folds the layer like an accordion into "_Amount" panels along
// "_Angle". Each frame the CPU solves the two perspective transforms of a panel (the edge at
// y = 1 or at y = 0 of the unit square narrowed by the same amount on both sides) from
// "_Offset" and "_Depth"; the shader lays them on alternate panels and darkens them by "_Shadow".
// The canvas never grows.
#include <array>
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_47_0_Fold折叠 final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Amount" (by property id) at or below 0 fails the assertion
    // "[外部设置参数错误] _Amount 不能小于等于0，现在它的值是：<value>" before anything is stored.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Offset" must lie in 0 … 1 (both ends allowed), "_Depth" in (0, 1]; a value outside, or not
    // a number, fails the assertion naming the key and the value. "_Depth" 0, the minimum of its
    // slider, is taken as 0.001 (the nearest depth the fold can draw) instead of failing.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // sin(x · π / 2) in single precision.
    static float easeOutSine(float x);
    // The homography carrying s[i] onto t[i], as the 4 x 4 matrix with rows (h0, h1, h2, 0),
    // (h3, h4, h5, 0), (h6, h7, 1, 0), (0, 0, 0, 1): applied to (x, y, 1, 1) and divided by its third
    // component it gives the destination point. The 8 x 8 system is solved in double precision with
    // the dense matrix's inverse; a failure (a singular system) is logged and gives the identity.
    static orvik::Matrix4x4 getPerspectiveTransform(const std::array<orvik::Vector2, 4>& s,
                                                    const std::array<orvik::Vector2, 4>& t);

    using ETEffectRVAdapter::ExpandResourceLayer;
    // The record's expandedSize unchanged.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Zone info; "_Shadow" = e · "_Shadow" with e = easeOutSine(1 − "_Offset"); a = e (1 − "_Depth") / 2;
    // "_TransformMatrix" narrows the top edge of the unit square to a … 1 − a, "_TransformMatrix150"
    // the bottom edge; "_Size" = (output width, height, 0, 0); then the given pass into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
