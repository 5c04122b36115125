#pragma once
// The shared drawing of the editor's anchor-point overlays (0_100_x): one marker per point of the
// points table over the input, each pass drawn over the result of the previous one in two
// temporaries of the canvas size the variant chooses; with no points the input is copied
// unchanged.
#include <cstdint>
#include <memory>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZROrderedTable.h"
#include "platform/math/Vector.h"

namespace ET {

class ETCat0ShowPointsStage : public ETEffect {
public:
    // Point name -> 4-vector (the caller's screen position of the point), in insertion order.
    using PointsDict = ZROrderedTable<orvik::Vector4>;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const std::shared_ptr<PointsDict>& Points() const { return pointsDict; }

protected:
    // Keeps the caller's table itself (not a copy).
    void SetPoints(const std::shared_ptr<PointsDict>& points) { pointsDict = points; }
    // The size of the two temporaries the markers are drawn in; throws for an unusable size.
    virtual std::pair<std::int32_t, std::int32_t> CanvasSize(const TexturePtr& input) const = 0;

private:
    std::shared_ptr<PointsDict> pointsDict = std::make_shared<PointsDict>();
};

}  // namespace ET
