#pragma once
// The editor's anchor-point overlay: draws one marker per point of pointsDict over the input,
// each pass over the result of the previous one, in two temporaries of size ("_Size".z, "_Size".w) (the input is scaled into it);
// with no points the input is copied unchanged.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZROrderedTable.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_0_100_1_showPoints final : public ETEffect {
public:
    // Point name -> 4-vector (the caller's screen position of the point), in insertion order.
    using PointsDict = ZROrderedTable<orvik::Vector4>;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the inputs and keeps the caller's dictionary itself (not a copy).
    void SetupParams(const TexturePtr& _InputTex, const std::shared_ptr<PointsDict>& points, const orvik::Vector4& _Size);

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const std::shared_ptr<PointsDict>& Points() const { return pointsDict; }

private:
    std::shared_ptr<PointsDict> pointsDict = std::make_shared<PointsDict>();
};

}  // namespace ET
