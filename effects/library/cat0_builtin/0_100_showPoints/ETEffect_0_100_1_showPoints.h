#pragma once
// The editor's anchor-point overlay: draws one marker per point of pointsDict over the input,
// each pass over the result of the previous one, in two temporaries of size ("_Size".z, "_Size".w) (the input is scaled into it);
// with no points the input is copied unchanged.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat0_builtin/0_100_showPoints/ETCat0ShowPoints.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_0_100_1_showPoints final : public ETCat0ShowPointsStage {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the inputs and keeps the caller's dictionary itself (not a copy).
    void SetupParams(const TexturePtr& _InputTex, const std::shared_ptr<PointsDict>& points, const orvik::Vector4& _Size);

protected:
    std::pair<std::int32_t, std::int32_t> CanvasSize(const TexturePtr& input) const override;
};

}  // namespace ET
